/*
 * Checks how cFileAssociations finds the description of a file extension from two sources: the
 * types that installed applications register, read by GetRegData, and a table of quoted records,
 * read by doCommonFiles. The registered names are loaded first, because a table row for an
 * extension already registered is dropped. Small fixture tables cover the rules, errors and early
 * leaving, and the last test reads the table built into the program.
 */
#include "FileTypesFixture.h"
#include "core/AppState.h"
#include "core/cFileAssociations.h"
#include "core/cResource.h"
#include "core/cStackTrace.h"
#include "support/TestEnv.h"
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include "support/ProcessContextOverride.h"

namespace {

// Holds the awkward cases: ".ZQM" in three spellings that count as one extension, a line break
// inside the quotes of ".ASP", and ".TXT" and ".SH", which the fixture's applications also
// register.
const QByteArray kAssociationsFixtureTable =
    "\".AWD\",\"Fax viewer document\"\r\n"
    "\".ZQM\",\"Multi first\"\r\n"
    "\".TXT\",\"Text document\"\r\n"
    "\".zqm\",\"Multi second\"\r\n"
    "\".ASP\",\"Active Server Page\r\n\"\r\n"
    "\".ZqM\",\"Multi third\"\r\n"
    "\".SH\",\"Shell file\"\r\n"
    "\".PNG\",\"Picture\"\r\n";


}

TEST(FileAssociations, RegisteredNamesThenTable) {
    TestEnv::Workspace ws;
    FileTypesFixture fx;
    fx.standardApps();
    fx.filetypes(kAssociationsFixtureTable);

    cFileAssociations fa;
    // Has to come before doCommonFiles, which compares its rows with the registered names. Until
    // then regId can answer, but the table's descriptions are not loaded.
    fa.GetRegData();
    // Declared by an installed editor, or associated through mimeapps.list.
    EXPECT_EQ(fa.regId(ftText(".txt")), ftText("plain text document"));
    EXPECT_EQ(fa.regId(ftText(".TXT")), ftText("plain text document"));
    EXPECT_EQ(fa.regId(ftText(".sh")), ftText("shell script"));
    // Declared only by a hidden application; extensions no application declares.
    EXPECT_EQ(fa.regId(ftText(".png")), QString());
    EXPECT_EQ(fa.regId(ftText(".zqm")), QString());
    EXPECT_EQ(fa.regId(QString()), QString());

    fa.doCommonFiles();
    EXPECT_FALSE(QFile::exists(ws.path() + ftText("/Temp/~tmpRC.tmp")));
    EXPECT_TRUE(ws.trace().trace().contains(ftText(">>cFileAssociationsdoCommonFiles\r\n")));

    struct Row {
        const char* ext;
        const char* asso;
        const char* aux;
    };
    // getAsso gives the first description in table order, or "Unknown". getAuxAsso lists all of
    // them behind "[...]", and only when an extension has more than one.
    const Row rows[] = {
        {".txt", "Unknown", ""},  // registered: its table row is dropped
        {".sh", "Unknown", ""},
        {".awd", "Fax viewer document", ""},
        {".AWD", "Fax viewer document", ""},
        {".png", "Picture", ""},
        {".zqm", "Multi first", "[...] Multi first; Multi second; Multi third"},
        {".ZQM", "Multi first", "[...] Multi first; Multi second; Multi third"},
        {".Zqm", "Multi first", "[...] Multi first; Multi second; Multi third"},
        {".asp", "Active Server Page", ""},  // one line, though its field held a line break
        {".none", "Unknown", ""},
        {"", "Unknown", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.ext);
        EXPECT_EQ(fa.getAsso(ftText(r.ext)), ftText(r.asso));
        EXPECT_EQ(fa.getAuxAsso(ftText(r.ext)), ftText(r.aux));
    }
    // The table has eight records: ".TXT" and ".SH" are dropped as registered, and the three
    // spellings of ".ZQM" share one entry, which leaves four.
    EXPECT_EQ(fa.countAssociations(), 4);  // .awd, .zqm, .asp, .png

    fa.clearClass();
    EXPECT_EQ(fa.getAsso(ftText(".awd")), ftText("Unknown"));
    EXPECT_EQ(fa.regId(ftText(".txt")), QString());
    fa.clearClass();  // a second clear does no harm
}

TEST(FileAssociations, AlternativeFillingUsesTypeNames) {
    TestEnv::Workspace ws;
    FileTypesFixture fx;
    fx.standardApps();
    cFileAssociations fa;
    // Fills the descriptions straight from the registered type names, without the table. The names
    // behind regId are not loaded this way, so regId stays empty while getAsso answers.
    fa.GetAssociatedFiles();
    EXPECT_EQ(fa.getAsso(ftText(".TXT")), ftText("plain text document"));
    EXPECT_EQ(fa.regId(ftText(".txt")), QString());
}

TEST(FileAssociations, BadRecordGoesThroughTheErrorBox) {
    TestEnv::Workspace ws;
    FileTypesFixture fx;
    // The second record ends after its extension, so reading its description runs past the end of
    // the file. Ignore ends the reading, but the complete first record is kept and the temporary
    // file is still removed.
    fx.filetypes("\".AWD\",\"Fax viewer document\"\r\n\".ZQX\"");
    TestEnv::answer(ftText("Input past end of file"), ftText("Ignore"));
    cFileAssociations fa;
    fa.doCommonFiles();
    EXPECT_EQ(fa.getAsso(ftText(".awd")), ftText("Fax viewer document"));
    EXPECT_EQ(fa.countAssociations(), 1);
    EXPECT_FALSE(QFile::exists(ws.path() + ftText("/Temp/~tmpRC.tmp")));
}

TEST(FileAssociations, LeavesAtOnceWhileExiting) {
    TestEnv::Workspace ws;
    FileTypesFixture fx;
    fx.filetypes(kAssociationsFixtureTable);
    // Set before the call, so no row of a table that otherwise yields entries is taken in.
    AppState::exitFlag = true;
    cFileAssociations fa;
    fa.doCommonFiles();
    EXPECT_EQ(fa.countAssociations(), 0);
}

// The table built into the program: every record read, ".TXT" among them.
TEST(FileAssociations, GeneratedTableParsesCompletely) {
    TestEnv::Workspace ws;
    QFile f(ftText(":/custom/FILETYPES"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_TRUE(bytes.endsWith("\"\r\n"));
    // Each record starts a line with a quoted extension; only the ".ASP" record breaks a line.
    QSet<QString> distinct;
    int records = 0;
    const QList<QByteArray> lines = bytes.split('\n');
    // Matches only at the start of a line and captures the extension with its dot, up to the
    // quote, comma and quote that lead to the description.
    static const QRegularExpression start(ftText("^\"(\\.[^\"]+)\",\""));
    for (const QByteArray& line : lines) {
        const QRegularExpressionMatch m = start.match(QString::fromUtf8(line));
        if (!m.hasMatch()) continue;
        ++records;
        // Lower case makes spellings such as ".ZQM" and ".zqm" one entry, as the class itself
        // counts them, so the two totals can be compared below.
        distinct.insert(m.captured(1).toLower());
    }
    // One record a line: no description holds a line break.
    EXPECT_EQ(records, bytes.count("\r\n"));
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_GT(records, 1000);

    cResource res;
    // GetRegData is not called, so ".TXT" keeps its table text here, while in the first test its
    // row was dropped.
    cFileAssociations fa;  // nothing registered: every row counts
    {
        const ScopedPublish<cResource> published(&res);
        fa.doCommonFiles();
    }
    EXPECT_EQ(fa.countAssociations(), distinct.size());
    EXPECT_TRUE(bytes.startsWith("\".AWD\",\"Fax viewer document\"\r\n\".AWP\",\"Fax key viewer\"\r\n"));
    EXPECT_EQ(fa.getAsso(ftText(".TXT")), ftText("Text document"));
    EXPECT_EQ(fa.getAsso(ftText(".asp")), ftText("Active Server Page"));
    EXPECT_TRUE(fa.getAuxAsso(ftText(".map")).startsWith(ftText("[...] Map file (Generic); Linker map file; ")));
    // Empty because the table has a single description for ".txt", unlike ".map" above.
    EXPECT_EQ(fa.getAuxAsso(ftText(".txt")), QString());
    EXPECT_FALSE(QFile::exists(ws.path() + ftText("/Temp/~tmpRC.tmp")));
}
