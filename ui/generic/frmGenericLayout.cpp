/*
 * Lays out the window's content in twips for the current display mode and handles the split bar
 * between a left list and the file grid. scaleCenter measures the window through frameOf, moves
 * the banner and lets placeContent arrange the controls that the mode's row asks for. Image modes
 * continue into refreshImage, while pic_Resize reacts to size changes of the picture boxes. The
 * flags noScaleCenter and placingImage keep moves made by the code from starting a second layout
 * or drawing. During a drag only the drag line moves; adjustSplit carries its position over to the
 * lists on release.
 */
#include "ui/generic/frmGeneric.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cCommon.h"
#include "ui/controls/Twips.h"
#include <cmath>

namespace frmGenericLayoutParts {

// The settings' texts of a flag: "True" or a non-zero number.
bool settingFlag(const QString& text) {
    // A number decides by being non-zero and other text by matching "True" in any case: "-1" and "
    // true " give true, while "0", an empty text and "2.5" give false.
    const QString t = text.trimmed();
    bool number = false;
    const int n = t.toInt(&number);
    return number ? n != 0 : t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

// Keeps a width or height from going negative when the window is smaller than the parts around the
// content.
int inner(int v) { return std::max(0, v); }

}  // namespace frmGenericLayoutParts
using namespace frmGenericLayoutParts;

// Works out the shared measures without touching a control. W and H are the whole inner size, L
// and T the content's left and top, and R the height to take off H. A 12000 by 9000 window with a
// 2400 menu and a 400 high banner at top 0 gives T = 400 and R = 1255, so the content is 9600 by
// 7745.
frmGeneric::Frame frmGeneric::frameOf(int innerWidth, int innerHeight, int leftMenuWidth, double bannerTop,
                                      double bannerHeight) {
    Frame f;
    f.L = leftMenuWidth;
    f.W = innerWidth;
    f.H = innerHeight;
    f.B = static_cast<int>(std::lround(bannerTop));
    f.T = f.B + static_cast<int>(std::lround(bannerHeight));
    f.R = static_cast<int>(std::lround(bannerHeight + 450 + 405));
    // Leaves at least 15 twips of content height: with H = 1000 and R = 1255 the reserve drops to
    // 985.
    if (f.H - f.R < 15) f.R = f.H - 15;
    // False when the left menu leaves less than 15 twips of width; callers then return before
    // moving their controls.
    f.place = f.W - f.L >= 15;
    return f;
}

// Keeps a margin of 60 twips on each side and never goes under 15 by 15. For the 12000 by 9000
// window above this is 9480 by 7625 at 2460, 460.
QRect frmGeneric::imageBox(const Frame& f) {
    const int w = std::max(15, f.W - (f.L + 120));
    const int h = std::max(15, f.H - 120 - f.R);
    return QRect(f.L + 60, f.T + 60, w, h);
}

// Same margins as imageBox, but the size may shrink to 0.
QRect frmGeneric::textBox(const Frame& f) { return QRect(f.L + 60, f.T + 60, inner(f.W - 120 - f.L), inner(f.H - 120 - f.R)); }

// Subtracts the full banner height plus 855 instead of f.R, which frameOf may have reduced. In a
// window 1000 high with a 400 high banner the panel therefore gets height 0, where f.R would leave
// 15.
QRect frmGeneric::pickPanel(const Frame& f, int bannerHeight) {
    return QRect(f.L, f.T, inner(f.W - f.L), inner(f.H - (bannerHeight + 855)));
}

void frmGeneric::scaleCenter(const QString& callerTrace) {
    const QString name = traceName(QStringLiteral("scaleCenter:")) + callerTrace;
    traceLine(name);
    // SetFormMenu raises noScaleCenter while it places the left bar, so a layout asked for in that
    // time is dropped.
    if (AppState::exitFlag || noScaleCenter || m_displayMode.isEmpty()) return;
    Proc p = Proc::silent(name);
    const QRect banner = twipsOf(QpicBanner);
    const Frame f = frameOf(pixelsToTwips(client->width()), pixelsToTwips(client->height()), m_leftMenuWidth, banner.top(),
                            banner.height());
    if (!f.place) return;
    p.step(1, [&] { moveTw(QpicBanner, f.L, f.B, f.W, banner.height()); });
    const ModeRow* row = modeRow(m_displayMode);
    // A mode without a row in the table takes the NotProgrammed branch, which reports it.
    p.step(2, [&] { placeContent(row ? row->layout : Layout::NotProgrammed, f, name); });
}

// The fill helper gives a control the whole content area. Branches that place children inside a
// panel size the panel first, because the children's size is read back from its inner size.
void frmGeneric::placeContent(Layout layout, const Frame& f, const QString& trace) {
    const QRect content(f.L, f.T, inner(f.W - f.L), inner(f.H - f.R));
    auto fill = [&](QWidget* w) { moveTw(w, content.x(), content.y(), content.width(), content.height()); };
    switch (layout) {
    case Layout::None:
        break;
    case Layout::GridFill:
        fill(Grid(0));
        break;
    case Layout::ListGrid:
        fill(Grid(0));
        Grid(0)->show();
        break;
    case Layout::ViewerGrid:
        fill(Grid(0));
        Grid(0)->show();
        // A hidden picture box is left alone; a visible one keeps its size and is set against the
        // right edge, 450 twips above the bottom.
        if (PictureBox* p0 = pic(0); p0->isVisible()) {
            const QRect t = twipsOf(p0);
            moveTw(p0, f.W - t.width(), f.H - t.height() - 450);
        }
        break;
    case Layout::HexGrid: {
        GridView* g = Grid(0);
        fill(g);
        g->FixedCols(1);
        QFont mono(QStringLiteral("Courier New"));
        // The size is taken from the grid's present font, so only the typeface changes.
        mono.setPointSizeF(g->font().pointSizeF());
        g->setFont(mono);
        g->Editable(0);
        // The hex viewer's own view stands in for the list.
        if (hexDumpView) {
            fill(hexDumpView);
            hexDumpView->show();
        } else {
            g->show();
        }
        if (PictureBox* p0 = pic(0); p0->isVisible()) moveTw(p0, f.W - twipsOf(p0).width(), f.H - f.R);
        break;
    }
    case Layout::InfoGrid: {
        GridView* g = Grid(0);
        fill(g);
        // Set before the report makes its columns too: the labels stand right from the first report.
        g->ColAlignment(0, GridView::AlignRight);
        QFont mono(QStringLiteral("Courier New"));
        mono.setPointSizeF(g->font().pointSizeF());
        g->setFont(mono);
        g->Editable(0);
        g->show();
        break;
    }
    case Layout::SpecialGrid: {
        PictureBox* panel = pic(0);
        fill(panel);
        moveTw(Grid(0), 0, 0, inner(f.W - f.L), pixelsToTwips(panel->innerSize().height()));
        break;
    }
    case Layout::PickPanel: {
        PictureBox* panel = pic(0);
        const QRect r = pickPanel(f, twipsOf(QpicBanner).height());
        moveTw(panel, r.x(), r.y(), r.width(), r.height());
        // Both trees share the panel; the one shown is the chosen option's.
        for (int i : {0, 1})
            if (ex.exists(i)) moveTw(ex(i), 0, 0, pixelsToTwips(panel->innerSize().width()), pixelsToTwips(panel->innerSize().height()));
        break;
    }
    case Layout::SpecialFolder:
        stepsA(f);
        break;
    case Layout::FolderView:
        stepsF(f);
        break;
    case Layout::Image:
        stepsI(f, trace);
        break;
    case Layout::Rtf:
    case Layout::RtfFont: {
        const QRect r = textBox(f);
        moveTw(RTF(0), r.x(), r.y(), r.width(), r.height());
        // Both text layouts share the box; just this one applies the font stored for the mode.
        if (layout == Layout::RtfFont) applyTextFont(m_displayMode);
        break;
    }
    case Layout::FontPic:
        pic(0)->show();
        break;
    case Layout::NotProgrammed:
        // The icon viewer has no layout of its own either; its list of icons still fills the
        // content area.
        if (m_displayMode == QLatin1String("Icon Viewer")) placeIconList();
        notifyOnce(QStringLiteral("Not Programmed: Scale Center") + m_displayMode);
        break;
    }
}

// The special folder list: tree, split bar and file grid share the folder panel.
void frmGeneric::stepsA(const Frame& f) {
    // The panel is hidden while its parts move, so half-finished positions are not shown.
    PictureBox* panel = pic(0);
    QTreeView* tree = ex(0);
    panel->hide();
    moveTw(panel, f.L, f.T, inner(f.W - f.L), inner(f.H - f.R));
    const int innerH = pixelsToTwips(panel->innerSize().height());
    // The tree's present width sets the split, so a width chosen by dragging outlasts a window
    // resize. With a tree 3000 wide in a panel 9600 wide, the bar stands at 3000 and the grid at
    // 3090 with width 6510.
    const int split = twipsOf(tree).width();
    moveTw(QDragLine, split, 0, 90, innerH);
    moveTw(QSplitBar, split, 0, 90, innerH);
    moveTw(tree, twipsOf(tree).left(), twipsOf(tree).top(), twipsOf(tree).width(), innerH);
    const int innerW = pixelsToTwips(panel->innerSize().width());
    moveTw(Grid(0), split + 90, twipsOf(tree).top(), inner(innerW - (split + 90)), inner(f.H - f.R));
    panel->show();
}

// The folder view: outline grid, split bar and file grid in the folder panel, the legend below.
void frmGeneric::stepsF(const Frame& f) {
    PictureBox* panel = pic(0);
    PictureBox* legend = pic.at(1);
    // Without a legend box no height is reserved for it and the panel reaches down to the usual
    // reserve.
    const int legendH = legend ? twipsOf(legend).height() : 0;
    moveTw(panel, f.L, f.T, inner(f.W - f.L), inner(f.H - f.R - legendH));
    const int innerH = pixelsToTwips(panel->innerSize().height());
    // The outline grid is created on the first layout and reused afterwards.
    GridView* outline = Grid.exists(1) ? Grid(1) : Grid.load(1);
    const QRect o = twipsOf(outline);
    moveTw(outline, o.left(), o.top(), o.width(), innerH);
    const int split = o.left() + o.width();
    moveTw(QSplitBar, split, 0, 90, innerH);
    QSplitBar->raise();
    // The drag line must stand at the split before adjustSplit runs at the end, since that method
    // takes the new split from the line's position.
    moveTw(QDragLine, split, 0, 90, innerH);
    // Keeps the old width for now; adjustSplit gives the grid the rest of the panel.
    moveTw(Grid(0), split + 90, twipsOf(Grid(0)).top(), twipsOf(Grid(0)).width(), innerH);
    if (legend) {
        const QRect p = twipsOf(panel);
        moveTw(legend, p.left(), p.top() + p.height(), f.W - o.left(), legendH);
    }
    adjustSplit(outline);
}

void frmGeneric::stepsI(const Frame& f, const QString& trace) {
    PictureBox* box = pic(0);
    box->hide();
    // Keeps pic_Resize from drawing during the move, so the picture is drawn once, by the explicit
    // refreshImage call below.
    placingImage = true;
    const QRect r = imageBox(f);
    moveTw(box, r.x(), r.y(), r.width(), r.height());
    placingImage = false;
    // Shown by the drawing only: a file that cannot be shown leaves the box hidden.
    refreshImage(trace);
}

// The display font of a text mode, stored under the mode's own name.
void frmGeneric::applyTextFont(const QString& mode) {
    cCommon* common = ProcessContext::common();
    if (!common) return;
    QFont font(common->RegDB_GetValue(mode + QStringLiteral("FontName"), QStringLiteral("Tahoma")));
    font.setBold(settingFlag(common->RegDB_GetValue(mode + QStringLiteral("FontBold"), QStringLiteral("False"))));
    // Text that is no number reads as 0, and the font then keeps its default size.
    const int size = common->RegDB_GetValue(mode + QStringLiteral("FontSize"), QStringLiteral("8")).trimmed().toInt();
    if (size > 0) font.setPointSize(size);
    font.setItalic(settingFlag(common->RegDB_GetValue(mode + QStringLiteral("FontItalic"), QStringLiteral("False"))));
    RTF(0)->setFont(font);
}

void frmGeneric::pic_Resize(int index) {
    traceLine(m_displayMode + QStringLiteral("pic_Resize"));
    // Resizes caused by the image code's own moves, during closing or before a mode is set must
    // not start a drawing.
    if (AppState::exitFlag || m_closing || placingImage || m_displayMode.isEmpty()) return;
    const ModeRow* row = modeRow(m_displayMode);
    switch (row ? row->picResize : PicResize::FixThis) {
    case PicResize::RefreshImage:
        refreshImage(m_displayMode + QStringLiteral("pic_Resize"));
        break;
    case PicResize::Nothing:
        break;
    case PicResize::SpecialFolderTree:
        // The tree follows the panel's height only; its width belongs to the split.
        if (ex(0)->isVisible())
            moveTw(ex(0), twipsOf(ex(0)).left(), twipsOf(ex(0)).top(), twipsOf(ex(0)).width(),
                      pixelsToTwips(pic(0)->innerSize().height()));
        break;
    case PicResize::FixThis:
        notifyOnce(m_displayMode + QStringLiteral("FIX THIS: ") + QString::number(index));
        break;
    }
}

// The split adjustment: the left list ends at the drag line, the file grid takes the rest.
void frmGeneric::adjustSplit(QWidget* left) {
    PictureBox* panel = pic(0);
    const int innerW = pixelsToTwips(panel->innerSize().width());
    const QRect s = twipsOf(QSplitBar);
    // A bar reaching past the panel's right edge ends the adjustment before anything moves: a 90
    // wide bar at 2450 needs 2540, too much for a panel 2500 wide.
    if (innerW < s.left() + s.width()) return;
    QSplitBar->setCursor(Qt::SizeHorCursor);
    const int split = twipsOf(QDragLine).left();
    moveTw(QSplitBar, split, s.top());
    const QRect l = twipsOf(left);
    moveTw(left, l.left(), l.top(), split, l.height());
    const int rightLeft = split + 90;
    // A split at 3000 in a panel 9600 wide puts the grid at 3090 with width 6510; a split beyond
    // the edge gives the grid 10 twips instead of a negative width.
    const int width = rightLeft > innerW ? 10 : innerW - rightLeft;
    moveTw(Grid(0), rightLeft, l.top(), width, twipsOf(Grid(0)).height());
    QDragLine->hide();
    Grid(0)->update();
}

// Tells the mouse handlers which control lies left of the bar. Null means that the mode has no
// split or the control is not loaded, and then no lists are adjusted.
QWidget* frmGeneric::splitLeftList() const {
    const QString mode = Tag();
    if (mode == QLatin1String("Folder View of Selected Files")) return Grid.at(1);
    if (mode == QLatin1String("Files in Selected Special Folder")) return ex.at(0);
    return nullptr;
}

void frmGeneric::QSplitBar_MouseDown(int x) {
    traceLine(traceName(QStringLiteral("QSplitBar_MouseDown")));
    QWidget* left = splitLeftList();
    if (!left) return;
    // Set only after a left list was found, so QSplitBar_MouseMove ignores movement in modes
    // without a split.
    m_splitDragging = true;
    QDragLine->show();
    QDragLine->raise();
    moveTw(QDragLine, twipsOf(QSplitBar).left() + x, 0, twipsOf(QDragLine).width(), twipsOf(left).height());
}

void frmGeneric::QSplitBar_MouseMove(int x) {
    if (!m_splitDragging) return;
    const QRect d = twipsOf(QDragLine);
    // The split bar stays put during the drag, so its left edge remains the fixed origin for x
    // until the button is released.
    moveTw(QDragLine, dragLineLeft(twipsOf(QSplitBar).left(), x), d.top());
}

void frmGeneric::QSplitBar_MouseUp() {
    traceLine(traceName(QStringLiteral("QSplitBar_MouseUp")));
    QWidget* left = splitLeftList();
    // Cleared before the test below, so a drag ends even if the left list has gone in the
    // meantime.
    m_splitDragging = false;
    if (!left) return;
    adjustSplit(left);
    QWidget* focus = Tag() == QLatin1String("Folder View of Selected Files") ? static_cast<QWidget*>(Grid.at(1)) : Grid.at(0);
    if (focus && focus->isVisible()) focus->setFocus();
}
