/*
 * Checks the text helpers of cCommon, chiefly with tables that pair an input with its expected
 * result and put edge cases such as empty text, a lone slash or a missing dot beside the ordinary
 * ones. GetTextBeforeDot and the slash conversions also change the string they are given, so their
 * tests look at the variable after a call, and there the order of the calls matters.
 */
#include "core/AppError.h"
#include "core/cCommon.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
struct TextCase {
    const char* in;
    const char* out;
};
QString q(const char* s) { return QString::fromUtf8(s); }
}

TEST(CommonText, DropLastGetLastRemoveTrailingSlash) {
    // DropLast cuts at the last slash and takes the slash too, so "/file" leaves an empty string
    // and not "/". GetLast is what follows that slash: empty for "/home/user/", the whole text
    // when there is no slash. RemoveTrailingSlash keeps a lone "/", which would otherwise become
    // empty.
    const struct {
        const char* in;
        const char* dropLast;
        const char* getLast;
        const char* noTrailing;
    } cases[] = {
        {"/home/user/file.txt", "/home/user", "file.txt", "/home/user/file.txt"},
        {"/home/user/", "/home/user", "", "/home/user"},
        {"/file", "", "file", "/file"},
        {"/", "", "", "/"},
        {"file", "", "file", "file"},
        {"", "", "", ""},
        {"a\\b", "", "a\\b", "a\\b"},  // a backslash is an ordinary character in a name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(cCommon::DropLast(q(c.in)), q(c.dropLast));
        EXPECT_EQ(cCommon::GetLast(q(c.in)), q(c.getLast));
        EXPECT_EQ(cCommon::RemoveTrailingSlash(q(c.in)), q(c.noTrailing));
    }
    EXPECT_EQ(cCommon::RemoveTrailingSlash(QStringLiteral("/usr//")), QStringLiteral("/usr/"));  // only one
}

TEST(CommonText, GetAttributes) {
    const struct {
        // Each letter has a fixed place, and a dot fills the place when its bit is clear: 0x1 sets
        // the first place, 0x20 the fourth.
        qint32 bits;
        const char* letters;
    } cases[] = {
        {0, "........"},     {0xFFF, "rhsacted"}, {0x20, "...a...."}, {0x1, "r......."},
        {0x10, "........"},  // folder and normal bits have no letter
        {0x80, "........"},  {0x800 | 0x200, "....c..d"}, {0x100 | 0x40, ".....te."}, {0x2 | 0x4, ".hs....."},
    };
    for (const auto& c : cases) EXPECT_EQ(cCommon::GetAttributes(c.bits), q(c.letters)) << c.bits;
}

TEST(CommonText, SetExtension) {
    // The extension runs from the last dot, keeps that dot and comes back in lower case. ".bashrc"
    // has its only dot in front, so the whole name counts as extension.
    const TextCase cases[] = {
        {"Report.Final.DOC", ".doc"}, {"README", ""}, {"archive.tar.gz", ".gz"}, {"name.", "."}, {".bashrc", ".bashrc"}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(cCommon::setExtension(q(c.in)), q(c.out)) << c.in;
}

TEST(CommonText, GetTextBeforeDotWalksTheParts) {
    QString v = QStringLiteral("5.1.2600");
    EXPECT_EQ(cCommon::GetTextBeforeDot(v), QStringLiteral("5"));
    EXPECT_EQ(v, QStringLiteral("1.2600"));
    EXPECT_EQ(cCommon::GetTextBeforeDot(v), QStringLiteral("1"));
    // With no dot left the whole rest is returned and the variable ends empty, which marks the end
    // of the parts.
    EXPECT_EQ(cCommon::GetTextBeforeDot(v), QStringLiteral("2600"));
    EXPECT_TRUE(v.isEmpty());

    QString edge = QStringLiteral(".x.");
    EXPECT_EQ(cCommon::GetTextBeforeDot(edge), QString());
    EXPECT_EQ(edge, QStringLiteral("x."));
    // The dot after "x" goes with it, so a trailing dot yields no further empty part, while the
    // leading dot did yield one.
    EXPECT_EQ(cCommon::GetTextBeforeDot(edge), QStringLiteral("x"));
    EXPECT_TRUE(edge.isEmpty());
}

TEST(CommonText, StripZipFileAndPath) {
    // For a name without a slash stripZipFile returns the name itself, not an empty folder, so
    // "report.txt" comes back from both calls. DropLast gives "" for such a name.
    const struct {
        const char* member;
        const char* folder;
        const char* name;
    } cases[] = {
        {"docs/2004/report.txt", "docs/2004", "report.txt"},
        {"report.txt", "report.txt", "report.txt"},
        {"docs/", "docs", ""},
        {"/top.txt", "", "top.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cCommon::stripZipFile(q(c.member)), q(c.folder)) << c.member;
        EXPECT_EQ(cCommon::stripZipPath(q(c.member)), q(c.name)) << c.member;
    }
}

TEST(CommonText, DecodeBinaryString) {
    // Two digits make one character, and a digit left over at the end is dropped: "41424" gives
    // "AB" and "4" gives nothing.
    const TextCase cases[] = {{"414243", "ABC"}, {"41424", "AB"}, {"", ""}, {"4", ""}, {"30397A", "09z"}};
    for (const auto& c : cases) EXPECT_EQ(cCommon::DecodeBinaryString(q(c.in)), q(c.out)) << c.in;
    // Every byte value comes through as one character of that code.
    EXPECT_EQ(cCommon::DecodeBinaryString(QStringLiteral("00FF0D")), QString(QChar(0)) + QChar(0xFF) + QChar(0x0D));
    // Lower-case digits do not decode: "ff" would be code 714.
    EXPECT_THROW(cCommon::DecodeBinaryString(QStringLiteral("ff")), AppError);
}

TEST(CommonText, SlashConversionsChangeTheArgument) {
    QString s = QStringLiteral("archive.zip\\docs/a.txt");
    EXPECT_EQ(cCommon::SlashesToForwardSlashes(s), QStringLiteral("archive.zip/docs/a.txt"));
    EXPECT_EQ(s, QStringLiteral("archive.zip/docs/a.txt"));
    EXPECT_EQ(cCommon::SlashesToBackSlashes(s), QStringLiteral("archive.zip\\docs\\a.txt"));
    EXPECT_EQ(s, QStringLiteral("archive.zip\\docs\\a.txt"));
}

TEST(CommonText, SmallNameHelpers) {
    EXPECT_EQ(cCommon::Wrap_Filename(QStringLiteral("/a b/c.txt")), QStringLiteral("\"/a b/c.txt\""));
    EXPECT_EQ(cCommon::Castrate_Filename(QStringLiteral("  /a b/c.txt  ")), QStringLiteral("/a b/c.txt"));
    // The twenty kinds that are never printed, in any letter case.
    for (const char* ext : {".ASF", ".WMV", ".AVI", ".MPG", ".MPEG", ".M1V", ".MP2", ".MID", ".RMI", ".WAV", ".MP3",
                            ".WMA", ".ZIP", ".CAB", ".LNK", ".PIF", ".DLL", ".EXE", ".OCX", ".ICL"}) {
        EXPECT_FALSE(cCommon::isPrintable(QString::fromLatin1(ext))) << ext;
        EXPECT_FALSE(cCommon::isPrintable(QString::fromLatin1(ext).toLower())) << ext;
    }
    EXPECT_FALSE(cCommon::isPrintable(QStringLiteral(".Exe")));
    EXPECT_TRUE(cCommon::isPrintable(QStringLiteral(".mp4")));
    EXPECT_TRUE(cCommon::isPrintable(QStringLiteral("MP3")));  // without its dot it is not the extension
    EXPECT_TRUE(cCommon::isPrintable(QStringLiteral(".txt")));
    EXPECT_TRUE(cCommon::isPrintable(QString()));
    EXPECT_EQ(cCommon::GetPointerToByteStringW(nullptr), QString());
    EXPECT_EQ(cCommon::GetPointerToByteStringW(u"Größe"), QStringLiteral("Größe"));
    EXPECT_EQ(cCommon::GetStrFromPtrA(nullptr), QString());
    EXPECT_EQ(cCommon::GetStrFromPtrA("abc"), QStringLiteral("abc"));
    // A file URL loses its scheme and has its percent codes decoded, a plain path passes
    // unchanged, and a URL that names no file path gives an empty string.
    EXPECT_EQ(cCommon::PathFromPidl(QStringLiteral("file:///tmp/a%20b")), QStringLiteral("/tmp/a b"));
    EXPECT_EQ(cCommon::PathFromPidl(QStringLiteral("/tmp")), QStringLiteral("/tmp"));
    EXPECT_EQ(cCommon::PathFromPidl(QStringLiteral("trash:///")), QString());
}
