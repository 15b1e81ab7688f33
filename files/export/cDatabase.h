#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>
#include "core/cObject.h"

struct sqlite3;

// The database side of the export: the SQLite file "KavrixExport.db" in the exports folder, one
// new table per export (FileTable, FileTablev2, ...) with a typed column per field, the rows
// inserted with bound values. The database is built in memory (from a copy of the existing file
// when the user keeps it) and written out whole, under a temporary name that takes the file's
// place only once it is complete: a failure or a kill never leaves a part of it, nor a journal.
// Owns its connection for one export.
class cDatabase : public cObject {
public:
    cDatabase();
    ~cDatabase() override;

    static QString databasePath();
    // Makes the database ready: asks Yes (use it), No (replace it) or Cancel when the file exists.
    // False on Cancel and on a file that cannot be used (text 667 shown).
    bool createDatabase();
    // The table and its rows; row 0 of `data` holds the field names. False when the file was not
    // written (a message or one error box said why; the file stays as it was). `status` receives
    // the progress texts.
    bool passDataArray(const std::vector<QStringList>& data, const QStringList& names, const QStringList& types,
                       const std::function<void(const QString&)>& status);
    void closeDatabase();
    void clearClass() override { closeDatabase(); }

private:
    QString freeTableName();
    // The table and its rows in the database in memory; false when a row's value stopped it (the
    // box was answered with Abort). A failure of the database itself is thrown, the rows undone.
    bool fillTable(const std::vector<QStringList>& data, const QStringList& columns, const QStringList& columnTypes,
                   const std::vector<int>& dataColumns, const std::function<void(const QString&)>& status);
    void writeFile();

    sqlite3* m_db = nullptr;
    QString m_table;
};
