/*
 * Sets up a cFindFiles engine from the pane's criteria and runs it inside beginJob, leaving it in
 * m_engine, where the inherited widgetsSet finds it to bind to the grid. The display type picks
 * the extra columns and the title, and is also handed to the engine as its operation.
 */
#include "panes/cFoundFiles.h"
#include "core/GridColumn.h"
#include "core/Proc.h"
#include "search/Operation.h"
#include "search/cSearchCriteria.h"

cFoundFiles::cFoundFiles() : cResultPane(QStringLiteral("cFoundFiles"), InstanciationLine) {}

cFoundFiles::~cFoundFiles() = default;

QString cFoundFiles::columnHeaders(qint16 displayType, bool archiveMembers, bool useNovell, bool ntOwner) {
    using Group = GridColumn::ExportGroup;
    // Order matters to the reader of the joined string: file columns, then owners, then the type's
    // block. Type 22 ends with the company column and the version group, while type 2 takes the
    // default branch and adds nothing.
    ColumnList headers = ColumnList::files(archiveMembers).netwareOwners(useNovell).ntOwner(ntOwner);
    switch (displayType) {
    case 22: headers.add(ResultField::CompanyColumn).add(ColumnList::group(Group::Version)); break;
    case 23: headers.add(ColumnList::group(Group::Office)); break;
    case 27: headers.add(ColumnList::group(Group::Link)); break;
    default: break;
    }
    return headers.joined();
}

QString cFoundFiles::titleCaption() const {
    switch (m_displayType) {
    case 2: return QStringLiteral("These are the files that were found by the search.");
    case 22: return QStringLiteral("These are the Application files found by the search.");
    case 23: return QStringLiteral("These are the MS Office files found by the search.");
    // The search takes symbolic links, and desktop entries besides the .LNK and .PIF shortcut files.
    case 27: return QStringLiteral("These are the Links and Shortcut Files found by the search.");
    default: return QString();
    }
}

bool cFoundFiles::beginJob(bool useNovell) {
    const QString t = className() + QStringLiteral("beginJob");
    Proc p(t);
    bool result = true;
    auto leave = [&] { return false; };
    // Tested before an engine is made, since steps 3, 6 and 7 dereference m_criteria without a
    // further check.
    if (!m_criteria) return leave();
    if (!p.step(2, [&] {
            m_engine = cFindFiles::create();
            m_engine->regClass(QStringLiteral("m.cFindFiles"), className());
            m_engine->objectName(QLatin1Char('[') + className() + QStringLiteral(":cFindFiles]"));
        }))
        return leave();
    if (!p.step(3, [&] {
            m_engine->colHeaders(columnHeaders(m_displayType, m_criteria->zips() > 0, useNovell, ColumnList::ntOwnerShown()));
        }))
        return leave();
    // The stored display type is cast straight to an Operation, so the two numberings have to
    // agree.
    if (!p.step(5, [&] { m_engine->currentOperation(static_cast<Operation>(m_displayType)); })) return leave();
    if (!p.step(6, [&] { m_engine->acceptSearchSpecs(m_criteria->spec()); })) return leave();
    // An error box answered Ignore passes the step over without a display: false as well.
    bool ran = false;
    // If the search call throws, result still holds its initial true. The flag is set only after
    // the call has returned, which keeps a passed-over step from counting as a successful search.
    p.step(7, [&] {
        result = m_engine->acceptFolderDictionary(m_criteria->provideFolderDictionary(), t);
        ran = true;
    });
    if (!ran) result = false;
    // Runs only after a successful search, and its own outcome does not change the value returned.
    if (result) p.step(8, [&] {
            if (m_engine) m_engine->checkForDeleted();
        });
    return result;
}
