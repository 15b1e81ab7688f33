/*
 * Reads a font file's names and style flags from its tables and finds a family name under which Qt
 * really draws it. FontFile drives the work: it drops the previous registration, parses the file,
 * and looks for a name among the fonts already available. Only when that fails does it register
 * the file with QFontDatabase for this process and look again. m_appFontId holds that
 * registration, and m_installed records whether it was unnecessary. readBytes runs the parsing
 * alone, with no registration or face lookup.
 */
#include "files/formats/CFontPreview.h"
#include "files/formats/AnsiText.h"
#include "files/formats/FileSource.h"
#include "platform/PathText.h"
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringDecoder>
#include <sys/stat.h>

namespace {
// The uint8_t casts stop bytes of 0x80 and above from being sign-extended. Neither helper checks
// the range, so callers test the buffer size first.
uint16_t be16At(const QByteArray& b, qsizetype at) { return uint16_t(uint8_t(b[at]) << 8 | uint8_t(b[at + 1])); }
uint32_t be32At(const QByteArray& b, qsizetype at) { return uint32_t(be16At(b, at)) << 16 | be16At(b, at + 2); }

// A name string by its first byte: 0 starts UTF-16BE (an odd last byte dropped), anything
// else is single-byte text.
QString decodeFontName(const QByteArray& bytes) {
    if (bytes.isEmpty()) return {};
    if (bytes[0] == 0) return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.left(bytes.size() & ~qsizetype(1)));
    return AnsiText::decode(bytes);
}

// One row of the lookup in lcidOf, which turns a Qt locale into the Windows language id that name
// records carry.
struct LcidEntry {
    QLocale::Language language;
    QLocale::Territory territory;  // AnyTerritory: the language's main locale
    uint32_t lcid;
};
// The first match wins, so a language's territory rows must stand before its AnyTerritory row,
// which would otherwise hide them.
constexpr LcidEntry kLcids[] = {
    {QLocale::English, QLocale::UnitedStates, 0x0409},  {QLocale::English, QLocale::UnitedKingdom, 0x0809},
    {QLocale::English, QLocale::AnyTerritory, 0x0409},  {QLocale::German, QLocale::Austria, 0x0C07},
    {QLocale::German, QLocale::Switzerland, 0x0807},    {QLocale::German, QLocale::AnyTerritory, 0x0407},
    {QLocale::French, QLocale::Canada, 0x0C0C},         {QLocale::French, QLocale::AnyTerritory, 0x040C},
    {QLocale::Spanish, QLocale::AnyTerritory, 0x0C0A},  {QLocale::Italian, QLocale::AnyTerritory, 0x0410},
    {QLocale::Portuguese, QLocale::Brazil, 0x0416},     {QLocale::Portuguese, QLocale::AnyTerritory, 0x0816},
    {QLocale::Dutch, QLocale::AnyTerritory, 0x0413},    {QLocale::Swedish, QLocale::AnyTerritory, 0x041D},
    {QLocale::Danish, QLocale::AnyTerritory, 0x0406},   {QLocale::NorwegianBokmal, QLocale::AnyTerritory, 0x0414},
    {QLocale::Finnish, QLocale::AnyTerritory, 0x040B},  {QLocale::Polish, QLocale::AnyTerritory, 0x0415},
    {QLocale::Czech, QLocale::AnyTerritory, 0x0405},    {QLocale::Hungarian, QLocale::AnyTerritory, 0x040E},
    {QLocale::Greek, QLocale::AnyTerritory, 0x0408},    {QLocale::Turkish, QLocale::AnyTerritory, 0x041F},
    {QLocale::Russian, QLocale::AnyTerritory, 0x0419},  {QLocale::Ukrainian, QLocale::AnyTerritory, 0x0422},
    {QLocale::Hebrew, QLocale::AnyTerritory, 0x040D},   {QLocale::Arabic, QLocale::AnyTerritory, 0x0401},
    {QLocale::Japanese, QLocale::AnyTerritory, 0x0411}, {QLocale::Korean, QLocale::AnyTerritory, 0x0412},
    {QLocale::Chinese, QLocale::Taiwan, 0x0404},        {QLocale::Chinese, QLocale::HongKong, 0x0C04},
    {QLocale::Chinese, QLocale::AnyTerritory, 0x0804},
};
}  // namespace

// The language id is taken once here, so a later change of the system locale does not affect
// NameByID on this object.
CFontPreview::CFontPreview() : cObject(QStringLiteral("cFontPreview")), m_locale(lcidOf(QLocale::system())) {}

CFontPreview::~CFontPreview() {
    // Never leave this process's registration behind, even when the caller skipped clearClass.
    if (m_appFontId >= 0) QFontDatabase::removeApplicationFont(m_appFontId);
}

// Canadian English falls to the AnyTerritory row and gives 0x0409, Austrian German gives 0x0C07,
// and a language not in the table also gives 0x0409.
uint32_t CFontPreview::lcidOf(const QLocale& locale) {
    for (const LcidEntry& e : kLcids)
        if (e.language == locale.language() && (e.territory == QLocale::AnyTerritory || e.territory == locale.territory()))
            return e.lcid;
    return 0x0409;
}

void CFontPreview::FontFile(const QString& path) {
    // This must come before FindFaceName: a font still registered from the previous call could
    // satisfy the lookup and be taken for an installed one.
    RemoveFontFile();
    struct stat st {};
    if (path.isEmpty() || ::stat(PathText::encode(path).constData(), &st) != 0 || S_ISDIR(st.st_mode)) return;
    m_fontFile = path;
    FileSource src;
    if (src.open(path) == 0) ReadFontFile(src);
    m_installed = FindFaceName();
    if (!m_installed) {
        AddFontFile();
        // The result is deliberately not stored in m_installed: it stays false, which lets
        // RemoveFontFile clear a name that depended on the registration.
        FindFaceName();
    }
}

void CFontPreview::readBytes(const QByteArray& bytes) {
    FileSource src;
    src.setBytes(bytes);
    ReadFontFile(src);
}

// Makes two passes over the table directory: the first checks the head table, the second reads
// name and OS/2. The check thus comes first whatever order the directory lists the tables in.
void CFontPreview::ReadFontFile(FileSource& src) {
    // Every read is checked: a short one ends the reading and keeps what was read so far.
    const QByteArray offsetTable = src.read(0, 12);
    if (offsetTable.size() < 12) return;
    const uint16_t numTables = be16At(offsetTable, 4);
    // Each directory entry takes 16 bytes: the tag at 0 and the table's file offset at 8. A
    // truncated directory still gives its complete entries.
    const QByteArray dir = src.read(12, qint64(numTables) * 16);
    const int entries = int(dir.size() / 16);
    for (int i = 0; i < entries; ++i) {
        if (dir.mid(i * 16, 4) != "head") continue;
        const QByteArray head = src.read(be32At(dir, i * 16 + 8), 54);
        if (head.size() < 54) return;
        // This is the fixed magic number that the OpenType format places at byte 12 of the head
        // table.
        m_valid = be32At(head, 12) == 0x5F0F3CF5u;
        break;
    }
    if (!m_valid) return;
    for (int i = 0; i < entries; ++i) {
        const QByteArray tag = dir.mid(i * 16, 4);
        const qint64 offset = be32At(dir, i * 16 + 8);
        if (tag == "name") {
            const QByteArray header = src.read(offset, 6);
            if (header.size() < 6) return;
            const uint16_t count = be16At(header, 2), stringOffset = be16At(header, 4);
            // Six 16-bit fields make each 12-byte record. Widening to qint64 keeps the offset sums
            // from wrapping near 4 GB.
            const QByteArray raw = src.read(offset + 6, qint64(count) * 12);
            m_records.clear();
            m_strings.clear();
            for (qsizetype r = 0; r + 12 <= raw.size(); r += 12)
                m_records.append({be16At(raw, r), be16At(raw, r + 2), be16At(raw, r + 4), be16At(raw, r + 6),
                                  be16At(raw, r + 8), be16At(raw, r + 10)});
            if (raw.size() < qint64(count) * 12) return;
            // Filling the list with empty strings first keeps m_strings[i] paired with
            // m_records[i], even when a record is empty or a short read ends the loop early.
            for (int r = 0; r < m_records.size(); ++r) m_strings.append(QString());
            for (int r = 0; r < m_records.size(); ++r) {
                const NameRecord& rec = m_records[r];
                if (rec.length == 0) continue;
                // String positions count from the name table's storage area: a table at 1000 with
                // stringOffset 30 and record offset 8 reads from 1038.
                const QByteArray bytes = src.read(offset + stringOffset + rec.offset, rec.length);
                if (bytes.size() < rec.length) return;
                m_strings[r] = decodeFontName(bytes);
            }
        } else if (tag == "OS/2") {
            // In the OS/2 table, byte 62 holds the 16-bit fsSelection field.
            const QByteArray fs = src.read(offset + 62, 2);
            if (fs.size() < 2) return;
            m_styleFlags = be16At(fs, 0);
        }
    }
}

QString CFontPreview::NameByID(uint16_t id) const {
    // A Microsoft-platform record in the system's language wins; else the last Microsoft one;
    // else the first non-empty record of another platform.
    QString result;
    // Both sizes are tested because a truncated record array leaves m_records filled while
    // m_strings is empty.
    for (int i = 0; i < m_records.size() && i < m_strings.size(); ++i) {
        const NameRecord& r = m_records[i];
        if (r.nameID != id) continue;
        if (r.platformID == 3) {
            result = m_strings[i];
            if (r.languageID == m_locale) break;
        } else if (result.isEmpty()) {
            result = m_strings[i];
        }
    }
    return result;
}

bool CFontPreview::drawsAs(const QString& family) {
    QFont font;
    font.setFamily(family);
    // Qt silently substitutes another font for an unknown family, so the name it resolved to has
    // to equal the one requested.
    return QFontInfo(font).family() == family;
}

// Tries the family, then family plus subfamily, then the full name, and stores the first that
// draws. On failure m_faceName keeps its earlier value.
bool CFontPreview::FindFaceName() {
    const QString family = FamilyName();
    for (const QString& candidate : {family, family + QLatin1Char(' ') + SubFamilyName(), fullName()}) {
        if (!candidate.isEmpty() && drawsAs(candidate)) {
            m_faceName = candidate;
            return true;
        }
    }
    return false;
}

bool CFontPreview::AddFontFile() {
    // A live registration is kept even if m_fontFile has changed, so RemoveFontFile has to run
    // before another file is added.
    if (m_appFontId >= 0) return true;
    m_appFontId = QFontDatabase::addApplicationFont(m_fontFile);
    return m_appFontId >= 0;
}

void CFontPreview::RemoveFontFile() {
    if (m_appFontId >= 0) {
        QFontDatabase::removeApplicationFont(m_appFontId);
        // Back to -1, so that AddFontFile registers again and the destructor does not remove the
        // same id twice.
        m_appFontId = -1;
    }
    if (!m_faceName.isEmpty() && !m_installed) {
        m_faceName.clear();
        m_valid = false;
    }
}
