#pragma once
#include <QByteArray>
#include <QString>

class PinnedFile;

// Deletes one member of a zip archive. The archive is written anew beside the old one and
// renamed over it, so a failure at any point leaves the old archive whole; an archive whose
// last member went is removed, and only then.
class ZipMemberDelete {
public:
    enum class Result { Deleted, ArchiveRemoved, NotFound, Failed };

    // `archive` must still name the regular file `expected`; `member` is the member's path
    // inside the archive with "/".
    static Result run(const QByteArray& archive, const PinnedFile& expected, const QString& member, QString* errorText = nullptr);
};
