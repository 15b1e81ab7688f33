#include "files/export/ExportOutput.h"
#include "core/AppError.h"
#include "core/ProcessContext.h"
#include "core/cCommon.h"
#include <QFile>

namespace ExportOutputParts {
// A file error as the program numbers it (75 for access refused), told in one sentence with the
// file and the system's own reason ("No space left on device").
AppError fileError(int err, const QString& path) { return AppError::writeFailure(err, QStringLiteral("The file ") + path, path); }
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

void ExportOutput::writeOut(QByteArrayView bytes) {
    if (const int err = m_file.write(bytes.data(), bytes.size())) {
        m_file.abort();
        throw ExportOutputParts::fileError(err, m_path);
    }
}

void ExportOutput::flush() {
    writeOut(m_pending);
    // Kept for the next block rather than given back and faulted in again.
    m_pending.resize(0);
}

void ExportOutput::write(QByteArrayView bytes) {
    if (m_pending.size() + bytes.size() < kBlock) {
        m_pending.append(bytes.data(), bytes.size());
        return;
    }
    if (!m_pending.isEmpty()) flush();
    // A block's worth goes to the file as it is, without another copy.
    if (bytes.size() >= kBlock) writeOut(bytes);
    else m_pending.append(bytes.data(), bytes.size());
}

void ExportOutput::commit() {
    flush();
    if (const int err = m_file.commit()) throw ExportOutputParts::fileError(err, m_path);
}

bool ExportOutput::diskFailure(const AppError& error) { return AppError::diskFailure(error.lastDllError()); }
