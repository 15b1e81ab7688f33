// The duplicates pane in the real main window: searches of a fixture folder from the criteria
// panel, the two grids, the sorts, closing, and the reload of saved results.
#include "DuplicateSearchRun.h"
#include "shell/PanelFixture.h"
#include "ResultPaneToolsFixture.h"
#include "core/AppState.h"
#include "core/EntryText.h"
#include "panes/cFoundFiles.h"
#include "core/ProcessContext.h"
#include "files/cOfficeDoc.h"
#include "core/cResource.h"
#include "core/cStackTrace.h"
#include "panes/cDuplicates.h"
#include "platform/ArchiveMaker.h"
#include "platform/DialogService.h"
#include "platform/widgets/FolderTreeView.h"
#include "search/DuplicateFunnel.h"
#include "search/WordReader.h"
#include "search/cDups.h"
#include "search/cFindFiles.h"
#include "search/cSearchCriteria.h"
#include "support/DialogModeGuard.h"
#include "support/ProcessContextOverride.h"
#include "support/widgets/GridInput.h"
#include "support/widgets/Trigger.h"
#include "support/WaitFor.h"
#include "support/CfbBuilder.h"
#include "support/Mp3Builder.h"
#include "support/TestDir.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/ControlTag.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PictureBox.h"
#include "ui/criteria/SelectOpsControls.h"
#include "ui/criteria/cSelectOps.h"
#include "ui/generic/frmGeneric.h"
#include <QApplication>
#include <QHeaderView>
#include <QLocale>
#include <QTimer>
#include <algorithm>

namespace DuplicatesPaneTestParts {
const char* dupCaption(int op) {
    switch (op) {
    case 9: return "Microsoft Word Duplicate Content Search";
    case 30: return "MP3 Duplicate Content Search";
    default: return "Find Duplicate Files";
    }
}

int dupColumnOf(const GridView& grid, const QString& header) {
    for (int c = 0; c < grid.Cols(); ++c)
        if (grid.TextMatrix(0, c) == header) return c;
    return -1;
}

// The files grid's rows as "folder name" below the fixture root.
QStringList fileRows(const GridView& grid, const QString& root) {
    QStringList out;
    const int folder = dupColumnOf(grid, QStringLiteral("Folder Path"));
    const int name = dupColumnOf(grid, QStringLiteral("File Name"));
    for (int r = 1; r < grid.Rows(); ++r) {
        QString f = grid.TextMatrix(r, folder);
        f.remove(root);
        out << (name >= 0 ? f + grid.TextMatrix(r, name) : f);
    }
    return out;
}
}


using DuplicatesPaneTestParts::dupCaption;
using DuplicatesPaneTestParts::dupColumnOf;
using DuplicatesPaneTestParts::fileRows;

class DuplicatesPaneTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        dir.folder("searched");
        sessionOptions().defaultFolderPath(dir.path());
        showWithClient(900, 640);
        DialogService::instance().clearHistory();
    }
    // Opens the operation's panel on the fixture folder with a criterion (0-based option), presses
    // Process and runs the search.
    cDuplicates* search(int op, int option = 2) {
        return DuplicateSearchRun::search(*win, QString::fromLatin1(dupCaption(op)), root(), op == 1 ? option : -1);
    }
    void closeResults() { DuplicateSearchRun::closeResults(*win); }
    QString root() const { return dir.path("searched"); }
    TestDir dir;
};

// A content search: one row per set, the files of the first set listed, the title, the hidden
// columns; Close Results twice leaves nothing loaded.
TEST_F(DuplicatesPaneTest, SetsAndFilesThenCloseTwice) {
    dir.file("searched/one/a.txt", "same bytes");
    dir.file("searched/two/b.txt", "same bytes");
    dir.file("searched/one/c.dat", "other content 1");
    dir.file("searched/two/d.dat", "other content 1");
    dir.file("searched/e.txt", "alone");
    cDuplicates* pane = search(1, 2);
    ASSERT_TRUE(pane);
    GridView* sets = pane->setsGrid();
    GridView* files = pane->grid();
    ASSERT_TRUE(sets && files);
    EXPECT_EQ(sets, win->Grid.at(2));
    EXPECT_EQ(files, win->Grid.at(1));
    EXPECT_EQ(sets->Rows(), 3);
    EXPECT_EQ(win->LabelCtl.at(12)->text(), QStringLiteral("Duplicate Search Type: Duplicate Content"));
    // Criterion 3: "File Type", "loItem" and "hiItem" hidden.
    for (int c = 0; c < sets->Cols(); ++c) EXPECT_EQ(sets->ColHidden(c), c >= 4) << c;
    EXPECT_EQ(files->Rows(), 3);
    const QStringList listed = fileRows(*files, root());
    EXPECT_TRUE(listed == (QStringList{"/two/b.txt", "/one/a.txt"}) || listed == (QStringList{"/two/d.dat", "/one/c.dat"}))
        << listed.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(files->ColHidden(dupColumnOf(*files, QStringLiteral("Folder Path"))));
    EXPECT_TRUE(files->ColHidden(dupColumnOf(*files, QStringLiteral("HIDDENFILENAME"))));

    win->CommandCtl_Click(1);
    EXPECT_TRUE(win->QSpecialTimer->isActive());
    EXPECT_FALSE(win->Grid.exists(1));
    EXPECT_FALSE(win->Grid.exists(2));
    EXPECT_FALSE(pane->results());
    pane->clearClass();
    win->QSpecialTimer->stop();
    win->callStart();
    EXPECT_FALSE(win->cDuplicates);
}

// The title by operation and criterion; criterion 4 hides "File Type", 1 shows it.
TEST_F(DuplicatesPaneTest, TitlesAndHiddenColumns) {
    const QByteArray audio = Mp3Builder::frames(Mp3Builder::Header{}, 4);
    dir.file("searched/x/song.mp3", audio);
    dir.file("searched/y/song.mp3", audio);
    // Two copies of a Word document.
    DocBuilder doc;
    doc.pieces = {{QStringLiteral("One text.\r")}};
    dir.file("searched/x/note.doc", doc.build());
    dir.file("searched/y/note.doc", doc.build());
    // The reader of Office documents tells the Word search which files are Word documents.
    cOfficeDoc office;
    ScopedPublish<cOfficeDoc> publishOffice(&office);
    struct Case {
        int op;
        int option;
        const char* title;
        int fileTypeColumn;
        bool fileTypeHidden;
    };
    const Case cases[] = {
        {1, 0, "Duplicate Search Type: By File Name Only", 5, false},
        {1, 3, "Duplicate Search Type: Duplicate Name, ignoring File Type Extension", 5, true},
        {1, 1, "Duplicate Search Type: Exact Duplicates", 5, false},
        {30, 2, "Duplicate Search Type: MP3 Duplicate Content", 4, true},
        {9, 2, "Duplicate Search Type: MS Word Duplicate Content", 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        cDuplicates* pane = search(c.op, c.option);
        ASSERT_TRUE(pane);
        ASSERT_TRUE(pane->setsGrid());
        EXPECT_EQ(win->LabelCtl.at(12)->text(), QString::fromLatin1(c.title));
        EXPECT_EQ(pane->setsGrid()->TextMatrix(0, c.fileTypeColumn), QStringLiteral("File Type"));
        EXPECT_EQ(pane->setsGrid()->ColHidden(c.fileTypeColumn), c.fileTypeHidden);
        closeResults();
    }
}

namespace DuplicatesPaneTestParts {
// A word processor that reads every document as one text but reports those named "fail*" as
// unreadable, with a cause.
class ReportingWordReader : public WordReader {
public:
    explicit ReportingWordReader(Report report) : m_report(std::move(report)) {}
    QString calcWordMD5(const QString& path) override {
        if (!path.section(QLatin1Char('/'), -1).startsWith(QLatin1String("fail"))) return QStringLiteral("one text");
        m_report(path, QStringLiteral("5=Cannot open"));
        return QStringLiteral("ERROR IN WORD");
    }
    qint32 wordCount() const override { return 2; }
    qint32 paraCount() const override { return 1; }
    qint32 charCount() const override { return 9; }

private:
    Report m_report;
};
struct ReportingWordInstall {
    ReportingWordInstall() : kept(WordReader::make) {
        WordReader::make = [](WordReader::Report r) { return std::make_unique<ReportingWordReader>(std::move(r)); };
    }
    ~ReportingWordInstall() { WordReader::make = kept; }
    ReportingWordInstall(const ReportingWordInstall&) = delete;  // puts the program's reader back once
    ReportingWordInstall& operator=(const ReportingWordInstall&) = delete;
    decltype(WordReader::make) kept;
};
}  // namespace DuplicatesPaneTestParts

// A Word search that bypassed a document says where the list of such documents is: one box, OK
// only, the program's title, the workspace's "Exception.txt" named; the readable copies make a set.
TEST_F(DuplicatesPaneTest, WordSearchNamesTheExceptionList) {
    DuplicatesPaneTestParts::ReportingWordInstall reader;
    cOfficeDoc office;
    ScopedPublish<cOfficeDoc> publishOffice(&office);
    DocBuilder doc;
    doc.pieces = {{QStringLiteral("One text.\r")}};
    dir.file("searched/x/note.doc", doc.build());
    dir.file("searched/y/note.doc", doc.build());
    dir.file("searched/y/fail.doc", doc.build());
    const QString box = QStringLiteral("An Exception List of Documents Bypassed has been created at: ") + AppState::workspaceFolder +
                        QStringLiteral("/Exception.txt");
    TestEnv::answer(box, QStringLiteral("OK"));
    cDuplicates* pane = search(9);
    ASSERT_TRUE(pane && pane->setsGrid());
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    const QStringList boxes = DialogService::instance().history().filter(QStringLiteral("Exception List"));
    ASSERT_EQ(boxes.size(), 1);
    const QStringList fields = boxes.first().split(QLatin1Char('\t'));
    ASSERT_GE(fields.size(), 4);
    EXPECT_EQ(fields[1], QStringLiteral("Kavrix 4"));
    EXPECT_EQ(fields[2], QStringLiteral("OK"));
    EXPECT_EQ(fields[3], box);
    EXPECT_TRUE(QFile::exists(AppState::workspaceFolder + QStringLiteral("/Exception.txt")));
    EXPECT_EQ(pane->setsGrid()->Rows(), 2);
    closeResults();
}

// An MP3 duplicate search lists the sizes of the audio without tags, but the file-information
// report names a file and gives that file's size, from the menu and on the next row alike.
TEST_F(DuplicatesPaneTest, Mp3FileInformationGivesTheFilesSize) {
    const QByteArray audio = Mp3Builder::frames(Mp3Builder::Header{}, 4);
    const QByteArray tagged = audio + Mp3Builder::id3v1("A title");
    const QByteArray retagged = Mp3Builder::id3v2(3, {{"TIT2", Mp3Builder::text("Another title")}}) + audio;
    dir.file("searched/x/song.mp3", tagged);
    dir.file("searched/y/song.mp3", retagged);
    cDuplicates* pane = search(30);
    ASSERT_TRUE(pane && pane->setsGrid());
    GridView* files = pane->grid();
    ASSERT_EQ(files->Rows(), 3);
    const int sizeColumn = dupColumnOf(*files, QStringLiteral("Size"));
    auto sizeText = [](qint64 size) {
        return QStringLiteral("  ") + QLocale().toString(size) + QStringLiteral(" Bytes") +
               (size >= 1024 ? QStringLiteral("  [ ") + QLocale().toString(size / 1024) + QStringLiteral(" KBytes ]") : QString());
    };
    auto reportSize = []() -> QString {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* g = qobject_cast<frmGeneric*>(w); g && g->isVisible() && g->Caption() == QLatin1String("File Information"))
                for (int r = 0; r < g->Grid(0)->Rows(); ++r)
                    if (g->Grid(0)->TextMatrix(r, 0) == QLatin1String("Size: ")) return g->Grid(0)->TextMatrix(r, 1);
        return QStringLiteral("<no report>");
    };
    GridInput::click(*files, 1);
    const bool firstIsX = files->TextMatrix(1, dupColumnOf(*files, QStringLiteral("Folder Path"))).endsWith(QLatin1String("/x/"));
    const QByteArray& first = firstIsX ? tagged : retagged;
    const QByteArray& second = firstIsX ? retagged : tagged;
    // The grid keeps the size of the audio alone.
    EXPECT_EQ(files->TextMatrix(1, sizeColumn), QLocale().toString(audio.size()));
    win->menuProcess(QStringLiteral("File Information"));
    EXPECT_EQ(reportSize(), sizeText(first.size()));
    GridInput::click(*files, 2);
    EXPECT_EQ(reportSize(), sizeText(second.size()));
    closeResults();
}

// The files grid's columns follow the criterion and the sets selected: by name or exact copy one
// set shows no "File Name" (its files share the name), a second set picked with Ctrl adds it; by
// content it is always there.
TEST_F(DuplicatesPaneTest, FilesColumnsFollowTheSelectedSets) {
    dir.file("searched/a/f.bin", "one");
    dir.file("searched/b/f.bin", "one");
    dir.file("searched/c/g.bin", "second");
    dir.file("searched/d/g.bin", "second");
    auto leading = [](const GridView& g) {
        QStringList out;
        for (int c = 0; c < g.Cols() && out.size() < 3; ++c)
            if (!g.ColHidden(c)) out << g.TextMatrix(0, c);
        return out;
    };
    struct Case {
        const char* name;
        int option;  // 0-based, as the criteria panel lists them
        QStringList oneSet, twoSets;
    };
    const Case cases[] = {
        {"by name", 0, {"#", "Folder Path", "Extension"}, {"#", "File Name", "Folder Path"}},
        {"exact", 1, {"#", "Folder Path", "Extension"}, {"#", "File Name", "Folder Path"}},
        {"content", 2, {"#", "File Name", "Folder Path"}, {"#", "File Name", "Folder Path"}},
        {"name without extension", 3, {"#", "File Name", "Folder Path"}, {"#", "File Name", "Folder Path"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cDuplicates* pane = search(1, c.option);
        ASSERT_TRUE(pane && pane->setsGrid());
        GridView* sets = pane->setsGrid();
        GridView* files = pane->grid();
        ASSERT_EQ(sets->Rows(), 3);
        EXPECT_EQ(files->Rows(), 3);
        EXPECT_EQ(leading(*files), c.oneSet);
        GridInput::click(*sets, 2, 1, Qt::ControlModifier);
        ASSERT_EQ(GridInput::selected(*sets), (QList<int>{1, 2}));
        EXPECT_EQ(files->Rows(), 5);
        EXPECT_EQ(leading(*files), c.twoSets);
        closeResults();
    }
}

// Two names of one file (a hard link) are two names the user sees: by name, with or without the
// extension, the set lists both; by content the second name is no second copy and is left out.
TEST_F(DuplicatesPaneTest, HardLinkedNamesBySearchCriterion) {
    dir.file("searched/one/Report.txt", "abc");
    dir.hardLink("searched/one/Report.txt", "searched/three/Report.txt");
    dir.file("searched/two/report.txt", "abc");
    const struct {
        const char* name;
        int option;  // 0-based, as the criteria panel lists them
        int files;
    } cases[] = {{"by name", 0, 3}, {"exact", 1, 2}, {"content", 2, 2}, {"name without extension", 3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cDuplicates* pane = search(1, c.option);
        ASSERT_TRUE(pane && pane->setsGrid());
        GridView* sets = pane->setsGrid();
        ASSERT_EQ(sets->Rows(), 2);
        EXPECT_EQ(sets->TextMatrix(1, dupColumnOf(*sets, QStringLiteral("Count"))), QString::number(c.files));
        GridInput::click(*sets, 1);
        const QStringList listed = fileRows(*pane->grid(), root());
        EXPECT_EQ(listed.size(), c.files) << listed.join(QLatin1Char(',')).toStdString();
        // One set by name shows no "File Name": its files share the name.
        const bool second = std::any_of(listed.begin(), listed.end(), [](const QString& r) { return r.startsWith(QStringLiteral("/three/")); });
        EXPECT_EQ(second, c.files == 3) << listed.join(QLatin1Char(',')).toStdString();
        closeResults();
    }
}

// A name may hold any byte but "/": "|", "%" and a blank inside names keep their sets whole by
// every criterion, the sets a content peer (jdupes) finds in the same folder, and no box comes up.
TEST_F(DuplicatesPaneTest, NamesHoldingSeparatorsKeepTheirSets) {
    for (const char* folder : {"one", "two"}) {
        dir.file(QStringLiteral("searched/%1/a|b.txt").arg(QLatin1String(folder)), "bar content");
        dir.file(QStringLiteral("searched/%1/sp ace|p%ct.h").arg(QLatin1String(folder)), "percent content");
        dir.file(QStringLiteral("searched/%1/x%7cy.dat").arg(QLatin1String(folder)), "escaped-looking content");
    }
    dir.file("searched/one/alone.txt", "nothing like it");
    const QStringList expected = {"/one/a|b.txt,/two/a|b.txt", "/one/sp ace|p%ct.h,/two/sp ace|p%ct.h",
                                  "/one/x%7cy.dat,/two/x%7cy.dat"};
    // (A name search shows the set by its key, the name in lower case: the names are so already.)
    const struct {
        const char* name;
        int option;  // 0-based, as the criteria panel lists them
    } cases[] = {{"by name", 0}, {"exact", 1}, {"content", 2}, {"name without extension", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogService::instance().clearHistory();
        cDuplicates* pane = search(1, c.option);
        ASSERT_TRUE(pane && pane->setsGrid());
        EXPECT_TRUE(DialogService::instance().history().empty());
        GridView* sets = pane->setsGrid();
        const int setName = dupColumnOf(*sets, QStringLiteral("File Name"));
        QStringList found;
        for (int r = 1; r < sets->Rows(); ++r) {
            GridInput::click(*sets, r);
            GridView* files = pane->grid();
            const int folder = dupColumnOf(*files, QStringLiteral("Folder Path"));
            const int name = dupColumnOf(*files, QStringLiteral("File Name"));
            QStringList set;
            for (int f = 1; f < files->Rows(); ++f) {
                QString path = files->TextMatrix(f, folder);
                path.remove(root());
                set << path + (name >= 0 ? files->TextMatrix(f, name) : sets->TextMatrix(r, setName));
            }
            set.sort();
            found << set.join(QLatin1Char(','));
        }
        found.sort();
        EXPECT_EQ(found, expected) << found.join(QLatin1Char(' ')).toStdString();
        closeResults();
    }
}

// A duplicate search leaves out the folders of both exclusion lists; the file finder only those
// every search leaves out.
TEST_F(DuplicatesPaneTest, DuplicateExclusionsLeaveOtherSearchesAlone) {
    for (const char* f : {"searched/a/same.txt", "searched/b/same.txt", "searched/dups/same.txt", "searched/all/same.txt"})
        dir.file(f, "abc");
    sessionOptions().ExcludeFoldersAll(EntryText::escapePath(dir.path("searched/all")) + QLatin1Char('|'));
    sessionOptions().ExcludeFoldersDuplicates(EntryText::escapePath(dir.path("searched/dups")) + QLatin1Char('|'));
    auto folders = [&](const GridView& grid) {
        QStringList out;
        for (const QString& row : fileRows(grid, root())) out << row.left(row.lastIndexOf(QLatin1Char('/')) + 1);
        out.sort();
        return out;
    };
    DuplicateSearchRun::search(*win, QStringLiteral("File Finder"), root(), -1);
    auto* finder = dynamic_cast<cFoundFiles*>(win->cFoundFiles.get());
    ASSERT_TRUE(finder && finder->grid());
    EXPECT_EQ(folders(*finder->grid()), (QStringList{"/a/", "/b/", "/dups/"}));
    closeResults();
    for (const int option : {0, 2}) {
        SCOPED_TRACE(option);
        cDuplicates* pane = search(1, option);
        ASSERT_TRUE(pane && pane->setsGrid());
        ASSERT_EQ(pane->setsGrid()->Rows(), 2);
        GridInput::click(*pane->setsGrid(), 1);
        EXPECT_EQ(folders(*pane->grid()), (QStringList{"/a/", "/b/"}));
        closeResults();
    }
}

// A held Down rebuilds the files list once, at its release; the first list is by "Folder Path"
// descending, and a sort the user gave the files grid stays for the next set.
TEST_F(DuplicatesPaneTest, HeldKeyAndKeptSort) {
    for (int s = 0; s < 4; ++s) {
        const QByteArray body = "set " + QByteArray::number(s);
        dir.file("searched/a" + QByteArray::number(s) + "/f.bin", body + "-");
        dir.file("searched/b" + QByteArray::number(s) + "/f.bin", body + "-");
        dir.file("searched/c" + QByteArray::number(s) + "/g.bin", body + "-" + QByteArray(10 + s, 'z'));
        dir.file("searched/d" + QByteArray::number(s) + "/g.bin", body + "-" + QByteArray(10 + s, 'z'));
    }
    cDuplicates* pane = search(1, 0);  // by name: f.bin and g.bin, eight copies each
    ASSERT_TRUE(pane);
    GridView* sets = pane->setsGrid();
    GridView* files = pane->grid();
    ASSERT_EQ(sets->Rows(), 3);
    ASSERT_EQ(files->Rows(), 9);
    const int folder = dupColumnOf(*files, QStringLiteral("Folder Path"));
    EXPECT_GT(files->TextMatrix(1, folder), files->TextMatrix(8, folder));  // descending

    const int before = pane->rebuildCount();
    pane->Grid_KeyDown(2, 40);
    sets->Row(2);
    QApplication::processEvents();
    sets->Row(1);
    QApplication::processEvents();
    sets->Row(2);
    QApplication::processEvents();
    EXPECT_EQ(pane->rebuildCount(), before);
    pane->Grid_KeyUp(2, 40);
    EXPECT_EQ(pane->rebuildCount(), before + 1);

    // The user sorts the files by size ascending; the other set keeps that sort.
    int order = 1;
    pane->Grid_Sort(1, QStringLiteral("Folder Path"), order);
    order = 1;
    pane->Grid_Sort(1, QStringLiteral("Size"), order);
    EXPECT_EQ(pane->engine()->lastSortCol(), QStringLiteral("Size"));
    const qint32 kept = pane->engine()->lastSortOrder();
    sets->Row(1);
    QApplication::processEvents();
    pane->Grid_AfterSelChange(2);
    EXPECT_EQ(pane->engine()->lastSortCol(), QStringLiteral("Size"));
    EXPECT_EQ(pane->engine()->lastSortOrder(), kept);
    EXPECT_EQ(pane->paneSortColumn(), QStringLiteral("Size"));

    // A click on a header of the files grid sorts it and selects its first row, whichever row
    // was current.
    GridInput::click(*files, 4);
    ASSERT_EQ(files->Row(), 4);
    QHeaderView* header = files->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(folder) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    EXPECT_EQ(pane->paneSortColumn(), QStringLiteral("Folder Path"));
    EXPECT_EQ(files->Row(), 1);
    EXPECT_EQ(GridInput::selected(*files), QList<int>{1});
    closeResults();
}

// A sort of the sets grid that names no column sorts by the first column after "#" with order 1:
// "Each File" for the content criterion, "File Name" for the others. The sets of a name search
// come by name already, so the set list turns that order round at the repeated request.
TEST_F(DuplicatesPaneTest, SetsSortWithoutAColumnTakesTheFirstColumn) {
    dir.file("searched/p/b.bin", QByteArray(30, 'b'));
    dir.file("searched/q/b.bin", QByteArray(30, 'b'));
    dir.file("searched/p/c.bin", QByteArray(10, 'c'));
    dir.file("searched/q/c.bin", QByteArray(10, 'c'));
    dir.file("searched/p/a.bin", QByteArray(20, 'a'));
    dir.file("searched/q/a.bin", QByteArray(20, 'a'));
    const struct {
        int option;
        const char* column;
        QStringList cells;
    } cases[] = {{0, "File Name", {"c.bin", "b.bin", "a.bin"}}, {2, "Each File", {"10", "20", "30"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        cDuplicates* pane = search(1, c.option);
        ASSERT_TRUE(pane);
        GridView* sets = pane->setsGrid();
        int order = 2;
        pane->Grid_Sort(2, QString(), order);
        EXPECT_EQ(pane->paneSortColumn(), QString::fromLatin1(c.column));
        EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), QStringLiteral("Sorting Complete on ") + QString::fromLatin1(c.column));
        const int col = dupColumnOf(*sets, QString::fromLatin1(c.column));
        QStringList cells;
        for (int r = 1; r < sets->Rows(); ++r) cells << sets->TextMatrix(r, col);
        EXPECT_EQ(cells, c.cells);
        closeResults();
    }
}

// The saved results file: reloaded into the pane; closing asks whether it stays. No deletes
// it; Yes and an unattended run keep it.
TEST_F(DuplicatesPaneTest, ReloadAndKeepOrDelete) {
    dir.file("searched/p/one.txt", "copy");
    dir.file("searched/q/one.txt", "copy");
    dir.file("searched/r/two,x.txt", "second");
    dir.file("searched/s/two,x.txt", "second");
    const QString saved = cDuplicates::savedResultsPath();
    const QString p = root() + QStringLiteral("/");
    const QByteArray text = ("3\r\n\"Dup Set\",\"File Name\",\"Folder Path\",\"ZipHolder\"\r\n"
                             "1,\"one.txt\",\"" + p + "p/,\"\r\n"
                             "1,\"one.txt\",\"" + p + "q/,\"\r\n"
                             "2,\"two%2Cx.txt\",\"" + p + "r/,\"\r\n"
                             "2,\"two%2Cx.txt\",\"" + p + "s/,\"\r\n\r\n").toUtf8();
    struct Case {
        const char* name;
        const char* answer;  // nullptr: an unattended run
        bool kept;
    };
    for (const Case& c : {Case{"no", "No", false}, Case{"yes", "Yes", true}, Case{"unattended", nullptr, true}}) {
        SCOPED_TRACE(c.name);
        QDir().mkpath(QFileInfo(saved).path());
        QFile f(saved);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        win->reloadSavedDupSearch();
        auto* pane = dynamic_cast<cDuplicates*>(win->cDuplicates.get());
        ASSERT_TRUE(pane);
        ASSERT_TRUE(pane->setsGrid());
        EXPECT_EQ(pane->setsGrid()->Rows(), 3);
        EXPECT_EQ(win->LabelCtl.at(12)->text(), QStringLiteral("Duplicate Search Type: Duplicate Content"));
        EXPECT_EQ(pane->results()->fileSizeTotal(), 4 + 4 + 6 + 6);
        std::optional<DialogModeGuard> unattended;
        if (c.answer) TestEnv::answer(QStringLiteral("Keep Saved Duplicate Search Results?"), QString::fromLatin1(c.answer));
        else unattended.emplace(DialogService::Mode::Unattended);
        DialogService::instance().clearHistory();
        closeResults();
        unattended.reset();
        EXPECT_FALSE(win->cDuplicates);
        EXPECT_EQ(QFile::exists(saved), c.kept);
        // The question as the user reads it: a Yes/No box titled with the program's title.
        const QStringList& boxes = DialogService::instance().history();
        ASSERT_EQ(boxes.size(), 1);
        const QStringList box = boxes.first().split(QLatin1Char('\t'));
        EXPECT_EQ(box.value(1), QStringLiteral("Kavrix 4"));
        EXPECT_EQ(box.value(2), QStringLiteral("Yes|No"));
        EXPECT_EQ(box.value(3), QStringLiteral("Keep Saved Duplicate Search Results?  Select YES to Retain, NO to Delete the Saved Results"));
    }
}

// Reload Previous Search on the criteria panel shows the saved results; Close Results then goes
// to the home screen and stays there: the reload is done once.
TEST_F(DuplicatesPaneTest, ReloadFromThePanelThenCloseGoesHome) {
    dir.file("searched/p/one.txt", "copy");
    dir.file("searched/q/one.txt", "copy");
    const QString saved = cDuplicates::savedResultsPath();
    const QString p = root() + QStringLiteral("/");
    QDir().mkpath(QFileInfo(saved).path());
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(("3\r\n\"Dup Set\",\"File Name\",\"Folder Path\",\"ZipHolder\"\r\n"
             "1,\"one.txt\",\"" + p + "p/,\"\r\n"
             "1,\"one.txt\",\"" + p + "q/,\"\r\n\r\n").toUtf8());
    f.close();
    win->callStart();
    ASSERT_TRUE(win->cAppWaiting);
    ASSERT_TRUE(trigger(*win, QStringLiteral("Find Duplicate Files")));
    ASSERT_TRUE(win->cSelectOps);
    ASSERT_TRUE(press(*win, QStringLiteral("Reload Previous Search")));
    ASSERT_TRUE(waitFor([&] {
        auto* pane = dynamic_cast<cDuplicates*>(win->cDuplicates.get());
        return pane && pane->setsGrid() && pane->setsGrid()->Rows() == 2;
    }));
    EXPECT_FALSE(win->cSelectOps);
    TestEnv::answer(QStringLiteral("Keep Saved Duplicate Search Results?"), QStringLiteral("Yes"));
    ASSERT_TRUE(press(*win, QStringLiteral("        Close Results")));
    // The home timer runs its firing through before it is seen idle again.
    EXPECT_TRUE(win->QSpecialTimer->isActive());
    ASSERT_TRUE(waitFor([&] { return !win->QSpecialTimer->isActive(); }));
    EXPECT_TRUE(win->cAppWaiting);
    EXPECT_FALSE(win->cDuplicates);
    EXPECT_TRUE(QFile::exists(saved));
}

namespace DuplicatesPaneTestParts {
struct DupGeometry {
    int left, top, width, height;
    bool operator==(const DupGeometry&) const = default;
};
DupGeometry dupGeometry(const QWidget* w) { return {leftTw(w), topTw(w), widthTw(w), heightTw(w)}; }
// A position in twips as a widget holds it: whole pixels.
int dupTw(int twips) { return pixelsToTwips(twipsToPixels(twips)); }
std::ostream& operator<<(std::ostream& os, const DupGeometry& g) {
    return os << g.left << ',' << g.top << ',' << g.width << ',' << g.height;
}
}
using DuplicatesPaneTestParts::dupGeometry;
using DuplicatesPaneTestParts::DupGeometry;
using DuplicatesPaneTestParts::dupTw;

// The two columns in twips, the controls of the pane area and the hidden tools panel; a second
// build loads nothing.
TEST_F(DuplicatesPaneTest, ControlsAndLayout) {
    dir.file("searched/one/a.txt", "same bytes");
    dir.file("searched/two/a.txt", "same bytes");
    cDuplicates* pane = search(1, 2);
    ASSERT_TRUE(pane && pane->setsGrid());
    const int inner = pixelsToTwips(win->QWinChild->contentsRect().width());
    const int innerHeight = pixelsToTwips(win->QWinChild->contentsRect().height());
    GridView* sets = pane->setsGrid();
    GridView* files = pane->grid();
    const int top = dupTw(500);
    const int height = dupTw(innerHeight - 1000);
    // The sets grid is at least 3900 wide, wider when its columns up to "Size" need it.
    const int border = widthTw(sets);
    EXPECT_GE(border, 3900);
    EXPECT_EQ(dupGeometry(sets), (DupGeometry{0, top, border, height}));
    EXPECT_EQ(dupGeometry(pane->splitBar()), (DupGeometry{border, top, 90, height}));
    EXPECT_TRUE(pane->splitBar()->isVisible());
    EXPECT_TRUE(pane->dragLine()->isHidden());
    EXPECT_EQ(dupGeometry(files), (DupGeometry{border + 90, top, inner - border - 90, height}));
    EXPECT_EQ(win->SplitBar.at(1), pane->splitBar());
    EXPECT_EQ(win->DragLine.at(1), pane->dragLine());

    QPushButton* close = win->CommandCtl.at(1);
    QPushButton* again = win->CommandCtl.at(9);
    EXPECT_EQ(again->text(), QStringLiteral("Re-Process"));
    EXPECT_EQ(dupGeometry(close).left, dupTw(inner - 1900));
    EXPECT_EQ(dupGeometry(again).left, dupTw(dupTw(inner - 1900) - 1300));
    EXPECT_TRUE(close->isVisible() && again->isVisible());
    EXPECT_EQ(dupGeometry(win->ImageCtl.at(4)), (DupGeometry{dupTw(100), top + height, 480, 480}));
    EXPECT_EQ(dupGeometry(win->LabelCtl.at(7)), (DupGeometry{dupTw(dupTw(100) + 630), dupTw(top + height + 100), dupTw(2525), 540}));
    EXPECT_EQ(win->LabelCtl.at(7)->text(), QStringLiteral("1 Duplicate Sets Found"));
    EXPECT_EQ(dupGeometry(win->pic.at(1)).left, border + 90);
    EXPECT_EQ(dupGeometry(win->pic.at(1)).width, inner - border - 90);

    // The top menus: the result menus and the duplicate tools.
    for (int g = 0; g <= 12; ++g)
        EXPECT_EQ(win->Qmenu1[g]->menuAction()->isVisible(), g == 1 || g == 6 || g == 7 || g == 11 || g == 12) << g;

    // The tools panel: built, hidden, only its close button marked to show.
    ASSERT_EQ(pane->toolsPanel(), win->pic.at(3));
    EXPECT_TRUE(pane->toolsPanel()->isHidden());
    EXPECT_EQ(dupGeometry(pane->toolsPanel()).width, inner - border - 90);
    for (int n : {2, 3, 4, 5, 6, 7, 8, 10}) EXPECT_EQ(win->CommandCtl.at(n)->isHidden(), n != 3) << n;
    EXPECT_EQ(win->CommandCtl.at(10)->text(), QStringLiteral("Save Search Results"));
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(win->Opt.at(n)->isHidden()) << n;
    EXPECT_EQ(win->Opt.at(2)->text(), QStringLiteral("Date Accessed"));
    EXPECT_TRUE(win->ListCtl.at(1)->isHidden());
    EXPECT_EQ(win->LabelCtl.at(8)->text(), QStringLiteral("Duplicate File Deletion Tools"));
    EXPECT_TRUE(win->LabelCtl.at(9)->text().contains(QStringLiteral("\n\nTo use a tool")));
    EXPECT_TRUE(win->LabelCtl.at(11)->isHidden());

    const int buttons = win->CommandCtl.count();
    const int labels = win->LabelCtl.count();
    pane->widgetsLoad(QStringLiteral("again"));
    EXPECT_EQ(win->CommandCtl.count(), buttons);
    EXPECT_EQ(win->LabelCtl.count(), labels);
    pane->widgetsSet();
    EXPECT_EQ(dupGeometry(files).left, border + 90);
    closeResults();
}

// Dragging the border: the line follows within 90 twips of either side, the grids move on the
// release, the tools panel goes with the files grid, and the next layout puts the border back.
TEST_F(DuplicatesPaneTest, SplitBarDrag) {
    dir.file("searched/one/a.txt", "same bytes");
    dir.file("searched/two/a.txt", "same bytes");
    cDuplicates* pane = search(1, 2);
    ASSERT_TRUE(pane && pane->setsGrid());
    const int inner = pixelsToTwips(win->QWinChild->contentsRect().width());
    GridView* sets = pane->setsGrid();
    GridView* files = pane->grid();
    pane->widgetsSet();
    const int border = widthTw(sets);
    EXPECT_GE(border, 3900);
    struct Case {
        const char* name;
        int moveTo;  // x across the bar, twips
        int line;    // where the drag line stands
        bool toolsOpen;
    };
    const Case cases[] = {
        {"right", 600, border + 600, false},
        {"too far left", 45 - border, border, false},
        {"too far right", inner, inner - 90, false},
        {"tools open", -900, border - 900, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pane->widgetsSet();
        pane->toolsPanel()->setVisible(c.toolsOpen);
        files->setFocus();
        win->SplitBar_MouseDown(1, 1, 0, 0, 0);
        EXPECT_TRUE(pane->dragging());
        EXPECT_TRUE(pane->dragLine()->isVisible());
        win->SplitBar_MouseMove(1, 1, 0, c.moveTo, 0);
        EXPECT_EQ(leftTw(pane->dragLine()), c.line);
        EXPECT_EQ(leftTw(sets) + widthTw(sets), border);  // nothing else moves before the release
        win->SplitBar_MouseUp(1, 1, 0, c.moveTo, 0);
        EXPECT_FALSE(pane->dragging());
        EXPECT_TRUE(pane->dragLine()->isHidden());
        EXPECT_EQ(leftTw(pane->splitBar()), c.line);
        EXPECT_EQ(widthTw(sets), c.line);
        EXPECT_EQ(leftTw(files), c.line + 90);
        EXPECT_EQ(widthTw(files), inner - c.line - 90);
        if (c.toolsOpen) EXPECT_EQ(leftTw(pane->toolsPanel()), c.line + 90);
        if (c.toolsOpen) EXPECT_EQ(widthTw(pane->toolsPanel()), widthTw(files));
        // Without a tool the sets grid takes the keyboard; an open tool leaves it where it was.
        EXPECT_EQ(QApplication::focusWidget() == sets, !c.toolsOpen);
    }
    pane->toolsPanel()->hide();
    pane->widgetsSet();
    EXPECT_EQ(widthTw(sets), border);
    EXPECT_EQ(leftTw(files), border + 90);
    closeResults();
}

// The hand-backs reach the result set too, so a rebuilt files list keeps them; the drive list
// prepares the tool's buttons; the File Tools menu follows the file list's visibility.
TEST_F(DuplicatesPaneTest, HandBacksDriveListAndFileMenu) {
    dir.file("searched/one/a.txt", "same bytes");
    dir.file("searched/two/a.txt", "same bytes");
    cDuplicates* pane = search(1, 2);
    ASSERT_TRUE(pane && pane->engine());
    ASSERT_EQ(pane->engine()->filesFound(), 2);
    pane->engine()->filePointer(0);
    const QString before = pane->engine()->fileName();
    pane->renameFile(-999, QStringLiteral("/x/never.txt"));
    pane->renameFile(0, root() + QStringLiteral("/one/renamed.txt"));
    pane->updateMovedStatus(1);
    pane->triggerUpdate(QStringLiteral("test"));
    cFindFiles* list = pane->engine();
    QStringList names;
    for (qint32 e = 0; e < list->filesFound(); ++e) {
        list->filePointer(e);
        names << list->fileName() + (list->fileMoved() ? QStringLiteral(" moved") : QString());
    }
    EXPECT_EQ(names, (QStringList{"renamed.txt", before + " moved"})) << before.toStdString();

    // An empty drive list changes nothing; a picked drive enables and places the buttons.
    QPushButton* confirm = win->CommandCtl.at(2);
    confirm->setEnabled(false);
    pane->listbox_Click();
    EXPECT_FALSE(confirm->isEnabled());
    EXPECT_TRUE(win->LabelCtl.at(11)->text().isEmpty());
    win->ListCtl.at(1)->addItem(QStringLiteral("/"));
    moveTw(win->CommandCtl.at(3), 600, 300);
    moveTw(win->ListCtl.at(1), 600, 1500);
    pane->listbox_Click();
    EXPECT_TRUE(confirm->isEnabled());
    EXPECT_TRUE(win->LabelCtl.at(11)->text().endsWith(QStringLiteral("\n\nWhen ready to proceed with the deletion, press the Confirmation Button.")));
    QPushButton* inList = win->CommandCtl.at(5);
    QPushButton* byFolder = win->CommandCtl.at(4);
    EXPECT_EQ(dupGeometry(inList), (DupGeometry{600, 1500, dupTw(2500), heightTw(inList)}));
    EXPECT_EQ(dupGeometry(byFolder).left, 600);
    EXPECT_EQ(dupGeometry(byFolder).top, dupTw(1550 + heightTw(inList)));
    EXPECT_FALSE(inList->isHidden() || byFolder->isHidden());

    // While a tool covers the files grid the File Tools menu offers no file items.
    pane->fileListVisible(false);
    win->setFileMenu(false, QStringLiteral(".zz1"), root() + QStringLiteral("/two/"), QStringLiteral("a.txt"), QStringLiteral("t"), 1, false, false);
    EXPECT_FALSE(win->Qmenu1g[1]->isVisible());
    pane->fileListVisible(true);
    win->setFileMenu(false, QStringLiteral(".zz2"), root() + QStringLiteral("/two/"), QStringLiteral("a.txt"), QStringLiteral("t"), 1, false, false);
    EXPECT_TRUE(win->Qmenu1g[1]->isVisible());
    closeResults();
}

// A second export to a grid closes the first window: one per pane.
TEST_F(DuplicatesPaneTest, PassedGridKeepsOneWindow) {
    dir.file("searched/one/a.txt", "same bytes");
    dir.file("searched/two/a.txt", "same bytes");
    cDuplicates* pane = search(1, 2);
    ASSERT_TRUE(pane);
    QStringList log;
    std::vector<std::weak_ptr<RecordingTool>> made;
    FunctionFactory::Scoped generic(QStringLiteral("frmGeneric"), [&] {
        auto tool = std::make_shared<RecordingTool>(QStringLiteral("frmGeneric"), static_cast<int>(made.size()) + 1,
                                                    QStringLiteral("killSpecialGrid"), &log);
        made.push_back(tool);
        return tool;
    });
    pane->passedGrid();
    pane->passedGrid();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(made[0].expired());
    std::shared_ptr<RecordingTool> second = made[1].lock();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->windowOpen());
    EXPECT_EQ(pane->window(cResultPane::Window::SpecialGrid), second.get());
    second.reset();
    closeResults();
}

// "Rename Multiple Files" gives the bulk renaming tool the pane's duplicate criterion (here 1,
// file name only), which words the tool's completion message.
TEST_F(DuplicatesPaneTest, BulkRenameGetsTheCriterion) {
    dir.file("searched/one/a.txt", "same bytes");
    dir.file("searched/two/a.txt", "other bytes");
    struct RenameRecorder : RecordingTool {
        using RecordingTool::RecordingTool;
        void dupOptions(qint32 option) override { note(QStringLiteral("dupOptions:") + QString::number(option)); }
    };
    QStringList log;
    FunctionFactory::Scoped rename(QStringLiteral("frmRename"), [&] {
        return std::make_shared<RenameRecorder>(QStringLiteral("frmRename"), 1, QStringLiteral("KillBulkRename"), &log);
    });
    cDuplicates* pane = search(1, 0);
    ASSERT_TRUE(pane);
    GridView* files = pane->grid();
    ASSERT_GE(files->Rows(), 3);
    files->Select(1, 0, 2, files->Cols() - 1);
    ASSERT_TRUE(pane->processBulkRename());
    EXPECT_TRUE(log.contains(QStringLiteral("frmRename#1.dupOptions:1"))) << log.join(QLatin1Char(',')).toStdString();
    closeResults();
}

// The full-text pop-up takes the frame picture and its size, without a border, hidden, and the
// picture's work file goes. When that file cannot be written the resource object reports its own
// failure; the pop-up then keeps no picture and the pane adds no box of its own.
TEST_F(DuplicatesPaneTest, PopupFramePicture) {
    dir.file("searched/one/a.txt", "same bytes");
    dir.file("searched/two/a.txt", "same bytes");
    cDuplicates* pane = search(1, 2);
    ASSERT_TRUE(pane);
    PictureBox* popup = win->pic.at(2);
    ASSERT_FALSE(popup->picture().isNull());
    EXPECT_EQ(popup->size(), popup->picture().size());
    EXPECT_EQ(popup->borderStyle(), 0);
    EXPECT_TRUE(popup->isHidden());
    EXPECT_FALSE(QFile::exists(cResource::resourceFilePath()));
    closeResults();

    // The work folder turns into a plain file while the search compares the copies.
    const QString temp = AppState::sub(QStringLiteral("Temp"));
    DuplicateFunnel::beforeOpen = [&](const QByteArray&) {
        if (!QFileInfo(temp).isDir()) return;
        QDir(temp).removeRecursively();
        QFile blocker(temp);
        if (blocker.open(QIODevice::WriteOnly)) blocker.close();
    };
    DialogService::instance().clearHistory();
    TestEnv::answer(QStringLiteral("resourceMakeFile:picFrame"), QStringLiteral("Ignore"));
    pane = search(1, 2);
    DuplicateFunnel::beforeOpen = nullptr;
    QFile::remove(temp);
    QDir().mkpath(temp);
    ASSERT_TRUE(pane && win->pic.exists(2));
    EXPECT_TRUE(win->pic.at(2)->picture().isNull());
    EXPECT_TRUE(win->pic.at(2)->isHidden());
    const QStringList boxes = DialogService::instance().history();
    ASSERT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(boxes.first().contains(QStringLiteral("[ cResourceresourceMakeFile:picFrame ]")));
    closeResults();
}

namespace DuplicatesPaneTestParts {
// Whether a live object of that instance name is registered.
bool dupRegistered(const QString& instance) {
    for (const QString& item : ProcessContext::trace()->debugActiveClasses()->items())
        if (item.split(QChar(cStackTrace::kFieldSep)).value(2) == instance) return true;
    return false;
}
}
using DuplicatesPaneTestParts::dupRegistered;

// Reloaded results get a criteria record of the pane's own, "cThisSearch", with the saved
// criterion and whether archive members are in; a new search keeps the record it was given.
TEST_F(DuplicatesPaneTest, ReloadMakesItsOwnCriteriaRecord) {
    dir.file("searched/p/one.txt", "copy");
    dir.file("searched/q/one.txt", "copy");
    dir.folder("searched/z");
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("searched/z/arch.zip"), {{"in/one.txt", "copy"}}));
    const QByteArray p = root().toUtf8() + "/";
    const QByteArray head = "\"Dup Set\",\"File Name\",\"Folder Path\",\"ZipHolder\"\r\n";
    const QByteArray plain = "1,\"one.txt\",\"" + p + "p/,\"\r\n1,\"one.txt\",\"" + p + "q/,\"\r\n";
    const QByteArray member = "1,\"one.txt\",\"" + p + "z/arch.zip\\\",\"in/one.txt\"\r\n";
    struct Case {
        QByteArray text;
        qint16 criterion;
        qint16 zips;
        int files;
    };
    const Case cases[] = {{"3\r\n" + head + plain + "\r\n", 3, 0, 2}, {"2\r\n" + head + plain + member + "\r\n", 2, 1, 3}};
    const QString saved = cDuplicates::savedResultsPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.criterion);
        QDir().mkpath(QFileInfo(saved).path());
        QFile f(saved);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text);
        f.close();
        win->reloadSavedDupSearch();
        auto* pane = dynamic_cast<cDuplicates*>(win->cDuplicates.get());
        ASSERT_TRUE(pane && pane->searchCriteria());
        EXPECT_EQ(pane->grid()->Rows(), c.files + 1);
        EXPECT_EQ(pane->searchCriteria()->instanceName(), QStringLiteral("cThisSearch"));
        EXPECT_EQ(pane->searchCriteria()->dupOptions(), c.criterion);
        EXPECT_EQ(pane->searchCriteria()->zips(), c.zips);
        EXPECT_EQ(pane->dupCriterion(), c.criterion);
        EXPECT_TRUE(dupRegistered(QStringLiteral("cThisSearch")));
        TestEnv::answer(QStringLiteral("Keep Saved Duplicate Search Results?"), QStringLiteral("Yes"));
        closeResults();
        EXPECT_FALSE(dupRegistered(QStringLiteral("cThisSearch")));
    }

    cDuplicates* pane = search(1, 2);
    ASSERT_TRUE(pane && pane->searchCriteria());
    EXPECT_EQ(pane->searchCriteria()->instanceName(), QStringLiteral("cSearchCriteria"));
    EXPECT_FALSE(dupRegistered(QStringLiteral("cThisSearch")));
    closeResults();
}

// A name holding a line feed and one that holds the stand-in's text "%0A" itself: the files grid
// draws them differently (the stand-in boxed), though a grid's text form of both is one.
TEST_F(DuplicatesPaneTest, StandInDrawnApartFromItsText) {
    dir.file(QByteArray("searched/line\nfeed.txt"), "same");
    dir.file("searched/line%0Afeed.txt", "same");
    cDuplicates* pane = search(1, 2);
    ASSERT_TRUE(pane && pane->setsGrid());
    GridView* files = pane->grid();
    ASSERT_EQ(files->Rows(), 3);
    const int name = dupColumnOf(*files, QStringLiteral("File Name"));
    ASSERT_GE(name, 0);
    int lineFeed = 0, percent = 0;
    for (int r = 1; r < files->Rows(); ++r) (files->TextMatrix(r, name).contains(QLatin1Char('\n')) ? lineFeed : percent) = r;
    ASSERT_TRUE(lineFeed && percent);
    EXPECT_EQ(files->displayText(lineFeed, name), files->displayText(percent, name));
    files->clearSelection();
    files->setCurrentIndex(QModelIndex());
    files->clearFocus();
    QApplication::processEvents();
    auto cell = [&](int row) {
        const QModelIndex at = files->model()->index(row - 1, name);
        return files->viewport()->grab(files->visualRect(at)).toImage();
    };
    EXPECT_NE(cell(lineFeed), cell(percent));
    closeResults();
}

// At 1600 by 1000, with names longer than the sets grid is wide and sizes of eight digits, the
// sets grid shows its "Size" column whole by every criterion: a long name takes only the room
// beside it.
TEST_F(DuplicatesPaneTest, SetsGridShowsItsSizesAt1600x1000) {
    win->resize(1600, 1000);
    QApplication::processEvents();
    for (int i = 0; i < 40; ++i) {
        const QByteArray bytes = QByteArray(1000 + i, 'a') + QByteArray::number(i);
        dir.file(QStringLiteral("searched/one/file number %1 of a longer name than the grid shows.txt").arg(i), bytes);
        dir.file(QStringLiteral("searched/two/file number %1 of a longer name than the grid shows.txt").arg(i), bytes);
    }
    dir.file("searched/one/big.bin", QByteArray(12345678, 'b'));
    dir.file("searched/two/big.bin", QByteArray(12345678, 'b'));
    for (int option : {0, 1, 2, 3}) {
        SCOPED_TRACE(option);
        cDuplicates* pane = search(1, option);
        ASSERT_TRUE(pane && pane->setsGrid());
        QApplication::processEvents();
        GridView* sets = pane->setsGrid();
        const int size = dupColumnOf(*sets, QStringLiteral("Size"));
        ASSERT_GE(size, 0);
        EXPECT_LE(sets->columnViewportPosition(size) + sets->columnWidth(size), sets->viewport()->width());
        EXPECT_EQ(sets->horizontalScrollBar()->value(), 0);
        // The widest size shows whole in its column.
        EXPECT_GE(sets->columnWidth(size), GridInput::wholeWidth(*sets, QStringLiteral("24,691,356")));
        closeResults();
    }
}
