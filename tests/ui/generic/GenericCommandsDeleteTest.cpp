#include "support/GenericCommandsFixture.h"
#include "support/WaitFor.h"
#include "support/widgets/GridInput.h"
#include <QTest>
#include <QDirIterator>
#include <zip.h>

namespace GenericCommandsDeleteTestParts {

// Every file below a folder with its bytes, to show that the commands change nothing on disk.
QMap<QString, QByteArray> snapshot(const QString& root) {
    QMap<QString, QByteArray> all;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        QFile file(f);
        all.insert(f, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
    }
    return all;
}

QString makeZip(const TestDir& dir, const TestDir::Name& relative, const std::vector<std::pair<QByteArray, QByteArray>>& members) {
    const QByteArray path = dir.bytesPath(relative);
    dir.folder(relative.bytes().left(relative.bytes().lastIndexOf('/')));
    int err = 0;
    zip_t* za = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    EXPECT_NE(za, nullptr);
    for (const auto& [name, content] : members) {
        zip_source_t* src = zip_source_buffer(za, content.constData(), static_cast<zip_uint64_t>(content.size()), 0);
        EXPECT_GE(zip_file_add(za, name.constData(), src, ZIP_FL_ENC_UTF_8), 0);
    }
    EXPECT_EQ(zip_close(za), 0);
    return QString::fromUtf8(path);
}

QStringList zipMembers(const QString& archive) {
    QStringList names;
    int err = 0;
    zip_t* za = zip_open(archive.toUtf8().constData(), ZIP_RDONLY, &err);
    if (!za) return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) names << QString::fromUtf8(zip_get_name(za, static_cast<zip_uint64_t>(i), 0));
    zip_close(za);
    return names;
}

void selectRows(GridView* g, std::initializer_list<int> rows) {
    if (rows.size() > 0) g->Row(*rows.begin());
    g->clearSelection();
    for (int r : rows)
        g->selectionModel()->select(g->model()->index(r - 1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QString tabs(std::initializer_list<QString> cells) { return QStringList(cells).join(QLatin1Char('\t')); }

// The folder view's outline on the left: one folder row, current.
void outline(frmGeneric& w, const QString& folder) {
    GridView* o = w.Grid.exists(1) ? w.Grid(1) : w.Grid.load(1);
    o->Rows(0);
    o->Cols(4);
    o->AddItem(QStringLiteral("Select\tFolder\tCount\tEntries"));
    o->AddItem(QStringLiteral("\t") + folder + QStringLiteral("\t2\t"));
    o->FixedRows(1);
    o->Row(1);
}

}  // namespace GenericCommandsDeleteTestParts
using namespace GenericCommandsDeleteTestParts;

// "Delete Selected File(s)" by display mode: the rows' full names (prefixes stripped, members
// rebuilt from their folder cells), the reason and the type; one save; the main window told;
// rows of the older-files list hidden; the files on disk unchanged.
TEST(GenericCommandsDelete, SelectedRowsByModeTable) {
    GenericCommandsEnv env;
    const QString data = env.dir.folder("data");
    env.dir.file("data/a.txt", "aaaa");
    env.dir.file("data/b.txt", "bb");
    const QString zip = makeZip(env.dir, "A/B.zip", {{"docs/sub/x.txt", "xx"}, {"top.txt", "t"}});
    const QString work = env.dir.folder("ws/ZipWorkArea/B.zip");
    env.dir.file("ws/ZipWorkArea/B.zip/x.txt", "xx");
    const QString member = zip + QStringLiteral("\\docs/sub/x.txt");
    struct Case {
        const char* mode;
        int cols;
        QStringList rows;  // data rows; the header is made of column numbers
        QString outlineFolder;
        QStringList expected;  // "name|reason|flag"
        int boxes;
    };
    auto row = [](std::initializer_list<QString> cells) { return tabs(cells); };
    const QString a = data + QStringLiteral("/a.txt");
    const QString b = data + QStringLiteral("/b.txt");
    const Case cases[] = {
        {"Listing of Files", 10, {row({"1", "a.txt", data}), row({"2", "Deleted: b.txt", data})}, {},
         {a + "|Listing of Files|", b + "|Listing of Files|"}, 0},
        {"Combined List of Duplicate Sets", 11,
         {row({"1", "", "a.txt", data, "", "", "", "", "", "", ""}),
          row({"2", "", "x.txt", zip + QStringLiteral("\\  [docs/sub]"), "", "", "", "", "", "", "True"})},
         {}, {a + "|Combined List of Duplicate Sets|", member + "|Combined List of Duplicate Sets|Z"}, 0},
        {"Older Files that will be Deleted", 11,
         {row({"1", "Moved: a.txt", data, "", "", "", "", "", "", "", ""}),
          row({"2", "top.txt", zip + QStringLiteral("\\"), "", "", "", "", "", "", "", "True"})},
         {}, {a + "|Older Files that will be Deleted|", zip + "\\top.txt|Older Files that will be Deleted|Z"}, 0},
        // Without the "ZIPPED" column no row is a member: the bracketed row names no file.
        {"Older Files that will be Deleted", 10,
         {row({"1", "a.txt", data, "", "", "", "", "", "", ""}),
          row({"2", "x.txt", zip + QStringLiteral("\\  [docs/sub]"), "", "", "", "", "", "", "True"})},
         {}, {a + "|Older Files that will be Deleted|"}, 0},
        {"Compare", 7, {row({"1", "", "", "x.txt", work, "2", ""}), row({"2", "", "", "b.txt", data, "2", ""})}, {},
         {b + "|Compare|"}, 1},
        {"Folder View of Selected Files", 9,
         {row({"1", "x.txt   [docs/sub]", "2", "", "", "", "", "", "ZIPPED"}), row({"2", "top.txt", "1", "", "", "", "", "", "ZIPPED"})},
         zip, {member + "|Folder View of Selected Files|Z", zip + "\\top.txt|Folder View of Selected Files|Z"}, 0},
    };
    const QMap<QString, QByteArray> before = snapshot(env.dir.path());
    for (const Case& c : cases) {
        env.pending.clearClass();
        env.pending.saves = 0;
        env.main.calls.clear();
        DialogService::instance().clearHistory();
        QStringList lines;
        QStringList header;
        for (int i = 0; i < c.cols; ++i) header << QString::number(i);
        lines << header.join(QLatin1Char('\t')) << c.rows;
        QPointer<GenericShellWindow> w = genericCommandsList(QString::fromLatin1(c.mode), lines, c.cols);
        if (!c.outlineFolder.isEmpty()) outline(*w, c.outlineFolder);
        selectRows(w->Grid(0), {1, 2});
        if (c.boxes) TestEnv::answer(QStringLiteral(" is a zip file.  You cannot use this form"), QStringLiteral("OK"));
        w->genericMenuClick(QStringLiteral("Delete Selected File(s)"));
        QStringList got = env.entries();
        got.sort();
        QStringList want = c.expected;
        want.sort();
        EXPECT_EQ(genericCommandsText(got), genericCommandsText(want)) << c.mode << " " << c.cols;
        EXPECT_EQ(env.pending.saves, 1) << c.mode;
        EXPECT_EQ(env.main.calls, (QStringList{QStringLiteral("updateApplied"), QStringLiteral("specialGridUpdate")})) << c.mode;
        EXPECT_EQ(GenericCommandsEnv::boxes(QStringLiteral("is a zip file")), c.boxes) << c.mode;
        const bool older = qstrcmp(c.mode, "Older Files that will be Deleted") == 0;
        EXPECT_EQ(w->Grid(0)->RowHidden(1), older) << c.mode;
        EXPECT_TRUE(w->isEnabled()) << c.mode;
        EXPECT_EQ(w->Grid(0)->Redraw(), 2) << c.mode;
        EXPECT_FALSE(w->menuClickBusy()) << c.mode;
        delete w.data();
    }
    EXPECT_EQ(snapshot(env.dir.path()), before);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
}

// The single-file delete: in a folder view each selected row, members marked as members; the
// window stays and its file grid is refilled.
TEST(GenericCommandsDelete, SelectedFileInAFolderView) {
    GenericCommandsEnv env;
    const QString zip = makeZip(env.dir, "A/B.zip", {{"docs/sub/x.txt", "xx"}});
    QPointer<GenericShellWindow> w = genericCommandsList(
        QStringLiteral("Folder View of Selected Files"),
        {QStringLiteral("0\t1\t2\t3\t4\t5\t6\t7\t8"), tabs({"1", "x.txt   [docs/sub]", "2", "", "", "", "", "", "ZIPPED"})});
    outline(*w, zip);
    selectRows(w->Grid(0), {1});
    w->genericMenuClick(QStringLiteral("Delete Selected File"));
    EXPECT_EQ(env.entries(), QStringList{zip + QStringLiteral("\\docs/sub/x.txt| File Delete|Z")});
    EXPECT_EQ(env.pending.saves, 1);
    EXPECT_FALSE(w->menuClickBusy());
    delete w.data();
}

// The whole-list deletes close the window: "Delete All Files" reports every 100th row, keeps
// both windows disabled only while it runs and saves once; "Send Files to Pending Deletes" takes
// every row; the folder deletes go to the explorer pane with the rows' count and bytes.
TEST(GenericCommandsDelete, WholeListsAndFolderDeletes) {
    GenericCommandsEnv env;
    const QString data = env.dir.folder("data");
    env.dir.file("data/a.txt", "aaaa");
    const QString header = QStringLiteral("0\t1\t2\t3\t4\t5\t6\t7\t8\t9");
    for (int rows : {99, 250}) {
        QStringList lines{header};
        for (int i = 1; i <= rows; ++i) lines << tabs({QString::number(i), "a.txt", data, "", "", "", "", "", "", ""});
        QPointer<GenericShellWindow> w = genericCommandsList(QStringLiteral("Older Files that will be Deleted"), lines);
        QStringList progress;
        QObject::connect(w->QlblProgramStatus, &AutoLabel::captionChanged, w, [&] {
            const QString now = w->QlblProgramStatus->Caption().trimmed();
            if (now.contains(QLatin1String("Processing")) && (progress.isEmpty() || progress.last() != now)) progress << now;
        });
        env.pending.saves = 0;
        w->genericMenuClick(QStringLiteral("Delete All Files"));
        const QStringList expected = rows == 99 ? QStringList()
                                                : QStringList{QStringLiteral("Processing Deletes: 100 of 250"),
                                                              QStringLiteral("Processing Deletes: 200 of 250")};
        EXPECT_EQ(genericCommandsText(progress), genericCommandsText(expected));
        EXPECT_EQ(env.pending.saves, 1);
        EXPECT_TRUE(env.main.isEnabled());
        EXPECT_EQ(env.entries(), QStringList{data + QStringLiteral("/a.txt|Duplicate: Delete Older Files|")});
        EXPECT_TRUE(waitFor([&] { return w.isNull(); }));
    }

    // Any other duplicate list is a drive delete; the combined list names its file in columns 2
    // and 3.
    env.pending.clearClass();
    env.dir.file("data/b.txt", "bb");
    QPointer<GenericShellWindow> combined = genericCommandsList(
        QStringLiteral("Combined List of Duplicate Sets"),
        {header + QStringLiteral("\t10"), tabs({"1", "7", "b.txt", data, "", "", "", "", "", "", ""})});
    combined->genericMenuClick(QStringLiteral("Delete All Files"));
    EXPECT_EQ(env.entries(), QStringList{data + QStringLiteral("/b.txt|Duplicate: Drive Delete|")});
    EXPECT_TRUE(waitFor([&] { return combined.isNull(); }));

    env.pending.clearClass();
    QPointer<GenericShellWindow> folder = genericCommandsList(
        QStringLiteral("Files Within Selected Folder"),
        {header, tabs({"1", "a.txt", data, "", "", "1,234", "", "", "", ""}), tabs({"2", "gone.txt", data, "", "", "10", "", "", "", ""})});
    folder->genericMenuClick(QStringLiteral("Send Files to Pending Deletes"));
    EXPECT_EQ(env.entries(), QStringList{data + QStringLiteral("/a.txt|Explorer: Delete All Folder Files|")});
    EXPECT_TRUE(waitFor([&] { return folder.isNull(); }));

    env.main.calls.clear();
    folder = genericCommandsList(
        QStringLiteral("Files Within Selected Folder"),
        {header, tabs({"1", "a.txt", data, "", "", "1,234", "", "", "", ""}), tabs({"2", "b.txt", data, "", "", "10", "", "", "", ""})});
    folder->genericMenuClick(QStringLiteral("Delete Folder Structure"));
    EXPECT_EQ(env.main.calls, QStringList{QStringLiteral("ExplorerFolderDelete:2:1244")});
    EXPECT_TRUE(waitFor([&] { return folder.isNull(); }));

    // No folder marked: nothing placed, the list still saved, the window closes.
    env.pending.saves = 0;
    QPointer<GenericShellWindow> marks = genericCommandsList(QStringLiteral("Folder View of Selected Files"), {header});
    outline(*marks, data);
    marks->genericMenuClick(QStringLiteral("Delete Files in Selected Folders"));
    EXPECT_EQ(env.pending.saves, 1);
    EXPECT_TRUE(waitFor([&] { return marks.isNull(); }));

    env.main.calls.clear();
    QPointer<GenericShellWindow> zipView = genericCommandsList(QStringLiteral("Zip File Viewer"), {QStringLiteral("Index\tFile Name")});
    zipView->genericMenuClick(QStringLiteral("Delete Folder Structure (Recycle)"));
    EXPECT_TRUE(env.main.calls.isEmpty());
    EXPECT_FALSE(zipView->QUnloadTimer->isActive());
    delete zipView.data();
    folder = genericCommandsList(QStringLiteral("Files Within Selected Folder"), {header});
    folder->genericMenuClick(QStringLiteral("Delete Folder Structure (Recycle)"));
    EXPECT_EQ(env.main.calls, QStringList{QStringLiteral("shellFolderDelete")});
    EXPECT_TRUE(waitFor([&] { return folder.isNull(); }));
}

// The zip viewer removes the selected member from its archive at once and hides its row; the
// pending list file is not written. An archive reached through a link is refused.
TEST(GenericCommandsDelete, ZipViewerMemberDelete) {
    GenericCommandsEnv env;
    const QString zip = makeZip(env.dir, "A/B.zip", {{"docs/sub/x.txt", "xx"}, {"top.txt", "t"}});
    const QString link = env.dir.symLink(zip.toUtf8(), "A/link.zip");
    for (const QString& archive : {link, zip}) {
        const bool linked = archive == link;
        QPointer<GenericShellWindow> w = genericCommandsList(
            QStringLiteral("Zip File Viewer"),
            {QStringLiteral("Index\tFile Name\tFolder Path\tMethod"), QStringLiteral("0\tx.txt\tdocs\\sub\tDeflate"),
             QStringLiteral("1\ttop.txt\t\tDeflate")});
        const QFileInfo fi(archive);
        w->assignedPath = fi.path();
        w->assignedFile = fi.fileName();
        selectRows(w->Grid(0), {1});
        if (linked) TestEnv::answer(QStringLiteral("This file will be skipped"), QStringLiteral("OK"));
        env.main.calls.clear();
        w->genericMenuClick(QStringLiteral("Delete Selected File(s)"));
        const QStringList left = linked ? QStringList{"docs/sub/x.txt", "top.txt"} : QStringList{"top.txt"};
        EXPECT_EQ(zipMembers(zip), left);
        EXPECT_EQ(w->Grid(0)->RowHidden(1), !linked);
        EXPECT_EQ(env.pending.saves, 0);
        EXPECT_FALSE(QFileInfo::exists(cZappedFiles::listFile()));
        EXPECT_EQ(env.main.calls, QStringList{QStringLiteral("updateApplied")});
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        delete w.data();
    }
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
}

// The member of a duplicate list's row: folder cell, two blanks, the bracketed folder, the name.
TEST(GenericCommandsDelete, MemberRebuildAndPrefixes) {
    EXPECT_EQ(frmGeneric::memberRebuild(QStringLiteral("/A/B.zip\\  [docs/sub]/x.txt"), QStringLiteral("x.txt")),
              QStringLiteral("/A/B.zip\\docs/sub/x.txt"));
    EXPECT_EQ(frmGeneric::memberRebuild(QStringLiteral("/A/B.zip\\  [docs\\sub]/x.txt"), QStringLiteral("x.txt")),
              QStringLiteral("/A/B.zip\\docs/sub/x.txt"));
    EXPECT_EQ(frmGeneric::memberRebuild(QStringLiteral("/A/B.zip\\x.txt"), QStringLiteral("x.txt")), QStringLiteral("/A/B.zip\\x.txt"));
    EXPECT_EQ(frmGeneric::withoutDisplayPrefix(QStringLiteral("Renamed to: n.txt")), QStringLiteral("n.txt"));
    EXPECT_EQ(frmGeneric::withoutDisplayPrefix(QStringLiteral("Old Deleted: x.txt")), QStringLiteral("Old Deleted: x.txt"));
}

// Outside a folder view "Delete Selected File" places the window's current file whatever other
// rows are selected with it: with three rows picked by clicks the current one goes on the list
// once, and the window stays open.
TEST(GenericCommandsDelete, SelectedFilePlacesTheCurrentFileOnce) {
    GenericCommandsEnv env;
    const QString data = env.dir.folder("data");
    QStringList lines{QStringLiteral("#\tFile Name\tFolder Path\tExtension\tFile Type\tSize\tModified\tAccessed\tCreated\tAttributes")};
    int n = 0;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        env.dir.file(QByteArray("data/") + name, "x");
        lines << tabs({QString::number(++n), QString::fromLatin1(name), data, ".txt", "Text", "1", "", "", "", "A"});
    }
    QPointer<GenericShellWindow> w = genericCommandsList(QStringLiteral("Listing of Files"), lines);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    GridView* g = w->Grid(0);
    GridInput::click(*g, 1);
    GridInput::click(*g, 3, 1, Qt::ControlModifier);
    GridInput::click(*g, 2, 1, Qt::ControlModifier);
    ASSERT_EQ(g->SelectedRows(), 3);
    ASSERT_EQ(g->Row(), 2);
    env.pending.saves = 0;
    // The window offers the command for one row only; a caller hands it over by name (the explorer
    // passes the captions of its file menu it does not handle itself).
    w->genericMenuClick(QStringLiteral("Delete Selected File"));
    EXPECT_EQ(env.entries(), QStringList{data + QStringLiteral("/b.txt| File Delete|")});
    EXPECT_EQ(env.pending.saves, 1);
    QApplication::processEvents();
    EXPECT_TRUE(w && w->isVisible());
    delete w.data();
}

// The duplicates' folder view (its outline with the "Select" column, the folder in column 2):
// a member row of the file grid is sent under the folder of column 2, not the name beside it.
TEST(GenericCommandsDelete, DuplicatesFolderViewTakesTheFolderOfColumn2) {
    GenericCommandsEnv env;
    const QString zip = makeZip(env.dir, "A/B.zip", {{"docs/sub/x.txt", "xx"}, {"top.txt", "t"}});
    QPointer<GenericShellWindow> w = genericCommandsList(
        QStringLiteral("Folder View of Selected Files"),
        {QStringLiteral("0\t1\t2\t3\t4\t5\t6\t7\t8"), tabs({"1", "x.txt   [docs/sub]", "2", "", "", "", "", "", "ZIPPED"}),
         tabs({"2", "top.txt", "1", "", "", "", "", "", "ZIPPED"})});
    w->Caption(QStringLiteral("Folder View of Duplicate Files By Folder"));
    w->AllowMassDelete(true);
    GridView* o = w->Grid.exists(1) ? w->Grid(1) : w->Grid.load(1);
    o->Rows(0);
    o->Cols(5);
    o->AddItem(QStringLiteral("Select\tFolders\t\t\tFile Count"));
    o->AddItem(QStringLiteral("False\tB.zip\t") + zip + QStringLiteral("\t0|1|\t2"));
    o->FixedRows(1);
    o->Row(1);
    selectRows(w->Grid(0), {1, 2});
    w->genericMenuClick(QStringLiteral("Delete Selected File(s)"));
    QStringList got = env.entries();
    got.sort();
    EXPECT_EQ(genericCommandsText(got), genericCommandsText({zip + QStringLiteral("\\docs/sub/x.txt|Folder View of Selected Files|Z"),
                                                             zip + QStringLiteral("\\top.txt|Folder View of Selected Files|Z")}));
    delete w.data();
}
