#pragma once
#include <QByteArray>
#include <QDateTime>
#include "platform/PathText.h"
#include "support/SpawnedRun.h"
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

// Archives a test writes itself: zip archives through libzip (any member name, Unix modes,
// links, folder entries, encrypted members), self-extracting programs (a program stub with an
// archive whose offsets count from the file's start) and cabinets made by gcab.
namespace ArchiveMaker {

struct Member {
    QByteArray name;
    QByteArray content;
    quint32 unixMode = 0100644;  // S_IFLNK makes a link whose content is the target
    QByteArray password;         // encrypted (AES-256, or ZipCrypto with `zipCrypto`) when set
    bool folder = false;
    qint64 modified = 0;  // the member's time in seconds since the epoch (stored as a DOS time); 0: now
    // As Info-ZIP's zip stores a file's times: this time (seconds since the epoch, UTC) in an
    // extended timestamp field, local and central, with the file's owner in a "ux" field, beside
    // a DOS time that stops at 1 January 1980 (`modified` is then that DOS time, 0: the time given).
    std::optional<qint64> infoZipTime;
    bool zipCrypto = false;  // the password by the traditional PKWARE encryption, as `zip -P` writes it
    // As a zip made on DOS stores an entry: made by DOS, with this DOS attribute byte (0x08 a
    // volume label, 0x10 a folder) in place of a Unix mode.
    std::optional<quint8> dosAttributes;
};

// The data of Info-ZIP's extended timestamp field of a member dated `time`: flags (modification
// and access time), then the modification time, and in the local header the access time too.
inline QByteArray infoZipTimeField(qint64 time, bool central) {
    QByteArray data(1, char(3));
    for (int copy = 0; copy < (central ? 1 : 2); ++copy)
        for (int k = 0; k < 4; ++k) data.append(char((static_cast<quint32>(static_cast<qint32>(time)) >> (8 * k)) & 0xFF));
    return data;
}

inline bool writeZip(const QString& path, const QList<Member>& members) {
    QFile::remove(path);
    int err = 0;
    zip_t* z = zip_open(PathText::encode(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) return false;
    for (const Member& m : members) {
        zip_int64_t i = -1;
        if (m.folder) {
            i = zip_dir_add(z, m.name.constData(), ZIP_FL_ENC_UTF_8);
            if (i >= 0 && m.dosAttributes) zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_DOS, *m.dosAttributes);
        } else {
            // The source takes its own copy: the members outlive this call only as bytes in the archive.
            // (libzip does not take an empty buffer over: an empty member gets none.)
            void* copy = m.content.isEmpty() ? nullptr : std::malloc(static_cast<size_t>(m.content.size()));
            if (copy) std::memcpy(copy, m.content.constData(), static_cast<size_t>(m.content.size()));
            zip_source_t* s = zip_source_buffer(z, copy, static_cast<zip_uint64_t>(m.content.size()), 1);
            i = zip_file_add(z, m.name.constData(), s, ZIP_FL_ENC_UTF_8);
            if (i >= 0)
                zip_file_set_external_attributes(z, zip_uint64_t(i), 0, m.dosAttributes ? ZIP_OPSYS_DOS : ZIP_OPSYS_UNIX,
                                                 m.dosAttributes ? quint32(*m.dosAttributes) : m.unixMode << 16);
            if (i >= 0 && m.infoZipTime) {
                // The DOS time of a file before 1980 is 1 January 1980, 00:00, local time.
                const time_t dos = m.modified > 0 ? static_cast<time_t>(m.modified)
                                                  : std::max<time_t>(static_cast<time_t>(*m.infoZipTime), QDateTime(QDate(1980, 1, 1), QTime(0, 0)).toSecsSinceEpoch());
                zip_file_set_mtime(z, zip_uint64_t(i), dos, 0);
                // Its owner's field: version 1, uid and gid of 4 bytes, 1000.
                static const unsigned char ux[] = {1, 4, 0xE8, 3, 0, 0, 4, 0xE8, 3, 0, 0};
                for (const bool central : {false, true}) {
                    const QByteArray t = infoZipTimeField(*m.infoZipTime, central);
                    const zip_flags_t where = central ? ZIP_FL_CENTRAL : ZIP_FL_LOCAL;
                    if (zip_file_extra_field_set(z, zip_uint64_t(i), 0x5455, ZIP_EXTRA_FIELD_NEW, reinterpret_cast<const zip_uint8_t*>(t.constData()),
                                                 static_cast<zip_uint16_t>(t.size()), where) != 0 ||
                        zip_file_extra_field_set(z, zip_uint64_t(i), 0x7875, ZIP_EXTRA_FIELD_NEW, ux, sizeof ux, where) != 0)
                        i = -1;
                }
            } else if (i >= 0 && m.modified > 0) {
                zip_file_set_mtime(z, zip_uint64_t(i), static_cast<time_t>(m.modified), 0);
            }
            if (i >= 0 && !m.password.isEmpty())
                zip_file_set_encryption(z, zip_uint64_t(i), m.zipCrypto ? ZIP_EM_TRAD_PKWARE : ZIP_EM_AES_256, m.password.constData());
        }
        if (i < 0) {
            zip_discard(z);
            return false;
        }
    }
    return zip_close(z) == 0;
}

inline quint32 le32(const QByteArray& b, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return p[0] | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}
inline void put32(QByteArray& b, qsizetype at, quint32 v) {
    for (int k = 0; k < 4; ++k) b[at + k] = char((v >> (8 * k)) & 0xFF);
}

// A program stub followed by a zip archive, its offsets moved by the stub's length as a tool
// that makes self-extracting programs leaves them.
inline QByteArray selfExtracting(const QByteArray& zipBytes, const QByteArray& stub) {
    QByteArray out = stub + zipBytes;
    const qsizetype shift = stub.size();
    const qsizetype end = out.lastIndexOf(QByteArray("PK\x05\x06", 4));
    const quint32 entries = quint32(static_cast<unsigned char>(out[end + 10])) | (quint32(static_cast<unsigned char>(out[end + 11])) << 8);
    const quint32 cdAt = le32(out, end + 16) + quint32(shift);
    put32(out, end + 16, cdAt);
    qsizetype at = cdAt;
    for (quint32 e = 0; e < entries; ++e) {
        put32(out, at + 42, le32(out, at + 42) + quint32(shift));
        const auto len16 = [&](qsizetype o) {
            return qsizetype(static_cast<unsigned char>(out[o])) | (qsizetype(static_cast<unsigned char>(out[o + 1])) << 8);
        };
        at += 46 + len16(at + 28) + len16(at + 30) + len16(at + 32);
    }
    return out;
}

// A cabinet made by gcab of files (relative name, content), the names stored with their folders.
inline bool writeCabinet(const QString& path, const QList<QPair<QByteArray, QByteArray>>& files) {
    QTemporaryDir staging;
    if (!staging.isValid()) return false;
    QStringList args{QStringLiteral("-c"), path};
    for (const auto& f : files) {
        const QString rel = QString::fromUtf8(f.first);
        QDir(staging.path()).mkpath(QFileInfo(staging.path() + QLatin1Char('/') + rel).path());
        QFile out(staging.path() + QLatin1Char('/') + rel);
        if (!out.open(QIODevice::WriteOnly)) return false;
        out.write(f.second);
        args << rel;
    }
    QFile::remove(path);
    std::vector<QByteArray> words{QByteArrayLiteral("gcab")};
    for (const QString& a : args) words.push_back(PathText::encode(a));
    return spawnedRun(words, PathText::encode(staging.path())).exitedWithZero;
}

}
