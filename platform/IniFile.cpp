#include "platform/IniFile.h"
#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <sys/stat.h>
#include <ctime>

namespace IniText {

// Blanks the reader skips around names and values in the file.
bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\v'; }

QString trimBlanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s.at(b))) ++b;
    while (e > b && isBlank(s.at(e - 1))) --e;
    return s.mid(b, e - b);
}

// Names passed in by callers lose surrounding spaces only, as the profile functions do.
QString trimSpaces(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == u' ') ++b;
    while (e > b && s.at(e - 1) == u' ') --e;
    return s.mid(b, e - b);
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// File times tick coarsely: a file changed within the last moments may change again without its
// stamp changing, so such a file is read again on every access until it has aged.
bool recentlyChanged(qint64 mtimeSec, qint64 mtimeNsec) {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const qint64 ageNs = (static_cast<qint64>(now.tv_sec) - mtimeSec) * 1000000000LL + (now.tv_nsec - mtimeNsec);
    return ageNs < 2000000000LL;
}

}

IniFile::IniFile(QString path, Values mode) : m_path(std::move(path)), m_mode(mode) {}

IniFile::Stamp IniFile::currentStamp(int* err) const {
    Stamp s;
    struct stat st {};
    const QByteArray p = QFile::encodeName(m_path);
    if (::stat(p.constData(), &st) != 0) {
        if (err) *err = errno;
        return s;
    }
    if (err) *err = 0;
    s.exists = true;
    s.dir = S_ISDIR(st.st_mode);
    s.dev = static_cast<qint64>(st.st_dev);
    s.ino = static_cast<qint64>(st.st_ino);
    s.size = static_cast<qint64>(st.st_size);
    s.mtimeSec = static_cast<qint64>(st.st_mtim.tv_sec);
    s.mtimeNsec = static_cast<qint64>(st.st_mtim.tv_nsec);
    return s;
}

// Reads the file again when it changed since it was parsed. False when it exists but cannot be read.
bool IniFile::refresh() {
    int err = 0;
    const Stamp now = currentStamp(&err);
    if (m_loaded && now == m_stamp && !m_racy) return m_loadError == 0;
    m_lines.clear();
    m_stamp = now;
    m_loaded = true;
    m_loadError = 0;
    m_racy = now.exists && IniText::recentlyChanged(now.mtimeSec, now.mtimeNsec);
    if (!now.exists) {
        if (err != ENOENT && err != ENOTDIR) m_loadError = err;
        return m_loadError == 0;
    }
    if (now.dir) {
        m_loadError = EISDIR;
        return false;
    }
    QFile f(m_path);
    errno = 0;
    if (!f.open(QIODevice::ReadOnly)) {
        m_loadError = errno ? errno : EACCES;
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        m_loadError = errno ? errno : EIO;
        m_lines.clear();
        return false;
    }
    parse(bytes);
    return true;
}

void IniFile::parse(const QByteArray& bytes) {
    const QString text = QString::fromUtf8(bytes);
    bool inSection = false;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    while (pos < n) {
        qsizetype end = pos;
        while (end < n && text.at(end) != u'\r' && text.at(end) != u'\n') ++end;
        Line line;
        line.text = text.mid(pos, end - pos);
        if (end < n) {
            const bool crlf = text.at(end) == u'\r' && end + 1 < n && text.at(end + 1) == u'\n';
            line.eol = crlf ? QStringLiteral("\r\n") : QString(text.at(end));
            end += line.eol.size();
        }
        classify(line, inSection);
        if (line.kind == Kind::Section) inSection = true;
        m_lines.append(line);
        pos = end;
    }
}

void IniFile::classify(Line& line, bool inSection) {
    const QString t = IniText::trimBlanks(line.text);
    line.name.clear();
    line.raw.clear();
    if (t.isEmpty()) {
        line.kind = Kind::Blank;
    } else if (t.startsWith(u';')) {
        line.kind = Kind::Comment;
    } else if (t.startsWith(u'[')) {
        line.kind = Kind::Section;
        qsizetype close = t.indexOf(u']', 1);
        line.name = IniText::trimBlanks(close < 0 ? t.mid(1) : t.mid(1, close - 1));
    } else {
        line.kind = inSection ? Kind::Entry : Kind::Outside;
        const qsizetype eq = line.text.indexOf(u'=');
        if (eq < 0) {
            line.name = t;
        } else {
            line.name = IniText::trimBlanks(line.text.left(eq));
            line.raw = line.text.mid(eq + 1);
        }
    }
}

QString IniFile::valueOf(const Line& line) const {
    if (m_mode == Values::Exact) return line.raw;
    QString v = IniText::trimBlanks(line.raw);
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front()) v = v.mid(1, v.size() - 2);
    return v;
}

int IniFile::findSection(const QString& name) const {
    const QString want = IniText::trimSpaces(name);
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines.at(i).kind == Kind::Section && IniText::sameName(m_lines.at(i).name, want)) return i;
    return -1;
}

int IniFile::sectionEnd(int header) const {
    int i = header + 1;
    while (i < m_lines.size() && m_lines.at(i).kind != Kind::Section) ++i;
    return i;
}

int IniFile::findKey(int header, const QString& key) const {
    const QString want = IniText::trimSpaces(key);
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (m_lines.at(i).kind == Kind::Entry && IniText::sameName(m_lines.at(i).name, want)) return i;
    return -1;
}

IniFile::Line IniFile::entryLine(const QString& key, const QString& value) {
    Line l;
    l.text = key + QLatin1Char('=') + value;
    l.eol = QStringLiteral("\r\n");
    classify(l, true);
    return l;
}

void IniFile::insertLine(int at, Line line) {
    // The line before a new one must end in a line break.
    if (at > 0 && m_lines[at - 1].eol.isEmpty()) m_lines[at - 1].eol = QStringLiteral("\r\n");
    m_lines.insert(at, std::move(line));
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) {
    if (!refresh()) return std::nullopt;
    const int h = findSection(section);
    if (h < 0) return std::nullopt;
    const int k = findKey(h, key);
    if (k < 0) return std::nullopt;
    return valueOf(m_lines.at(k));
}

QString IniFile::value(const QString& section, const QString& key, const QString& defaultValue) {
    return value(section, key).value_or(defaultValue);
}

bool IniFile::hasSection(const QString& section) { return refresh() && findSection(section) >= 0; }

QStringList IniFile::sections() {
    QStringList out;
    if (!refresh()) return out;
    for (const Line& l : std::as_const(m_lines))
        if (l.kind == Kind::Section) out.append(l.name);
    return out;
}

QStringList IniFile::keys(const QString& section) {
    QStringList out;
    const QList<Entry> entries = this->section(section);
    for (const Entry& e : entries) out.append(e.first);
    return out;
}

QList<IniFile::Entry> IniFile::section(const QString& section) {
    QList<Entry> out;
    if (!refresh()) return out;
    const int h = findSection(section);
    if (h < 0) return out;
    const int end = sectionEnd(h);
    for (int i = h + 1; i < end; ++i)
        if (m_lines.at(i).kind == Kind::Entry) out.append({m_lines.at(i).name, valueOf(m_lines.at(i))});
    return out;
}

bool IniFile::readable() { return refresh() && m_stamp.exists; }

bool IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    if (!refresh()) {
        m_lastError = m_loadError;
        return false;
    }
    const QString name = IniText::trimSpaces(key);
    const int h = findSection(section);
    if (h < 0) {
        Line header;
        header.text = QLatin1Char('[') + IniText::trimSpaces(section) + QLatin1Char(']');
        header.eol = QStringLiteral("\r\n");
        classify(header, true);
        insertLine(static_cast<int>(m_lines.size()), header);
        insertLine(static_cast<int>(m_lines.size()), entryLine(name, value));
        return save();
    }
    const int k = findKey(h, name);
    if (k >= 0) {
        // The key keeps the spelling it already has in the file.
        Line l = entryLine(m_lines.at(k).name, value);
        m_lines[k] = l;
        return save();
    }
    // After the section's last line that is not blank, so blank lines before the next section stay.
    int at = sectionEnd(h);
    while (at - 1 > h && m_lines.at(at - 1).kind == Kind::Blank) --at;
    insertLine(at, entryLine(name, value));
    return save();
}

bool IniFile::removeKey(const QString& section, const QString& key) {
    if (!refresh()) {
        m_lastError = m_loadError;
        return false;
    }
    const int h = findSection(section);
    const int k = h < 0 ? -1 : findKey(h, key);
    if (k < 0) return true;
    m_lines.removeAt(k);
    return save();
}

bool IniFile::removeSection(const QString& section) {
    if (!refresh()) {
        m_lastError = m_loadError;
        return false;
    }
    const int h = findSection(section);
    if (h < 0) return true;
    // Comment and blank lines stay, as the profile functions leave them.
    const int end = sectionEnd(h);
    for (int i = end - 1; i > h; --i)
        if (m_lines.at(i).kind == Kind::Entry) m_lines.removeAt(i);
    m_lines.removeAt(h);
    return save();
}

bool IniFile::writeSection(const QString& section, const QList<Entry>& entries) {
    if (!refresh()) {
        m_lastError = m_loadError;
        return false;
    }
    int h = findSection(section);
    if (h < 0) {
        Line header;
        header.text = QLatin1Char('[') + IniText::trimSpaces(section) + QLatin1Char(']');
        header.eol = QStringLiteral("\r\n");
        classify(header, true);
        insertLine(static_cast<int>(m_lines.size()), header);
        h = static_cast<int>(m_lines.size()) - 1;
    } else {
        const int end = sectionEnd(h);
        for (int i = end - 1; i > h; --i)
            if (m_lines.at(i).kind == Kind::Entry) m_lines.removeAt(i);
    }
    int at = h + 1;
    for (const Entry& e : entries) insertLine(at++, entryLine(IniText::trimSpaces(e.first), e.second));
    return save();
}

bool IniFile::save() {
    QByteArray bytes;
    for (const Line& l : std::as_const(m_lines)) bytes += (l.text + l.eol).toUtf8();
    QSaveFile f(m_path);
    errno = 0;
    bool ok = f.open(QIODevice::WriteOnly);
    int err = ok ? 0 : (errno ? errno : EACCES);
    if (ok) {
        ok = f.write(bytes) == bytes.size();
        if (!ok) err = errno ? errno : EIO;
    }
    if (ok) {
        ok = f.commit();
        if (!ok) err = errno ? errno : EIO;
    } else {
        f.cancelWriting();
    }
    // Either way the next access reads the file as it now is on disk.
    m_loaded = false;
    m_lastError = ok ? 0 : err;
    if (ok) {
        m_stamp = currentStamp(nullptr);
        m_loaded = m_stamp.exists;
        m_loadError = 0;
        m_racy = IniText::recentlyChanged(m_stamp.mtimeSec, m_stamp.mtimeNsec);
    }
    return ok;
}
