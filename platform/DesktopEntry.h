#pragma once
#include <QString>
#include <QStringList>

// One application's desktop file: the keys of its [Desktop Entry] group that launching needs,
// and the expansion of its Exec line into an argument list. A value type, read once.
class DesktopEntry {
public:
    DesktopEntry() = default;
    // Reads a desktop file; isValid() is false when it cannot be read or is not an application.
    static DesktopEntry read(const QString& path);

    // An application with an Exec line, not hidden, whose TryExec program (if any) is there.
    bool isValid() const { return m_valid; }
    const QString& location() const { return m_location; }
    const QString& exec() const { return m_exec; }
    const QString& name() const { return m_name; }
    const QString& icon() const { return m_icon; }
    const QStringList& mimeTypes() const { return m_mimeTypes; }

    // The Exec line split into arguments with the file in place of its field code, never through
    // a shell; the file stays one argument whatever its characters. Empty when the line is empty
    // or its quoting is broken.
    QStringList expand(const QString& file) const;
    static QStringList expandExec(const QString& exec, const QString& file, const QString& name = QString(),
                                  const QString& icon = QString(), const QString& location = QString());

    // The general escapes of desktop-file string values (\s \n \t \r \\).
    static QString unescapeValue(const QString& value);
    // The full path of a program named in an Exec line: as written when it holds a "/", else
    // found through PATH; the bare name when it is nowhere.
    static QString resolveProgram(const QString& program);

private:
    bool m_valid = false;
    QString m_location;
    QString m_exec;
    QString m_name;
    QString m_icon;
    QStringList m_mimeTypes;
};
