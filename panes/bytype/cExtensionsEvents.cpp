// The events of the two grids and of the split bar: the file list's are the common pane's; the
// type table's rebuild the file list.
#include "panes/bytype/cExtensions.h"
#include "core/Proc.h"
#include "ui/FormHost.h"
#include "ui/GridView.h"
#include "ui/ScreenPointer.h"

namespace cExtensionsEventsDetail {
constexpr int kFileList = 1;
constexpr int kTypeTable = 2;
}
using namespace cExtensionsEventsDetail;

void cExtensions::Grid_AfterSelChange(int index) {
    if (index == kFileList) return cResultPane::Grid_AfterSelChange(index);
    if (index != kTypeTable) return;
    Proc p(trace(QStringLiteral("Grid_AfterSelChange")));
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    // While a page or arrow key is held the rebuild waits for its release.
    if (m_keyNavigation) return;
    p.step(1, [&] {
        m_previewPending = true;
        triggerUpdate(trace(QStringLiteral("Grid_AfterSelChange")));
        if (m_typeGrid && m_typeGrid->isVisible()) m_typeGrid->setFocus();
    });
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cExtensions::Grid_DblClick(int index) {
    if (index == kFileList) cResultPane::Grid_DblClick(index);
}

void cExtensions::Grid_KeyDown(int index, int keyCode) {
    if (index == kFileList) return cResultPane::Grid_KeyDown(index, keyCode);
    if (index == kTypeTable && navigationKey(keyCode)) m_keyNavigation = true;
}

void cExtensions::Grid_KeyUp(int index, int keyCode) {
    if (index == kFileList) return cResultPane::Grid_KeyUp(index, keyCode);
    if (index != kTypeTable || keyCode < 33 || keyCode > 40) return;
    m_keyNavigation = false;
    triggerUpdate(className() + QStringLiteral("Grid_KeyUp"));
}

void cExtensions::Grid_MouseDown(int index, int button, double x, double y) {
    if (index == kFileList) cResultPane::Grid_MouseDown(index, button, x, y);
}

void cExtensions::Grid_MouseUp(int index) {
    if (index == kFileList) cResultPane::Grid_MouseUp(index);
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cExtensions::Grid_Sort(int index, const QString& header, int& order) {
    if (index == kFileList) {
        cResultPane::Grid_Sort(index, header, order);
        selectFileRow(1);
        return;
    }
    if (index != kTypeTable || !m_typeGrid) return;
    Proc p(trace(QStringLiteral("Grid_Sort")) + QLatin1Char('|') + header + QLatin1Char('|') + QString::number(order));
    FormHost* h = host();
    p.step(1, [&] {
        ScreenPointer::set(ScreenPointer::Shape::Hourglass);
        if (GridView* files = grid()) {
            files->FlexDataSource(nullptr);
            files->Redraw(0);
        }
        m_typeGrid->setEnabled(false);
        m_typeGrid->Redraw(0);
        // The rows are put in their new order here, before the list is built from the first of
        // them; the grid's own sort afterwards finds them in order and moves nothing.
        const int col = columnOfHeader(*m_typeGrid, header);
        if (col >= 0) m_typeGrid->Sort(col, order);
        selectFirstType();
        m_typeGrid->Redraw(2);
        m_typeGrid->setEnabled(true);
        triggerUpdate(trace(QStringLiteral("Grid_Sort")));
        if (h) h->status(QStringLiteral("Sorting Complete on ") + header);
    });
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cExtensions::SplitBar_MouseDown(double x) { m_split.mouseDown(x); }

void cExtensions::SplitBar_MouseMove(double x) { m_split.mouseMove(x); }

void cExtensions::SplitBar_MouseUp() { m_split.mouseUp(); }
