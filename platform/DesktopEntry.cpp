/*
 * Turns a desktop file into launch data and its Exec line into an argument list. read() fetches
 * each key through DesktopApps::entryValue and undoes the string escapes first, so expandExec has
 * just the quoting and field codes of Exec left to handle. expand() passes the stored fields to
 * expandExec, which goes through the line character by character and builds one argument at a
 * time. No program is started here.
 */
#include "platform/DesktopEntry.h"
#include "platform/DesktopApps.h"
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

bool desktopExecBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'); }

bool desktopTryExecFound(const QString& program) {
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo fi(program);
        return fi.isFile() && fi.isExecutable();
    }
    return !QStandardPaths::findExecutable(program).isEmpty();
}

}  // namespace

// Works in one pass, so a character produced by an escape is not read again: two backslashes and
// an "s" become one backslash and an "s", not a space. A lone backslash at the end is kept.
QString DesktopEntry::unescapeValue(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != QLatin1Char('\\') || i + 1 >= value.size()) {
            out += c;
            continue;
        }
        const QChar n = value[++i];
        switch (n.unicode()) {
        case 's': out += QLatin1Char(' '); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case '\\': out += QLatin1Char('\\'); break;
        default:
            // Not a string escape: the quoting rules of Exec still need it.
            out += c;
            out += n;
        }
    }
    return out;
}

QString DesktopEntry::resolveProgram(const QString& program) {
    if (program.isEmpty() || program.contains(QLatin1Char('/'))) return program;
    const QString found = QStandardPaths::findExecutable(program);
    return found.isEmpty() ? program : found;
}

DesktopEntry DesktopEntry::read(const QString& path) {
    DesktopEntry e;
    e.m_location = path;
    QFile f(path);
    // The entry returned here has its location set and stays invalid.
    if (!f.open(QIODevice::ReadOnly)) return e;
    const QByteArray text = f.readAll();
    const QString group = QStringLiteral("Desktop Entry");
    auto value = [&](const char* key) { return unescapeValue(DesktopApps::entryValue(text, group, QLatin1String(key))); };
    e.m_exec = value("Exec");
    e.m_name = value("Name");
    e.m_icon = value("Icon");
    for (const QString& m : value("MimeType").split(QLatin1Char(';'), Qt::SkipEmptyParts)) e.m_mimeTypes.append(m.trimmed());
    const QString tryExec = value("TryExec");
    // The fields above are filled whatever this finds, so the name or icon of an entry that is not
    // valid can still be read.
    e.m_valid = value("Type") == QLatin1String("Application") && !e.m_exec.trimmed().isEmpty() &&
                value("Hidden") != QLatin1String("true") && (tryExec.isEmpty() || desktopTryExecFound(tryExec));
    return e;
}

QStringList DesktopEntry::expand(const QString& file) const { return expandExec(m_exec, file, m_name, m_icon, m_location); }

// Field codes inside a quoted argument are left as they stand: the rules forbid them there, and
// expanding them would put the file name into text a shell may interpret.
QStringList DesktopEntry::expandExec(const QString& exec, const QString& file, const QString& name, const QString& icon,
                                     const QString& location) {
    enum class Quote { None, Double, Single };
    QStringList out;
    QString cur;
    bool inArg = false;  // the current argument has content or was quoted
    bool fileUsed = false;
    Quote quote = Quote::None;
    const qsizetype n = exec.size();
    // Goes by `inArg`, not by the text: a quoted empty string gives an empty argument, while
    // several blanks in a row give none.
    auto flush = [&] {
        if (inArg) out.append(cur);
        cur.clear();
        inArg = false;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = exec[i];
        if (quote == Quote::Double) {
            // Between double quotes a backslash escapes just these four characters; before any
            // other it stays as text.
            if (c == QLatin1Char('\\') && i + 1 < n && QStringLiteral("\"`$\\").contains(exec[i + 1])) {
                cur += exec[++i];
            } else if (c == QLatin1Char('"')) {
                quote = Quote::None;
            } else {
                cur += c;
            }
            continue;
        }
        if (quote == Quote::Single) {
            if (c == QLatin1Char('\'')) quote = Quote::None;
            else cur += c;
            continue;
        }
        if (desktopExecBlank(c)) {
            flush();
        } else if (c == QLatin1Char('"')) {
            // A quote may open in the middle of an argument without ending it: a"b c"d gives the
            // one argument "ab cd".
            quote = Quote::Double;
            inArg = true;
        } else if (c == QLatin1Char('\'')) {
            quote = Quote::Single;
            inArg = true;
        } else if (c == QLatin1Char('\\') && i + 1 < n) {
            cur += exec[++i];
            inArg = true;
        } else if (c == QLatin1Char('%') && i + 1 < n) {
            const QChar code = exec[++i];
            // True when the code is an argument by itself. `i` already stands on the code letter,
            // so i + 1 is the character after it.
            const bool standalone = !inArg && (i + 1 == n || desktopExecBlank(exec[i + 1]));
            switch (code.unicode()) {
            case 'f': case 'F': case 'u': case 'U':
                fileUsed = true;
                if (!file.isEmpty()) {
                    // Added in one piece and not scanned again, so blanks, quotes and "%" in the
                    // file name have no effect: "--open=%f" with "/a b" gives "--open=/a b".
                    cur += file;
                    inArg = true;
                }
                break;
            case 'i':
                if (!icon.isEmpty()) {
                    // The option goes out as an argument of its own ahead of the icon: "app %i"
                    // with the icon "pen" gives "app", "--icon", "pen", whereas "x%i" gives just
                    // "xpen".
                    if (standalone) out.append(QStringLiteral("--icon"));
                    cur += icon;
                    inArg = true;
                }
                break;
            case 'c':
                // With no name `inArg` stays false, so a code standing alone leaves no empty
                // argument behind.
                if (!name.isEmpty()) {
                    cur += name;
                    inArg = true;
                }
                break;
            case 'k':
                if (!location.isEmpty()) {
                    cur += location;
                    inArg = true;
                }
                break;
            case '%':
                cur += QLatin1Char('%');
                inArg = true;
                break;
            default:
                break;  // deprecated and unknown codes expand to nothing
            }
        } else {
            cur += c;
            inArg = true;
        }
    }
    // An unclosed quote gives up the whole line, so that a half-read command is never returned.
    if (quote != Quote::None) return {};
    flush();
    // Must come before the file is added, or a line that expands to nothing would put the file in
    // the program's place.
    if (out.isEmpty()) return {};
    // A program that names no file code still gets the file, as desktop launchers do.
    if (!fileUsed && !file.isEmpty()) out.append(file);
    return out;
}
