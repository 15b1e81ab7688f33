// The explorer's shell: its controls, their places in the work area, the split drag and the
// clear-down.
#include "panes/explorer/cExplorer.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/GridColumn.h"
#include "core/ProcessContext.h"
#include "core/cSessionOptions.h"
#include "platform/widgets/FolderTreeView.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/ControlTag.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/host/PaneServices.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include "ui/cMenu.h"
#include "ui/controls/expandSelectedNode.h"
#include "ui/tools/frmTools.h"
#include <QFileInfo>
#include <QLineEdit>
#include "panes/explorer/ExplorerFavorites.h"
#include "panes/explorer/ExplorerFolderStats.h"
#include "ui/controls/ThumbnailView.h"
#include "ui/generic/frmGeneric.h"
#include <QPushButton>

namespace cExplorerLayout {
// The tree's width at each layout, in twips. widgetsSet returns to it, so a width dragged with the
// split bar lasts until the next layout.
constexpr int kTreeWidth = 3700;
// Shared by the split bar and the drag line, and kept free at the edges when a drag is limited.
constexpr int kBarWidth = 90;

// Takes the option's getter as a member pointer, so one function serves every colour; the fallback
// is used when there are no session options.
QColor sessionColour(qint32 (cSessionOptions::*get)() const, const QColor& fallback) {
    const cSessionOptions* o = ProcessContext::sessionOptions();
    return o ? VbColor::toColor((o->*get)()) : fallback;
}
}
using namespace cExplorerLayout;

cExplorer::cExplorer() : cResultPane(QStringLiteral("cExplorer")) { registerOwnMembers(); }

// Defined here, where the helpers' headers are included, because destroying the unique_ptr members
// needs the complete types.
cExplorer::~cExplorer() = default;

// Makes the controls but leaves most of the placing to widgetsSet. The common pane's controls come
// first, since the steps below use its grid and path label.
void cExplorer::widgetsLoad(const QString& whoCalled, bool useNovell) {
    const QString t = trace(QStringLiteral("widgetsLoad")) + whoCalled;
    FormHost* h = host();
    if (!h) return;
    m_loadStarted = true;
    m_useNovell = useNovell;
    // The grid, strip, close button, floating box and path label as every result pane has them.
    cResultPane::widgetsLoad(whoCalled, useNovell);
    // The common controls stopped loading: the main window closed, or the program is leaving.
    if (!grid()) return;
    Proc p(t);
    const QColor back = sessionColour(&cSessionOptions::backgroundRGB, Qt::white);
    const QColor text = sessionColour(&cSessionOptions::standardTextColor, Qt::black);
    PictureBox* area = paneArea();
    p.step(3, [&] {
        // The indexes are the ones the form's events arrive with: the favourites box is pic 3, the
        // index pic_Resize answers to.
        m_tree = h->ex.load(1);
        m_splitBar = h->SplitBar.load(1);
        m_dragLine = h->DragLine.load(1);
        m_thumbs = h->thumbview.load(1);
        // Controls 2 to 5 become favourite buttons 0 to 3.
        for (int i = 0; i < 4; ++i) m_favoriteButtons[static_cast<size_t>(i)] = h->CommandCtl.load(i + 2);
        m_favoritesBox = h->pic.load(3);
        m_favoritesList = h->Grid.load(2);
        if (QPushButton* unused = reprocessButton()) unused->hide();
    });
    p.step(6, [&] {
        GridView* g = grid();
        // One title fewer than columns: the last column has none until a listing names them.
        const ColumnList titles = ColumnList::placeholderFiles().netwareOwners(m_useNovell).ntOwner();
        // Unbound first, so the rows and columns set below are the grid's own.
        g->FlexDataSource(nullptr);
        g->Rows(0);
        g->Cols(titles.count() + 1);
        for (int c = 1; c <= 3; ++c) g->ColDataType(c, 8);
        g->AddItem(titles.headerRow());
        g->FixedRows(1);
        g->FixedCols(1);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::ExtendedSelection);
        VbColor::setBackColor(g, back);
        VbColor::setForeColor(g, text);
        g->show();
        g->AutoSize(0, g->Cols() - 1);
    });
    p.step(7, [&] {
        // Qt hides a widget when its parent changes, so each one has to be shown again afterwards:
        // the tree and the bar in widgetsSet, the favourites list and its buttons further down.
        for (QWidget* w : std::initializer_list<QWidget*>{m_splitBar, m_dragLine, m_thumbs, m_tree, m_favoritesBox})
            w->setParent(area);
        VbColor::setBackColor(m_splitBar, back);
        VbColor::setBackColor(m_dragLine, back);
        m_dragLine->hide();
        AutoLabel* path = titleLabel();
        QFont f = path->font();
        f.setBold(true);
        f.setPointSizeF(8);
        path->setFont(f);
        path->setWordWrap(true);
        VbColor::setForeColor(path, text);
        moveTw(path, leftTw(path), topTw(path), widthTw(path), 390);
        m_favoritesBox->setBorderStyle(1);
        m_favoritesBox->hide();
        // The favourites open over the file list or the thumbnails, and the split bar's edge.
        laidOver(m_favoritesBox, {grid(), m_thumbs, m_splitBar});
        m_favoritesList->setParent(m_favoritesBox);
        m_favoritesList->Rows(0);
        m_favoritesList->Cols(1);
        m_favoritesList->FixedCols(0);
        m_favoritesList->AddItem(QStringLiteral("Favorites"));
        m_favoritesList->FixedRows(1);
        m_favoritesList->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_favoritesList->setSelectionMode(QAbstractItemView::SingleSelection);
        VbColor::setBackColor(m_favoritesList, back);
        VbColor::setForeColor(m_favoritesList, text);
        m_favoritesList->show();
        // Made after the list and the box exist, as the helper is given both pointers once, in its
        // constructor.
        m_favorites = std::make_unique<ExplorerFavorites>(m_favoritesList, m_favoritesBox);
        m_folderStats = std::make_unique<ExplorerFolderStats>();
        // The order is that of m_favoriteButtons, so "Select Favorite" sits on control 2 and
        // "Close Favorite" on control 5.
        const char* captions[] = {"Select Favorite", "Add Favorite", "Delete Favorite", "Close Favorite"};
        for (size_t i = 0; i < 4; ++i) {
            QPushButton* b = m_favoriteButtons[i];
            b->setParent(m_favoritesBox);
            b->setText(QString::fromLatin1(captions[i]));
            b->setIcon(QIcon());
            b->show();
        }
    });
    p.step(9, [&] {
        // Folders only, hidden ones too, no check boxes; links to folders are never listed.
        m_tree->setCheckBoxes(false);
        m_tree->setShowFiles(false);
        m_thumbs->setViewMode(QListView::IconMode);
        m_thumbs->hide();
        const cSessionOptions* o = ProcessContext::sessionOptions();
        // Without session options the explorer starts at the root folder.
        const QString start = o ? o->defaultFolderPath() : QStringLiteral("/");
        // Pointed first: the folder the tree then selects comes with its list, in the grid's order.
        pointThumbnails(start);
        selectInTree(start);
        // The start folder is also expanded when there are no options to ask.
        if (!o || o->folderexpanded()) expandSelectedNode(m_tree, start);
    });
    // Comes after the selection and the expanding, either of which can scroll the tree.
    p.step(10, [&] { m_tree->scrollToTop(); });
    p.step(11, [&] {
        cMenu* menus = services() ? services()->menu() : nullptr;
        if (!menus) return;
        // Goes through groups 0 to 12 and passes true for 1, 6, 10, 11 and 12 only.
        for (int group = 0; group <= 12; ++group)
            menus->showHideMenus(group, group == 1 || group == 6 || group == 10 || group == 11 || group == 12);
        if (h->QOfficeMenu) h->QOfficeMenu->Refresh();
    });
    // Set last: a layout asked for while the controls are still being made finds this false and
    // returns.
    m_displayReady = true;
}

// Places the controls from left to right: tree, split bar, then grid, with the strip and
// thumbnails taken from the grid. Each step reads back the position of the one before, so their
// order matters.
void cExplorer::widgetsSet() {
    if (AppState::exitFlag || !m_loadStarted || !m_displayReady) return;
    Proc p(trace(QStringLiteral("widgetsSet")));
    FormHost* h = host();
    PictureBox* area = paneArea();
    GridView* g = grid();
    if (!h || !area || !g || !m_tree) return;
    p.step(2, [&] {
        if (h->QShortcutBar) h->QShortcutBar->hide();
    });
    // The middle of the form is sized before the work area is measured, as all the sizes below
    // come from that measurement.
    p.step(3, [&] { h->sizeMiddle(trace(QStringLiteral("widgetsSet"))); });
    const int w = pixelsToTwips(area->contentsRect().width());
    const int hh = pixelsToTwips(area->contentsRect().height());
    // A work area too small for the tree and the grid holds their sizes at 0.
    const int treeHeight = std::max(0, hh - 1000);
    p.step(4, [&] {
        // The 1000 taken off the height is 500 above for the path and 500 below for the summary
        // strip: an area 8000 high gives a tree from 500 to 7500.
        moveTw(m_tree, 0, 500, kTreeWidth, treeHeight);
        m_tree->show();
    });
    p.step(5, [&] {
        AutoLabel* path = titleLabel();
        // Leaves 1000 free on the right when more than 1000 remains: 12000 gives 11000, but 2000
        // keeps the full 2000.
        moveTw(path, 100, 100, w - 1000 > 1000 ? w - 1000 : w);
        path->Caption(QStringLiteral("FOLDER PATH: ") + m_currentFolderPath);
        path->show();
    });
    p.step(6, [&] {
        moveTw(m_splitBar, widthTw(m_tree), topTw(m_tree), kBarWidth, heightTw(m_tree));
        m_splitBar->show();
        m_splitBar->raise();
        // The drag line waits hidden exactly over the bar until SplitBar_MouseDown shows it.
        moveTw(m_dragLine, leftTw(m_splitBar), topTw(m_splitBar), kBarWidth, heightTw(m_splitBar));
        m_dragLine->hide();
    });
    p.step(8, [&] {
        // The grid takes what the tree and bar leave: in an area 12000 wide it starts at 3790 and
        // is 8210 wide.
        moveTw(g, leftTw(m_splitBar) + kBarWidth, topTw(m_splitBar), std::max(0, w - (widthTw(m_tree) + kBarWidth)), heightTw(m_tree));
        // Grid and thumbnails share one place, so the grid stays hidden while the thumbnails are
        // on show.
        if (!m_thumbs || !m_thumbs->isVisible()) g->show();
    });
    p.step(9, [&] {
        QPushButton* close = closeButton();
        // The button ends 100 short of the grid's right edge: an edge at 12000 puts it from 10100
        // to 11900.
        moveTw(close, leftTw(g) + widthTw(g) - 1900, 75, 1800);
        close->show();
        close->setEnabled(true);
    });
    p.step(10, [&] {
        PictureBox* strip = summaryStrip();
        moveTw(strip, leftTw(g), topTw(g) + heightTw(g), widthTw(g));
        strip->show();
    });
    p.step(11, [&] {
        if (m_thumbs) moveTw(m_thumbs, leftTw(g), topTw(g), widthTw(g), heightTw(g));
    });
    p.step(12, [&] { area->show(); });
    p.step(13, [&] {
        ControlTag::setTag(h->QmenuPic, QStringLiteral("SeeMe"));
        const cSessionOptions* o = ProcessContext::sessionOptions();
        if (!h->QmenuPic) return;
        // The menu also opens when there are no options to ask. If it is switched off its box gets
        // width 0, and the shortcut bar stays hidden as step 2 left it.
        if (!o || o->ShowExplorerMenu()) {
            moveTw(h->QmenuPic, leftTw(h->QmenuPic), topTw(h->QmenuPic), 3000);
            if (h->QShortcutBar) h->QShortcutBar->show();
        } else {
            moveTw(h->QmenuPic, leftTw(h->QmenuPic), topTw(h->QmenuPic), 0);
        }
    });
    p.step(14, [&] {
        if (QPushButton* unused = reprocessButton()) unused->hide();
        if (popupBox()) popupBox()->hide();
        // Fits an open favourites box to the new layout; with the box hidden the call returns at
        // once.
        pic_Resize(3);
        ScreenPointer::set(ScreenPointer::Shape::Default);
        h->allowNoMenuClick(false);
    });
}

// Lays the favourites box over whichever of thumbnails and grid is visible, then the buttons and
// the list inside it. The box comes first because the list is sized from its inner area.
void cExplorer::pic_Resize(int index) {
    if (AppState::exitFlag || index != 3 || !m_favoritesBox || m_favoritesBox->isHidden()) return;
    Proc p(trace(QStringLiteral("pic_Resize")) + QString::number(index));
    GridView* g = grid();
    QWidget* right = m_thumbs && m_thumbs->isVisible() ? static_cast<QWidget*>(m_thumbs) : static_cast<QWidget*>(g);
    if (!right) return;
    p.step(2, [&] { moveTw(m_favoritesBox, leftTw(right) - 30, topTw(right), widthTw(right), heightTw(right)); });
    p.step(3, [&] {
        int left = 120;
        // The buttons start at 120, 1810, 3500 and 5190: each is 1600 wide with a gap of 90.
        for (QPushButton* b : m_favoriteButtons) {
            moveTw(b, left, 90, 1600);
            left += 1600 + 90;
        }
    });
    p.step(4, [&] {
        const int top = topTw(m_favoriteButtons[0]) + heightTw(m_favoriteButtons[0]) + 90;
        const int innerW = pixelsToTwips(m_favoritesBox->contentsRect().width());
        const int innerH = pixelsToTwips(m_favoritesBox->contentsRect().height());
        // The list fills the box below the buttons; a box too low for that gives it height 0.
        moveTw(m_favoritesList, 0, top, innerW, std::max(0, innerH - top));
    });
}

// Starts a drag by showing the line at the pointer. x counts from the bar's left edge, so a bar at
// 3700 pressed at 40 puts the line at 3740.
void cExplorer::SplitBar_MouseDown(double x) {
    if (!m_splitBar || !m_dragLine || !m_tree) return;
    m_splitDragging = true;
    m_dragLine->show();
    m_dragLine->raise();
    moveTw(m_dragLine, leftTw(m_splitBar) + static_cast<int>(x), topTw(m_tree), widthTw(m_dragLine), heightTw(m_tree));
}

// Only the line follows the pointer; tree and grid keep their sizes until the release. Moves
// without a press before them are ignored.
void cExplorer::SplitBar_MouseMove(double x) {
    if (!m_splitDragging || !m_splitBar || !m_dragLine) return;
    const int w = paneArea() ? pixelsToTwips(paneArea()->contentsRect().width()) : 0;
    const int at = leftTw(m_splitBar) + static_cast<int>(x);
    // Too far left, the line returns to the bar: with the bar at 3700, x of -3650 gives 50, which
    // is below 90. On the right it stops one bar width before the edge, at 11910 in an area 12000
    // wide.
    if (at < kBarWidth) moveTw(m_dragLine, leftTw(m_splitBar), topTw(m_dragLine));
    else moveTw(m_dragLine, std::min(at, w - kBarWidth), topTw(m_dragLine));
}

// Ends the drag by giving the line's place to the bar and sharing the width anew. A line at 5000
// in an area 12000 wide makes the tree 5000 wide and the right side 6910, starting at 5090.
void cExplorer::SplitBar_MouseUp() {
    GridView* g = grid();
    PictureBox* area = paneArea();
    if (!m_splitBar || !m_dragLine || !m_tree || !g || !area) return;
    QWidget* right = m_thumbs && m_thumbs->isVisible() ? static_cast<QWidget*>(m_thumbs) : static_cast<QWidget*>(g);
    const int innerW = pixelsToTwips(area->contentsRect().width());
    if (leftTw(m_splitBar) + widthTw(m_splitBar) <= innerW) {
        moveTw(m_splitBar, leftTw(m_dragLine), topTw(m_splitBar));
        const int barLeft = leftTw(m_splitBar);
        // The bar's left edge serves as the tree's width because widgetsSet puts the tree at 0.
        moveTw(m_tree, leftTw(m_tree), topTw(m_tree), barLeft, heightTw(m_tree));
        // A bar that leaves no room still gives the right side a width of 10, never a negative
        // one.
        const int rightWidth = barLeft + kBarWidth > innerW ? 10 : innerW - (barLeft + kBarWidth);
        moveTw(right, barLeft + kBarWidth, topTw(m_tree), rightWidth, heightTw(right));
        m_dragLine->hide();
        right->update();
    }
    // Keeps the favourites box over the right side, 30 further left as in pic_Resize.
    if (m_favoritesBox) moveTw(m_favoritesBox, leftTw(right) - 30, topTw(m_favoritesBox), widthTw(right));
    QWidget* other = right == g ? static_cast<QWidget*>(m_thumbs) : static_cast<QWidget*>(g);
    // The view that is not on show gets the same place, so it fits when the two are switched.
    if (other) moveTw(other, leftTw(right), topTw(right), widthTw(right), heightTw(right));
    // The strip under them keeps its place until the next layout of the pane.
    if (m_tree->isVisible()) m_tree->setFocus();
    m_splitDragging = false;
}

void cExplorer::startingfolder(const QString& folder) {
    m_startingFolder = folder;
    // An empty folder is remembered but leaves the tree's selection alone.
    if (!folder.isEmpty()) selectInTree(folder);
}

void cExplorer::selectInTree(const QString& path) {
    if (!m_tree) return;
    // The tree lists real folders: a path through a link is taken at its real place.
    const QFileInfo info(path);
    // canonicalFilePath resolves links: if /home/a/docs links to /data/docs, the tree is sent to
    // /data/docs. It returns empty text when the path cannot be resolved, and the next line then
    // uses the path as given.
    const QString real = info.exists() ? info.canonicalFilePath() : path;
    m_tree->selectFolder(real.isEmpty() ? path : real);
}

// Closes the pane's own windows and lets go of its lists, then clears the common part, and last
// drops the pointers to the controls, which are not deleted here.
void cExplorer::clearClass() {
    const QString t = trace(QStringLiteral("clearClass"));
    Proc p(t);
    p.step(1, [&] {
        // deleteLater waits for the event loop, so an event still running in the editor can finish
        // first.
        if (m_nameEditor) m_nameEditor->deleteLater();
        if (m_fastFind) m_fastFind->close();
        // The statistics dialog closes with the pane: nobody would hear of its closing.
        if (m_folderStats) m_folderStats->close();
        if (m_filesInFolder) {
            QPointer<frmGeneric> closing = m_filesInFolder;
            // Emptied before the window closes, so code that runs during the closing no longer
            // finds it in the pane.
            m_filesInFolder = nullptr;
            closing->close();
        }
        // Comes after the window has been told to close, since its grid reads from this list.
        if (m_treeFileList) clearObj(m_treeFileList, t + QStringLiteral(".cExplorerFindFiles"));
        if (m_moveList) clearObj(m_moveList, t + QStringLiteral(".cFindFilesMove"));
    });
    cResultPane::clearClass();
    m_tree = nullptr;
    m_splitBar = nullptr;
    m_dragLine = nullptr;
    m_thumbs = nullptr;
    m_favoritesBox = nullptr;
    m_favoritesList = nullptr;
    m_favoriteButtons.fill(nullptr);
    // From here widgetsSet returns at once, and the null pointers above stop the split bar and
    // resize handlers.
    m_displayReady = false;
}
