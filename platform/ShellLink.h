#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

// A Windows shell link (.lnk) read from its bytes: header, ID list size, link info (local or
// network target, the drive type its volume record holds) and the string data. Pure byte code:
// every field is checked against the end, and a size that points outside marks the link damaged.
struct ShellLink {
    enum class Status { NotALink, Damaged, Ok };
    Status status = Status::NotALink;
    int32_t showCommand = 0;
    uint16_t hotKey = 0;
    int32_t iconIndex = 0;
    int32_t idListSize = 0;
    uint32_t driveType = 0;   // from the volume record; 0 when none
    QString localPath;        // LocalBasePath (+ CommonPathSuffix)
    QString networkPath;      // NetName + "\" + CommonPathSuffix
    QString description, relativePath, workingDir, arguments, iconLocation;

    static ShellLink parse(const QByteArray& bytes);
    // True when the bytes start like a shell link (header size and class id).
    static bool looksLikeLink(const QByteArray& bytes);
};
