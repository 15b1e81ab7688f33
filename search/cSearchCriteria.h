#pragma once
#include "core/OrderedDict.h"
#include "core/cObject.h"
#include "search/SearchSpec.h"
#include <QString>
#include <memory>

// Everything one search needs: name patterns, size range, attribute letters, six date limits,
// the text-search spec, the archive choice, the duplicate protocol, owner names, the
// synchronisation flags and the folder dictionary (folder path -> "YES" searched / "NO"
// excluded). A plain value holder: it checks and interprets nothing; the criteria themselves are
// one SearchSpec, which the search engine takes as it stands. The main window holds
// the record of the search being prepared; panes keep a reference for the search's lifetime.
class cSearchCriteria : public cObject {
public:
    cSearchCriteria();
    ~cSearchCriteria() override;

    // The criteria as one value.
    const SearchSpec& spec() const { return m_spec; }
    void spec(const SearchSpec& criteria) { m_spec = criteria; }

    const QString& attributes() const { return m_spec.attributes; }
    void attributes(const QString& letters) { m_spec.attributes = letters; }
    // Selects the date (0..5) that dateValues reads and writes.
    void datePointer(qint16 position) { m_datePointer = position; }
    double dateValues() const;
    void dateValues(double date);
    qint16 dupOptions() const { return static_cast<qint16>(m_spec.dupOptions); }
    void dupOptions(qint16 protocol) { m_spec.dupOptions = protocol; }
    const QString& excludesList() const { return m_spec.excludes; }
    void excludesList(const QString& patterns) { m_spec.excludes = patterns; }
    qint32 folderCount() const;
    bool folderNameExact() const { return m_spec.folderNameExact; }
    void folderNameExact(bool on) { m_spec.folderNameExact = on; }
    const QString& includesList() const { return m_spec.includes; }
    void includesList(const QString& patterns) { m_spec.includes = patterns; }
    const QString& netwareAccessed() const { return m_spec.netwareAccessed; }
    void netwareAccessed(const QString& names) { m_spec.netwareAccessed = names; }
    const QString& netwareOwner() const { return m_spec.netwareOwner; }
    void netwareOwner(const QString& names) { m_spec.netwareOwner = names; }
    const QString& NTFSOwner() const { return m_spec.ntfsOwner; }
    void NTFSOwner(const QString& names) { m_spec.ntfsOwner = names; }
    const QString& provideExcludesList() const { return m_spec.excludes; }
    const QString& provideIncludesList() const { return m_spec.includes; }
    bool searchFolderHasContent() const;
    // Size bounds in bytes as currency amounts (four decimals survive); -1 = no bound.
    double sizeLargest() const { return m_spec.sizeLargest; }
    void sizeLargest(double bytes) { m_spec.sizeLargest = bytes; }
    double sizeSmallest() const { return m_spec.sizeSmallest; }
    void sizeSmallest(double bytes) { m_spec.sizeSmallest = bytes; }
    bool syncCheckContent() const { return m_spec.syncCheckContent; }
    void syncCheckContent(bool on) { m_spec.syncCheckContent = on; }
    bool syncOnlyDiff() const { return m_spec.syncOnlyDiff; }
    void syncOnlyDiff(bool on) { m_spec.syncOnlyDiff = on; }
    bool syncOnlyMissing() const { return m_spec.syncOnlyMissing; }
    void syncOnlyMissing(bool on) { m_spec.syncOnlyMissing = on; }
    bool syncShowOnlyIdentical() const { return m_spec.syncShowOnlyIdentical; }
    void syncShowOnlyIdentical(bool on) { m_spec.syncShowOnlyIdentical = on; }
    bool syncWithFolders() const { return m_spec.syncWithFolders; }
    void syncWithFolders(bool on) { m_spec.syncWithFolders = on; }
    const QString& textSearch() const { return m_spec.textSearch; }
    void textSearch(const QString& spec) { m_spec.textSearch = spec; }
    qint16 zips() const { return static_cast<qint16>(m_spec.zips); }
    void zips(qint16 choice) { m_spec.zips = choice; }

    // Empties and drops the folder dictionary.
    void clearClass() override;
    // Empties the folder dictionary and keeps it.
    void FVFolderDictRemoveAll();
    // The live folder dictionary itself (shared, not a copy); null after clearClass.
    std::shared_ptr<StringDict> provideFolderDictionary();
    // Adds path -> status unless the path is empty or already listed (the first status stays).
    void updateFVFolderDict(const QString& path, const QString& status);

private:
    std::shared_ptr<StringDict> m_folders;
    SearchSpec m_spec;
    qint16 m_datePointer = 0;
};
