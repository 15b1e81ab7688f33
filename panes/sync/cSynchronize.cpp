// The pane's life: its controls, their layout, the first display, the three buttons, the active
// side and clearing.
#include "panes/sync/cSynchronize.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cResource.h"
#include "core/cSessionOptions.h"
#include "core/cSplitFileName.h"
#include "platform/DialogService.h"
#include "platform/widgets/HelpWindow.h"
#include "search/cSearchCriteria.h"
#include "search/sync/SyncStudy.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/ControlTag.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/ImageList.h"
#include "ui/host/PaneServices.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include "ui/cMenu.h"
#include "ui/tools/frmTools.h"
#include <QFileInfo>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

namespace cSynchronizeDetail {
// A missing host or image list gives an empty icon too, so callers can pass the result straight to
// setIcon.
QIcon listIcon(FormHost* h, const QString& key) {
    if (!h || !h->QiconImages16) return QIcon();
    // A list without the key leaves the button without a picture.
    try {
        return QIcon(h->QiconImages16->picture(key));
    } catch (const AppError&) {
        return QIcon();
    }
}

// The pixels the difference grid needs to show its heading whole beside its vertical scroll bar
// (it scrolls with the side grids, and their rows need it).
int differenceWidth(const GridView* diff) {
    // In pixels, not twips: a heading of 80, a frame of 1 on either side and a scroll bar of 17
    // give 80 + 2 + 17 = 99.
    return diff->headingWidth(0) + 2 * diff->frameWidth() + diff->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, diff);
}
}
using namespace cSynchronizeDetail;

cSynchronize::cSynchronize() : cResultPane(QStringLiteral("cSynchronize")) {
    traceLine(QStringLiteral("Instanciation of cSynchronize"));
    registerOwnMembers();
}

cSynchronize::~cSynchronize() {
    // With no trace object left, nothing below runs: neither the close, nor the unbinding, nor the
    // last trace line.
    if (!ProcessContext::trace()) return;
    if (m_progressForm) m_progressForm->close();
    // The grids may outlive the pane for a moment: they must not read the sets going now.
    for (const QPointer<GridView>& g : m_grids)
        if (g && g->FlexDataSource()) g->FlexDataSource(nullptr);
    traceLine(QStringLiteral("Termination of cSynchronize"));
}

void cSynchronize::registerOwnMembers() {
    // Wraps a plain callback as a named member: the argument list is ignored and an empty QVariant
    // comes back.
    auto member = [this](const char* name, std::function<void()> fn) {
        addMember(QString::fromLatin1(name), [fn = std::move(fn)](const QVariantList&) {
            fn();
            return QVariant();
        });
    };
    // The field is emptied before the dialog is closed, so a closing dialog that calls the same
    // member again finds null and the call ends there. A dialog that is no longer live, or is
    // hidden, is just forgotten.
    auto forget = [](QPointer<frmTools>& form) {
        QPointer<frmTools> open = form;
        form = nullptr;
        if (open && !frmTools::live(open)) return;
        if (open && open->isVisible()) open->close();
    };
    member("killWhichGrid", [this, forget] { forget(m_whichGridForm); });
    member("killSyncFunctions", [this, forget] { forget(m_optionsForm); });
    member("killAnalysis", [this, forget] { forget(m_analysisForm); });
    // Forgets the progress dialog without closing it. The host is detached only outside a run,
    // because during a run its dialog is the options dialog, whose loss would read as a stop
    // request.
    member("killProgress", [this] {
        m_progressForm = nullptr;
        if (m_syncHost && !m_running) m_syncHost->dialog(nullptr);
    });
    // The report's closing may have changed the pending-deletes list: both sides' marks again.
    const Member fileInfo = memberOf(QStringLiteral("KillFileInfo"));
    // The earlier member was fetched before this one takes over its name; looked up inside the
    // lambda, the name would lead back to the lambda itself. The earlier one runs first, then the
    // inactive side is checked.
    addMember(QStringLiteral("KillFileInfo"), [this, fileInfo](const QVariantList& args) {
        if (fileInfo) fileInfo(args);
        if (m_otherSet) m_otherSet->checkForDeleted();
        return QVariant();
    });
}

// ---- the active side ----

void cSynchronize::activeSide(int side) {
    // A value other than 1 counts as the left side, so the array indexes below stay within 0 and
    // 1.
    side = side == 1 ? 1 : 0;
    // m_engine holds the set of the active side and m_otherSet the opposite one, so the two change
    // places together with m_activeGrid. Going from 0 to 1, m_engine held the left set and now
    // holds the right. Swapping without the index, or the reverse, would make left and right trade
    // names.
    if (side != m_activeGrid) {
        std::swap(m_engine, m_otherSet);
        m_activeGrid = static_cast<qint16>(side);
    }
    // Runs even when the side is unchanged: widgetsLoad relies on that to hand freshly loaded
    // controls to the base class.
    const auto s = static_cast<size_t>(side);
    commonControls(m_area, m_grids[s], {m_images[s][0], m_images[s][1], m_images[s][2]},
                   {m_labels[s][0], m_labels[s][1], m_labels[s][2]});
}

void cSynchronize::swapValues(qint16& a, qint16& b) {
    const qint16 keep = a;
    a = b;
    b = keep;
}

void cSynchronize::setActiveGrid(int grid) { activeSide(grid); }

QString cSynchronize::rowText(int side) const {
    GridView* g = m_grids[static_cast<size_t>(side)];
    // Row 0 is the heading, so a current row below 1 means that no file is selected.
    if (!g || g->Row() < 1) return QString();
    return g->TextMatrix(g->Row(), 1);
}

qint32 cSynchronize::positionSide(int side) {
    GridView* g = m_grids[static_cast<size_t>(side)];
    cFindFiles* set = setOf(side);
    if (!g || !set || g->Row() < 1) return -1;
    // Grid rows count from 1 and the set's pointers from 0: grid row 5 asks for usePointer(4),
    // which yields the entry number. The set is also left standing on that entry, so later reads
    // from it concern this file. -1 means no grid, no set or no file row, and then the set is not
    // moved.
    const qint32 entry = set->usePointer(g->Row() - 1);
    set->filePointer(entry);
    return entry;
}

void cSynchronize::rowClick(int side) {
    GridView* g = m_grids[static_cast<size_t>(side)];
    cFindFiles* set = setOf(side);
    // Works on the given side's own grid and set and does not change the active side; a caller
    // that needs the side active has to call activeSide itself.
    if (g && set) set->Shared_Click(className(), *g, rowText(side));
}

void cSynchronize::setIcon(int side) {
    // Image 0 of a strip belongs to the current file's icon; images 1 and 2 get fixed pictures in
    // widgetsLoad.
    showFileIcon(m_images[static_cast<size_t>(side)][0], setOf(side));
}

QString cSynchronize::viewerTitleModifier(const QString& viewerClass) const {
    if (viewerClass == QLatin1String("cIconViewer")) return QString();
    // The hex dump's title of the left side is spelt so.
    if (viewerClass == QLatin1String("cHexdump") && m_activeGrid == 0) return QStringLiteral("left Side");
    // The side is read at the time of the call, so the title names the side active when the viewer
    // asks.
    return sideText(m_activeGrid);
}

void cSynchronize::notProgrammed(const QString& caption) const {
    DialogService::instance().msgBox(QStringLiteral("not programmed") + QStringLiteral(" File Menu Click: ") + caption, Vb::vbOKOnly,
                                     QString::fromLatin1(AppState::appTitle));
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

// ---- building ----

void cSynchronize::widgetsLoad(const QString& whoCalled, bool useNovell) {
    Proc p(trace(QStringLiteral("widgetsLoad")) + whoCalled);
    FormHost* h = host();
    // The controls are built once: a further call returns here until clearClass has lowered
    // m_layoutBuilt.
    if (!h || m_layoutBuilt) return;
    const QColor back = optionColour(&cSessionOptions::backgroundRGB, Qt::white);
    const QColor text = optionColour(&cSessionOptions::standardTextColor, Qt::black);
    const QColor special = optionColour(&cSessionOptions::specialTextColor, Qt::darkBlue);
    p.step(1, [&] {
        ScreenPointer::set(ScreenPointer::Shape::Hourglass);
        ControlTag::setTag(h->QmenuPic, QStringLiteral("SeeMe"));
        // While this is false widgetsSet returns without touching the half-built controls; it goes
        // up again after the last step.
        m_displayReady = false;
        m_area = h->QWinChild;
        if (m_area) m_area->hide();
    });
    p.step(2, [&] {
        // Control numbers start at 1, array indexes at 0: grids 1, 2 and 3 become left, right and
        // difference. The later steps use these pointers without a null check, so loading has to
        // come first.
        for (int g = 1; g <= 3; ++g) m_grids[static_cast<size_t>(g - 1)] = h->Grid.load(g);
        m_title = h->LabelCtl.load(1);
        // One pass fills both sides. Images 1 to 3 are the left side's and 4 to 6 the right's;
        // labels 2 to 4 are left and 5 to 7 right, since label 1 is the title. For k = 2 that is
        // images 2 and 5 and labels 3 and 6. Pictures 1 and 2 are the strips and 3 is the type
        // box.
        for (int k = 1; k <= 3; ++k) {
            const auto i = static_cast<size_t>(k - 1);
            m_buttons[i] = h->CommandCtl.load(k);
            m_images[0][i] = h->ImageCtl.load(k);
            m_labels[0][i] = h->LabelCtl.load(k + 1);
            if (k < 3) m_strips[i] = h->pic.load(k);
            else m_typeBox = h->pic.load(3);
            m_images[1][i] = h->ImageCtl.load(k + 3);
            m_labels[1][i] = h->LabelCtl.load(k + 4);
        }
        m_typeBoxText = h->LabelCtl.load(8);
        m_typeBoxTitle = h->LabelCtl.load(9);
        m_legend = h->LabelCtl.load(10);
    });
    p.step(3, [&] {
        ControlTag::setTag(h->QmenuPic, QStringLiteral("SeeMe"));
        ControlTag::setTag(h->QWinBottom, QString());
        if (h->QWinBottom) h->QWinBottom->setBorderStyle(0);
    });
    p.step(4, [&] {
        if (m_area && h->Qmatte) m_area->setParent(h->Qmatte);
        if (m_area) VbColor::setBackColor(m_area, back);
    });
    p.step(5, [&] {
        for (size_t side = 0; side < 2; ++side) {
            for (size_t k = 0; k < 3; ++k) {
                ImageBox* image = m_images[side][k];
                AutoLabel* label = m_labels[side][k];
                // Qt hides a widget when its parent changes, so show() has to follow setParent,
                // here and for the label. The second group (k = 1) has its image at 2200 twips and
                // its label at 2200 + 480 + 150 = 2830; widgetsSet moves them again once the
                // strip's real width is known.
                image->setParent(m_strips[side]);
                moveTw(image, static_cast<int>(k) * 2100 + 100, 0, 480, 480);
                image->show();
                VbColor::setForeColor(label, text);
                label->setParent(m_strips[side]);
                moveTw(label, leftTw(image) + widthTw(image) + 150, 0, 1825, 540);
                label->show();
            }
        }
    });
    p.step(6, [&] {
        m_title->Caption(titleCaption());
        QFont f = m_title->font();
        f.setBold(true);
        f.setPointSizeF(10);
        m_title->setFont(f);
        VbColor::setForeColor(m_title, special);
        moveTw(m_title, leftTw(m_title), topTw(m_title), widthTw(m_title), 240);
    });
    p.step(7, [&] {
        for (size_t side = 0; side < 2; ++side) {
            GridView* g = m_grids[side];
            // Columns 0 to 9 exist in both cases; useNovell adds 10 and 11, which get no data type
            // here. One row, the heading, is the empty state: widgetsSet shows a side grid only
            // when it has more.
            g->Cols(useNovell ? 12 : 10);
            g->Rows(1);
            g->FixedRows(1);
            g->FixedCols(1);
            for (int c = 1; c <= 3; ++c) g->ColDataType(c, GridView::TypeText);
            g->setSelectionMode(QAbstractItemView::ExtendedSelection);
            g->setSelectionBehavior(QAbstractItemView::SelectRows);
            g->ColDataType(4, GridView::TypeDecimal);
            for (int c = 6; c <= 8; ++c) g->ColDataType(c, GridView::TypeDate);
            g->ColDataType(9, GridView::TypeText);
            // Only the difference grid scrolls up and down; the rows stay in the study's order.
            g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // Rows stand on the same lines only in viewports of one height: a grid scrolled to
            // its end aligns its last row with the bottom edge.
            g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            g->ExplorerBar(0);
            VbColor::setBackColor(g, back);
            VbColor::setForeColor(g, text);
        }
    });
    p.step(8, [&] {
        GridView* d = m_grids[2];
        d->Cols(1);
        // Starts with no rows; the heading comes in through AddItem as row 0, and only then is
        // there a row for FixedRows(1) to fix.
        d->Rows(0);
        d->FixedCols(0);
        d->setSelectionMode(QAbstractItemView::ExtendedSelection);
        d->setSelectionBehavior(QAbstractItemView::SelectRows);
        d->ExplorerBar(0);
        VbColor::setBackColor(d, back);
        VbColor::setForeColor(d, text);
        d->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        d->AddItem(QStringLiteral("Difference"));
        d->FixedRows(1);
    });
    p.step(9, [&] {
        for (const QPointer<PictureBox>& strip : m_strips) {
            strip->setBorderStyle(0);
            moveTw(strip, leftTw(strip), topTw(strip), widthTw(strip), 500);
            VbColor::setBackColor(strip, back);
            VbColor::setForeColor(strip, text);
            strip->show();
        }
    });
    p.step(10, [&] {
        m_buttons[1]->setToolTip(QStringLiteral("Reprocess search using the same parameters"));
        m_buttons[1]->setText(QStringLiteral("Re-Process"));
        m_buttons[1]->setIcon(QIcon());
    });
    p.step(11, [&] {
        m_buttons[0]->setText(QStringLiteral("        Close Results"));
        m_buttons[0]->setIcon(listIcon(h, QStringLiteral("redx")));
    });
    p.step(12, [&] {
        m_buttons[2]->setText(QStringLiteral("Help with Synchronization"));
        m_buttons[2]->setIcon(listIcon(h, QStringLiteral("bluehelp")));
    });
    p.step(13, [&] {
        m_typeBox->setBorderStyle(0);
        moveTw(m_typeBox, leftTw(m_typeBox), topTw(m_typeBox), 4500, 2400);
        loadFramePicture(m_typeBox);
        m_typeBox->hide();
    });
    p.step(14, [&] { placeTypeCaption(m_typeBox, m_typeBoxTitle, 200); });
    p.step(15, [&] { placeTypeText(m_typeBox, m_typeBoxText); });
    p.step(16, [&] {
        m_legend->Caption(QStringLiteral("* Indicates Most Recent Modification Date"));
        QFont f = m_legend->font();
        f.setBold(false);
        f.setPointSizeF(8);
        m_legend->setFont(f);
        VbColor::setForeColor(m_legend, special);
        m_legend->WordWrap(false);
        m_legend->setParent(m_area);
        moveTw(m_legend, leftTw(m_legend), topTw(m_legend), 3800, heightTw(m_legend));
        m_legend->raise();
        m_legend->show();
    });
    p.step(17, [&] {
        for (const auto& side : m_labels)
            for (const QPointer<AutoLabel>& l : side) l->Caption(QString());
    });
    p.step(18, [&] {
        // The change of parent hides these widgets, including the strips shown in step 9;
        // widgetsSet shows them again, except the type box. The strips' images and labels are not
        // listed, because they move along with their strips.
        for (QWidget* w : std::initializer_list<QWidget*>{m_grids[0], m_grids[1], m_grids[2], m_strips[0], m_strips[1], m_title,
                                                          m_buttons[0], m_typeBox, m_buttons[1], m_buttons[2]})
            w->setParent(m_area);
    });
    p.step(19, [&] {
        if (const cResource* res = ProcessContext::res()) {
            for (size_t side = 0; side < 2; ++side) {
                m_images[side][1]->setPicture(res->resourceIcon(QStringLiteral("CheckedFiles")).pixmap(32, 32));
                m_images[side][2]->setPicture(res->resourceIcon(QStringLiteral("FILELIST")).pixmap(32, 32));
            }
        }
    });
    p.step(20, [&] {
        // Without a menu object the step ends here, and the office menu is not refreshed either.
        cMenu* menus = services() ? services()->menu() : nullptr;
        if (!menus) return;
        for (int group = 0; group <= 12; ++group)
            menus->showHideMenus(group, group == 1 || group == 6 || group == 8 || group == 11 || group == 12);
        if (h->QOfficeMenu) h->QOfficeMenu->Refresh();
    });
    // The side stays as it was, so no sets are swapped; the call passes the new grid, images and
    // labels to the base class. It must come after step 2, which loads them.
    activeSide(m_activeGrid);
    // Both flags go up last, so widgetsSet cannot start on controls that are still being set up.
    m_displayReady = true;
    m_layoutBuilt = true;
}

void cSynchronize::widgetsSet() {
    // Can run again after each change of size: positions are worked out afresh from the area's
    // current size. It needs widgetsLoad to have finished.
    if (AppState::exitFlag || !m_layoutBuilt) return;
    Proc p(trace(QStringLiteral("widgetsSet")));
    if (!m_displayReady) return;
    FormHost* h = host();
    GridView* left = m_grids[0];
    GridView* right = m_grids[1];
    GridView* diff = m_grids[2];
    if (!h || !m_area || !left || !right || !diff) return;
    // Comes before the area is measured, since the widths and heights below are read from the
    // result.
    p.step(2, [&] { h->sizeMiddle(trace(QStringLiteral("widgetsSet"))); });
    const int w = pixelsToTwips(m_area->contentsRect().width());
    // The 1000 twips taken off are 500 above the grids for title and buttons and 500 below for the
    // strips. In an area 8000 high the grids run from 500 to 7500 and the strips from 7500 to
    // 8000.
    const int hh = pixelsToTwips(m_area->contentsRect().height());
    // A pane narrower or lower than the grids' margins keeps its sizes at 0.
    const int gridHeight = std::max(0, hh - 1000);
    // The difference grid is 1200 wide, or as wide as its heading needs in our fonts beside its
    // scroll bar; the side grids start 100 inside its right edge.
    const int diffWidth = std::max(1200, pixelsToTwips(differenceWidth(diff)));
    p.step(3, [&] {
        // The side grids share what is left beside the difference grid. With w = 12000 and
        // diffWidth = 1200, the left grid starts at 1100 and is (12000 - 1100) / 2 = 5450 wide;
        // the right one starts at 6550 and ends at 12000.
        moveTw(left, diffWidth - 100, 500, std::max(0, (w - (diffWidth - 100)) / 2), gridHeight);
        left->setVisible(left->Rows() > 1);
    });
    p.step(4, [&] {
        moveTw(right, leftTw(left) + widthTw(left), 500, widthTw(left), gridHeight);
        right->setVisible(right->Rows() > 1);
    });
    p.step(5, [&] {
        // The column gets the grid's width less frame and scroll bar, as the heading's width
        // cancels out: 150 pixels with a frame of 1 and a scroll bar of 17 leave 131. The height
        // must match the side grids, or rows at the end of the list would not line up.
        moveTw(diff, 0, 500, diffWidth, gridHeight);
        // Its one column fills it beside the scroll bar.
        diff->setColumnWidth(0, std::max(0, diff->width() - differenceWidth(diff) + diff->headingWidth(0)));
        if (diff->Rows() > 1) {
            diff->show();
            diff->FixedRows(1);
        }
        // The left grid overlaps the difference grid by 100 twips; the difference grid stays whole.
        diff->raise();
        laidOver(diff, {left});
    });
    p.step(6, [&] {
        moveTw(m_title, 30, 60, w);
        m_title->show();
    });
    p.step(7, [&] {
        // Placed from the right edge leftwards, each button depending on the one before. With the
        // right grid ending at 12000, Close starts at 10100, Re-Process at 8800 and Help at 6000,
        // with gaps of 100 between them.
        moveTw(m_buttons[0], leftTw(left) + widthTw(left) + widthTw(right) - 1900, 75, 1800);
        moveTw(m_buttons[1], leftTw(m_buttons[0]) - 1300, 75, 1200);
        moveTw(m_buttons[2], leftTw(m_buttons[1]) - 2800, 75, 2700);
        for (const QPointer<QPushButton>& b : m_buttons) {
            b->show();
            b->setEnabled(true);
        }
    });
    p.step(10, [&] {
        for (size_t side = 0; side < 2; ++side) {
            GridView* g = m_grids[side];
            moveTw(m_strips[side], leftTw(g), topTw(g) + heightTw(g), widthTw(g), 500);
            m_strips[side]->show();
            // Its three groups stand 2100 apart; a strip too narrow for the last one's label
            // brings them closer, so that each label stays on it.
            const int step = std::clamp((widthTw(m_strips[side]) - 730 - 1825) / 2, 1100, 2100);
            // 730 is the offset of a label within its group and 1825 its width. A strip of 5450
            // gives (5450 - 730 - 1825) / 2 = 1447, so the last label starts at 3624 and ends at
            // 5449, just inside the strip. From 6755 twips on, the full 2100 applies.
            for (size_t k = 0; k < 3; ++k) {
                ImageBox* image = m_images[side][k];
                moveTw(image, static_cast<int>(k) * step + 100, 0, 480, 480);
                moveTw(m_labels[side][k], leftTw(image) + widthTw(image) + 150, 0, 1825, 540);
            }
        }
    });
    p.step(11, [&] {
        moveTw(m_legend, leftTw(m_title) + 1500, topTw(m_title) + heightTw(m_title));
        m_legend->show();
    });
    p.step(12, [&] {
        // The area was hidden when building began; it is shown after its children have their
        // places, so that they are not seen moving.
        m_area->update();
        m_area->show();
    });
    p.step(13, [&] { showExplorerMenuBar(h); });
    p.step(15, [&] {
        // Bound again only when not bound yet: a new binding would lose the rows the study hid.
        for (size_t side = 0; side < 2; ++side)
            if (cFindFiles* set = setOf(static_cast<int>(side)); m_grids[side]->FlexDataSource() != set)
                m_grids[side]->FlexDataSource(set);
    });
    p.step(16, [&] {
        // Ends the hourglass that widgetsLoad set.
        ScreenPointer::set(ScreenPointer::Shape::Default);
        h->allowNoMenuClick(false);
    });
}

void cSynchronize::prepareDisplay(bool) {
    Proc p(trace(QStringLiteral("prepareDisplay")));
    m_previewPending = true;
    for (size_t side = 0; side < 2; ++side) {
        GridView* g = m_grids[side];
        if (!g) continue;
        p.step(1, [&] {
            // Drawing is held from here to Redraw(2), so the two selections and the column widths
            // appear in one paint. A grid with just its heading skips the selecting but still has
            // drawing switched on again.
            g->Redraw(0);
            if (g->Rows() > 1) {
                g->Row(1);
                g->Select(1, 1, 1, 1);
                restoreColumnWidths(g, className());
                if (g->isVisible()) g->setFocus();
                // Widens the selection from one cell to the whole first file row, column 0 to the
                // last.
                g->Select(1, 0, 1, g->Cols() - 1);
            }
            g->Redraw(2);
            g->viewport()->update();
        });
    }
}

void cSynchronize::causeDoClick() {
    m_previewPending = true;
    doClick();
}

// ---- the buttons ----

void cSynchronize::useCommandControl(int index) {
    const QString t = trace(QStringLiteral("useCommandControl: ")) + QString::number(index);
    Proc p(t);
    FormHost* h = host();
    // The index counts from 1, as the controls do: 1 closes the results, 2 runs the search again,
    // 3 opens the help. Here m_buttons[index - 1] is the button meant.
    if (index == 1 || index == 2) {
        p.step(1, [&] {
            // The grids let go of their sets before leavePane, so a repaint on the way out does
            // not read sets that are being cleared. The difference grid is included.
            for (const QPointer<GridView>& g : m_grids)
                if (g) g->FlexDataSource(nullptr);
            leavePane(index == 2);
        });
        return;
    }
    if (index == 3) {
        p.step(2, [&] {
            HelpWindow::HtmlHelp(dynamic_cast<QWidget*>(h), HelpWindow::programHelpFile(), HelpWindow::HH_HELP_CONTEXT, 1010);
            if (QPushButton* help = m_buttons[2]) help->setEnabled(true);
        });
        return;
    }
    p.step(3, [&] { DialogService::instance().msgBox(QStringLiteral("Not Programmed") + t, Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle)); });
}

// ---- hand-backs of the main window ----

void cSynchronize::abortSearch() {
    // The stop goes to m_mainSet; the two side sets are not told.
    if (m_mainSet) m_mainSet->StopNow(true);
}

void cSynchronize::finishUp() {
    for (cFindFiles* set : {m_mainSet.get(), m_engine.get(), m_otherSet.get()})
        if (set) set->finishUp(true);
}

void cSynchronize::updateMovedStatus(qint32 entry) {
    cFindFiles* set = setOf(m_activeGrid);
    // The entry counts from 0 and is the set's own number, not a grid row: with 10 files found, 0
    // to 9 are accepted and 10 is ignored.
    if (!set || entry < 0 || entry >= set->filesFound()) return;
    set->filePointer(entry);
    set->fileMoved(true);
}

void cSynchronize::specialGridUpdate() {
    // Both sides are checked, whichever is active, because a pending delete may concern either.
    for (cFindFiles* set : {leftSet(), rightSet()})
        if (set) set->checkForDeleted();
}

void cSynchronize::passedGrid() {
    closeWindow(Window::SpecialGrid);
    cResultPane::passedGrid();
}

void cSynchronize::renameFile(qint32 entry, const QString& newFullName) {
    Proc p(trace(QStringLiteral("renameFile:")) + newFullName + QLatin1Char('|') + QString::number(entry));
    cFindFiles* set = setOf(m_activeGrid);
    if (entry == -999 || !set || entry < 0 || entry >= set->filesFound()) return;
    p.step(3, [&] {
        cSplitFileName split;
        split.regClass(QStringLiteral("cSplit"), className());
        split.splitFullName(newFullName);
        split.splitPath();
        // The pointer has to move first: fileName writes to the entry the set stands on. Of the
        // new full name just the file name part is stored, and the entry's folder is left as it
        // was.
        set->filePointer(entry);
        set->fileName(split.splitFullFileName());
    });
}

// ---- clearing ----

void cSynchronize::releaseSets(const QString& callerTrace) {
    // The grids read their rows from the sets, so they are unbound before a set is cleared.
    for (const QPointer<GridView>& g : m_grids)
        if (g && g->FlexDataSource()) g->FlexDataSource(nullptr);
    if (m_mainSet) clearObj(m_mainSet, callerTrace + QStringLiteral(".cFindFiles"));
    // The sides by name: the engine is whichever side is active.
    cFindFilesPtr& left = m_activeGrid == 0 ? m_engine : m_otherSet;
    // References, so clearObj works on the members themselves. With m_activeGrid = 1 the right set
    // is in m_engine and the left one in m_otherSet; the trace names still say 0 for left and 1
    // for right.
    cFindFilesPtr& right = m_activeGrid == 0 ? m_otherSet : m_engine;
    if (left) clearObj(left, callerTrace + QStringLiteral(".cFindFilesSync(0)"));
    if (right) clearObj(right, callerTrace + QStringLiteral(".cFindFilesSync(1)"));
}

void cSynchronize::clearClass() {
    const QString t = trace(QStringLiteral("clearClass"));
    Proc p(t);
    passOverMissing(p);
    FormHost* h = host();
    p.step(3, [&] {
        for (QPointer<frmTools>* form : {&m_whichGridForm, &m_progressForm, &m_optionsForm, &m_analysisForm}) {
            // Copied and emptied before closing: the kill members that a closing dialog may call
            // then find null and do not close it a second time.
            QPointer<frmTools> open = *form;
            *form = nullptr;
            if (open && frmTools::live(open)) open->close();
        }
        if (m_syncHost) m_syncHost->dialog(nullptr);
    });
    // The buttons of the left bar, the pane hidden, the common windows, viewers, criteria and export.
    p.step(4, [&] {
        // Outside a study the sets go before the base class is cleared, and the study object last.
        if (!m_studying) {
            releaseSets(t);
            cResultPane::clearClass();
            m_study.reset();
            return;
        }
        // The study still fills the sets: they go once it has returned.
        m_clearedDuringStudy = true;
        for (const QPointer<GridView>& g : m_grids)
            if (g && g->FlexDataSource()) g->FlexDataSource(nullptr);
        // The engine is taken out of its member while the base class clears itself and put back
        // afterwards, so the running study keeps its set. m_clearedDuringStudy records that the
        // release is still owed.
        cFindFilesPtr held = std::move(m_engine);
        cResultPane::clearClass();
        m_engine = std::move(held);
    });
    // Lets the closes asked for above be processed while the controls still exist.
    p.step(5, [] { DoEvents(); });
    // Tested after the event pass, because a nested clearClass during it may already have taken
    // the controls down. A pane that was never built also ends here and leaves the main window's
    // bars alone.
    if (!m_layoutBuilt) return;
    p.step(7, [&] {
        // The base class's pointers go first, then the pane's own, and the host clears the
        // controls last; code reached during that clearing finds null instead of a control about
        // to go.
        commonControls(nullptr, nullptr, {}, {});
        m_area = nullptr;
        m_grids.fill(nullptr);
        m_strips.fill(nullptr);
        for (auto& side : m_images) side.fill(nullptr);
        for (auto& side : m_labels) side.fill(nullptr);
        m_title = nullptr;
        m_legend = nullptr;
        m_typeBox = nullptr;
        m_typeBoxText = nullptr;
        m_typeBoxTitle = nullptr;
        m_buttons.fill(nullptr);
        if (h) h->clearControls(t);
    });
    p.step(8, [&] { restoreMainWindowBars(h); });
    // With both flags down, widgetsLoad can build the pane again and widgetsSet does nothing until
    // it has.
    m_layoutBuilt = false;
    m_displayReady = false;
    traceLine(t + QStringLiteral("EXIT"));
}
