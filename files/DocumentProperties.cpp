#include "files/DocumentProperties.h"
#include "core/DayCount.h"
#include "platform/ZipEngine.h"
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <functional>

namespace DocumentPropertiesDetail {

constexpr qint64 kMaxPart = 4 * 1024 * 1024;  // property parts are small; a larger one is not read

QByteArray part(ZipEngine& zip, const QString& name) {
    const qint64 index = zip.indexOf(name);
    QByteArray content;
    if (index < 0 || zip.readMember(index, content, kMaxPart) != 0) return QByteArray();
    return content;
}

double isoDate(const QString& text) {
    QDateTime t = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!t.isValid()) t = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    if (!t.isValid()) return 0;
    return DayCount::fromDateTime(t.toLocalTime());
}

qint32 number(const QString& text) { return text.trimmed().toInt(); }

// An ISO 8601 duration (PnDTnHnMnS) in whole minutes.
qint32 durationMinutes(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^P(?:(\\d+)D)?(?:T(?:(\\d+)H)?(?:(\\d+)M)?(?:(\\d+(?:\\.\\d+)?)S)?)?$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch()) return 0;
    const double seconds = m.captured(1).toDouble() * 86400 + m.captured(2).toDouble() * 3600 + m.captured(3).toDouble() * 60 +
                           m.captured(4).toDouble();
    return static_cast<qint32>(seconds / 60);
}

// Each element's local name and text, and its attributes, in document order.
void walk(const QByteArray& xml, const std::function<void(const QString& name, const QString& text,
                                                          const QXmlStreamAttributes& attributes)>& visit) {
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
            pendingName.clear();
        }
    }
}

void readOoxml(ZipEngine& zip, DocumentProperties& d) {
    walk(part(zip, QStringLiteral("docProps/app.xml")), [&](const QString& n, const QString& t, const QXmlStreamAttributes&) {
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
    });
    walk(part(zip, QStringLiteral("docProps/core.xml")), [&](const QString& n, const QString& t, const QXmlStreamAttributes&) {
        if (t.isEmpty()) return;
        if (n == QLatin1String("title")) d.title = t;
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
}

void readOdf(ZipEngine& zip, DocumentProperties& d) {
    walk(part(zip, QStringLiteral("meta.xml")), [&](const QString& n, const QString& t, const QXmlStreamAttributes& a) {
        if (t.isEmpty()) {
            if (n == QLatin1String("document-statistic")) {
                d.pageCount = number(a.value(QLatin1String("meta:page-count")).toString());
                d.wordCount = number(a.value(QLatin1String("meta:word-count")).toString());
                d.paraCount = number(a.value(QLatin1String("meta:paragraph-count")).toString());
                d.charWithSpaces = number(a.value(QLatin1String("meta:character-count")).toString());
                d.charCount = number(a.value(QLatin1String("meta:non-whitespace-character-count")).toString());
            } else if (n == QLatin1String("template")) {
                d.templateName = a.value(QLatin1String("xlink:title")).toString();
                if (d.templateName.isEmpty()) d.templateName = a.value(QLatin1String("xlink:href")).toString();
            }
            return;
        }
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
    });
}

}

DocumentProperties DocumentProperties::read(const QString& fullPath) {
    using namespace DocumentPropertiesDetail;
    DocumentProperties d;
    ZipEngine zip;
    if (!ZipEngine::isZipContent(fullPath) || zip.open(fullPath) != 0) return d;
    if (zip.indexOf(QStringLiteral("docProps/app.xml")) >= 0 || zip.indexOf(QStringLiteral("docProps/core.xml")) >= 0)
        readOoxml(zip, d);
    else if (zip.indexOf(QStringLiteral("meta.xml")) >= 0)
        readOdf(zip, d);
    // Without an application name the file is not taken for a document.
    if (d.appName.isEmpty()) return DocumentProperties();
    d.docName = QFileInfo(fullPath).fileName();
    return d;
}
