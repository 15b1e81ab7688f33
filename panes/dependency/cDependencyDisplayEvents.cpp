// The events of the two grids and of the split bar: the file list's are the common pane's; the
// dependency grid's rebuild the users list.
#include "panes/dependency/cDependencyDisplay.h"
#include "core/Proc.h"
#include "ui/FormHost.h"
#include "ui/GridView.h"
#include "ui/ScreenPointer.h"

namespace cDependencyDisplayEventsDetail {
// Grid indexes as the form sends them: index 1 goes on to the common pane's handlers, index 2 is
// answered here.
constexpr int kUsersGrid = 1;
constexpr int kDependencyGrid = 2;
}
using namespace cDependencyDisplayEventsDetail;

void cDependencyDisplay::Grid_AfterSelChange(int index) {
    if (index == kUsersGrid) return cResultPane::Grid_AfterSelChange(index);
    if (index != kDependencyGrid) return;
    Proc p(trace(QStringLiteral("Grid_AfterSelChange")));
    // While a page or arrow key is held the rebuild waits for its release.
    if (m_keyNavigation) return;
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    p.step(1, [&] {
        triggerUpdate(trace(QStringLiteral("Grid_AfterSelChange")));
        // Focus goes back to the dependency grid after the rebuild, so the next arrow key still
        // moves through its rows.
        if (m_depGrid && m_depGrid->isVisible()) m_depGrid->setFocus();
    });
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cDependencyDisplay::Grid_DblClick(int index) {
    if (index == kUsersGrid) cResultPane::Grid_DblClick(index);
}

// Pressing a navigation key sets the flag that holds Grid_AfterSelChange back; Grid_KeyUp clears
// it and does the one rebuild for the whole run of rows.
void cDependencyDisplay::Grid_KeyDown(int index, int keyCode) {
    if (index == kUsersGrid) return cResultPane::Grid_KeyDown(index, keyCode);
    if (index == kDependencyGrid && navigationKey(keyCode)) m_keyNavigation = true;
}

void cDependencyDisplay::Grid_KeyUp(int index, int keyCode) {
    if (index == kUsersGrid) return cResultPane::Grid_KeyUp(index, keyCode);
    // Codes 33 and 40 still pass, 32 and 41 do not: releasing another key must neither end the
    // navigation nor rebuild the list.
    if (index != kDependencyGrid || keyCode < 33 || keyCode > 40) return;
    m_keyNavigation = false;
    triggerUpdate(className() + QStringLiteral("Grid_KeyUp"));
}

void cDependencyDisplay::Grid_MouseDown(int index, int button, double x, double y) {
    if (index == kUsersGrid) cResultPane::Grid_MouseDown(index, button, x, y);
}

// The pointer is put back whichever grid the button was released on.
void cDependencyDisplay::Grid_MouseUp(int index) {
    if (index == kUsersGrid) cResultPane::Grid_MouseUp(index);
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cDependencyDisplay::Grid_Sort(int index, const QString& header, int& order) {
    if (index == kUsersGrid) {
        cResultPane::Grid_Sort(index, header, order);
        // Sorting moves the files to other rows, so the selection starts again at the first data
        // row.
        selectFileRow(1);
        return;
    }
    if (index != kDependencyGrid || !m_depGrid) return;
    Proc p(trace(QStringLiteral("Grid_Sort")) + QLatin1Char('|') + header + QLatin1Char('|') + QString::number(order));
    FormHost* h = host();
    p.step(1, [&] {
        ScreenPointer::set(ScreenPointer::Shape::Hourglass);
        if (GridView* files = grid()) {
            // The users grid lets go of its list before the dependency rows move; triggerUpdate
            // fills it again for the new first row.
            files->FlexDataSource(nullptr);
            files->Redraw(0);
        }
        m_depGrid->setEnabled(false);
        m_depGrid->Redraw(0);
        // Each row carries its users, so the rows may move freely; the list is built from the
        // first row in the new order.
        const int col = columnOfHeader(*m_depGrid, header);
        // A header that matches no column leaves the rows in their order.
        if (col >= 0) m_depGrid->Sort(col, order);
        selectFirstDependency();
        m_depGrid->Redraw(2);
        m_depGrid->setEnabled(true);
        triggerUpdate(trace(QStringLiteral("Grid_Sort")));
        if (h) h->status(QStringLiteral("Sorting Complete on ") + header);
    });
    // Outside the step, so the pointer also comes back when the step fails.
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

// m_split keeps the state of the drag; these three handlers only pass the events on.
void cDependencyDisplay::SplitBar_MouseDown(double x) { m_split.mouseDown(x); }

void cDependencyDisplay::SplitBar_MouseMove(double x) { m_split.mouseMove(x); }

void cDependencyDisplay::SplitBar_MouseUp() { m_split.mouseUp(); }
