// The pane's life: the search, the engine's hand-backs, the dependency grid, the list file and
// the first display.
#include "panes/dependency/cDependencyDisplay.h"
#include "core/GridColumn.h"
#include "core/OrderedDict.h"
#include "core/Proc.h"
#include "search/cSearchCriteria.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/cMenu.h"
#include <QLocale>
#include <QPointer>
#include <algorithm>

cDependencyDisplay::cDependencyDisplay() : cTwoGridPane(QStringLiteral("cDependencyDisplay")) {}

cDependencyDisplay::~cDependencyDisplay() = default;

bool cDependencyDisplay::beginJob(bool) {
    const QString t = trace(QStringLiteral("beginJob"));
    Proc p(t);
    if (!m_criteria) return false;
    // The criteria panel offers no dates for this search: none limits it.
    SearchSpec spec = m_criteria->spec();
    spec.dates = {};
    if (!runSearch(p, t, Operation::DependencyList, ColumnList::files(m_criteria->zips() > 0).joined(), spec, true)) return false;
    // The pane may have been released, or stopped, while the search yielded.
    if (!m_results || m_results->StopNow()) return true;
    traceLine(t + QStringLiteral(" :EXIT"));
    return true;
}

void cDependencyDisplay::acceptDependencyDict(const std::shared_ptr<void>& dict) {
    traceLine(trace(QStringLiteral("acceptDependencyDict")));
    auto* dependencies = static_cast<StringDict*>(dict.get());
    m_records.clear();
    if (dependencies) {
        const std::vector<QString> keys = dependencies->keys();
        const std::vector<QString> items = dependencies->items();
        m_records.reserve(keys.size() + 1);
        for (size_t i = 0; i < keys.size(); ++i) {
            DependencyRecord record;
            record.path = keys[i];
            for (const QString& part : items[i].split(QLatin1Char('|'), Qt::SkipEmptyParts))
                record.users.push_back(part.toInt());
            // A program naming one library twice, or by two names, is still one user.
            std::sort(record.users.begin(), record.users.end());
            record.users.erase(std::unique(record.users.begin(), record.users.end()), record.users.end());
            m_records.push_back(std::move(record));
        }
        dependencies->removeAll();
    }
    m_records.push_back(DependencyRecord{});
}

void cDependencyDisplay::acceptFindFilesClass(const std::shared_ptr<cObject>& search) {
    // The engine hands back the very result set this pane made and keeps.
    traceLine(trace(QStringLiteral("acceptFindFilesClass")));
    (void)search;
}

void cDependencyDisplay::showPaneMenus(cMenu& menus) {
    for (int m : {1, 6, 11, 12}) menus.showHideMenus(m, true);
    for (int m : {0, 2, 3, 4, 5, 7, 8, 9, 10}) menus.showHideMenus(m, false);
}

void cDependencyDisplay::shapeSideGrid(GridView& side) {
    side.Cols(4);
    side.AddItem(QStringLiteral("#\tDependent\tUsage Count\t"));
    side.FixedRows(1);
    side.ColHidden(3, true);
    // A long path takes only the room beside the usage counts, which stay in sight.
    side.fitsIntoRoomOnly(true);
    applyColumnTable(&side, className());
}

void cDependencyDisplay::loadPaneControls() {
    Proc p(trace(QStringLiteral("widgetsLoad")));
    // A failing write keeps the previous list, which still protects its files, and says so.
    p.step(17, [&] {
        if (!writeDependencyFile()) throw AppError::of(75, dependencyFile());
    });
    p.step(19, [&] { loadLeftSide(); });
}

void cDependencyDisplay::setPaneControls() {
    GridView* deps = dependencyGrid();
    if (!deps) return;
    Proc p(trace(QStringLiteral("widgetsSet")));
    p.step(14, [&] {
        if (deps->Rows() > 1 && deps->Row() < 1) selectFirstSideRow();
        deps->Redraw(2);
        deps->setEnabled(true);
    });
}

void cDependencyDisplay::setDependencyCount() {
    GridView* deps = dependencyGrid();
    if (AutoLabel* count = countLabel(); count && deps)
        count->Caption(QLocale(QLocale::English).toString(std::max(0, deps->Rows() - 1)) + QStringLiteral(" Dependencies"));
}

void cDependencyDisplay::prepareDisplay(bool) {
    const QString t = trace(QStringLiteral("prepareDisplay"));
    Proc p(t);
    p.step(1, [&] {
        m_previewPending = true;
        ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    });
    p.step(2, [&] {
        GridView* deps = dependencyGrid();
        if (!deps) return;
        deps->Redraw(0);
        selectFirstSideRow();
        applyColumnTable(deps, className());
        deps->ColHidden(3, true);
        deps->Redraw(2);
    });
    p.step(4, [&] { triggerUpdate(t); });
    ScreenPointer::set(ScreenPointer::Shape::Default);
    if (PictureBox* area = paneArea()) area->show();
}

