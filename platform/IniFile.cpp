/*
 * Keeps an ini file as a list of its lines, so that an edit changes single lines and the others
 * are written back with the bytes they had. Lookups start with refresh, which parses the file
 * again when its stamp or bytes changed; edits change m_sections and end in save, which writes the
 * whole file. Between beginBatch and commitBatch both return at once and edits gather in memory.
 * addDefault changes memory only, until the next save. Section 0 holds the lines before the first
 * header; each later section starts with its header line, so its entries start at index 1.
 */
#include "platform/IniFile.h"
#include "platform/AtomicFile.h"
#include "platform/IniLineScanner.h"
#include "platform/PathText.h"
#include <QFile>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <sys/stat.h>

namespace IniText {

// Totals over the IniFile objects of the process. A refresh that finds the same bytes adds no
// parse, while a save that fails is still counted.
std::atomic<qint64> parses{0};
std::atomic<qint64> saves{0};

// Blanks the reader skips around names and values in the file.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v'; }
bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\v'; }

// Unlike QString::trimmed, this leaves other white space, such as a no-break space, in place.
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

// Names are compared by their case-folded text.
QString folded(const QString& name) { return name.toCaseFolded(); }

// FNV-1a over the UTF-16 units of a folded name; names of plain ASCII bytes hash alike without
// being decoded.
constexpr quint32 kFnvBasis = 2166136261u;
constexpr quint32 kFnvPrime = 16777619u;

// Must give the same number as nameHash, since findKey hashes the wanted name here and indexKeys
// the names in the file there. Overflow wraps, as FNV expects; "a" gives 0xE40C292C either way.
quint32 hashUnits(QStringView folded) {
    quint32 h = kFnvBasis;
    for (QChar c : folded) h = (h ^ c.unicode()) * kFnvPrime;
    return h;
}

bool isAscii(const char* d, qsizetype n) {
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<uchar>(d[i]) >= 0x80) return false;
    return true;
}

// For ASCII this equals Unicode case folding, which the shortcuts in nameHash and nameIs rely on.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

using LineScanner = IniLineScanner;

// The UTF-8 byte order mark. parse keeps it apart from the lines, so that a header right behind it
// is still seen as one, and save puts it back.
const char* const kBom = "\xEF\xBB\xBF";

// File times tick coarsely: a file changed within the last moments may change again without its
// stamp changing, so the bytes of such a file are compared on every access until it has aged.
bool recentlyChanged(qint64 mtimeSec, qint64 mtimeNsec) {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const qint64 ageNs = (static_cast<qint64>(now.tv_sec) - mtimeSec) * 1000000000LL + (now.tv_nsec - mtimeNsec);
    // Two seconds. A time stamp in the future gives a negative age and so counts as recent too.
    return ageNs < 2000000000LL;
}

}

IniFile::IniFile(QString path, Values mode) : m_path(std::move(path)), m_mode(mode) { m_sections.append(Section{}); }

qint64 IniFile::parseCount() { return IniText::parses.load(); }
qint64 IniFile::saveCount() { return IniText::saves.load(); }

// stat follows symbolic links, so the stamp is that of the target. Device and inode reveal a file
// replaced by another of equal size and time.
IniFile::Stamp IniFile::currentStamp(int* err) const {
    Stamp s;
    struct stat st {};
    const QByteArray p = PathText::encode(m_path);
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

// The file's bytes; false with m_loadError set when it exists but cannot be read.
bool IniFile::readFile(const Stamp& now, int err, QByteArray* bytes) {
    bytes->clear();
    if (!now.exists) {
        // A missing file or folder reads as an empty file, so that a first save can create it.
        // Other errors, such as EACCES, are kept and stop the edits. The caller must have set
        // m_loadError to 0.
        if (err != ENOENT && err != ENOTDIR) m_loadError = err;
        return m_loadError == 0;
    }
    if (now.dir) {
        m_loadError = EISDIR;
        return false;
    }
    QFile f(m_path);
    // Cleared so that an open that fails without setting errno reports EACCES and not some older
    // error.
    errno = 0;
    if (!f.open(QIODevice::ReadOnly)) {
        m_loadError = errno ? errno : EACCES;
        return false;
    }
    *bytes = f.readAll();
    // readAll can return part of the file. Those bytes are dropped, or a later save would cut the
    // file down to them.
    if (f.error() != QFileDevice::NoError) {
        m_loadError = errno ? errno : EIO;
        bytes->clear();
        return false;
    }
    return true;
}

// Reads the file again when it changed since it was parsed. False when it exists but cannot be read.
bool IniFile::refresh() {
    // During a batch the lines in memory count; reading again would lose its edits.
    if (m_batch) return true;
    int err = 0;
    const Stamp now = currentStamp(&err);
    // A known failure is also answered from memory while the stamp stays the same.
    if (m_loaded && now == m_stamp && (!m_racy || m_loadError != 0)) return m_loadError == 0;
    // m_loaded is false after cancelBatch or a failed save. The lines may then differ from
    // m_buffer, so equal bytes must not stop the parse.
    const bool sameStamp = m_loaded && now == m_stamp;
    m_loadError = 0;
    QByteArray bytes;
    const bool read = readFile(now, err, &bytes);
    // The comparison is with the bytes last parsed, not with the lines, so defaults not saved yet
    // stay. m_racy is worked out again, which ends these extra reads once the file is two seconds
    // old.
    if (read && sameStamp && bytes == m_buffer) {
        m_racy = IniText::recentlyChanged(now.mtimeSec, now.mtimeNsec);
        return true;
    }
    // Goes before any change to m_buffer, because parsed lines point into its bytes.
    m_sections.clear();
    m_sectionIndex.clear();
    m_stamp = now;
    m_loaded = true;
    m_racy = false;
    if (!read) {
        // Section 0 must exist even for an unreadable file, as lookups and edits count sections
        // from 1.
        m_sections.append(Section{});
        m_buffer.clear();
        m_bom.clear();
        return false;
    }
    parse(std::move(bytes));
    m_racy = now.exists && IniText::recentlyChanged(now.mtimeSec, now.mtimeNsec);
    // Defaults not saved yet go into the file as it now is, where it still lacks them.
    for (const Default& d : std::as_const(m_unsaved)) put(d.section, d.key, d.value, true);
    return true;
}

// Cuts the bytes into lines and sorts them into sections, in two passes. No line is rejected: what
// is neither blank, comment nor header is kept as an entry or, before the first header, as an
// outside line.
void IniFile::parse(QByteArray bytes) {
    ++IniText::parses;
    m_sections.clear();
    m_sectionIndex.clear();
    m_buffer = std::move(bytes);
    const char* d = m_buffer.constData();
    const qsizetype n = m_buffer.size();
    const qsizetype first = n >= 3 && std::memcmp(d, IniText::kBom, 3) == 0 ? 3 : 0;
    m_bom = m_buffer.left(first);
    qsizetype start = 0, length = 0;
    Eol eol = Eol::None;

    // A first pass counts the lines of each section, so each list is made once at its size.
    QList<qsizetype> counts{0};
    IniText::LineScanner count(m_buffer, first);
    while (count.next(&start, &length, &eol, Eol::None, Eol::Cr, Eol::Lf, Eol::CrLf)) {
        qsizetype b = start;
        while (b < start + length && IniText::isBlank(d[b])) ++b;
        // Must recognise a header just as classify does, or the counts would belong to other
        // sections. The header is counted in its own section: the lines a=1, [x], b=2 give 1 and
        // 2.
        if (b < start + length && d[b] == '[') counts.append(0);
        ++counts.last();
    }
    m_sections.reserve(counts.size());
    m_sections.append(Section{});
    m_sections.last().lines.reserve(counts.at(0));

    IniText::LineScanner scan(m_buffer, first);
    while (scan.next(&start, &length, &eol, Eol::None, Eol::Cr, Eol::Lf, Eol::CrLf)) {
        Line line;
        // The line shares m_buffer's memory instead of copying it, so m_buffer must stay unchanged
        // as long as such lines exist. Lines made by entryLine and headerLine own their bytes.
        line.bytes = QByteArray::fromRawData(d + start, length);
        line.eol = eol;
        // More than one section means that a header has been seen.
        classify(line, m_sections.size() > 1);
        if (line.kind == Kind::Section) {
            m_sections.append(Section{});
            m_sections.last().lines.reserve(counts.at(m_sections.size() - 1));
        }
        m_sections.last().lines.append(std::move(line));
    }
    indexSections();
}

// Stores the name and value as positions in the line, whose bytes stay as they are. "  Key = a=b"
// gives nameFrom 2, nameLength 3 and valueFrom 7: the first '=' ends the name, later ones belong
// to the value.
void IniFile::classify(Line& line, bool inSection) {
    const char* d = line.bytes.constData();
    const qsizetype n = line.bytes.size();
    auto trim = [d](qsizetype& b, qsizetype& e) {
        while (b < e && IniText::isBlank(d[b])) ++b;
        while (e > b && IniText::isBlank(d[e - 1])) --e;
    };
    qsizetype b = 0, e = n;
    trim(b, e);
    line.nameFrom = 0;
    line.nameLength = 0;
    line.valueFrom = -1;
    if (b == e) {
        line.kind = Kind::Blank;
    } else if (d[b] == ';') {
        line.kind = Kind::Comment;
    } else if (d[b] == '[') {
        line.kind = Kind::Section;
        // Without a closing bracket the name runs to the end of the line. Text behind the bracket
        // is not part of the name but stays in the file.
        const qsizetype close = line.bytes.indexOf(']', b + 1);
        qsizetype nb = b + 1, ne = close < 0 ? e : close;
        trim(nb, ne);
        line.nameFrom = nb;
        line.nameLength = ne - nb;
    } else {
        line.kind = inSection ? Kind::Entry : Kind::Outside;
        const qsizetype eq = line.bytes.indexOf('=');
        // The whole text is the name, and valueFrom stays -1 to tell "key" from "key=".
        if (eq < 0) {
            line.nameFrom = b;
            line.nameLength = e - b;
        } else {
            qsizetype nb = 0, ne = eq;
            trim(nb, ne);
            line.nameFrom = nb;
            line.nameLength = ne - nb;
            line.valueFrom = eq + 1;
        }
    }
}

QString IniFile::nameOf(const Line& line) {
    return QString::fromUtf8(line.bytes.constData() + line.nameFrom, line.nameLength);
}

// A line without '=' gives a null string. Unless the mode is Exact, outer blanks and then one pair
// of equal quotes go: "a b" in quotes gives a b, and blanks inside the quotes stay. A lone quote
// mark is kept, hence the test for two characters.
QString IniFile::valueOf(const Line& line) const {
    if (line.valueFrom < 0) return QString();
    const QString raw = QString::fromUtf8(line.bytes.constData() + line.valueFrom, line.bytes.size() - line.valueFrom);
    if (m_mode == Values::Exact) return raw;
    QString v = IniText::trimBlanks(raw);
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front()) v = v.mid(1, v.size() - 2);
    return v;
}

// Of sections with the same name the first is found; later ones stay in the file. Needed again
// after a section is removed, as the indexes behind it shift.
void IniFile::indexSections() {
    m_sectionIndex.clear();
    for (int i = 1; i < m_sections.size(); ++i) {
        const QString name = IniText::folded(nameOf(m_sections.at(i).lines.first()));
        if (!m_sectionIndex.contains(name)) m_sectionIndex.insert(name, i);
    }
}

quint32 IniFile::nameHash(const Line& line) {
    const char* d = line.bytes.constData() + line.nameFrom;
    // A name outside ASCII can fold to an ASCII one, as the Kelvin sign does to "k", so it is
    // hashed by its folded text to land in the same slot.
    if (!IniText::isAscii(d, line.nameLength)) return IniText::hashUnits(IniText::folded(nameOf(line)));
    quint32 h = IniText::kFnvBasis;
    for (qsizetype i = 0; i < line.nameLength; ++i) h = (h ^ static_cast<uchar>(IniText::lowerAscii(d[i]))) * IniText::kFnvPrime;
    return h;
}

// `folded` must already be case-folded. Lengths are compared only for ASCII, where one byte is one
// UTF-16 unit.
bool IniFile::nameIs(const Line& line, QStringView folded) {
    const char* d = line.bytes.constData() + line.nameFrom;
    if (!IniText::isAscii(d, line.nameLength)) return IniText::folded(nameOf(line)) == folded;
    if (line.nameLength != folded.size()) return false;
    for (qsizetype i = 0; i < line.nameLength; ++i)
        if (folded.at(i) != QLatin1Char(IniText::lowerAscii(d[i]))) return false;
    return true;
}

bool IniFile::sameName(const Line& a, const Line& b) { return nameIs(a, IniText::folded(nameOf(b))); }

// Returns the slot holding the name or, when it is absent, the free slot where it belongs; a
// negative `line` tells them apart. The size must be a power of two for the mask, and one slot
// must be free or the search would not end. With 16 slots, hash 0x2F starts at slot 15 and goes on
// at 0.
template <typename Same>
qsizetype IniFile::probe(const Section& s, quint32 hash, Same same) {
    const qsizetype mask = s.keySlots.size() - 1;
    for (qsizetype i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = s.keySlots.at(i);
        if (slot.line < 0 || (slot.hash == hash && same(s.lines.at(slot.line)))) return i;
    }
}

void IniFile::indexKeys(Section& s) {
    qsizetype entries = 0;
    for (const Line& l : std::as_const(s.lines))
        if (l.kind == Kind::Entry) ++entries;
    // At most half full after a rebuild: 20 entries get 64 slots, since 32 is less than 40.
    qsizetype size = 16;
    while (size < entries * 2) size *= 2;
    s.keySlots = QList<Slot>(size);
    s.keyCount = 0;
    s.indexed = true;
    for (qsizetype i = 1; i < s.lines.size(); ++i) {
        const Line& line = s.lines.at(i);
        if (line.kind != Kind::Entry) continue;
        const quint32 h = nameHash(line);
        const qsizetype at = probe(s, h, [&](const Line& other) { return sameName(other, line); });
        // The first entry of a name wins.
        if (s.keySlots.at(at).line >= 0) continue;
        s.keySlots[at] = Slot{h, static_cast<qint32>(i)};
        ++s.keyCount;
    }
}

// The line must already be in the section and its name must be new. A section without an index
// needs nothing, since findKey builds one on demand.
void IniFile::addKey(Section& s, qsizetype line) {
    if (!s.indexed) return;
    // Rebuilds above three quarters full: 16 slots take 12 keys, and the 13th leads to 32.
    // indexKeys finds the new line itself, hence the return.
    if ((s.keyCount + 1) * 4 > s.keySlots.size() * 3) {
        indexKeys(s);
        return;
    }
    const Line& l = s.lines.at(line);
    const quint32 h = nameHash(l);
    const qsizetype at = probe(s, h, [&](const Line& other) { return sameName(other, l); });
    s.keySlots[at] = Slot{h, static_cast<qint32>(line)};
    ++s.keyCount;
}

int IniFile::findSection(const QString& name) const {
    return m_sectionIndex.value(IniText::folded(IniText::trimSpaces(name)), -1);
}

// Gives the line index of the key's first entry, or -1. It holds only until lines are inserted or
// removed before it. `section` must come from findSection or appendSection.
qsizetype IniFile::findKey(int section, const QString& key) {
    Section& s = m_sections[section];
    if (!s.indexed) indexKeys(s);
    const QString folded = IniText::folded(IniText::trimSpaces(key));
    const qsizetype at = probe(s, IniText::hashUnits(folded), [&](const Line& l) { return nameIs(l, folded); });
    return s.keySlots.at(at).line;
}

// classify fills in the positions, so a new line can be searched and read like a parsed one.
IniFile::Line IniFile::entryLine(const QByteArray& key, const QString& value) {
    Line l;
    l.bytes = key + '=' + value.toUtf8();
    l.eol = Eol::CrLf;
    classify(l, true);
    return l;
}

IniFile::Line IniFile::headerLine(const QString& name) {
    Line l;
    l.bytes = '[' + name.toUtf8() + ']';
    l.eol = Eol::CrLf;
    classify(l, true);
    return l;
}

// Section 0 is often empty, so the search goes backwards past sections without lines; null means
// that there is no line at all.
IniFile::Line* IniFile::lastLine() {
    for (qsizetype i = m_sections.size() - 1; i >= 0; --i)
        if (!m_sections.at(i).lines.isEmpty()) return &m_sections[i].lines.last();
    return nullptr;
}

int IniFile::appendSection(const QString& name) {
    // The line before a new one must end in a line break.
    if (Line* last = lastLine(); last && last->eol == Eol::None) last->eol = Eol::CrLf;
    Section s;
    s.lines.append(headerLine(name));
    m_sections.append(std::move(s));
    const int at = static_cast<int>(m_sections.size()) - 1;
    // The name is read back from the header line, so the index matches what indexSections would
    // build.
    const QString key = IniText::folded(nameOf(m_sections.at(at).lines.first()));
    if (!m_sectionIndex.contains(key)) m_sectionIndex.insert(key, at);
    return at;
}

// Leaves the key index alone: the caller must call addKey or clear `indexed`.
void IniFile::insertLine(int section, qsizetype at, Line line) {
    QList<Line>& lines = m_sections[section].lines;
    // Without a line break the new line would run on from the one before it.
    if (at > 0 && lines.at(at - 1).eol == Eol::None) lines[at - 1].eol = Eol::CrLf;
    lines.insert(at, std::move(line));
}

// Changes memory only and returns whether a line was added or replaced; saving is up to the
// caller.
bool IniFile::put(const QString& section, const QString& key, const QString& value, bool onlyIfMissing) {
    const QString name = IniText::trimSpaces(key);
    int si = findSection(section);
    if (si < 0) {
        si = appendSection(IniText::trimSpaces(section));
        insertLine(si, 1, entryLine(name.toUtf8(), value));
        return true;
    }
    const qsizetype k = findKey(si, name);
    Section& s = m_sections[si];
    if (k >= 0) {
        if (onlyIfMissing) return false;
        // The key keeps the spelling it already has in the file.
        const Line& old = s.lines.at(k);
        // Name and position stay the same, so the key's slot remains valid.
        s.lines[k] = entryLine(old.bytes.mid(old.nameFrom, old.nameLength), value);
        return true;
    }
    // After the section's last line that is not blank, so blank lines before the next section
    // stay; only blank lines follow it, so the index of the entries still holds.
    qsizetype at = s.lines.size();
    while (at - 1 > 0 && s.lines.at(at - 1).kind == Kind::Blank) --at;
    // For a header, one entry and two blank lines, `at` goes from 4 to 2. addKey comes second
    // because it reads the line at that place.
    insertLine(si, at, entryLine(name.toUtf8(), value));
    addKey(s, at);
    return true;
}

// Empty for an unreadable file, a missing section or a missing key. A key without '=' counts as
// present and yields a null string, so the default of the overload below is not used for it.
std::optional<QString> IniFile::value(const QString& section, const QString& key) {
    if (!refresh()) return std::nullopt;
    const int si = findSection(section);
    if (si < 0) return std::nullopt;
    const qsizetype k = findKey(si, key);
    if (k < 0) return std::nullopt;
    return valueOf(m_sections.at(si).lines.at(k));
}

QString IniFile::value(const QString& section, const QString& key, const QString& defaultValue) {
    return value(section, key).value_or(defaultValue);
}

bool IniFile::hasSection(const QString& section) { return refresh() && findSection(section) >= 0; }

// In file order, with repeated names listed each time.
QStringList IniFile::sections() {
    QStringList out;
    if (!refresh()) return out;
    for (int i = 1; i < m_sections.size(); ++i) out.append(nameOf(m_sections.at(i).lines.first()));
    return out;
}

QStringList IniFile::keys(const QString& section) {
    QStringList out;
    const QList<Entry> entries = this->section(section);
    for (const Entry& e : entries) out.append(e.first);
    return out;
}

// Lists repeated keys too, where `value` sees only the first.
QList<IniFile::Entry> IniFile::section(const QString& section) {
    QList<Entry> out;
    if (!refresh()) return out;
    const int si = findSection(section);
    if (si < 0) return out;
    for (const Line& l : m_sections.at(si).lines)
        if (l.kind == Kind::Entry) out.append({nameOf(l), valueOf(l)});
    return out;
}

// refresh also succeeds for a missing file, hence the second test.
bool IniFile::readable() { return refresh() && m_stamp.exists; }

int IniFile::readError() {
    refresh();
    return m_loadError;
}

bool IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    // An unreadable file leaves no lines in memory, so saving now would replace its contents with
    // this one entry.
    if (!refresh()) {
        m_lastError = m_loadError;
        return false;
    }
    put(section, key, value, false);
    return save();
}

bool IniFile::addDefault(const QString& section, const QString& key, const QString& value) {
    if (!refresh()) {
        m_lastError = m_loadError;
        return false;
    }
    // Remembered so that refresh can put the default in again after a new parse. A key already
    // there is left alone and also gives true.
    if (put(section, key, value, true)) m_unsaved.append({section, key, value});
    return true;
}

bool IniFile::flush() {
    if (m_unsaved.isEmpty()) return true;
    if (!refresh()) {
        // Defaults that cannot be saved are not kept: the next read asks for them again.
        m_unsaved.clear();
        m_lastError = m_loadError;
        return false;
    }
    return save();
}

bool IniFile::removeKey(const QString& section, const QString& key) {
    if (!refresh()) {
        m_lastError = m_loadError;
        return false;
    }
    const int si = findSection(section);
    const qsizetype k = si < 0 ? -1 : findKey(si, key);
    // A key that is not there counts as removed, and nothing is written.
    if (k < 0) return true;
    Section& s = m_sections[si];
    s.lines.removeAt(k);
    // The lines behind it moved up by one, and a repeated key further down may now be the first,
    // so the index is built anew.
    s.indexed = false;
    return save();
}

bool IniFile::removeSection(const QString& section) {
    if (!refresh()) {
        m_lastError = m_loadError;
        return false;
    }
    const int si = findSection(section);
    if (si < 0) return true;
    // Comment and blank lines stay, as the profile functions leave them; they now close the
    // section before, so its entries keep their places.
    QList<Line> kept;
    const QList<Line>& lines = m_sections.at(si).lines;
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (lines.at(i).kind != Kind::Entry) kept.append(lines.at(i));
    // `lines` refers to the removed section and must not be used from here on. `si` is at least 1,
    // so the section before it exists.
    m_sections.removeAt(si);
    m_sections[si - 1].lines.append(kept);
    indexSections();
    return save();
}

bool IniFile::writeSection(const QString& section, const QList<Entry>& entries) {
    if (!refresh()) {
        m_lastError = m_loadError;
        return false;
    }
    int si = findSection(section);
    if (si < 0) {
        si = appendSection(IniText::trimSpaces(section));
    } else {
        QList<Line>& lines = m_sections[si].lines;
        // Runs backwards so that a removal does not shift lines still to be visited. Comments and
        // blank lines stay and end up below the new entries.
        for (qsizetype i = lines.size() - 1; i > 0; --i)
            if (lines.at(i).kind == Kind::Entry) lines.removeAt(i);
    }
    qsizetype at = 1;
    for (const Entry& e : entries) insertLine(si, at++, entryLine(IniText::trimSpaces(e.first).toUtf8(), e.second));
    m_sections[si].indexed = false;
    return save();
}

void IniFile::beginBatch(bool fromScratch) {
    // Must come before m_batch is set, which turns refresh into a no-op.
    if (!fromScratch) refresh();
    m_batch = true;
    if (fromScratch) {
        // From scratch, the commit writes only what the batch put in; the old lines and byte order
        // mark are gone.
        m_sections.clear();
        m_sectionIndex.clear();
        m_sections.append(Section{});
        m_buffer.clear();
        m_bom.clear();
        m_loadError = 0;
    }
}

bool IniFile::commitBatch() {
    if (!m_batch) return true;
    // Cleared first, since save does nothing during a batch.
    m_batch = false;
    return save();
}

void IniFile::cancelBatch() {
    m_batch = false;
    // Makes the next refresh parse the file even if its stamp is unchanged, which discards the
    // batch's edits.
    m_loaded = false;
}

bool IniFile::save() {
    if (m_batch) return true;
    ++IniText::saves;
    auto eolText = [](Eol e) -> QByteArrayView {
        switch (e) {
        case Eol::CrLf: return "\r\n";
        case Eol::Cr: return "\r";
        case Eol::Lf: return "\n";
        // A last line without a line break is written without one.
        case Eol::None: break;
        }
        return {};
    };
    qsizetype total = m_bom.size();
    for (const Section& s : std::as_const(m_sections))
        for (const Line& l : s.lines) total += l.bytes.size() + eolText(l.eol).size();
    QByteArray bytes;
    bytes.reserve(total);
    bytes += m_bom;
    for (const Section& s : std::as_const(m_sections))
        for (const Line& l : s.lines) {
            bytes += l.bytes;
            bytes += eolText(l.eol);
        }

    const int err = AtomicFile::save(QFile::encodeName(m_path), bytes);
    const bool ok = err == 0;
    // Emptied after a failure too, so these defaults are not put in again by the next parse.
    m_unsaved.clear();
    m_lastError = ok ? 0 : err;
    // After a failed save the next access reads the file as it is on disk; after a good one the
    // lines in memory are the file, whatever its time stamp says.
    m_loaded = false;
    if (ok) {
        // m_buffer still holds the bytes last parsed, because untouched lines point into it. It no
        // longer equals the file, and clearing m_racy keeps refresh from comparing the two while
        // the stamp is the same.
        m_stamp = currentStamp(nullptr);
        m_loaded = m_stamp.exists;
        m_loadError = 0;
        m_racy = false;
    }
    return ok;
}
