// The events of the two grids and of the split bar: the file list's are the common pane's; the
// side grid's rebuild the file list.
#include "panes/cTwoGridPane.h"
#include "core/Proc.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ScreenPointer.h"

void cTwoGridPane::Grid_AfterSelChange(int index) {
    if (index == kFileListGrid) {
        cResultPane::Grid_AfterSelChange(index);
        // The preview done, the keyboard is the file list's again.
        GridView* files = grid();
        if (files && !m_keyNavigation && files->Row() >= 1 && files->isVisible()) files->setFocus();
        return;
    }
    if (index != kSideGrid) return;
    Proc p(trace(QStringLiteral("Grid_AfterSelChange")));
    // While a page or arrow key is held the rebuild waits for its release.
    if (m_keyNavigation) return;
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    p.step(1, [&] {
        m_previewPending = true;
        triggerUpdate(trace(QStringLiteral("Grid_AfterSelChange")));
        if (m_sideGrid && m_sideGrid->isVisible()) m_sideGrid->setFocus();
    });
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cTwoGridPane::Grid_DblClick(int index) {
    if (index == kFileListGrid) cResultPane::Grid_DblClick(index);
}

void cTwoGridPane::Grid_KeyDown(int index, int keyCode) { sideGridKeyDown(index, keyCode, kSideGrid); }

void cTwoGridPane::Grid_KeyUp(int index, int keyCode) { sideGridKeyUp(index, keyCode, kSideGrid); }

void cTwoGridPane::Grid_MouseDown(int index, int button, double x, double y) {
    if (index == kFileListGrid) cResultPane::Grid_MouseDown(index, button, x, y);
}

void cTwoGridPane::Grid_MouseUp(int index) {
    if (index == kFileListGrid) cResultPane::Grid_MouseUp(index);
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cTwoGridPane::Grid_Sort(int index, const QString& header, int& order) {
    if (index == kFileListGrid) {
        cResultPane::Grid_Sort(index, header, order);
        selectFileRow(1);
        return;
    }
    if (index != kSideGrid || !m_sideGrid || !sideGridSorts()) {
        ScreenPointer::set(ScreenPointer::Shape::Default);
        return;
    }
    Proc p(trace(QStringLiteral("Grid_Sort")) + QLatin1Char('|') + header + QLatin1Char('|') + QString::number(order));
    FormHost* h = host();
    p.step(1, [&] {
        ScreenPointer::set(ScreenPointer::Shape::Hourglass);
        if (GridView* files = grid()) {
            files->FlexDataSource(nullptr);
            files->Redraw(0);
        }
        m_sideGrid->setEnabled(false);
        m_sideGrid->Redraw(0);
        const QString sorted = sortSideRows(header, order);
        selectFirstSideRow();
        m_sideGrid->Redraw(2);
        m_sideGrid->setEnabled(true);
        triggerUpdate(trace(QStringLiteral("Grid_Sort")));
        if (h) h->status(QStringLiteral("Sorting Complete on ") + sorted);
    });
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

QString cTwoGridPane::sortSideRows(const QString& header, int order) {
    // The rows are put in their new order here, before the list is built from the first of them;
    // the grid's own sort afterwards finds them in order and moves nothing. Each row carries what
    // it lists, so the rows may move freely.
    const int col = columnOfHeader(*m_sideGrid, header);
    if (col >= 0) m_sideGrid->Sort(col, order);
    return header;
}

void cTwoGridPane::SplitBar_MouseDown(double x) { m_split.mouseDown(x); }

void cTwoGridPane::SplitBar_MouseMove(double x) { m_split.mouseMove(x); }

void cTwoGridPane::SplitBar_MouseUp() { m_split.mouseUp(splitFocusesSideGrid()); }
