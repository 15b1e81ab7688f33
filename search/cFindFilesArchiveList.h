#pragma once
#include "search/cFindFiles.h"
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <vector>

// One listed member and where it lives.
struct cFindFilesArchiveMember {
    QString name;
    qint64 size = 0;
    quint32 attributes = 0;
    double created = 0, modified = 0, accessed = 0;
    qint64 index = 0;  // inside its archive
    bool encrypted = false;
    qint32 archive = 0;  // into the archive list
};

// The archives a search listed and their members: filled by the walk, owned by the engine.
struct cFindFiles::ArchiveList {
    struct Archive {
        QByteArray path;  // as the walk met it, without a trailing separator
        char type = 'Z';  // 'Z' zip or self-extracting program, 'C' cabinet
    };
    std::vector<Archive> archives;
    std::vector<cFindFilesArchiveMember> members;
};
