// Windows shell links read through the toolbox's shortcut routines: the record's fields, the
// target test (a "/" target looked up, a drive or UNC target found through the relative path),
// non-file links, and damaged or foreign bytes.
#include "platform/ShellLink.h"
#include "platform/Toolbox.h"
#include "support/LnkBuilder.h"
#include "support/TestDir.h"
#include <gtest/gtest.h>

TEST(ShellLinkShortcut, RecordFieldsAndTargetTests) {
    TestDir dir;
    dir.file("found/report.txt", "x");
    const QString existing = dir.file("here.txt", "x");

    LnkBuilder full;
    full.localPath = "C:\\Docs\\report.txt";
    full.relativePath = "..\\found\\report.txt";
    full.description = "Quarterly report";
    full.workingDir = "C:\\Docs";
    full.arguments = "/p \u00e9t\u00e9";
    full.iconLocation = "C:\\x.dll";
    full.iconIndex = 3;
    full.showCommand = 3;
    full.hotKey = 0x0641;
    full.idListSize = 20;
    LinkRecord rec;
    const QString fullPath = dir.file("links/full.lnk", full.build());
    EXPECT_EQ(stamReadShortcut(fullPath, rec), 0);
    EXPECT_EQ(rec.targetPath, "C:\\Docs\\report.txt");
    EXPECT_EQ(rec.shortPath, "C:\\Docs\\report.txt");
    EXPECT_EQ(rec.description, "Quarterly report");
    EXPECT_EQ(rec.startDir, "C:\\Docs");
    EXPECT_EQ(rec.arguments, QString::fromUtf8("/p \u00e9t\u00e9"));
    EXPECT_EQ(rec.iconFile, "C:\\x.dll");
    EXPECT_EQ(rec.iconIndex, 3);
    EXPECT_EQ(rec.showCommand, 3);
    EXPECT_EQ(rec.hotKey, 0x0641);
    EXPECT_EQ(rec.pidl, 20);
    EXPECT_EQ(stamTestShortcut(fullPath), 1);  // found through the relative path

    struct Case {
        const char* name;
        LnkBuilder link;
        int read, test;
        QString target, shortPath;
    };
    LnkBuilder driveMissing;
    driveMissing.localPath = "E:\\setup.exe";
    driveMissing.driveType = 5;
    driveMissing.relativePath = "..\\..\\nowhere\\setup.exe";
    LnkBuilder network;
    network.netName = "\\\\server\\share";
    network.suffix = "dir\\f.txt";
    LnkBuilder posixFound;
    posixFound.localPath = existing;
    LnkBuilder posixMissing;
    posixMissing.localPath = dir.path("gone.txt");
    LnkBuilder nonFile;
    nonFile.description = "Control panel item";
    nonFile.idListSize = 40;
    const Case cases[] = {
        {"drive.lnk", driveMissing, 0, 2, "E:\\setup.exe", "E:\\setup.exe"},
        {"net.lnk", network, 0, 2, "\\\\server\\share\\dir\\f.txt", "\\\\server\\share\\dir\\f.txt"},
        {"found.lnk", posixFound, 0, 1, existing, existing},
        {"missing.lnk", posixMissing, 0, 2, dir.path("gone.txt"), dir.path("gone.txt")},
        {"item.lnk", nonFile, 1, 4, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString p = dir.file(QString("links/") + c.name, c.link.build());
        LinkRecord r;
        EXPECT_EQ(stamReadShortcut(p, r), c.read);
        EXPECT_EQ(r.targetPath, c.target);
        EXPECT_EQ(r.shortPath, c.shortPath);
        EXPECT_EQ(stamTestShortcut(p), c.test);
    }
}

TEST(ShellLinkShortcut, DamagedAndForeignBytes) {
    TestDir dir;
    LnkBuilder link;
    link.localPath = "C:\\a.txt";
    link.description = "text";
    link.idListSize = 10;
    const QByteArray good = link.build();
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* error;
    };
    QByteArray hugeIdList = good;
    hugeIdList[76] = '\xFF';
    hugeIdList[77] = '\xFF';
    const Case cases[] = {
        {"cut.lnk", good.left(good.size() - 12), "The shortcut is damaged."},
        {"header.lnk", good.left(90), "The shortcut is damaged."},
        {"idlist.lnk", hugeIdList, "The shortcut is damaged."},
        {"text.lnk", QByteArray(200, 'a'), "The file is not a shortcut."},
        {"short.lnk", good.left(40), "The file is not a shortcut."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString p = dir.file(c.name, c.bytes);
        LinkRecord r;
        EXPECT_EQ(stamReadShortcut(p, r), -1);
        EXPECT_EQ(stamErrorText(stamLastError()), c.error);
        EXPECT_EQ(stamTestShortcut(p), 0);
    }
    // Every truncation of a valid link is read without running past its bytes.
    for (qsizetype n = 0; n <= good.size(); ++n) (void)ShellLink::parse(good.left(n));
}

TEST(ShellLinkShortcut, ProgramInformationFiles) {
    auto pifBytes = [](const QByteArray& title, const QByteArray& program, const QByteArray& dir, const QByteArray& params) {
        QByteArray b(0x171 + 0x20, '\0');
        b.replace(0x02, title.size(), title);
        b.replace(0x24, program.size(), program);
        b.replace(0x65, dir.size(), dir);
        b.replace(0xA5, params.size(), params);
        b.replace(0x171, 16, QByteArray("MICROSOFT PIFEX\0", 16));
        return b;
    };
    TestDir dir;
    const QString existing = dir.file("tool.com", "x");
    const QString dos = dir.file("edit.pif", pifBytes("MS-DOS Editor                 ", "C:\\DOS\\EDIT.COM", "C:\\DOS", "/h"));
    LinkRecord r;
    EXPECT_EQ(stamReadShortcut(dos, r), 0);
    EXPECT_EQ(r.description, "MS-DOS Editor");
    EXPECT_EQ(r.targetPath, "C:\\DOS\\EDIT.COM");
    EXPECT_EQ(r.startDir, "C:\\DOS");
    EXPECT_EQ(r.arguments, "/h");
    EXPECT_EQ(stamTestShortcut(dos), 2);
    const QString local = dir.file("tool.pif", pifBytes("Tool", existing.toUtf8(), "", ""));
    EXPECT_EQ(stamTestShortcut(local), 1);
    QByteArray noHeading = pifBytes("T", "C:\\X.EXE", "", "");
    noHeading[0x171] = 'X';
    LinkRecord none;
    EXPECT_EQ(stamReadShortcut(dir.file("plain.pif", noHeading), none), -1);
    EXPECT_EQ(stamErrorText(stamLastError()), "The file is not a shortcut.");
}
