/*
 * Downloads the offered installer into a part file, hashing and counting the bytes on the way, and
 * renames it to its final name once size and digest agree with the announcement. The offer comes
 * from UpdateChecks::lastFile, so an announcement check must have succeeded before doFTP can do
 * anything. A digest kept for the whole process records the last good download. It is cleared when
 * a download starts or leftovers are removed, and installerVerified compares the file on disk
 * against it.
 */
#include "net/cFTP_Updates.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "net/UpdateChecks.h"
#include "net/UpdatesHost.h"
#include "platform/HttpFetch.h"
#include "platform/Sha256.h"
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cFTP_UpdatesDetail {
// The digest of the installer this run downloaded and matched; empty when none waits.
QString& verifiedDigest() {
    // Static because installerVerified is called without an object and the digest must outlive the
    // cFTP_Updates that made the download.
    static QString digest;
    return digest;
}

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// Owns the descriptor of the file being written; closes it once.
struct PartFile {
    // -1 means there is no descriptor to close.
    int fd = -1;
    ~PartFile() {
        if (fd >= 0) ::close(fd);
    }
    PartFile() = default;
    PartFile(const PartFile&) = delete;  // closes its descriptor once
    PartFile& operator=(const PartFile&) = delete;
    // Loops because write may take fewer bytes than it is given: if 60 of 100 are taken, data
    // moves on by 60 and 40 remain. A call interrupted by a signal is repeated; another error
    // returns false with errno set.
    bool writeAll(const char* data, qsizetype size) {
        while (size > 0) {
            const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
            if (n < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            data += n;
            size -= n;
        }
        return true;
    }
};
}
using namespace cFTP_UpdatesDetail;

cFTP_Updates::cFTP_Updates() : cObject(QStringLiteral("cFTP_Updates"), InstanciationLine) {}

cFTP_Updates::~cFTP_Updates() = default;

QString cFTP_Updates::installerFolder() { return AppState::workspaceFolder + QStringLiteral("/Temp"); }

QString cFTP_Updates::installerPath() { return installerFolder() + QStringLiteral("/kavrixup4"); }

QString cFTP_Updates::partPath() { return installerFolder() + QStringLiteral("/kavrixup4.part"); }

void cFTP_Updates::removeLeftovers() {
    // Never below a workspace that is not set: "/Temp" is not ours.
    if (AppState::workspaceFolder.isEmpty()) return;
    ::unlink(native(installerPath()).constData());
    ::unlink(native(partPath()).constData());
    verifiedDigest().clear();
}

bool cFTP_Updates::installerVerified(const QString& path) {
    const QString& expected = verifiedDigest();
    if (expected.isEmpty() || AppState::workspaceFolder.isEmpty() || path != installerPath()) return false;
    // Reads the file again at each call, so a file changed since the download no longer matches.
    return Sha256::ofFile(path) == expected;
}

void cFTP_Updates::stop() {
    // m_fetch is set just around the get call in doFTP; outside it there is nothing to stop.
    if (m_fetch) m_fetch->stop();
}

bool cFTP_Updates::doFTP(UpdatesHost& host) {
    Proc p(className() + QStringLiteral("doFTP"));
    const QString mismatch = QStringLiteral("The download does not match its announced SHA-256 digest.");
    // Cleared before anything can fail, so every return but the successful one leaves
    // installerVerified false.
    verifiedDigest().clear();
    const std::optional<AnnouncementFile>& offer = UpdateChecks::lastFile();
    if (!offer || !offer->offersNewerThan(UpdateChecks::runningVersion()) || AppState::workspaceFolder.isEmpty()) {
        host.status(mismatch);
        return false;
    }
    const QString url = offer->installer();
    const qint64 size = offer->size();
    host.status(QStringLiteral("Attempting to download ") + url);

    const QByteArray part = native(partPath());
    const QByteArray target = native(installerPath());
    ::unlink(target.constData());
    ::unlink(part.constData());
    // The result is not tested: if the folder is missing, the open below fails and reports why.
    QDir().mkpath(installerFolder());
    PartFile file;
    // A new file of our own: never an existing one, never through a symbolic link.
    file.fd = ::open(part.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file.fd < 0) {
        host.status(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    Sha256 hasher;
    qint64 received = 0;
    bool writeFailed = false;
    HttpFetch fetch(&UpdateChecks::fetchYield);
    m_fetch = &fetch;
    const bool fetched = fetch.get(url, [&](const char* data, qsizetype n) {
        if (AppState::exitFlag) return false;
        // Counted before the comparison, so a slice that crosses the announced size is neither
        // hashed nor written.
        received += n;
        // Stop as soon as the body runs past the announced size.
        if (received > size) {
            return false;
        }
        hasher.add(data, n);
        if (!file.writeAll(data, n)) {
            writeFailed = true;
            return false;
        }
        return true;
    });
    m_fetch = nullptr;
    // A body longer than announced was already stopped in the sink; the size test here catches one
    // that ended early.
    const bool matched = fetched && received == size && hasher.hex() == offer->sha256();
    if (matched) {
        // The data is flushed before the rename, so the final name is not given to bytes the
        // system has yet to write out. The mode goes from owner-only to readable by others once
        // the content has matched.
        const bool flushed = ::fsync(file.fd) == 0 && ::fchmod(file.fd, 0644) == 0;
        const bool closed = ::close(file.fd) == 0;
        // Reset even when close reports an error, so the destructor does not close a number that
        // may by then belong to another file.
        file.fd = -1;
        if (flushed && closed && ::rename(part.constData(), target.constData()) == 0) {
            // Recorded after the rename has succeeded, as this is what makes installerVerified
            // accept the file.
            verifiedDigest() = offer->sha256();
            host.status(QStringLiteral("kavrixup4 has been downloaded to ") + installerFolder());
            return true;
        }
    }
    // Taken before the unlink, which may set errno itself.
    const int savedErrno = errno;
    ::unlink(part.constData());
    if (!fetched && !fetch.endedBySink()) host.status(fetch.errorText());
    else if (writeFailed) host.status(QString::fromLocal8Bit(std::strerror(savedErrno)));
    else host.status(mismatch);
    return false;
}
