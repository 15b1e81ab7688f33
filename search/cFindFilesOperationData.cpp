// What some operations show beyond a file's own facts: the version block (operation 22), what a
// shortcut points to (27) and the document properties (23), read for every file kept.
#include "core/Proc.h"
#include "platform/PathText.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "files/CVersion.h"
#include "files/DocumentProperties.h"
#include "platform/Toolbox.h"
#include "search/SearchServices.h"
#include "search/cFindFiles.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace cFindFilesOperationDataDetail {

// A revision text that is a number, as a 32-bit value: a fraction goes to the nearest whole
// number (a half to the even one, as the integer conversion of a property's text does); any
// other text, or a number beyond 32 bits, is 0.
qint32 revisionNumber(const QString& text) {
    bool numeric = false;
    const double value = text.trimmed().toDouble(&numeric);
    if (!numeric || !std::isfinite(value) || value < -2147483648.5 || value >= 2147483647.5) return 0;
    return static_cast<qint32>(std::nearbyint(value));
}

// The program-wide version reader; a search made without one (tests, tools) keeps its own.
CVersion& versionReader() {
    if (CVersion* v = ProcessContext::version()) return *v;
    static CVersion own;
    return own;
}

// The hint after "target not found": a target named as a folder may lie on a network share;
// otherwise the kind of volume that would hold it, from its nearest existing folder.
QString missingTargetHint(const QString& shortPath, qint32 recordedDriveType) {
    if (shortPath.endsWith(QLatin1Char('/')) || shortPath.endsWith(QLatin1Char('\\'))) return StringTable::text(418);
    // A drive of the machine that made the link: the type its volume record kept.
    if (shortPath.size() >= 3 && shortPath[1] == QLatin1Char(':')) {
        if (recordedDriveType == 2 || recordedDriveType == 5) return StringTable::text(419);
        if (recordedDriveType == 4) return StringTable::text(418);
        return QString();
    }
    QString folder = QFileInfo(shortPath).absolutePath();
    while (!folder.isEmpty() && !QFileInfo::exists(folder) && folder != QLatin1String("/")) folder = QFileInfo(folder).absolutePath();
    VolumeRecord volume;
    if (folder.isEmpty() || stamVolumeInfo(folder, volume) != 0) return QString();
    if (volume.driveType == 2 || volume.driveType == 5) return StringTable::text(419);
    if (volume.driveType == 4) return StringTable::text(418);
    return QString();
}

}

void cFindFiles::fillVersionRecord(qint32 entry, const QByteArray& fullName) {
    CVersion& v = cFindFilesOperationDataDetail::versionReader();
    v.Create(PathText::decode(fullName));
    VersionRecord& r = m_store.versions.mut(entry);
    const QString texts[VersionRecord::kTexts] = {v.Description(),      v.FullFileVersion(), v.Company(),     v.Copyright(),
                                                  v.Trademarks(),       v.Environment(),     v.ExeName(),     v.ExeType(),
                                                  v.InternalName(),     v.OriginalFilename(), v.PrivateBuild(), v.ProductName(),
                                                  v.ProductVersion(),   v.SpecialBuild(),    v.Comments()};
    for (int k = 0; k < VersionRecord::kTexts; ++k) r.text[k] = texts[k];
    r.timeStamp = v.TimeStamp();
    r.entryNumber = entry;
}

void cFindFiles::fillShortcutRecord(qint32 entry, const QByteArray& fullName) {
    using namespace cFindFilesOperationDataDetail;
    const QString path = PathText::decode(fullName);
    LinkRecord link;
    const int read = stamReadShortcut(path, link);
    const QString readError = read == -1 ? stamErrorText(stamLastError()) : QString();
    ShortcutRecord& r = m_store.shortcuts.mut(entry);
    switch (read) {
    case -1: r.text[1] = readError; break;
    case 0: r.text[1] = QStringLiteral("File system link"); break;
    case 1: r.text[1] = QStringLiteral("Non-file link"); break;
    default: r.text[1] = QStringLiteral("Res =") + QString::number(read);
    }
    r.text[2] = link.targetPath;
    r.text[4] = link.startDir;
    r.text[5] = link.arguments;
    r.text[6] = link.iconFile + QStringLiteral(" (") + QString::number(link.iconIndex) + QLatin1Char(')');
    r.text[7] = QString::number(link.showCommand);
    r.text[8] = link.description;
    r.text[9] = QString::number(link.hotKey);
    r.text[10] = stamHexText(static_cast<quint32>(link.pidl), 1);
    const int test = stamTestShortcut(path);
    switch (test) {
    case -1: r.text[0] = stamErrorText(stamLastError()); break;
    case 0: r.text[0] = StringTable::text(421); break;
    case 1: r.text[0] = StringTable::text(420); break;
    case 2: r.text[0] = StringTable::text(582) + missingTargetHint(link.shortPath, link.driveType); break;
    case 4: r.text[0] = QStringLiteral("Link is valid, non-file item"); break;
    default: r.text[0].clear();
    }
    r.text[3] = test == 0 ? QString() : m_services.typeText(SearchServices::nameParts(link.targetPath).Ext);
}

void cFindFiles::loadArrayElement(const QString& fullName, DocumentRecord& d) {
    Proc p(m_traceTag + QStringLiteral("loadArrayElement") + fullName, ErrorPreset::quiet());
    p.step(1, [&] {
        const DocumentProperties props = DocumentProperties::read(fullName);
        if (props.appName.isEmpty()) return;
        d.appName = props.appName;
        d.docName = props.docName;
        if (props.isOleFile) {
            d.clsid = props.clsid;
            d.progId = props.progId;
            d.oleFormat = props.oleFormat;
            d.oleType = props.oleType;
        }
        d.title = props.title;
        d.author = props.author;
        d.comments = props.comments;
        d.subject = props.subject;
        d.category = props.category;
        d.company = props.company;
        d.manager = props.manager;
        d.wordCount = props.wordCount;
        d.pageCount = props.pageCount;
        d.paraCount = props.paraCount;
        d.lineCount = props.lineCount;
        d.charCount = props.charCount;
        d.charWithSpaces = props.charWithSpaces;
        d.byteCount = props.byteCount;
        d.slideCount = props.slideCount;
        d.noteCount = props.noteCount;
        d.hiddenSlides = props.hiddenSlides;
        d.mediaClips = props.mediaClips;
        d.lastAuthor = props.lastAuthor;
        d.created = props.created;
        d.lastPrinted = props.lastPrinted;
        d.lastSaved = props.lastSaved;
        d.editingTime = props.editingTime;
        d.version = props.version;
        d.revision = cFindFilesOperationDataDetail::revisionNumber(props.revision);
        d.templateName = props.templateName;
        d.presentationFormat = props.presentationFormat;
        d.noteCountCopy = props.noteCount;
    });
}
