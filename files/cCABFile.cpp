#include "files/cCABFile.h"
#include "platform/DayCount.h"
#include "platform/AtomicFile.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "files/CabFilesCallback.h"
#include "platform/CabinetReader.h"
#include "platform/ConfinedFolder.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace cCABFileDetail {

// The cabinet library's failure codes (MSPACK_ERR_...), as the cabinet layer reports them.
enum LibraryCode { LibOpen = 2, LibRead = 3, LibWrite = 4, LibNoMemory = 6, LibSignature = 7, LibDataFormat = 8, LibChecksum = 9 };

// The error number of a failed open or read: the system's for the file itself, the library's
// mapped to the nearest system number, anything else unknown (text 619).
qint32 errorNumber(int err, int library, const QString& path) {
    switch (library) {
    case LibRead: return 30;
    case LibWrite: return 29;
    case LibNoMemory: return 8;
    case LibSignature:
    case LibDataFormat: return 13;
    case LibChecksum: return 23;
    default: break;
    }
    switch (err) {
    case ENOENT: return QFileInfo(QFileInfo(path).absolutePath()).isDir() ? 2 : 3;
    case ENOTDIR: return 3;
    case EACCES:
    case EPERM:
    case EISDIR: return 5;
    case ENOMEM: return 8;
    case EBADMSG: return 13;
    default: return 619;
    }
}

// A cabinet whose header counts no files: the library refuses it, but it is a cabinet all the same.
bool emptyCabinet(const QString& path) {
    if (!CabinetReader::isCabinetContent(path)) return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray h = f.read(36);
    return h.size() >= 30 && uchar(h[28]) == 0 && uchar(h[29]) == 0;
}

// A stored name that stays below the target: relative, without "." or ".." parts.
bool confinedName(const QString& name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('\\')) || name.startsWith(QLatin1Char('/'))) return false;
    if (name.size() > 1 && name[1] == QLatin1Char(':')) return false;
    const QStringList parts = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    for (const QString& p : parts)
        if (p.isEmpty() || p == QLatin1String(".") || p == QLatin1String("..")) return false;
    return true;
}

// The error number of a folder that could not be reached below the target: a link or file in
// the way is refused as access is; a full disk is its own number.
qint32 folderErrorNumber(int err) {
    switch (err) {
    case EPERM: case ELOOP: case ENOTDIR: return 5;
    case ENOSPC: case EDQUOT: return 112;
    default: return errorNumber(err, 0, QString());
    }
}

QString xmlText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        default: out += c;
        }
    }
    return out;
}

QString element(const QString& tag, const QString& text, const QString& attribute = QString(), const QString& value = QString()) {
    QString e = QLatin1Char('<') + tag;
    if (!attribute.isEmpty()) e += QLatin1Char(' ') + attribute + QStringLiteral(" = '") + value + QLatin1Char('\'');
    return e + QLatin1Char('>') + text + QStringLiteral("</") + tag + QLatin1Char('>');
}

}  // namespace cCABFileDetail
using namespace cCABFileDetail;

cCABFile::cCABFile() : cObject(QStringLiteral("cCABFile")) {}

cCABFile::~cCABFile() {
    if (CabFilesCallback::currentCabObject() == this) CabFilesCallback::fClearCabObject();
    if (m_folderFd >= 0) ::close(m_folderFd);
}

void cCABFile::refuse(const QString& storedName, qint32 number) {
    traceLine(className() + QStringLiteral(" not extracted: ") + storedName);
    if (m_refused.isEmpty()) m_refusedNumber = number;
    m_refused << storedName;
}

QString cCABFile::errorDescription(qint32 number) {
    if (number == kNoCabName) return QStringLiteral("You must set the CabName property before taking any action on the CabFile object.");
    static const std::pair<qint32, int> texts[] = {{2, 594},  {3, 595},  {4, 596},  {5, 597},  {8, 598},  {13, 599}, {14, 600},
                                                   {15, 601}, {19, 602}, {20, 603}, {21, 604}, {23, 605}, {25, 606}, {26, 607},
                                                   {27, 608}, {29, 609}, {30, 610}, {31, 611}, {32, 612}, {33, 613}, {39, 614},
                                                   {82, 615}, {111, 616}, {112, 617}, {123, 618}};
    for (const auto& [code, text] : texts)
        if (code == number) return StringTable::text(text);
    return StringTable::text(619);
}

AppError cCABFile::raised(qint32 number) { return AppError(number, errorDescription(number), QStringLiteral("CabFile")); }

qint32 cCABFile::fileCount() {
    m_fileCount = 0;
    run(Count);
    return m_fileCount;
}

bool cCABFile::GetInfo(const QString& FileToInvestigate) {
    m_filter = FileToInvestigate;
    try {
        run(List);
    } catch (const AppError& e) {
        throw AppError(e.number(), e.description(), QStringLiteral("CabFile.GetInfo"));
    }
    return true;
}

bool cCABFile::Extract(const QString& FileToExtract, const QString& OutputPath, const QString& OutputFile) {
    m_filter = FileToExtract;
    m_outputPath = OutputPath;
    m_outputFile = OutputFile;
    run(ExtractFiles);
    return true;
}

QString cCABFile::GetXML(const QString& FileToInvestigate) {
    m_filter = FileToInvestigate;
    m_xml.clear();
    try {
        run(Xml);
    } catch (const AppError& e) {
        throw AppError(e.number(), e.description(), QStringLiteral("CabFile.GetXML"));
    }
    return QStringLiteral("<?xml version=\"1.0\"?>") +
           element(QStringLiteral("CABFILE"), element(QStringLiteral("FILES"), m_xml), QStringLiteral("CABFILENAME"), xmlText(m_cabName));
}

void cCABFile::run(Operation operation) {
    traceLine(className() + QStringLiteral(" run ") + QString::number(operation));
    if (m_cabName.isEmpty()) throw raised(kNoCabName);
    CabFilesCallback::fSetCabObject(this);
    m_pending.reset();
    m_refused.clear();
    walk(operation);
    if (m_folderFd >= 0) ::close(m_folderFd);
    m_folderFd = -1;
    if (m_pending) {
        const AppError e = *m_pending;
        m_pending.reset();
        throw e;
    }
    // A run that left members out is no success: the caller learns which.
    if (!m_refused.isEmpty())
        throw AppError(m_refusedNumber, errorDescription(m_refusedNumber) + QStringLiteral(" Not extracted: ") + m_refused.join(QStringLiteral(", ")),
                       QStringLiteral("CabFile"));
}

// The members in stored order, each offered to the handler; a written member is reported back.
void cCABFile::walk(Operation operation) {
    if (emptyCabinet(m_cabName)) return;
    CabinetReader reader;
    if (const int err = reader.open(m_cabName)) throw raised(errorNumber(err, reader.libraryError(), m_cabName));
    const auto& members = reader.members();
    for (qsizetype i = 0; i < qsizetype(members.size()); ++i) {
        FileInCabinetInfo info;
        info.NameInCabinet = QString(members[size_t(i)].name).replace(QLatin1Char('/'), QLatin1Char('\\')).trimmed();
        info.FileSize = members[size_t(i)].size;
        info.DateTime = members[size_t(i)].lastWriteTime;
        const qint32 answer = CabFilesCallback::fCabCallback(operation, CabNotify::FileInCabinet, &info, nullptr);
        if (m_pending || answer == CabNotify::Abort) return;
        if (answer != CabNotify::DoIt) continue;
        FilePaths written;
        writeMember(reader, i, info.FullTargetName, written);
        const qint32 result = CabFilesCallback::fCabCallback(operation, CabNotify::FileExtracted, &written, nullptr);
        if (m_pending) return;
        if (result != 0) throw raised(result);
    }
}

qint32 cCABFile::CabCallBack(qint32 context, qint32 notification, void* param1, void*) {
    try {
        switch (notification) {
        case CabNotify::FileInCabinet: {
            auto& info = *static_cast<FileInCabinetInfo*>(param1);
            switch (context) {
            case Count: ++m_fileCount; return CabNotify::Skip;
            case List: return listStep(info);
            case ExtractFiles: return extractStep(info);
            case Xml: return xmlStep(info);
            default: return CabNotify::Skip;
            }
        }
        case CabNotify::FileExtracted: {
            const auto& paths = *static_cast<FilePaths*>(param1);
            if (paths.Win32Error == 0 && AfterExtract) AfterExtract(paths.Target);
            return paths.Win32Error;
        }
        default: return 0;
        }
    } catch (const AppError& e) {
        // The extraction and XML steps pass their errors on as they came.
        const bool asCame = notification == CabNotify::FileInCabinet && (context == ExtractFiles || context == Xml);
        m_pending = asCame ? e : AppError(e.number(), e.description(), QStringLiteral("CabFile.CabCallBack"));
        return CabNotify::Abort;
    }
}

qint32 cCABFile::listStep(const FileInCabinetInfo& info) {
    QString folder, name;
    CabFilesCallback::fSplitPath(info.NameInCabinet, folder, name);
    const bool filtered = !m_filter.isEmpty();
    if (filtered && info.NameInCabinet.compare(m_filter, Qt::CaseInsensitive) != 0) return CabNotify::Skip;
    if (FileFound) FileFound(name, info.DateTime, static_cast<qint32>(info.FileSize), folder);
    return filtered ? CabNotify::Abort : CabNotify::Skip;
}

qint32 cCABFile::extractStep(FileInCabinetInfo& info) {
    if (!m_filter.isEmpty() && info.NameInCabinet.compare(m_filter, Qt::CaseInsensitive) != 0) return CabNotify::Skip;
    bool Cancel = false;
    if (BeforeExtract) BeforeExtract(info.NameInCabinet, Cancel);
    if (Cancel) return CabNotify::Skip;
    const QString fileName = m_outputFile.isEmpty() ? info.NameInCabinet : m_outputFile;
    if (!confinedName(fileName)) {
        refuse(info.NameInCabinet, 123);
        return CabNotify::Skip;
    }
    QString base = m_outputPath;
    if (base.isEmpty()) {
        QString file;
        CabFilesCallback::fSplitPath(m_cabName, base, file);
    }
    if (base.isEmpty()) base = QStringLiteral("/");
    const QStringList parts = QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    // The target itself is made as the user named it; below it, one folder at a time and never
    // through a link, so nothing is made outside it.
    QString top = base;
    if (!CabFilesCallback::fMakePath(top)) {
        refuse(info.NameInCabinet, folderErrorNumber(errno ? errno : ENOENT));
        return CabNotify::Skip;
    }
    QList<QByteArray> names;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) names << QFile::encodeName(parts[i]);
    ConfinedFolder folder(QFile::encodeName(base), names);
    if (folder.fd() < 0) {
        refuse(info.NameInCabinet, folderErrorNumber(folder.error()));
        return CabNotify::Skip;
    }
    if (m_folderFd >= 0) ::close(m_folderFd);
    m_folderFd = folder.release();
    info.FullTargetName = CabFilesCallback::fAddBackslash(base) + parts.join(QLatin1Char('/'));
    return CabNotify::DoIt;
}

qint32 cCABFile::xmlStep(const FileInCabinetInfo& info) {
    QString folder, name;
    CabFilesCallback::fSplitPath(info.NameInCabinet, folder, name);
    const bool filtered = !m_filter.isEmpty();
    if (filtered && name.compare(m_filter, Qt::CaseInsensitive) != 0) return CabNotify::Skip;
    m_xml += element(QStringLiteral("FILE"), element(QStringLiteral("FULLNAME"), xmlText(info.NameInCabinet)) +
                                                 element(QStringLiteral("NAME"), xmlText(name)) +
                                                 element(QStringLiteral("DATE"), xmlText(Format::generalDate(info.DateTime))) +
                                                 element(QStringLiteral("SIZE"), QString::number(info.FileSize)) +
                                                 element(QStringLiteral("PATH"), xmlText(folder))) +
             QStringLiteral("\r\n");
    return filtered ? CabNotify::Abort : CabNotify::Skip;
}

// Written under a temporary name beside the target and renamed into place: a link at the
// target is replaced, never written through, and a failed write leaves no partial file.
void cCABFile::writeMember(CabinetReader& reader, qsizetype index, const QString& target, FilePaths& result) {
    result.Target = target;
    // Disk full (or over quota) is 112, any other write failure 29.
    auto writeError = [](int err) { return err == ENOSPC || err == EDQUOT ? 112 : 29; };
    // The file goes into the folder the extraction step opened, through its descriptor, so no
    // link swapped in on the way is followed.
    const QByteArray leaf = QFile::encodeName(target.mid(target.lastIndexOf(QLatin1Char('/')) + 1));
    const QByteArray path = m_folderFd >= 0 ? "/proc/self/fd/" + QByteArray::number(m_folderFd) + '/' + leaf : QFile::encodeName(target);
    AtomicFile out(path, true, QFile::encodeName(target.left(target.lastIndexOf(QLatin1Char('/')))));
    if (const int err = out.create()) {
        result.Win32Error = writeError(err);
        return;
    }
    const int err = reader.readMember(index, [&](const char* data, qsizetype n) { return out.write(data, n) == 0; });
    if (out.error()) {
        result.Win32Error = writeError(out.error());
        return;
    }
    if (err) {
        result.Win32Error = errorNumber(err, reader.libraryError(), m_cabName);
        return;
    }
    out.mode(0644);
    // The member keeps the time stored in the cabinet (none stored: the time of writing).
    if (const double stored = reader.members()[size_t(index)].lastWriteTime; stored != 0) {
        const qint64 ms = DayCount::toDateTime(stored).toMSecsSinceEpoch();
        const qint64 seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
        const struct timespec when{static_cast<time_t>(seconds), static_cast<long>(ms - seconds * 1000) * 1000000};
        out.times(when, when);
    }
    if (const int e = out.commit()) result.Win32Error = writeError(e);
}
