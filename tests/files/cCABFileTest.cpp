// The cabinet reader over gcab cabinets and hand-made uncompressed ones.
#include "core/AppError.h"
#include "platform/DayCount.h"
#include "core/Format.h"
#include "files/CabFilesCallback.h"
#include "files/cCABFile.h"
#include "support/CabBuilder.h"
#include "support/TestDir.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace cCABFileTestParts {

// gcab run in `folder` on the files named relative to it: their folders are stored ("sub\b.txt").
QString gcab(const TestDir& dir, const QString& cab, const QStringList& files) {
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral("gcab"), QStringList{QStringLiteral("-c"), dir.path(cab)} + files);
    p.waitForFinished(30000);
    return dir.path(cab);
}

struct Found {
    QString name;
    double dateTime;
    qint32 size;
    QString folder;
};

std::vector<Found> listing(cCABFile& cab, const QString& filter = QString()) {
    std::vector<Found> found;
    cab.FileFound = [&](const QString& n, double d, qint32 s, const QString& f) { found.push_back({n, d, s, f}); };
    cab.GetInfo(filter);
    return found;
}

AppError errorOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const AppError& e) {
        return e;
    }
    return AppError(0, QString());
}

const QDateTime kStamp(QDate(2021, 3, 4), QTime(5, 6, 8));

}  // namespace cCABFileTestParts
using namespace cCABFileTestParts;

// Members in stored order with bare names, folder parts ("sub\" or ""), sizes and stored times;
// a filter on the stored name stops at its file; counting twice gives the same number.
TEST(cCABFileTest, ListsMembersWithFolderParts) {
    TestEnv::Workspace ws;
    TestDir dir;
    dir.file("a.txt", "alpha", kStamp);
    dir.file("sub/b.txt", "beta!", kStamp);
    cCABFile cab;
    cab.CabName(gcab(dir, QStringLiteral("t.cab"), {QStringLiteral("a.txt"), QStringLiteral("sub/b.txt")}));
    const std::vector<Found> all = listing(cab);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name, QStringLiteral("a.txt"));
    EXPECT_EQ(all[0].folder, QString());
    EXPECT_EQ(all[0].size, 5);
    EXPECT_EQ(DayCount::toDateTime(all[0].dateTime), kStamp);
    EXPECT_EQ(all[1].name, QStringLiteral("b.txt"));
    EXPECT_EQ(all[1].folder, QStringLiteral("sub\\"));
    EXPECT_EQ(cab.fileCount(), 2);
    EXPECT_EQ(cab.fileCount(), 2);

    const std::vector<Found> one = listing(cab, QStringLiteral("SUB\\B.TXT"));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].name, QStringLiteral("b.txt"));
    EXPECT_TRUE(listing(cab, QStringLiteral("b.txt")).empty());  // the stored name holds its folder
    EXPECT_EQ(CabFilesCallback::currentCabObject(), &cab);
}

// The XML listing byte for byte; its filter compares bare names; "&", "<", ">" and "'" escaped.
TEST(cCABFileTest, XmlListing) {
    TestEnv::Workspace ws;
    TestDir dir;
    dir.file("it's <a&b>.txt", "x", kStamp);
    dir.file("sub/b.txt", "beta!", kStamp);
    cCABFile cab;
    cab.CabName(gcab(dir, QStringLiteral("t.cab"), {QStringLiteral("it's <a&b>.txt"), QStringLiteral("sub/b.txt")}));
    const QString date = Format::generalDate(DayCount::fromDateTime(kStamp));
    const QString expected =
        QStringLiteral("<?xml version=\"1.0\"?><CABFILE CABFILENAME = '") + cab.CabName() + QStringLiteral("'><FILES>") +
        QStringLiteral("<FILE><FULLNAME>it&apos;s &lt;a&amp;b&gt;.txt</FULLNAME><NAME>it&apos;s &lt;a&amp;b&gt;.txt</NAME><DATE>") + date +
        QStringLiteral("</DATE><SIZE>1</SIZE><PATH></PATH></FILE>\r\n") +
        QStringLiteral("<FILE><FULLNAME>sub\\b.txt</FULLNAME><NAME>b.txt</NAME><DATE>") + date +
        QStringLiteral("</DATE><SIZE>5</SIZE><PATH>sub\\</PATH></FILE>\r\n</FILES></CABFILE>");
    EXPECT_EQ(cab.GetXML(), expected);
    const QString one = cab.GetXML(QStringLiteral("B.txt"));
    EXPECT_EQ(one.count(QStringLiteral("<FILE>")), 1);
    EXPECT_TRUE(one.contains(QStringLiteral("<NAME>b.txt</NAME>")));
    EXPECT_EQ(cab.GetXML(QStringLiteral("sub\\b.txt")).count(QStringLiteral("<FILE>")), 0);
}

// A cabinet of no files lists nothing; impossible stored dates give the zero date-time.
TEST(cCABFileTest, EmptyCabinetAndImpossibleDates) {
    TestEnv::Workspace ws;
    TestDir dir;
    cCABFile cab;
    cab.CabName(CabBuilder().write(dir.path("empty.cab")));
    EXPECT_EQ(cab.fileCount(), 0);
    EXPECT_TRUE(listing(cab).empty());
    CabBuilder odd;
    odd.add({"no-date.txt", "x", 0, 0});
    odd.add({"late.txt", "y", (26 << 9) | (5 << 5) | 14, quint16(25 << 11)});
    cab.CabName(odd.write(dir.path("odd.cab")));
    const std::vector<Found> found = listing(cab);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].dateTime, 0.0);
    EXPECT_EQ(found[1].dateTime, 0.0);
}

// Each failure's number, text and source: no name (before any reading), a missing file or
// folder, a damaged cabinet, a damaged block, and an event handler's error.
TEST(cCABFileTest, ErrorsByOperation) {
    TestEnv::Workspace ws;
    TestDir dir;
    cCABFile cab;
    const QString noName = QStringLiteral("You must set the CabName property before taking any action on the CabFile object.");
    const std::pair<const char*, std::function<void()>> ops[] = {
        {"CabFile", [&] { cab.fileCount(); }},
        {"CabFile.GetInfo", [&] { cab.GetInfo(); }},
        {"CabFile", [&] { cab.Extract(); }},
        {"CabFile.GetXML", [&] { cab.GetXML(); }},
    };
    for (const auto& [source, run] : ops) {
        const AppError e = errorOf(run);
        EXPECT_EQ(e.number(), -2147219548) << source;
        EXPECT_EQ(e.description(), noName);
        EXPECT_EQ(e.source(), QLatin1String(source));
    }

    struct Case {
        QString cab;
        int number;
        const char* text;
    };
    CabBuilder bad;
    bad.add("a.txt", "hello");
    bad.badChecksum(true);
    // A header counting a file but no folder to hold it.
    QByteArray damaged = CabBuilder().bytes();
    damaged[28] = 1;
    const Case cases[] = {
        {dir.path("missing.cab"), 2, "The system cannot find the file specified."},
        {dir.path("nowhere/missing.cab"), 3, "The system cannot find the path specified."},
        {dir.file("damaged.cab", damaged), 13, "Invalid data."},
        {dir.file("cut.cab", QByteArray("MSCF") + QByteArray(60, '\x7f')), 30, "The system cannot read from the specified device."},
    };
    for (const Case& c : cases) {
        cab.CabName(c.cab);
        const AppError e = errorOf([&] { cab.GetInfo(); });
        EXPECT_EQ(e.number(), c.number) << c.text;
        EXPECT_EQ(e.description(), QLatin1String(c.text));
        EXPECT_EQ(e.source(), QStringLiteral("CabFile.GetInfo"));
    }
    cab.CabName(bad.write(dir.path("bad.cab")));
    EXPECT_EQ(listing(cab).size(), 1u);  // the listing reads no data
    const AppError crc = errorOf([&] { cab.Extract(QString(), dir.folder("out")); });
    EXPECT_EQ(crc.number(), 23);
    EXPECT_EQ(crc.description(), QStringLiteral("Data error (cyclic redundancy check)."));
    EXPECT_FALSE(QFile::exists(dir.path("out/a.txt")));
    EXPECT_TRUE(QDir(dir.path("out")).entryList(QDir::Files | QDir::Hidden).isEmpty());  // no temporary left

    // A handler's error ends the walk and comes back from the operation.
    CabBuilder two;
    two.add("a.txt", "1");
    two.add("b.txt", "2");
    cab.CabName(two.write(dir.path("two.cab")));
    int calls = 0;
    cab.FileFound = [&](const QString&, double, qint32, const QString&) {
        ++calls;
        throw AppError(5, QStringLiteral("Invalid procedure call or argument"));
    };
    const AppError handler = errorOf([&] { cab.GetInfo(); });
    EXPECT_EQ(handler.number(), 5);
    EXPECT_EQ(handler.source(), QStringLiteral("CabFile.GetInfo"));
    EXPECT_EQ(calls, 1);
    // The extraction step passes a handler's error on as it came; one after a file is written
    // comes from the notification handler.
    cab.BeforeExtract = [&](const QString&, bool&) {
        ++calls;
        throw AppError(5, QStringLiteral("Invalid procedure call or argument"), QStringLiteral("Handler"));
    };
    const AppError before = errorOf([&] { cab.Extract(QString(), dir.folder("veto")); });
    EXPECT_EQ(before.number(), 5);
    EXPECT_EQ(before.source(), QStringLiteral("Handler"));
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(QDir(dir.path("veto")).isEmpty());
    cab.BeforeExtract = nullptr;
    cab.AfterExtract = [&](const QString&) { throw AppError(5, QStringLiteral("Invalid procedure call or argument"), QStringLiteral("Handler")); };
    const AppError after = errorOf([&] { cab.Extract(QString(), dir.folder("after")); });
    EXPECT_EQ(after.source(), QStringLiteral("CabFile.CabCallBack"));
    EXPECT_EQ(QDir(dir.path("after")).entryList(QDir::Files), QStringList{QStringLiteral("a.txt")});
    cab.AfterExtract = nullptr;
    EXPECT_EQ(cCABFile::errorDescription(112), QStringLiteral("There is not enough space on the disk."));
    EXPECT_EQ(cCABFile::errorDescription(7), QStringLiteral("Unknown error."));
}

// Beside the cabinet (stored folders made), into a folder, to one output name, with a veto;
// names that would leave the target are refused and named; a link at the target is replaced,
// not followed.
TEST(cCABFileTest, ExtractsBelowItsTarget) {
    TestEnv::Workspace ws;
    TestDir dir;
    dir.file("src/a.txt", "alpha", kStamp);
    dir.file("src/sub/b.txt", "beta!", kStamp);
    dir.folder("box");
    QProcess p;
    p.setWorkingDirectory(dir.path("src"));
    p.start(QStringLiteral("gcab"), {QStringLiteral("-c"), dir.path("box/t.cab"), QStringLiteral("a.txt"), QStringLiteral("sub/b.txt")});
    p.waitForFinished(30000);
    cCABFile cab;
    cab.CabName(dir.path("box/t.cab"));
    QStringList after;
    cab.AfterExtract = [&](const QString& path) { after << path; };
    EXPECT_TRUE(cab.Extract());
    EXPECT_EQ(dir.read("box/a.txt"), QByteArray("alpha"));
    EXPECT_EQ(dir.read("box/sub/b.txt"), QByteArray("beta!"));
    EXPECT_EQ(after, (QStringList{dir.path("box/a.txt"), dir.path("box/sub/b.txt")}));
    // Written members keep the times stored in the cabinet.
    for (const char* written : {"box/a.txt", "box/sub/b.txt"})
        EXPECT_EQ(QFileInfo(dir.path(QString::fromLatin1(written))).lastModified(), kStamp) << written;

    QStringList asked;
    cab.BeforeExtract = [&](const QString& stored, bool& Cancel) {
        asked << stored;
        Cancel = stored == QLatin1String("a.txt");
    };
    after.clear();
    EXPECT_TRUE(cab.Extract(QString(), dir.path("out")));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("a.txt"), QStringLiteral("sub\\b.txt")}));
    EXPECT_FALSE(dir.exists("out/a.txt"));
    EXPECT_EQ(dir.read("out/sub/b.txt"), QByteArray("beta!"));
    cab.BeforeExtract = nullptr;

    // One output name and no filter: each file in turn, the last one stays; a link there goes.
    dir.file("elsewhere.txt", "keep");
    dir.symLink(dir.path("elsewhere.txt").toUtf8(), "one/single.txt");
    EXPECT_TRUE(cab.Extract(QString(), dir.path("one"), QStringLiteral("single.txt")));
    EXPECT_EQ(dir.read("one/single.txt"), QByteArray("beta!"));
    EXPECT_FALSE(QFileInfo(dir.path("one/single.txt")).isSymLink());
    EXPECT_EQ(dir.read("elsewhere.txt"), QByteArray("keep"));
    // A filter picks the stored name with its folder.
    EXPECT_TRUE(cab.Extract(QStringLiteral("SUB\\b.txt"), dir.path("pick")));
    EXPECT_EQ(QDir(dir.path("pick")).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("sub")});

    CabBuilder evil;
    evil.add("..\\evil.txt", "bad");
    evil.add("\\abs.txt", "bad");
    evil.add("sub\\.\\dot.txt", "bad");
    evil.add("good.txt", "good");
    dir.folder("jail");
    cab.CabName(evil.write(dir.path("jail/evil.cab")));
    after.clear();
    const AppError refused = errorOf([&] { cab.Extract(QString(), dir.path("jail/in")); });
    EXPECT_EQ(refused.number(), 123);
    EXPECT_EQ(refused.description(),
              cCABFile::errorDescription(123) + QStringLiteral(" Not extracted: ..\\evil.txt, \\abs.txt, sub\\.\\dot.txt"));
    EXPECT_EQ(after, QStringList{dir.path("jail/in/good.txt")});
    EXPECT_FALSE(dir.exists("jail/evil.txt"));
    EXPECT_FALSE(dir.exists("evil.txt"));
    EXPECT_EQ(QDir(dir.path("jail/in")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("good.txt")});
}

// A link in the target where a stored folder goes: nothing is made or written through it, the
// member is named as refused, and the other members are written.
TEST(cCABFileTest, ALinkBelowTheTargetIsNeverFollowed) {
    TestEnv::Workspace ws;
    TestDir dir;
    dir.folder("OUTSIDE");
    dir.folder("T");
    dir.symLink(dir.bytesPath("OUTSIDE"), "T/sub");
    dir.file("T/plain", "a file where a folder goes");
    CabBuilder b;
    b.add("sub\\newdir\\f.txt", "through the link");
    b.add("sub\\g.txt", "through the link");
    b.add("plain\\h.txt", "below a file");
    b.add("ok\\i.txt", "fine");
    cCABFile cab;
    cab.CabName(b.write(dir.path("t.cab")));
    QStringList after;
    cab.AfterExtract = [&](const QString& path) { after << path; };
    const AppError refused = errorOf([&] { cab.Extract(QString(), dir.path("T")); });
    EXPECT_EQ(refused.number(), 5);
    EXPECT_EQ(refused.description(), cCABFile::errorDescription(5) +
                                         QStringLiteral(" Not extracted: sub\\newdir\\f.txt, sub\\g.txt, plain\\h.txt"));
    EXPECT_EQ(refused.source(), QStringLiteral("CabFile"));
    EXPECT_TRUE(QDir(dir.path("OUTSIDE")).isEmpty());
    EXPECT_EQ(dir.read("T/plain"), QByteArray("a file where a folder goes"));
    EXPECT_EQ(after, QStringList{dir.path("T/ok/i.txt")});
    EXPECT_EQ(dir.read("T/ok/i.txt"), QByteArray("fine"));
}
