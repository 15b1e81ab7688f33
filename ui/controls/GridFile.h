#pragma once
#include <QString>

class GridView;

// A grid's saved contents: our own versioned binary file (magic, version, sizes, fixed rows and
// columns, column widths, alignments, types, formats and hidden flags, row flags, cells). Only
// this class reads and writes it, so the layout changes in one place.
class GridFile {
public:
    static constexpr quint32 kMagic = 0x4B584744;  // "KXGD"
    static constexpr quint16 kVersion = 1;

    // Errors as AppError: 75 when the file cannot be written.
    static void save(const GridView& grid, const QString& fileName);
    // Errors as AppError: 53 missing, 75 unreadable, 321 not a grid file of a known version.
    // The grid is left as it was on any error.
    static void load(GridView& grid, const QString& fileName);
};
