/*
 * Parses one mimeapps.list text and checks the types and ids found per group, then checks the
 * order in which such files are to be looked for.
 */
#include "platform/MimeAppsList.h"
#include <gtest/gtest.h>

TEST(MimeAppsList, ReadsEachGroupsTypesAndIds) {
    using Group = MimeAppsList::Group;
    // a.desktop stands twice in one line, yet ids() must give it once.
    const MimeAppsList list = MimeAppsList::parse(
        "# comment\n[Default Applications]\nText/Plain=a.desktop;b.desktop;a.desktop;\nimage/png=c.desktop\n"
        "text/plain=later.desktop\n[Other]\nvideo/mp4=x.desktop\n"
        "[Removed Associations]\ntext/plain=b.desktop;\n");
    // A type keeps its first spelling and its place in the file.
    EXPECT_EQ(list.types(Group::DefaultApplications), (QStringList{QStringLiteral("Text/Plain"), QStringLiteral("image/png")}));
    // Type names ignore case: a second line of the same type adds its ids after the first's.
    EXPECT_EQ(list.ids(Group::DefaultApplications, QStringLiteral("TEXT/plain")),
              (QStringList{QStringLiteral("a.desktop"), QStringLiteral("b.desktop"), QStringLiteral("later.desktop")}));
    EXPECT_EQ(list.ids(Group::RemovedAssociations, QStringLiteral("text/plain")), QStringList{QStringLiteral("b.desktop")});
    EXPECT_TRUE(list.types(Group::AddedAssociations).isEmpty());
    // video/mp4 stands under a group that is not one of the known ones, so it counts nowhere.
    EXPECT_TRUE(list.ids(Group::DefaultApplications, QStringLiteral("video/mp4")).isEmpty());

    // The folders of the first list come before those of the second, and in each folder the
    // desktops' own files, in the order given, come before the plain one.
    EXPECT_EQ(MimeAppsList::candidatePaths({QStringLiteral("/c")}, {QStringLiteral("/a")}, {QStringLiteral("kde"), QStringLiteral("x")}),
              (QStringList{QStringLiteral("/c/kde-mimeapps.list"), QStringLiteral("/c/x-mimeapps.list"), QStringLiteral("/c/mimeapps.list"),
                           QStringLiteral("/a/kde-mimeapps.list"), QStringLiteral("/a/x-mimeapps.list"), QStringLiteral("/a/mimeapps.list")}));
}
