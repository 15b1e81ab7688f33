/*
 * Builds file records as text joined by "|", has ReportedFile::read parse them, and checks the
 * resulting members and the error boxes raised on the way. The tests start from one valid
 * nine-field list and change or append fields by index, so the order of that list matters to all
 * of them. Boxes are counted through the history of DialogService, and a test that expects one
 * registers its answer before reading.
 */
#include "ui/viewers/ReportedFile.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "platform/DialogService.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>

namespace {

// Joins without escaping, so a "|" inside a value would split it in two; callers write it as %7C.
QString infoRecordOf(const QStringList& fields) { return fields.join(QLatin1Char('|')); }

// By index: 0 modified, 1 accessed, 2 created, 3 size, 4 attributes, 5 name, 6 folder, 7
// extension, 8 archive flag. Tests that append start at index 9, the type text.
QStringList infoRecordBase() {
    // The fraction must survive being written as text and parsed back, as the check on r.modified
    // compares with 45000.5.
    const QString d = Format::generalDate(45000.5);
    return {d, d, Format::generalDate(0), QStringLiteral("1536"), QStringLiteral("3"), QStringLiteral("a.txt"),
            QStringLiteral("/data/docs"), QStringLiteral(".txt"), QString()};
}

// Each call fills a new ReportedFile, so a field that could not be read shows its initial value
// and nothing from an earlier record.
ReportedFile readInfoRecord(const QString& record) {
    Proc p(QStringLiteral("ReportedFileTest"));
    ReportedFile r;
    r.read(record, p);
    return r;
}

}

TEST(ReportedFile, FieldsOfOrdinaryAndArchiveRecords) {
    TestEnv::Workspace ws;
    struct Case {
        const char* what;
        QStringList fields;
        QString folder, flag, type, archivePath;
        bool member;
    };
    QStringList nine = infoRecordBase();
    QStringList ten = nine;
    ten << QString();
    QStringList typed = nine;
    typed << QStringLiteral("Text Document") << QString() << QString();
    QStringList slashed = nine;
    // The expected folder is the same as without the slash: one is added only where it is lacking.
    slashed[6] = QStringLiteral("/data/docs/");
    QStringList zip = nine;
    // An empty folder still gains its slash, hence "/" as the expected folder of the zip cases.
    zip[6] = QString();
    zip[8] = QStringLiteral("Z");
    // These land at indexes 9 to 14. The archive path is 13 followed by 14: "/data/x.zip" and "
    // [sub]" give "/data/x.zip [sub]".
    zip << QStringLiteral("Zip") << QString() << QStringLiteral("sub/a.txt") << QStringLiteral("a.txt")
        << QStringLiteral("/data/x.zip") << QStringLiteral(" [sub]");
    QStringList zipTop = zip;
    zipTop[14] = QString();
    QStringList lower = zip;
    lower[8] = QStringLiteral("z");
    QStringList cab = nine;
    cab[8] = QStringLiteral("C");
    const Case cases[] = {
        {"nine fields", nine, "/data/docs/", "", "", "", false},
        {"empty field 9", ten, "/data/docs/", "", "", "", false},
        {"field 9", typed, "/data/docs/", "", "Text Document", "", false},
        {"folder with slash", slashed, "/data/docs/", "", "", "", false},
        {"zip member", zip, "/", "Z", "Zip", "/data/x.zip [sub]", true},
        {"zip member at the top", zipTop, "/", "Z", "Zip", "/data/x.zip", true},
        {"lower-case z is no member", lower, "/", "z", "Zip", "", false},
        {"cabinet member", cab, "/data/docs/", "C", "", "", true},
    };
    for (const Case& c : cases) {
        const ReportedFile r = readInfoRecord(infoRecordOf(c.fields));
        EXPECT_EQ(r.name, QStringLiteral("a.txt")) << c.what;
        EXPECT_EQ(r.folder, c.folder) << c.what;
        EXPECT_EQ(r.archiveFlag, c.flag) << c.what;
        EXPECT_EQ(r.typeText, c.type) << c.what;
        EXPECT_EQ(r.archivePath, c.archivePath) << c.what;
        EXPECT_EQ(r.isArchiveMember(), c.member) << c.what;
        EXPECT_EQ(r.size, 1536) << c.what;
        EXPECT_EQ(r.attributes, 3u) << c.what;
        EXPECT_DOUBLE_EQ(r.modified, 45000.5) << c.what;
        EXPECT_DOUBLE_EQ(r.created, 0) << c.what;
    }
    // No record above may raise a box, so a missing field 9 counts as an empty type, not as an
    // error.
    EXPECT_TRUE(DialogService::instance().history().isEmpty());
}

TEST(ReportedFile, EscapedNamesAndLargeSizes) {
    TestEnv::Workspace ws;
    QStringList f = infoRecordBase();
    f[3] = QStringLiteral("0");
    // %7C becomes "|" and %25 becomes "%", after the record has been split; decoding first would
    // cut the name at its bar.
    f[5] = QStringLiteral("a%7Cb%25.txt");
    f[6] = QStringLiteral("/data/p%7Cq");
    EXPECT_EQ(readInfoRecord(infoRecordOf(f)).name, QStringLiteral("a|b%.txt"));
    EXPECT_EQ(readInfoRecord(infoRecordOf(f)).folder, QStringLiteral("/data/p|q/"));
    EXPECT_EQ(readInfoRecord(infoRecordOf(f)).size, 0);
    // Above 4294967295, so a size held in 32 bits would fail here.
    f[3] = QStringLiteral("5000000000");
    EXPECT_EQ(readInfoRecord(infoRecordOf(f)).size, 5000000000LL);
}

TEST(ReportedFile, BadRecordsTakeTheBoxAndIgnoreGoesOnEmpty) {
    struct Case {
        const char* what;
        int field;       // field made bad (-1: record cut to eight fields)
        QString value;
        // The text is searched for within the box; the closing space keeps "Err=9 " from matching
        // a longer number such as 91.
        const char* err;
    };
    const Case cases[] = {
        {"eight fields", -1, QString(), "Err=9 "},
        {"date", 1, QStringLiteral("no date"), "Err=13 "},
        {"size", 3, QStringLiteral("12x"), "Err=13 "},
        {"attributes", 4, QStringLiteral("?"), "Err=13 "},
    };
    for (const Case& c : cases) {
        TestEnv::Workspace ws;
        // Must come before the read, which raises the box.
        TestEnv::answer(QStringLiteral("An error has occurred"), QStringLiteral("Ignore"));
        QStringList f = infoRecordBase();
        if (c.field < 0)
            f.removeLast();
        else
            f[c.field] = c.value;
        const ReportedFile r = readInfoRecord(infoRecordOf(f));
        const QStringList boxes = DialogService::instance().history();
        // Stops the test on a wrong count, since boxes[0] is used next.
        ASSERT_EQ(boxes.size(), 1) << c.what;
        EXPECT_TRUE(boxes[0].contains(QString::fromLatin1(c.err))) << c.what << boxes[0].toStdString();
        // Ignore: the other fields are read; the bad one stays empty.
        EXPECT_EQ(r.name, QStringLiteral("a.txt")) << c.what;
        if (c.field == 3) EXPECT_EQ(r.size, 0);
        if (c.field == 4) EXPECT_EQ(r.attributes, 0u);
        if (c.field == 1) EXPECT_DOUBLE_EQ(r.accessed, 0);
        // Size comes after the date at index 1, so this shows that reading goes on past the bad
        // field.
        if (c.field != 3) EXPECT_EQ(r.size, 1536) << c.what;
    }
    // A zip member without its archive fields: the box, and no path made of other records' text.
    TestEnv::Workspace ws;
    TestEnv::answer(QStringLiteral("An error has occurred"), QStringLiteral("Ignore"));
    QStringList f = infoRecordBase();
    // The flag promises archive fields, but the record ends at index 8. One box is expected in
    // all, and the flag, already read, still makes this a member.
    f[8] = QStringLiteral("Z");
    const ReportedFile r = readInfoRecord(infoRecordOf(f));
    EXPECT_EQ(DialogService::instance().history().size(), 1);
    EXPECT_TRUE(r.archivePath.isEmpty());
    EXPECT_TRUE(r.isArchiveMember());
}
