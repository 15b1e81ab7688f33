#pragma once
#include "core/cObject.h"
#include "search/GridDataSource.h"
#include <QString>
#include <QStringList>
#include <vector>

class SearchHost;
class SearchServices;

// The duplicate set list of one result set: one record per set, naming the range of positions
// of the result set's sort index that hold the set's files, and the multi-drive sub-list. It is
// the sets grid's data source; sorts rewrite only its order index. Owned by its cFindFiles,
// which releases it in its own clearClass.
class cDups : public cObject, public GridDataSource {
public:
    struct Set {
        qint64 totalSize = 0;
        // The average as the grid shows it, in whole bytes; it sorts by `averageUnits`, the
        // average kept to a ten-thousandth of a byte, so averages that show alike keep their order.
        qint64 averageSize = 0;
        qint64 averageUnits = 0;
        qint64 fileCount = 0;
        QString groupBy;
        QString fileName;
        qint32 typeIndex = 0;
        qint32 loItem = 0;
        qint32 hiItem = 0;
        QString extension;
        bool multipleDrives = false;
    };

    // Both are the owner's and outlive the list.
    cDups(SearchServices& services, SearchHost& host);
    ~cDups() override;

    void colHeaders(const QString& headers);
    // Sets in the full list; 0 for a list holding one empty record.
    qint32 dupItemsCount() const;
    qint16 dupOption() const { return m_dupOption; }
    void dupOption(qint16 option) { m_dupOption = option; }
    qint32 iDup() const { return m_iDup; }
    void iDup(qint32 set) { m_iDup = set; }
    // The full list's set iDup.
    QString groupBy() const { return at().groupBy; }
    qint32 loItem() const { return at().loItem; }
    qint32 hiItem() const { return at().hiItem; }
    bool multipleDrives() const { return at().multipleDrives; }
    void multipleDrives(bool on);
    bool MultipleDriveSearch() const { return m_multipleDriveSearch; }
    void MultipleDriveSearch(bool on) { m_multipleDriveSearch = on; }
    // "groupBy|name|count|total|type|first|last|": fills set iDup and advances iDup. The key and
    // the name are fields in the escaped form, as setRecord writes them.
    void passedFile(const QString& record);
    // The text passedFile reads for one set: a name may hold "|" or "%", so key and name go
    // escaped, byte for byte.
    static QString setRecord(const QString& groupBy, const QString& name, qint64 count, qint64 total, qint32 type,
                             qint32 first, qint32 last);
    void clearClass() override;
    void createSubSetArray();
    void processSortRequest(const QString& column, qint32 order);
    void redimDups();
    void redimPreserveDups();
    void SortFileDups(qint16 code);
    void triggerSort(const QString& column, qint16 order) { processSortRequest(column, order); }
    const QString& lastSortColumn() const { return m_lastSortCol; }
    qint32 lastSortOrder() const { return m_lastSortOrder; }

    // The sets as stored, for readers that need no cell text.
    const std::vector<Set>& fullList() const { return m_full; }

    qint32 GetFieldCount() override { return static_cast<qint32>(m_columns.size()); }
    QString GetFieldName(qint32 field) override;
    qint32 GetRecordCount() override;
    // Reads through the order index without touching iDup: a grid may paint between a caller's
    // iDup and its reads.
    QString GetData(qint32 field, qint32 record) override;
    void SetData(qint32, qint32, const QString&) override {}

private:
    const Set& at() const;
    std::vector<Set>& inView() { return m_multipleDriveSearch ? m_sub : m_full; }
    const std::vector<Set>& inView() const { return m_multipleDriveSearch ? m_sub : m_full; }

    SearchServices& m_services;
    SearchHost& m_host;
    std::vector<Set> m_full;
    std::vector<Set> m_sub;
    bool m_fullDimensioned = false;
    bool m_subDimensioned = false;
    std::vector<qint32> m_order;
    qint32 m_iDup = 0;
    qint16 m_dupOption = 0;
    bool m_multipleDriveSearch = false;
    QString m_lastSortCol;
    qint32 m_lastSortOrder = 0;
    QStringList m_columns;
};
