// The pane's life: the search, building the controls, their layout, the first display, the
// Close Results button and clearing.
#include "panes/bytype/cExtensions.h"
#include "panes/bytype/WhichGridChooser.h"
#include "core/AppState.h"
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
#include "ui/PictureBox.h"
#include "ui/ScreenPointer.h"
#include "ui/Twips.h"
#include "ui/VbColor.h"
#include "ui/PaneServices.h"
#include "ui/cColWidth.h"
#include "ui/cMenu.h"
#include <QPushButton>

namespace cExtensionsDetail {
QColor byTypeColour(qint32 (cSessionOptions::*get)() const, const QColor& fallback) {
    const cSessionOptions* o = ProcessContext::sessionOptions();
    return o ? VbColor::toColor((o->*get)()) : fallback;
}

void byTypeColumnTable(GridView* grid, const QString& owner) {
    if (!grid) return;
    cColWidth widths;
    widths.regClass(QStringLiteral("cColWidth"), owner);
    widths.SetColWidths(*grid);
    widths.clearClass();
}
}
using namespace cExtensionsDetail;

cExtensions::cExtensions() : cResultPane(QStringLiteral("cExtensions")) { registerOwnMembers(); }

cExtensions::~cExtensions() = default;

bool cExtensions::beginJob(bool) {
    const QString t = trace(QStringLiteral("beginJob"));
    Proc p(t);
    if (!m_criteria) return false;
    if (!p.step(2, [&] {
            m_results = cFindFiles::create();
            m_results->regClass(QStringLiteral("m.cFindFiles"), className());
            m_results->objectName(QLatin1Char('[') + className() + QStringLiteral(":cFindFiles]"));
        }))
        return false;
    if (!p.step(3, [&] { m_results->colHeaders(StringTable::text(m_criteria->zips() > 0 ? 380 : 379)); })) return false;
    if (!p.step(5, [&] { m_results->currentOperation(Operation::FilesByType); })) return false;
    if (!p.step(6, [&] { m_results->acceptSearchSpecs(m_criteria->spec()); })) return false;
    bool result = false;
    p.step(7, [&] { result = m_results->acceptFolderDictionary(m_criteria->provideFolderDictionary(), t); });
    if (!result) return false;
    // The pane may have been released, or stopped, while the search yielded.
    if (!m_results || m_results->StopNow()) return true;
    p.step(10, [&] {
        // The file list's columns are sized once, by their headers, after the first list was built.
        if (GridView* files = grid()) {
            byTypeColumnTable(files, className());
            files->Redraw(2);
        }
    });
    traceLine(t + QStringLiteral(" :EXIT"));
    return true;
}

void cExtensions::abortSearch() {
    if (m_results) m_results->StopNow(true);
}

void cExtensions::finishUp() {
    if (m_results) m_results->finishUp(true);
    if (m_engine) m_engine->finishUp(true);
    if (cFindFiles* tree = treeList()) tree->finishUp(true);
}

void cExtensions::widgetsLoad(const QString& whoCalled, bool useNovell) {
    FormHost* h = host();
    if (!h || widgetsLoaded()) return;
    m_ready = false;
    // Title, file list, Close Results, summary strip and pop-up as every result pane has them.
    cResultPane::widgetsLoad(whoCalled, useNovell);
    if (!widgetsLoaded()) return;
    Proc p(trace(QStringLiteral("widgetsLoad")) + whoCalled);
    PictureBox* area = paneArea();
    const QColor back = byTypeColour(&cSessionOptions::backgroundRGB, Qt::white);
    const QColor text = byTypeColour(&cSessionOptions::standardTextColor, Qt::black);
    p.step(20, [&] {
        if (AutoLabel* title = titleLabel()) VbColor::setForeColor(title, text);
        if (QPushButton* again = reprocessButton()) again->hide();
        if (GridView* files = grid()) files->Cols(m_results && m_results->oneOrMoreZips() ? 10 : 9);
        // The common pane's menus, and the duplicate tools' group besides.
        if (cMenu* menus = services() ? services()->menu() : nullptr) {
            menus->showHideMenus(7, true);
            if (h->QOfficeMenu) h->QOfficeMenu->Refresh();
        }
    });
    p.step(21, [&] {
        m_typeGrid = h->Grid.load(2);
        m_typeGrid->setParent(area);
        m_typeGrid->Cols(7);
        m_typeGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_typeGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
        VbColor::setBackColor(m_typeGrid, back);
        VbColor::setForeColor(m_typeGrid, text);
        m_typeGrid->Rows(0);
        m_typeGrid->FixedCols(1);
        m_typeGrid->AddItem(QStringLiteral("#\tExtension\tFiles\tSize\tType\tloBound\thiBound"));
        m_typeGrid->FixedRows(1);
        m_typeGrid->ColHidden(5, true);
        m_typeGrid->ColHidden(6, true);
        if (m_results) m_results->fillExtGrid(*m_typeGrid);
        m_typeGrid->show();
    });
    p.step(22, [&] { m_split.attach(area, m_typeGrid, grid(), h->SplitBar.load(1), h->DragLine.load(1)); });
    p.step(23, [&] {
        m_typeIcon = h->ImageCtl.load(4);
        m_typeIcon->setParent(area);
        if (const cResource* res = ProcessContext::res())
            m_typeIcon->setPicture(res->resourceIcon(QStringLiteral("bluesphere")).pixmap(32, 32));
        m_typeIcon->show();
        m_typeCount = h->LabelCtl.load(7);
        m_typeCount->Caption(QString());
        m_typeCount->setParent(area);
        m_typeCount->setPointSize(10);
        VbColor::setForeColor(m_typeCount, text);
        m_typeCount->show();
    });
    m_ready = true;
}

void cExtensions::widgetsSet() {
    if (!m_ready || AppState::exitFlag) return;
    cResultPane::widgetsSet();
    GridView* files = grid();
    PictureBox* area = paneArea();
    if (!files || !m_typeGrid || !area || !m_split.attached()) return;
    Proc p(trace(QStringLiteral("widgetsSet")));
    const int innerHeight = pixelsToTwips(area->contentsRect().height());
    p.step(3, [&] { m_split.place(500, 3900, innerHeight - 1000, byTypeColour(&cSessionOptions::backgroundRGB, Qt::white)); });
    p.step(4, [&] {
        if (!m_typeIcon || !m_typeCount) return;
        moveTw(m_typeIcon, 100, topTw(m_typeGrid) + heightTw(m_typeGrid), 480, 480);
        m_typeIcon->show();
        moveTw(m_typeCount, leftTw(m_typeIcon) + widthTw(m_typeIcon) + 150, topTw(m_typeIcon) + 100, 1825, 540);
        m_typeCount->show();
    });
    p.step(5, [&] {
        if (QPushButton* close = closeButton()) moveTw(close, leftTw(files) + widthTw(files) - 1900, 75, 1800);
        if (QPushButton* again = reprocessButton()) again->hide();
    });
    p.step(6, [&] {
        if (PictureBox* strip = summaryStrip()) moveTw(strip, leftTw(files), topTw(files) + heightTw(files), widthTw(files));
    });
}

void cExtensions::selectFirstType() {
    if (!m_typeGrid || m_typeGrid->Rows() <= 1) return;
    const bool held = m_keyNavigation;
    m_keyNavigation = true;
    m_typeGrid->Row(1);
    m_typeGrid->Select(1, 0, 1, m_typeGrid->Cols() - 1);
    m_keyNavigation = held;
}

void cExtensions::setTypeCount() {
    if (m_typeCount && m_typeGrid)
        m_typeCount->Caption(QString::number(std::max(0, m_typeGrid->Rows() - 1)) + QStringLiteral(" File Types"));
}

void cExtensions::prepareDisplay(bool) {
    const QString t = trace(QStringLiteral("prepareDisplay"));
    Proc p(t);
    FormHost* h = host();
    p.step(1, [&] {
        m_previewPending = true;
        ScreenPointer::set(ScreenPointer::Shape::Hourglass);
        if (m_typeGrid) m_typeGrid->Redraw(0);
    });
    p.step(2, [&] { selectFirstType(); });
    p.step(3, [&] {
        byTypeColumnTable(m_typeGrid, className());
        if (m_typeGrid) {
            m_typeGrid->ColHidden(5, true);
            m_typeGrid->ColHidden(6, true);
            m_typeGrid->Redraw(2);
        }
        setTypeCount();
    });
    p.step(4, [&] {
        if (h) h->status(QStringLiteral("By Type search Complete: "));
    });
    p.step(5, [&] { triggerUpdate(t); });
    p.step(6, [&] { selectFileRow(1); });
    ScreenPointer::set(ScreenPointer::Shape::Default);
    if (PictureBox* area = paneArea()) area->show();
}

void cExtensions::useCommandControl(int index) {
    if (index == 1) return cResultPane::useCommandControl(index);
    Proc p(trace(QStringLiteral("useCommandControl: ")) + QString::number(index));
    p.step(1, [&] {
        DialogService::instance().msgBox(QStringLiteral("Not Programmed"), Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
    });
}

void cExtensions::clearClass() {
    const QString t = trace(QStringLiteral("clearClass"));
    Proc p(t);
    p.trap([](const AppError&) -> std::optional<Proc::Outcome> { return Proc::Outcome::Continue; });
    p.step(2, [&] {
        if (GridView* files = grid()) files->FlexDataSource(nullptr);
        if (m_typeGrid) m_typeGrid->FlexDataSource(nullptr);
    });
    WhichGridChooser::forget(m_whichGrid);
    cResultPane::clearClass();
    p.step(5, [&] {
        if (m_results) clearObj(m_results, t + QStringLiteral("m.cFindFiles"));
    });
    m_typeGrid = nullptr;
    m_typeIcon = nullptr;
    m_typeCount = nullptr;
    m_split.attach(nullptr, nullptr, nullptr, nullptr, nullptr);
    m_sourceEntries.clear();
    m_ready = false;
}
