#pragma once
#include <QString>
#include "platform/AtomicFile.h"
#include <memory>
#include <QStringList>
#include <functional>
#include <vector>
#include "core/cObject.h"

struct sqlite3;

// The database side of the export: the SQLite file "KavrixExport.db" in the exports folder, one
// new table per export (FileTable, FileTablev2, ...) with a typed column per field, the rows
// inserted with bound values in one transaction. A new file is built under a temporary name and
// takes the file's place only when complete; an existing file kept on request gets one more table.
// Owns its connection for one export.
class cDatabase : public cObject {
public:
    cDatabase();
    ~cDatabase() override;

    static QString databasePath();
    // Makes the file ready: asks Yes (use it), No (replace it) or Cancel when it exists. False on
    // Cancel and on a file that cannot be used (text 667 shown).
    bool createDatabase();
    // The table and its rows; row 0 of `data` holds the field names. False when nothing was
    // stored (a message or the error box said why). `status` receives the progress texts.
    bool passDataArray(const std::vector<QStringList>& data, const QStringList& names, const QStringList& types,
                       const std::function<void(const QString&)>& status);
    // The name the table got.
    const QString& tableName() const { return m_table; }
    void closeDatabase();
    void clearClass() override { closeDatabase(); }

private:
    bool open(const QString& file);
    QString freeTableName();

    sqlite3* m_db = nullptr;
    std::unique_ptr<AtomicFile> m_temp;  // the new file being built, renamed over the database at the end
    QString m_table;
};
