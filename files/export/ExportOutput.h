#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

// One export file being written: under a temporary name beside the target, which replaces the
// old file only at commit. The overwrite question comes before the first byte; a run that
// stops (Cancel, an error, a grid gone) leaves the old file as it was and no temporary file.
class ExportOutput {
public:
    explicit ExportOutput(QString path) : m_path(std::move(path)), m_file(m_path) {}
    ExportOutput(const ExportOutput&) = delete;  // owns one temporary file
    ExportOutput& operator=(const ExportOutput&) = delete;

    // Asks (when `ask`) before an existing file is replaced; false on Cancel (nothing written).
    // Errors as AppError.
    bool begin(bool ask = true);
    bool started() const { return m_file.isOpen(); }
    void write(QByteArrayView bytes);
    void commit();
    const QString& path() const { return m_path; }

private:
    QString m_path;
    QSaveFile m_file;
};
