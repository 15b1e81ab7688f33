#pragma once
#include <QStringList>
#include "core/cObject.h"

// The zip helper: one process-wide object from start-up to shutdown that drives the zip and
// unzip engines. It also owns the two message tables of those engines, filled once at start-up
// and erased at shutdown.
class cZipWork : public cObject {
public:
    cZipWork();
    ~cZipWork() override;

    // Fills the message tables: unzip codes 0 to 50, zip codes 0 to 21.
    static void loadZipMessages();
    // Erases both tables.
    static void clearZipMessages();
    static const QStringList& unzipMessages();
    static const QStringList& zipMessages();

    // ---- the member lookups and deletions of the pending-deletes list ----
    // The archive the unzip side reads, the archive the zip side changes, and the member's path
    // inside the archive (forward slashes).
    void fileToUnzip(const QString& archive) { m_fileToUnzip = archive; }
    void ZIPFile(const QString& archive) { m_zipFile = archive; }
    void FileSpec(const QString& member) { m_fileSpec = member; }
    // Writing a name sets the extraction work area to the workspace's "ZipWorkArea/" + name + "/".
    void strZipWorkArea(const QString& name);
    const QString& strZipWorkArea() const { return m_workArea; }
    // Looks the member FileSpec up in fileToUnzip (a regular file, a final link not followed).
    // True when found, after which the three facts below describe it; false leaves them as they
    // were. "QUIET" shows no message; any other mode reports an unreadable archive in a box.
    bool unzipFileAttributes(const QString& mode);
    qint64 zippedSize() const { return m_zippedSize; }
    double zippedDate() const { return m_zippedDate; }
    quint32 zippedAttributes() const { return m_zippedAttributes; }
    // Deletes FileSpec from ZIPFile; false when the archive does not hold it or cannot be written
    // (an error box names the archive, the error and the member first). The archive is written
    // anew and renamed over the old one, so a failure leaves it whole; it is removed when its
    // last member went.
    bool deleteItemInZip();
    // Lists ZIPFile and stores its member count in zippedCount; -1 when it cannot be listed.
    void countZipMembers();
    qint32 zippedCount() const { return m_zippedCount; }
    // The text up to and including the last backslash (all of it when there is none), and the
    // text after it (all of it when there is none).
    static QString extractBaseFile(const QString& fullName);
    static QString extractFileSpec(const QString& fullName);

private:
    QString m_fileToUnzip;
    QString m_zipFile;
    QString m_fileSpec;
    QString m_workArea;
    qint64 m_zippedSize = 0;
    double m_zippedDate = 0;
    quint32 m_zippedAttributes = 0;
    qint32 m_zippedCount = 0;
};
