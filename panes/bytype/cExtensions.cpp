// The pane's life: the search, the type table, the first display.
#include "panes/bytype/cExtensions.h"
#include "core/GridColumn.h"
#include "core/Proc.h"
#include "search/cSearchCriteria.h"
#include "ui/controls/AutoLabel.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/cMenu.h"

cExtensions::cExtensions() : cTwoGridPane(QStringLiteral("cExtensions")) {}

cExtensions::~cExtensions() = default;

bool cExtensions::beginJob(bool) {
    const QString t = trace(QStringLiteral("beginJob"));
    Proc p(t);
    if (!m_criteria ||
        !runSearch(p, t, Operation::FilesByType, ColumnList::files(m_criteria->zips() > 0).joined(), m_criteria->spec()))
        return false;
    // The pane may have been released, or stopped, while the search yielded.
    if (!m_results || m_results->StopNow()) return true;
    p.step(10, [&] {
        // The file list's columns are sized once, by their headers, after the first list was built.
        if (GridView* files = grid()) {
            applyColumnTable(files, className());
            files->Redraw(2);
        }
    });
    traceLine(t + QStringLiteral(" :EXIT"));
    return true;
}

void cExtensions::showPaneMenus(cMenu& menus) {
    // The common pane's menus, and the duplicate tools' group besides.
    menus.showHideMenus(7, true);
}

void cExtensions::shapeSideGrid(GridView& side) {
    side.Cols(7);
    side.AddItem(QStringLiteral("#\tExtension\tFiles\tSize\tType\tloBound\thiBound"));
    side.FixedRows(1);
    side.ColHidden(5, true);
    side.ColHidden(6, true);
    if (m_results) m_results->fillExtGrid(side);
}

void cExtensions::setTypeCount() {
    GridView* types = typeGrid();
    if (AutoLabel* count = countLabel(); count && types)
        count->Caption(QString::number(std::max(0, types->Rows() - 1)) + QStringLiteral(" File Types"));
}

void cExtensions::prepareDisplay(bool) {
    const QString t = trace(QStringLiteral("prepareDisplay"));
    Proc p(t);
    FormHost* h = host();
    GridView* types = typeGrid();
    p.step(1, [&] {
        m_previewPending = true;
        ScreenPointer::set(ScreenPointer::Shape::Hourglass);
        if (types) types->Redraw(0);
    });
    p.step(2, [&] { selectFirstSideRow(); });
    p.step(3, [&] {
        applyColumnTable(types, className());
        if (types) {
            types->ColHidden(5, true);
            types->ColHidden(6, true);
            types->Redraw(2);
        }
        setTypeCount();
    });
    p.step(4, [&] {
        if (h) h->status(QStringLiteral("By Type search Complete: "));
    });
    p.step(5, [&] { triggerUpdate(t); });
    p.step(6, [&] { selectFileRow(1); });
    p.step(7, [&] {
        if (h && h->QShortcutBar) h->QShortcutBar->Style(14);
    });
    ScreenPointer::set(ScreenPointer::Shape::Default);
    if (PictureBox* area = paneArea()) area->show();
}
