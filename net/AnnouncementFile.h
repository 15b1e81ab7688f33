#pragma once
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

// The announcement file the update check fetches (our format). UTF-8, LF or CR LF lines, at
// most 64 KiB. Line 1 is "Kavrix4 announcements 1"; then header lines "Key: value" ("Version:
// a.b.c", "Installer: URL" absolute or relative to the file's address, "SHA256: 64 hex digits",
// "Size: bytes"; other keys are ignored); then blocks "[Announcement N]" (N 1-999, each once)
// whose following lines, up to the next block, are that announcement's plain text.
class AnnouncementFile {
public:
    static constexpr qsizetype kMaxBytes = 64 * 1024;
    static constexpr const char* kFirstLine = "Kavrix4 announcements 1";

    struct Version {
        int major = 0, minor = 0, revision = 0;
        // "a.b.c" of three whole numbers; nothing otherwise.
        static std::optional<Version> parse(const QString& text);
        auto operator<=>(const Version&) const = default;
    };
    struct Announcement {
        int number = 0;
        QString text;
    };

    // The file read from its bytes, with relative addresses resolved against `base`; nothing
    // when the bytes break a rule above.
    static std::optional<AnnouncementFile> parse(const QByteArray& bytes, const QUrl& base = QUrl());

    const std::optional<Version>& version() const { return m_version; }
    // The installer's absolute address; empty when the file names none.
    const QString& installer() const { return m_installer; }
    // The announced digest in lower case; empty when none.
    const QString& sha256() const { return m_sha256; }
    // The announced size; -1 when none.
    qint64 size() const { return m_size; }
    const QList<Announcement>& announcements() const { return m_announcements; }

    // True when the file offers a version above `running` with an installer the fetch accepts,
    // a digest and a size.
    bool offersNewerThan(const Version& running) const;

private:
    std::optional<Version> m_version;
    QString m_installer;
    QString m_sha256;
    qint64 m_size = -1;
    QList<Announcement> m_announcements;
};
