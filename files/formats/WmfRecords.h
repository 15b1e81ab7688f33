#pragma once
#include <QList>
#include <QString>
#include <cstdint>

class FileSource;

// Lists a Windows metafile (placeable or standard) as report rows: header facts, then one row
// per record in file order (its type name, its size and its parameter words), then the count.
// The walk reads the file as it is, whatever it holds: it ends at the terminating record, at the
// end of the file or after kMaxRecords records (a record of size 0 and function 0 is listed and
// passed like any other); a record's words are read only as far as the file holds them and at
// most kMaxWords of them are listed.
class WmfRecords {
public:
    struct Row {
        QString label;
        QString value;
    };
    static constexpr int kMaxWords = 4096;
    static constexpr int kMaxRecords = 100000;

    // Empty when the file cannot be opened as a regular file.
    static QList<Row> list(const QString& path);
    // The same over an opened file or bytes in memory (the fuzz entry).
    static QList<Row> list(const FileSource& src);
    // The record type's name ("META_SAVEDC"); empty for a number that names none.
    static QString wmfRecordName(int32_t function);
};
