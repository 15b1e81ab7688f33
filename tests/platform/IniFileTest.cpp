/*
 * Drives IniFile on real files in a workspace folder and checks two things: what lookups return
 * and the exact bytes each save leaves. Lookups ignore case and take the first match, while saves
 * alter only the lines concerned. Several tests have a second IniFile or a plain write change the
 * same file, since an object keeps its parsed text and must notice such changes. The static parse
 * and save counters show when that text is reused.
 */
#include "platform/IniFile.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace IniFileTestHelp {

// A file that cannot be opened reads as empty, so a test that expects bytes still fails on it.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening with WriteOnly empties the file first, and leaving the function closes it, so the bytes
// are out before the next lookup. A failed ASSERT returns from this helper only; the test that
// called it goes on.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}

using namespace IniFileTestHelp;

TEST(IniFile, WritesWhatTheProfileFunctionsWrite) {
    TestEnv::Workspace ws;
    const QString path = ws.path() + QStringLiteral("/saved.ini");
    IniFile ini(path);

    // No file exists yet; the first value creates it together with its section.
    ASSERT_TRUE(ini.setValue(QStringLiteral("TypeSearch"), QStringLiteral("Type"), QStringLiteral("2")));
    EXPECT_EQ(readBytes(path), QByteArray("[TypeSearch]\r\nType=2\r\n"));

    ASSERT_TRUE(ini.setValue(QStringLiteral("SearchPathsYes"), QStringLiteral("Path001"), QStringLiteral("/home/a b")));
    // Another case is still the same section and key: Type=2 becomes Type=24, and the spelling
    // already in the file stays.
    ASSERT_TRUE(ini.setValue(QStringLiteral("typesearch"), QStringLiteral("TYPE"), QStringLiteral("24")));
    // Blanks around the key are dropped and those around the value are written. The new key goes
    // to the end of its own section, ahead of [SearchPathsYes].
    ASSERT_TRUE(ini.setValue(QStringLiteral("TYPESEARCH"), QStringLiteral(" Extra "), QStringLiteral("  |x|  ")));
    // A null string stores an empty value; it does not remove the key.
    ASSERT_TRUE(ini.setValue(QStringLiteral("SearchPathsYes"), QStringLiteral("Counter"), QString()));
    EXPECT_EQ(readBytes(path), QByteArray("[TypeSearch]\r\n"
                                          "Type=24\r\n"
                                          "Extra=  |x|  \r\n"
                                          "[SearchPathsYes]\r\n"
                                          "Path001=/home/a b\r\n"
                                          "Counter=\r\n"));
    // Without Values::Exact the outer blanks go when the value is read, though the file holds
    // them.
    EXPECT_EQ(ini.value(QStringLiteral("TypeSearch"), QStringLiteral("extra")), QStringLiteral("|x|"));
}

TEST(IniFile, ReadsAHandEditedFileAndKeepsItsBytes) {
    TestEnv::Workspace ws;
    const QString path = ws.path() + QStringLiteral("/hand.ini");
    // The text mixes what hand editing leaves behind: bare line feeds, indented lines, a key and a
    // section that occur twice, and a last line without a break.
    writeBytes(path, "loose=before any section\n"
                     "[Main]\n"
                     "  Name = \"quoted value\"  \n"
                     "; a comment=not a key\n"
                     "name=second spelling\n"
                     "Flag='x\"\n"
                     "\n"
                     "  [ Other ]  trailing\n"
                     "Key=1\n"
                     "[MAIN]\n"
                     "Late=ignored");
    IniFile ini(path);
    IniFile exact(path, IniFile::Values::Exact);

    EXPECT_EQ(ini.value(QStringLiteral("main"), QStringLiteral("NAME")), QStringLiteral("quoted value"));
    // Exact returns all that follows the equals sign: one blank, the quotes and two blanks. The
    // default mode strips the blanks first and then the pair of quotes.
    EXPECT_EQ(exact.value(QStringLiteral("main"), QStringLiteral("NAME")), QStringLiteral(" \"quoted value\"  "));
    // The two quote marks differ, so they are no pair and both stay.
    EXPECT_EQ(ini.value(QStringLiteral("Main"), QStringLiteral("Flag")), QStringLiteral("'x\""));
    EXPECT_EQ(ini.value(QStringLiteral("other"), QStringLiteral("key")), QStringLiteral("1"));
    // Late stands under the second [MAIN], and a lookup searches only the first section of that
    // name.
    EXPECT_FALSE(ini.value(QStringLiteral("Main"), QStringLiteral("Late")));
    EXPECT_FALSE(ini.value(QStringLiteral("Main"), QStringLiteral("; a comment")));
    EXPECT_FALSE(ini.value(QStringLiteral("Main"), QStringLiteral("loose")));
    // Every header is listed, a repeated name too. Blanks inside the brackets and text after them
    // are not part of the name.
    EXPECT_EQ(ini.sections(), (QStringList{QStringLiteral("Main"), QStringLiteral("Other"), QStringLiteral("MAIN")}));
    // Asking for MAIN still gives the keys of [Main], the first match without regard to case, and
    // both spellings of the repeated key are listed.
    EXPECT_EQ(ini.keys(QStringLiteral("MAIN")),
              (QStringList{QStringLiteral("Name"), QStringLiteral("name"), QStringLiteral("Flag")}));

    // Only the first of the two name lines changes. It is written anew, so it loses its indent,
    // quotes and blanks and ends in CR LF, while its neighbours keep their bare line feeds.
    ASSERT_TRUE(ini.setValue(QStringLiteral("main"), QStringLiteral("NAME"), QStringLiteral("new")));
    // A new key goes after the section's last line with text, so the empty line still parts it
    // from the next header.
    ASSERT_TRUE(ini.setValue(QStringLiteral("main"), QStringLiteral("Added"), QStringLiteral("yes")));
    EXPECT_EQ(readBytes(path), QByteArray("loose=before any section\n"
                                          "[Main]\n"
                                          "Name=new\r\n"
                                          "; a comment=not a key\n"
                                          "name=second spelling\n"
                                          "Flag='x\"\n"
                                          "Added=yes\r\n"
                                          "\n"
                                          "  [ Other ]  trailing\n"
                                          "Key=1\n"
                                          "[MAIN]\n"
                                          "Late=ignored"));
}

TEST(IniFile, SectionsAreWrittenRemovedAndReadWhole) {
    TestEnv::Workspace ws;
    const QString path = ws.path() + QStringLiteral("/sections.ini");
    writeBytes(path, "[A]\r\nx=1\r\n; keep\r\ny=2\r\n[B]\r\nz=3");
    IniFile ini(path);

    // The new entries take the place of x and y, while the comment that stood between those two
    // stays, now below the new keys.
    ASSERT_TRUE(ini.writeSection(QStringLiteral("a"), {{QStringLiteral("p"), QStringLiteral("7")}, {QStringLiteral("q"), QString()}}));
    // The last line, z=3, has no break, so one must be added before w=4 or the two would run
    // together.
    ASSERT_TRUE(ini.setValue(QStringLiteral("B"), QStringLiteral("w"), QStringLiteral("4")));
    ASSERT_TRUE(ini.writeSection(QStringLiteral("C"), {{QStringLiteral("k"), QStringLiteral("v")}}));
    EXPECT_EQ(readBytes(path), QByteArray("[A]\r\np=7\r\nq=\r\n; keep\r\n[B]\r\nz=3\r\nw=4\r\n[C]\r\nk=v\r\n"));
    EXPECT_EQ(ini.section(QStringLiteral("b")),
              (QList<IniFile::Entry>{{QStringLiteral("z"), QStringLiteral("3")}, {QStringLiteral("w"), QStringLiteral("4")}}));

    ASSERT_TRUE(ini.removeKey(QStringLiteral("b"), QStringLiteral("Z")));
    // This takes the header and its keys but not the comment, which is then the first line of the
    // file.
    ASSERT_TRUE(ini.removeSection(QStringLiteral("a")));
    // Removing what is not there counts as success.
    ASSERT_TRUE(ini.removeSection(QStringLiteral("missing")));
    EXPECT_EQ(readBytes(path), QByteArray("; keep\r\n[B]\r\nw=4\r\n[C]\r\nk=v\r\n"));

    const QString longValue(1000, QLatin1Char('x'));
    ASSERT_TRUE(ini.setValue(QStringLiteral("C"), QStringLiteral("long"), longValue));
    // A fresh object has nothing in memory, so this value comes from the disk, and all 1000
    // characters must be there.
    EXPECT_EQ(IniFile(path).value(QStringLiteral("C"), QStringLiteral("long")), longValue);
}

TEST(IniFile, ReadsTheFileAgainWhenItChanges) {
    TestEnv::Workspace ws;
    const QString path = ws.path() + QStringLiteral("/changing.ini");
    IniFile ini(path, IniFile::Values::Exact);
    // A missing file has no values, and the object must still notice when the file appears.
    EXPECT_FALSE(ini.value(QStringLiteral("S"), QStringLiteral("k")));
    writeBytes(path, "[S]\r\nk=1\r\n");
    EXPECT_EQ(ini.value(QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("1"));
    // The new text is as long as the old one, so the size alone would not reveal the change.
    writeBytes(path, "[S]\r\nk=2\r\n");
    EXPECT_EQ(ini.value(QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("2"));

    IniFile other(path);
    ASSERT_TRUE(other.setValue(QStringLiteral("S"), QStringLiteral("j"), QStringLiteral("3")));
    // ini last read the file before j was added. It has to read again before it saves, or its
    // older text would wipe out j=3.
    ASSERT_TRUE(ini.setValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("4")));
    EXPECT_EQ(readBytes(path), QByteArray("[S]\r\nk=4\r\nj=3\r\n"));
    // With the file gone, the value still in memory must not be returned.
    QFile::remove(path);
    EXPECT_FALSE(ini.value(QStringLiteral("S"), QStringLiteral("k")));
}

TEST(IniFile, AFileThatCannotBeReadIsNeverReplaced) {
    TestEnv::Workspace ws;
    const QString path = ws.path() + QStringLiteral("/folder.ini");
    // A folder with something in it stands at the path of the file, so there is nothing to read
    // and nothing that may be replaced.
    QDir().mkpath(path + QStringLiteral("/inside"));
    IniFile ini(path);
    EXPECT_FALSE(ini.readable());
    EXPECT_FALSE(ini.setValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(ini.lastError(), EISDIR);
    EXPECT_TRUE(QDir(path + QStringLiteral("/inside")).exists());

    // Folders missing from the path are not created; the save fails instead.
    IniFile nowhere(ws.path() + QStringLiteral("/no/such/folder.ini"));
    EXPECT_FALSE(nowhere.setValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(nowhere.lastError(), ENOENT);
}

// Decoding serves lookups only: bytes that are not UTF-8, a byte-order mark and the breaks of
// lines nobody changed are written back as they were.
TEST(IniFile, KeepsTheBytesOfUntouchedLines) {
    TestEnv::Workspace ws;
    const QString path = ws.path() + QStringLiteral("/latin1.ini");
    // The lines end in CR LF, a bare LF, a bare CR and nothing at all, and Latin-1 bytes stand
    // beside valid UTF-8. A save that decoded and encoded the whole text would lose the Latin-1
    // bytes.
    const QByteArray before = "\xEF\xBB\xBF[Constants]\r\n"
                              "Owner=Jos\xE9 M\xFCller\r\n"
                              "Count=1\r\n"
                              "; caf\xE9 \xFF\xFE\n"
                              "LastPath=/home/jos\xE9/d\xE9j\xE0\r"
                              "[Other]\r\n"
                              "k=\xC3\xA9t\xC3\xA9";
    writeBytes(path, before);
    IniFile ini(path, IniFile::Values::Exact);
    // The byte-order mark before the first bracket must not hide that header.
    EXPECT_EQ(ini.sections(), (QStringList{QStringLiteral("Constants"), QStringLiteral("Other")}));
    EXPECT_EQ(ini.value(QStringLiteral("other"), QStringLiteral("K")), QString::fromUtf8("\xC3\xA9t\xC3\xA9"));

    ASSERT_TRUE(ini.setValue(QStringLiteral("Constants"), QStringLiteral("count"), QStringLiteral("2")));
    QByteArray after = before;
    after.replace("Count=1\r\n", "Count=2\r\n");
    EXPECT_EQ(readBytes(path), after);

    // The last line gains the break it lacked, and the new value is written as UTF-8.
    ASSERT_TRUE(ini.setValue(QStringLiteral("Other"), QStringLiteral("New"), QString::fromUtf8("\xC3\xBC")));
    EXPECT_EQ(readBytes(path), after + "\r\nNew=\xC3\xBC\r\n");
    // The byte-order mark belongs to the file, not to the header it stood before, so it stays in
    // front of what is left.
    ASSERT_TRUE(ini.removeSection(QStringLiteral("Constants")));
    EXPECT_EQ(readBytes(path), "\xEF\xBB\xBF; caf\xE9 \xFF\xFE\n[Other]\r\nk=\xC3\xA9t\xC3\xA9\r\nNew=\xC3\xBC\r\n");
}

// The file is parsed once, and again only when someone else changed it; its own saves do not
// count as changes. Defaults wait in memory for one save.
TEST(IniFile, ParsesOnceAndSavesDefaultsTogether) {
    TestEnv::Workspace ws;
    const QString path = ws.path() + QStringLiteral("/counted.ini");
    writeBytes(path, "[Constants]\r\nA=1\r\n");
    IniFile ini(path, IniFile::Values::Exact);
    // The counters are shared by all IniFile objects, so only differences from here on mean
    // anything.
    const qint64 parses = IniFile::parseCount(), saves = IniFile::saveCount();

    for (int i = 0; i < 50; ++i) ASSERT_EQ(ini.value(QStringLiteral("Constants"), QStringLiteral("A")), QStringLiteral("1"));
    // The one parse comes with the first lookup, not with the constructor, which ran before the
    // count was taken.
    EXPECT_EQ(IniFile::parseCount() - parses, 1);

    ASSERT_TRUE(ini.setValue(QStringLiteral("Constants"), QStringLiteral("A"), QStringLiteral("2")));
    for (int i = 0; i < 200; ++i) {
        const QString key = QStringLiteral("Default%1").arg(i);
        ASSERT_TRUE(ini.addDefault(QStringLiteral("Constants"), key, QString::number(i)));
        // A default can be looked up at once, although it is not on disk yet.
        ASSERT_EQ(ini.value(QStringLiteral("Constants"), key), QString::number(i));
    }
    // A default never replaces a value that is there.
    EXPECT_TRUE(ini.addDefault(QStringLiteral("Constants"), QStringLiteral("a"), QStringLiteral("9")));
    EXPECT_EQ(ini.value(QStringLiteral("Constants"), QStringLiteral("A")), QStringLiteral("2"));
    EXPECT_EQ(IniFile::parseCount() - parses, 1);
    // The one save is that of setValue; the 200 defaults have caused none.
    EXPECT_EQ(IniFile::saveCount() - saves, 1);
    EXPECT_TRUE(ini.hasUnsaved());
    EXPECT_EQ(readBytes(path), QByteArray("[Constants]\r\nA=2\r\n"));

    // Another writer (one parse, one save) adds a key meanwhile: the file is parsed again and
    // the unsaved defaults go into it where it still lacks them.
    ASSERT_TRUE(IniFile(path).setValue(QStringLiteral("Constants"), QStringLiteral("Default7"), QStringLiteral("theirs")));
    ASSERT_TRUE(ini.flush());
    EXPECT_FALSE(ini.hasUnsaved());
    // With nothing left to save, flush succeeds without writing, as the next count shows.
    EXPECT_TRUE(ini.flush());
    // The three saves are the setValue above, the other writer's and the first flush.
    EXPECT_EQ(IniFile::saveCount() - saves, 3);
    const QByteArray saved = readBytes(path);
    // The other writer's line keeps its place and value, and the defaults follow in the order they
    // were added, without a Default7 of their own.
    EXPECT_TRUE(saved.startsWith("[Constants]\r\nA=2\r\nDefault7=theirs\r\nDefault0=0\r\nDefault1=1\r\nDefault2=2\r\n")) << saved.left(80).data();
    EXPECT_EQ(saved.count("Default7="), 1);
    EXPECT_TRUE(saved.endsWith("Default199=199\r\n"));
    for (int i = 0; i < 50; ++i) ini.value(QStringLiteral("Constants"), QStringLiteral("Default199"));
    // The three parses are the first lookup, the other writer's and the one before the flush. The
    // 50 lookups after the save add none.
    EXPECT_EQ(IniFile::parseCount() - parses, 3);
}

// Dotfile managers keep settings files elsewhere and link them in: saves go through the link.
TEST(IniFile, SavesThroughASymbolicLink) {
    TestEnv::Workspace ws;
    ASSERT_TRUE(QDir().mkpath(ws.path() + QStringLiteral("/dotfiles")));
    const QString target = ws.path() + QStringLiteral("/dotfiles/real.ini");
    const QString link = ws.path() + QStringLiteral("/linked.ini");
    writeBytes(target, "[S]\r\nk=1\r\n");
    ASSERT_TRUE(QFile::link(target, link));
    IniFile ini(link);
    // One value is saved directly and one through flush, so both ways of saving meet the link.
    ASSERT_TRUE(ini.setValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("2")));
    ASSERT_TRUE(ini.addDefault(QStringLiteral("S"), QStringLiteral("d"), QStringLiteral("3")));
    ASSERT_TRUE(ini.flush());
    // Had a save put a new file at the link's own path, the link would be gone and the target
    // would still hold k=1.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readBytes(target), QByteArray("[S]\r\nk=2\r\nd=3\r\n"));
}
