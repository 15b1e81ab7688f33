/*
 * Runs the pane of the duplicate searches: beginJob or beginReload makes the result set,
 * prepareDisplay binds the sets grid and starts the update that fills the files list, and small
 * overrides shape that list for the sets selected. The criterion, 1 to 4, is the state shared by
 * nearly all of it, as it decides the title, the hidden columns of the sets grid and the headers
 * of the files list. It is read from the criteria record where there is one, otherwise from the
 * pane's own copy. The tools panel is built along with the pane's controls, stays hidden over the
 * files grid until a tool opens, and follows that grid's place and size.
 */
#include "panes/cDuplicates.h"
#include "core/AppState.h"
#include "core/GridColumn.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "core/cSessionOptions.h"
#include "platform/DialogService.h"
#include "search/SearchHost.h"
#include "search/cDups.h"
#include "search/cSearchCriteria.h"
#include "core/cResource.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/ControlTag.h"
#include "ui/host/FormHost.h"
#include "ui/controls/VbColor.h"
#include "ui/controls/GridView.h"
#include "ui/controls/MenuArrays.h"
#include "ui/controls/OfficeMenu.h"
#include "ui/host/PaneServices.h"
#include "ui/cMenu.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/Twips.h"
#include "ui/generic/frmGeneric.h"
#include <QAbstractItemModel>
#include <QAction>
#include <QCursor>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace cDuplicatesDetail {

// The element number serves twice: it is the index under which the host loads the button, and the
// button's slot in m_toolButtons. Widths are in the units of moveTw.
struct DupToolButton {
    int element;
    const char* caption;
    int width;  // 0: the template's
};
// The highest element, 10, is the last slot of the eleven in m_toolButtons, so a higher number
// needs a larger array. Number 9 is left out because reprocessButtonIndex claims it for another
// button.
constexpr DupToolButton kDupToolButtons[] = {
    {2, "Confirmation", 1400},        {3, "Close Duplicate Tools", 1900}, {4, "View Files by Folder", 2500},
    {5, "View Files in a List", 0},   {6, "Select By Folder", 0},          {7, "Show Old Files", 0},
    {8, "Show Combined List", 2500},  {10, "Save Search Results", 2500},
};
}
using namespace cDuplicatesDetail;

cDuplicates::cDuplicates() : cTwoGridPane(QStringLiteral("cDuplicates")) {
    // The main window asks by name while it sets up the File Tools menu.
    addMember(QStringLiteral("isFileListVisible"), [this](const QVariantList&) { return QVariant(m_fileListVisible); });
    registerToolClosers();
}

// The list windows are unbound before the question below and before the members are destroyed,
// since m_listData holds the lists those windows show. The windows are held by QPointer, so one
// already destroyed reads as null and is passed over.
cDuplicates::~cDuplicates() {
    m_fileListVisible = false;
    // A list window still open must not read a list that goes with this pane.
    for (const QPointer<frmGeneric>& w : m_listWindows)
        if (w)
            if (GridView* g = w->Grid.at(0)) g->FlexDataSource(nullptr);
    // While the program exits the saved results stay unasked; an unattended run keeps them too.
    if (!m_reloaded || AppState::exitFlag) return;
    const int answer = DialogService::instance().msgBox(
        QStringLiteral("Keep Saved Duplicate Search Results?  Select YES to Retain, NO to Delete the Saved Results"),
        Vb::vbYesNo | Vb::vbQuestion, QString::fromLatin1(AppState::appTitle), QStringLiteral("Yes"));
    // Only an outright No removes the file; any other answer keeps the results for a later reload.
    if (answer == Vb::vbNo) QFile::remove(savedResultsPath());
}

QString cDuplicates::savedResultsPath() { return AppState::workspaceFolder + QStringLiteral("/DupSave/DUPSAVE.DAT"); }

// Gives an empty text for a criterion outside 1 to 4, which prepareDisplay takes as a sign to
// leave the title label as it is. Criterion 3 is the one case that also looks at the operation:
// with Mp3Duplicates the title reads "Duplicate Search Type: MP3 Duplicate Content".
QString cDuplicates::titleCaption() const {
    qint16 option = m_dupCriterion;
    if (m_criteria) option = m_criteria->dupOptions();
    const Operation op = m_results ? m_results->currentOperation() : Operation::DuplicateFiles;
    QString text;
    switch (option) {
    case 1: text = QStringLiteral("By File Name Only"); break;
    case 2: text = QStringLiteral("Exact Duplicates"); break;
    case 3:
        text = op == Operation::WordDuplicates  ? QStringLiteral("MS Word Duplicate Content")
               : op == Operation::Mp3Duplicates ? QStringLiteral("MP3 Duplicate Content")
                                                : QStringLiteral("Duplicate Content");
        break;
    case 4: text = QStringLiteral("Duplicate Name, ignoring File Type Extension"); break;
    default: return QString();
    }
    return QStringLiteral("Duplicate Search Type: ") + text;
}

// The steps up to the search depend on one another, so the first that fails ends the job with
// false. After the search only the closing step 10 is left, and its failure does not change the
// result.
bool cDuplicates::beginJob(bool) {
    const QString t = trace(QStringLiteral("beginJob"));
    Proc p(t);
    if (!m_criteria) return false;
    if (!p.step(2, [&] {
            m_results = cFindFiles::create();
            m_results->regClass(QStringLiteral("m.cFindFiles"), className());
            m_results->objectName(QLatin1Char('[') + className() + QStringLiteral(":cFindFiles]"));
        }))
        return false;
    if (!p.step(3, [&] { m_results->colHeaders(ColumnList::files(m_criteria->zips() > 0).joined()); })) return false;
    if (!p.step(5, [&] {
            // The host's operation is kept only for the two content searches. Anything else is
            // stored as DuplicateFiles, so the title, the files list and the document viewer never
            // see an unrelated operation that happens to be current.
            Operation op = SearchHost::installed().currentOperation();
            if (op != Operation::WordDuplicates && op != Operation::Mp3Duplicates) op = Operation::DuplicateFiles;
            m_results->currentOperation(op);
            m_dupCriterion = m_criteria->dupOptions();
        }))
        return false;
    if (!p.step(6, [&] { m_results->acceptSearchSpecs(m_criteria->spec()); })) return false;
    bool result = false;
    p.step(7, [&] { result = m_results->acceptFolderDictionary(m_criteria->provideFolderDictionary(), t); });
    // The pane may have been released, or stopped, while the search yielded.
    if (!result || !m_results || m_results->StopNow()) return false;
    p.step(10, [&] {
        // The criteria record is tested again because it may have gone while the search ran; the
        // criterion noted in step 5 then stays in force.
        m_dupCriterion = m_criteria ? m_criteria->dupOptions() : m_dupCriterion;
        m_results->dupSearchType(m_dupCriterion);
        hideSetColumns();
    });
    traceLine(t + QStringLiteral(" :EXIT"));
    if (GridView* g = grid()) g->Redraw(2);
    return true;
}

// Takes the place of beginJob for saved results. The m_reloaded flag set here is what makes the
// destructor ask whether the saved file stays.
void cDuplicates::beginReload() {
    m_results = cFindFiles::create();
    m_results->regClass(QStringLiteral("m.cFindFiles"), className());
    m_results->objectName(QLatin1Char('[') + className() + QStringLiteral(":cFindFiles]"));
    m_reloaded = true;
    m_results->doReload();
    // Without a criteria record there is nothing to write to yet; loadPaneControls or
    // prepareDisplay then makes one from the same reloaded criterion.
    if (m_results && m_criteria) m_criteria->dupOptions(m_results->reloadedCriterion());
}

void cDuplicates::passWordException(const QString& fileName, const QString& errorText) {
    if (m_results) m_results->passWordException(fileName, errorText);
}

void cDuplicates::widgetsLoad(const QString& whoCalled, bool useNovell) {
    FormHost* h = host();
    if (!h) return;
    if (widgetsLoaded()) {
        // Built once per pane: a later call only shows the wait and keeps the left menu.
        ScreenPointer::set(ScreenPointer::Shape::Hourglass);
        ControlTag::setTag(h->QmenuPic, QStringLiteral("SeeMe"));
        return;
    }
    cTwoGridPane::widgetsLoad(whoCalled, useNovell);
}

// One row leaves just the heading until the set list is bound, and setSetsCount then shows 0 sets.
void cDuplicates::shapeSideGrid(GridView& sets) {
    sets.Rows(1);
    // A long name takes only the room beside the counts and sizes, which the split keeps in sight.
    sets.fitsIntoRoomOnly(true);
}

void cDuplicates::showPaneMenus(cMenu& menus) {
    // The common result menus, and the duplicate tools' group besides.
    menus.showHideMenus(7, true);
}

void cDuplicates::loadPaneControls() {
    Proc p(trace(QStringLiteral("widgetsLoad")));
    p.step(24, [&] { loadToolsPanel(); });
    p.step(25, [&] {
        // Reloaded results: a criteria record of the pane's own carries the saved criterion.
        const qint16 saved = m_results ? m_results->reloadedCriterion() : -1;
        // A value of -1 means there is no reloaded criterion, and the search's own record stays.
        // Past this line m_results is known to exist, since without it the value would have been
        // -1.
        if (saved == -1) return;
        m_dupCriterion = saved;
        m_results->dupSearchType(saved);
        auto record = std::make_shared<cSearchCriteria>();
        record->regClass(QStringLiteral("cThisSearch"), p.name());
        record->dupOptions(saved);
        // The number of archives is reduced to 1 or 0, which is enough because the headers only
        // ask whether it is above zero.
        record->zips(m_results->oneOrMoreZips() ? 1 : 0);
        m_criteria = std::move(record);
    });
    p.step(26, [&] {
        if (GridView* sets = setsGrid()) sets->FixedRows(1);
    });
}

// Needs a host, which widgetsLoad checks before anything is built. The panel is element 3 of the
// host's pictures, the same index pic_Resize listens for. Its controls are created once and shared
// by the tools, which later place, show and caption the ones they need.
void cDuplicates::loadToolsPanel() {
    FormHost* h = host();
    PictureBox* area = paneArea();
    const QColor special = optionColour(&cSessionOptions::specialTextColor, Qt::darkBlue);
    m_tools = h->pic.load(3);
    m_tools->setParent(area);
    m_tools->setBorderStyle(1);
    m_tools->hide();
    // The tools open over the files grid and the split bar's edge.
    laidOver(m_tools, {grid(), splitBar()});
    for (const DupToolButton& b : kDupToolButtons) {
        QPushButton* button = h->CommandCtl.load(b.element);
        button->setParent(m_tools);
        button->setText(QString::fromLatin1(b.caption));
        if (b.width > 0) moveTw(button, leftTw(button), topTw(button), b.width);
        // Only "Close Duplicate Tools" starts visible; the other buttons wait for a tool that uses
        // them.
        button->setVisible(b.element == 3);
        m_toolButtons[static_cast<size_t>(b.element)] = button;
    }
    const char* dates[] = {"Date Modified", "Date Accessed", "Date Created"};
    for (int n = 0; n < 3; ++n) {
        QRadioButton* option = h->Opt.load(n + 1);
        option->setParent(m_tools);
        option->setText(QString::fromLatin1(dates[n]));
        option->hide();
        m_dateOptions[static_cast<size_t>(n)] = option;
    }
    for (int n = 0; n < 4; ++n) {
        // Label elements 8 to 11 go to slots 0 to 3, the shift that toolLabel undoes:
        // toolLabel(10) is slot 2, the tool's name.
        AutoLabel* label = h->LabelCtl.load(8 + n);
        label->setParent(m_tools);
        label->setBorderStyle(0);
        m_toolLabels[static_cast<size_t>(n)] = label;
    }
    AutoLabel* title = m_toolLabels[0];
    title->Caption(QStringLiteral("Duplicate File Deletion Tools"));
    title->setPointSize(18);
    VbColor::setForeColor(title, special);
    title->WordWrap(true);
    moveTw(title, 400, 200, 5000);
    AutoLabel* caution = m_toolLabels[1];
    caution->Caption(StringTable::text(334) + QStringLiteral("\n\n") + StringTable::text(335));
    caution->WordWrap(true);
    moveTw(caution, leftTw(caution), topTw(caution), 5000);
    AutoLabel* toolName = m_toolLabels[2];
    toolName->Caption(QStringLiteral("Loading"));
    toolName->setPointSize(18);
    VbColor::setForeColor(toolName, special);
    moveTw(toolName, leftTw(toolName), topTw(toolName), 5000);
    AutoLabel* instruction = m_toolLabels[3];
    instruction->Caption(QString());
    instruction->setPointSize(12);
    instruction->WordWrap(true);
    moveTw(instruction, leftTw(instruction), topTw(instruction), 5000);
    for (AutoLabel* label : m_toolLabels) {
        label->AutoSize(true);
        // The instruction has no text until a tool supplies one, so it alone starts hidden.
        label->setVisible(label != instruction);
    }
    m_drives = h->ListCtl.load(1);
    m_drives->setParent(m_tools);
    m_drives->hide();
}

// The sets grid's "Size" column (its place depends on the criterion); -1 before the grid is bound.
int cDuplicates::setsSizeColumn() const {
    const GridView* sets = setsGrid();
    const QAbstractItemModel* m = sets ? sets->model() : nullptr;
    // The model is tested in the loop condition, so a missing grid or model runs no pass and ends
    // at -1. The column is found by its heading, which means a renamed "Size" heading would no
    // longer be found.
    for (int c = 0; m && c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == QLatin1String("Size")) return c;
    return -1;
}

void cDuplicates::setPaneControls() {
    GridView* files = grid();
    if (!files) return;
    // The strip stays under the files grid alone, however narrow the grid is.
    if (PictureBox* strip = summaryStrip()) moveTw(strip, leftTw(files), topTw(files) + heightTw(files), widthTw(files));
    // The panel keeps its left edge and takes the rest of its geometry from the files grid. The
    // drag line is raised afterwards so that the panel does not cover it.
    if (m_tools) moveTw(m_tools, leftTw(m_tools), topTw(files), widthTw(files), heightTw(files));
    if (QPushButton* line = dragLine()) line->raise();
}

void cDuplicates::pic_Resize(int index) {
    Proc p(trace(QStringLiteral("pic_Resize")) + QString::number(index));
    // The m_placingTools test keeps a size change made while a tool is being placed from starting
    // a second layout. isHidden is true only for a panel hidden itself, so one whose parent is not
    // on screen yet is still laid out.
    if (AppState::exitFlag || index != 3 || !m_tools || m_tools->isHidden() || m_placingTools) return;
    // The open tool lays itself out again; its title names it.
    layoutTool();
}

void cDuplicates::SplitBar_MouseUp() {
    cTwoGridPane::SplitBar_MouseUp();
    GridView* files = grid();
    // This runs after the base class has finished the drag, because the panel copies the files
    // grid's new left edge and width.
    if (m_tools && m_tools->isVisible() && files) moveTw(m_tools, leftTw(files), topTw(m_tools), widthTw(files));
}

bool cDuplicates::splitFocusesSideGrid() const { return !(m_tools && m_tools->isVisible()); }

void cDuplicates::listbox_Click() {
    if (!m_drives || m_drives->count() == 0) return;
    QPushButton* confirm = m_toolButtons[2];
    QPushButton* closeTools = m_toolButtons[3];
    QPushButton* byFolder = m_toolButtons[4];
    QPushButton* inList = m_toolButtons[5];
    // All controls are checked before the first is touched, so a click never leaves the tool half
    // switched on.
    if (!confirm || !closeTools || !byFolder || !inList || !m_toolLabels[3]) return;
    confirm->setEnabled(true);
    m_toolLabels[3]->Caption(StringTable::text(473) + QStringLiteral("\n\n") + StringTable::text(474));
    moveTw(inList, leftTw(closeTools), topTw(m_drives), 2500);
    inList->setEnabled(true);
    inList->show();
    // The folder button goes under the list button with a gap of 50: a list button at 1000 with a
    // height of 400 puts it at 1450.
    moveTw(byFolder, leftTw(closeTools), topTw(inList) + heightTw(inList) + 50);
    byFolder->setEnabled(true);
    byFolder->show();
    if (m_tools && m_tools->isVisible()) Resize_Delete_From_Drive();
}

void cDuplicates::passedGrid() {
    closeWindow(Window::SpecialGrid);
    cResultPane::passedGrid();
}

void cDuplicates::hideSetColumns() {
    GridView* sets = setsGrid();
    if (!sets) return;
    // "#" is column 0; loItem and hiItem are always the last two.
    std::vector<int> hidden;
    // Criteria 1 and 2 hide just the two index columns. Criterion 3 also hides column 4 and
    // criterion 4 also column 5. These are fixed positions, so a change to the set list's columns
    // must be repeated here.
    switch (m_dupCriterion) {
    case 1: case 2: hidden = {6, 7}; break;
    case 3: hidden = {4, 5, 6}; break;
    case 4: hidden = {5, 6, 7}; break;
    default: return;
    }
    // Each column is set one way or the other, so a column hidden under an earlier criterion comes
    // back when it is no longer in the list.
    for (int c = 0; c < sets->Cols(); ++c) sets->ColHidden(c, std::find(hidden.begin(), hidden.end(), c) != hidden.end());
}

void cDuplicates::selectFirstSet() {
    GridView* sets = setsGrid();
    // Row 0 is the heading, so a single row means there is no set to select.
    if (!sets || sets->Rows() <= 1) return;
    sets->Row(1);
    sets->Select(1, 0, 1, sets->Cols() - 1);
}

void cDuplicates::setSetsCount() {
    if (AutoLabel* count = countLabel(); count && setsGrid())
        count->Caption(QString::number(std::max(0, setsGrid()->Rows() - 1)) + QStringLiteral(" Duplicate Sets Found"));
}

void cDuplicates::setBottomLabels() {
    cTwoGridPane::setBottomLabels();
    setSetsCount();
}

// A return inside a step leaves only that step, and the ones after it still run. The sets grid has
// to be bound and its columns settled in step 3 before the update in step 6 builds the files list
// from its selection.
void cDuplicates::prepareDisplay(bool) {
    const QString t = trace(QStringLiteral("prepareDisplay"));
    Proc p(t);
    FormHost* h = host();
    p.step(1, [&] {
        m_previewPending = true;
        ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    });
    p.step(3, [&] {
        if (!m_criteria) {
            // Reloaded results: a record of the pane's own carries the saved criterion.
            m_criteria = std::make_shared<cSearchCriteria>();
            m_criteria->regClass(QStringLiteral("cSearchCriteria"), t);
            // With no result set the criterion becomes 0, for which titleCaption gives no text and
            // hideSetColumns changes nothing.
            m_criteria->dupOptions(m_results ? m_results->reloadedCriterion() : 0);
            m_dupCriterion = m_criteria->dupOptions();
        }
        if (!setsGrid() || !m_results) return;
        rebindSets();
        applyColumnTable(setsGrid(), className());
        hideSetColumns();
        // The split was placed before the sets grid had columns; now it can give them their room.
        widgetsSet();
    });
    p.step(4, [&] {
        if (AutoLabel* label = titleLabel()) {
            const QString title = titleCaption();
            if (!title.isEmpty()) label->Caption(title);
        }
    });
    p.step(5, [&] {
        if (h) h->status(QStringLiteral("Duplicate search Complete: "));
    });
    p.step(6, [&] { triggerUpdate(t); });
    p.step(7, [&] {
        // Selecting the first file must follow the update, which is what gives the grid its rows;
        // a grid with only its heading is left alone.
        if (GridView* g = grid(); g && g->Rows() > 1) g->Select(1, 0, 1, g->Cols() - 1);
        setSetsCount();
    });
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

Operation cDuplicates::fileListOperation() const {
    return m_results ? m_results->currentOperation() : Operation::DuplicateFiles;
}

// Content searches compare documents by their text: the viewer shows that text too.
bool cDuplicates::viewsDocumentText() const {
    const Operation op = fileListOperation();
    return op == Operation::WordDuplicates || op == Operation::Mp3Duplicates;
}

cTwoGridPane::FileListSort cDuplicates::keptSort(const cFindFiles* previous) {
    // A sort request that repeats the list's stored sort reverses it: storing the opposite order
    // keeps the previous list's direction, and the first list of a pane comes out descending.
    // Kept in the pane as well, so a selection of no sets passes it on.
    if (previous) {
        // Any stored order but 2 becomes 2, even 0, so once a list has been seen the kept order is
        // never 0 again. A list last sorted by "Size" in order 1 makes the next one start with
        // "Size" and order 2.
        m_keptSortCol = previous->lastSortCol();
        m_keptSortOrder = previous->lastSortOrder() == 2 ? 1 : 2;
    }
    const QString folderPath = QStringLiteral("Folder Path");
    // Order 0 therefore means that no list came before, and the folder path sorts the first one.
    // If a list came before but had no sort column, the empty column is passed on and the folder
    // path fills only the second pair.
    if (m_keptSortOrder == 0) return {folderPath, 1, folderPath, 1};
    if (m_keptSortCol.isEmpty()) return {m_keptSortCol, m_keptSortOrder, folderPath, 1};
    return {m_keptSortCol, m_keptSortOrder, m_keptSortCol, m_keptSortOrder};
}

void cDuplicates::shapeFileList(cFindFiles& list) { list.dupSearchType(m_dupCriterion); }

void cDuplicates::fillFileList(cFindFiles& list, qint32& count, const QString& t) {
    if (FormHost* h = host()) h->status(QStringLiteral("Selecting items... please wait"));
    // Each file carries its set's number as the sets grid shows it, for an export.
    forSelectedRanges([&](int set, qint32 entry) { addListed(list, count, entry, QLatin1Char('|') + QString::number(set), t); });
}

QString cDuplicates::fileListHeaders() const {
    const qint16 option = m_criteria ? m_criteria->dupOptions() : m_dupCriterion;
    const GridView* sets = setsGrid();
    const int selected = sets ? sets->SelectedRows() : 0;
    ColumnList headers{ResultField::RowNumber};
    // Copies of one set share their name when the search went by name, so the name column is
    // dropped while at most one set is selected under criterion 1 or 2. With two sets selected it
    // is needed to tell them apart. Criteria 3 and 4 can match files of different names and keep
    // it.
    if (!((option == 1 || option == 2) && selected <= 1)) headers.add(ResultField::FileNameColumn);
    return headers.add(ColumnList::filesTail(m_criteria && m_criteria->zips() > 0)).ntOwner().add(ResultField::HiddenFileName).joined();
}

void cDuplicates::fileListBound(const QString&) {
    applyColumnTable(grid(), className());
    // Clears the "Selecting items" message that fillFileList put on the status line.
    if (FormHost* h = host()) h->status(QString());
}

void cDuplicates::Grid_MouseDown(int index, int button, double x, double y) {
    if (index != kSideGrid) return cTwoGridPane::Grid_MouseDown(index, button, x, y);
    if (button != 2) return;
    // The menu entry is looked up on the host window, so the host has to be a QObject as well; a
    // missing host fails the cast and no menu opens. The menu appears at the mouse pointer, not at
    // the x and y passed in.
    auto* window = dynamic_cast<QObject*>(host());
    if (!window) return;
    if (QAction* a = MenuArrays::entry(window, QStringLiteral("Qmenu1"), 7); a && a->menu()) a->menu()->popup(QCursor::pos());
}

void cDuplicates::Grid_Sort(int index, const QString& header, int& order) {
    // Both values are stored before the base class sorts, because sortSideRows ignores its
    // arguments and reads these members. A sort of the files grid is stored too.
    m_paneSortCol = header;
    m_paneSortOrder = static_cast<qint16>(order);
    cTwoGridPane::Grid_Sort(index, header, order);
}

QString cDuplicates::sortSideRows(const QString&, int) {
    // The set list sorts itself by the pane sort; the grid shows it again once it is in order.
    GridView* sets = setsGrid();
    // A sort without a column sorts by the first column after "#", read while the list is bound.
    if (m_paneSortCol.isEmpty()) {
        m_paneSortCol = sets->TextMatrix(0, 1);
        m_paneSortOrder = 1;
    }
    // The list is taken off the grid while it reorders itself, so the grid does not read rows that
    // are moving. Once it is bound again the columns have to be hidden anew. A result set must
    // exist here, which is the condition sideGridSorts reports.
    sets->FlexDataSource(nullptr);
    m_results->processDupSort(m_paneSortCol, m_paneSortOrder);
    sets->FlexDataSource(m_results->dupsList());
    sets->DataRefresh();
    hideSetColumns();
    // Returns the column really used, which differs from the header asked for when that was empty.
    return m_paneSortCol;
}

void cDuplicates::clearPaneControls() {
    Proc p(trace(QStringLiteral("clearClass")));
    // An error while the list windows are let go is passed over, so that the rest of the teardown
    // goes on.
    p.trap([](const AppError&) -> std::optional<Proc::Outcome> { return Proc::Outcome::Continue; });
    p.step(6, [&] { releaseListWindows(); });
}

// The base class clears first, then the pane forgets its tool controls. These pointers own
// nothing, so emptying them destroys no widget; it makes later calls such as listbox_Click and
// pic_Resize return at their null tests.
void cDuplicates::clearClass() {
    cTwoGridPane::clearClass();
    m_tools = nullptr;
    m_toolButtons.fill(nullptr);
    m_toolLabels.fill(nullptr);
    m_dateOptions.fill(nullptr);
    m_drives = nullptr;
}

qint32 cDuplicates::renameDupOption() const { return m_criteria ? m_criteria->dupOptions() : m_dupCriterion; }
