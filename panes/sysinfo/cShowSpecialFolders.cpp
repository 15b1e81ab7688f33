/*
 * Lists the system's special folders with their locations and opens a separate window for the
 * selected one. widgetsLoad adds a red legend to the base panel, loadData fills the rows, and
 * widgetsSet fits the path column and places the legend once loading is done. A location that
 * starts with "**" marks a folder that does not exist; the legend explains the mark and showFolder
 * tests for it. The folder window is found again by its caption, so that a new selection can be
 * shown while one is open, and it outlives the panel.
 */
#include "panes/sysinfo/cShowSpecialFolders.h"
#include "platform/widgets/OwnedWindow.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cCommon.h"
#include "core/cFormUtil.h"
#include "core/cResource.h"
#include "files/SysInfoRows.h"
#include "platform/DialogService.h"
#include "ui/OwnerLink.h"
#include "ui/controls/AutoLabel.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include "ui/generic/frmGeneric.h"
#include <QApplication>
#include <QPushButton>
#include <QWindow>


frmGeneric* cShowSpecialFolders::folderWindow() const { return m_folderWindow.data(); }

cShowSpecialFolders::cShowSpecialFolders() : cSysInfoPanel(QStringLiteral("cShowSpecialFolders")) {}

const cSysInfoPanel::Description& cShowSpecialFolders::description() const {
    static const Description d = [] {
        Description x;
        x.title = "Special Folders";
        x.buttons = {"Print Folders Report", "Show Files in Selected Folder", "Close Results"};
        x.terminateMember = "terminateSpecialFolders";
        x.goldButtons = true;
        x.width = 9000;
        x.gridBottom = 370;
        x.fixedCols = 1;
        return x;
    }();
    return d;
}

QString cShowSpecialFolders::messageText() const {
    const QString twice = QStringLiteral("\r\n\r\n");
    // Makes three paragraphs: 311 with 312, then 313, 314, 675 and 315 in that order, then 316.
    // Text 675 belongs in the middle despite its number.
    return StringTable::text(311) + StringTable::text(312) + twice + StringTable::text(313) + StringTable::text(314) +
           StringTable::text(675) + StringTable::text(315) + twice + StringTable::text(316);
}

QString cShowSpecialFolders::headerRow() const { return QStringLiteral("Special Folder\tPhysical Location"); }

void cShowSpecialFolders::widgetsLoad(const QString& whoCalled, bool useNovell) {
    if (FormHost* h = host()) {
        m_legend = h->LabelCtl.load(3);
        m_legend->setBold(true);
        m_legend->setPointSize(10);
        m_legend->setBorderStyle(0);
        m_legend->AutoSize(true);
        VbColor::setForeColor(m_legend, QColor(255, 0, 0));
        m_legend->Caption(QStringLiteral("** Identified but Folder Does Not Exist"));
    }
    cSysInfoPanel::widgetsLoad(whoCalled, useNovell);
    // The surface is asked for only after the base class has loaded its widgets. In Qt setParent
    // also hides the widget, so the legend stays unseen until widgetsSet shows it.
    if (m_legend) m_legend->setParent(surface());
}

void cShowSpecialFolders::addFolderRow(const QString& label, const QString& path) {
    // An identifier without any location gets no row. A missing folder still does, because its
    // "**" text is not empty.
    if (path.isEmpty()) return;
    if (GridView* grid = resultGrid()) grid->AddCells({label, path});
}

void cShowSpecialFolders::loadData() {
    Proc p(trace(QStringLiteral("loadSpecialFolders")));
    auto* window = dynamic_cast<QWidget*>(host());
    // The folder lookup takes a native window handle as owner; a host that is not a widget, or no
    // host, gives 0.
    const qint64 owner = window ? static_cast<qint64>(window->winId()) : 0;
    for (const auto& [label, id] : SysInfoRows::specialFolderIds())
        addFolderRow(QString::fromUtf8(label), SysInfoRows::specialFolderCell(owner, id));
}

void cShowSpecialFolders::afterLoad() {
    GridView* grid = resultGrid();
    // Two rows mean the header and at least one folder. With fewer, printing (button 1) and
    // showing files (button 2) have nothing to work on and are disabled, while button 3 still
    // closes the panel.
    if (!grid || grid->Rows() >= 2) return;
    for (int i : {1, 2})
        if (QPushButton* b = button(i)) b->setEnabled(false);
}

void cShowSpecialFolders::widgetsSet() {
    cSysInfoPanel::widgetsSet();
    GridView* grid = resultGrid();
    // Until the panel has loaded, only the base class's layout is done, as there are no finished
    // rows to measure.
    if (!m_legend || !grid || !loaded()) return;
    // The column table leaves the paths' width to the grid: they take what is left of it, or more
    // where a path needs more.
    grid->AutoSize(1, 1);
    // The widths compared here are pixels, but ColWidth takes twips, hence the conversion. With a
    // 600 pixel viewport and a first column of 200, the rest is 400: a path column fitted to 250
    // is widened to 400, one fitted to 520 keeps its width.
    if (const int rest = grid->viewport()->width() - grid->columnWidth(0); grid->columnWidth(1) < rest)
        grid->ColWidth(1, pixelsToTwips(rest));
    // Puts the legend 75 twips under the grid, indented by the first column's width so that it
    // stands below the paths. The 9000 is only a starting width; AutoSize then fits the label to
    // its text.
    moveTw(m_legend, leftTw(titleLabel()) + grid->ColWidth(0), topTw(grid) + heightTw(grid) + 75, 9000);
    m_legend->AutoSize(true);
    m_legend->show();
}

bool cShowSpecialFolders::ownCommand(int index) {
    // Index 2 is "Show Files in Selected Folder". False tells the caller that any other button was
    // not handled here.
    if (index != 2) return false;
    showFolder();
    return true;
}

void cShowSpecialFolders::showFolder() {
    const QString t = trace(QStringLiteral("useCommandControl: 2"));
    Proc p(t);
    GridView* grid = resultGrid();
    FormHost* h = host();
    // Row 0 is the header, so a current row below 1 means no folder is selected.
    if (!grid || !h || grid->Row() < 1) return;
    const int row = grid->Row();
    const QString path = grid->TextMatrix(row, 1);
    const QString label = grid->TextMatrix(row, 0);
    // The cell holds the marker and not a usable path, so the user gets a message and no window is
    // opened.
    if (path.startsWith(QLatin1String("**"))) {
        DialogService::instance().msgBox(QStringLiteral("Although this Special Folder [") + label +
                                             QStringLiteral("] is identified by your system, it does not actually exists as a physical location."),
                                         Vb::vbOKOnly | Vb::vbInformation, QString::fromLatin1(AppState::appTitle));
        enableButton(2);
        return;
    }
    traceLine(t + QLatin1Char('>') + label + QStringLiteral(": ") + path);
    const QString mode = QString::fromLatin1(windowMode);
    p.step(1, [&] {
        if (cFormUtil* forms = ProcessContext::formUtil()) {
            qint32 top = 0;
            qint32 left = 0;
            forms->IsGenericLoaded(top, left, mode);
        }
        // Each call makes a new window, and m_folderWindow remembers just the latest one.
        auto* w = new frmGeneric;
        m_folderWindow = w;
        Forms::Move(w, 1000, 2000, 12500, 9000);
        // Grid_AfterSelChange recognises an open folder window by this caption. A different text
        // here would stop the window from following the selection.
        w->Caption(mode);
        w->Tag(mode);
        w->QlblSelected->Caption(QString());
        w->QlblProgramStatus->Caption(path);
        w->DesignForm(mode);
        if (cResource* res = ProcessContext::res())
            w->QFileIcon->setPicture(res->resourceIcon(QStringLiteral("bluesphere")).pixmap(25, 25));
        QWidget* owner = dynamic_cast<QWidget*>(h);
        if (OwnerLink::offersHandle(owner)) w->myDaddy(owner);
        OwnedWindow::keepAbove(w, owner);
        w->show();
    });
    enableButton(2);
}

// A change of selection opens nothing by itself; it calls showFolder only if a folder window is
// already visible. The search goes by caption over all top-level windows, so one left open by an
// earlier panel counts too. It returns at the first match, which keeps it to one showFolder call
// per change however many such windows are open.
void cShowSpecialFolders::Grid_AfterSelChange(int) {
    traceLine(trace(QStringLiteral("Grid_AfterSelChange")));
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* g = qobject_cast<frmGeneric*>(w);
        if (g && g->isVisible() && g->Caption() == QLatin1String(windowMode)) {
            showFolder();
            return;
        }
    }
}

void cShowSpecialFolders::clearClass() {
    // The folder window is left open: it lives on after the panel.
    m_folderWindow.clear();
    // With the pointer null, a later widgetsSet stops before it touches the legend.
    m_legend = nullptr;
    cSysInfoPanel::clearClass();
}
