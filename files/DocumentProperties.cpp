/*
 * Collects the descriptive properties of an office document into one record, choosing the reader
 * by content and not by file extension. A compound file goes through its property set streams; a
 * ZIP package is read as Office Open XML or OpenDocument, depending on the parts it holds. The
 * readers fill the same record, and a field without a source keeps its initial value. The ZIP path
 * treats a missing or unreadable part as empty, whereas a damaged compound file ends in an
 * AppError that the caller of read must expect.
 */
#include "files/DocumentProperties.h"
#include "core/AppError.h"
#include "core/DayCount.h"
#include "files/formats/AnsiText.h"
#include "files/formats/ByteView.h"
#include "files/formats/CompoundFile.h"
#include "files/formats/FileBytes.h"
#include "files/formats/PropertySet.h"
#include "platform/BoundedImageReader.h"
#include "platform/ZipEngine.h"
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <functional>

namespace DocumentPropertiesDetail {

constexpr qint64 kMaxPart = 4 * 1024 * 1024;  // property parts are small; a larger one is not read
constexpr qint64 kMaxCompound = 256 * 1024 * 1024;  // read whole; a larger compound file is not read

// Missing, oversized and unreadable members all come back as an empty array. walk then visits
// nothing, so callers need no check of their own.
QByteArray part(ZipEngine& zip, const QString& name) {
    const qint64 index = zip.indexOf(name);
    QByteArray content;
    if (index < 0 || zip.readMember(index, content, kMaxPart) != 0) return QByteArray();
    return content;
}

// A time with "Z" or an offset is turned into local time: "2023-05-01T10:00:00Z" becomes 12:00
// where the clock is two hours ahead of UTC. Text that fits neither form gives 0, the value for no
// date.
double isoDate(const QString& text) {
    QDateTime t = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!t.isValid()) t = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    if (!t.isValid()) return 0;
    return DayCount::fromDateTime(t.toLocalTime());
}

// Text that is not a whole number, or does not fit 32 bits, gives 0.
qint32 number(const QString& text) { return text.trimmed().toInt(); }

// An ISO 8601 duration (PnDTnHnMnS) in whole minutes.
qint32 durationMinutes(const QString& text) {
    // Each part is optional, but years, months and weeks are not matched; a duration with them
    // yields 0.
    static const QRegularExpression re(QStringLiteral("^P(?:(\\d+)D)?(?:T(?:(\\d+)H)?(?:(\\d+)M)?(?:(\\d+(?:\\.\\d+)?)S)?)?$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch()) return 0;
    // Parts missing from the text are captured as empty strings and count as 0. "PT1H30M45S" gives
    // 3600 + 1800 + 45 = 5445 seconds, and the division below cuts 90.75 down to 90 minutes.
    const double seconds = m.captured(1).toDouble() * 86400 + m.captured(2).toDouble() * 3600 + m.captured(3).toDouble() * 60 +
                           m.captured(4).toDouble();
    return static_cast<qint32>(seconds / 60);
}

// Each element's local name and text, and its attributes, in document order.
void walk(const QByteArray& xml, const std::function<void(const QString& name, const QString& text,
                                                          const QXmlStreamAttributes& attributes)>& visit) {
    // An element is visited once at its start with empty text, then again with its text:
    // <dc:title>Report</dc:title> gives ("title", "") and ("title", "Report"). Visitors tell the
    // two apart by the empty text. Names come without their namespace prefix. Malformed XML ends
    // the loop, and what was visited before the error stays in effect.
    QXmlStreamReader r(xml);
    QString pendingName;
    QXmlStreamAttributes pendingAttributes;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            pendingName = r.name().toString();
            pendingAttributes = r.attributes();
            visit(pendingName, QString(), pendingAttributes);
        } else if (r.isCharacters() && !r.isWhitespace() && !pendingName.isEmpty()) {
            visit(pendingName, r.text().toString(), pendingAttributes);
        } else if (r.isEndElement()) {
            // Without this, text that follows a closed child element would be credited to that
            // child.
            pendingName.clear();
        }
    }
}

QImage imageOf(const QByteArray& bytes, const char* format = nullptr) { return BoundedImageReader::fromData(bytes, format); }

void readOoxml(ZipEngine& zip, DocumentProperties& d) {
    walk(part(zip, QStringLiteral("docProps/app.xml")), [&](const QString& n, const QString& t, const QXmlStreamAttributes&) {
        // Skips the visit made at the start of an element, which would otherwise set a field to
        // empty text or 0.
        if (t.isEmpty()) return;
        if (n == QLatin1String("Application")) d.appName = t;
        else if (n == QLatin1String("Template")) d.templateName = t;
        else if (n == QLatin1String("TotalTime")) d.editingTime = number(t);
        else if (n == QLatin1String("Pages")) d.pageCount = number(t);
        else if (n == QLatin1String("Words")) d.wordCount = number(t);
        else if (n == QLatin1String("Characters")) d.charCount = number(t);
        else if (n == QLatin1String("CharactersWithSpaces")) d.charWithSpaces = number(t);
        else if (n == QLatin1String("Lines")) d.lineCount = number(t);
        else if (n == QLatin1String("Paragraphs")) d.paraCount = number(t);
        else if (n == QLatin1String("Slides")) d.slideCount = number(t);
        else if (n == QLatin1String("Notes")) d.noteCount = number(t);
        else if (n == QLatin1String("HiddenSlides")) d.hiddenSlides = number(t);
        else if (n == QLatin1String("MMClips")) d.mediaClips = number(t);
        else if (n == QLatin1String("Company")) d.company = t;
        else if (n == QLatin1String("Manager")) d.manager = t;
        else if (n == QLatin1String("PresentationFormat")) d.presentationFormat = t;
        else if (n == QLatin1String("AppVersion")) d.version = t;
        else if (n == QLatin1String("SharedDoc")) d.isShared = t.trimmed() == QLatin1String("true") || t.trimmed() == QLatin1String("1");
    });
    // Local names are enough here, although the elements of this part come from several
    // namespaces, such as dc:creator and cp:keywords.
    walk(part(zip, QStringLiteral("docProps/core.xml")), [&](const QString& n, const QString& t, const QXmlStreamAttributes&) {
        if (t.isEmpty()) return;
        if (n == QLatin1String("keywords")) d.keywords = t;
        else if (n == QLatin1String("title")) d.title = t;
        else if (n == QLatin1String("subject")) d.subject = t;
        else if (n == QLatin1String("creator")) d.author = t;
        else if (n == QLatin1String("description")) d.comments = t;
        else if (n == QLatin1String("lastModifiedBy")) d.lastAuthor = t;
        else if (n == QLatin1String("revision")) d.revision = t;
        else if (n == QLatin1String("category")) d.category = t;
        else if (n == QLatin1String("created")) d.created = isoDate(t);
        else if (n == QLatin1String("modified")) d.lastSaved = isoDate(t);
        else if (n == QLatin1String("lastPrinted")) d.lastPrinted = isoDate(t);
    });
    // The presence of the main Word part decides the ProgID; no other package type gets one on the
    // ZIP path.
    if (zip.indexOf(QStringLiteral("word/document.xml")) >= 0) d.progId = QStringLiteral("Word.Document.12");
    // The first name with content ends the search, so the order of the list is the order of
    // preference.
    for (const char* name : {"docProps/thumbnail.jpeg", "docProps/thumbnail.jpg", "docProps/thumbnail.png"}) {
        const QByteArray t = part(zip, QString::fromLatin1(name));
        if (!t.isEmpty()) {
            d.thumbnail = imageOf(t);
            break;
        }
    }
}

// A CF_DIB thumbnail: a packed DIB, given the file header a BMP reader needs.
QImage dibImage(const QByteArray& dib) {
    const ByteView v(dib);
    const uint32_t headerSize = v.u32(0).value_or(0);
    // A block too short to hold the size field gives 0 and is refused here together with a size
    // larger than the data.
    if (headerSize < 12 || headerSize > uint32_t(dib.size())) return QImage();
    // The 12-byte core header stores width and height in 16 bits, which puts its bit depth at
    // offset 10 instead of 14. It has no compression or colour count field, so both count as 0 for
    // it.
    const uint16_t bits = headerSize == 12 ? v.u16(10).value_or(0) : v.u16(14).value_or(0);
    uint32_t colours = headerSize >= 40 ? v.u32(32).value_or(0) : 0;
    // A zero colour count in a palette image means a full palette: 8 bits give 256 entries. Deeper
    // images with a zero count have no palette.
    if (colours == 0 && bits <= 8) colours = 1u << bits;
    const uint32_t compression = headerSize >= 40 ? v.u32(16).value_or(0) : 0;
    // With a 40-byte header and bit-field compression, three 4-byte colour masks follow the
    // header. Larger headers contain the masks themselves and need no extra room.
    const uint32_t masks = (headerSize == 40 && compression == 3) ? 12 : 0;
    // Offset of the pixels from the start of the file: file header, info header, masks, then the
    // palette at 3 bytes per entry for a core header and 4 otherwise. An 8-bit image with a
    // 40-byte header and a full palette gives 14 + 40 + 0 + 1024 = 1078. The sum is 64-bit because
    // the colour count comes from the file and its product could overflow 32 bits.
    const uint64_t pixels = uint64_t(14) + headerSize + masks + uint64_t(colours) * (headerSize == 12 ? 3 : 4);
    QByteArray bmp("BM");
    // resize does not initialise the added bytes, so bytes 2 to 13 are each written below: the
    // file size, the four reserved zeros and the pixel offset. The numbers go in low byte first,
    // as BMP requires.
    bmp.resize(14);
    const uint32_t total = uint32_t(14 + dib.size());
    for (int i = 0; i < 4; ++i) bmp[2 + i] = char(total >> (8 * i));
    bmp[6] = bmp[7] = bmp[8] = bmp[9] = 0;
    for (int i = 0; i < 4; ++i) bmp[10 + i] = char(uint32_t(pixels) >> (8 * i));
    return imageOf(bmp + dib, "BMP");
}

double fileTimeDate(const std::optional<PropertySet::FileTime>& t) {
    if (!t || t->ticks == 0) return 0;
    // 100-ns ticks since 1601-01-01 UTC.
    constexpr uint64_t kUnixEpoch = 116444736000000000ull;
    // A date before 1970 counts as no date; without this test the unsigned subtraction would wrap
    // to a huge value.
    if (t->ticks < kUnixEpoch) return 0;
    const uint64_t since = t->ticks - kUnixEpoch;
    // Whole seconds and the rest are passed apart: 15000000 ticks after the epoch are 1 second and
    // 5000000 ticks, or 500000000 nanoseconds.
    return DayCount::fromUnixSeconds(qint64(since / 10000000), qint64(since % 10000000) * 100);
}

// Reads a 32-bit length and that many bytes, and moves `at` behind them. A length that does not
// fit sends `at` to the end, so the reads that follow fail too and return empty text instead of
// misplaced bytes.
QByteArray lengthPrefixed(const ByteView& v, uint64_t& at) {
    const std::optional<uint32_t> n = v.u32(at);
    if (!n || *n > v.size() || !v.has(at + 4, *n)) {
        at = v.size();
        return QByteArray();
    }
    QByteArray s = v.bytes(at + 4, *n);
    at += 4 + *n;
    // The stored length can include a closing NUL. Length 5 with "Word" and a NUL returns "Word",
    // while `at` still moves the full 9 bytes.
    const qsizetype nul = s.indexOf('\0');
    if (nul >= 0) s.truncate(nul);
    return s;
}

// "\001CompObj": header, user type, clipboard format (a number or a name), ProgID.
void readCompObj(const QByteArray& stream, DocumentProperties& d) {
    const ByteView v(stream);
    // The header takes 28 bytes and is skipped; nothing in it is used.
    uint64_t at = 28;
    d.oleType = AnsiText::decode(lengthPrefixed(v, at));
    const std::optional<uint32_t> marker = v.u32(at);
    if (!marker) return;
    // Both marker values announce a format number of 4 bytes, so marker and number are passed
    // together. A marker of 0 means no format and takes 4 bytes itself. Other values are the
    // length of a format name, which is why lengthPrefixed starts again at the marker.
    if (*marker == 0xFFFFFFFF || *marker == 0xFFFFFFFE) at += 8;
    else if (*marker == 0) at += 4;
    else d.oleFormat = AnsiText::decode(lengthPrefixed(v, at));
    const QString progId = AnsiText::decode(lengthPrefixed(v, at));
    // An empty name must not wipe out the ProgID that readCompound has already derived from the
    // class identifier.
    if (!progId.isEmpty()) d.progId = progId;
}

void readCompound(const QByteArray& bytes, DocumentProperties& d) {
    const CompoundFile cf(bytes);
    // Builds the error without throwing it, so that both places that find damage report the same
    // code and text.
    auto damaged = [] {
        return AppError(CompoundFile::kDamagedError, QStringLiteral("The compound file is corrupt."), QStringLiteral("DocumentProperties"));
    };
    if (!cf.isValid()) throw damaged();
    // A stream that is listed but cannot be read whole marks the file damaged.
    auto streamOf = [&](const QString& name) -> std::optional<QByteArray> {
        // An absent stream is normal and just leaves its fields alone.
        if (!cf.find(name)) return std::nullopt;
        std::optional<QByteArray> s = cf.stream(name);
        if (!s) throw damaged();
        return s;
    };
    d.isOleFile = true;
    d.clsid = cf.rootClsid();
    // Set before the CompObj stream is read, because a ProgID named there takes precedence over
    // the one from the table.
    d.progId = DocumentProperties::progIdOfClsid(d.clsid);
    if (const auto compObj = streamOf(QStringLiteral("\001CompObj"))) readCompObj(*compObj, d);
    // The numbers passed to the property set are the standard property identifiers of the summary
    // stream. A stream that is complete but does not parse as a property set is skipped without an
    // error.
    if (const auto si = streamOf(QStringLiteral("\005SummaryInformation")))
        if (const auto p = PropertySet::parse(*si)) {
            d.title = p->text(2);
            d.subject = p->text(3);
            d.author = p->text(4);
            d.keywords = p->text(5);
            d.comments = p->text(6);
            d.templateName = p->text(7);
            d.lastAuthor = p->text(8);
            d.revision = p->text(9);
            // This property has the type of a file time but holds a duration, so it must not go
            // through fileTimeDate. One minute is 600000000 ticks: 54000000000 ticks give 90
            // minutes.
            if (const auto t = p->fileTime(10)) d.editingTime = qint32(t->ticks / 600000000ull);
            d.lastPrinted = fileTimeDate(p->fileTime(11));
            d.created = fileTimeDate(p->fileTime(12));
            d.lastSaved = fileTimeDate(p->fileTime(13));
            d.pageCount = p->number(14);
            d.wordCount = p->number(15);
            d.charCount = p->number(16);
            // Format 8 is CF_DIB, the one clipboard format converted here; with another format the
            // thumbnail stays unset.
            if (const auto c = p->clip(17); c && c->format == 8) d.thumbnail = dibImage(c->data);
            d.appName = p->text(18);
        }
    if (const auto dsi = streamOf(QStringLiteral("\005DocumentSummaryInformation")))
        if (const auto p = PropertySet::parse(*dsi)) {
            d.category = p->text(2);
            d.presentationFormat = p->text(3);
            d.byteCount = p->number(4);
            d.lineCount = p->number(5);
            d.paraCount = p->number(6);
            d.slideCount = p->number(7);
            d.noteCount = p->number(8);
            d.hiddenSlides = p->number(9);
            d.mediaClips = p->number(10);
            d.manager = p->text(14);
            d.company = p->text(15);
            d.charWithSpaces = p->number(17);
            d.isShared = p->boolean(19);
            if (p->has(23)) {
                // The high half is the major version and the low half the minor one, padded to
                // four digits: 0x000C0000 gives "12.0000". The unsigned type keeps the shift from
                // carrying a sign along.
                const uint32_t v = uint32_t(p->number(23));
                d.version = QStringLiteral("%1.%2").arg(v >> 16).arg(v & 0xFFFF, 4, 10, QLatin1Char('0'));
            }
        }
}

void readOdf(ZipEngine& zip, DocumentProperties& d) {
    walk(part(zip, QStringLiteral("meta.xml")), [&](const QString& n, const QString& t, const QXmlStreamAttributes& a) {
        // The statistics and the template are stored in attributes and not in text, so they are
        // taken from the visit at the element's start. The return at the end of this branch keeps
        // other empty visits from overwriting fields.
        if (t.isEmpty()) {
            if (n == QLatin1String("document-statistic")) {
                // Attributes are looked up by their full name with prefix, unlike elements, which
                // are matched by local name.
                d.pageCount = number(a.value(QLatin1String("meta:page-count")).toString());
                d.wordCount = number(a.value(QLatin1String("meta:word-count")).toString());
                d.paraCount = number(a.value(QLatin1String("meta:paragraph-count")).toString());
                // The plain character count of OpenDocument includes white space, so it belongs in
                // charWithSpaces; the count without white space is a separate attribute.
                d.charWithSpaces = number(a.value(QLatin1String("meta:character-count")).toString());
                d.charCount = number(a.value(QLatin1String("meta:non-whitespace-character-count")).toString());
            } else if (n == QLatin1String("template")) {
                d.templateName = a.value(QLatin1String("xlink:title")).toString();
                if (d.templateName.isEmpty()) d.templateName = a.value(QLatin1String("xlink:href")).toString();
            }
            return;
        }
        // In OpenDocument "creator" is the last editor and "initial-creator" the author, whereas
        // in readOoxml "creator" is the author. The two name lists cannot be merged.
        if (n == QLatin1String("generator")) d.appName = t;
        else if (n == QLatin1String("title")) d.title = t;
        else if (n == QLatin1String("subject")) d.subject = t;
        else if (n == QLatin1String("description")) d.comments = t;
        else if (n == QLatin1String("initial-creator")) d.author = t;
        else if (n == QLatin1String("creator")) d.lastAuthor = t;
        else if (n == QLatin1String("creation-date")) d.created = isoDate(t);
        else if (n == QLatin1String("date")) d.lastSaved = isoDate(t);
        else if (n == QLatin1String("print-date")) d.lastPrinted = isoDate(t);
        else if (n == QLatin1String("editing-cycles")) d.revision = t;
        else if (n == QLatin1String("editing-duration")) d.editingTime = durationMinutes(t);
        else if (n == QLatin1String("keyword")) d.keywords = t;
    });
    const QByteArray thumb = part(zip, QStringLiteral("Thumbnails/thumbnail.png"));
    if (!thumb.isEmpty()) d.thumbnail = imageOf(thumb, "PNG");
}

}

DocumentProperties DocumentProperties::read(const QString& fullPath) {
    using namespace DocumentPropertiesDetail;
    DocumentProperties d;
    d.docName = QFileInfo(fullPath).fileName();
    QByteArray head;
    {
        QFile f(fullPath);
        // The isFile test comes first so that a directory or a device is not opened. Eight bytes
        // are enough for the compound file signature; if nothing is read, the head stays empty.
        if (QFileInfo(fullPath).isFile() && f.open(QIODevice::ReadOnly)) head = f.read(8);
    }
    if (CompoundFile::looksLikeCompound(head)) {
        QByteArray bytes;
        // A file that cannot be read, or is above the size limit, returns a record with just the
        // document name.
        if (FileBytes::read(fullPath, bytes, kMaxCompound) != 0) return d;
        readCompound(bytes, d);
        return d;
    }
    ZipEngine zip;
    if (!ZipEngine::isZipContent(fullPath) || zip.open(fullPath) != 0) return d;
    // One of these three parts is enough to choose Office Open XML. The test comes before the one
    // for "meta.xml", so a package holding both kinds is read as Office Open XML. A ZIP file with
    // none of them keeps just its name.
    if (zip.indexOf(QStringLiteral("docProps/app.xml")) >= 0 || zip.indexOf(QStringLiteral("docProps/core.xml")) >= 0 ||
        zip.indexOf(QStringLiteral("word/document.xml")) >= 0)
        readOoxml(zip, d);
    else if (zip.indexOf(QStringLiteral("meta.xml")) >= 0)
        readOdf(zip, d);
    return d;
}

QString DocumentProperties::progIdOfClsid(const QString& clsid) {
    static const QHash<QString, QString> table{
        {QStringLiteral("{00020906-0000-0000-C000-000000000046}"), QStringLiteral("Word.Document.8")},
        {QStringLiteral("{00020900-0000-0000-C000-000000000046}"), QStringLiteral("Word.Document.6")},
        {QStringLiteral("{00020820-0000-0000-C000-000000000046}"), QStringLiteral("Excel.Sheet.8")},
        {QStringLiteral("{00020810-0000-0000-C000-000000000046}"), QStringLiteral("Excel.Sheet.5")},
        {QStringLiteral("{64818D10-4F9B-11CF-86EA-00AA00B929E8}"), QStringLiteral("PowerPoint.Show.8")},
        {QStringLiteral("{EA7BAE70-FB3B-11CD-A903-00AA00510EA3}"), QStringLiteral("PowerPoint.Show.7")},
    };
    // The keys are in upper case, so the identifier is raised to match whatever its case. An
    // unknown one gives an empty string.
    return table.value(clsid.toUpper());
}
