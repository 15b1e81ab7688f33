// The three grids kept on the same rows: scrolling and selection copied from one to the others,
// the active side set by the grid used, held navigation keys, mouse presses with their menus and
// the type-definitions box, and the refresh of both sides for the current row.
#include "panes/sync/cSynchronize.h"
#include "core/cFileAssociations.h"
#include "core/DoEvents.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "ui/controls/AutoLabel.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/controls/MenuArrays.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/Twips.h"
#include <QAction>
#include <QCursor>
#include <QHeaderView>
#include <QMenu>
#include <QItemSelection>
#include <QScrollBar>
#include <algorithm>

namespace cSynchronizeGridsDetail {
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kDifference = 3;

void popSyncMenu(FormHost* h, int group) {
    auto* window = dynamic_cast<QObject*>(h);
    if (!window) return;
    if (QAction* a = MenuArrays::entry(window, QStringLiteral("Qmenu1"), group); a && a->menu()) a->menu()->popup(QCursor::pos());
}

// Scrolls a grid to show `topRow` first and `leftCol` leftmost, as far as it can.
void scrollGridTo(GridView* g, int topRow, int leftCol) {
    if (!g || !g->model()) return;
    if (topRow >= 1 && topRow < g->Rows()) g->scrollTo(g->model()->index(topRow - 1, 0), QAbstractItemView::PositionAtTop);
    if (leftCol < 0 || leftCol >= g->Cols()) return;
    QScrollBar* bar = g->horizontalScrollBar();
    if (g->horizontalScrollMode() == QAbstractItemView::ScrollPerPixel) {
        bar->setValue(g->horizontalHeader()->sectionPosition(leftCol));
        return;
    }
    int shown = 0;
    const int visual = g->horizontalHeader()->visualIndex(leftCol);
    for (int v = 0; v < visual; ++v)
        if (!g->horizontalHeader()->isSectionHidden(g->horizontalHeader()->logicalIndex(v))) ++shown;
    bar->setValue(shown);
}

// Adds the source's selected rows to the grid's selection, keeping the rows selected already.
// One selection of runs of rows: a row at a time costs a pass over the selection for each.
void addRowsToSelection(GridView* g, const GridView& source) {
    if (!g || !g->model() || !g->selectionModel()) return;
    QItemSelection rows;
    const int count = source.SelectedRows();
    for (int i = 0; i < count;) {
        const int first = source.SelectedRow(i);
        int last = first;
        while (++i < count && source.SelectedRow(i) == last + 1) ++last;
        const int from = std::max(first, 1), to = std::min(last, g->Rows() - 1);
        if (from <= to) rows.select(g->model()->index(from - 1, 0), g->model()->index(to - 1, 0));
    }
    if (!rows.isEmpty()) g->selectionModel()->select(rows, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Makes `row` the grid's current row; with `keepSelection` its selected rows stay as they are.
void currentRowOf(GridView* g, int row, bool keepSelection) {
    if (!g || !g->model() || row < 1 || row >= g->Rows()) return;
    if (!keepSelection) {
        g->Row(row);
        return;
    }
    g->selectionModel()->setCurrentIndex(g->model()->index(row - 1, std::max(g->Col(), 0)), QItemSelectionModel::NoUpdate);
}
}
using namespace cSynchronizeGridsDetail;

void cSynchronize::Grid_AfterScroll(int& index, int newTopRow, int newLeftCol) {
    if (index < kLeft || index > kDifference || m_scrolling) return;
    m_scrolling = true;
    for (int other = kLeft; other <= kDifference; ++other)
        if (other != index) scrollGridTo(m_grids[static_cast<size_t>(other - 1)], newTopRow, other == kDifference ? -1 : newLeftCol);
    m_scrolling = false;
}

// The other grids take the source's selected rows; with one row or none they show the source's
// current row as their only one.
void cSynchronize::copySelection(int index) {
    GridView* source = m_grids[static_cast<size_t>(index - 1)];
    if (!source) return;
    const int row = source->Row();
    const int selected = source->SelectedRows();
    for (size_t g = 0; g < 3; ++g) {
        GridView* other = m_grids[g];
        if (!other || other == source) continue;
        if (selected <= 1) {
            currentRowOf(other, row, false);
            continue;
        }
        // Rows are only added to the other grids' selections.
        addRowsToSelection(other, *source);
    }
}

void cSynchronize::Grid_AfterSelChange(int index) {
    if (!m_displayReady || m_selectionBusy) return;
    if (index < kLeft || index > kDifference) return;
    m_selectionBusy = true;
    Proc p(trace(QStringLiteral("Grid_AfterSelChange")));
    GridView* source = m_grids[static_cast<size_t>(index - 1)];
    p.step(1, [&] {
        if (!source) return;
        // The current row first: the refresh reads both sides' rows.
        for (const QPointer<GridView>& g : m_grids)
            if (g && g != source) currentRowOf(g, source->Row(), true);
        copySelection(index);
        for (const QPointer<GridView>& g : m_grids)
            if (g) g->Redraw(1);
    });
    p.step(2, [&] {
        if (m_keyHeld) {
            m_previewPending = true;
            return;
        }
        // A row chosen in the difference grid brings both sides to it; the active side stays.
        if (index != kDifference) activeSide(index == kLeft ? 0 : 1);
        if (source && source->Row() >= 1) {
            m_previewPending = true;
            doClick();
        }
    });
    m_selectionBusy = false;
}

void cSynchronize::Grid_KeyDown(int index, int keyCode) {
    Proc p(trace(QStringLiteral("Grid_KeyDown")));
    if (index == kLeft || index == kRight) activeSide(index == kLeft ? 0 : 1);
    p.step(1, [&] {
        if (keyCode == 46) {
            determineWhichGrid();
            processDeleteFiles();
        } else if (navigationKey(keyCode)) {
            m_keyHeld = true;
        }
    });
}

void cSynchronize::Grid_KeyUp(int index, int keyCode) {
    Proc p(trace(QStringLiteral("Grid_KeyUp")));
    if (index == kLeft || index == kRight) activeSide(index == kLeft ? 0 : 1);
    if (keyCode < 33 || keyCode > 40) return;
    p.step(1, [&] {
        m_keyHeld = false;
        m_previewPending = true;
        doClick();
    });
}

void cSynchronize::Grid_MouseDown(int index, int button, double x, double y) {
    Proc p(trace(QStringLiteral("Grid_MouseDown")));
    if (index < kLeft || index > kDifference) return;
    FormHost* h = host();
    activeSide(index == kRight ? 1 : 0);
    GridView* g = m_grids[static_cast<size_t>(m_activeGrid)];
    if (!g) return;
    const int row = g->MouseRow();
    const int col = g->MouseCol();
    p.step(2, [&] {
        if (row != 0 || col != 0) return;
        ScreenPointer::set(ScreenPointer::Shape::Hourglass);
        if (h) h->status(Format::thousands(g->SelectedRows()) + QStringLiteral(" Items Selected"));
        ScreenPointer::set(ScreenPointer::Shape::Default);
    });
    p.step(4, [&] {
        if (!m_typeBox || row < g->FixedRows() || col < g->FixedCols() || row < 0 || col < 0) return;
        const QString text = g->TextMatrix(row, col);
        if (text.contains(QLatin1String("[...]"))) {
            g->setToolTip(QString());
            if (m_typeBoxText) m_typeBoxText->Caption(cFileAssociations::definitionLines(text.mid(6)));
            moveTw(m_typeBox, static_cast<int>(x) - widthTw(m_typeBox) - 300, static_cast<int>(y));
            m_typeBox->show();
            m_typeBox->raise();
        } else {
            m_typeBox->hide();
        }
    });
    p.step(5, [&] {
        if (index == kDifference || button != 2) return;
        if (m_grids[1] && m_grids[1]->SelectedRows() > 1) return popSyncMenu(h, 11);
        if (row >= 1 && g->Row() != row) {
            g->Row(row);
            DoEvents();
        }
        popSyncMenu(h, 6);
    });
    m_previewPending = true;
}

void cSynchronize::Grid_MouseUp(int) {
    if (m_typeBox) m_typeBox->hide();
    if (m_typeBoxText) m_typeBoxText->Caption(QString());
    setBottomLabels();
}

void cSynchronize::Grid_DblClick(int) {
    if (!processFileInfoItemClick(QStringLiteral("ALL"))) notProgrammed(QStringLiteral("File Information"));
}

// The refresh of the current row: both sides' labels; the other side's file gets the row click
// and its icon when it has one, else the active side's; the active side's file a second row
// click only when its name differs; the active side ends on a side with a file; the open viewers
// follow the active side.
void cSynchronize::doClick() {
    ErrorPreset preset = ErrorPreset::standard();
    preset.abortExits = false;
    Proc p(trace(QStringLiteral("doClick")), preset);
    cFindFiles* active = setOf(m_activeGrid);
    if (!m_previewPending || !active || !m_grids[0] || !m_grids[1]) return;
    if (active->filesFound() == 0) return;
    m_previewPending = false;
    ++m_refreshCount;
    qint16 other = m_activeGrid == 0 ? 1 : 0;
    auto swap = [&] {
        qint16 side = m_activeGrid;
        swapValues(side, other);
        activeSide(side);
    };
    auto gridsEnabled = [&](bool on) {
        for (const QPointer<GridView>& g : m_grids)
            if (g) g->setEnabled(on);
    };
    auto stripped = [](QString text) { return text.startsWith(QLatin1String("* ")) ? text.mid(2) : text; };
    p.step(2, [&] {
        setBottomLabels();
        swap();
        setBottomLabels();
    });
    p.step(3, [&] {
        if (hasEntry(m_activeGrid)) {
            gridsEnabled(false);
            positionSide(m_activeGrid);
            rowClick(m_activeGrid);
            setIcon(m_activeGrid);
            swap();
        } else {
            swap();
            positionSide(m_activeGrid);
            rowClick(m_activeGrid);
            setIcon(m_activeGrid);
            swap();
        }
    });
    p.step(4, [&] {
        if (!hasEntry(m_activeGrid)) return;
        if (stripped(rowText(m_activeGrid)) != stripped(rowText(other))) {
            gridsEnabled(false);
            rowClick(m_activeGrid);
        }
        setIcon(m_activeGrid);
    });
    p.step(5, [&] {
        if (!hasEntry(m_activeGrid)) swap();
    });
    p.step(6, [&] { refreshOpenViewers(); });
    gridsEnabled(true);
    ScreenPointer::set(ScreenPointer::Shape::Default);
}
