#include "core/AppState.h"
#include "ui/Forms.h"
#include "FoundFilesFixture.h"
#include "core/cFileAssociations.h"
#include "core/cFormUtil.h"
#include "ui/FormsDirectory.h"
#include "panes/cFoundFiles.h"
#include "core/StringTable.h"
#include "files/cZappedFiles.h"
#include "platform/ArchiveMaker.h"
#include "platform/PathText.h"
#include "platform/RenameNoReplace.h"
#include <array>
#include <cerrno>
#include <sys/stat.h>
#include <optional>
#include "platform/DialogService.h"
#include "search/cFindFiles.h"
#include "shell/FunctionFactory.h"
#include "shell/ProcessObjects.h"
#include "core/cUtil.h"
#include "core/netware/NetWare.h"
#include "platform/DialogBackend.h"
#include "platform/DialogRequest.h"
#include "support/ElfBuilder.h"
#include "support/widgets/Trigger.h"
#include "ui/tools/frmTools.h"
#include "support/FakeNetWareClient.h"
#include "support/PeBuilder.h"
#include "support/EnvGuard.h"
#include "support/ProcessContextOverride.h"
#include "support/TestDir.h"
#include "support/TestEnv.h"
#include "support/BoxTexts.h"
#include "support/widgets/GridInput.h"
#include "ui/controls/ControlTag.h"
#include "platform/widgets/FolderTreeView.h"
#include "ui/controls/GridView.h"
#include "ui/controls/Twips.h"
#include "ui/criteria/SelectOpsControls.h"
#include "ui/criteria/cSelectOps.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <memory>
#include <utility>
#include <vector>
#include <QTest>
#include "ui/controls/AutoLabel.h"
#include "ui/controls/ScreenPointer.h"
#include <QTimer>

// The column headers of each search kind, through real searches, as the search kinds list them.
TEST_F(FoundFilesPaneTest, HeadersByOperationArchiveAndOwnerOption) {
    dir.file("searched/a.txt", QByteArray(1536, 'a'));
    dir.file("searched/b.lnk", QByteArray(20, 'b'));
    dir.file("searched/c.exe", QByteArray(20, 'c'));
    dir.file("searched/d.doc", QByteArray(20, 'd'));
    const QString base = QStringLiteral("#|File Name|Folder Path|Extension|File Type|Size|Modified|Accessed|Created|Attributes");
    const QString program = QStringLiteral(
        "|Company|File Version|Description|Copyright|Trademarks|Environment|EXE Name|EXE Type|Internal Name|Orig. File Name|"
        "Private Build|Product Name|Product Version|Special Build|Comments|Time Stamp");
    const QString office = QStringLiteral(
        "|Doc App Name|Doc Name|Doc Title|Doc Author|Doc Comments|Doc Subject|Doc Category|Doc Date Created|Doc Last Printed|"
        "Doc Last Save|Doc Editing Time|Doc Version|Doc Revision|Doc Company|Doc Manager|Doc CLSID|Doc Program ID|Doc Word Count|"
        "Doc Page Count|Doc Para Count|Doc Line Count|Doc Char Count|Doc Count/w Spaces|Doc Byte Count|Doc Slide Count|"
        "Doc Hidden Slides|Doc Presentation Notes|Doc Presentation Format|Doc Media Clips|Doc Edited By|Doc Template Name|Macros");
    const QString links = QStringLiteral(
        "|Link Type|Resolved|Link Description|Target|Target Type|Starting Folder|Window Style|Hot Key|Icon File|Command Line|PIDL");
    struct Case {
        int op;
        bool ntOwner;
        QString headers;
    };
    for (const Case& c : {Case{2, true, base + QStringLiteral("|NT Owner")}, Case{2, false, base}, Case{22, false, base + program},
                          Case{23, false, base + office}, Case{27, false, base + links}, Case{27, true, base + QStringLiteral("|NT Owner") + links}}) {
        SCOPED_TRACE(c.op);
        sessionOptions().showNTOwnership(c.ntOwner);
        cFoundFiles* pane = search(c.op);
        ASSERT_TRUE(pane);
        ASSERT_TRUE(pane->grid());
        EXPECT_EQ(headersOf(*pane->grid()).join(QLatin1Char('|')).toStdString(), c.headers.toStdString());
        EXPECT_GE(pane->grid()->Rows(), 2);
        EXPECT_EQ(pane->grid()->Row(), 1);
        win->CommandCtl_Click(1);
        win->QSpecialTimer->stop();
        win->callStart();
    }
}

// The archive layout adds "Compressed" after the name; the owner columns follow the base columns.
TEST_F(FoundFilesPaneTest, ArchiveMembersGiveTheCompressedLayout) {
    sessionOptions().showNTOwnership(true);
    const QString archive = QStringLiteral("#|File Name|Compressed|Folder Path|Extension|File Type|Size|Modified|Accessed|Created|Attributes");
    EXPECT_EQ(cFoundFiles::columnHeaders(2, true, false, true), archive + QStringLiteral("|NT Owner"));
    EXPECT_EQ(cFoundFiles::columnHeaders(2, true, true, true), archive + QStringLiteral("|Owner|Accessed By|NT Owner"));
}

// The title, the buttons and the first row selected; "Close Results" returns home and clears the
// pane, which a second clearing leaves as it is.
TEST_F(FoundFilesPaneTest, DisplayAndCloseResults) {
    dir.file("searched/one.txt", QByteArray(10, 'x'));
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    EXPECT_TRUE(pane->widgetsLoaded());
    EXPECT_EQ(win->LabelCtl.at(1)->text(), QStringLiteral("These are the files that were found by the search."));
    EXPECT_EQ(win->CommandCtl.at(1)->text(), QStringLiteral("        Close Results"));
    EXPECT_EQ(win->CommandCtl.at(2)->text(), QStringLiteral("Re-Process"));
    EXPECT_TRUE(win->CommandCtl.at(1)->isVisible());
    EXPECT_EQ(pane->grid()->TextMatrix(1, 1), QStringLiteral("one.txt"));
    QTest::mouseClick(win->CommandCtl.at(1), Qt::LeftButton);  // the button read above
    EXPECT_TRUE(win->QSpecialTimer->isActive());
    EXPECT_FALSE(pane->widgetsLoaded());
    EXPECT_FALSE(pane->engine());
    EXPECT_FALSE(win->Grid.exists(1));
    pane->clearClass();
    win->QSpecialTimer->stop();
    win->callStart();
    EXPECT_FALSE(win->cFoundFiles);
}

// Layout in twips: the grid from 500 to the area's height less 500 across the whole width, the
// buttons ending 100 twips before the grid's right edge and before each other, the strip under
// the grid with its icons at 100, 2200 and 4300; a wider window moves the buttons with the edge.
// The title is bold, 12 points, in the special text colour.
TEST_F(FoundFilesPaneTest, LayoutFollowsTheWindowWidth) {
    dir.file("searched/one.txt", QByteArray(10, 'x'));
    sessionOptions().specialTextColor(0x563412);
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    const auto placed = [&] {
        const int w = pixelsToTwips(win->QWinChild->contentsRect().width());
        const int h = pixelsToTwips(win->QWinChild->contentsRect().height());
        const GridView* grid = pane->grid();
        EXPECT_EQ(grid->parentWidget(), win->QWinChild);
        EXPECT_EQ(leftTw(grid), 0);
        EXPECT_NEAR(topTw(grid), 500, 15);
        EXPECT_NEAR(widthTw(grid), w, 15);
        EXPECT_NEAR(heightTw(grid), h - 1000, 15);
        const QWidget* close = win->CommandCtl.at(1);
        const QWidget* again = win->CommandCtl.at(2);
        EXPECT_NEAR(topTw(close), 75, 15);
        EXPECT_NEAR(widthTw(close), 1800, 15);
        EXPECT_NEAR(leftTw(close) + widthTw(close), widthTw(grid) - 100, 15);
        EXPECT_NEAR(widthTw(again), 1200, 15);
        EXPECT_NEAR(leftTw(again) + widthTw(again), leftTw(close) - 100, 15);
        const QWidget* strip = win->pic.at(1);
        EXPECT_NEAR(topTw(strip), h - 500, 15);
        EXPECT_NEAR(widthTw(strip), widthTw(grid), 15);
        for (int n = 0; n < 3; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(win->ImageCtl.at(n + 1)->parentWidget(), strip);
            EXPECT_NEAR(leftTw(win->ImageCtl.at(n + 1)), n * 2100 + 100, 15);
            EXPECT_NEAR(leftTw(win->LabelCtl.at(n + 2)), n * 2100 + 100 + 480 + 150, 15);
        }
        EXPECT_NEAR(leftTw(win->LabelCtl.at(1)), 30, 15);
        EXPECT_NEAR(topTw(win->LabelCtl.at(1)), 60, 15);
        return leftTw(close);
    };
    const int before = placed();
    // The title line: bold, 12 points, in the special text colour.
    const AutoLabel* title = win->LabelCtl.at(1);
    EXPECT_EQ(title->text(), QStringLiteral("These are the files that were found by the search."));
    EXPECT_TRUE(title->font().bold());
    EXPECT_EQ(title->font().pointSizeF(), 12);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(0x12, 0x34, 0x56));
    win->resize(win->width() + 60, win->height());
    QApplication::processEvents();
    EXPECT_NEAR(placed(), before + pixelsToTwips(60), 15);
    // Not laid out any more once the widgets are gone.
    win->CommandCtl_Click(1);
    pane->widgetsSet();
    EXPECT_FALSE(win->Grid.exists(1));
    win->QSpecialTimer->stop();
    win->callStart();
}

// Nothing found: the engine's message, no controls, home after 300 ms.
TEST_F(FoundFilesPaneTest, NothingFoundBuildsNoPane) {
    TestEnv::answer(QStringLiteral("No files were found"), QStringLiteral("OK"));
    search(2);
    EXPECT_TRUE(DialogService::instance().history().join(QLatin1Char('\n')).contains(QStringLiteral("No files were found using the search parameters supplied.")));
    EXPECT_FALSE(win->Grid.exists(1));
    EXPECT_TRUE(win->QSpecialTimer->isActive());
    EXPECT_EQ(win->QSpecialTimer->interval(), 300);
    win->QSpecialTimer->stop();
}

namespace FoundFilesPaneTestParts {
int columnOf(const GridView& grid, const QString& header) {
    for (int c = 0; c < grid.Cols(); ++c)
        if (grid.TextMatrix(0, c) == header) return c;
    return -1;
}
QPoint cellCentre(const GridView& grid, int row, int col) {
    return QPoint(grid.columnViewportPosition(col) + 5, grid.rowViewportPosition(row - 1) + grid.rowHeight(row - 1) / 2);
}
}

// The program and shortcut searches keep their Windows patterns and find besides what these are
// here: programs are ELF executables and shared libraries and scripts with an execute bit (an
// execute bit alone, a plain file, a link or a desktop entry is none); shortcuts are symbolic
// links, never followed, and desktop entries. Re-Process reads the saved search back and finds
// the same.
TEST_F(FoundFilesPaneTest, ProgramAndShortcutSearchesFindThisSystemsKinds) {
    const auto withMode = [&](const char* name, const QByteArray& bytes, mode_t mode) {
        const QString path = dir.file(QByteArray("searched/") + name, bytes);
        ASSERT_EQ(::chmod(PathText::encode(path).constData(), mode), 0) << name;
    };
    withMode("tool", ElfBuilder::executable({"libc.so.6"}), 0755);
    withMode("libdemo.so.1", ElfBuilder::sharedObject({"libc.so.6"}), 0644);
    withMode("run.sh", "#!/bin/sh\necho run\n", 0755);
    withMode("notes.txt", "plain text\n", 0644);
    withMode("photo.jpg", QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray(40, 'j'), 0755);
    withMode("app.desktop", "[Desktop Entry]\nType=Application\nName=Demo\nExec=tool\n", 0644);
    withMode("setup.exe", QByteArray("MZ") + QByteArray(60, '\0'), 0644);
    withMode("old.lnk", QByteArray(20, 'l'), 0644);
    withMode("sub/inner.sh", "#!/bin/sh\n", 0700);
    dir.symLink("notes.txt", "searched/to notes");
    dir.symLink("sub", "searched/to sub");
    const QString root = dir.path("searched") + QLatin1Char('/');
    auto listed = [&](cFoundFiles* pane) {
        QStringList names;
        GridView* g = pane->grid();
        const int folder = columnOf(*g, QStringLiteral("Folder Path"));
        for (int r = 1; r < g->Rows(); ++r) {
            QString at = g->TextMatrix(r, folder);
            if (!at.endsWith(QLatin1Char('/'))) at += QLatin1Char('/');
            names << at.mid(root.size()) + g->TextMatrix(r, 1);
        }
        names.sort();
        return names.join(QLatin1Char('|')).toStdString();
    };
    auto closeResults = [&] {
        win->CommandCtl_Click(1);
        win->QSpecialTimer->stop();
        win->callStart();
    };

    cFoundFiles* programs = search(22);
    ASSERT_TRUE(programs && programs->grid());
    EXPECT_EQ(listed(programs), "libdemo.so.1|run.sh|setup.exe|sub/inner.sh|tool");
    EXPECT_EQ(win->LabelCtl.at(1)->text(), QStringLiteral("These are the Application files found by the search."));
    closeResults();

    cFoundFiles* shortcuts = search(27);
    ASSERT_TRUE(shortcuts && shortcuts->grid());
    const std::string links = "app.desktop|old.lnk|to notes|to sub";
    EXPECT_EQ(listed(shortcuts), links);
    // The title says what the search takes here: links, and shortcuts of every kind.
    EXPECT_EQ(win->LabelCtl.at(1)->text(),
              QStringLiteral("These are the Links and Shortcut Files found by the search."));
    // ... and ends short of the buttons beside it.
    const QPushButton* reprocess = nullptr;
    for (const QPushButton* b : win->findChildren<QPushButton*>())
        if (b->isVisible() && b->text() == QLatin1String("Re-Process")) reprocess = b;
    ASSERT_TRUE(reprocess);
    const AutoLabel* title = win->LabelCtl.at(1);
    EXPECT_LT(title->mapTo(win.get(), QPoint(title->fontMetrics().horizontalAdvance(title->text()), 0)).x(),
              reprocess->mapTo(win.get(), QPoint(0, 0)).x());
    GridView* g = shortcuts->grid();
    for (int r = 1; r < g->Rows(); ++r) {
        if (g->TextMatrix(r, 1) != QLatin1String("to notes")) continue;
        EXPECT_EQ(g->TextMatrix(r, columnOf(*g, QStringLiteral("Link Type"))), QStringLiteral("File system link"));
        EXPECT_EQ(g->TextMatrix(r, columnOf(*g, QStringLiteral("Target"))), dir.path("searched/notes.txt"));
        EXPECT_EQ(g->TextMatrix(r, columnOf(*g, QStringLiteral("Resolved"))), QStringLiteral("Link is valid, target found"));
    }
    EXPECT_TRUE(ws->read(QStringLiteral("Searches/lastSaved.ini"))
                    .contains("[Includes]\r\nIncludesCount=2\r\nIncludes0001=*.LNK\r\nIncludes0002=*.PIF\r\n"));
    // Held weakly: a new pane may take the freed one's address, so only the old one's end tells.
    const std::weak_ptr<cFunctionObject> before = win->cFoundFiles;
    win->CommandCtl_Click(2);
    win->QSpecialTimer->stop();
    win->callStart();
    if (ControlTag::tag(win->QTimerCtl) == QLatin1String("BeginSearch")) {
        win->QTimerCtl->stop();
        win->beginSearch();
    }
    auto* again = dynamic_cast<cFoundFiles*>(win->cFoundFiles.get());
    EXPECT_TRUE(before.expired());
    ASSERT_TRUE(again && again->grid());
    EXPECT_EQ(listed(again), links);
    closeResults();
}

// The program search shows each program's version block under its columns: the company name
// under "Company", the copyright under "Copyright", the comments under "Comments".
TEST_F(FoundFilesPaneTest, ProgramSearchShowsTheVersionBlockByColumn) {
    PeBuilder pe;
    const std::array<uint32_t, 13> fixed{0, 0, 0x00010000, 0, 0x00010000, 0, 0x3F, 0, 0x00040004, 1, 0, 0, 0};
    pe.resources = {{16, 1, {}, 0x0409,
                     PeBuilder::versionBlock(fixed, 0x04B00409, QStringLiteral("040904b0"),
                                             {{QStringLiteral("CompanyName"), QStringLiteral("Brellum Software")},
                                              {QStringLiteral("LegalCopyright"), QStringLiteral("(c) Brellum")},
                                              {QStringLiteral("FileDescription"), QStringLiteral("Setup program")},
                                              {QStringLiteral("Comments"), QStringLiteral("made for the tests")}})}};
    dir.file("searched/setup.exe", pe.build());
    cFoundFiles* pane = search(22);
    ASSERT_TRUE(pane && pane->grid());
    GridView* g = pane->grid();
    ASSERT_EQ(g->Rows(), 2);
    ASSERT_EQ(g->TextMatrix(1, 1), QStringLiteral("setup.exe"));
    EXPECT_EQ(g->TextMatrix(1, columnOf(*g, QStringLiteral("Company"))), QStringLiteral("Brellum Software"));
    EXPECT_EQ(g->TextMatrix(1, columnOf(*g, QStringLiteral("Copyright"))), QStringLiteral("(c) Brellum"));
    EXPECT_EQ(g->TextMatrix(1, columnOf(*g, QStringLiteral("Description"))), QStringLiteral("Setup program"));
    EXPECT_EQ(g->TextMatrix(1, columnOf(*g, QStringLiteral("Comments"))), QStringLiteral("made for the tests"));
    EXPECT_EQ(g->TextMatrix(1, columnOf(*g, QStringLiteral("Trademarks"))), QString());
}

// Held navigation keys hold the preview back until their release; a corner press reports the
// selected rows; a right press opens the menu of a selection or of the row under the pointer.
TEST_F(FoundFilesPaneTest, KeysCornerAndRightPress) {
    for (int i = 0; i < 60; ++i) dir.file(QStringLiteral("searched/f%1.txt").arg(i, 2, 10, QLatin1Char('0')), QByteArray(i + 1, 'x'));
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    grid->setFocus();
    const int before = pane->previewCount();
    for (int i = 0; i < 50; ++i) QTest::keyPress(grid, Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 51);
    EXPECT_EQ(pane->previewCount(), before);
    QTest::keyRelease(grid, Qt::Key_Down);
    EXPECT_EQ(pane->previewCount(), before + 1);
    QTest::keyClick(grid, Qt::Key_A);
    EXPECT_EQ(pane->previewCount(), before + 1);

    grid->Select(3, 0, 5, grid->Cols() - 1);
    QHeaderView* header = grid->horizontalHeader();
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(3, header->height() / 2));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(3, header->height() / 2));
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), QStringLiteral("3 Items Selected"));
    EXPECT_EQ(grid->Redraw(), 2);
    EXPECT_EQ(ScreenPointer::current(), ScreenPointer::Shape::Default);

    // Three rows selected: the list menu, the current row kept.
    const int current = grid->Row();
    grid->scrollTo(grid->model()->index(0, 0));
    QTest::mousePress(grid->viewport(), Qt::RightButton, {}, cellCentre(*grid, 1, 1));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title(), QStringLiteral("&List Functions"));
    menu->close();
    EXPECT_EQ(grid->Row(), current);
    // One row selected: the row under the pointer becomes current, then the file tools.
    grid->Select(2, 0, 2, grid->Cols() - 1);
    grid->Row(2);
    QTest::mousePress(grid->viewport(), Qt::RightButton, {}, cellCentre(*grid, 1, 1));
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title(), QStringLiteral("&File Tools"));
    menu->close();
    EXPECT_EQ(grid->Row(), 1);
}

// Keys after a click, to the widget that has the focus, as a real keyboard sends them: a held key
// repeats as release and press pairs marked auto-repeated. Down held over 50 rows shows the row
// it ends on once, on its release; End shows the last row on the move and again on its release,
// also while an arrow key is still held.
TEST_F(FoundFilesPaneTest, HeldKeysShowTheRowOnReleaseAndEndOnItsRelease) {
    for (int i = 0; i < 60; ++i) dir.file(QStringLiteral("searched/f%1.txt").arg(i, 2, 10, QLatin1Char('0')), QByteArray(i + 1, 'x'));
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    ASSERT_TRUE(activated());
    GridInput::click(*grid, 2);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, grid);
    AutoLabel* item = win->LabelCtl.at(2);
    auto itemRow = [&] { return item->text().section(QStringLiteral("\r\n"), 0, 0); };
    ASSERT_EQ(itemRow(), QStringLiteral("Item #: 2"));
    auto send = [&](QEvent::Type type, Qt::Key key, bool autoRepeat) {
        QKeyEvent e(type, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(focus, &e);
        QApplication::processEvents();
    };

    int before = pane->previewCount();
    send(QEvent::KeyPress, Qt::Key_Down, false);
    for (int i = 1; i < 50; ++i) {
        send(QEvent::KeyRelease, Qt::Key_Down, true);
        send(QEvent::KeyPress, Qt::Key_Down, true);
    }
    EXPECT_EQ(grid->Row(), 52);
    EXPECT_EQ(pane->previewCount(), before);
    EXPECT_EQ(itemRow(), QStringLiteral("Item #: 2"));
    send(QEvent::KeyRelease, Qt::Key_Down, false);
    EXPECT_EQ(pane->previewCount(), before + 1);
    EXPECT_EQ(itemRow(), QStringLiteral("Item #: 52"));

    before = pane->previewCount();
    QTest::keyClick(focus, Qt::Key_Home);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(pane->previewCount(), before + 2);
    before = pane->previewCount();
    QTest::keyClick(focus, Qt::Key_End);
    EXPECT_EQ(grid->Row(), 60);
    EXPECT_EQ(pane->previewCount(), before + 2);
    EXPECT_EQ(itemRow(), QStringLiteral("Item #: 60"));

    // Down held, End pressed and let go: the last row shows as End comes up, before Down does.
    QTest::keyClick(focus, Qt::Key_Home);
    send(QEvent::KeyPress, Qt::Key_Down, false);
    EXPECT_EQ(itemRow(), QStringLiteral("Item #: 1"));
    send(QEvent::KeyPress, Qt::Key_End, false);
    EXPECT_EQ(grid->Row(), 60);
    EXPECT_EQ(itemRow(), QStringLiteral("Item #: 1"));
    send(QEvent::KeyRelease, Qt::Key_End, false);
    EXPECT_EQ(itemRow(), QStringLiteral("Item #: 60"));
    send(QEvent::KeyRelease, Qt::Key_Down, false);
    EXPECT_EQ(grid->Row(), 60);
}

// The summaries of the bottom strip: one row, two rows, every row.
TEST_F(FoundFilesPaneTest, SummaryLabels) {
    dir.file("searched/a.bin", QByteArray(1536, 'a'));
    dir.file("searched/b.bin", QByteArray(2048, 'b'));
    dir.file("searched/c.bin", QByteArray(100, 'c'));
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    const int sizeCol = columnOf(*grid, QStringLiteral("Size"));
    QList<int> big;
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, sizeCol) != QStringLiteral("100")) big << r;
    ASSERT_EQ(big.size(), 2);
    grid->Row(big[0]);
    win->Grid_MouseUp(1, 1, 0, 0, 0);
    AutoLabel* item = win->LabelCtl.at(2);
    const bool isA = grid->TextMatrix(big[0], columnOf(*grid, QStringLiteral("File Name"))) == QStringLiteral("a.bin");
    EXPECT_EQ(item->text(), QStringLiteral("Item #: ") + QString::number(big[0]) + QStringLiteral("\r\n") +
                                (isA ? QStringLiteral("1,536 Bytes") : QStringLiteral("2,048 Bytes")));
    EXPECT_TRUE(item->isVisible());
    grid->Select(big[0], 0, big[0], grid->Cols() - 1);
    if (big[1] != big[0] + 1) {
        grid->selectionModel()->select(grid->model()->index(big[1] - 1, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    } else {
        grid->Select(big[0], 0, big[1], grid->Cols() - 1);
    }
    win->Grid_MouseUp(1, 1, 0, 0, 0);
    EXPECT_EQ(win->LabelCtl.at(3)->text(), QStringLiteral("2 Files\r\n3,584 Bytes"));
    EXPECT_FALSE(item->isVisible());
    EXPECT_EQ(win->LabelCtl.at(4)->text(), QStringLiteral("3 Files\r\n3,684 Bytes"));
    grid->selectAll();
    win->Grid_MouseUp(1, 1, 0, 0, 0);
    EXPECT_EQ(win->LabelCtl.at(3)->text(), win->LabelCtl.at(4)->text());
}

// A header click sorts through the engine and keeps the row number; twice reverses the order.
TEST_F(FoundFilesPaneTest, SortBySizeKeepsTheRowNumber) {
    for (int i = 1; i <= 5; ++i) dir.file(QStringLiteral("searched/s%1.bin").arg(i), QByteArray(i * 10, 's'));
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    const int sizeCol = columnOf(*grid, QStringLiteral("Size"));
    grid->Row(3);
    grid->Select(3, 0, 3, grid->Cols() - 1);
    QHeaderView* header = grid->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(sizeCol) + 5, header->height() / 2);
    auto sizes = [&] {
        QStringList out;
        for (int r = 1; r < grid->Rows(); ++r) out << grid->TextMatrix(r, sizeCol);
        return out;
    };
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(sizes(), (QStringList{"10", "20", "30", "40", "50"}));
    EXPECT_EQ(grid->Row(), 3);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(sizes(), (QStringList{"50", "40", "30", "20", "10"}));
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_TRUE(grid->isEnabled());
}

// Files of one modified and access time keep their sizes ascending under "Modified", whichever way
// the header sorts it.
TEST_F(FoundFilesPaneTest, EqualDatesKeepTheSizesAscendingBothWays) {
    const QDateTime when(QDate(2020, 3, 4), QTime(10, 0));
    dir.file("searched/m30.bin", QByteArray(30, 'm'), when);
    dir.file("searched/m10.bin", QByteArray(10, 'm'), when);
    dir.file("searched/m20.bin", QByteArray(20, 'm'), when);
    dir.file("searched/newer.bin", QByteArray(5, 'n'), when.addDays(1));
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    const int modified = columnOf(*grid, QStringLiteral("Modified"));
    QHeaderView* header = grid->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(modified) + 5, header->height() / 2);
    auto names = [&] {
        QStringList out;
        for (int r = 1; r < grid->Rows(); ++r) out << grid->TextMatrix(r, 1);
        return out;
    };
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(names(), (QStringList{"m10.bin", "m20.bin", "m30.bin", "newer.bin"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(names(), (QStringList{"newer.bin", "m10.bin", "m20.bin", "m30.bin"}));
}

// A file already on the pending-deletes list when the search ends shows marked in the new list
// (searches that take the pending files in); the others do not.
TEST_F(FoundFilesPaneTest, FilesAlreadyPendingShowMarkedInTheNewList) {
    dir.file("searched/keep.txt", "k");
    const QString pendingFile = dir.file("searched/gone.txt", "g");
    cZappedFiles list;
    cZappedFiles::current(&list);
    ASSERT_TRUE(list.zapFile(pendingFile, QStringLiteral("Manual Delete [ Found Files List ]"), QString()));
    sessionOptions().ExcludeRecycleBin(false);
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    QStringList names;
    for (int r = 1; r < grid->Rows(); ++r) names << grid->TextMatrix(r, 1);
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Deleted: gone.txt"), QStringLiteral("keep.txt")}));
    cZappedFiles::current(nullptr);
}

namespace FoundFilesPaneTestDeletes {
// The pending-deletes list and the caution boxes, as the program has them from its start.
struct PendingWithCautions {
    PendingWithCautions() { cZappedFiles::current(&list); }
    ~PendingWithCautions() { cZappedFiles::current(nullptr); }
    cZappedFiles list;
    FormsDirectory windows;
    cFormUtil cautions{&windows};
    ScopedPublish<cFormUtil> published{&cautions};
};
}
using FoundFilesPaneTestDeletes::PendingWithCautions;

// Delete sends the selection to the pending-deletes list, written at once; the file stays and
// its row shows the mark; a second Delete keeps the first entry.
TEST_F(FoundFilesPaneTest, DeleteKeySendsTheSelectionToPendingDeletes) {
    const QString file = dir.file("searched/old report.doc", QByteArray(10, 'o'));
    PendingWithCautions pending;
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    grid->setFocus();
    TestEnv::answer(QStringLiteral("Files are not physically deleted"), QStringLiteral("OK"));
    const QByteArray line = file.toUtf8() + "\tManual Delete [ Found Files List ]|\r\n";
    auto listBytes = [] {
        QFile f(cZappedFiles::listFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(listBytes(), line);
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(grid->TextMatrix(1, 1).startsWith(QStringLiteral("Deleted: ")));
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(),
              QStringLiteral("1 Files Flagged for Deletion.  Load The Pending Deletes List from the Main Form to Manage "
                             "Disposition of these files."));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_TRUE(DialogService::instance().history().join(QLatin1Char('\n')).contains(QStringLiteral("Files are not physically deleted")));
    TestEnv::answer(QStringLiteral("Files are not physically deleted"), QStringLiteral("OK"));
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(listBytes(), line);
}

// 250 rows sent to the pending-deletes list with Delete: the status line starts with the count,
// tells the 100th and the 200th file, and ends with the count and text 336; every file is listed.
TEST_F(FoundFilesPaneTest, DeletingManyRowsTellsEveryHundredthFile) {
    for (int i = 0; i < 250; ++i) dir.file(QStringLiteral("searched/f%1.txt").arg(i, 3, 10, QLatin1Char('0')), "x");
    PendingWithCautions pending;
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    ASSERT_TRUE(activated());
    GridInput::click(*grid, 1);
    pane->MenuClick(QStringLiteral("Select All Files"));
    ASSERT_EQ(grid->SelectedRows(), 250);
    QStringList shown;
    QObject::connect(win->QlblProgramStatus, &AutoLabel::captionChanged, win.get(), [&] {
        const QString now = win->QlblProgramStatus->Caption().trimmed();
        if (shown.isEmpty() || shown.last() != now) shown << now;
    });
    TestEnv::answer(QStringLiteral("Files are not physically deleted"), QStringLiteral("OK"));
    ASSERT_EQ(QApplication::focusWidget(), grid);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Sending 250 to Pending Deletes List"),
                                  QStringLiteral("Sending 250 to Pending Deletes List - [ 100 ]"),
                                  QStringLiteral("Sending 250 to Pending Deletes List - [ 200 ]"),
                                  QStringLiteral("250 ") + StringTable::text(336).trimmed()}));
    QFile saved(cZappedFiles::listFile());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().count("\r\n"), 250);
}

// The words typed on the text page: any one of the five boxes of an OR search finds the files that
// hold it, the last box too; an AND search finds its words in either order and with a third word
// only the files holding all three.
TEST_F(FoundFilesPaneTest, TextPageWordsFindTheFilesHoldingThem) {
    dir.file("searched/fifth.txt", "the needle is here");
    dir.file("searched/pair.txt", "beta stands before alpha");
    dir.file("searched/three.txt", "alpha beta gamma");
    dir.file("searched/none.txt", "nothing at all");
    struct Case {
        const char* label;
        std::vector<std::pair<size_t, const char*>> words;  // box, word
        QStringList found;
    };
    const Case cases[] = {
        {"OR, the fifth box alone", {{4, "needle"}}, {"fifth.txt"}},
        {"OR, first and fifth", {{0, "gamma"}, {4, "needle"}}, {"fifth.txt", "three.txt"}},
        {"AND, either order", {{0, "alpha"}, {5, "beta"}}, {"pair.txt", "three.txt"}},
        {"AND, with a third word", {{0, "alpha"}, {5, "beta"}, {6, "gamma"}}, {"three.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        cFoundFiles* pane = search(2, [&](const SelectOpsControls& k) {
            for (const auto& [box, word] : c.words) QTest::keyClicks(k.txtSearchText[box], QString::fromLatin1(word));
        });
        ASSERT_TRUE(pane);
        GridView* grid = pane->grid();
        ASSERT_TRUE(grid);
        QStringList names;
        for (int r = 1; r < grid->Rows(); ++r) names << grid->TextMatrix(r, 1);
        names.sort();
        EXPECT_EQ(names, c.found);
        QTest::mouseClick(win->CommandCtl.at(1), Qt::LeftButton);  // "Close Results"
        win->QSpecialTimer->stop();
        win->callStart();
    }
}

// Searched inside zip archives with a size bound, the members meet the bound as the files do.
TEST_F(FoundFilesPaneTest, ArchiveMembersMeetTheSizeBound) {
    const QString archive = dir.path("searched/pack.zip");
    ASSERT_TRUE(ArchiveMaker::writeZip(archive, {{"in/big.txt", QByteArray(500, 'b')}, {"small.txt", "tiny"}}));
    dir.file("searched/big.bin", QByteArray(200, 'p'));
    dir.file("searched/small.bin", "tiny");
    cFoundFiles* pane = search(2, [](const SelectOpsControls& c) {
        c.optZipSearch[1]->click();
        c.chkCompressed[0]->setChecked(true);
        c.optSizeUnit[0]->click();  // "Bytes (1 Character)"
        c.optSizeRange[1]->click();  // "Files Larger Than: "
        QTest::keyClicks(c.txtSizeFrom, QStringLiteral("100"));
    });
    ASSERT_TRUE(pane && pane->grid());
    GridView* grid = pane->grid();
    ASSERT_EQ(grid->TextMatrix(0, 2), QStringLiteral("Compressed"));
    QStringList rows;
    for (int r = 1; r < grid->Rows(); ++r) rows << grid->TextMatrix(r, 1) + QLatin1Char(' ') + grid->TextMatrix(r, 2);
    rows.sort();
    QStringList expected{QStringLiteral("big.bin "), QStringLiteral("big.txt Zip")};
    if (QFileInfo(archive).size() > 100) expected << QStringLiteral("pack.zip ");
    expected.sort();
    EXPECT_EQ(rows, expected);
}

// A row already on the pending-deletes list offers no delete among its File Tools, in the menu or
// on the left bar; its other tools stay, and an unmarked row still offers the delete.
TEST_F(FoundFilesPaneTest, APendingRowOffersNoDeleteAmongItsFileTools) {
    dir.file("searched/a.doc", "words");
    dir.file("searched/b.txt", "text");
    cZappedFiles list;
    cZappedFiles::current(&list);
    FormsDirectory windows;
    cFormUtil cautions(&windows);
    ScopedPublish<cFormUtil> published(&cautions);
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    ASSERT_EQ(grid->Rows(), 3);
    const int doc = grid->TextMatrix(1, 1) == QLatin1String("a.doc") ? 1 : 2;
    const int txt = 3 - doc;
    const QString del = QStringLiteral("Delete Selected File");
    const QString info = QStringLiteral("File Information");
    auto menuOffers = [&](const QString& caption) {
        for (QAction* a : win->Qmenu1g)
            if (a->text() == caption && a->isVisible()) return true;
        return false;
    };
    auto barOffers = [&](const QString& caption) {
        for (int i : win->QBarButton.indices())
            if (win->QBarButton(i)->Caption() == caption && !win->QBarButton(i)->isHidden()) return true;
        return false;
    };

    GridInput::click(*grid, doc);
    EXPECT_TRUE(menuOffers(del));
    EXPECT_TRUE(barOffers(del));
    TestEnv::answer(QStringLiteral("Files are not physically deleted"), QStringLiteral("OK"));
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    ASSERT_TRUE(grid->TextMatrix(doc, 1).startsWith(QStringLiteral("Deleted: ")));

    GridInput::click(*grid, txt);
    EXPECT_TRUE(menuOffers(del));
    EXPECT_TRUE(barOffers(del));
    GridInput::click(*grid, doc);
    EXPECT_FALSE(menuOffers(del));
    EXPECT_FALSE(barOffers(del));
    EXPECT_TRUE(menuOffers(info));
    EXPECT_TRUE(barOffers(info));
    cZappedFiles::current(nullptr);
}

// The main window's rename: the checks and their messages, the no-replace rename and the
// displays told the new name (or -999).
TEST_F(FoundFilesPaneTest, RenameTable) {
    const QString a = dir.file("searched/report.txt", QByteArray(5, 'r'));
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    struct Case {
        const char* name;
        const char* target;
        const char* answerFor;  // a message expected, answered as below
        const char* reply;
        bool renamed;
        bool result;
        int injectedErrno;      // 0: the real call
    };
    const Case cases[] = {
        {"existing target", "other.txt", "A file by this name alreadys exists", "OK", false, true, 0},
        {"extension change cancelled", "report.doc", "If you change the file extension type", "Cancel", false, true, 0},
        {"in use", "moved.txt", "This file is currently in use", "OK", false, false, EBUSY},
        {"read-only file system", "moved.txt", "This file is currently in use", "OK", false, false, EROFS},
        {"target created after the check", "late.txt", "A file by this name alreadys exists", "OK", false, true, EEXIST},
        {"case of the extension only", "report.TXT", nullptr, nullptr, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!QFileInfo::exists(a)) QFile::rename(dir.path("searched/report.TXT"), a);
        QFile::remove(dir.path("searched/other.txt"));
        if (QString::fromLatin1(c.target) == QLatin1String("other.txt")) dir.file("searched/other.txt", QByteArray("keep"));
        const QString target = dir.path("searched/") + QString::fromLatin1(c.target);
        std::optional<RenameNoReplace::ScopedCalls> calls;
        if (c.injectedErrno == EEXIST) {
            // The target appears between the check and the rename.
            calls.emplace(RenameNoReplace::Calls{[&](const char*, const char* to) {
                QFile f(QString::fromUtf8(to));
                (void)f.open(QIODevice::WriteOnly);
                f.write("late");
                f.close();
                errno = EEXIST;
                return -1;
            }, {}, {}});
        } else if (c.injectedErrno) {
            const int err = c.injectedErrno;
            calls.emplace(RenameNoReplace::Calls{[err](const char*, const char*) { errno = err; return -1; }, {}, {}});
        }
        if (c.answerFor) TestEnv::answer(QString::fromLatin1(c.answerFor), QString::fromLatin1(c.reply));
        EXPECT_EQ(win->renameFile(a, target, 0, true), c.result);
        calls.reset();
        EXPECT_EQ(QFileInfo::exists(target) && !QFileInfo::exists(a), c.renamed);
        if (QString::fromLatin1(c.target) == QLatin1String("other.txt") || c.injectedErrno == EEXIST) {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_NE(f.readAll(), QByteArray(5, 'r'));
            f.close();
            QFile::remove(target);
        }
        if (c.injectedErrno == EBUSY) {
            const QString shown = DialogService::instance().history().join(QLatin1Char('\n'));
            EXPECT_TRUE(shown.contains(StringTable::text(528)) && shown.contains(StringTable::text(529)));
        }
    }
    // The plain rename told the pane: the row shows the new name.
    EXPECT_TRUE(pane->grid()->TextMatrix(1, 1).contains(QStringLiteral("report.TXT")));
    // A vanished file is skipped with its message; the display is told -999 and keeps its row.
    DialogService::instance().clearHistory();
    const QString gone = dir.path("searched/gone.txt");
    TestEnv::answer(QStringLiteral("Cannot be found.  Skipped."), QStringLiteral("OK"));
    EXPECT_TRUE(win->renameFile(gone, dir.path("searched/new.txt"), 0, true));
    EXPECT_FALSE(QFileInfo::exists(dir.path("searched/new.txt")));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("File being renamed: ") + gone + QStringLiteral("Cannot be found.  Skipped.")});
    EXPECT_TRUE(pane->grid()->TextMatrix(1, 1).contains(QStringLiteral("report.TXT")));

    // No extension to one warns; OK renames. The bulk tool's call warns of nothing. A call with
    // the entry -999 checks as usual but renames nothing.
    const QString shown = dir.path("searched/report.TXT");
    const QString plain = dir.file("searched/readme", "r");
    DialogService::instance().clearHistory();
    TestEnv::answer(QStringLiteral("If you change the file extension type"), QStringLiteral("OK"));
    EXPECT_TRUE(win->renameFile(plain, plain + QStringLiteral(".txt"), -999, true));
    EXPECT_TRUE(QFileInfo::exists(plain));
    TestEnv::answer(QStringLiteral("If you change the file extension type"), QStringLiteral("OK"));
    EXPECT_TRUE(win->renameFile(plain, plain + QStringLiteral(".txt"), 1, true));  // an entry the display does not hold
    EXPECT_TRUE(QFileInfo::exists(plain + QStringLiteral(".txt")));
    // The log writes each line break as "\n".
    const QString warning = StringTable::text(526) + QStringLiteral("\\n\\n") + StringTable::text(527);
    EXPECT_EQ(boxTexts(), (QStringList{warning, warning}));
    DialogService::instance().clearHistory();
    EXPECT_TRUE(win->renameFile(shown, dir.path("searched/report.doc"), 0, false));
    EXPECT_TRUE(QFileInfo::exists(dir.path("searched/report.doc")));
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_TRUE(pane->grid()->TextMatrix(1, 1).contains(QStringLiteral("report.doc")));
}

// File menu captions: copy the name, select every row, the empty pending list, and any other
// caption reported as not programmed.
TEST_F(FoundFilesPaneTest, FileMenuCaptions) {
    const QString a = dir.file("searched/a.txt", QByteArray(7, 'a'));
    dir.file("searched/b.txt", QByteArray(9, 'b'));
    cZappedFiles list;
    cZappedFiles::current(&list);
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    pane->MenuClick(QStringLiteral("Copy File Name to Clipboard"));
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied == a || copied == dir.path("searched/b.txt")) << copied.toStdString();
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), QStringLiteral("File Name: ") + copied + QStringLiteral(" Copied to clipboard"));
    pane->MenuClick(QStringLiteral("Select All Files"));
    EXPECT_EQ(grid->SelectedRows(), 2);
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), QStringLiteral("2 Items Selected"));
    EXPECT_EQ(win->LabelCtl.at(3)->text(), win->LabelCtl.at(4)->text());
    TestEnv::answer(QStringLiteral("There are no Pending Deletes in the List"), QStringLiteral("OK"));
    pane->MenuClick(QStringLiteral("Show Pending Deletes"));
    // The hex dump of the current row opens its window.
    pane->MenuClick(QStringLiteral("View Hex Dump"));
    bool hexShown = false;
    for (QWidget* w : Forms::all()) hexShown = hexShown || Forms::Caption(w) == QLatin1String("Hex Dump");
    EXPECT_TRUE(hexShown);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    cZappedFiles::current(nullptr);
}

// "Launch File or Program" and "Print File or Document", chosen from the file tools a right press
// on a row opens, hand that row's file to its program and to the print spooler.
TEST_F(FoundFilesPaneTest, LaunchAndPrintTheFileOfThePressedRow) {
    dir.file("searched/a.txt", "first");
    dir.file("searched/b.txt", "second");
    EnvGuard path;
    const QString bin = dir.folder("bin");
    const QString lp = dir.file("bin/lp", "#!/bin/sh\n");
    QFile::setPermissions(lp, QFile::permissions(lp) | QFileDevice::ExeOwner);
    path.set("PATH", bin + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    const QString file = dir.path("searched/") + grid->TextMatrix(2, 1);
    GridInput::click(*grid, 1);
    const qsizetype before = TestEnv::processes().calls.size();
    for (const QString caption : {QStringLiteral("Launch File or Program"), QStringLiteral("Print File or Document")}) {
        SCOPED_TRACE(caption.toStdString());
        QTest::mousePress(grid->viewport(), Qt::RightButton, {}, GridInput::cellPoint(*grid, 2, 1));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        ASSERT_EQ(menu->title(), QStringLiteral("&File Tools"));
        QAction* item = nullptr;
        for (QAction* a : menu->actions())
            if (a->isVisible() && a->text().remove(QLatin1Char('&')) == caption) item = a;
        ASSERT_TRUE(item) << "no item";
        menu->close();
        item->trigger();
        QApplication::processEvents();
    }
    const QList<QStringList> calls = TestEnv::processes().calls.mid(before);
    ASSERT_EQ(calls.size(), 2);
    // The opener is whichever program this desktop gives the type.
    ASSERT_GE(calls[0].size(), 2);
    EXPECT_EQ(calls[0].last(), file);
    EXPECT_EQ(calls[1], (QStringList{lp, file}));
}

namespace {
// Keeps every box as it was asked and answers it OK.
class KeptBoxes : public DialogBackend {
public:
    std::optional<QString> answer(const DialogRequest& request) override {
        asked << request;
        return QStringLiteral("OK");
    }
    bool showsWindows() const override { return false; }
    QList<DialogRequest> asked;
};

// Picks a file tool, by the text a user reads, from the menu a right press on the row of `name`
// opens.
void chooseFileTool(GridView& grid, const QString& name, const QString& caption) {
    int row = -1;
    for (int r = 1; r < grid.Rows(); ++r)
        if (grid.TextMatrix(r, 1) == name) row = r;
    ASSERT_GT(row, 0) << name.toStdString();
    GridInput::click(grid, row);
    QTest::mousePress(grid.viewport(), Qt::RightButton, {}, GridInput::cellPoint(grid, row, 1));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    QAction* item = nullptr;
    for (QAction* a : menu->actions())
        if (a->isVisible() && a->text().remove(QLatin1Char('&')) == caption) item = a;
    menu->close();
    ASSERT_TRUE(item) << "no " << caption.toStdString() << " for " << name.toStdString();
    item->trigger();
    QApplication::processEvents();
}
}  // namespace

// The quick view is offered without a quick viewer installed, and chosen says there is none.
TEST_F(FoundFilesPaneTest, QuickViewWithoutAViewerSaysSo) {
    dir.file("searched/notes.txt", "words");
    EnvGuard path;
    path.set("PATH", dir.folder("bin"));
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    DialogService::instance().clearHistory();
    KeptBoxes boxes;
    {
        DialogService::BackendOverride over(boxes);
        chooseFileTool(*pane->grid(), QStringLiteral("notes.txt"), QStringLiteral("View File with a Quick Viewer"));
    }
    ASSERT_EQ(boxes.asked.size(), 1);
    EXPECT_EQ(boxes.asked[0].text, QStringLiteral("No quick viewer program can be found on this computer"));
    EXPECT_EQ(boxes.asked[0].style, int(Vb::vbCritical));
    EXPECT_EQ(boxes.asked[0].title, QStringLiteral("Kavrix 4.0"));
    EXPECT_TRUE(TestEnv::processes().calls.isEmpty());
}

// The file tools of a program offer printing, but the spooler has nothing to print in it: the
// message comes and nothing is spooled. A document that happens to be executable opens with its
// type's program instead of running.
TEST_F(FoundFilesPaneTest, PrintRefusesAProgramAndAnExecutableDocumentOpensWithItsProgram) {
    const QString tool = dir.file("searched/tool", ElfBuilder::executable({}));
    const QString notes = dir.file("searched/notes.txt", "#!/bin/sh\necho ran\n");
    for (const QString& f : {tool, notes}) QFile::setPermissions(f, QFile::permissions(f) | QFileDevice::ExeOwner);
    EnvGuard path;
    const QString bin = dir.folder("bin");
    const QString lp = dir.file("bin/lp", "#!/bin/sh\n");
    QFile::setPermissions(lp, QFile::permissions(lp) | QFileDevice::ExeOwner);
    path.set("PATH", bin + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    auto choose = [&](const QString& name, const QString& caption) { chooseFileTool(*pane->grid(), name, caption); };
    const qsizetype before = TestEnv::processes().calls.size();
    TestEnv::answer(QStringLiteral("cannot be used to print this file"), QStringLiteral("OK"));
    choose(QStringLiteral("tool"), QStringLiteral("Print File or Document"));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    const QStringList box = DialogService::instance().history().value(0).split(QLatin1Char('\t'));
    EXPECT_EQ(box.value(1), QStringLiteral("Kavrix 4"));
    EXPECT_EQ(box.value(3), QStringLiteral("This file type's associated program cannot be used to print this file."));
    EXPECT_EQ(TestEnv::processes().calls.size(), before);

    choose(QStringLiteral("notes.txt"), QStringLiteral("Launch File or Program"));
    const QList<QStringList> calls = TestEnv::processes().calls.mid(before);
    ASSERT_EQ(calls.size(), 1);
    // Handed to the program this desktop gives plain text, not run.
    EXPECT_GE(calls[0].size(), 2);
    EXPECT_EQ(calls[0].last(), notes);
    EXPECT_NE(calls[0].first(), notes);
}

namespace {
// The user at the rename dialog: types the new name and presses its button; every box after it
// is answered OK and kept as it was asked.
class RenameUser : public DialogBackend {
public:
    explicit RenameUser(QString typed) : m_typed(std::move(typed)) {}
    std::optional<QString> answer(const DialogRequest& request) override {
        asked << request;
        if (request.kind == DialogRequest::Kind::Window)
            if (auto* d = qobject_cast<frmTools*>(request.dialog)) d->TextCtl(0)->setText(m_typed);
        return QStringLiteral("OK");
    }
    bool showsWindows() const override { return false; }
    QList<DialogRequest> asked;

private:
    QString m_typed;
};
}  // namespace

// "Rename File" on a file another program holds: the in-use message in its two paragraphs with
// the information icon; the file and the row keep the old name.
TEST_F(FoundFilesPaneTest, RenameOfAFileInUseKeepsTheOldNameEverywhere) {
    const QString file = dir.file("searched/report.txt", "r");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridInput::click(*pane->grid(), 1);
    const RenameNoReplace::ScopedCalls busy(RenameNoReplace::Calls{[](const char*, const char*) {
        errno = EBUSY;
        return -1;
    }, {}, {}});
    RenameUser user(QStringLiteral("renamed.txt"));
    {
        DialogService::BackendOverride over(user);
        ASSERT_TRUE(trigger(*win, QStringLiteral("Rename File")));
        QApplication::processEvents();
    }
    ASSERT_EQ(user.asked.size(), 2);
    EXPECT_EQ(user.asked[0].kind, DialogRequest::Kind::Window);
    const DialogRequest& box = user.asked[1];
    EXPECT_EQ(box.text, StringTable::text(528) + QStringLiteral("\r\n\r\n") + StringTable::text(529));
    EXPECT_EQ(box.style, int(Vb::vbInformation));
    EXPECT_EQ(box.title, QStringLiteral("Kavrix 4"));
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(dir.path("searched/renamed.txt")));
    EXPECT_EQ(pane->grid()->TextMatrix(1, 1), QStringLiteral("report.txt"));
}

// A search over a NetWare volume whose volume the server no longer has: the owner query says so
// in its box, once per file, and the search still lists the file.
TEST_F(FoundFilesPaneTest, NetWareOwnerQueryOnAVolumeThatIsGoneSaysSo) {
    dir.file("searched/a.txt", "a");
    auto fake = std::make_unique<FakeNetWareClient>();
    fake->scanStatuses = {0x8998};
    NetWareClient::set(std::move(fake));
    NETWARE::forgetRememberedFolder();
    NETWARE::setVolumeReader([](const QString&, VolumeRecord& r) {
        r = VolumeRecord();
        r.fileSystemName = QStringLiteral("NWFS");
        return 0;
    });
    cUtil util;
    util.isNovellVersion(true);
    const ScopedPublish<cUtil> published(&util);
    TestEnv::answer(QStringLiteral("Volume Does Not Exist"), QStringLiteral("OK"));
    cFoundFiles* pane = search(2);
    NetWareClient::set(nullptr);
    NETWARE::setVolumeReader(nullptr);
    NETWARE::forgetRememberedFolder();
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->grid()->Rows(), 2);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    QStringList boxes;
    for (const QString& line : DialogService::instance().history())
        if (line.startsWith(QLatin1String("MSGBOX\t"))) boxes << line;
    ASSERT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('\n')).toStdString();
    const QStringList box = boxes.first().split(QLatin1Char('\t'));
    EXPECT_EQ(box.value(1), QStringLiteral("Kavrix 4"));
    EXPECT_EQ(box.value(2), QStringLiteral("OK"));
    EXPECT_EQ(box.value(3), QStringLiteral(" Volume Does Not Exist"));
}

// Over a result display the count in the top band, clicked, opens the pending-deletes window as
// the menu item does; the display stays.
TEST_F(FoundFilesPaneTest, TheCountInTheTopBandOpensThePendingDeletes) {
    dir.file("searched/a.txt", "a");
    const QString marked = dir.file("elsewhere/b.txt", "b");
    win->createPendingList(QStringLiteral("frmMain"));
    ASSERT_TRUE(ProcessObjects::instance().zappedFiles->zapFile(marked, QStringLiteral("Manual Delete"), QString()));
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    win->status(QStringLiteral("Ready"));
    ASSERT_TRUE(win->QlblZapCount->isVisible());
    EXPECT_EQ(win->QlblZapCount->caption(), QStringLiteral(" 1 Pending Deletes "));
    DialogService::instance().clearHistory();
    TestEnv::answer(QStringLiteral("Show Pending Deletes"), QStringLiteral("close"));
    QTest::mouseClick(win->QlblZapCount, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    bool opened = false;
    for (const QString& line : DialogService::instance().history())
        opened = opened || line.startsWith(QStringLiteral("WINDOW\tShow Pending Deletes\t"));
    EXPECT_TRUE(opened) << DialogService::instance().history().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(win->cFoundFiles.get(), pane);
    ProcessObjects::instance().zappedFiles.reset();
    cZappedFiles::current(nullptr);
}

// Captions match exactly: another case or a trailing blank is not programmed. An empty file is
// not handed to the quick viewer nor to the file information. While the program exits every caption is ignored.
TEST_F(FoundFilesPaneTest, CaptionsMatchExactlyAndEmptyFilesAreNotQuickViewed) {
    dir.file("searched/empty.txt", QByteArray());
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    DialogService::instance().clearHistory();
    for (const QString& caption : {QStringLiteral("delete selected file"), QStringLiteral("Delete Selected File ")}) {
        TestEnv::answer(QStringLiteral("not programmed file Menu Click") + caption, QStringLiteral("OK"));
        pane->MenuClick(caption);
    }
    TestEnv::answer(QStringLiteral("File is zero bytes in length therefore it cannot be Launched."), QStringLiteral("OK"));
    pane->MenuClick(QStringLiteral("View File with QuikView Plus"));
    // Nor is it given a file-information report.
    TestEnv::answer(QStringLiteral("empty.txt is Zero bytes in length and cannot be shown"), QStringLiteral("OK"));
    pane->MenuClick(QStringLiteral("File Information"));
    EXPECT_FALSE(pane->owned(cResultPane::Owned::FileInfo));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_EQ(DialogService::instance().history().size(), 4);
    AppState::exitFlag = true;
    pane->MenuClick(QStringLiteral("no such command"));
    AppState::exitFlag = false;
    EXPECT_EQ(DialogService::instance().history().size(), 4);
}

// A type the table lists twice reads on one line in its cell: "[...] " and the descriptions, each
// one line though the table's field held a line break. Pressing the cell lists them one a line in
// the type-definitions box until the button is released, a description holding "; " kept whole.
TEST_F(FoundFilesPaneTest, RepeatedTypeReadsOnOneLine) {
    TestDir tables;
    tables.file("FILETYPES", "\".ZQM\",\"Quick measure\r\nform\"\r\n\".zqm\",\"Zipped queue; map\"\r\n");
    cFileAssociations types;
    cFileAssociations::resourceFolder(tables.path());
    types.doCommonFiles();
    cFileAssociations::resourceFolder(QString());
    const ScopedPublish<cFileAssociations> published(&types);
    dir.file("searched/a.zqm", "q");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    const int col = static_cast<int>(headersOf(*grid).indexOf(QStringLiteral("File Type")));
    ASSERT_GT(col, 0);
    EXPECT_EQ(GridInput::paintedText(*grid, 1, col), QStringLiteral("[...] Quick measure form; Zipped queue; map"));

    // The box is the window's picture box 2, its text label 5.
    QWidget* box = win->pic.at(2);
    AutoLabel* definitions = win->LabelCtl.at(5);
    ASSERT_TRUE(box && definitions);
    const QPoint at = GridInput::cellPoint(*grid, 1, col);
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(definitions->caption(), QStringLiteral("Quick measure form\r\nZipped queue; map"));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(box->isVisible());
}

// With a quick viewer installed the File Tools offer the quick view, and it starts that viewer
// with the row's file.
TEST_F(FoundFilesPaneTest, QuickViewStartsTheInstalledViewer) {
    const QString viewer = dir.file("bin/sushi", "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(viewer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EnvGuard env;
    env.set("PATH", dir.path("bin"));
    const QString file = dir.file("searched/a.txt", "text");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridInput::click(*pane->grid(), 1);
    ASSERT_TRUE(win->Qmenu1g[23]->isVisible());
    TestEnv::processes().calls.clear();
    win->Qmenu1g[23]->trigger();
    EXPECT_EQ(TestEnv::processes().calls, (QList<QStringList>{{viewer, file}}));
    EXPECT_TRUE(DialogService::instance().history().isEmpty()) << DialogService::instance().history().join(QLatin1Char('|')).toStdString();
}
