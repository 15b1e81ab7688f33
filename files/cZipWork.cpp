#include "files/cZipWork.h"
#include "core/AppState.h"
#include "platform/DialogService.h"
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

void cZipWork::strZipWorkArea(const QString& name) {
    m_workArea = AppState::workspaceFolder + QStringLiteral("/ZipWorkArea/") + name + QLatin1Char('/');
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
