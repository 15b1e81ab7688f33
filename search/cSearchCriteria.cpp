/*
 * Holds the parts of the search criteria that need a check: the six date limits, reached through
 * an index chosen beforehand, and the folder dictionary shared with callers. The constructor
 * creates the dictionary and clearClass drops it; after that, reading its count or content raises
 * error 91.
 */
#include "search/cSearchCriteria.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Proc.h"

namespace {
// Folder paths are Linux names: two spellings that differ in letter case are two folders.
constexpr CompareMode kFolderKeys = CompareMode::Binary;
}

cSearchCriteria::cSearchCriteria() : cObject(QStringLiteral("cSearchCriteria"), InstanciationLine) {
    m_folders = std::make_shared<StringDict>(kFolderKeys);
}

cSearchCriteria::~cSearchCriteria() {
    // Holders of the shared pointer may outlive this object; emptying first takes the entries from
    // them too, which reset alone would not.
    if (m_folders) m_folders->removeAll();
    m_folders.reset();
}

double cSearchCriteria::dateValues() const {
    // The index is stored unchecked, so the range is tested at use: 6 raises error 9 instead of
    // reading past the dates.
    if (m_datePointer < 0 || m_datePointer > 5) throw AppError::of(9, className());
    return m_spec.dates[static_cast<size_t>(m_datePointer)];
}

void cSearchCriteria::dateValues(double date) {
    if (m_datePointer < 0 || m_datePointer > 5) throw AppError::of(9, className());
    m_spec.dates[static_cast<size_t>(m_datePointer)] = date;
}

qint32 cSearchCriteria::folderCount() const {
    if (!m_folders) throw AppError::of(91, className());
    return static_cast<qint32>(m_folders->count());
}

bool cSearchCriteria::searchFolderHasContent() const {
    if (!m_folders) throw AppError::of(91, className());
    // One "YES" is enough; a dictionary that is empty or holds only "NO" entries gives false.
    for (const auto& e : *m_folders)
        if (e.item == QLatin1String("YES")) return true;
    return false;
}

void cSearchCriteria::clearClass() {
    if (m_folders) m_folders->removeAll();
    m_folders.reset();
}

void cSearchCriteria::FVFolderDictRemoveAll() {
    // Pointers already handed out stay valid, and folderCount then gives 0.
    if (m_folders) m_folders->removeAll();
}

std::shared_ptr<StringDict> cSearchCriteria::provideFolderDictionary() {
    Proc p(className() + QStringLiteral("provideFolderDictionary"));
    std::shared_ptr<StringDict> result;
    p.step(1, [&] { result = m_folders; });
    return result;
}

void cSearchCriteria::updateFVFolderDict(const QString& path, const QString& status) {
    Proc p(className() + QStringLiteral("updateFVFolderDict") + path + QLatin1Char('|') + status);
    if (path.isEmpty()) return;
    bool listed = false;
    if (!p.step(1, [&] {
            if (!m_folders) throw AppError::of(91, className());
            listed = m_folders->exists(path);
        }))
        return;
    if (listed) return;
    p.step(2, [&] {
        if (!m_folders) throw AppError::of(91, className());
        m_folders->add(path, status);
    });
}
