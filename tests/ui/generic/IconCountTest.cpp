// The icon viewer's group-icon count goes through the resource lister.
#include "core/AppError.h"
#include "support/PeBuilder.h"
#include "support/TestDir.h"
#include "ui/generic/frmGeneric.h"
#include <gtest/gtest.h>

// An AppError escaping either count fails the test; only the last call expects one, so it alone
// sits in the try.
TEST(IconCount, GroupIconsOfAProgramThroughTheResourceLister) {
    TestDir dir;
    PeBuilder b;
    // Entries of type 14 are the icon groups: one by the number 101, one by the name MAIN, so 2;
    // the type 3 icon adds nothing.
    b.resources = {{3, 1, {}, 0x409, "i"}, {14, 101, {}, 0x409, "g"}, {14, 0, QStringLiteral("MAIN"), 0x409, "g2"}};
    EXPECT_EQ(frmGeneric::countGroupIcons(dir.file("icons.exe", b.build())), 2);
    PeBuilder noIcons;
    noIcons.resources = {{16, 1, {}, 0x409, "v"}};
    EXPECT_EQ(frmGeneric::countGroupIcons(dir.file("plain.exe", noIcons.build())), 0);
    try {
        frmGeneric::countGroupIcons(dir.file("notes.txt", "not a program"));
        ADD_FAILURE() << "no error raised";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), int32_t(0x80040419u));
    }
}
