/*
 * Decides which catalogue fields an export holds and runs the writer for the chosen format.
 * dataGrid marks the grid's visible columns in a dictionary and the other fields as NO, fieldGrid
 * lists them with ticks, and selectedCols reads the ticks back into parallel lists of names,
 * types, catalogue indexes and grid columns. createExport comes last and uses those lists. The
 * writers let events through while they run, so the grid is disabled meanwhile, a release is put
 * off to the end, and the stop tests here tell a writer when to give up.
 */
#include "files/export/cExport.h"
#include "core/Format.h"
#include "core/GridColumn.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/WorkGuard.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cCommon.h"
#include "core/cSessionOptions.h"
#include "files/export/ExportGrid.h"
#include "files/export/ExportHost.h"
#include "platform/DialogService.h"
#include <vector>

namespace cExportCatalogue {

// The fixed field catalogue: the column table's exported entries in its order, so a field's
// index is its place among them; a name that occurs again later is never found by name.
const std::vector<const GridColumn*>& fields() {
    // Built on the first call and kept. It holds pointers into the column table, so that table
    // must stay in place for as long as the program exports.
    static const std::vector<const GridColumn*> list = [] {
        std::vector<const GridColumn*> out;
        for (const GridColumn& c : GridColumn::table())
            if (c.exported()) out.push_back(&c);
        return out;
    }();
    return list;
}

// cDatabase compares these exact words to choose column types and to convert cells, so a changed
// spelling must be changed there too. The empty text for the last two gives a field no database
// column.
const char* typeName(GridColumn::ExportType type) {
    switch (type) {
    case GridColumn::ExportType::String: return "STRING";
    case GridColumn::ExportType::Boolean: return "BOOLEAN";
    case GridColumn::ExportType::Currency: return "CURRENCY";
    case GridColumn::ExportType::DateVal: return "DATEVAL";
    case GridColumn::ExportType::Long: return "LONG";
    case GridColumn::ExportType::None:
    case GridColumn::ExportType::Internal: break;
    }
    return "";
}

// Null stands both for an index out of range, such as the -1 of a failed search, and for a field
// that is not offered; addFieldsToGrid leaves out both.
const char* groupOf(int index) {
    if (index < 0 || index >= cExport::catalogueSize()) return nullptr;
    switch (fields()[static_cast<size_t>(index)]->exportGroup) {
    case GridColumn::ExportGroup::FileFields: return "Additional File Fields";
    case GridColumn::ExportGroup::Version: return "Version Information";
    case GridColumn::ExportGroup::Office: return "MS Office Information";
    case GridColumn::ExportGroup::Link: return "Link File Information";
    case GridColumn::ExportGroup::NotOffered: break;
    }
    return nullptr;
}

// Lets resolveName pass over such a column without a message.
bool isInternalColumn(const QString& name) {
    const GridColumn* column = GridColumn::find(name);
    return column && column->exportType == GridColumn::ExportType::Internal;
}

}  // namespace cExportCatalogue

cExport::cExport(std::unique_ptr<ExportHost> host) : ExportObject(QStringLiteral("cExport")), m_host(std::move(host)) {}

cExport::~cExport() = default;

int cExport::catalogueSize() { return static_cast<int>(cExportCatalogue::fields().size()); }

QString cExport::catalogueName(int index) {
    if (index < 0 || index >= catalogueSize()) return {};
    return cExportCatalogue::fields()[static_cast<size_t>(index)]->headerText();
}

QString cExport::catalogueType(int index) {
    if (index < 0 || index >= catalogueSize()) return {};
    return QString::fromLatin1(cExportCatalogue::typeName(cExportCatalogue::fields()[static_cast<size_t>(index)]->exportType));
}

// Gives the first catalogue index whose name matches exactly, case included, or -1. An unknown
// name brings up a box, an internal one does not, so callers only have to skip negative results.
qint16 cExport::resolveName(const QString& name) {
    for (int i = 0; i < catalogueSize(); ++i)
        if (name == catalogueName(i)) return static_cast<qint16>(i);
    if (!cExportCatalogue::isInternalColumn(name))
        DialogService::instance().msgBox(QStringLiteral("Field: [") + name +
                                         QStringLiteral("] - the Export for this field has not been programmed"));
    return -1;
}

// Starts the choice of fields afresh: earlier marks are dropped, that of explorerFolderPath
// included, so that one has to be called after this. A null grid leaves the dictionary empty.
void cExport::dataGrid(std::shared_ptr<ExportGrid> grid) {
    Proc p(className() + QStringLiteral("dataGrid"));
    m_grid = std::move(grid);
    m_dictionary.removeAll();
    if (!m_grid) return;
    p.step(1, [&] {
        for (int c = 0; c < m_grid->Cols(); ++c) {
            const QString header = m_grid->TextMatrix(0, c);
            if (header.isEmpty() || header == QLatin1String("#")) continue;
            // Asked even for a hidden column, so a header that names no field is reported.
            if (resolveName(header) < 0) continue;
            // A hidden column gets no mark here, so addOtherFields enters it as NO and it starts
            // unticked.
            if (m_grid->ColHidden(c)) continue;
            m_dictionary.set(header, QStringLiteral("YESGRID"));
        }
    });
    p.step(2, [&] { addOtherFields(); });
}

// Fills in only names that have no entry yet, so the marks of the grid's columns survive.
void cExport::addOtherFields() {
    for (int i = 0; i < catalogueSize(); ++i) {
        const QString name = catalogueName(i);
        if (!m_dictionary.exists(name)) m_dictionary.add(name, QStringLiteral("NO"));
    }
}

// The mark begins with YE like that of a grid column, so the field is listed with a tick.
void cExport::explorerFolderPath(const QString& folder) {
    m_explorerFolderPath = folder;
    m_dictionary.set(QStringLiteral("Folder Path"), QStringLiteral("YESFOLDERPATH"));
}

void cExport::fieldGrid(FieldGrid& grid) {
    Proc p(className() + QStringLiteral("fieldGrid"));
    p.step(1, [&] { addFieldsToGrid(grid); });
}

void cExport::addFieldsToGrid(FieldGrid& grid) {
    const cSessionOptions* options = ProcessContext::sessionOptions();
    // Without session options, headings are black on white.
    const qint32 back = options ? options->backgroundRGB() : 0xFFFFFF;
    const qint32 text = options ? options->specialTextColor() : 0;
    // A heading carries False in the tick column and is marked as well; selectedCols skips it on
    // either ground.
    auto heading = [&](const QString& title) {
        grid.AddItem(QStringLiteral("False\t") + title);
        grid.markHeading(grid.Rows() - 1, back, text);
    };
    heading(QStringLiteral("Fields From Grid Display"));
    const bool files = m_typeOfExport == QLatin1String("Files");
    QString lastGroup;
    for (const auto& e : m_dictionary) {
        // The two letters cover both YESGRID and YESFOLDERPATH.
        if (e.item.startsWith(QLatin1String("YE"))) {
            grid.AddItem(QStringLiteral("True\t") + e.key);
            continue;
        }
        // Only an export of type Files offers the unticked fields; others list just the ticked
        // ones.
        if (!files) continue;
        int index = -1;
        for (int i = 0; i < catalogueSize() && index < 0; ++i)
            if (e.key == catalogueName(i)) index = i;
        const char* group = cExportCatalogue::groupOf(index);
        if (!group) continue;
        // Compared with the group last listed only, so a group whose fields did not follow one
        // another would be headed again.
        if (lastGroup != QLatin1String(group)) {
            lastGroup = QString::fromLatin1(group);
            heading(lastGroup);
        }
        grid.AddItem(QStringLiteral("False\t") + e.key);
    }
}

// Position i means the same field in all four lists. They are cleared and extended together, and a
// change to one must be made to the others.
void cExport::selectedCols(const FieldGrid& grid) {
    Proc p(className() + QStringLiteral("selectedCols"));
    m_fieldNames.clear();
    m_fieldTypes.clear();
    m_fieldIndexes.clear();
    m_fieldGridColumns.clear();
    p.step(1, [&] {
        for (int r = 1; r < grid.Rows(); ++r) {
            if (grid.isHeading(r)) continue;
            if (grid.TextMatrix(r, 0) != QLatin1String("True")) continue;
            // Keeps the choice within the size of the catalogue, even if the list repeats a field.
            if (m_fieldNames.size() >= catalogueSize()) break;
            const qint16 k = resolveName(grid.TextMatrix(r, 1));
            if (k < 0) continue;
            m_fieldNames.append(catalogueName(k));
            m_fieldTypes.append(catalogueType(k));
            m_fieldIndexes.push_back(k);
            // -1 stands for no grid column; the second step replaces it where the grid has the
            // header.
            m_fieldGridColumns.push_back(-1);
        }
    });
    p.step(2, [&] {
        for (int i = 0; i < m_fieldNames.size(); ++i) locateGridColumn(m_fieldNames[i], i);
    });
}

// Hidden columns count: a field ticked from a group whose header is a hidden column is read from it.
void cExport::locateGridColumn(const QString& name, int position) {
    // Without a grid, or without a matching header, the position keeps its -1. Of two columns with
    // the same header the first is taken.
    if (!m_grid) return;
    for (int c = 0; c < m_grid->Cols(); ++c)
        if (m_grid->TextMatrix(0, c) == name) {
            m_fieldGridColumns[static_cast<size_t>(position)] = c;
            return;
        }
}

// Expects selectedCols to have run. The run state is set up before the step and undone after it,
// so a new writer belongs inside the step.
void cExport::createExport(const QString& formatKey) {
    const QString t = className() + QStringLiteral("createExport:") + formatKey;
    Proc p(t);
    // The writers yield: a release of this object meanwhile waits for the run and stops it.
    WorkGuard work(this);
    // The locale and zone are looked up once for the export's cells, not once for each.
    const Format::Batch formats;
    m_host->busy(true);
    // One empty value for each chosen field, so nothing of an earlier run's row is left.
    m_rowValues.assign(static_cast<size_t>(m_fieldNames.size()), QVariant());
    m_formatKey = formatKey;
    // Makes mayReplace ask again in a new run, even for the same path.
    m_replaceAgreed.clear();
    // From here on clearClass only notes the request, because a writer may still be using the grid
    // and the dictionary.
    m_running = true;
    DoEventsSliceRestart();
    if (m_grid) m_grid->enabled(false);
    p.step(1, [&] {
        if (formatKey == QLatin1String("CSV")) outputCSV();
        else if (formatKey == QLatin1String("PIPE")) outputASCII(QLatin1Char('|'));
        else if (formatKey == QLatin1String("TAB")) outputASCII(QLatin1Char('\t'));
        else if (formatKey == QLatin1String("GRID")) outputGrid(QStringLiteral("ME"));
        else if (formatKey == QLatin1String("EXCEL") || formatKey == QLatin1String("WORD") ||
                 formatKey == QLatin1String("XML") || formatKey == QLatin1String("DATABASE"))
            outputGrid(formatKey);
        else {
            // The hourglass goes before the box opens; the same call below then changes nothing
            // more.
            m_host->busy(false);
            DialogService::instance().msgBox(QStringLiteral("Not Programmed") + t);
        }
    });
    // The grid may have gone while the writer yielded, so it is asked before it is used again.
    if (m_grid && m_grid->alive()) m_grid->enabled(true);
    m_host->busy(false);
    m_running = false;
    // m_running has to be false by now, or clearClass would put the release off once more.
    if (m_releaseAfterRun) clearClass();
}

// During a run this returns at once and createExport calls it again at the end. Otherwise it lets
// go of the grid, the outline's owner window and the field marks; the host itself is kept.
void cExport::clearClass() {
    if (m_running) {
        m_releaseAfterRun = true;
        return;
    }
    m_releaseAfterRun = false;
    m_grid.reset();
    if (m_host) m_host->ownerWindow(nullptr);
    m_dictionary.removeAll();
    DoEvents();
}

void cExport::classOwnedByForm(QObject* window) {
    if (m_host) m_host->ownerWindow(window);
}

// Having no grid counts as gone, so a run without one is stopped as well.
bool cExport::gridGone() const { return !m_grid || !m_grid->alive(); }

bool cExport::runStopped() const { return gridGone() || WorkGuard::stopping(); }

bool cExport::mayReplace(const QString& path) {
    // Asked once a run: a write tried again after its error box does not ask again.
    if (m_replaceAgreed != path) {
        // Without the common object no question is asked and the path counts as agreed.
        const cCommon* common = ProcessContext::common();
        if (common && !common->testOutputLocation(path)) return false;
        // Remembered only after consent, so a Cancel is asked again on the next call.
        m_replaceAgreed = path;
    }
    // Tested after the question, since the grid may have closed or a stop been asked for while its
    // box was open.
    return !runStopped();
}

// Long exports stay responsive without paying for a message-loop pass on every row.
void cExport::yieldSlice() { DoEventsOnSlice(); }

void cExport::progress(size_t place, bool selection) {
    // Without a selection places count from 0, so place 399 is the 400th row and is reported; with
    // one, the place is taken as the count itself and 400 is reported.
    const size_t counter = selection ? place : place + 1;
    if (counter % 400 != 0) return;
    showExported(counter);
    DoEvents();
}

void cExport::showExported(size_t rows) {
    m_host->status(QStringLiteral("Exported ") + Format::thousands(static_cast<qint64>(rows)) + QStringLiteral(" Rows"));
}

// A field whose name is kept for a Windows facility ("NT Owner") is headed in its Linux wording,
// as the grid it comes from heads it.
QStringList cExport::shownFieldNames() const {
    // Works on a copy in the same order: m_fieldNames keeps the catalogue wording that the
    // searches compare.
    QStringList names;
    names.reserve(m_fieldNames.size());
    for (const QString& n : m_fieldNames) names.append(StringTable::shown(n));
    return names;
}

// Only tells the user; removing a partly written file is left to ExportOutput.
void cExport::aborted(const QString& path) {
    m_host->status(QStringLiteral("Export to ") + path + QStringLiteral(" Aborted."));
}
