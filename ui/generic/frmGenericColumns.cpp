#include "ui/generic/frmGeneric.h"
#include "core/DoEvents.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cCommon.h"
#include "search/cFindFiles.h"
#include "ui/controls/ScreenPointer.h"
#include <QCursor>
#include <QMenu>

// A width the user gives a column is kept under its header text for every list of the program.
void frmGeneric::Grid_AfterUserResize(int index, int row, int col) {
    (void)row;
    GridView* g = Grid.at(index);
    if (col < 0 || !g || col >= g->Cols()) return;
    if (cCommon* common = ProcessContext::common())
        common->RegDB_SetValue(QStringLiteral("colWidth:") + g->TextMatrix(0, col), QString::number(g->ColWidth(col)));
}

// A list of its own rows sorts itself; a list bound to the duplicate set is sorted by the set.
// A list bound to another source is not sorted by header: no set of it could take the request.
void frmGeneric::Grid_BeforeSort(int index, int col, int* order) {
    GridView* g = Grid.at(index);
    if (!g) return;
    GridDataSource* source = g->FlexDataSource();
    if (!source) {
        DoEvents();
        return;
    }
    const auto set = std::dynamic_pointer_cast<cFindFiles>(childObject("passedDuplicates"));
    if (!set || static_cast<GridDataSource*>(set.get()) != source) {
        *order = 0;
        return;
    }
    qint16 o = static_cast<qint16>(*order);
    Grid_Sort(index, g->TextMatrix(0, col), o);
    // The set is in its new order already; the grid's own sort would reorder nothing of it.
    *order = 0;
}

void frmGeneric::Grid_Sort(int index, const QString& header, qint16& order) {
    GridView* g = Grid.at(index);
    const auto set = std::dynamic_pointer_cast<cFindFiles>(childObject("passedDuplicates"));
    if (!g || !set) return;
    Proc p(traceName(QStringLiteral("Grid_Sort")));
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    g->Redraw(0);
    g->setEnabled(false);
    const int row = g->Row();
    QString column = header;
    p.step(4, [&] { set->processSortRequest(column, order); });
    g->DataRefresh();
    if (g->Rows() > 1 && row >= 1) g->Select(row, 0, row, g->Cols() - 1);
    g->Redraw(2);
    g->setEnabled(true);
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void frmGeneric::popupMenu(QMenu* menu) {
    if (!menu) return;
    m_lastPopup = menu;
    menu->popup(QCursor::pos());
}

void frmGeneric::Grid_MouseDown(int index, int button) {
    GridView* g = Grid.at(index);
    if (!g || m_closing) return;
    Proc p(traceName(QStringLiteral("Grid_MouseDown")));
    if (g->MouseRow() == 0 && g->MouseCol() == 0) {
        QlblProgramStatus->Caption(Format::thousands(Grid(0)->SelectedRows()) + QStringLiteral(" Items Selected"));
        ScreenPointer::set(ScreenPointer::Shape::Default);
    }
    if (button != 2) return;
    const QString mode = Tag();
    if (mode == QLatin1String("Older Files that will be Deleted") || mode == QLatin1String("Combined List of Duplicate Sets")) {
        popupMenu(QGenericMenu.value(5));
        return;
    }
    if (mode != QLatin1String("Folder View of Selected Files") || index != 0) return;
    if (g->SelectedRows() == 1) {
        popupMenu(QGenericMenu.value(5));
        return;
    }
    const int pressed = g->MouseRow();
    if (pressed >= 1 && pressed < g->Rows() && g->Row() != pressed) {
        g->Row(pressed);
        DoEvents();
        // Closed while the row's change was shown: no menu.
        if (m_closing) return;
    }
    popupMenu(QGenericMenu.value(6));
}
