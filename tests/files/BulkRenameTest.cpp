#include "files/BulkRename.h"
#include "support/TestDir.h"
#include <gtest/gtest.h>

namespace BulkRenameTestParts {
using RenameRow = BulkRename::Row;
using RenameMark = BulkRename::Mark;

QList<RenameRow> rowsIn(const QString& folder, const QStringList& names) {
    QList<RenameRow> rows;
    for (const QString& n : names) rows << RenameRow{n, folder};
    return rows;
}
}
using namespace BulkRenameTestParts;

// The five rules on the examples, names with two dots and without a dot.
TEST(BulkRenameRules, NewNames) {
    const QList<RenameRow> rows = rowsIn("/d/", {"File1.DOC", "archive.tar.gz", "README"});
    struct Case {
        int rule;
        const char* text;
        QStringList names;
    };
    const Case cases[] = {
        {BulkRename::NewExtension, "BAK", {"File1.BAK", "archive.tar.BAK", "README.BAK"}},
        {BulkRename::Prefix, "XXX", {"XXXFile1.DOC", "XXXarchive.tar.gz", "XXXREADME."}},
        {BulkRename::Suffix, "XXX", {"File1XXX.DOC", "archive.tarXXX.gz", "READMEXXX."}},
        {BulkRename::AscendingNumber, "0001", {"File10001.DOC", "archive.tar0002.gz", "README0003."}},
        {BulkRename::AscendingNumber, "7", {"File11.DOC", "archive.tar2.gz", "README3."}},
        {BulkRename::AscendingNumber, "", {"File11.DOC", "archive.tar2.gz", "README3."}},
        {BulkRename::DesignatedName, "NAMEX", {"NAMEX.DOC", "NAMEX.gz", "NAMEX."}},
    };
    for (const Case& c : cases) EXPECT_EQ(BulkRename::newNames(c.rule, c.text, rows), c.names) << c.rule << " " << c.text;
}

// The least digit count by file count: 9 files give 01 to 09, 97 give 01 to 97, 98 give 001 to 098.
TEST(BulkRenameRules, MinimumWidths) {
    for (const auto& [files, first, last] : {std::tuple{9, "a01.", "a09."}, std::tuple{97, "a01.", "a97."}, std::tuple{98, "a001.", "a098."},
                                             std::tuple{3, "a1.", "a3."}}) {
        QList<RenameRow> rows = rowsIn("/d/", QStringList(files, "a"));
        const QStringList names = BulkRename::newNames(BulkRename::AscendingNumber, "1", rows);
        EXPECT_EQ(names.first(), QString(first)) << files;
        EXPECT_EQ(names.last(), QString(last)) << files;
    }
    EXPECT_EQ(BulkRename::minimumDigits(999999), 0);
}

// Conflicts: three to NAMEX, two folders, names differing only in case, an existing name, the
// row's own name, and names that cannot be used.
TEST(BulkRenameConflicts, MarksAndReport) {
    TestDir dir;
    const QString f = dir.path() + "/";
    dir.file("taken.txt");
    dir.file("x.BAK");
    QString report;
    QList<RenameRow> three = rowsIn(f, {"a.doc", "b.doc", "c.doc"});
    three << RenameRow{"a.doc", dir.folder("other") + "/"};
    EXPECT_EQ(BulkRename::conflicts(three, BulkRename::newNames(BulkRename::DesignatedName, "NAMEX", three), report),
              (QList<RenameMark>{RenameMark::White, RenameMark::Yellow, RenameMark::Yellow, RenameMark::White}));
    EXPECT_TRUE(report.startsWith("Conflict Found:\r\n\r\nOne or more"));
    EXPECT_TRUE(report.endsWith("Rows with a Yellow Background Indicate Problem File Names\r\n"));

    const QList<RenameRow> rows = rowsIn(f, {"a.txt", "b.txt", "c.txt", "x.BAK", "d.txt"});
    EXPECT_EQ(BulkRename::conflicts(rows, {"N.txt", "n.txt", "taken.txt", "x.BAK", "e.txt"}, report),
              (QList<RenameMark>{RenameMark::White, RenameMark::White, RenameMark::LightBlue, RenameMark::White, RenameMark::White}));
    EXPECT_TRUE(report.isEmpty());
    EXPECT_EQ(BulkRename::conflicts(rows, {"../up.txt", "sub/b.txt", ".", "..", QString(256, 'n')}, report),
              (QList<RenameMark>{RenameMark::Yellow, RenameMark::Yellow, RenameMark::Yellow, RenameMark::Yellow, RenameMark::Yellow}));
    EXPECT_EQ(BulkRename::conflicts(rows, {"same", "same", "taken.txt", "q", "r"}, report),
              (QList<RenameMark>{RenameMark::White, RenameMark::Yellow, RenameMark::LightBlue, RenameMark::White, RenameMark::White}));
    EXPECT_TRUE(report.endsWith("Problem File Names\r\nRows with a Blue Background Indicate Problem With Existing File Names\r\n"));
}

// The run's texts.
TEST(BulkRenameConflicts, Texts) {
    EXPECT_EQ(BulkRename::cannotRenameText({"a.doc", "/d/"}, "b.doc"),
              QString(" File: a.docCannot be Renamed to:\r\nb.doc\r\n\r\nIn folder: /d/\r\n\r\nBecause it will create a naming conflict.\r\n\r\nPress OK to Continue."));
    const QString note = "Rename Function is Completed.  Note: Renames are not displayed on this form due to the design of the display.";
    EXPECT_EQ(BulkRename::completedText(1, 1), note);
    EXPECT_EQ(BulkRename::completedText(1, 0), note);
    EXPECT_EQ(BulkRename::completedText(1, 3), QString("Rename Function is Completed."));
    EXPECT_EQ(BulkRename::completedText(2, 1), QString("Rename Function is Completed."));
}
