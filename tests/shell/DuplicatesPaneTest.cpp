// The duplicates pane in the real main window: searches of a fixture folder from the criteria
// panel, the two grids, the sorts, closing, and the reload of saved results.
#include "PanelFixture.h"
#include "panes/cDuplicates.h"
#include "platform/DialogService.h"
#include "platform/FolderTreeView.h"
#include "search/cDups.h"
#include "search/cFindFiles.h"
#include "support/DialogModeGuard.h"
#include "support/Mp3Builder.h"
#include "support/TestDir.h"
#include "ui/AutoLabel.h"
#include "ui/ControlTag.h"
#include "ui/GridView.h"
#include "ui/SelectOpsControls.h"
#include "ui/cSelectOps.h"
#include <QTimer>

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
        win->allowNoMenuClick(false);
        win->menuProcess(QString::fromLatin1(dupCaption(op)));
        auto* panel = dynamic_cast<cSelectOps*>(win->cSelectOps.get());
        if (!panel) {
            ADD_FAILURE() << "no panel for " << op;
            return nullptr;
        }
        FolderTreeView* tree = panel->controls().folderTree1;
        EXPECT_TRUE(tree->selectFolder(dir.path("searched")));
        EXPECT_TRUE(tree->model()->setData(tree->currentIndex(), Qt::Checked, Qt::CheckStateRole));
        if (op == 1) panel->controls().optDupProtocol[static_cast<size_t>(option)]->setChecked(true);
        win->CommandCtl_Click(8);
        win->QTimerCtl->stop();
        win->beginSearch();
        return dynamic_cast<cDuplicates*>(win->cDuplicates.get());
    }
    void closeResults() {
        win->CommandCtl_Click(1);
        win->QSpecialTimer->stop();
        win->callStart();
    }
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
    EXPECT_EQ(win->LabelCtl.at(1)->text(), QStringLiteral("Duplicate Search Type: Duplicate Content"));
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        cDuplicates* pane = search(c.op, c.option);
        ASSERT_TRUE(pane);
        ASSERT_TRUE(pane->setsGrid());
        EXPECT_EQ(win->LabelCtl.at(1)->text(), QString::fromLatin1(c.title));
        EXPECT_EQ(pane->setsGrid()->TextMatrix(0, c.fileTypeColumn), QStringLiteral("File Type"));
        EXPECT_EQ(pane->setsGrid()->ColHidden(c.fileTypeColumn), c.fileTypeHidden);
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
    closeResults();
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
        EXPECT_EQ(win->LabelCtl.at(1)->text(), QStringLiteral("Duplicate Search Type: Duplicate Content"));
        EXPECT_EQ(pane->results()->fileSizeTotal(), 4 + 4 + 6 + 6);
        std::optional<DialogModeGuard> unattended;
        if (c.answer) TestEnv::answer(QStringLiteral("Keep Saved Duplicate Search Results?"), QString::fromLatin1(c.answer));
        else unattended.emplace(DialogService::Mode::Unattended);
        closeResults();
        unattended.reset();
        EXPECT_FALSE(win->cDuplicates);
        EXPECT_EQ(QFile::exists(saved), c.kept);
    }
}
