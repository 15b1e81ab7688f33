#include "files/export/ExportOutput.h"
#include "core/AppError.h"
#include "core/ProcessContext.h"
#include "core/cCommon.h"
#include <cerrno>

namespace ExportOutputParts {
// A file error as the program numbers it: 75 for access refused, else the system's negative code.
AppError fileError(const QSaveFile& file, const QString& path) {
    const int n = file.error() == QFileDevice::PermissionsError ? 75 : -EIO;
    return AppError(n, file.errorString(), path);
}
}

bool ExportOutput::begin(bool ask) {
    const cCommon* common = ProcessContext::common();
    if (ask && common && !common->testOutputLocation(m_path)) return false;
    if (!m_file.open(QIODevice::WriteOnly)) throw ExportOutputParts::fileError(m_file, m_path);
    return true;
}

void ExportOutput::write(QByteArrayView bytes) {
    if (m_file.write(bytes.data(), bytes.size()) != bytes.size()) {
        const AppError e = ExportOutputParts::fileError(m_file, m_path);
        m_file.cancelWriting();
        throw e;
    }
}

void ExportOutput::commit() {
    if (!m_file.commit()) throw ExportOutputParts::fileError(m_file, m_path);
}
