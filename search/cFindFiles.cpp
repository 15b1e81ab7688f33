/*
 * Builds a search object, names it for the trace, sizes its result arrays and takes it all down
 * again. The file, status and side arrays share one entry index, so the sizing methods change them
 * together. The current operation selects the side array, which is why it has to be set before any
 * sizing. Teardown has two stages: clearClass empties the object, then the owner's pointer hands
 * it to DeferredRelease, which postpones the destructor while the object is busy.
 */
#include "search/cFindFiles.h"
#include "search/cFindFilesArchiveList.h"
#include "search/cDups.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "search/SearchHost.h"
#include "search/ProcessSearchServices.h"
#include "search/WalkContext.h"
#include "search/cFFUtil.h"
#include "platform/TextMatcher.h"

void cFindFilesDeleter::operator()(cFindFiles* search) const {
    if (!search) return;
    DeferredRelease::releaseLater(std::shared_ptr<void>(search, [](void* p) { delete static_cast<cFindFiles*>(p); }));
}

// The pointer is reset only when the release routine answers true; otherwise the caller still owns
// the object.
void clearObj(cFindFilesPtr& search, const QString& callerTrace) {
    if (clearObjImpl(search.get(), callerTrace)) search.reset();
}

cFindFiles::cFindFiles() : cFindFiles(ProcessSearchServices::instance(), SearchHost::installed()) {}

cFindFiles::cFindFiles(SearchServices& services, SearchHost& host)
    : cObject(QStringLiteral("cFindFiles")), m_services(services), m_host(host) {
    m_util = std::make_unique<cFFUtil>();
    m_util->regClass(QStringLiteral("cFFUtil"), className());
    m_initialArraySize = 300000;
    // The services answer what to exclude while the members say what to search, so each option is
    // inverted.
    m_searchInternetCache = !m_services.ExcludeInternetcache();
    m_searchWindows = !m_services.ExcludeWindows();
    m_searchRecycleBin = !m_services.ExcludeRecycleBin();
    m_netwareDrives = std::make_unique<StringDict>(CompareMode::Text);
    // Comes last because the tag is built from the class name, object name and operation, which
    // must all be in place.
    rebuildTraceTag();
}

cFindFiles::~cFindFiles() {
    // The helper goes without the release routine; the base records the end of this object.
    m_util.reset();
}

// The tag is cached, so every setter of one of its parts has to call this. Its form is
// "[class]<name>|operation@"; until a name is set, nothing stands between "]" and "|".
void cFindFiles::rebuildTraceTag() {
    m_traceTag = QLatin1Char('[') + className() + QLatin1Char(']') + m_objectName + QLatin1Char('|') +
                 numberText(m_currentOperation) + QLatin1Char('@');
}

void cFindFiles::objectName(const QString& name) {
    m_objectName = QLatin1Char('<') + name + QLatin1Char('>');
    rebuildTraceTag();
}

void cFindFiles::currentOperation(Operation operation) {
    m_currentOperation = operation;
    rebuildTraceTag();
}

void cFindFiles::colHeaders(const QString& headers) {
    m_columnNames = headers.split(QLatin1Char('|'));
    // Holds the highest column index, not the number of columns: "A|B|C" gives three names and the
    // value 2.
    m_columnCount = static_cast<qint32>(m_columnNames.size()) - 1;
    m_columnKinds.clear();
    m_columnKinds.reserve(static_cast<size_t>(m_columnNames.size()));
    for (const QString& h : m_columnNames) m_columnKinds.push_back(columnKindOf(h));
    m_columnsDimensioned = true;
}

// Answers -1 when the file array was never dimensioned, which callers can tell from 0, the total
// of a set without bytes.
qint64 cFindFiles::fileSizeTotal() const {
    if (!m_store.filesDimensioned()) return -1;
    // Records past the stored ones are empty: the stored ones hold every size.
    qint64 sum = 0;
    for (const HotRecord& r : m_store.aFF.storage()) sum += r.size;
    return sum;
}

qint32 cFindFiles::folderCount() const { return m_treeFolders ? static_cast<qint32>(m_treeFolders->count()) : 0; }

qint32 cFindFiles::foldersFound() const { return m_foundFolders.ubound(); }

// Unlike folderCount, which answers 0 without its dictionary, this raises error 91 when there are
// no milestones, as after clearClass.
qint32 cFindFiles::MilestoneCount() const {
    if (!m_milestones) throw AppError::of(91);
    return static_cast<qint32>(m_milestones->count());
}

// The dictionary stays owned by this object and clearClass destroys it, so the pointer must not be
// kept beyond that; it is null when there is none.
StringDict* cFindFiles::getDependencyDictionary() {
    traceLine(className() + QStringLiteral("getDependencyDictionary"));
    return m_dependencies.get();
}

void cFindFiles::MultipleDriveSearch(bool on) {
    // Only a duplicate-set list takes this; a set without one keeps nothing.
    if (m_dupsList) m_dupsList->MultipleDriveSearch(on);
}

void cFindFiles::redimArray(qint32 upperBound) {
    Busy busy(this);
    traceLine(m_traceTag + QStringLiteral("redimArray"));
    m_store.redimFilesPreserve(upperBound);
    m_store.redimStatusPreserve(upperBound);
    m_store.redimSidePreserve(traitsOf(m_currentOperation).side, upperBound);
    // The bound is the last valid index, so redimArray(9) makes filesFound answer 10.
    m_entryCount = static_cast<qint64>(upperBound) + 1;
    resolveAllFType();
}

void cFindFiles::sizeSearchArrays() {
    m_store.redimFiles(m_initialArraySize);
    m_store.redimStatus(m_initialArraySize);
    m_store.redimSide(traitsOf(m_currentOperation).side, m_initialArraySize);
    // Indexes run from 0 to the bound inclusive, hence one record more than the bound: 300,001 for
    // 300,000.
    m_store.reserveFiles(m_initialArraySize + 1);
    m_arrayCapacity = m_initialArraySize;
}

void cFindFiles::enlargeSearchArrays() {
    // Raised first because the message and all three arrays use the new value, for example 310,000
    // after the initial 300,000. The entry count does not change.
    m_arrayCapacity += 10000;
    QString text = QStringLiteral("Enlarging Memory Space to: ") + Format::thousands(m_arrayCapacity);
    m_host.updateProgress(text, 0, 0, 0, 0);
    m_store.redimFilesPreserve(m_arrayCapacity);
    m_store.redimStatusPreserve(m_arrayCapacity);
    m_store.redimSidePreserve(traitsOf(m_currentOperation).side, m_arrayCapacity);
}

void cFindFiles::clearClass() {
    // A clear that arrives while this set's search runs (from a message-loop pass, an error box or
    // a host call of the search) would pull the arrays and the walk's state away under it: the
    // search stops, and the clear runs once it has returned.
    if (DeferredRelease::busy(searchKey())) {
        m_stopNow = true;
        // The postponed call starts again from the top, so it repeats the busy test before it
        // touches anything.
        DeferredRelease::whenIdle(searchKey(), [this] { clearClass(); });
        return;
    }
    Busy busy(this);
    // A grid showing these rows lets go of them before they go.
    rowsGone();
    Proc p(m_traceTag + QStringLiteral("clearClass"));
    // While the program is exiting, errors are cleared and the next statement runs.
    auto step = [&](int n, const std::function<void()>& fn) {
        return p.step(n, [&] {
            try {
                fn();
            } catch (const AppError&) {
                // Outside program exit the error goes on to the step's own handling.
                if (!AppState::exitFlag) throw;
            }
        });
    };
    // Accepts an empty pointer, so dictionaries that were never made, or are already dropped, need
    // no test at the call.
    auto dropDict = [](auto& dict) {
        if (!dict) return;
        dict->removeAll();
        dict.reset();
    };
    // A step that answers false ends the clear here, and the later steps do not run.
    if (!step(1, [&] {
            m_columnNames.clear();
            m_columnKinds.clear();
            m_columnsDimensioned = false;
        }))
        return;
    if (!step(2, [&] {
            if (m_dups) clearObj(m_dups, p.name() + QStringLiteral("cDups"));
            // m_dupsList is a second view of the object m_dups owns, so it is nulled only once
            // that object is really gone; a refused release leaves both usable.
            if (!m_dups) m_dupsList = nullptr;
            if (m_novell) clearObj(m_novell, p.name() + QStringLiteral("cNovell"));
            m_netwareFolderKnown = false;
            if (m_util) clearObj(m_util, p.name() + QStringLiteral("cFFUtil"));
        }))
        return;
    if (!step(3, [&] {
            dropDict(m_exclusions);
            dropDict(m_netwareDrives);
            dropDict(m_treeFolders);
            dropDict(m_pathIndex);
        }))
        return;
    if (!step(4, [&] {
            m_store.eraseFiles();
            m_store.folders.erase();
            if (m_store.versions.dimensioned()) m_store.versions.erase();
        }))
        return;
    if (!step(5, [&] {
            m_visitedFolders.reset();
            m_walk.reset();
            // The criteria record handed this very dictionary over: it is emptied there too.
            if (m_searchFolders) m_searchFolders->removeAll();
            // Gives up this object's share only; the emptied dictionary lives on while another
            // holder keeps it.
            m_searchFolders.reset();
            dropDict(m_milestones);
            dropDict(m_subListFolders);
            dropDict(m_exceptions);
            dropDict(m_dependencies);
        }))
        return;
    step(6, [&] {
        m_store.eraseStatus();
        // The operation may have changed since the arrays were sized, so each side array is
        // checked by itself instead of asking the current operation.
        for (SideArray side : {SideArray::Counts, SideArray::Documents, SideArray::Shortcuts})
            if (m_store.sideDimensioned(side)) m_store.eraseSide(side);
        m_store.newest.erase();
        m_extensionTable.erase();
        m_foundFolders.erase();
    });
}
