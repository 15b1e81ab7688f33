#include "files/cZipWork.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Proc.h"
#include "platform/DialogService.h"
#include "platform/TextMatcher.h"
#include "platform/ZipEngine.h"
#include "platform/PinnedFile.h"
#include "platform/Toolbox.h"
#include "platform/ZipMemberDelete.h"
#include <QFile>

namespace cZipWorkTables {
QStringList& unzip() {
    static QStringList table;
    return table;
}
QStringList& zip() {
    static QStringList table;
    return table;
}
ZipCallbacks*& callbacks() {
    static ZipCallbacks* installed = nullptr;
    return installed;
}
}

cZipWork::cZipWork() : cObject(QStringLiteral("cZipWork")) {}

cZipWork::~cZipWork() = default;

void cZipWork::loadZipMessages() {
    cZipWorkTables::unzip() = QStringList(51);
    cZipWorkTables::zip() = QStringList(22);
}

void cZipWork::clearZipMessages() {
    cZipWorkTables::unzip().clear();
    cZipWorkTables::zip().clear();
}

const QStringList& cZipWork::unzipMessages() { return cZipWorkTables::unzip(); }
const QStringList& cZipWork::zipMessages() { return cZipWorkTables::zip(); }

void cZipWork::installCallbacks(ZipCallbacks* callbacks) { cZipWorkTables::callbacks() = callbacks; }
ZipCallbacks* cZipWork::installedCallbacks() { return cZipWorkTables::callbacks(); }

bool cZipWork::textSearchZipFiles() {
    const QString mode = m_terms.value(0);
    TextMatcher::Goal goal = TextMatcher::Goal::Any;
    QStringList words;
    qint64 distance = 0;
    if (mode == QLatin1String("O")) {
        for (int i = 1; i <= 5; ++i)
            if (!m_terms.value(i).isEmpty()) words << m_terms.value(i);
    } else if (mode == QLatin1String("A") || mode == QLatin1String("P")) {
        if (m_terms.value(1).isEmpty() || m_terms.value(2).isEmpty()) return false;
        words << m_terms.value(1) << m_terms.value(2);
        if (mode == QLatin1String("A")) {
            goal = TextMatcher::Goal::All;
            if (!m_terms.value(3).isEmpty()) words << m_terms.value(3);
        } else {
            goal = TextMatcher::Goal::Proximity;
            distance = m_terms.value(3).toLongLong();
        }
    } else {
        throw AppError(99994, QStringLiteral("Invalid Text Check Option Encountered."), className() + QStringLiteral("textSearchZipFiles"));
    }
    if (words.isEmpty()) return false;
    ZipEngine engine;
    if (engine.open(m_zipFile) != 0) return false;
    TextMatcher matcher(words, true);
    for (const ZipMember& m : engine.members()) {
        if (m.isFolder || m.isLink || m.encrypted) continue;
        matcher.begin(goal, 1, distance);
        if (engine.readMember(m.index, [&](const char* d, qsizetype n) { return matcher.feed(d, n); }) != 0) continue;
        matcher.finish();
        if (matcher.met()) return true;
    }
    return false;
}

void cZipWork::strZipWorkArea(const QString& subFolder) {
    QString area = QStringLiteral("/ZipWorkArea/") + subFolder;
    if (!area.endsWith(QLatin1Char('/'))) area += QLatin1Char('/');
    m_workArea = area;
}

QString cZipWork::unzipFileSpec() {
    ZipEngine engine(installedCallbacks());
    int err = engine.open(m_fileToUnzip);
    QString extracted;
    if (err == 0) {
        DoEvents();
        err = engine.extractMember(m_fileSpec, m_unzipTo, m_overwrite, extracted);
    }
    if (err == 0) return extracted;
    const QString crlf = QStringLiteral("\r\n");
    DialogService::instance().msgBox(QStringLiteral("Specific Zipped Content: ") + m_fileSpec + crlf + crlf + engine.errorText() +
                                         crlf + crlf + QStringLiteral("This file will be skipped"),
                                     Vb::vbOKOnly | Vb::vbExclamation, QString::fromLatin1(AppState::appTitle));
    return QString();
}

bool cZipWork::unzipFileAttributes(const QString& mode) {
    const QByteArray archive = QFile::encodeName(m_fileToUnzip);
    std::vector<FileInfoRecord> members;
    // Only a regular file is an archive here: a link, folder or device is never opened.
    if (!PinnedFile::of(archive).isValid() || stamListZip(m_fileToUnzip, members) < 0) {
        if (mode != QLatin1String("QUIET"))
            DialogService::instance().msgBox(m_fileToUnzip + QStringLiteral(" cannot be read as a zip file."), Vb::vbInformation,
                                             QString::fromLatin1(AppState::appTitle));
        return false;
    }
    for (const FileInfoRecord& m : members) {
        if (m.name != m_fileSpec) continue;
        m_zippedSize = m.size;
        m_zippedDate = m.lastWriteTime;
        m_zippedAttributes = m.attributes;
        return true;
    }
    return false;
}

bool cZipWork::deleteItemInZip() {
    const QByteArray archive = QFile::encodeName(m_zipFile);
    QString error;
    const ZipMemberDelete::Result r = ZipMemberDelete::run(archive, PinnedFile::of(archive), m_fileSpec, &error);
    if (r == ZipMemberDelete::Result::Deleted || r == ZipMemberDelete::Result::ArchiveRemoved) return true;
    if (r == ZipMemberDelete::Result::Failed) {
        const QString crlf = QStringLiteral("\r\n");
        DialogService::instance().msgBox(m_zipFile + crlf + crlf + error + crlf + crlf + m_fileSpec + crlf + crlf +
                                             QStringLiteral("This file will be skipped"),
                                         Vb::vbCritical, QString::fromLatin1(AppState::appTitle));
    }
    return false;
}

void cZipWork::countZipMembers() {
    std::vector<FileInfoRecord> members;
    m_zippedCount = PinnedFile::of(QFile::encodeName(m_zipFile)).isValid() ? stamListZip(m_zipFile, members) : -1;
}

QString cZipWork::extractBaseFile(const QString& fullName) {
    const qsizetype at = fullName.lastIndexOf(QLatin1Char('\\'));
    return at < 0 ? fullName : fullName.left(at + 1);
}

QString cZipWork::extractFileSpec(const QString& fullName) {
    const qsizetype at = fullName.lastIndexOf(QLatin1Char('\\'));
    return at < 0 ? fullName : fullName.mid(at + 1);
}
