/*
 * Checks the program's built-in resources from both sides: the content itself (texts, pictures,
 * sounds, icon strips) and the way cResource hands it out. Lookups that fail raise an AppError,
 * which either reaches the caller or, inside a Proc step, becomes an error box whose answer
 * decides how to go on. Writing a resource to a temporary file has its own rules about which of
 * two files is used, what an earlier write leaves behind and how often a failing disk is reported.
 * Each test that writes uses its own workspace folder.
 */
#include "core/AppError.h"
#include "core/Proc.h"
#include "core/cResource.h"
#include "core/cStackTrace.h"
#include "platform/AtomicFile.h"
#include "platform/DialogService.h"
#include "support/FailingWrites.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <cerrno>
#include <memory>
#include <set>

namespace {

QString tempFile(const TestEnv::Workspace& ws, const char* name) {
    return ws.path() + QStringLiteral("/Temp/") + QLatin1String(name);
}

// A missing file and an empty one both give an empty array, so tests that care about the
// difference check for existence too.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(Resource, StringTableTextsAreVerbatim) {
    TestEnv::Workspace ws;
    cResource res;
    // Double, leading and trailing blanks are part of the texts. Tidying them here would make the
    // comparison fail or hide a change in the table.
    const struct {
        int number;
        const char* text;
    } cases[] = {
        {680, "An error has occurred within the application and a error report will be written to a file called "
              "ERRORS.LOG (after you close this display) which can be found within the application's directory.  "
              "This directory is located at "},
        {681, "This file can be easily loaded into any text editor and examined if desired.  However, to enable us "
              "to correct the problem, you should send the contents of the file to Brellum Systems."},
        {682, "In addition, please provide a narrative description of what you were doing, whether it can be "
              "repeated, and the steps necessary to recreate the error.  The more detail you provide, the better "
              "our chances of correcting the problem.  Thank you!"},
        {523, "The Program is Awaiting Your Command"},
        {536, "Loading Selection Criteria Form.  Please Wait..."},
        {560, " - This Function Not Programmed via a Command Line Prompt"},
        {423, "Loading Tree View of Files: "},
        {571, "  Delete TMP [ Temporary: *.TMP ] Files."},
        {379, "#|File Name|Folder Path|Extension|File Type|Size|Modified|Accessed|Created|Attributes"},
        {688, "Note: Only one Saved Duplicates Search can be saved and reused later. "},
    };
    for (const auto& c : cases) EXPECT_EQ(res.resourceString(c.number), QString::fromUtf8(c.text)) << c.number;
}

// The table holds only numbers the program's table has, in ascending order, once each.
TEST(Resource, StringTableNumbersLieInTheTableRanges) {
    // Both ends belong to each range, and the gaps are numbers without a text, such as 113.
    // Together they allow 535 numbers; the table may use fewer.
    const std::pair<int, int> ranges[] = {{101, 112}, {114, 121}, {124, 127}, {129, 138}, {159, 175}, {177, 179},
                                          {181, 187}, {189, 229}, {237, 242}, {250, 257}, {260, 275}, {281, 351},
                                          {353, 413}, {415, 416}, {418, 455}, {457, 546}, {548, 688}};
    QFile f(QStringLiteral(":/text/stringtable.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Starting from 0 and demanding a strictly greater number rejects repeats as well as wrong
    // order.
    int previous = 0;
    int count = 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#')) continue;
        // Such a line is '=', the first text, a tab and the second text. A tab at position 2 or
        // later means that the first text has at least one character.
        if (line.startsWith('=')) {
            // The Linux wordings: an original text and the one shown, both non-empty.
            EXPECT_GT(line.indexOf('\t'), 1) << line.constData();
            EXPECT_FALSE(line.endsWith('\t')) << line.constData();
            continue;
        }
        bool ok = false;
        // The number is what stands before the first tab; anything that does not convert stops the
        // test, since the later checks would be meaningless.
        const int number = line.left(line.indexOf('\t')).toInt(&ok);
        ASSERT_TRUE(ok) << line.constData();
        EXPECT_GT(number, previous) << "out of order or repeated: " << number;
        bool inRange = false;
        for (const auto& [lo, hi] : ranges) inRange = inRange || (number >= lo && number <= hi);
        EXPECT_TRUE(inRange) << number;
        previous = number;
        ++count;
    }
    // Guards against a table that opens but yields next to nothing, which would pass the loop
    // without a complaint.
    EXPECT_GT(count, 300);
}

TEST(Resource, UnknownStringNumberGoesToTheCallersErrorBox) {
    TestEnv::Workspace ws;
    cResource res;
    TestEnv::answer(QStringLiteral("Resource with identifier '999' not found"), QStringLiteral("Ignore"));
    QString text = QStringLiteral("unchanged");
    bool reachedNextStep = false;
    // Proc turns the error thrown in step 1 into the box. Ignore then goes on with step 2, and the
    // assignment in step 1 has never taken place, so the text keeps its value.
    Proc p(QStringLiteral("callerProc"));
    p.step(1, [&] { text = res.resourceString(999); });
    p.step(2, [&] { reachedNextStep = true; });
    EXPECT_EQ(text, QStringLiteral("unchanged"));
    EXPECT_TRUE(reachedNextStep);
    EXPECT_EQ(ws.trace().errorNumber(), cResource::ResourceNotFound);
    // a gap of the table has no text either
    EXPECT_THROW(res.resourceString(113), AppError);
}

TEST(Resource, BitmapsAndIconsLoadByNameRegardlessOfCase) {
    TestEnv::Workspace ws;
    cResource res;
    const QPixmap logo = res.resourceBMP(QStringLiteral("Logo"));
    EXPECT_EQ(logo.size(), QSize(640, 113));
    for (const char* name : {"gridimage", "parchment", "parchmentblue", "parchmentgreen", "parchmentpurple",
                             "parchmentblack", "parchmentred"})
        EXPECT_FALSE(res.resourceBMP(QLatin1String(name)).isNull()) << name;
    for (const char* name : {"FILELIST", "CheckedFiles", "bluesphere", "browser", "blackcheck", "tree", "settings",
                             "arrowleft", "arrowright", "arrowsboth", "FingerPoint"})
        EXPECT_FALSE(res.resourceIcon(QLatin1String(name)).pixmap(16).isNull()) << name;
    // Caught by hand instead of with EXPECT_THROW, because the error number is to be checked too.
    try {
        res.resourceBMP(QStringLiteral("nosuchpicture"));
        ADD_FAILURE() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), cResource::ResourceNotFound);
    }
    // Bitmaps and icons are separate sets: "Logo" loads as a bitmap above but is unknown as an
    // icon.
    EXPECT_THROW(res.resourceIcon(QStringLiteral("Logo")), AppError);
}

// Every custom resource decodes in the format and size its users expect.
TEST(Resource, CustomPicturesDecodeAtTheirSizes) {
    // A width of 0 leaves the size unchecked; the picture must still decode. The names vary in
    // case on purpose of the lookup, which ignores it.
    const struct {
        const char* name;
        int width, height;
        bool animated;
    } cases[] = {
        {"BAND1", 10, 20, false},         {"band12", 10, 20, false},        {"ATTRIBUTEIMAGE", 206, 208, false},
        {"MoveCopy", 102, 104, false},    {"picFrame", 300, 160, false},    {"waste", 0, 0, false},
        {"ComputerKeys", 208, 40, true},  {"dogInCircles", 105, 105, true}, {"dogSniffing", 169, 169, true},
        {"dogRuns", 397, 35, true},
    };
    for (const auto& c : cases) {
        // Kept in a variable because QBuffer works on this very array and does not take ownership;
        // it must outlive the reader.
        QByteArray bytes = cResource::customResource(QLatin1String(c.name));
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        EXPECT_EQ(reader.format(), QByteArray("gif")) << c.name;
        const QImage first = reader.read();
        ASSERT_FALSE(first.isNull()) << c.name << ": " << reader.errorString().toStdString();
        if (c.width) EXPECT_EQ(first.size(), QSize(c.width, c.height)) << c.name;
        // An animated picture is one with more than a single frame, so a still that gained a frame
        // fails here as well.
        EXPECT_EQ(reader.imageCount() > 1, c.animated) << c.name;
    }
    // A RIFF file has its form type at offset 8, after the four-letter mark and a four-byte
    // length.
    const QByteArray bark = cResource::customResource(QStringLiteral("BARK"));
    EXPECT_TRUE(bark.startsWith("RIFF") && bark.mid(8, 4) == "WAVE");
    // The same container holding MIDI: RMID at 8, the data chunk at 12, its length at 16, and the
    // MIDI header MThd at 20.
    const QByteArray music = cResource::customResource(QStringLiteral("MUSIC"));
    EXPECT_TRUE(music.startsWith("RIFF") && music.mid(8, 8) == "RMIDdata" && music.mid(20, 4) == "MThd");
}

// The icon strips carry their keys; both strips hold the same keys, one square picture each.
TEST(Resource, IconStripsCarryTheirKeys) {
    // Filled in the pass for size 16, which must therefore come before the one for 24.
    QStringList keys16;
    for (const int size : {16, 24}) {
        QImage strip;
        ASSERT_TRUE(strip.loadFromData(cResource::customResource(QStringLiteral("ICONS%1").arg(size))));
        // The keys travel inside the picture as one text, separated by line feeds. Their order
        // gives the position: the third key's picture starts at x = 32 in the strip of height 16.
        const QStringList keys = strip.text(QStringLiteral("Keys")).split(QLatin1Char('\n'));
        EXPECT_EQ(strip.height(), size);
        EXPECT_EQ(strip.width(), size * keys.size());
        for (const char* key : {"redx", "greencheck", "bluehelp", "printers2", "moving van", "my user accounts xp",
                                "arrowsboth", "zapped", "disk", "ICO1", "ICO3"})
            EXPECT_TRUE(keys.contains(QLatin1String(key))) << key;
        // A set drops repeats, so equal sizes mean that no key occurs twice and a lookup by key is
        // unambiguous.
        EXPECT_EQ(std::set<QString>(keys.begin(), keys.end()).size(), static_cast<size_t>(keys.size()));
        if (size == 16) keys16 = keys;
        else EXPECT_EQ(keys, keys16);
    }
}

TEST(Resource, MakeFileWritesTheTemporaryFiles) {
    TestEnv::Workspace ws;
    cResource res;
    const QString rc = tempFile(ws, "~tmpRC.tmp");
    const QString music = tempFile(ws, "~tmpMUSIC.tmp");

    // The name is given in lower case and compared with "BAND3": the lookup ignores case, but the
    // trace line repeats the name as it was passed.
    res.resourceMakeFile(QStringLiteral("band3"));
    EXPECT_EQ(readAll(rc), cResource::customResource(QStringLiteral("BAND3")));
    EXPECT_TRUE(ws.trace().trace().contains(QStringLiteral(">>cResourceresourceMakeFile:band3\r\n")));

    // A second resource without a kill in between: only its bytes remain, however long the first was.
    res.resourceMakeFile(QStringLiteral("dogRuns"));
    res.resourceMakeFile(QStringLiteral("BAND1"));
    EXPECT_EQ(readAll(rc), cResource::customResource(QStringLiteral("BAND1")));

    // Only "MUSIC" exactly goes to the music file.
    res.resourceMakeFile(QStringLiteral("music"));
    EXPECT_FALSE(QFile::exists(music));
    EXPECT_EQ(readAll(rc), cResource::customResource(QStringLiteral("MUSIC")));
    res.resourceMakeFile(QStringLiteral("MUSIC"));
    EXPECT_EQ(readAll(music), cResource::customResource(QStringLiteral("MUSIC")));

    // The two kill calls are independent: each removes its own file and leaves the other one
    // alone.
    res.resourceKillFile();
    EXPECT_FALSE(QFile::exists(rc));
    EXPECT_TRUE(QFile::exists(music));
    res.resourceKillMusic();
    EXPECT_FALSE(QFile::exists(music));
    // Nothing to delete: no box, no error.
    res.resourceKillFile();
    res.resourceKillMusic();
    EXPECT_TRUE(DialogService::instance().history().isEmpty());
}

TEST(Resource, MakeFileErrorsTakeTheErrorBox) {
    TestEnv::Workspace ws;
    cResource res;
    // A name without a resource: Ignore goes on and leaves an empty file.
    TestEnv::answer(QStringLiteral("Resource with identifier 'NOSUCH' not found"), QStringLiteral("Ignore"));
    // The lookup is the failing step 2. Ignore carries on to the writing with no bytes, which is
    // how an empty file comes about.
    res.resourceMakeFile(QStringLiteral("NOSUCH"));
    EXPECT_TRUE(QFile::exists(tempFile(ws, "~tmpRC.tmp")));
    EXPECT_TRUE(readAll(tempFile(ws, "~tmpRC.tmp")).isEmpty());
    // the error record names the procedure and the failing step
    const QString log = QString::fromUtf8(ws.read(QStringLiteral("Logs/errors.log")));
    EXPECT_TRUE(log.contains(QStringLiteral("Err=326 Desc=Resource with identifier 'NOSUCH' not found")));
    // The procedure text includes the resource name, so the record tells which resource was asked
    // for.
    EXPECT_TRUE(log.contains(QStringLiteral("Procedure=cResourceresourceMakeFile:NOSUCH Where=2 ")));

    // No "Temp" folder: the write fails with "Path not found"; Ignore leaves without a file.
    QDir(ws.path() + QStringLiteral("/Temp")).removeRecursively();
    TestEnv::answer(QStringLiteral("Path not found"), QStringLiteral("Ignore"));
    // The history goes on growing through the test, hence a difference and not an absolute count.
    const qsizetype boxes = DialogService::instance().history().size();
    res.resourceMakeFile(QStringLiteral("BAND2"));
    EXPECT_EQ(DialogService::instance().history().size(), boxes + 1);
    EXPECT_EQ(ws.trace().errorNumber(), 76);
    EXPECT_FALSE(QFile::exists(tempFile(ws, "~tmpRC.tmp")));
}

TEST(Resource, CreationAndEndAreTraced) {
    TestEnv::Workspace ws;
    {
        // The inner block ends the object's life while the workspace still exists, so that both
        // lines can be read from the trace.
        cResource res;
        res.regClass(QStringLiteral("cRes"), QStringLiteral("INITIALIZATION=>"));
        EXPECT_EQ(res.className(), QStringLiteral("cResource"));
        EXPECT_EQ(ws.trace().debugActiveClasses()->count(), 1);
    }
    const QString trace = ws.trace().trace();
    EXPECT_TRUE(trace.contains(QStringLiteral(">>Instanciation of cResource\r\n")));
    EXPECT_TRUE(trace.contains(QStringLiteral(">>Termination of cResource\r\n")));
    EXPECT_EQ(ws.trace().debugActiveClasses()->count(), 0);
}

// A workspace whose disk is full: the first failed write shows the box that says in one sentence
// which file could not be written and the system's reason (Retry tries again and asks again); the
// same failure after it is not shown again until a write has gone through. No resource file is
// left for the callers to load.
TEST(Resource, AFullDiskIsToldOnceWithTheFileAndItsReason) {
    TestEnv::Workspace ws;
    cResource res;
    // The failing calls are in force for as long as this object lives. Holding it by pointer lets
    // the test free the disk and fill it again midway.
    auto full = std::make_unique<AtomicFile::ScopedCalls>(failingWrites());
    const QString told = QStringLiteral("The temporary file ") + tempFile(ws, "~tmpRC.tmp") + QStringLiteral(" could not be written: No space left on device.");
    // Both answers are for the same message: Retry makes the write fail again and brings the box
    // back, and Ignore then ends it.
    TestEnv::answer(told, QStringLiteral("Retry"));
    TestEnv::answer(told, QStringLiteral("Ignore"));
    for (const char* name : {"ICONS24", "ICONS16", "band1", "filetypes"}) res.resourceMakeFile(QString::fromLatin1(name));
    // Four writes fail but there are just two boxes, both from ICONS24. The other three find the
    // same error already told and stay silent.
    EXPECT_EQ(DialogService::instance().history().size(), 2);
    // The box says that alone: a full disk is no error to report.
    for (const QString& line : DialogService::instance().history()) EXPECT_EQ(line.section(QLatin1Char('\t'), 3, 3), told);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_FALSE(QFile::exists(tempFile(ws, "~tmpRC.tmp")));
    // The remembered value is the system's error number of the failure last shown; 0 stands for
    // none.
    EXPECT_EQ(res.toldWriteError(), ENOSPC);

    // Room again: the write goes through; a later failure is a new one and is shown.
    full.reset();
    // The successful write is what clears the remembered error. Without it the failure further
    // down would count as already told.
    res.resourceMakeFile(QStringLiteral("band1"));
    EXPECT_TRUE(QFile::exists(tempFile(ws, "~tmpRC.tmp")));
    EXPECT_EQ(res.toldWriteError(), 0);
    // The file written while there was room is removed before the disk fills up again.
    res.resourceKillFile();
    full = std::make_unique<AtomicFile::ScopedCalls>(failingWrites());
    TestEnv::answer(told, QStringLiteral("Ignore"));
    res.resourceMakeFile(QStringLiteral("band1"));
    // Two boxes from the first failure and one from the new one.
    EXPECT_EQ(DialogService::instance().history().size(), 3);
}
