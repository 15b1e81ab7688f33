#pragma once
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"
#include <QByteArray>
#include <QString>
#include <sys/stat.h>

// Rewrites one file without ever putting its content at risk: the new bytes are streamed into a
// new file in the same folder and renamed over the old file only when every write succeeded.
// The old file stays open for reading meanwhile, so parts of it can be copied across. A failure
// raises its errno's error (source as given) and leaves the old file byte for byte as it was.
class FileRewrite {
public:
    // Access and modification times of a file, to set again after a rewrite (a creation time
    // cannot be set on Linux).
    struct Times {
        bool saved = false;
        struct timespec atime {};
        struct timespec mtime {};
    };
    static Times saveTimes(const QString& path);
    static void restoreTimes(const QString& path, const Times& times);

    // Opens the old file (a missing one raises 53 and nothing is created) and the save file.
    FileRewrite(const QString& path, const QString& errorSource);
    FileRewrite(const FileRewrite&) = delete;  // owns the save file
    FileRewrite& operator=(const FileRewrite&) = delete;

    qint64 oldSize() const { return m_oldSize; }
    // Bytes of the old file.
    QByteArray readOld(qint64 offset, qint64 length) const;
    void write(const QByteArray& bytes);
    void writeZeros(qint64 count);
    // Copies [from, from + length) of the old file, in blocks.
    void copy(qint64 from, qint64 length);
    // Gives the new file the old permission bits and puts it in place of the old one.
    void commit();

private:
    [[noreturn]] void fail(int err);

    QString m_path;
    QString m_source;
    RegularFile m_old;
    struct stat m_oldStat {};
    qint64 m_oldSize = 0;
    AtomicFile m_out;
};
