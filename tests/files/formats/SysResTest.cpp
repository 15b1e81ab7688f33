// The resource lister on images with resource trees from the PE builder: types and names in
// stored order, name lists reused and freed, and the errors for non-programs and empty trees.
#include "core/AppError.h"
#include "files/formats/cSysRes.h"
#include "files/formats/mResource.h"
#include "support/PeBuilder.h"
#include "support/TestDir.h"
#include <gtest/gtest.h>

namespace {
PeBuilder iconProgram() {
    PeBuilder b;
    b.resources = {{3, 1, {}, 0x409, "icon1"},  {3, 2, {}, 0x409, "icon2"},
                   {14, 101, {}, 0x409, "grp"}, {14, 0, "MAINICON", 0x409, "grp2"},
                   {16, 1, {}, 0x409, "ver"},   {0, 5, "MYDATA", 0x409, "data"}};
    b.resources[5].type = 10;
    return b;
}

void expectSysResError(const std::function<void()>& step, int32_t number, const QString& description) {
    try {
        step();
        ADD_FAILURE() << "no error raised";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), number);
        EXPECT_EQ(e.source(), "kavrix4cSysRes");
        EXPECT_EQ(e.description(), description);
    }
}
}  // namespace

TEST(ResourceLister, TypesAndNamesInStoredOrder) {
    TestDir dir;
    cSysRes res;
    EXPECT_EQ(res.className(), "cSysRes");
    res.File(dir.file("icons.exe", iconProgram().build()));
    EXPECT_NE(res.hModule(), 0);
    EXPECT_EQ(res.GetResourceTypes(), 1);
    ASSERT_EQ(res.ResourceTypeCount(), 4);
    EXPECT_EQ(res.ResourceType(1), QVariant(3));
    EXPECT_EQ(res.ResourceType(4), QVariant(10));
    EXPECT_FALSE(res.ResourceType(5).isValid());  // outside the list: nothing read
    const int32_t icons = res.IndexOfResourceType(14);
    ASSERT_EQ(icons, 2);
    EXPECT_EQ(res.IndexOfResourceType(99), 0);
    EXPECT_EQ(res.GetResourceNames(icons), 1);
    res.UnloadModule();
    EXPECT_EQ(res.hModule(), 0);
    // The lists outlive the module.
    EXPECT_EQ(res.ResourceNameCount(icons), 2);
    EXPECT_EQ(res.ResourceName(icons, 1), QVariant(101));
    EXPECT_EQ(res.ResourceName(icons, 2), QVariant(QString("MAINICON")));
    EXPECT_FALSE(res.ResourceName(icons, 3).isValid());
    EXPECT_EQ(res.ResourceNameCount(3), 0);  // never listed
    // Without a module nothing can be enumerated (handle 0 is the running ELF program).
    expectSysResError([&] { res.GetResourceTypes(); }, int32_t(0x80040419u), mResource::WinError(ENOEXEC));
    EXPECT_EQ(res.ResourceTypeCount(), 0);
}

TEST(ResourceLister, NameListsAreReusedAndFreed) {
    TestDir dir;
    cSysRes res;
    res.File(dir.file("icons.exe", iconProgram().build()));
    res.GetResourceTypes();
    res.GetResourceTypes();  // replaced, not appended
    EXPECT_EQ(res.ResourceTypeCount(), 4);
    res.GetResourceNames(2);
    res.GetResourceNames(1);
    res.GetResourceNames(2);  // the same entry again, holding only the new names
    EXPECT_EQ(res.ResourceNameCount(2), 2);
    EXPECT_EQ(res.ResourceNameCount(1), 2);
    EXPECT_EQ(res.ResourceName(1, 2), QVariant(2));
    res.ClearUp();
    EXPECT_EQ(res.ResourceNameCount(1), 0);
    EXPECT_EQ(res.ResourceNameCount(2), 0);
    EXPECT_EQ(res.ResourceTypeCount(), 0);
}

TEST(ResourceLister, FailuresRaiseWithTheSystemText) {
    TestDir dir;
    const QString text = dir.file("notes.txt", QByteArray(300, 'n'));
    const QString missing = dir.path("missing.dll");
    const QString bare = dir.file("bare.dll", PeBuilder().build());
    cSysRes res;
    expectSysResError([&] { res.File(text); }, -2147220455, mResource::WinError(ENOEXEC));
    EXPECT_EQ(res.File(), text);
    EXPECT_EQ(res.hModule(), 0);
    expectSysResError([&] { res.File(missing); }, -2147220455, mResource::WinError(ENOENT));
    res.File(bare);
    expectSysResError([&] { res.GetResourceTypes(); }, -2147220455, mResource::WinError(ENODATA));
    EXPECT_TRUE(mResource::WinError(ENODATA).endsWith("\r\n"));
    // A type directory whose names cannot be read.
    PeBuilder b;
    b.resources = {{14, 1, {}, 0x409, "g"}};
    QByteArray img = b.build();
    res.File(dir.file("broken.exe", img));
    res.GetResourceTypes();
    expectSysResError([&] { res.GetResourceNames(7); }, -2147220454, mResource::WinError(ENODATA));
}

TEST(ResourceLister, TypeNames) {
    const QList<QPair<int, const char*>> names = {
        {0, "Other (0)"},       {1, "Cursor"},        {2, "Bitmap"},          {3, "Icon"},
        {4, "Menu"},            {5, "Dialog"},        {6, "String"},          {7, "Font Directory"},
        {8, "Font"},            {9, "Accelerators"},  {10, "RC Data"},        {11, "Message Table"},
        {12, "Group Cursor"},   {13, "Other (13)"},   {14, "Group Icon"},     {15, "Other (15)"},
        {16, "Version"},        {17, "Dialog Include"}, {18, "Other (18)"},   {19, "VXD"},
        {20, "VXD"},            {21, "Animated Cursor"}, {22, "Animated Icon"}, {23, "HTML"},
        {24, "Other (24)"},     {240, "Other (240)"}};
    for (const auto& [id, text] : names) EXPECT_EQ(cSysRes::ResourceTypeName(id), text) << id;
}

TEST(ResourceLister, ATypeKnownByName) {
    TestDir dir;
    PeBuilder b;
    b.resources = {{0, 7, {}, 0x409, "seven", QStringLiteral("MYTYPE")},
                   {0, 0, QStringLiteral("ALPHA"), 0x409, "alpha", QStringLiteral("MYTYPE")},
                   {14, 1, {}, 0x409, "grp"}};
    cSysRes res;
    res.File(dir.file("named.exe", b.build()));
    res.GetResourceTypes();
    ASSERT_EQ(res.ResourceTypeCount(), 2);
    EXPECT_EQ(res.ResourceType(1), QVariant(QStringLiteral("MYTYPE")));
    EXPECT_EQ(res.IndexOfResourceType(0), 1);  // named types carry id 0
    EXPECT_EQ(res.IndexOfResourceType(14), 2);
    EXPECT_EQ(res.GetResourceNames(1), 1);
    ASSERT_EQ(res.ResourceNameCount(1), 2);
    EXPECT_EQ(res.ResourceName(1, 1), QVariant(7));
    EXPECT_EQ(res.ResourceName(1, 2), QVariant(QStringLiteral("ALPHA")));
}
