#include "core/AppError.h"
#include "core/ErrorNumbers.h"

AppError::AppError(int number, QString description, QString source, int lastDllError)
    : m_number(number), m_description(std::move(description)), m_source(std::move(source)),
      m_lastDllError(lastDllError), m_what(m_description.toUtf8()) {}

AppError AppError::fromErrno(int err, const QString& source, bool isFolder) {
    const int number = ErrorNumbers::fromErrno(err, isFolder);
    return AppError(number, ErrorNumbers::description(number, err), source, err);
}
