#pragma once
#include "core/cObject.h"
#include <QString>
#include <QStringList>

class ZipCallbacks;

// The zip helper: one process-wide object from start-up to shutdown that drives the zip engine
// for the rest of the program: the text search inside an archive and the extraction of one
// member into a work area. It also owns the two message tables of the engines, filled once at
// start-up and erased at shutdown. The engine's callbacks (the main window) are installed once
// for the process.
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

    // The callbacks every engine of the helper reports to; nullptr for none.
    static void installCallbacks(ZipCallbacks* callbacks);
    static ZipCallbacks* installedCallbacks();

    // ---- text search inside an archive ----
    void ZIPFile(const QString& path) { m_zipFile = path; }
    const QString& ZIPFile() const { return m_zipFile; }
    // Element 0 the mode letter "O", "A" or "P", then the terms (for "P" the distance third).
    void FP(const QStringList& terms) { m_terms = terms; }
    // Searches each member of ZIPFile once for the terms: True when one member matches. An
    // encrypted member never asks for a password here and does not match. Another mode letter
    // raises error 99994.
    bool textSearchZipFiles();

    // ---- extraction of one member ----
    void fileToUnzip(const QString& path) { m_fileToUnzip = path; }
    void FileSpec(const QString& member) { m_fileSpec = member; }
    // Stores "/ZipWorkArea/" followed by the sub-folder with a trailing "/".
    void strZipWorkArea(const QString& subFolder);
    const QString& strZipWorkArea() const { return m_workArea; }
    void unZipToWhere(const QString& folder) { m_unzipTo = folder; }
    const QString& unZipToWhere() const { return m_unzipTo; }
    void overWriteOption(bool on) { m_overwrite = on; }
    // Extracts FileSpec of fileToUnzip below unZipToWhere and returns the extracted file's path;
    // on a failure shows the error box naming the member and returns "".
    QString unzipFileSpec();

    // ---- the member lookups and deletions of the pending-deletes list ----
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
    QString m_zipFile;
    QStringList m_terms;
    QString m_fileToUnzip;
    QString m_fileSpec;
    QString m_workArea;
    QString m_unzipTo;
    bool m_overwrite = false;
    qint64 m_zippedSize = 0;
    double m_zippedDate = 0;
    quint32 m_zippedAttributes = 0;
    qint32 m_zippedCount = 0;
};
