#include "files/export/ExportOutput.h"
#include "core/AppError.h"
#include "core/ProcessContext.h"
#include "core/cCommon.h"
#include <QFile>
#include <cerrno>
#include <cstring>

namespace ExportOutputParts {
constexpr qsizetype kBlock = 256 * 1024;

// A file error as the program numbers it: 75 for access refused, else the system's own.
AppError fileError(int err, const QString& path) {
    if (err == EACCES || err == EPERM) return AppError(75, QString::fromLocal8Bit(std::strerror(err)), path, err);
    return AppError::fromErrno(err, path);
}
}

ExportOutput::ExportOutput(QString path) : m_path(std::move(path)), m_file(QFile::encodeName(m_path), true) {}

bool ExportOutput::begin(bool ask) {
    const cCommon* common = ProcessContext::common();
    if (ask && common && !common->testOutputLocation(m_path)) return false;
    m_file.followLink(true);
    if (const int err = m_file.create()) throw ExportOutputParts::fileError(err, m_path);
    m_started = true;
    return true;
}

void ExportOutput::flush() {
    const int err = m_file.write(m_pending);
    m_pending.clear();
    if (err) {
        m_file.abort();
        throw ExportOutputParts::fileError(err, m_path);
    }
}

void ExportOutput::write(QByteArrayView bytes) {
    m_pending.append(bytes.data(), bytes.size());
    if (m_pending.size() >= ExportOutputParts::kBlock) flush();
}

void ExportOutput::commit() {
    flush();
    if (const int err = m_file.commit()) throw ExportOutputParts::fileError(err, m_path);
}
