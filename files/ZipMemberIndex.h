#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include "platform/PinnedFile.h"
#include "platform/ZipEngine.h"

// The member lists of the archives one pending-deletes command looks at, each read once and
// indexed by member path, so a list of thousands of members of one archive costs one listing
// instead of one per member. A list is used only while its archive is still the file that was
// read (same inode and change time); a rewritten archive is read again. Lives as long as its
// owner keeps it; clear() drops every list.
class ZipMemberIndex {
public:
    // The member of `archive` (raw path) with `member` as its path inside it ("/" and "\" alike),
    // or nullptr when the archive is no readable zip or holds no such member.
    const ZipMember* find(const QByteArray& archive, const QString& member);
    void clear() { m_archives.clear(); }

private:
    struct Listing {
        PinnedFile file;
        bool readable = false;
        QHash<QString, ZipMember> members;
    };
    static QString key(const QString& member);
    QHash<QByteArray, Listing> m_archives;
};
