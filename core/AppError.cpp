/*
 * Builds errors from program numbers and errno values, and turns thrown exceptions back into
 * values. The errno factories get their number from ErrorNumbers::fromErrno and keep the raw errno
 * as lastDllError. writeFailure ends in failedWrite, the one place here that sets m_plain, so both
 * kinds of write error follow the same disk test.
 */
#include "core/AppError.h"
#include <cerrno>
#include <new>
#include "core/ErrorNumbers.h"

// m_what converts the member because the parameter has already been moved from; this needs
// m_description declared before m_what in the class.
AppError::AppError(int number, QString description, QString source, int lastDllError)
    : m_number(number), m_description(std::move(description)), m_source(std::move(source)),
      m_lastDllError(lastDllError), m_what(m_description.toUtf8()) {}

AppError AppError::of(int number, const QString& source) {
    return AppError(number, ErrorNumbers::description(number), source);
}

AppError AppError::fromErrno(int err, const QString& source, bool isFolder) {
    const int number = ErrorNumbers::fromErrno(err, isFolder);
    return AppError(number, ErrorNumbers::description(number, err), source, err);
}

AppError AppError::forFile(int err, const QString& path, const QString& source, bool isFolder) {
    const int number = ErrorNumbers::fromErrno(err, isFolder);
    const QString text = ErrorNumbers::description(number, err);
    const QString reason = ErrorNumbers::systemText(err);
    QString description = text + QStringLiteral(": ") + path;
    // The reason is left out when it is empty or would only repeat the text before the path.
    if (!reason.isEmpty() && reason != text) description += QStringLiteral(" (") + reason + QLatin1Char(')');
    return AppError(number, description, source, err);
}

AppError AppError::writeFailure(int err, const QString& what, const QString& source, bool isFolder) {
    const int number = ErrorNumbers::fromErrno(err, isFolder);
    QString reason = ErrorNumbers::systemText(err);
    if (reason.isEmpty()) reason = ErrorNumbers::description(number, err);
    return failedWrite(number, what + QStringLiteral(" could not be written: ") + reason + QLatin1Char('.'), source, err);
}

AppError AppError::failedWrite(int number, const QString& sentence, const QString& source, int err) {
    AppError e(number, sentence, source, err);
    e.m_plain = diskFailure(err);
    return e;
}

bool AppError::diskFailure(int err) { return err == ENOSPC || err == EDQUOT || err == EIO || err == EFBIG; }

std::optional<AppError> AppError::capture(const std::function<void()>& statement) {
    try {
        statement();
    } catch (const AppError& e) {
        // AppError is itself a std::exception, so this handler must come before the general one,
        // or its number would become 5.
        return e;
    } catch (const std::bad_alloc&) {
        return of(ErrorNumbers::OutOfMemory);
    } catch (const std::exception& e) {
        return AppError(5, QString::fromLocal8Bit(e.what()));
    }
    return std::nullopt;
}
