/*
 * Writes a grid to one block of bytes and reads it back in the same field order, so any change to
 * what save puts out has to be mirrored in load. Saving builds the whole content in memory before
 * the disk is touched. Loading goes the other way in two stages: everything is read into local
 * columns and rows and checked, and only then is the grid changed. Pictures, bold, colours and
 * cell alignments are not part of the content, so a loaded grid has none.
 */
#include "ui/controls/GridFile.h"
#include "platform/AtomicFile.h"
#include "core/AppError.h"
#include "core/ErrorNumbers.h"
#include "ui/controls/GridRowsModel.h"
#include "ui/controls/GridView.h"
#include <QDataStream>
#include <QFile>

namespace GridFileDetail {
constexpr int kInvalidFormat = 321;

AppError invalidFormat(const QString& fileName) {
    return AppError(kInvalidFormat, QStringLiteral("Invalid file format"), fileName);
}

// Holds one column's settings while the rest of the file is still being read, because the grid may
// not be touched before the last cell has been read without error.
struct SavedColumn {
    qint32 widthTw = 0, alignment = 0, dataType = 0;
    QString format;
    bool hidden = false;
};
}
using namespace GridFileDetail;

void GridFile::save(const GridView& grid, const QString& fileName) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Pins the stream's encoding, so a newer Qt still writes the bytes that load expects; both
    // sides must name the same version.
    out.setVersion(QDataStream::Qt_6_4);
    const qint32 rows = grid.Rows(), cols = grid.Cols();
    out << kMagic << kVersion << rows << cols << qint32(grid.FixedRows()) << qint32(grid.FixedCols());
    for (int c = 0; c < cols; ++c)
        out << qint32(grid.ColWidth(c)) << qint32(grid.ColAlignment(c)) << qint32(grid.ColDataType(c)) << grid.ColFormat(c)
            << grid.ColHidden(c);
    for (int r = 0; r < rows; ++r) {
        // These four values become hidden, node, collapsed and level of a stored row in load, in
        // this order.
        out << grid.RowHidden(r) << grid.IsSubtotal(r) << (grid.IsCollapsed(r) == GridView::Collapsed)
            << qint32(grid.RowOutlineLevel(r));
        for (int c = 0; c < cols; ++c) out << grid.TextMatrix(r, c);
    }
    if (out.status() != QDataStream::Ok) throw AppError::of(ErrorNumbers::PathFileAccess, fileName);
    if (const int err = AtomicFile::save(QFile::encodeName(fileName), bytes)) throw AppError::fromErrno(err, fileName);
}

void GridFile::load(GridView& grid, const QString& fileName) {
    QFile file(fileName);
    if (!file.exists()) throw AppError::of(ErrorNumbers::FileNotFound, fileName);
    if (!file.open(QIODevice::ReadOnly)) throw AppError::of(ErrorNumbers::PathFileAccess, fileName);
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint16 version = 0;
    qint32 rows = 0, cols = 0, fixedRows = 0, fixedCols = 0;
    in >> magic >> version;
    if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion) throw invalidFormat(fileName);
    in >> rows >> cols >> fixedRows >> fixedCols;
    // Sizes are checked against what the file can hold before anything is reserved.
    if (in.status() != QDataStream::Ok || rows < 0 || cols < 0 || fixedRows < 0 || fixedRows > 1 || fixedCols < 0 ||
        fixedCols > 1 || qint64(rows) * qint64(cols) > file.size() || cols > file.size())
        throw invalidFormat(fileName);
    // The checks above bound cols by the file's length, so a damaged count cannot ask for a huge
    // list here. The product of rows and cols is taken in 64 bits for the same reason: 100000 by
    // 50000 would overflow 32.
    std::vector<SavedColumn> columns(static_cast<size_t>(cols));
    for (SavedColumn& c : columns) in >> c.widthTw >> c.alignment >> c.dataType >> c.format >> c.hidden;
    std::vector<GridRowsModel::Row> stored(static_cast<size_t>(rows));
    for (GridRowsModel::Row& r : stored) {
        in >> r.hidden >> r.node >> r.collapsed >> r.level;
        r.cells.reserve(cols);
        for (int c = 0; c < cols; ++c) {
            QString text;
            in >> text;
            r.cells.append(text);
        }
        // Checked after each row, so a file cut short stops at its first incomplete row instead of
        // running through all the rows it claims.
        if (in.status() != QDataStream::Ok) throw invalidFormat(fileName);
    }
    // With no rows the check in the loop never runs; this one catches a column list that was cut
    // short.
    if (in.status() != QDataStream::Ok) throw invalidFormat(fileName);

    // The first change to the grid. The rows go in before the column settings, as they bring the
    // column count that the settings below are numbered by.
    grid.m_rows->replaceAll(cols, fixedRows, std::move(stored));
    grid.m_columns.clear();
    grid.FixedCols(fixedCols);
    for (int c = 0; c < cols; ++c) {
        const SavedColumn& s = columns[static_cast<size_t>(c)];
        grid.ColHidden(c, false);
        grid.ColWidth(c, s.widthTw);
        grid.ColAlignment(c, s.alignment);
        grid.ColDataType(c, s.dataType);
        grid.ColFormat(c, s.format);
        grid.ColHidden(c, s.hidden);
    }
}
