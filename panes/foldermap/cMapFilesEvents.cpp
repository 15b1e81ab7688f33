// The events of the two grids and of the split bar: the file list's are the common pane's; the
// folder grid's rebuild the file list.
#include "panes/foldermap/cMapFiles.h"
#include "core/Proc.h"
#include "ui/FormHost.h"
#include "ui/GridView.h"
#include "ui/ScreenPointer.h"

namespace cMapFilesEventsDetail {
constexpr int kMapFileList = 1;
constexpr int kMapFolderGrid = 2;
}
using namespace cMapFilesEventsDetail;

void cMapFiles::Grid_AfterSelChange(int index) {
    if (index == kMapFileList) return cResultPane::Grid_AfterSelChange(index);
    if (index != kMapFolderGrid) return;
    Proc p(trace(QStringLiteral("Grid_AfterSelChange")));
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    // While a page or arrow key is held the rebuild waits for its release.
    if (m_keyNavigation) return;
    p.step(1, [&] {
        m_previewPending = true;
        triggerUpdate(trace(QStringLiteral("Grid_AfterSelChange")));
        if (m_folderGrid && m_folderGrid->isVisible()) m_folderGrid->setFocus();
    });
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cMapFiles::Grid_DblClick(int index) {
    if (index == kMapFileList) cResultPane::Grid_DblClick(index);
}

void cMapFiles::Grid_KeyDown(int index, int keyCode) {
    if (index == kMapFileList) return cResultPane::Grid_KeyDown(index, keyCode);
    if (index == kMapFolderGrid && navigationKey(keyCode)) m_keyNavigation = true;
}

void cMapFiles::Grid_KeyUp(int index, int keyCode) {
    if (index == kMapFileList) return cResultPane::Grid_KeyUp(index, keyCode);
    if (index != kMapFolderGrid || keyCode < 33 || keyCode > 40) return;
    m_keyNavigation = false;
    triggerUpdate(className() + QStringLiteral("Grid_KeyUp"));
}

void cMapFiles::Grid_MouseDown(int index, int button, double x, double y) {
    if (index == kMapFileList) cResultPane::Grid_MouseDown(index, button, x, y);
}

void cMapFiles::Grid_MouseUp(int index) {
    if (index == kMapFileList) cResultPane::Grid_MouseUp(index);
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cMapFiles::Grid_Sort(int index, const QString& header, int& order) {
    if (index == kMapFileList) {
        cResultPane::Grid_Sort(index, header, order);
        selectFileRow(1);
        return;
    }
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cMapFiles::SplitBar_MouseDown(double x) { m_split.mouseDown(x); }

void cMapFiles::SplitBar_MouseMove(double x) { m_split.mouseMove(x); }

void cMapFiles::SplitBar_MouseUp() { m_split.mouseUp(); }
