// Shortcut facts as texts over shell links the tests build: link types, the target test with
// its hints, icon, hot key, window style and PIDL.
#include "files/cLinkInfo.h"
#include "support/LnkBuilder.h"
#include "support/TestDir.h"
#include <gtest/gtest.h>

// Each test builds a shell link in memory with LnkBuilder, writes it into a TestDir and hands the
// path to cLinkInfo::fileName, after which the getters give the texts to compare. The first test
// runs one link per case through the target test and its hints. The second checks the texts of a
// full record and then what happens with files that are no links or are cut short. One cLinkInfo
// can read several files in turn, and its error text outlives the next read.
TEST(LinkInfo, TargetTestAndHints) {
    TestDir dir;
    // The one target that exists. The links are written beside the folder "sub", so a relative
    // path resolved from the link's own folder reaches it too.
    dir.file("sub/there.txt", "x");
    struct Case {
        const char* name;
        LnkBuilder link;
        QString result;
    };
    // Without a relative path the drive type alone decides the hint, since the local path leads
    // nowhere.
    auto local = [](const char* path, uint32_t driveType, const char* relative = "") {
        LnkBuilder b;
        b.localPath = QString::fromLatin1(path);
        b.driveType = driveType;
        b.relativePath = QString::fromLatin1(relative);
        return b;
    };
    LnkBuilder unc;
    unc.netName = QStringLiteral("\\\\srv\\share");
    unc.suffix = QStringLiteral("gone.txt");
    const QString notFound = QStringLiteral("Link is valid, target not found");
    // Types 2 and 5 share the removable hint, type 4 gets the same text as a network name, and
    // type 3 gets no hint. In the relative case the local path is gone, so the target is found
    // through the relative one.
    const Case cases[] = {
        {"network.lnk", unc, notFound + QStringLiteral(", possibly on disconnected network resource")},
        {"removable.lnk", local("E:\\gone.txt", 2), notFound + QStringLiteral(", possibly on removable media")},
        {"cdrom.lnk", local("D:\\gone.txt", 5), notFound + QStringLiteral(", possibly on removable media")},
        {"remote.lnk", local("N:\\gone.txt", 4), notFound + QStringLiteral(", possibly on disconnected network resource")},
        {"fixed.lnk", local("C:\\gone.txt", 3), notFound},
        {"relative.lnk", local("C:\\old\\there.txt", 3, ".\\sub\\there.txt"), QStringLiteral("Link is valid, target found")},
        {"posix.lnk", local(qPrintable(dir.path("sub/there.txt")), 3), QStringLiteral("Link is valid, target found")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, as an error from an earlier file would stay in linkError.
        cLinkInfo info;
        info.fileName(dir.file(c.name, c.link.build()));
        EXPECT_EQ(info.linkType(), QStringLiteral("File System Link"));
        // Qt compares a null and an empty QString as equal, so this asks for no text, not for a
        // null string.
        EXPECT_EQ(info.linkError(), QString());
        EXPECT_EQ(info.LinkTestResult(), c.result);
    }
}

TEST(LinkInfo, RecordTextsAndFailures) {
    TestDir dir;
    LnkBuilder b;
    b.localPath = QStringLiteral("C:\\app\\run.exe");
    b.description = QStringLiteral("Runs it");
    b.arguments = QStringLiteral("-q");
    b.workingDir = QStringLiteral("C:\\app");
    b.iconLocation = QStringLiteral("C:\\x.dll");
    b.iconIndex = 3;
    b.showCommand = 3;
    // The getter gives the number in decimal: 0x0641 is 6 * 256 + 4 * 16 + 1 = 1601. The ID list
    // size below comes out in hexadecimal instead, without a prefix.
    b.hotKey = 0x0641;
    b.idListSize = 0x1A;
    cLinkInfo info;
    info.fileName(dir.file("app.lnk", b.build()));
    EXPECT_EQ(info.Description(), QStringLiteral("Runs it"));
    EXPECT_EQ(info.UNCPath(), QStringLiteral("C:\\app\\run.exe"));
    EXPECT_EQ(info.ShortPath(), QStringLiteral("C:\\app\\run.exe"));
    EXPECT_EQ(info.Arguments(), QStringLiteral("-q"));
    EXPECT_EQ(info.StartDir(), QStringLiteral("C:\\app"));
    EXPECT_EQ(info.Icon(), QStringLiteral("C:\\x.dll (3)"));
    EXPECT_EQ(info.hotKey(), QStringLiteral("1601"));
    EXPECT_EQ(info.ShowWindowMethod(), QStringLiteral("Displays the window maximised"));
    EXPECT_EQ(info.PIDL(), QStringLiteral("1A"));
    const std::pair<int16_t, const char*> styles[] = {
        {1, "Displays the window normalised"},
        {2, "Displays the window minimised"},
        {3, "Displays the window maximised"},
        {4, "Displays the window normalised without focus"},
        {5, "Activates a window at its current size"},
        {8, "Displays the window at its current size without focus"},
        {10, "Displays the window at its default size"},
        {0, ""},
        {7, ""},
    };
    // The same info reads each link, so the icon of the record above must not linger: with no
    // location and index 0 the text is a space and "(0)".
    for (const auto& [show, text] : styles) {
        b.showCommand = show;
        b.iconLocation.clear();
        b.iconIndex = 0;
        info.fileName(dir.file("plain.lnk", b.build()));
        EXPECT_EQ(info.ShowWindowMethod(), QString::fromLatin1(text)) << show;
        EXPECT_EQ(info.Icon(), QStringLiteral(" (0)"));
    }

    // Not a shortcut: the error text, no type, the test says not valid; the error stays on the
    // next read, which writes none.
    cLinkInfo other;
    other.fileName(dir.file("notes.lnk", "just text"));
    EXPECT_EQ(other.linkError(), QStringLiteral("Link File Error: The file is not a shortcut."));
    EXPECT_EQ(other.linkType(), QString());
    EXPECT_EQ(other.LinkTestResult(), QStringLiteral("Link is not valid"));
    // The loop wrote to plain.lnk, so app.lnk still holds the first, valid link.
    other.fileName(dir.path("app.lnk"));
    EXPECT_EQ(other.linkType(), QStringLiteral("File System Link"));
    EXPECT_EQ(other.linkError(), QStringLiteral("Link File Error: The file is not a shortcut."));

    QByteArray damaged = b.build();
    // Losing ten bytes at the end leaves the start readable, which sets this error apart from the
    // one for a file that is no shortcut.
    damaged.truncate(damaged.size() - 10);
    cLinkInfo broken;
    broken.fileName(dir.file("broken.lnk", damaged));
    EXPECT_EQ(broken.linkError(), QStringLiteral("Link File Error: The shortcut is damaged."));
}
