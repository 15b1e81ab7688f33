/*
 * Stores one saved search as keyed values in an INI file, reads it back, and turns it into a
 * plain-text summary. The writers go through write() and the readers through readINIValue(); both
 * reach the one IniFile that file() creates on first use. A writing pass runs in this order:
 * nameINI(), killLastSet(), the single writers, recordSearchCntrs() after the last folder, then
 * commit(). Numbered keys come from counters held in the object, so the order of the record calls
 * decides which key a value gets. createFriendlySpecs() reuses the readers and saves its text
 * beside the INI file.
 */
#include "search/cInifile.h"
#include "platform/AtomicFile.h"
#include "platform/PathText.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/DayCount.h"
#include "core/EntryText.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/VbConvert.h"
#include "core/cSessionOptions.h"
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>

namespace cInifileParts {
// Section names shared by writers and readers. A changed spelling makes values in files already
// saved read back as missing.
const QString kYes = QStringLiteral("SearchPathsYes");
const QString kNo = QStringLiteral("SearchPathsNo");
const QString kSync = QStringLiteral("Synchronize Folder Structures");
const QString kCrLf = QStringLiteral("\r\n");

// Pads with leading zeros up to width: digits(7, 3) is "007". A longer number is not cut, so
// digits(1234, 3) is "1234".
QString digits(qint64 n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }
// These two words are what returnBoolean() and flag() have to understand when the file is read
// back.
QString boolText(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

// A "|"-joined folder list with each folder escaped, so no name breaks the line.
QString escapeList(const QString& list) {
    // Splitting first keeps the "|" separators out of escape(); unescapeList() splits on the same
    // bars before it decodes each folder.
    QStringList parts = list.split(QLatin1Char('|'));
    for (QString& p : parts) p = EntryText::escape(p);
    return parts.join(QLatin1Char('|'));
}
QString unescapeList(const QString& list) {
    QStringList parts = list.split(QLatin1Char('|'));
    for (QString& p : parts) p = EntryText::unescape(p);
    return parts.join(QLatin1Char('|'));
}

// The words joined by " [OR] ", empty ones left out.
QString orList(const QStringList& words) {
    // {"a", "", "b"} gives "a [OR] b". If all the words are empty the result is empty too, which
    // the Novell and NTFS lines of the summary use as the sign to print nothing.
    QStringList kept;
    for (const QString& w : words)
        if (!w.isEmpty()) kept << w;
    return kept.join(QStringLiteral(" [OR] "));
}
}
using namespace cInifileParts;

cInifile::cInifile() : cObject(QStringLiteral("cInifile")) {}
cInifile::~cInifile() = default;

// Dropping m_file makes the next file() call build an IniFile for the new path. The key counters
// are left as they are; killLastSet() is what sets them back.
void cInifile::nameINI(const QString& path) {
    m_path = path;
    m_file.reset();
}

// Created on first use, so nameINI() has to come before the first read or write. The same object
// then serves the whole pass, which keeps batched values and the later commit() together.
IniFile& cInifile::file() {
    if (!m_file) m_file = std::make_unique<IniFile>(m_path, IniFile::Values::Exact);
    return *m_file;
}

// A folder of that name does not count as a saved search, nor does an empty path.
bool cInifile::iniExists() const {
    const QFileInfo info(m_path);
    return !m_path.isEmpty() && info.isFile();
}

// The counters go back to zero so that a second pass with the same object starts again at Path001
// and Field1 and does not continue the old numbering.
void cInifile::killLastSet() {
    m_textCounter = m_novellCounter = m_ntfsCounter = 0;
    m_yesCounter = m_noCounter = 0;
    file().beginBatch(true);
}

bool cInifile::commit() {
    // Cleared first, so after a success lastErrorText() does not still show the text of an earlier
    // failure.
    m_errorText.clear();
    if (file().commitBatch()) return true;
    m_errorText = QString::fromLocal8Bit(std::strerror(file().lastError()));
    return false;
}

void cInifile::write(const QString& section, const QString& key, const QString& value) {
    file().setValue(section, key, value);
}

// A missing key and a key with an empty value look the same to callers: both give an empty string.
QString cInifile::readINIValue(const QString& section, const QString& key) {
    return file().value(section, key).value_or(QString());
}

// ---- writers ----

void cInifile::saveSearchtype(const QString& code) { write(QStringLiteral("TypeSearch"), QStringLiteral("Type"), code); }

// Included and excluded folders are numbered separately from 1. Two included folders and one
// excluded become Path001 and Path002 in one section and Path001 in the other.
void cInifile::recordSearchpath(const QString& path, bool include) {
    const qint32 n = include ? ++m_yesCounter : ++m_noCounter;
    write(include ? kYes : kNo, QStringLiteral("Path") + digits(n, 3), EntryText::escape(path));
}

// Has to follow the last recordSearchpath() call: the summary reads folders from 1 up to the
// stored Counter, so a folder recorded later would be left out. With no folders the value is
// "000".
void cInifile::recordSearchCntrs() {
    write(kYes, QStringLiteral("Counter"), digits(m_yesCounter, 3));
    write(kNo, QStringLiteral("Counter"), digits(m_noCounter, 3));
}

// Expects a ";" after each pattern, because the piece behind the last ";" is not stored.
// "*.txt;*.doc;" splits into three pieces, so k is 2 and the section gets a count of 2 plus the
// keys ending in 0001 and 0002. An empty list writes nothing, not even a count.
void cInifile::writeList(const QString& section, const QString& list) {
    if (list.isEmpty()) return;
    const QStringList pieces = list.split(QLatin1Char(';'));
    const qsizetype k = pieces.size() - 1;
    write(section, section + QStringLiteral("Count"), QString::number(k));
    for (qsizetype i = 1; i <= k; ++i) write(section, section + digits(i, 4), pieces.at(i - 1).trimmed());
}

void cInifile::excludes(const QString& list) { writeList(QStringLiteral("Excludes"), list); }
void cInifile::includes(const QString& list) { writeList(QStringLiteral("Includes"), list); }

// The unit is stored as a word, and a number outside 0 to 2 writes nothing. The reader of the same
// name turns the word back into the number.
void cInifile::sizeInBytes(int unit) {
    static const char* const words[] = {"Bytes", "KBytes", "MBytes"};
    if (unit >= 0 && unit <= 2) write(QStringLiteral("SizeInBytes"), QStringLiteral("Size"), QString::fromLatin1(words[unit]));
}

// Stored as "Option0" to "Option3"; other numbers write nothing, and the reader then falls back to
// 0.
void cInifile::sizeOp(int op) {
    if (op >= 0 && op <= 3) write(QStringLiteral("SizeOp"), QStringLiteral("Size"), QStringLiteral("Option") + QString::number(op));
}

void cInifile::sizeLargest(const QString& v) { write(QStringLiteral("Size"), QStringLiteral("Largest"), v); }
void cInifile::sizeSmallest(const QString& v) { write(QStringLiteral("Size"), QStringLiteral("Smallest"), v); }
void cInifile::attributes(const QString& letters) { write(QStringLiteral("Attributes"), QStringLiteral("Attributes"), letters); }
void cInifile::compressedFilesOpt(const QString& v) { write(QStringLiteral("CompressedFiles"), QStringLiteral("Option"), v); }
void cInifile::dates(const QString& key, const QString& value) { write(QStringLiteral("DateRange"), key, value); }
void cInifile::dupSearchType(int type) { write(QStringLiteral("Duplicate"), QStringLiteral("SearchType"), QString::number(type)); }
void cInifile::useNovellAnd(const QString& v) { write(QStringLiteral("Novell"), QStringLiteral("SearchAnd"), v); }
void cInifile::useNovellOr(const QString& v) { write(QStringLiteral("Novell"), QStringLiteral("SearchOr"), v); }
void cInifile::useNTFSAnd(const QString& v) { write(QStringLiteral("NTFS"), QStringLiteral("SearchAnd"), v); }
void cInifile::useNTFSOr(const QString& v) { write(QStringLiteral("NTFS"), QStringLiteral("SearchOr"), v); }
void cInifile::syncWithFolders(bool on) { write(kSync, QStringLiteral("WithFolders"), boolText(on)); }
void cInifile::syncCheckContent(bool on) { write(kSync, QStringLiteral("CheckContent"), boolText(on)); }
void cInifile::syncOnlyDiff(bool on) { write(kSync, QStringLiteral("OnlyDiff"), boolText(on)); }
void cInifile::syncOnlyMissing(bool on) { write(kSync, QStringLiteral("OnlyMissing"), boolText(on)); }
void cInifile::syncShowOnlyIdentical(bool on) { write(kSync, QStringLiteral("ShowOnlyIdentical"), boolText(on)); }
void cInifile::folderNameSearchExact(bool on) { write(kSync, QStringLiteral("folderNameSearchExact"), boolText(on)); }

// Each call uses up the next field number, even for an empty text, which is stored as "||". The
// summary gives fields a meaning by their position, so callers must record the empty ones too and
// keep the order. unwrapField() takes the bars off again.
void cInifile::recordTextSearch(const QString& text) {
    write(QStringLiteral("TextSearch"), QStringLiteral("Field") + QString::number(++m_textCounter), QLatin1Char('|') + text + QLatin1Char('|'));
}
void cInifile::recordNovellSearch(const QString& text) {
    write(QStringLiteral("NovellSearch"), QStringLiteral("Field") + QString::number(++m_novellCounter), QLatin1Char('|') + text + QLatin1Char('|'));
}
void cInifile::recordNTFSSearch(const QString& text) {
    write(QStringLiteral("NTFSSearch"), QStringLiteral("Field") + QString::number(++m_ntfsCounter), QLatin1Char('|') + text + QLatin1Char('|'));
}
void cInifile::textSearch(const QString& text) { write(QStringLiteral("TextSearch"), QStringLiteral("TextSearch"), text); }
void cInifile::textSearchOption(int option) {
    if (option == 0 || option == 1)
        write(QStringLiteral("textSearch"), QStringLiteral("AndWithin"), QStringLiteral("Option") + QString::number(option));
}
void cInifile::dupOption(int method) { write(QStringLiteral("DuplicateOption"), QStringLiteral("Method"), QString::number(method)); }

// Writes nothing when there is no session options object. The key names must stay the same as in
// loadSessionOptions() and in the table of createFriendlySpecs().
void cInifile::saveSessionOptions() {
    cSessionOptions* o = ProcessContext::sessionOptions();
    if (!o) return;
    const QString s = QStringLiteral("SessionOptions");
    write(s, QStringLiteral("ExcludeInternetCache"), boolText(o->ExcludeInternetcache()));
    write(s, QStringLiteral("ExcludeWindows"), boolText(o->ExcludeWindows()));
    write(s, QStringLiteral("ExcludeInternetCacheDups"), boolText(o->ExcludeInternetcacheDups()));
    write(s, QStringLiteral("ExcludeWindowsDups"), boolText(o->ExcludeWindowsDups()));
    write(s, QStringLiteral("ExcludeProgramFiles"), boolText(o->ExcludeProgramFiles()));
    write(s, QStringLiteral("ExcludeRecycleBin"), boolText(o->ExcludeRecycleBin()));
    write(s, QStringLiteral("ExcludeFoldersAll"), escapeList(o->ExcludeFoldersAll()));
    write(s, QStringLiteral("ExcludeFoldersDuplicates"), escapeList(o->ExcludeFoldersDuplicates()));
}

// ---- readers ----

QString cInifile::saveSearchtype() { return readINIValue(QStringLiteral("TypeSearch"), QStringLiteral("Type")); }
// n counts from 1 and must be padded to the same three digits as in recordSearchpath(): 7 reads
// Path007.
QString cInifile::searchPathsYes(int n) { return EntryText::unescape(readINIValue(kYes, QStringLiteral("Path") + digits(n, 3))); }
QString cInifile::searchPathsNo(int n) { return EntryText::unescape(readINIValue(kNo, QStringLiteral("Path") + digits(n, 3))); }
QString cInifile::searchPathsYesCount() { return readINIValue(kYes, QStringLiteral("Counter")); }
QString cInifile::searchPathsNoCount() { return readINIValue(kNo, QStringLiteral("Counter")); }

// A missing or non-numeric count becomes "0", so callers can convert the result without an error
// and simply loop zero times.
QString cInifile::listCount(const QString& section, const QString& key) {
    const QString v = readINIValue(section, key);
    if (!VbConvert::IsNumeric(v)) return QStringLiteral("0");
    return QString::number(VbConvert::CInt(v, className()));
}
QString cInifile::excludes() { return listCount(QStringLiteral("Excludes"), QStringLiteral("ExcludesCount")); }
QString cInifile::includes() { return listCount(QStringLiteral("Includes"), QStringLiteral("IncludesCount")); }
QString cInifile::excludesPattern(int n) { return readINIValue(QStringLiteral("Excludes"), QStringLiteral("Excludes") + digits(n, 4)); }
QString cInifile::includesPattern(int n) { return readINIValue(QStringLiteral("Includes"), QStringLiteral("Includes") + digits(n, 4)); }

// "Bytes", a missing key and an unknown word all give 0. The result stays within 0 to 2, and the
// summary relies on that when it uses it as an array index.
int cInifile::sizeInBytes() {
    const QString v = readINIValue(QStringLiteral("SizeInBytes"), QStringLiteral("Size"));
    if (v == QLatin1String("KBytes")) return 1;
    if (v == QLatin1String("MBytes")) return 2;
    return 0;
}

// The loop starts at 1 because "Option0" and anything unknown share the fallback 0, for which the
// summary prints no size line.
int cInifile::sizeOp() {
    const QString v = readINIValue(QStringLiteral("SizeOp"), QStringLiteral("Size"));
    for (int i = 1; i <= 3; ++i)
        if (v == QStringLiteral("Option") + QString::number(i)) return i;
    return 0;
}

// The fallback "0" gives the summary's currency conversion a number to work on when no limit was
// stored.
QString cInifile::sizeLargest() {
    const QString v = readINIValue(QStringLiteral("Size"), QStringLiteral("Largest"));
    return v.isEmpty() ? QStringLiteral("0") : v;
}
QString cInifile::sizeSmallest() {
    const QString v = readINIValue(QStringLiteral("Size"), QStringLiteral("Smallest"));
    return v.isEmpty() ? QStringLiteral("0") : v;
}
QString cInifile::attributes() { return readINIValue(QStringLiteral("Attributes"), QStringLiteral("Attributes")); }
QString cInifile::compressedFilesOpt() { return readINIValue(QStringLiteral("CompressedFiles"), QStringLiteral("Option")); }
QString cInifile::getDates(const QString& key) { return readINIValue(QStringLiteral("DateRange"), key); }

// The empty check has to come before CBool: it makes a missing key read as false, while other
// unusable text still raises an error.
bool cInifile::flag(const QString& section, const QString& key) {
    const QString v = readINIValue(section, key);
    return !v.isEmpty() && VbConvert::CBool(v, className());
}
bool cInifile::syncWithFolders() { return flag(kSync, QStringLiteral("WithFolders")); }
bool cInifile::syncCheckContent() { return flag(kSync, QStringLiteral("CheckContent")); }
bool cInifile::syncOnlyDiff() { return flag(kSync, QStringLiteral("OnlyDiff")); }
bool cInifile::syncOnlyMissing() { return flag(kSync, QStringLiteral("OnlyMissing")); }
bool cInifile::syncShowOnlyIdentical() { return flag(kSync, QStringLiteral("ShowOnlyIdentical")); }
bool cInifile::folderNameSearchExact() { return flag(kSync, QStringLiteral("folderNameSearchExact")); }

// "|abc|" gives "abc". An empty field, stored as "||", gives an empty string, as does a missing
// key or a text shorter than three characters. A text with two bars in a row anywhere is also
// returned as empty.
QString cInifile::unwrapField(const QString& section, int n) {
    const QString v = readINIValue(section, QStringLiteral("Field") + QString::number(n));
    if (v.contains(QLatin1String("||")) || v.size() < 3) return {};
    return v.mid(1, v.size() - 2);
}
QString cInifile::loadTextSearch(int n) { return unwrapField(QStringLiteral("TextSearch"), n); }
QString cInifile::loadNovellSearch(int n) { return unwrapField(QStringLiteral("NovellSearch"), n); }
QString cInifile::loadNTFSSearch(int n) { return unwrapField(QStringLiteral("NTFSSearch"), n); }

// Only the exact text "Option1" gives 1; a missing key counts as option 0.
int cInifile::textSearchOption() {
    return readINIValue(QStringLiteral("textSearch"), QStringLiteral("AndWithin")) == QLatin1String("Option1") ? 1 : 0;
}

qint16 cInifile::dupOption() { return VbConvert::CInt(readINIValue(QStringLiteral("DuplicateOption"), QStringLiteral("Method")), className()); }

// Unlike flag(), this raises no error: whatever is not "True" in some letter case is false,
// including a missing key or a number such as "-1".
bool cInifile::returnBoolean(const QString& text) { return text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0; }

// Overwrites all eight options, not just those found in the file: a missing key switches its
// option off or empties its folder list. Does nothing when there is no session options object.
void cInifile::loadSessionOptions() {
    cSessionOptions* o = ProcessContext::sessionOptions();
    if (!o) return;
    const QString s = QStringLiteral("SessionOptions");
    o->ExcludeInternetcache(returnBoolean(readINIValue(s, QStringLiteral("ExcludeInternetCache"))));
    o->ExcludeWindows(returnBoolean(readINIValue(s, QStringLiteral("ExcludeWindows"))));
    o->ExcludeInternetcacheDups(returnBoolean(readINIValue(s, QStringLiteral("ExcludeInternetCacheDups"))));
    o->ExcludeWindowsDups(returnBoolean(readINIValue(s, QStringLiteral("ExcludeWindowsDups"))));
    o->ExcludeProgramFiles(returnBoolean(readINIValue(s, QStringLiteral("ExcludeProgramFiles"))));
    o->ExcludeRecycleBin(returnBoolean(readINIValue(s, QStringLiteral("ExcludeRecycleBin"))));
    o->ExcludeFoldersAll(unescapeList(readINIValue(s, QStringLiteral("ExcludeFoldersAll"))));
    o->ExcludeFoldersDuplicates(unescapeList(readINIValue(s, QStringLiteral("ExcludeFoldersDuplicates"))));
}

// ---- forms ----

QString cInifile::dateText(double days) { return DayCount::toDateTime(days).date().toString(QStringLiteral("M/d/yyyy")); }

// The result is midnight of the day for the two fixed forms. On failure *days keeps its old value,
// so callers must look at the return value.
bool cInifile::parseDateText(const QString& text, double* days) {
    const QString t = text.trimmed();
    // The stored form is tried before the locale gets a say, so "3/4/2024" is 4 March even where
    // the locale would put the day first.
    QDate d = QDate::fromString(t, QStringLiteral("M/d/yyyy"));
    if (!d.isValid()) d = QDate::fromString(t, Qt::ISODate);
    if (d.isValid()) {
        *days = DayCount::fromDateTime(QDateTime(d, QTime(0, 0)));
        return true;
    }
    bool ok = false;
    // Blank text skips the locale parser and leaves ok false, so it is reported as no date and not
    // as day 0.
    const double v = t.isEmpty() ? 0 : Format::parseDate(t, &ok);
    if (ok) *days = v;
    return ok;
}

QString cInifile::currencyText(double v) {
    // Below 9.0e15 a double still holds whole numbers exactly and the cast fits in 64 bits. 1200.0
    // gives "1200".
    if (v == std::floor(v) && std::abs(v) < 9.0e15) return QString::number(static_cast<qint64>(v));
    // Four decimals, then the trailing zeros go: 12.5 becomes "12.5000" and then "12.5". The text
    // has a decimal point here, so the loop stops there and zeros of the whole part stay: a large
    // whole number loses its decimals only.
    QString s = QString::number(v, 'f', 4);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    return s;
}

// ---- the readable summary ----

void cInifile::createFriendlySpecs(int currentOperation) {
    // Builds the whole text in memory as a series of numbered steps run by p, each adding its part
    // to out. The file is touched only in the last step.
    Proc p(className() + QStringLiteral("createFriendlySpecs"), ErrorPreset{true, false, false, false, false});
    p.skipRestOnceLeft();
    QString out;
    // A failing step's record carries the summary built so far.
    p.trap([&](const AppError&) -> std::optional<Proc::Outcome> {
        p.keys(QStringLiteral("SOFAR|") + out + QStringLiteral("|SOFAR"));
        // No outcome is chosen here; the handler only adds the text to the record.
        return std::nullopt;
    });
    const QString rule(30, QLatin1Char('='));
    // Adds one finished line. Steps that put a line together from pieces append to out directly
    // and must add the line end themselves.
    const auto line = [&](const QString& t) { out += t + kCrLf; };
    // A folder as the grids show it: a line break in its name must not break the summary's lines.
    const auto folder = [](const QString& path) { return PathText::shown(path); };
    p.step(1, [&] {
        line(StringTable::text(635));
        line(rule);
        out += kCrLf;
        line(QStringLiteral("  [ Session Options ]"));
    });
    // Each number is the text for "on", and the next number is the text for "off":
    // ExcludeInternetCache uses 636 or 637. The table entries must therefore stay in such pairs.
    static const struct {
        const char* key;
        int yes;
    } session[] = {{"ExcludeInternetCache", 636}, {"ExcludeInternetCacheDups", 638}, {"ExcludeWindows", 640},
                   {"ExcludeWindowsDups", 642},   {"ExcludeProgramFiles", 644},       {"ExcludeRecycleBin", 646}};
    for (const auto& s : session)
        p.step(3, [&] {
            // There is no empty check as in flag(), so this relies on saveSessionOptions() having
            // written the keys.
            const bool on = VbConvert::CBool(readINIValue(QStringLiteral("SessionOptions"), QString::fromLatin1(s.key)), className());
            line(StringTable::text(on ? s.yes : s.yes + 1));
        });
    p.step(4, [&] {
        // The folder lists come from the live session options, while the on/off lines above come
        // from the file.
        cSessionOptions* o = ProcessContext::sessionOptions();
        if (!o) return;
        for (const QString& list : {o->ExcludeFoldersAll(), o->ExcludeFoldersDuplicates()})
            for (const QString& part : list.split(QLatin1Char('|')))
                if (!part.isEmpty()) line(StringTable::text(648) + folder(EntryText::unescapePath(part)));
    });
    // Read once, outside the steps, because both the search type line and the duplicate method
    // depend on it.
    const QString type = readINIValue(QStringLiteral("TypeSearch"), QStringLiteral("Type"));
    p.step(5, [&] {
        line(rule);
        out += kCrLf;
        line(QStringLiteral("  [ Search Options ]"));
        line(rule);
        static const QHash<QString, QString> labels{
            {QStringLiteral("1"), QStringLiteral("Duplicates")},
            {QStringLiteral("2"), QStringLiteral("Find Files")},
            {QStringLiteral("9"), QStringLiteral("Word Duplicate Content")},
            {QStringLiteral("21"), QStringLiteral("Build Dependency List")},
            {QStringLiteral("22"), QStringLiteral("Applications Search")},
            {QStringLiteral("23"), QStringLiteral("Office Documents")},
            {QStringLiteral("24"), QStringLiteral("Files by Type")},
            {QStringLiteral("25"), QStringLiteral("Folder Syncronization")},
            {QStringLiteral("26"), QStringLiteral("Folder Structure")},
            {QStringLiteral("27"), QStringLiteral("Shortcut Links")},
            {QStringLiteral("30"), QStringLiteral("MP3 Duplicate Content")}};
        // An unknown code has no label, so the line then ends after the colon. The line end is
        // added further down because type 25 puts its option lines in between.
        out += QStringLiteral("Search Type: ") + labels.value(type);
        if (type == QLatin1String("25")) {
            out += kCrLf;
            if (syncWithFolders()) line(QStringLiteral("  Include Sub Folders"));
            if (syncCheckContent()) line(QStringLiteral("  Compare Content"));
            if (syncOnlyDiff()) line(QStringLiteral("  Only Different or Missing"));
            if (syncOnlyMissing()) line(QStringLiteral("  Show Missing"));
            if (syncShowOnlyIdentical()) line(QStringLiteral("  Show Only Identical"));
        }
        out += kCrLf + kCrLf;
    });
    p.step(9, [&] {
        if (type != QLatin1String("1")) return;
        static const char* const methods[] = {"Identical File Names", "Exact Duplicates", "Identical Content", "non-Type Specific"};
        out += QStringLiteral("Duplicate Search Type: ");
        // Read directly and not through dupOption(), which raises an error for a missing value;
        // toInt() just leaves ok false and no method is printed.
        const QString m = readINIValue(QStringLiteral("DuplicateOption"), QStringLiteral("Method"));
        bool ok = false;
        const int k = m.toInt(&ok);
        if (ok && k >= 0 && k <= 3) line(QString::fromLatin1(methods[k]));
    });
    p.step(10, [&] {
        const qint32 n = VbConvert::CLng(readINIValue(kYes, QStringLiteral("Counter")), className());
        // The wording follows the operation passed in, not the type stored in the file.
        const bool sync = currentOperation == 25;
        for (qint32 i = 1; i <= n; ++i)
            line(sync ? QStringLiteral("Synchronization Folder %1: ").arg(i) + folder(searchPathsYes(i))
                      : QStringLiteral("Search Folder ") + Format::thousands(i) + QStringLiteral(": ") + folder(searchPathsYes(i)));
    });
    p.step(11, [&] {
        const qint32 n = VbConvert::CLng(readINIValue(kNo, QStringLiteral("Counter")), className());
        for (qint32 i = 1; i <= n; ++i)
            line(QStringLiteral("Excluded Search Folder ") + Format::thousands(i) + QStringLiteral(": ") + folder(searchPathsNo(i)));
        out += kCrLf;
    });
    p.step(13, [&] {
        // The words come out in table order, not in the order of the stored letters: "RH" gives
        // "Hidden ReadOnly ".
        const QString a = attributes();
        if (a.isEmpty()) return;
        static const struct {
            char letter;
            const char* word;
        } words[] = {{'N', "Normal "}, {'H', "Hidden "}, {'S', "System "}, {'R', "ReadOnly "},
                     {'A', "Archive "}, {'C', "Compressed "}, {'E', "I dunno "}, {'D', "I dunno "}};
        out += QStringLiteral("Selected Attributes: ");
        for (const auto& w : words)
            if (a.contains(QLatin1Char(w.letter))) out += QString::fromLatin1(w.word);
        out += kCrLf;
    });
    p.step(14, [&] {
        static const char* const units[] = {"Bytes", "KBytes", "MBytes"};
        static const double divisors[] = {1.0, 1024.0, 1048576.0};
        const int unit = sizeInBytes();
        const QString u = QString::fromLatin1(units[unit]);
        // Converts the stored amount to the chosen unit and rounds to a whole number. In the
        // default rounding mode halves go to the even neighbour: 2621440 in MBytes is 2.5 and
        // shows as 2.
        const auto amount = [&](const QString& v) {
            return Format::thousands(static_cast<qint64>(std::nearbyint(VbConvert::CCur(v, className()) / divisors[unit]))) +
                   QLatin1Char(' ') + u;
        };
        // "Larger than" uses the lower limit, which is stored as Smallest, and "Smaller than" uses
        // the upper one, Largest. Option 0 prints nothing.
        switch (sizeOp()) {
        case 1: line(QStringLiteral("Files Larger than ") + amount(sizeSmallest())); break;
        case 2: line(QStringLiteral("Files Smaller than ") + amount(sizeLargest())); break;
        case 3: line(QStringLiteral("Files Between ") + amount(sizeSmallest()) + QStringLiteral(" and ") + amount(sizeLargest())); break;
        default: break;
        }
    });
    p.step(15, [&] {
        // The first pass lists the included patterns and the second the excluded ones; a pass
        // without patterns leaves no label behind.
        for (int pass = 0; pass < 2; ++pass) {
            const int n = VbConvert::CInt(pass == 0 ? includes() : excludes(), className());
            if (n <= 0) continue;
            out += pass == 0 ? QStringLiteral("Included Patterns: ") : QStringLiteral("Excluded Patterns: ");
            for (int i = 1; i <= n; ++i) out += (pass == 0 ? includesPattern(i) : excludesPattern(i)) + QStringLiteral("  ");
            out += kCrLf;
        }
    });
    p.step(17, [&] {
        const QString z = compressedFilesOpt();
        bool ok = false;
        const int bits = z.toInt(&ok);
        // Accepts only the plain decimal form of 1 to 15: "07" is refused because it differs from
        // "7". Each of the four bits then selects one text, so 5 prints texts 649 and 651.
        if (!ok || z != QString::number(bits) || bits < 1 || bits > 15) return;
        for (int b = 0; b < 4; ++b)
            if (bits & (1 << b)) line(StringTable::text(649 + b));
    });
    p.step(18, [&] {
        static const char* const kinds[] = {"Accessed", "Created", "Modified"};
        for (int k = 0; k < 3; ++k) {
            const QString kind = QString::fromLatin1(kinds[k]);
            const QString choice = getDates(kind);
            // Each kind owns four consecutive texts: 653 to 656 for Accessed, 657 to 660 for
            // Created, 661 to 664 for Modified.
            const int base = 653 + 4 * k;
            // "All" means no limit and prints nothing. A choice that matches none of the fixed
            // periods below is shown as a range, with dates from keys such as AccessedDateFrom and
            // AccessedDateTo.
            if (choice == QLatin1String("All")) continue;
            if (choice == QLatin1String("Today")) line(StringTable::text(base));
            else if (choice == QLatin1String("Last 7 Days")) line(StringTable::text(base + 1));
            else if (choice == QLatin1String("Last 30 Days")) line(StringTable::text(base + 2));
            else
                line(StringTable::text(base + 3) + getDates(kind + QStringLiteral("DateFrom")) + QStringLiteral(" and ") +
                     getDates(kind + QStringLiteral("DateTo")));
        }
    });
    p.step(19, [&] {
        QStringList t;
        // List positions are one below the field numbers: t[0] is Field1, t[5] is Field6 and t[6]
        // is Field7.
        for (int i = 1; i <= 7; ++i) t << loadTextSearch(i);
        bool any = false;
        for (const QString& w : t) any = any || !w.isEmpty();
        if (!any) return;
        out += QStringLiteral("Text Search: ");
        // A filled Field6 switches from an OR list to an AND search, and the option decides what
        // Field7 is. With "tax", "2020" and "50" in fields 1, 6 and 7, option 1 prints "tax [AND]
        // 2020 WITHIN 50 Characters"; option 0 prints "tax [AND] 2020 [AND] 50".
        if (!t[5].isEmpty() && textSearchOption() == 1) {
            out += t[0] + QStringLiteral(" [AND] ") + t[5] + QStringLiteral(" WITHIN ") + t[6] + QStringLiteral(" Characters");
        } else if (!t[5].isEmpty()) {
            out += t[0] + QStringLiteral(" [AND] ") + t[5];
            if (!t[6].isEmpty()) out += QStringLiteral(" [AND] ") + t[6];
        } else {
            // Without Field6 only the first five fields are joined, so Field7 is not shown.
            out += orList(t.mid(0, 5));
        }
        out += kCrLf;
    });
    p.step(20, [&] {
        // Joins three fields in a row, starting at from, and prints no line when all three are
        // empty. Novell fields 1 to 3 hold owners and 4 to 6 the accessed names, so the order of
        // the recordNovellSearch() calls matters.
        const auto block = [&](const QString& label, auto reader, int from) {
            QStringList w;
            for (int i = from; i < from + 3; ++i) w << (this->*reader)(i);
            const QString joined = orList(w);
            if (!joined.isEmpty()) line(label + joined);
        };
        block(QStringLiteral("Novell Owner:"), &cInifile::loadNovellSearch, 1);
        block(QStringLiteral("Novell Accessed:"), &cInifile::loadNovellSearch, 4);
        block(QStringLiteral("File Owner:"), &cInifile::loadNTFSSearch, 1);
    });
    // Without this check a summary cut short by a failed step could still be saved over the
    // previous one.
    if (p.left()) return;
    // Replaced only by a complete new summary.
    p.step(21, [&] {
        // The trimming works on a copy, so a failed save still records out as it was built.
        QString text = out;
        while (text.endsWith(QLatin1Char(' '))) text.chop(1);
        text += kCrLf;
        // The name is fixed, so all INI files in one folder share a single summary, and the latest
        // one replaces the one before.
        const QString path = QFileInfo(m_path).absolutePath() + QStringLiteral("/LastSearch.txt");
        // A non-zero result is a system error number. Throwing it makes a failed save go through
        // the same error handling as the other steps.
        if (const int err = AtomicFile::save(QFile::encodeName(path), text.toUtf8())) throw AppError::fromErrno(err, className());
    });
}
