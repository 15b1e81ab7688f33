#pragma once
#include <QList>
#include <QString>

// The outline of an INI file, read line by line without widgets: a line starting "[" is a
// section (the line without its first and last character), a line holding "=" an entry split at
// its first "=", every other line is passed over. Keys and values stay as written. UTF-8, or
// UTF-16 marked by its BOM. Streamed with bounds: at most 1,000,000 rows of 4,096 characters a
// cell; a longer line keeps its start.
struct IniOutline {
    static constexpr int kMaxRows = 1000000;
    static constexpr int kMaxCell = 4096;

    struct Row {
        bool section = false;
        QString name;   // the section, or the entry's key
        QString value;  // the entry's value
    };
    bool opened = false;
    bool truncated = false;  // rows beyond the bound were left out
    QList<Row> rows;

    static IniOutline read(const QString& path);
    // One line, classified; false for a line that makes no row.
    static bool classify(const QString& line, Row& row);
};
