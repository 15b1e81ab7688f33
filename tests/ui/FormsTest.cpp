#include "support/TestEnv.h"
#include "ui/Forms.h"
#include <gtest/gtest.h>
#include <QWidget>
#include <memory>

TEST(FormsCollection, LoadOrderNamesAndPositions) {
    TestEnv::Workspace ws;
    auto a = std::make_unique<QWidget>();
    auto b = std::make_unique<QWidget>();
    a->setObjectName(QStringLiteral("frmMain"));
    b->setObjectName(QStringLiteral("frmGeneric"));
    Forms::load(a.get());
    Forms::load(b.get());
    Forms::load(a.get());  // once only
    ASSERT_EQ(Forms::count(), 2);
    EXPECT_EQ(Forms::item(0), a.get());
    EXPECT_EQ(Forms::item(1), b.get());
    EXPECT_EQ(Forms::item(2), nullptr);
    EXPECT_EQ(Forms::byName(QStringLiteral("frmGeneric")), b.get());
    EXPECT_EQ(Forms::byName(QStringLiteral("frmgeneric")), nullptr);
    Forms::Tag(b.get(), QStringLiteral("Show Text"));
    EXPECT_EQ(Forms::Tag(b.get()), QStringLiteral("Show Text"));

    // Twips that are no whole pixels read back as they were set while the window stays put.
    Forms::Move(b.get(), 2500, 2000, 8500, 7000);
    EXPECT_EQ(Forms::Left(b.get()), 2500);
    EXPECT_EQ(Forms::Top(b.get()), 2000);
    EXPECT_EQ(Forms::Width(b.get()), 8500);
    EXPECT_EQ(Forms::Height(b.get()), 7000);
    EXPECT_EQ(b->pos(), QPoint(166, 133));
    b->move(200, 100);  // moved by other means: the pixels count
    EXPECT_EQ(Forms::Left(b.get()), 3000);
    EXPECT_EQ(Forms::Top(b.get()), 1500);
    Forms::Move(b.get(), 1500, 1500);
    EXPECT_EQ(Forms::Width(b.get()), 8490);  // the size was left alone, in whole pixels

    b.reset();  // a destroyed window leaves the collection
    EXPECT_EQ(Forms::all(), QList<QWidget*>{a.get()});
    Forms::unload(a.get());
    EXPECT_EQ(Forms::count(), 0);
}
