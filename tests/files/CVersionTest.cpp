// The version reader on PE images carrying version blocks made by the test builder: the strings
// of the first translation, the fixed record's texts and numbers, the time stamp, and files
// without (usable) version data.
#include "core/cStackTrace.h"
#include "files/CVersion.h"
#include "platform/DayCount.h"
#include "support/PeBuilder.h"
#include "support/TestDir.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>

namespace {
using Fixed = std::array<uint32_t, 13>;

// Builds the 13 numbers of a fixed version record in their stored order. The defaults describe an
// application (type 1) for 32-bit Windows on NT, with no flags and no date, so each test passes
// just the fields it checks.
Fixed fixedRecord(uint32_t fileHigh, uint32_t fileLow, uint32_t flags = 0, uint32_t os = 0x00040004,
                  uint32_t type = 1, uint32_t subtype = 0, uint32_t dateHigh = 0, uint32_t dateLow = 0) {
    // Index 6 is the flags mask and index 7 the flags. The product version is the same in every
    // record: 0x00020000 and 0x00030004 split into 16-bit halves read 2.0.3.4.
    return {0, 0, fileHigh, fileLow, 0x00020000, 0x00030004, 0x3F, flags, os, type, subtype, dateHigh, dateLow};
}

// Trademarks and PrivateBuild are left out on purpose of the first test, which expects them to
// come back empty. Adding either key here breaks it.
const QList<QPair<QString, QString>> kStrings = {
    {"CompanyName", "Brellum Software"},     {"FileDescription", "A test program"},
    {"FileVersion", "8.0.40000.0"},          {"LegalCopyright", "(c) 19 characters!!"},
    {"ProductName", "Kavrix Test"},          {"ProductVersion", "2.0"},
    {"InternalName", "testprog"},            {"OriginalFilename", "TESTPROG.EXE"},
    {"Comments", "with \u00e9 accents"},
};

// Writes a PE file and returns its path. An empty block leaves the image without any resources,
// which is how the tests get a program with no version data.
QString writePe(TestDir& dir, const char* name, const QByteArray& block, uint16_t language = 0x0409) {
    PeBuilder b;
    // Type 16 is the version resource. The type 3 (icon) entry ahead of it holds filler, so the
    // reader has to find the version by type and not by taking the first resource.
    if (!block.isEmpty()) b.resources = {{3, 1, {}, 0, QByteArray(40, 'i')}, {16, 1, {}, language, block}};
    return dir.file(name, b.build());
}
}  // namespace

TEST(VersionReader, AnswersTheStringsOfTheFirstTranslation) {
    TestDir dir;
    // The file version halves are 8, 0, 0x9C40 = 40000 and 0, hence 8.0.40000.0. The translation
    // 0x04B00409 has the language in its low word and the code page in its high word, while the
    // table key puts the language first. That key is lowercase here and uppercase in the other
    // tests, so finding it must not depend on case.
    const QString path = writePe(dir, "prog.exe",
        PeBuilder::versionBlock(fixedRecord(0x00080000, 0x9C400000), 0x04B00409, "040904b0", kStrings));
    CVersion v;
    EXPECT_EQ(v.className(), "cVersion");
    v.Create(path);
    EXPECT_EQ(v.ExeName(), path);
    EXPECT_EQ(v.Company(), "Brellum Software");
    EXPECT_EQ(v.Description(), "A test program");
    EXPECT_EQ(v.FileVersionString(), "8.0.40000.0");
    EXPECT_EQ(v.Copyright(), "(c) 19 characters!!");
    EXPECT_EQ(v.ProductName(), "Kavrix Test");
    EXPECT_EQ(v.ProductVersion(), "2.0");
    EXPECT_EQ(v.ProductVersionString(), "2.0");
    EXPECT_EQ(v.InternalName(), "testprog");
    EXPECT_EQ(v.OriginalFilename(), "TESTPROG.EXE");
    EXPECT_EQ(v.Comments(), QString::fromUtf8("with \u00e9 accents"));
    EXPECT_EQ(v.Custom("Comments"), v.Comments());
    EXPECT_EQ(v.Trademarks(), "");  // absent values are empty, the others still answer
    EXPECT_EQ(v.PrivateBuild(), "");
    EXPECT_EQ(v.FullFileVersion(), "8.0.40000.0");
    // This comes from the fixed record's numbers, whereas ProductVersion() above answers the
    // stored text "2.0". The two need not agree.
    EXPECT_EQ(v.FullProductVersion(), "2.0.3.4");
    EXPECT_EQ(v.FileVersionMajor(), 0x00080000u);
    EXPECT_EQ(v.FileVersionMinor(), 0x9C400000u);
    EXPECT_EQ(v.ExeType(), "Application");
    // The low word of the OS value names the environment and the high word the system it runs
    // under; 0x00040004 gives both parts.
    EXPECT_EQ(v.Environment(), "Windows (32-bit) under Windows-NT");
    EXPECT_EQ(v.BuildString(), "");
    EXPECT_EQ(v.TimeStamp(), 0);

    // A file without version data empties every answer; the first file answers again after.
    v.Create(writePe(dir, "plain.exe", {}));
    // The same reader is used again, so values kept from the previous file would show up here. The
    // name is emptied too, which lets a caller tell that nothing was read.
    EXPECT_EQ(v.ExeName(), "");
    EXPECT_EQ(v.Company(), "");
    EXPECT_EQ(v.FullFileVersion(), "");
    EXPECT_EQ(v.ExeType(), "");
    EXPECT_EQ(v.FileVersionMajor(), 0u);
    // Setting the name loads the file just as Create does.
    v.ExeName(path);
    EXPECT_EQ(v.Company(), "Brellum Software");
}

TEST(VersionReader, FilesWithoutUsableVersionData) {
    TestDir dir;
    // 0x0A28 is 2600, so this record reads 5.1.2600.0 wherever it is usable.
    const Fixed fixed = fixedRecord(0x00050001, 0x0A280000);
    struct Case {
        const char* what;
        QString path;
    };
    // The inputs fail at different depths: no PE image, no resources, a resource that is no
    // version block, and a block lacking a part. Without a translation table even the intact fixed
    // record goes unanswered. In the standard layout the fixed record starts at byte 40, so the
    // cut block ends just before it.
    const QList<Case> cases = {
        {"text file", dir.file("readme.txt", QByteArray(200, 'x'))},
        {"ELF program", dir.file("prog", QByteArray("\x7F" "ELF", 4) + QByteArray(200, '\0'))},
        {"PE without resources", writePe(dir, "none.exe", {})},
        {"no translation table", writePe(dir, "notrans.exe", PeBuilder::versionBlock(fixed, std::nullopt, "040904B0", kStrings))},
        {"not a version block", writePe(dir, "junk.exe", QByteArray(120, '\x11'))},
        {"block cut short", writePe(dir, "cut.exe", PeBuilder::versionBlock(fixed, 0x04B00409, "040904B0", kStrings).left(40))},
        {"missing file", dir.path("missing.exe")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CVersion v;
        v.Create(c.path);
        EXPECT_EQ(v.ExeName(), "");
        EXPECT_EQ(v.Description(), "");
        EXPECT_EQ(v.FullFileVersion(), "");
        EXPECT_EQ(v.Environment(), "");
        EXPECT_EQ(v.FileVersionMajor(), 0u);
        EXPECT_EQ(v.TimeStamp(), 0);
    }
    // Strings only under another language than the first translation's: empty texts.
    CVersion v;
    v.Create(writePe(dir, "other.exe", PeBuilder::versionBlock(fixed, 0x04B00409, "040704B0", kStrings)));
    // Unlike the cases above, this file counts as read: the name and the numbers answer, and only
    // the texts are empty. The reader does not fall back to the string table of the other
    // language.
    EXPECT_FALSE(v.ExeName().isEmpty());
    EXPECT_EQ(v.FullFileVersion(), "5.1.2600.0");
    EXPECT_EQ(v.Company(), "");
}

TEST(VersionReader, LanguageOfTheResourceIsChosenNeutralThenUsEnglish) {
    TestDir dir;
    const Fixed fixed = fixedRecord(0x00010000, 0);
    PeBuilder b;
    // Both resources share type and id and differ in language alone. German stands first, so a
    // reader that simply took the first would fail. Each block's translation matches its own
    // strings, which makes the company name show which resource was chosen.
    b.resources = {{16, 1, {}, 0x0407, PeBuilder::versionBlock(fixed, 0x04B00407, "040704B0", {{"CompanyName", "German"}})},
                   {16, 1, {}, 0x0409, PeBuilder::versionBlock(fixed, 0x04B00409, "040904B0", {{"CompanyName", "English"}})}};
    CVersion v;
    v.Create(dir.file("two.exe", b.build()));
    EXPECT_EQ(v.Company(), "English");
    // With US English gone, only the German resource remains to be picked.
    b.resources.removeLast();
    v.Create(dir.file("one.exe", b.build()));
    EXPECT_EQ(v.Company(), "German");  // else the first
}

TEST(VersionReader, FixedRecordTexts) {
    struct Case {
        uint32_t flags, os, type, subtype;
        const char* build;
        const char* environment;
        const char* exeType;
    };
    // Each flag name carries a trailing space: 0x21 is 0x01 and 0x20, giving "Debug SpecialBuild
    // ". Bits above 0x3F, as in 0xC0, add no text. An unknown half of the OS value is dropped, and
    // a lone high word keeps its leading space, as in " under Windows-NT". Subtypes add a suffix
    // for drivers 1 to 10 and fonts 1 to 3; others leave the plain type.
    const Case cases[] = {
        {0x21, 0x00040004, 3, 12, "Debug SpecialBuild ", "Windows (32-bit) under Windows-NT", "Driver"},
        {0x3F, 0x00050004, 4, 3, "Debug Prerelease Patched PrivateBuild InfoInferred SpecialBuild ", "Windows (32-bit)", "Font:TrueType"},
        {0xC0, 0x00040000, 3, 2, "", " under Windows-NT", "Driver:Keyboard"},
        {0, 0x00010001, 6, 0, "", "Windows (16-bit) under MS-DOS", "Unknown"},
        {0, 0x00030003, 2, 0, "", "PM (32-bit) under OS/2 (32-bit)", "Dynamic Link Library"},
        {0, 0, 7, 0, "", "", "Static Library"},
        {0, 0x00020002, 5, 0, "", "PM (16-bit) under OS/2 (16-bit)", "VXD"},
        {0, 4, 1, 0, "", "Windows (32-bit)", "Application"},
        {0, 4, 3, 1, "", "Windows (32-bit)", "Driver:Printer"},
        {0, 4, 3, 3, "", "Windows (32-bit)", "Driver:Language"},
        {0, 4, 3, 4, "", "Windows (32-bit)", "Driver:Display"},
        {0, 4, 3, 5, "", "Windows (32-bit)", "Driver:Mouse"},
        {0, 4, 3, 6, "", "Windows (32-bit)", "Driver:Network"},
        {0, 4, 3, 7, "", "Windows (32-bit)", "Driver:System"},
        {0, 4, 3, 8, "", "Windows (32-bit)", "Driver:Installable"},
        {0, 4, 3, 9, "", "Windows (32-bit)", "Driver:Sound"},
        {0, 4, 3, 10, "", "Windows (32-bit)", "Driver:Communications"},
        {0, 4, 3, 11, "", "Windows (32-bit)", "Driver"},
        {0, 4, 4, 1, "", "Windows (32-bit)", "Font:Raster"},
        {0, 4, 4, 2, "", "Windows (32-bit)", "Font:Vector"},
        {0, 4, 4, 4, "", "Windows (32-bit)", "Font"},
        {0, 4, 8, 0, "", "Windows (32-bit)", "Unknown"},
    };
    TestDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exeType);
        Fixed fixed = fixedRecord(0x00010000, 0, c.flags, c.os, c.type, c.subtype);
        // Were the flags combined with this zero mask, 0x21 would become 0 and every build text
        // would be empty.
        fixed[6] = 0;  // the mask is not applied
        CVersion v;
        v.Create(writePe(dir, "p.exe", PeBuilder::versionBlock(fixed, 0x04B00409, "040904B0", kStrings)));
        EXPECT_EQ(v.BuildString(), c.build);
        // The raw flags come back whole, including bits that have no name, such as 0xC0.
        EXPECT_EQ(v.BuildOptions(), c.flags);
        EXPECT_EQ(v.Environment(), c.environment);
        EXPECT_EQ(v.ExeType(), c.exeType);
    }
    EXPECT_EQ(CVersion::FmtHex(0x409, 4), "0409");
    EXPECT_EQ(CVersion::FmtHex(0x4B0, 4), "04B0");
    // A value too wide for the requested digits is cut to that width instead of growing the text.
    EXPECT_EQ(CVersion::FmtHex(0xFFFFFFFF, 4), "FFFF");
    // 40000 does not fit a signed 16-bit number, where it would turn into -25536; the high word
    // must be taken as unsigned.
    EXPECT_EQ(CVersion::HiWord(0x9C400000), 40000);
}

// A FILETIME counts 100-nanosecond ticks from 1601, and 11644473600 seconds lie between that and
// 1970. The extra 1234567 ticks are about 0.12 seconds.
TEST(VersionReader, TimeStampIsTheFileDateAsLocalDays) {
    // 2004-08-04 12:00:00 UTC as a FILETIME.
    const uint64_t fileTime = (uint64_t(1091620800) + 11644473600ULL) * 10000000ULL + 1234567;
    TestDir dir;
    CVersion v;
    v.Create(writePe(dir, "t.exe", PeBuilder::versionBlock(fixedRecord(0x00010000, 0, 0, 4, 1, 0, uint32_t(fileTime >> 32),
                                                                       uint32_t(fileTime)), 0x04B00409, "040904B0", kStrings)));
    // The comparison is with the whole second, so the added fraction must not survive the
    // conversion.
    EXPECT_EQ(DayCount::toDateTime(v.TimeStamp()), QDateTime::fromSecsSinceEpoch(1091620800).toLocalTime());
}

TEST(VersionReader, ReleaseRecordsItsClearingBeforeItsEnd) {
    TestEnv::Workspace ws;
    cStackTrace& t = ws.trace();
    // Only text written after this point is examined, so earlier trace output cannot satisfy the
    // checks.
    const int from = t.writePosition();
    {
        // The inner scope destroys the reader before the trace is read; its termination lines
        // would otherwise not be there yet.
        CVersion v;
        v.regClass(QStringLiteral("cVer"), QStringLiteral("test"));
    }
    // Write positions count from 1 and string indexes from 0, hence the minus one.
    const QString written = t.buffer().mid(from - 1, t.writePosition() - from);
    const qsizetype cleared = written.indexOf(QStringLiteral(">>cVersionclearAllObjects Called By: cVersionClass_Terminate\r\n"));
    const qsizetype ended = written.indexOf(QStringLiteral(">>Termination of cVersion\r\n"));
    EXPECT_TRUE(written.contains(QStringLiteral(">>Instanciation of cVersion\r\n"))) << written.toStdString();
    EXPECT_GE(cleared, 0) << written.toStdString();
    // indexOf gives -1 for a missing text, so once the clearing is known to be found, this also
    // proves that the termination line exists.
    EXPECT_GT(ended, cleared);
}
