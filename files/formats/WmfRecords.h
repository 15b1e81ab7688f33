#pragma once
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

class FileSource;

// Lists a Windows metafile (placeable or standard) as report rows: header facts, then one row
// per record in file order (its type name, its size and its parameter words), then the count.
// The walk reads the file as it is, whatever it holds: it ends at the terminating record or at
// the end of the file (a record of size 0 and function 0 is listed and passed like any other).
// Each record takes at least six bytes, so the rows grow with the file and no further; a row
// lists at most kMaxWords of its record's words, from the last one back, then an ellipsis.
class WmfRecords {
public:
    struct Row {
        QString label;
        QString value;
    };
    static constexpr int kMaxWords = 8192;

    // Hands each row to `row` as soon as it is read; the walk ends early where `row` answers false.
    static void walk(const FileSource& src, const std::function<bool(const Row&)>& row);
    // All rows at once; empty when the file cannot be opened as a regular file.
    static QList<Row> list(const QString& path);
    // The same over an opened file or bytes in memory (the fuzz entry).
    static QList<Row> list(const FileSource& src);
    // The record type's name ("META_SAVEDC"); empty for a number that names none.
    static QString wmfRecordName(int32_t function);
};
