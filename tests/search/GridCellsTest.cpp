#include "SearchFixture.h"
#include "core/GridColumn.h"

namespace {

// One entry with its column and what the cell shows.
struct Cell {
    const char* label;
    qint32 operation;
    qint32 dupType;
    bool dupSave;
    const char* flag;     // "", "Z" or "C"
    const char* member;   // archive member path
    bool deleted;
    const char* header;
    const char* shown;
};

}

TEST_F(SearchFixture, GridCellsOverTheColumnVocabulary) {
    const Cell cells[] = {
        {"row number", 0, 0, false, "", "", false, "#", "1"},
        {"name", 0, 0, false, "", "", false, "File Name", "a.txt"},
        {"folder", 0, 0, false, "", "", false, "Folder Path", "/d/"},
        {"exact duplicates: both prefixed", 1, 2, false, "", "", true, "Folder Path", "Deleted: /d/"},
        {"exact duplicates: name", 1, 2, false, "", "", true, "File Name", "Deleted: a.txt"},
        {"content duplicates: name only", 1, 3, false, "", "", true, "Folder Path", "/d/"},
        {"content duplicates: name", 1, 3, false, "", "", true, "File Name", "Deleted: a.txt"},
        {"MP3 content", 30, 3, false, "", "", true, "Folder Path", "/d/"},
        {"MP3 by name", 30, 1, false, "", "", true, "Folder Path", "Deleted: /d/"},
        {"word documents always", 9, 3, false, "", "", true, "Folder Path", "Deleted: /d/"},
        {"other searches: name only", 24, 0, false, "", "", true, "Folder Path", "/d/"},
        {"hidden name", 1, 2, false, "", "", true, "HIDDENFILENAME", "Deleted: /d/Deleted: a.txt"},
        {"zip at the root", 0, 0, false, "Z", "a.txt", false, "Folder Path", "/d/"},
        {"zip at the root, hidden", 0, 0, false, "Z", "a.txt", false, "HIDDENFILENAME", "/d/a.txt"},
        {"zip in a sub-folder", 0, 0, false, "Z", "docs/old/a.txt", false, "Folder Path", "/d/  [docs/old]"},
        {"zip in a sub-folder, hidden", 0, 0, false, "Z", "docs/old/a.txt", false, "HIDDENFILENAME", "/d/  [docs/old]a.txt"},
        {"zip folder part empty", 0, 0, false, "Z", "/a.txt", false, "Folder Path", "/d/"},
        {"zip folder part empty, hidden", 0, 0, false, "Z", "/a.txt", false, "HIDDENFILENAME", "/d/  []a.txt"},
        {"zip holder", 0, 0, false, "Z", "docs/old/a.txt", false, "ZipHolder", "docs/old/a.txt"},
        {"zip holder at the root", 0, 0, false, "Z", "a.txt", false, "ZipHolder", "a.txt"},
        {"no zip holder for a cabinet member", 0, 0, false, "C", "docs/a.txt", false, "ZipHolder", ""},
        {"cabinet: no suffix", 0, 0, false, "C", "docs/a.txt", false, "Folder Path", "/d/"},
        {"compressed zip", 0, 0, false, "Z", "a.txt", false, "Compressed", "Zip"},
        {"compressed cab", 0, 0, false, "C", "a.txt", false, "Compressed", "Cab"},
        {"zipped", 0, 0, false, "Z", "a.txt", false, "ZIPPED", "True"},
        {"not zipped", 0, 0, false, "C", "a.txt", false, "ZIPPED", ""},
        {"saving duplicates: comma", 1, 2, true, "", "", false, "Folder Path", "/d/,"},
        {"saving duplicates: zip", 1, 2, true, "Z", "docs/a.txt", false, "Folder Path", "/d/"},
        {"saving duplicates: zip, hidden", 1, 2, true, "Z", "docs/a.txt", false, "HIDDENFILENAME", "/d/  [docs]a.txt"},
        {"size", 0, 0, false, "", "", false, "Size", "1,234,567"},
        {"duplicate set", 0, 0, false, "", "", false, "Dup Set", "1,234"},
        {"modified", 0, 0, false, "", "", false, "Modified", "7/23/2008 11:20:11 AM"},
        {"accessed zero", 0, 0, false, "", "", false, "Accessed", ""},
        {"created zero", 0, 0, false, "", "", false, "Created", ""},
        {"attributes", 0, 0, false, "", "", false, "Attributes", "r..a...."},
        {"type", 0, 0, false, "", "", false, "File Type", "Text Document"},
        {"extension", 0, 0, false, "", "", false, "Extension", ".txt"},
        {"NT owner", 0, 0, false, "", "", false, "NT Owner", "alice"},
        {"NetWare owner", 0, 0, false, "", "", false, "Owner", "bob"},
        {"NetWare accessed by", 0, 0, false, "", "", false, "Accessed By", "carol"},
        {"sorting-only header", 0, 0, false, "", "", false, "Ext", ""},
        {"version header elsewhere", 0, 0, false, "", "", false, "Company", ""},
        {"version company", 22, 0, false, "", "", false, "Company", "Brellum"},
        {"version time stamp zero", 22, 0, false, "", "", false, "Time Stamp", "12:00:00 AM"},
        {"shortcut style 7", 27, 0, false, "", "", false, "Window Style", ""},
        {"shortcut target", 27, 0, false, "", "", false, "Target", "/usr/bin/x"},
        {"document words", 23, 0, false, "", "", false, "Doc Word Count", "12,345"},
        {"document never printed", 23, 0, false, "", "", false, "Doc Last Printed", ""},
        {"document created", 23, 0, false, "", "", false, "Doc Date Created", "7/23/2008 11:20:11 AM"},
        {"document macros", 23, 0, false, "", "", false, "Macros", "False"},
    };
    const double when = day(2008, 7, 23, 11, 20, 11);
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.label);
        cFindFilesPtr f = make(QStringLiteral("cFindFilesGrid"), c.operation);
        f->createSubSet();
        ResultStore& s = cFindFilesTestPeer::store(*f);
        s.folders.mut(0).path = "/d/";
        HotRecord& r = s.aFF.mut(0);
        r.size = 1234567;
        s.setDupSet(0, 1234);
        r.modified = when;
        r.attributes = 0x21;
        s.setName(0, "a.txt");
        s.setExt(0, QStringLiteral(".txt"));
        s.setFlag(0, QString::fromLatin1(c.flag));
        s.memberName.set(0, QString::fromLatin1(c.member));
        s.setNtOwner(0, QStringLiteral("alice"));
        s.netwareOwner.set(0, QStringLiteral("bob"));
        s.netwareAccessedBy.set(0, QStringLiteral("carol"));
        if (c.operation == 22) s.versions.mut(0).text[2] = QStringLiteral("Brellum");
        if (c.operation == 27) {
            s.shortcuts.mut(0).text[7] = QStringLiteral("7");
            s.shortcuts.mut(0).text[2] = QStringLiteral("/usr/bin/x");
        }
        if (c.operation == 23) {
            s.documents.mut(0).wordCount = 12345;
            s.documents.mut(0).created = when;
        }
        f->redimArray(0);
        f->SortFile(1);
        f->dupSearchType(c.dupType);
        f->doingDupSave(c.dupSave);
        f->filePointer(0);
        f->fileDeleted(c.deleted);
        f->colHeaders(QStringLiteral("#|") + QString::fromLatin1(c.header));
        EXPECT_EQ(f->GetData(1, 0), QString::fromUtf8(c.shown));
        clearObj(f, QStringLiteral("TEST"));
    }
}

// Every column the table says shows a file's own field has a cell for it: a zip member with every
// field set shows something in each, so a column added to the table without its cell fails here.
TEST_F(SearchFixture, EveryFileFieldOfTheColumnTableHasItsCell) {
    cFindFilesPtr f = make(QStringLiteral("cFindFilesGrid"), 1);
    f->createSubSet();
    ResultStore& s = cFindFilesTestPeer::store(*f);
    s.folders.mut(0).path = "/d/";
    HotRecord& r = s.aFF.mut(0);
    r.size = 1;
    r.modified = r.accessed = r.created = day(2008, 7, 23, 11, 20, 11);
    r.attributes = 0x21;
    s.setDupSet(0, 2);
    s.setName(0, "a.txt");
    s.setExt(0, QStringLiteral(".txt"));
    s.setFlag(0, QStringLiteral("Z"));
    s.memberName.set(0, QStringLiteral("docs/a.txt"));
    s.setNtOwner(0, QStringLiteral("alice"));
    s.netwareOwner.set(0, QStringLiteral("bob"));
    s.netwareAccessedBy.set(0, QStringLiteral("carol"));
    f->redimArray(0);
    f->SortFile(1);
    QStringList headers;
    for (const GridColumn& c : GridColumn::table())
        if (c.resultField != ResultField::NoColumn && c.resultField < ResultField::VersionColumn && GridColumn::find(c.headerText()) == &c)
            headers << c.headerText();
    ASSERT_GE(headers.size(), 17);
    f->colHeaders(headers.join(QLatin1Char('|')));
    for (int i = 0; i < headers.size(); ++i) EXPECT_FALSE(f->GetData(i, 0).isEmpty()) << headers[i].toStdString();
    clearObj(f, QStringLiteral("TEST"));
}

TEST_F(SearchFixture, WindowStylesTranslate) {
    ff->currentOperation(Operation::ShortcutLinks);
    ff->createSubSet();
    const char* codes[] = {"1", "2", "3", "4", "5", "8", "10", "0", "x"};
    const char* shown[] = {"Normalized", "Minimized", "Maximized", "Normal/Without Focus", "At Current State",
                           "Normal/Without Focus", "Default", "", ""};
    for (int i = 0; i < 9; ++i) cFindFilesTestPeer::store(*ff).shortcuts.mut(i).text[7] = QString::fromLatin1(codes[i]);
    ff->redimArray(8);
    ff->SortFile(-410);  // equal link types: entry order
    ff->colHeaders(QStringLiteral("Window Style"));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(ff->GetData(0, i), QString::fromLatin1(shown[i])) << codes[i];
}

TEST_F(SearchFixture, GridEdgesReadNothingAndMoveNothing) {
    ff->colHeaders(QStringLiteral("#|File Name"));
    EXPECT_EQ(ff->GetRecordCount(), 0);
    EXPECT_EQ(ff->GetData(0, 0), QString());

    fill(*ff, {entry(QStringLiteral("b.txt"), QStringLiteral("/d/")), entry(QStringLiteral("a.txt"), QStringLiteral("/d/"))});
    ff->filePointer(0);
    EXPECT_EQ(ff->GetData(-1, 1), QString());
    EXPECT_EQ(ff->GetData(1, 0), QStringLiteral("a.txt"));
    EXPECT_EQ(ff->filePointer(), 0);  // painting never moves the current entry
    ff->SetData(1, 0, QStringLiteral("edited"));
    EXPECT_EQ(ff->GetData(1, 0), QStringLiteral("a.txt"));
    EXPECT_EQ(ff->GetData(1, 5), QString());  // no such row
}
