#pragma once
#include <QString>
#include <exception>
#include <functional>
#include <optional>

// The error a failing step raises. Numbers follow the program's numbering:
// 5 invalid call, 7 out of memory, 53 file not found, 76 path not found,
// 430 class lacks the interface, 438 object lacks the member; negative numbers
// are system or outside-library errors (-errno for system calls).
class AppError : public std::exception {
public:
    AppError(int number, QString description, QString source = QString(), int lastDllError = 0);

    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    const QString& source() const { return m_source; }
    int lastDllError() const { return m_lastDllError; }
    const char* what() const noexcept override { return m_what.constData(); }

    // An error with the standard text of its number (ErrorNumbers::description).
    static AppError of(int number, const QString& source = QString());
    // An error built from errno after a failing system call; `isFolder` picks 76 over 53 for ENOENT.
    static AppError fromErrno(int err, const QString& source, bool isFolder = false);
    // The same for a failure on one file, named with the system's reason in the description
    // ("Disk full: /path (No space left on device)"), so a box says what failed where.
    static AppError forFile(int err, const QString& path, const QString& source, bool isFolder = false);
    // A file that could not be written, told in one sentence: `what` (the file, named as the
    // user knows it) + " could not be written: " + the system's reason + ".".
    static AppError writeFailure(int err, const QString& what, const QString& source, bool isFolder = false);
    // A failed write told in the caller's own sentence. On a full or failing disk (diskFailure)
    // its box shows that sentence alone: the error report to send us is for the program's faults.
    static AppError failedWrite(int number, const QString& sentence, const QString& source, int err);
    // Whether `err` says the disk is full, over quota or failing.
    static bool diskFailure(int err);
    // Whether the error box shows the description alone.
    bool plain() const { return m_plain; }
    // Runs one statement; the error it raised, if any (other exceptions become errors 7 and 5).
    static std::optional<AppError> capture(const std::function<void()>& statement);

private:
    int m_number;
    QString m_description;
    QString m_source;
    int m_lastDllError;
    QByteArray m_what;
    bool m_plain = false;
};
