/*
 * Reads the name table of a TrueType file into labelled text rows and shows a sample of the font
 * in a text box. Loading fills the rows and the face name; showing the sample then tries that
 * name, the full-name rows, the family rows and a name stripped of style words until the box's
 * font really resolves to one of them. So the font has to be loaded and the box given before the
 * sample is set. A blank row closes a finished listing, which is why the row count is one less
 * than the list's size.
 */
#include "files/formats/cFont.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/ErrorNumbers.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cResource.h"
#include "files/formats/FileSource.h"
#include "platform/RegularFile.h"
#include "platform/Toolbox.h"
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QObject>
#include <QStringDecoder>
#include <QVariant>
#include <utility>

namespace {
constexpr int kMaxFontRows = 101;
constexpr int kFileNotFoundHere = 99982;

uint16_t fontBe16(const QByteArray& b, qsizetype at) { return uint16_t(uint8_t(b[at]) << 8 | uint8_t(b[at + 1])); }
uint32_t fontBe32(const QByteArray& b, qsizetype at) { return uint32_t(fontBe16(b, at)) << 16 | fontBe16(b, at + 2); }

// Family name ID 1 of the file's name table (Microsoft US English first), for GetFontName.
QString nameTableFamily(const QString& path) {
    FileSource src;
    if (src.open(path) != 0) return {};
    const QByteArray table = src.read(0, 12);
    if (table.size() < 12) return {};
    // The directory has 16 bytes per table, their number standing at offset 4 of the 12-byte
    // header. The loop runs over the bytes actually read, so a count larger than the file holds
    // just ends it early.
    const QByteArray dir = src.read(12, qint64(fontBe16(table, 4)) * 16);
    for (qsizetype e = 0; e + 16 <= dir.size(); e += 16) {
        if (dir.mid(e, 4) != "name") continue;
        const qint64 at = fontBe32(dir, e + 8);
        const QByteArray header = src.read(at, 6);
        if (header.size() < 6) return {};
        const QByteArray recs = src.read(at + 6, qint64(fontBe16(header, 2)) * 12);
        QString any;
        for (qsizetype r = 0; r + 12 <= recs.size(); r += 12) {
            if (fontBe16(recs, r + 6) != 1) continue;
            const QByteArray s = src.read(at + fontBe16(header, 4) + fontBe16(recs, r + 10), fontBe16(recs, r + 8));
            // Platforms 3 and 0 store UTF-16 big-endian; others are taken as Latin-1. A US English
            // Microsoft record wins at once; otherwise the first family name met is returned after
            // the loop.
            const bool wide = fontBe16(recs, r) == 3 || fontBe16(recs, r) == 0;
            const QString text = wide ? QStringDecoder(QStringDecoder::Utf16BE).decode(s) : QString::fromLatin1(s);
            if (fontBe16(recs, r) == 3 && fontBe16(recs, r + 4) == 0x0409) return text;
            if (any.isEmpty()) any = text;
        }
        return any;
    }
    return {};
}
}  // namespace

cFont::cFont() : cObject(QStringLiteral("cFont")) {}

QString cFont::tempFontFile() {
    const QString folder = AppState::workspaceFolder.isEmpty() ? QDir::tempPath() : AppState::workspaceFolder;
    return folder + QStringLiteral("/~TEMP.FOT");
}

QString cFont::NameLabel(int nameId) {
    static const char* const kLabels[] = {"Copyright: ", "Font Family: ", "Font sub-family: ", "Font Identifier: ",
                                          "Full Font Name: ", "Version: ", "Postscript name: ", "Trademark: "};
    const char* label = nameId >= 0 && nameId < 8 ? kLabels[nameId] : "Unknown: ";
    return QString::fromLatin1(label) + QLatin1Char('\t');
}

// Swaps in place, pair by pair; the last byte of an odd length stays as it is.
void cFont::SwapArray(QByteArray& bytes) {
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
}

// Works on the unsigned value so that the right shifts bring in zeros, not copies of the sign:
// 0x01020304 becomes 0x04030201.
int32_t cFont::SwapLong(int32_t value) {
    const auto v = uint32_t(value);
    return int32_t((v >> 24) | ((v >> 8) & 0xFF00) | ((v << 8) & 0xFF0000) | (v << 24));
}

// The result is never negative: 0x00FF becomes 0xFF00 and is returned as 65280, not -256.
int32_t cFont::SwapInteger(int16_t value) {
    const auto v = uint16_t(value);
    return int32_t(uint16_t((v >> 8) | (v << 8)));
}

QString cFont::GetFontName(const QString& path) {
    // The face name goes through "~TEMP.FOT" as "FONTRES:" name NUL, which is always removed.
    Proc p(QStringLiteral("cFont.GetFontName"), ErrorPreset::leaveOnAbortIgnore());
    p.keys(path);
    const QString temp = tempFontFile();
    QString face;
    p.step(1, [&] {
        QString family;
        RegularFile regular;
        // The face is registered just long enough to learn its family and then removed, so a later
        // probe succeeds only for a family available by other means. When this gives no family,
        // the file's own name table is read.
        const int id = RegularFile::open(path, regular) == 0 ? QFontDatabase::addApplicationFont(path) : -1;
        if (id >= 0) {
            family = QFontDatabase::applicationFontFamilies(id).value(0);
            QFontDatabase::removeApplicationFont(id);
        }
        if (family.isEmpty()) family = nameTableFamily(path);
        QFile out(temp);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw AppError::fromErrno(EACCES, QStringLiteral("cFont"));
        out.write("FONTRES:" + family.toUtf8() + '\0');
        out.close();
        QFile in(temp);
        if (!in.open(QIODevice::ReadOnly)) throw AppError::fromErrno(ENOENT, QStringLiteral("cFont"));
        const QByteArray text = in.readAll();
        const qsizetype at = text.indexOf("FONTRES:");
        if (at >= 0) {
            const qsizetype start = at + 8, end = text.indexOf('\0', start);
            face = QString::fromUtf8(text.mid(start, end < 0 ? -1 : end - start));
        }
    });
    QFile::remove(temp);
    return face;
}

void cFont::LoadFontInfo(const QString& path) {
    Proc p(QStringLiteral("cFont.LoadFontInfo"));
    p.keys(path);
    m_rows = QStringList();
    // listRows writes by index, so all 101 rows must exist before it runs.
    for (int i = 0; i < kMaxFontRows; ++i) m_rows.append(QString());
    m_fontName = GetFontName(path);
    bool missing = false;
    if (!p.step(1, [&] {
            missing = false;
            if (stamFileExists(path) == 0) {
                missing = true;
                throw AppError(kFileNotFoundHere, path + QStringLiteral(" - File not found.  It may have been deleted."),
                               p.name());
            }
        }))
        return;
    if (missing) return;  // Ignore: the empty rows stay
    int added = 0;
    bool overflow = false;
    p.step(2, [&] {
        FileSource src;
        if (const int err = src.open(path)) throw AppError::fromErrno(err, p.name());
        listRows(src, added, overflow);
    });
    // A 102nd row is out of the rows' range: the error box, again for each Retry (the rows have
    // no more room the next time); Ignore ends the listing there rather than raising the same
    // error for every further row.
    if (overflow) p.step(3, [&] { throw AppError::of(ErrorNumbers::SubscriptOutOfRange, p.name()); });
    // Cuts the unused rows and adds the blank closing one: 5 names leave 6 rows, and rowsOfInfo()
    // gives 5.
    m_rows = m_rows.mid(0, added);
    m_rows.append(QString());
}

// Needs m_rows filled to kMaxFontRows entries. Both results are reset first, so a repeated call
// starts over at row 0.
void cFont::listRows(const FileSource& src, int& added, bool& overflow) {
    added = 0;
    overflow = false;
    const QByteArray table = src.read(0, 12);
    if (table.size() < 12) return;
    const QByteArray dir = src.read(12, qint64(fontBe16(table, 4)) * 16);
    for (qsizetype e = 0; e + 16 <= dir.size(); e += 16) {
        if (QString::fromLatin1(dir.mid(e, 4)) != QLatin1String("name")) continue;
        const qint64 at = fontBe32(dir, e + 8);
        const QByteArray header = src.read(at, 6);
        if (header.size() < 6) return;
        const uint16_t count = fontBe16(header, 2);
        const QByteArray recs = src.read(at + 6, qint64(count) * 12);
        // The strings are taken to begin right after the records.
        const qint64 strings = at + 6 + 12 * qint64(count);
        for (qsizetype r = 0; r + 12 <= recs.size(); r += 12) {
            if (fontBe16(recs, r) != 3 || fontBe16(recs, r + 8) == 0 || fontBe16(recs, r + 4) != 0x0409) continue;
            QByteArray s = src.read(strings + fontBe16(recs, r + 10), fontBe16(recs, r + 8));
            // The stored text is big-endian; swapping the pairs is what makes the little-endian
            // decoder right here.
            SwapArray(s);
            const QString text = QStringDecoder(QStringDecoder::Utf16LE).decode(s);
            if (text.startsWith(QLatin1Char('?'))) continue;
            if (added >= kMaxFontRows) {
                overflow = true;
                return;
            }
            m_rows[added++] = stamTrim(NameLabel(fontBe16(recs, r + 6))) + QStringLiteral("  ") + text;
        }
        return;  // only the first name table
    }
}

// Leaves m_fontName as it was and drops names past the 101st silently, where LoadFontInfo reports
// them.
void cFont::readBytes(const QByteArray& bytes) {
    m_rows = QStringList();
    for (int i = 0; i < kMaxFontRows; ++i) m_rows.append(QString());
    FileSource src;
    src.setBytes(bytes);
    int added = 0;
    bool overflow = false;
    listRows(src, added, overflow);
    m_rows = m_rows.mid(0, added);
    m_rows.append(QString());
}

void cFont::setBoxText(const QString& text) {
    if (!m_box) return;
    if (m_box->property("plainText").isValid())
        m_box->setProperty("plainText", text);
    else
        m_box->setProperty("text", text);
}

// Qt replaces an unknown family without an error, so the test is whether the font that QFontInfo
// resolves carries the wanted name, letter case included. Until then only a copy changes; a failed
// candidate leaves the box as it was.
bool cFont::probe(const QString& candidate) {
    if (!m_box || candidate.isEmpty()) return false;
    QFont font = m_box->property("font").value<QFont>();
    font.setFamily(candidate);
    if (QFontInfo(font).family() != candidate) return false;
    m_box->setProperty("font", font);
    return true;
}

bool cFont::TryOriginalName() { return probe(m_fontName); }

// Goes through all rows with the label, not just the first, until one is accepted. The name starts
// after the first double space; no label has two spaces in a row, so a name with double spaces of
// its own stays whole.
bool cFont::tryRows(const QString& label) {
    for (const QString& row : m_rows) {
        if (!row.contains(label)) continue;
        const qsizetype at = row.indexOf(QStringLiteral("  "));
        if (at >= 0 && probe(row.mid(at + 2))) return true;
    }
    return false;
}

bool cFont::TryFullFontName() { return tryRows(QStringLiteral("Full Font Name")); }

bool cFont::TryFamily() { return tryRows(QStringLiteral("Font Family")); }

bool cFont::TryStriped() { return probe(StripFont(m_fontName)); }

void cFont::Set_Font() {
    Proc p(QStringLiteral("cFont.Set_Font"), ErrorPreset{true, true, true, true, false});
    p.step(1, [&] {
        if (!m_box) throw AppError::of(ErrorNumbers::ObjectNotSet, p.name());
        setBoxText(QString());
        QFont font = m_box->property("font").value<QFont>();
        // Style left by an earlier font is cleared first, because each probe starts from the box's
        // current font and changes its family alone.
        font.setBold(false);
        font.setItalic(false);
        font.setFamily(QGuiApplication::font().family());  // the program's default face
        m_box->setProperty("font", font);
    });
    if (p.left()) return;
    if (TryOriginalName() || TryFullFontName() || TryFamily() || TryStriped()) {
        ApplyFontStyle();
        return;
    }
    if (!m_box) return;
    QFont font = m_box->property("font").value<QFont>();
    font.setPointSize(12);
    m_box->setProperty("font", font);
    setBoxText(QStringLiteral("This font cannot be accurately displayed by this program. ") + QFontInfo(font).family() +
               QStringLiteral(" has been substituted.  Open it in the desktop's font viewer to view this font."));
}

void cFont::ApplyFontStyle() {
    if (!m_box) return;
    // Styles come from the loaded face name in upper case, so "Foo Semibold" turns bold on; the
    // name that the probe accepted is not consulted.
    const QString upper = m_fontName.toUpper();
    QFont font = m_box->property("font").value<QFont>();
    font.setItalic(upper.contains(QLatin1String("ITALIC")));
    font.setBold(upper.contains(QLatin1String("BOLD")));
    font.setPointSize(16);
    m_box->setProperty("font", font);
    const cResource* res = ProcessContext::res();
    setBoxText(res ? res->resourceString(317) : cResource().resourceString(317));
}

// "DemiBold" has to go before "Bold", or "Demi" would be left behind. A name with "ExtraBold"
// keeps its "Bold", which would otherwise leave "Extra". Taking a word out of the middle leaves
// two spaces: "Foo Bold Condensed" loses "Bold", then the double space becomes one, giving "Foo
// Condensed".
QString cFont::StripFont(const QString& name) const {
    QString s = name;
    const bool extraBold = s.toUpper().contains(QLatin1String("EXTRABOLD"));
    stamRemoveAll(s, QStringLiteral("DemiBold"), 0);
    if (!extraBold) stamRemoveAll(s, QStringLiteral("Bold"), 0);
    for (const char* word : {"Regular", "Italic", "Oblique"}) stamRemoveAll(s, QString::fromLatin1(word), 0);
    stamReplaceAll(s, QStringLiteral("  "), QStringLiteral(" "), 1);
    return stamTrim(s);
}
