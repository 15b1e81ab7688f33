#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

// Builds Windows shell links (.lnk) for the shortcut tests: header, an ID list of a given
// size, link info with a local path and its drive type and/or a network share, and Unicode
// string data.
struct LnkBuilder {
    QString localPath;      // "C:\\dir\\file.txt"; empty: no local part
    uint32_t driveType = 3; // the volume record's drive type
    QString netName;        // "\\\\server\\share"; empty: no network part
    QString suffix;         // common path suffix after the share
    QString description, relativePath, workingDir, arguments, iconLocation;
    int32_t iconIndex = 0;
    int32_t showCommand = 1;
    uint16_t hotKey = 0;
    uint16_t idListSize = 0; // 0: no ID list

    QByteArray build() const;
};
