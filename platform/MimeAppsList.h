#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// One mimeapps.list as read once: for each of its association groups, the MIME types it names
// (in file order, as written) and the desktop ids each type lists. A value type.
class MimeAppsList {
public:
    enum class Group { DefaultApplications, AddedAssociations, RemovedAssociations };

    // A file that cannot be read lists nothing.
    static MimeAppsList read(const QString& path);
    static MimeAppsList parse(const QByteArray& text);

    // The lists in the order they are consulted, whether they exist or not: for each config
    // folder, then each applications folder, the desktops' own lists ("kde-mimeapps.list", in
    // the order of `desktops`) before the general "mimeapps.list".
    static QStringList candidatePaths(const QStringList& configDirs, const QStringList& applicationFolders,
                                      const QStringList& desktops);

    // The MIME types a group names, each once (MIME type names ignore case), in file order.
    const QStringList& types(Group group) const { return m_groups[index(group)].types; }
    // The desktop ids a group lists for a MIME type (any case), each once, in file order.
    QStringList ids(Group group, const QString& mimeType) const { return m_groups[index(group)].ids.value(mimeType.toLower()); }

private:
    struct Entries {
        QStringList types;
        QHash<QString, QStringList> ids;  // by lower-case type
    };
    static int index(Group group) { return static_cast<int>(group); }
    Entries m_groups[3];
};
