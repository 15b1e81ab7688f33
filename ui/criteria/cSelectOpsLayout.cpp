#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cSessionOptions.h"
#include "ui/criteria/AttributePageBuilder.h"
#include "ui/controls/ControlTag.h"
#include "ui/criteria/CriteriaLayout.h"
#include "ui/criteria/CriteriaTabs.h"
#include "ui/host/FormHost.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include "ui/criteria/cSelectOps.h"
#include <algorithm>

namespace cSelectOpsLayoutParts {
using CriteriaLayout::Rect;

void place(QWidget* w, const Rect& r) { moveTw(w, r.left, r.top, r.width, r.height); }

Rect rectOf(const QWidget* w) { return {leftTw(w), topTw(w), widthTw(w), heightTw(w)}; }

// A box's inner size: without its border, which a bordered content box takes off each side.
int scaleWidthTw(const PictureBox* b) { return widthTw(b) - pixelsToTwips(b->width() - b->innerSize().width()); }
int scaleHeightTw(const PictureBox* b) { return heightTw(b) - pixelsToTwips(b->height() - b->innerSize().height()); }

QColor background() {
    const cSessionOptions* o = ProcessContext::sessionOptions();
    return VbColor::toColor(o ? o->backgroundRGB() : VbColor::kWindowBackground);
}
}
using namespace cSelectOpsLayoutParts;

// Sizes and places the panel for the window's current size; runs after the load and on every
// resize of the main window.
void cSelectOps::widgetsSet() {
    FormHost* h = host();
    if (AppState::exitFlag || !m_widgetsLoaded || !h) return;
    Proc p(trace(QStringLiteral("widgetsSet")));
    p.skipRestOnceLeft();
    const int op = operation();
    if (!p.step(0, [&] {
            if (c.folderTree1) c.folderTree1->hide();
            m_widgetsPlaced = false;
            ControlTag::setTag(h->QmenuPic, QString());
            PictureBox* bottom = h->QWinBottom;
            moveTw(bottom, leftTw(bottom), topTw(bottom), widthTw(bottom), 600);
            bottom->setBackColor(background());
            bottom->setBorderStyle(1);
            ControlTag::setTag(bottom, QStringLiteral("SeeMe"));
            h->sizeMiddle(p.name());
            PictureBox* area = c.picWorkArea;
            moveTw(area, leftTw(area), topTw(area), h->ScaleWidth(), heightTw(area));
            area->hide();
        }))
        return;
    Rect area;
    p.step(3, [&] {
        area = {0, 0, widthTw(c.picWorkArea), heightTw(c.picWorkArea)};
        // Only as tall as its row of tabs: the scroll buttons of a row longer than a narrow window
        // then stand beside the tabs, not behind the pages.
        place(c.tabCriteria, {area.left, area.top, area.width, CriteriaLayout::kTabRow});
    });
    p.step(4, [&] {
        const Rect pageRect = CriteriaLayout::page(area, 400);
        const QColor colour = background();
        for (int k = 0; k <= 9; ++k) {
            PictureBox* page = c.picPage[static_cast<size_t>(k)];
            place(page, pageRect);
            page->setBackColor(colour);
        }
        if (!m_firstLayoutDone) {
            for (const auto& page : c.picPage) page->hide();
            c.picPage[static_cast<size_t>(CriteriaTabs::firstPage(op))]->show();
            m_firstLayoutDone = true;
        }
    });
    p.step(5, [&] {
        for (int k = 0; k <= pageMax; ++k)
            place(c.lblPageHeading[static_cast<size_t>(k)], CriteriaLayout::heading(widthTw(c.picPage[static_cast<size_t>(k)])));
        const std::pair<int, PictureBox*> boxes[] = {{0, c.picDuplicates}, {1, c.picFolderSelection}, {2, c.picFileTypes},
                                                     {3, c.picNetware},    {9, c.picNtfs},           {4, c.picCompressed},
                                                     {5, c.picSize},       {6, c.picDates},          {7, c.picAttributes},
                                                     {8, c.picTextSearch}};
        for (const auto& [k, box] : boxes) {
            PictureBox* page = c.picPage[static_cast<size_t>(k)];
            if (box->parentWidget() != page) box->setParent(page);
            place(box, CriteriaLayout::contentBox(widthTw(page), heightTw(page)));
            box->show();
        }
        layoutFolderPage(op);
        layoutOtherPages(op);
        if (AppState::commandLineSearch.isEmpty()) c.picWorkArea->show();
        PictureBox* current = c.picPage[static_cast<size_t>(m_currentPage)];
        place(current, CriteriaLayout::page(area, 600));
        current->setBackColor(background());
        if (!m_noShowOption) {
            const CriteriaLayout::BottomButtons buttons = CriteriaLayout::bottomButtons(widthTw(h->Qmatte));
            if (op != 21) {
                place(c.cmdLoadCriteria, buttons.load);
                c.cmdLoadCriteria->show();
                place(c.cmdSaveCriteria, buttons.save);
                c.cmdSaveCriteria->show();
            }
            place(c.cmdProcessCriteria, buttons.process);
            c.cmdProcessCriteria->show();
            place(c.cmdCancelSearch, buttons.cancel);
            c.cmdCancelSearch->show();
            h->sizeMiddle(p.name());
            h->SetPointer();
            c.tabCriteria->show();
            c.picWorkArea->show();
            ScreenPointer::set(ScreenPointer::Shape::Default);
        }
        // Every pass shuts the date ranges' boxes, also one the user had opened: choosing the
        // range again opens it. Synchronisation never built them: they stay hidden where they
        // were loaded, on the window's banner.
        if (op != 25) {
            for (const auto& quick : c.picQuickDates) {
                quick->show();
                quick->setEnabled(false);
            }
        }
        AutoLabel* title = c.lblPanelTitle;
        title->setCaption(CriteriaTabs::panelTitle(op));
        title->setPointSize(14);
        title->hide();
        moveTw(title, 100, 30, 10000, 475);
        // The title stays on the page shown: the first page until a tab was clicked.
        title->setParent(c.picPage[static_cast<size_t>(m_tabClicked ? m_currentPage : CriteriaTabs::firstPage(op))]);
        title->show();
    });
    if (op == 32) {
        p.step([&] {
            for (QWidget* w : {static_cast<QWidget*>(c.optTextAnd), static_cast<QWidget*>(c.optTextWithin),
                               static_cast<QWidget*>(c.txtSearchText[5]), static_cast<QWidget*>(c.txtSearchText[6]),
                               static_cast<QWidget*>(c.lblTextSearch[6]), static_cast<QWidget*>(c.lblTextSearch[9])})
                w->hide();
        });
    } else {
        // Option clicks that arrive meanwhile are ignored: the layout is not finished.
        DoEvents();
    }
    // The pass may have been left, or the panel released, while events were handled.
    if (m_cleared || p.left()) return;
    p.step([&] {
        c.folderTree1->hide();
        c.folderTree1->show();
        m_widgetsPlaced = true;
        h->allowNoMenuClick(false);
    });
}

void cSelectOps::layoutFolderPage(int op) {
    PictureBox* box = c.picFolderSelection;
    const bool sync = op == 25 && c.folderTree2;
    std::array<int, 5> heights{};
    QCheckBox* syncBoxes[] = {c.chkSyncSubFolders, c.chkSyncCompareContent, c.chkSyncOnlyDifferent, c.chkSyncOnlyMissing,
                              c.chkSyncOnlyIdentical};
    for (size_t i = 0; i < heights.size(); ++i) heights[i] = heightTw(syncBoxes[i]);
    const CriteriaLayout::FolderPage f =
        CriteriaLayout::folderPage(widthTw(box), scaleWidthTw(box), scaleHeightTw(box), sync, heights, heightTw(c.lblFolderComments));
    place(c.folderTree1, f.tree1);
    c.folderTree1->show();
    // The comments keep their width and take the height their text needs at it.
    const auto placeComments = [&] {
        place(c.lblFolderComments, f.comments);
        if (c.lblFolderComments->autoSize()) c.lblFolderComments->fit();
    };
    if (sync) {
        place(c.folderTree2, f.tree2);
        c.folderTree2->show();
        placeComments();
        for (size_t i = 0; i < heights.size(); ++i) place(syncBoxes[i], f.syncBoxes[i]);
        place(c.cmdSyncHelp, f.syncHelp);
        c.cmdSyncHelp->show();
        c.lblFolderComments->show();
        return;
    }
    placeComments();
    c.lblFolderComments->show();
    // The Word duplicates' information button keeps its place unless the tree, wider in a wide
    // window, reaches it: it then stands beside the tree.
    if (c.cmdDupInfo && c.cmdDupInfo->parentWidget() == box)
        moveTw(c.cmdDupInfo, std::max(AttributePageBuilder::kWordInfoLeft, f.comments.left), AttributePageBuilder::kWordInfoTop);
    moveTw(c.cmdDeselectFolders, f.deselectLeft, f.deselectTop);
    c.cmdDeselectFolders->show();
}

void cSelectOps::layoutOtherPages(int op) {
    const bool gridLaidOut = op == 21 || op == 25 || (!m_noShowPatterns && op != 9 && op != 30);
    if (gridLaidOut) {
        PictureBox* box = c.picFileTypes;
        const CriteriaLayout::TypeGrid t =
            CriteriaLayout::typeGrid(widthTw(box), heightTw(box), rectOf(c.lblPatternNote[3]), rectOf(c.grdFileTypes));
        if (t.moved) {
            AutoLabel* note2 = c.lblPatternNote[2];
            moveTw(note2, leftTw(note2), topTw(note2), t.note2Width);
            place(c.lblPatternNote[3], t.note3);
        }
        place(c.grdFileTypes, t.grid);
        c.grdFileTypes->AutoSize(1, 1);
        c.grdFileTypes->Redraw(2);
    }
    if (op == 21 || op == 25) return;
    AutoLabel* note = c.lblCompressedNote;
    moveTw(note, leftTw(note), topTw(note), CriteriaLayout::compressedNoteWidth(widthTw(c.picCompressed), leftTw(note)));
    ImageBox* picture = c.imgAttributes;
    moveTw(picture, CriteriaLayout::attributePictureLeft(scaleWidthTw(c.picAttributes), widthTw(picture)), topTw(picture));
}
