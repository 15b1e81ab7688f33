#pragma once
#include "platform/AtomicFile.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class AppError;

// One export file being written: under a temporary name beside the target, which replaces the
// old file only at commit. The overwrite question comes before the first byte; a run that
// stops (Cancel, an error, a grid gone) leaves the old file as it was and no temporary file.
// Writes are gathered into blocks; a failed write is reported with its reason.
class ExportOutput {
public:
    // Writes of at least this many bytes go to the file as they are given.
    static constexpr qsizetype kBlock = 256 * 1024;

    explicit ExportOutput(QString path);
    ExportOutput(const ExportOutput&) = delete;  // owns one temporary file
    ExportOutput& operator=(const ExportOutput&) = delete;

    // Asks (when `ask`) before an existing file is replaced; false on Cancel (nothing written).
    // Errors as AppError.
    bool begin(bool ask = true);
    bool started() const { return m_started; }
    void write(QByteArrayView bytes);
    void commit();
    const QString& path() const { return m_path; }
    // Whether a write failed for the disk's sake (space, quota, a device error) rather than for
    // the file being held by another program.
    static bool diskFailure(const AppError& error);

private:
    void flush();
    void writeOut(QByteArrayView bytes);

    QString m_path;
    AtomicFile m_file;
    QByteArray m_pending;
    bool m_started = false;
};
