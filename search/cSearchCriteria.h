#pragma once
#include "core/OrderedDict.h"
#include "core/cObject.h"
#include <QString>
#include <array>
#include <memory>

// Everything one search needs: name patterns, size range, attribute letters, six date limits,
// the text-search spec, the archive choice, the duplicate protocol, owner names, the
// synchronisation flags and the folder dictionary (folder path -> "YES" searched / "NO"
// excluded). A plain value holder: it checks and interprets nothing. The main window holds
// the record of the search being prepared; panes keep a reference for the search's lifetime.
class cSearchCriteria : public cObject {
public:
    cSearchCriteria();
    ~cSearchCriteria() override;

    const QString& attributes() const { return m_attributes; }
    void attributes(const QString& letters) { m_attributes = letters; }
    // Selects the date (0..5) that dateValues reads and writes.
    void datePointer(qint16 position) { m_datePointer = position; }
    double dateValues() const;
    void dateValues(double date);
    qint16 dupOptions() const { return m_dupOptions; }
    void dupOptions(qint16 protocol) { m_dupOptions = protocol; }
    const QString& excludesList() const { return m_excludes; }
    void excludesList(const QString& patterns) { m_excludes = patterns; }
    qint32 folderCount() const;
    bool folderNameExact() const { return m_folderNameExact; }
    void folderNameExact(bool on) { m_folderNameExact = on; }
    const QString& includesList() const { return m_includes; }
    void includesList(const QString& patterns) { m_includes = patterns; }
    const QString& netwareAccessed() const { return m_netwareAccessed; }
    void netwareAccessed(const QString& names) { m_netwareAccessed = names; }
    const QString& netwareOwner() const { return m_netwareOwner; }
    void netwareOwner(const QString& names) { m_netwareOwner = names; }
    const QString& NTFSOwner() const { return m_ntfsOwner; }
    void NTFSOwner(const QString& names) { m_ntfsOwner = names; }
    const QString& provideExcludesList() const { return m_excludes; }
    const QString& provideIncludesList() const { return m_includes; }
    bool searchFolderHasContent() const;
    // Size bounds in bytes as currency amounts (four decimals survive); -1 = no bound.
    double sizeLargest() const { return m_sizeLargest; }
    void sizeLargest(double bytes) { m_sizeLargest = bytes; }
    double sizeSmallest() const { return m_sizeSmallest; }
    void sizeSmallest(double bytes) { m_sizeSmallest = bytes; }
    bool syncCheckContent() const { return m_syncCheckContent; }
    void syncCheckContent(bool on) { m_syncCheckContent = on; }
    bool syncOnlyDiff() const { return m_syncOnlyDiff; }
    void syncOnlyDiff(bool on) { m_syncOnlyDiff = on; }
    bool syncOnlyMissing() const { return m_syncOnlyMissing; }
    void syncOnlyMissing(bool on) { m_syncOnlyMissing = on; }
    bool syncShowOnlyIdentical() const { return m_syncShowOnlyIdentical; }
    void syncShowOnlyIdentical(bool on) { m_syncShowOnlyIdentical = on; }
    bool syncWithFolders() const { return m_syncWithFolders; }
    void syncWithFolders(bool on) { m_syncWithFolders = on; }
    const QString& textSearch() const { return m_textSearch; }
    void textSearch(const QString& spec) { m_textSearch = spec; }
    qint16 zips() const { return m_zips; }
    void zips(qint16 choice) { m_zips = choice; }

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
    QString m_includes;
    QString m_excludes;
    double m_sizeSmallest = 0;
    double m_sizeLargest = 0;
    QString m_attributes;
    qint16 m_zips = 0;
    std::array<double, 6> m_dates{};
    qint16 m_datePointer = 0;
    QString m_textSearch;
    qint16 m_dupOptions = 0;
    QString m_netwareOwner;
    QString m_netwareAccessed;
    QString m_ntfsOwner;
    bool m_syncWithFolders = false;
    bool m_syncCheckContent = false;
    bool m_syncOnlyDiff = false;
    bool m_syncOnlyMissing = false;
    bool m_syncShowOnlyIdentical = false;
    bool m_folderNameExact = false;
};
