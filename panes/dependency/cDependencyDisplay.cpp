// The pane's life: the search, the engine's hand-backs, building the controls, their layout, the
// first display, the Close Results button and clearing.
#include "panes/dependency/cDependencyDisplay.h"
#include "panes/bytype/WhichGridChooser.h"
#include "core/AppState.h"
#include "core/OrderedDict.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cResource.h"
#include "core/cSessionOptions.h"
#include "platform/DialogService.h"
#include "search/cSearchCriteria.h"
#include "ui/AutoLabel.h"
#include "ui/FormHost.h"
#include "ui/GridView.h"
#include "ui/ImageBox.h"
#include "ui/PaneServices.h"
#include "ui/PictureBox.h"
#include "ui/ScreenPointer.h"
#include "ui/Twips.h"
#include "ui/VbColor.h"
#include "ui/cColWidth.h"
#include "ui/cMenu.h"
#include <QPushButton>
#include <algorithm>

namespace cDependencyDisplayDetail {
QColor dependencyColour(qint32 (cSessionOptions::*get)() const, const QColor& fallback) {
    const cSessionOptions* o = ProcessContext::sessionOptions();
    return o ? VbColor::toColor((o->*get)()) : fallback;
}

void dependencyColumnTable(GridView* grid, const QString& owner) {
    if (!grid) return;
    cColWidth widths;
    widths.regClass(QStringLiteral("cColWidth"), owner);
    widths.SetColWidths(*grid);
    widths.clearClass();
}
}
using namespace cDependencyDisplayDetail;

cDependencyDisplay::cDependencyDisplay() : cResultPane(QStringLiteral("cDependencyDisplay")) { registerOwnMembers(); }

cDependencyDisplay::~cDependencyDisplay() = default;

bool cDependencyDisplay::beginJob(bool) {
    const QString t = trace(QStringLiteral("beginJob"));
    Proc p(t);
    if (!m_criteria) return false;
    if (!p.step(2, [&] {
            m_results = cFindFiles::create();
            m_results->regClass(QStringLiteral("m.cFindFiles"), className());
            m_results->objectName(QLatin1Char('[') + className() + QStringLiteral(":cFindFiles]"));
            m_results->searchforDependencies();
        }))
        return false;
    if (!p.step(3, [&] { m_results->colHeaders(StringTable::text(m_criteria->zips() > 0 ? 380 : 379)); })) return false;
    if (!p.step(4, [&] { m_results->currentOperation(Operation::DependencyList); })) return false;
    if (!p.step(5, [&] {
            // The criteria panel offers no dates for this search: none limits it.
            SearchSpec spec = m_criteria->spec();
            spec.dates = {};
            m_results->acceptSearchSpecs(spec);
        }))
        return false;
    bool result = false;
    p.step(6, [&] { result = m_results->acceptFolderDictionary(m_criteria->provideFolderDictionary(), t); });
    if (!result) return false;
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

void cDependencyDisplay::abortSearch() {
    if (m_results) m_results->StopNow(true);
}

void cDependencyDisplay::finishUp() {
    if (m_results) m_results->finishUp(true);
    if (m_engine) m_engine->finishUp(true);
    if (cFindFiles* tree = treeList()) tree->finishUp(true);
}

void cDependencyDisplay::widgetsLoad(const QString& whoCalled, bool useNovell) {
    FormHost* h = host();
    if (!h || widgetsLoaded()) return;
    m_ready = false;
    cResultPane::widgetsLoad(whoCalled, useNovell);
    if (!widgetsLoaded()) return;
    Proc p(trace(QStringLiteral("widgetsLoad")) + whoCalled);
    PictureBox* area = paneArea();
    const QColor back = dependencyColour(&cSessionOptions::backgroundRGB, Qt::white);
    const QColor text = dependencyColour(&cSessionOptions::standardTextColor, Qt::black);
    p.step(10, [&] {
        if (AutoLabel* title = titleLabel()) VbColor::setForeColor(title, text);
        if (QPushButton* again = reprocessButton()) again->hide();
        if (GridView* files = grid()) files->Cols(m_results && m_results->oneOrMoreZips() ? 10 : 9);
    });
    p.step(8, [&] {
        m_depGrid = h->Grid.load(2);
        m_depGrid->setParent(area);
        m_depGrid->Cols(4);
        m_depGrid->setSelectionMode(QAbstractItemView::SingleSelection);
        m_depGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
        VbColor::setBackColor(m_depGrid, back);
        VbColor::setForeColor(m_depGrid, text);
        m_depGrid->Rows(0);
        m_depGrid->FixedCols(1);
        m_depGrid->AddItem(QStringLiteral("#\tDependent\tUsage Count\t"));
        m_depGrid->FixedRows(1);
        m_depGrid->ColHidden(3, true);
        dependencyColumnTable(m_depGrid, className());
        m_depGrid->show();
    });
    p.step(11, [&] { m_split.attach(area, m_depGrid, grid(), h->SplitBar.load(1), h->DragLine.load(1)); });
    p.step(7, [&] {
        m_depIcon = h->ImageCtl.load(4);
        m_depIcon->setParent(area);
        if (const cResource* res = ProcessContext::res())
            m_depIcon->setPicture(res->resourceIcon(QStringLiteral("settings")).pixmap(32, 32));
        m_depIcon->show();
        m_depCount = h->LabelCtl.load(7);
        m_depCount->Caption(QString());
        m_depCount->setParent(area);
        m_depCount->setPointSize(10);
        VbColor::setForeColor(m_depCount, text);
        m_depCount->show();
    });
    bool written = false;
    // A failing write keeps the previous list, which still protects its files, and says so.
    p.step(17, [&] {
        written = writeDependencyFile();
        if (!written) throw AppError::of(75, dependencyFile());
    });
    p.step(18, [&] {
        if (cMenu* menus = services() ? services()->menu() : nullptr) {
            for (int m : {1, 6, 11, 12}) menus->showHideMenus(m, true);
            for (int m : {0, 2, 3, 4, 5, 7, 8, 9, 10}) menus->showHideMenus(m, false);
            if (h->QOfficeMenu) h->QOfficeMenu->Refresh();
        }
    });
    p.step(19, [&] { loadLeftSide(); });
    m_ready = true;
}

void cDependencyDisplay::widgetsSet() {
    if (!m_ready || AppState::exitFlag) return;
    cResultPane::widgetsSet();
    GridView* files = grid();
    PictureBox* area = paneArea();
    if (!files || !m_depGrid || !area || !m_split.attached()) return;
    Proc p(trace(QStringLiteral("widgetsSet")));
    // A pane area lower than the margins gives the grids no height rather than a negative one.
    const int innerHeight = std::max(0, pixelsToTwips(area->contentsRect().height()) - 1000);
    p.step(3, [&] { m_split.place(500, 3900, innerHeight, dependencyColour(&cSessionOptions::backgroundRGB, Qt::white)); });
    p.step(4, [&] {
        if (!m_depIcon || !m_depCount) return;
        moveTw(m_depIcon, 100, topTw(m_depGrid) + heightTw(m_depGrid), 480, 480);
        m_depIcon->show();
        moveTw(m_depCount, leftTw(m_depIcon) + widthTw(m_depIcon) + 150, topTw(m_depIcon) + 100, 1825, 540);
        m_depCount->show();
    });
    p.step(10, [&] {
        if (QPushButton* close = closeButton()) moveTw(close, leftTw(files) + widthTw(files) - 1900, 75, 1800);
        if (QPushButton* again = reprocessButton()) again->hide();
    });
    p.step(11, [&] {
        if (PictureBox* strip = summaryStrip()) moveTw(strip, leftTw(files), topTw(files) + heightTw(files), widthTw(files));
    });
    p.step(14, [&] {
        if (m_depGrid->Rows() > 1 && m_depGrid->Row() < 1) selectFirstDependency();
        m_depGrid->Redraw(2);
        m_depGrid->setEnabled(true);
    });
}

void cDependencyDisplay::selectFirstDependency() {
    if (!m_depGrid || m_depGrid->Rows() <= 1) return;
    const bool held = m_keyNavigation;
    m_keyNavigation = true;
    m_depGrid->Row(1);
    m_depGrid->Select(1, 0, 1, m_depGrid->Cols() - 1);
    m_keyNavigation = held;
}

void cDependencyDisplay::setDependencyCount() {
    if (m_depCount && m_depGrid)
        m_depCount->Caption(QLocale(QLocale::English).toString(std::max(0, m_depGrid->Rows() - 1)) + QStringLiteral(" Dependencies"));
}

void cDependencyDisplay::prepareDisplay(bool) {
    const QString t = trace(QStringLiteral("prepareDisplay"));
    Proc p(t);
    p.step(1, [&] {
        m_previewPending = true;
        ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    });
    p.step(2, [&] {
        if (!m_depGrid) return;
        m_depGrid->Redraw(0);
        selectFirstDependency();
        dependencyColumnTable(m_depGrid, className());
        m_depGrid->ColHidden(3, true);
        m_depGrid->Redraw(2);
    });
    p.step(4, [&] { triggerUpdate(t); });
    ScreenPointer::set(ScreenPointer::Shape::Default);
    if (PictureBox* area = paneArea()) area->show();
}

void cDependencyDisplay::useCommandControl(int index) {
    if (index == 1) return cResultPane::useCommandControl(index);
    const QString t = trace(QStringLiteral("useCommandControl: ")) + QString::number(index);
    Proc p(t);
    p.step(1, [&] {
        DialogService::instance().msgBox(QStringLiteral("Not Programmed") + t, Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
    });
}

void cDependencyDisplay::clearClass() {
    const QString t = trace(QStringLiteral("clearClass"));
    Proc p(t);
    p.trap([](const AppError&) -> std::optional<Proc::Outcome> { return Proc::Outcome::Continue; });
    WhichGridChooser::forget(m_whichGrid);
    p.step(2, [&] {
        if (GridView* files = grid()) files->FlexDataSource(nullptr);
    });
    cResultPane::clearClass();
    p.step(5, [&] {
        if (m_results) clearObj(m_results, t + QStringLiteral("m.cFindFiles"));
    });
    m_depGrid = nullptr;
    m_depIcon = nullptr;
    m_depCount = nullptr;
    m_split.attach(nullptr, nullptr, nullptr, nullptr, nullptr);
    m_sourceEntries.clear();
    m_ready = false;
}
