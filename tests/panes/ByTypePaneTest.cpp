// The files-by-type pane in the real main window: the type table of a fixture tree, the layout,
// the file lists of the selected types, their sort, held keys and closing.
#include "ByTypeFixture.h"
#include "core/StringTable.h"
#include "files/cZappedFiles.h"
#include "panes/bytype/TwoGridSplit.h"
#include "platform/widgets/FolderTreeView.h"
#include "search/cFindFiles.h"
#include "shell/MainMenuDefinition.h"
#include "support/TestEnv.h"
#include "platform/DialogService.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/PowerButton.h"
#include "ui/criteria/SelectOpsControls.h"
#include "ui/controls/Twips.h"
#include "ui/criteria/cSelectOps.h"
#include <QFile>
#include <QMenu>
#include <QMimeDatabase>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <sys/stat.h>

// One row per extension without case, hidden names and names without a dot in the "" row, the
// last dot deciding; counts and bytes formatted; the type as the MIME database names it; each
// row's range lists exactly its files; links and a FIFO are not files. The layout, the title,
// the labels and the search time; Close Results goes home.
TEST_F(ByTypePaneTest, TypeTableRangesAndLayout) {
    dir.file("searched/a.txt", QByteArray(1536, 'a'));
    dir.file("searched/sub/B.TXT", QByteArray(2048, 'b'));
    dir.file("searched/c.Txt", QByteArray());
    dir.file("searched/README", "r");
    dir.file("searched/.bashrc", "b");
    dir.file("searched/x.tar.gz", "gz");
    dir.file("searched/.config.json", "{}");
    for (int i = 1; i <= 8; ++i) dir.file(QStringLiteral("searched/f.e%1").arg(i), QByteArray(i, 'e'));
    ASSERT_EQ(QFile::link(dir.path("searched/a.txt"), dir.path("searched/link.txt")), true);
    ASSERT_EQ(QFile::link(dir.path("searched/sub"), dir.path("searched/folderlink.dir")), true);
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.path("searched/pipe.fifo")).constData(), 0600), 0);

    cExtensions* pane = byType();
    ASSERT_TRUE(pane);
    GridView* types = pane->typeGrid();
    GridView* files = pane->grid();
    ASSERT_TRUE(types && files);
    EXPECT_EQ(types, win->Grid.at(2));
    EXPECT_EQ(files, win->Grid.at(1));
    EXPECT_EQ((QStringList{types->TextMatrix(0, 0), types->TextMatrix(0, 1), types->TextMatrix(0, 2), types->TextMatrix(0, 3),
                           types->TextMatrix(0, 4), types->TextMatrix(0, 5), types->TextMatrix(0, 6)}),
              (QStringList{"#", "Extension", "Files", "Size", "Type", "loBound", "hiBound"}));
    EXPECT_TRUE(types->ColHidden(5) && types->ColHidden(6));
    ASSERT_EQ(types->Rows(), 13);
    EXPECT_EQ(pane->typeCountLabel()->Caption(), QStringLiteral("12 File Types"));

    struct Expect {
        const char* ext;
        const char* files;
        const char* size;
        QStringList names;
    };
    const Expect expected[] = {
        {".txt", "3", "3,584", {"a.txt", "B.TXT", "c.Txt"}},
        {"", "2", "2", {".bashrc", "README"}},
        {".gz", "1", "2", {"x.tar.gz"}},
        {".json", "1", "2", {".config.json"}},
        {".e8", "1", "8", {"f.e8"}},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.ext);
        const int row = byTypeRowOf(*types, QString::fromLatin1(e.ext));
        ASSERT_GT(row, 0);
        EXPECT_EQ(types->TextMatrix(row, 2), QString::fromLatin1(e.files));
        EXPECT_EQ(types->TextMatrix(row, 3), QString::fromLatin1(e.size));
        selectTypes(pane, {row});
        QStringList listed = byTypeCells(*files, QStringLiteral("File Name"));
        listed.sort(Qt::CaseInsensitive);
        QStringList names = e.names;
        names.sort(Qt::CaseInsensitive);
        EXPECT_EQ(listed, names);
        EXPECT_EQ(types->TextMatrix(row, 6).toInt() - types->TextMatrix(row, 5).toInt() + 1, names.size());
    }
    const int txt = byTypeRowOf(*types, QStringLiteral(".txt"));
    EXPECT_EQ(types->TextMatrix(txt, 4), QMimeDatabase().mimeTypeForFile(QStringLiteral("x.txt"), QMimeDatabase::MatchExtension).comment());

    // Layout in twips: type table 0, 500, 3900 wide; the bar at its right; the list 90 further
    // with Close Results at its right less 1900 and the strip under it; the summary pairs.
    PictureBox* area = win->QWinChild;
    const int w = pixelsToTwips(area->contentsRect().width());
    const int h = pixelsToTwips(area->contentsRect().height());
    const int border = widthTw(types);
    EXPECT_EQ(border, 3900);
    EXPECT_EQ(leftTw(types), 0);
    EXPECT_NEAR(topTw(types), 500, 15);
    EXPECT_NEAR(heightTw(types), h - 1000, 15);
    EXPECT_NEAR(leftTw(win->SplitBar.at(1)), border, 15);
    EXPECT_NEAR(leftTw(files), border + 90, 15);
    EXPECT_NEAR(widthTw(files), w - border - 90, 15);
    EXPECT_NEAR(leftTw(win->CommandCtl.at(1)), leftTw(files) + widthTw(files) - 1900, 15);
    EXPECT_EQ(leftTw(win->pic.at(1)), leftTw(files));
    EXPECT_EQ(widthTw(win->pic.at(1)), widthTw(files));
    EXPECT_NEAR(topTw(win->pic.at(1)), topTw(files) + heightTw(files), 15);
    EXPECT_EQ(win->CommandCtl.at(1)->text(), QStringLiteral("        Close Results"));
    EXPECT_FALSE(win->CommandCtl.at(2)->isVisible());
    EXPECT_EQ(win->LabelCtl.at(8)->text(), QStringLiteral("Files by Type Based on File Extension"));
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(leftTw(win->ImageCtl.at(k)), (k - 1) * 2100 + 100, 15) << k;
    for (int g = 0; g <= 12; ++g)
        EXPECT_EQ(win->Qmenu1[g]->menuAction()->isVisible(), g == 1 || g == 6 || g == 7 || g == 11 || g == 12) << g;

    // Another button is not programmed; Close Results goes home after 300 ms.
    TestEnv::answer(QStringLiteral("Not Programmed"), QStringLiteral("OK"));
    pane->useCommandControl(3);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    win->CommandCtl_Click(1);
    EXPECT_TRUE(win->QSpecialTimer->isActive());
    EXPECT_EQ(win->QSpecialTimer->interval(), 300);
    EXPECT_FALSE(win->Grid.exists(2));
    win->QSpecialTimer->stop();
    win->callStart();
    EXPECT_FALSE(win->cExtensions);
}

// The search time on the status line; nothing found builds nothing and goes home.
TEST_F(ByTypePaneTest, SearchTimeAndNothingFound) {
    dir.file("searched/one.txt", "1");
    ASSERT_TRUE(byType());
    const QString status = win->QlblProgramStatus->text().trimmed();
    EXPECT_TRUE(status.startsWith(QStringLiteral("By Type Search Time: ")) && status.endsWith(QStringLiteral("  seconds")))
        << status.toStdString();
    closeResults();

    QFile::remove(dir.path("searched/one.txt"));
    TestEnv::answer(QStringLiteral("No files were found"), QStringLiteral("OK"));
    byType();
    EXPECT_TRUE(DialogService::instance().history().join(QLatin1Char('\n')).contains(QStringLiteral("No files were found using the search parameters supplied.")));
    EXPECT_FALSE(win->Grid.exists(1));
    EXPECT_FALSE(win->Grid.exists(2));
    EXPECT_TRUE(win->QSpecialTimer->isActive());
    win->QSpecialTimer->stop();
    win->callStart();
}

// The file list's columns: string 379, or 380 with "Compressed" when the search looks inside
// archives, and "NT Owner" last while the session shows owners.
TEST_F(ByTypePaneTest, FileListColumnsByArchivesAndOwners) {
    dir.file("searched/one.txt", "1");
    const QString plain = QStringLiteral("#|File Name|Folder Path|Extension|File Type|Size|Modified|Accessed|Created|Attributes");
    const QString archives = QStringLiteral("#|File Name|Compressed|Folder Path|Extension|File Type|Size|Modified|Accessed|Created|Attributes");
    struct Case {
        bool archives;
        bool owners;
        QString headers;
    };
    for (const Case& c : {Case{false, false, plain}, Case{false, true, plain + QStringLiteral("|NT Owner")},
                          Case{true, true, archives + QStringLiteral("|NT Owner")}, Case{true, false, archives}}) {
        SCOPED_TRACE(c.headers.toStdString());
        sessionOptions().showNTOwnership(c.owners);
        cExtensions* pane = byType(c.archives);
        ASSERT_TRUE(pane);
        EXPECT_EQ(headersOf(*pane->grid()).join(QLatin1Char('|')).toStdString(), c.headers.toStdString());
        ASSERT_EQ(pane->grid()->Rows(), 2);
        closeResults();
    }
}

namespace ByTypePaneTestParts {
bool descendingWithoutCase(const QStringList& names) {
    for (int i = 1; i < names.size(); ++i)
        if (names[i - 1].compare(names[i], Qt::CaseInsensitive) < 0) return false;
    return true;
}
}
using ByTypePaneTestParts::descendingWithoutCase;

// Two types selected list both; the first list runs down by "File Name", and once the user sorted
// by "Size" the next type's list runs down by size; a Down held over 30 type rows rebuilds the
// list once, at its release; a header click on the type table lists the row selected after the
// new order.
TEST_F(ByTypePaneTest, FileListsSortsAndHeldKeys) {
    dir.file("searched/alpha.txt", QByteArray(30, 't'));
    dir.file("searched/Beta.txt", QByteArray(10, 't'));
    dir.file("searched/gamma.txt", QByteArray(20, 't'));
    dir.file("searched/delta.doc", QByteArray(5, 'd'));
    dir.file("searched/omega.doc", QByteArray(40, 'd'));
    for (int i = 0; i < 31; ++i) dir.file(QStringLiteral("searched/k.k%1").arg(i, 2, 10, QLatin1Char('0')), QByteArray(100 + i, 'k'));
    cExtensions* pane = byType();
    ASSERT_TRUE(pane);
    GridView* types = pane->typeGrid();
    GridView* files = pane->grid();
    ASSERT_EQ(types->Rows(), 34);
    EXPECT_EQ(types->Row(), 1);
    const QStringList first = byTypeCells(*files, QStringLiteral("File Name"));
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(descendingWithoutCase(first)) << first.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(pane->engine()->lastSortCol(), QStringLiteral("File Name"));

    const int txt = byTypeRowOf(*types, QStringLiteral(".txt"));
    const int doc = byTypeRowOf(*types, QStringLiteral(".doc"));
    selectTypes(pane, {txt, doc});
    EXPECT_EQ(byTypeCells(*files, QStringLiteral("File Name")), (QStringList{"omega.doc", "gamma.txt", "delta.doc", "Beta.txt", "alpha.txt"}));
    EXPECT_EQ(win->LabelCtl.at(4)->Caption(), QStringLiteral("5 Files\r\n105 Bytes"));

    int order = 1;
    pane->Grid_Sort(1, QStringLiteral("Size"), order);
    EXPECT_EQ(byTypeCells(*files, QStringLiteral("Size")).first(), QStringLiteral("5"));
    selectTypes(pane, {txt});
    EXPECT_EQ(byTypeCells(*files, QStringLiteral("File Name")), (QStringList{"alpha.txt", "gamma.txt", "Beta.txt"}));
    EXPECT_EQ(pane->engine()->lastSortCol(), QStringLiteral("Size"));
    EXPECT_EQ(pane->engine()->lastSortOrder(), 2);

    // Held Down over every type row: no rebuild until the key is released, then one.
    selectTypes(pane, {1});
    const int before = pane->rebuildCount();
    types->setFocus();
    pane->Grid_KeyDown(2, 40);
    for (int r = 2; r < types->Rows(); ++r) {
        types->Row(r);
        QApplication::processEvents();
    }
    EXPECT_EQ(pane->rebuildCount(), before);
    pane->Grid_KeyUp(2, 40);
    EXPECT_EQ(pane->rebuildCount(), before + 1);
    EXPECT_EQ(byTypeCells(*files, QStringLiteral("Extension")).value(0), types->TextMatrix(types->Rows() - 1, 1));

    // Clicks on "Files" (ascending, then descending: .txt first): the row first after the new
    // order is the one listed.
    QHeaderView* header = types->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(2) + 5, header->height() / 2);
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        EXPECT_EQ(types->Row(), 1);
        const QString shown = types->TextMatrix(1, 1);
        QStringList exts = byTypeCells(*files, QStringLiteral("Extension"));
        exts.removeDuplicates();
        EXPECT_EQ(exts, QStringList{shown}) << click;
        EXPECT_EQ(files->Rows() - 1, types->TextMatrix(1, 2).toInt()) << click;
    }
    EXPECT_EQ(types->TextMatrix(1, 1), QStringLiteral(".txt"));
    EXPECT_TRUE(win->QlblProgramStatus->text().contains(QStringLiteral("Sorting Complete on Files")));
}

// The split bar: at first sight the type table is 3900 twips wide; a drag stops 90 twips short
// of either edge and gives each grid its side; the next layout puts the border back at 3900. Menu captions: Previous and Next stop at the ends; a
// zero-byte file is not handed to QuikView; an empty pending list is told; any other caption is
// not programmed, word for word.
TEST_F(ByTypePaneTest, SplitDragAndMenuCaptions) {
    dir.file("searched/empty.txt", QByteArray());
    dir.file("searched/full.txt", "full");
    dir.file("searched/third.txt", "3");
    cExtensions* pane = byType();
    ASSERT_TRUE(pane);
    GridView* types = pane->typeGrid();
    GridView* files = pane->grid();
    const int inner = pane->split().innerWidth();
    const int border = widthTw(types);
    EXPECT_EQ(border, 3900);
    struct Drag {
        double x;      // from the bar's left
        int expected;  // the border afterwards; -1: where it was
    };
    for (const Drag& d : {Drag{50.0 - border, -1}, Drag{1000, border + 1000}, Drag{1.0e6, inner - 90}}) {
        SCOPED_TRACE(d.x);
        const int bar = leftTw(win->SplitBar.at(1));
        win->SplitBar_MouseDown(1, 1, 0, d.x, 0);
        EXPECT_TRUE(pane->split().dragging());
        win->SplitBar_MouseMove(1, 1, 0, d.x, 0);
        win->SplitBar_MouseUp(1, 1, 0, d.x, 0);
        const int want = d.expected < 0 ? bar : d.expected;
        EXPECT_NEAR(leftTw(win->SplitBar.at(1)), want, 15);
        EXPECT_NEAR(widthTw(types), want, 15);
        EXPECT_NEAR(leftTw(files), want + 90, 15);
        EXPECT_FALSE(win->DragLine.at(1)->isVisible());
        EXPECT_FALSE(pane->split().dragging());
    }
    pane->widgetsSet();
    EXPECT_NEAR(widthTw(types), border, 15);
    EXPECT_NEAR(leftTw(files), border + 90, 15);

    ASSERT_EQ(files->Rows(), 4);
    pane->MenuClick(QStringLiteral("Select Previous Item"));
    EXPECT_EQ(files->Row(), 1);
    pane->MenuClick(QStringLiteral("Select Next Item"));
    pane->MenuClick(QStringLiteral("Select Next Item"));
    pane->MenuClick(QStringLiteral("Select Next Item"));
    EXPECT_EQ(files->Row(), 3);
    pane->MenuClick(QStringLiteral("Select Previous Item"));
    EXPECT_EQ(files->Row(), 2);

    int zero = 0;
    for (int r = 1; r < files->Rows(); ++r)
        if (files->TextMatrix(r, 1) == QLatin1String("empty.txt")) zero = r;
    ASSERT_GT(zero, 0);
    files->Row(zero);
    files->Select(zero, 0, zero, files->Cols() - 1);
    cZappedFiles pending;
    cZappedFiles::current(&pending);
    DialogService::instance().clearHistory();
    TestEnv::answer(StringTable::text(353) + QStringLiteral(" Launched."), QStringLiteral("OK"));
    TestEnv::answer(QStringLiteral("There are no Pending Deletes in the List"), QStringLiteral("OK"));
    TestEnv::answer(QStringLiteral("not programmed Toggle Thumbnail Images"), QStringLiteral("OK"));
    pane->MenuClick(QStringLiteral("View File with QuikView Plus"));
    pane->MenuClick(QStringLiteral("Show Pending Deletes"));
    pane->MenuClick(QStringLiteral("Toggle Thumbnail Images"));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    const QStringList boxes = DialogService::instance().history();
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_TRUE(boxes[0].contains(StringTable::text(353) + QStringLiteral(" Launched.")));
    EXPECT_TRUE(boxes[2].contains(QStringLiteral("not programmed Toggle Thumbnail Images")));
    cZappedFiles::current(nullptr);
}

// The Duplicate Tools menu stays in the bar over this pane; its commands that only the duplicates
// display carries say so in a box when clicked, and leave the pane as it was.
TEST_F(ByTypePaneTest, DuplicateToolsSayTheyAreNotHere) {
    dir.file("searched/one.txt", "1");
    cExtensions* pane = byType();
    ASSERT_TRUE(pane);
    win->show();
    QMenu* tools = win->Qmenu1[MainMenuDefinition::DuplicateTools];
    ASSERT_TRUE(tools->menuAction()->isVisible());
    // The left bar carries them only over the duplicates display.
    for (int i : win->QBarButton.indices())
        if (PowerButton* b = win->QBarButton.at(i); b->isVisible())
            EXPECT_FALSE(b->Caption() == QLatin1String("Delete From Drive") ||
                         b->Caption() == QLatin1String("Duplicate File Analysis and Suggestions"));
    const int rows = pane->grid()->Rows();
    for (const char* caption : {"Duplicate File Analysis and Suggestions", "Delete From Drive"}) {
        SCOPED_TRACE(caption);
        QAction* item = nullptr;
        for (QAction* a : tools->actions())
            if (a->text() == QLatin1String(caption)) item = a;
        ASSERT_TRUE(item && item->isVisible() && item->isEnabled());
        DialogService::instance().clearHistory();
        TestEnv::answer(QStringLiteral("not programmed ") + QLatin1String(caption), QStringLiteral("OK"));
        tools->popup(win->mapToGlobal(QPoint(10, 10)));
        QTest::qWaitForWindowExposed(tools);
        QTest::mouseClick(tools, Qt::LeftButton, {}, tools->actionGeometry(item).center());
        QApplication::processEvents();
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
        const QStringList boxes = DialogService::instance().history();
        ASSERT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('\n')).toStdString();
        const QStringList f = boxes[0].split(QLatin1Char('\t'));
        ASSERT_GE(f.size(), 4);
        EXPECT_EQ(f[0], QStringLiteral("MSGBOX"));
        EXPECT_EQ(f[1], QStringLiteral("Kavrix 4"));
        EXPECT_EQ(f[2], QStringLiteral("OK"));
        EXPECT_EQ(f[3], QStringLiteral("not programmed ") + QLatin1String(caption));
        EXPECT_EQ(dynamic_cast<cExtensions*>(win->cExtensions.get()), pane);
        EXPECT_EQ(pane->grid()->Rows(), rows);
    }
}
