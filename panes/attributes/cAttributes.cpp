/*
 * Lists the files of the selected folder in the grid and follows the user's choice of folder and
 * row. Selecting a tree node just records the path; beginJob then decides whether a new listing is
 * due and makes an empty result object, which prepareDisplay fills and binds to the grid. The grid
 * reads straight from that object, so it is detached before the results are cleared, here and in
 * the destructor. Selecting a row records its file and switches to examination mode.
 */
#include "panes/attributes/cAttributes.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/GridColumn.h"
#include "platform/widgets/FolderTreeView.h"
#include "platform/Toolbox.h"
#include "ui/controls/ControlTag.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PictureBox.h"
#include "ui/cColWidth.h"

cAttributes::cAttributes() : cFunctionObject(QStringLiteral("cAttributes")) {}

cAttributes::~cAttributes() {
    // The grid holds a plain pointer to the results and must let go of it before they are cleared.
    if (m_grid) m_grid->FlexDataSource(nullptr);
    if (m_results) clearObj(m_results, trace(QStringLiteral("Class_Terminate")));
}

// Returns false when the folder is the one already listed, and the present results stay. Otherwise
// it puts an empty result object in place and returns true; the search itself runs in
// prepareDisplay.
bool cAttributes::beginJob(bool) {
    // Paths compare exactly: two folders differing in letter case are two folders.
    if (m_selectedFolder == m_lastListed) return false;
    m_lastListed = m_selectedFolder;
    if (m_grid) m_grid->FlexDataSource(nullptr);
    if (m_results) clearObj(m_results, trace(QStringLiteral("beginJob")));
    m_results = cFindFiles::create();
    m_results->regClass(QStringLiteral("m.cFindFiles"), className());
    m_results->objectName(QStringLiteral("[") + className() + QStringLiteral(":cFindFiles]"));
    return true;
}

QString cAttributes::columnHeaders(bool useNovell) const {
    return ColumnList::folderFiles().netwareOwners(useNovell).ntOwner().joined();
}

void cAttributes::prepareDisplay(bool useNovell) {
    Proc p(trace(QStringLiteral("prepareDisplay")), ErrorPreset::quiet());
    GridView* g = m_grid;
    if (!g || !m_results) return;
    // A folder that no longer exists leaves just the header row, not the files of an earlier
    // listing.
    if (!stamFileExists(m_selectedFolder)) {
        g->FlexDataSource(nullptr);
        g->Rows(1);
        return;
    }
    // Runs before painting is switched off, so returning on failure cannot leave the grid frozen.
    if (!p.step(2, [&] { m_results->exploreFolder(m_selectedFolder); })) return;
    // From here on a failed step does not return, so the last step switches painting on again in
    // any case.
    p.step(3, [&] { g->Redraw(0); });
    p.step(4, [&] { m_results->colHeaders(columnHeaders(useNovell)); });
    p.step(5, [&] {
        g->FlexDataSource(m_results.get());
        g->FixedRows(1);
        g->DataRefresh();
    });
    p.step(6, [&] {
        // One row means the header alone: there is no file to select and no content to size by.
        if (g->Rows() <= 1) return;
        g->Row(1);
        g->Select(1, 1, 1, 1);
        cColWidth widths;
        widths.regClass(QStringLiteral("cColWidth"), className());
        widths.SetColWidths(*g);
        // Widens the single-cell selection to the whole row, from column 0 to the last.
        g->Select(g->Row(), 0, g->Row(), g->Cols() - 1);
    });
    p.step(7, [&] {
        if (FormHost* h = host()) h->sizeMiddle(trace(QStringLiteral("prepareDisplay")));
    });
    p.step(8, [&] { g->Redraw(2); });
}

void cAttributes::EX_OnAfterNodeSelect(int, const QString& nodePath) { m_selectedFolder = nodePath; }

QString cAttributes::rowFile() const {
    // Row 0 is the header, so a row below 1 is no file and gives an empty string. Column 1 holds
    // the file name.
    if (!m_grid || m_grid->Row() < 1) return QString();
    return stamAddBackslash(m_selectedFolder) + m_grid->TextMatrix(m_grid->Row(), 1);
}

void cAttributes::Grid_AfterSelChange(int) {
    Proc p(trace(QStringLiteral("Grid_AfterSelChange")));
    // Examination mode shows the row's file itself: read once, and a vanished file told once.
    p.step(1, [&] { m_currentFile = rowFile(); });
    p.step(2, [&] { chooseOption(4); });
}

void cAttributes::clearClass() {
    Proc p(trace(QStringLiteral("clearClass")));
    FormHost* h = host();
    if (m_grid) m_grid->FlexDataSource(nullptr);
    if (m_results) clearObj(m_results, trace(QStringLiteral("clearClass")));
    if (m_panel) m_panel->hide();
    m_panel = nullptr;
    m_work = m_scopeFrame = m_attrFrame = m_progress = nullptr;
    m_grid = nullptr;
    m_tree = nullptr;
    m_splitBar = m_dragLine = nullptr;
    m_picture = nullptr;
    // These arrays hold plain pointers, which unlike the QPointers above do not turn null when a
    // widget is deleted.
    m_labels.fill(nullptr);
    m_opts.fill(nullptr);
    m_checks.fill(nullptr);
    m_holders.fill(nullptr);
    m_buttons.fill(nullptr);
    // Makes a later widgetsSet return at once.
    m_ready = false;
    if (!h) return;
    ControlTag::setTag(h->QmenuPic, QString());
    // Unloads the controls last, after the panel has dropped its pointers to them.
    h->clearControls(trace(QStringLiteral("clearClass")));
}
