#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include "core/OrderedDict.h"
#include "core/cObject.h"

// The never-delete list: files that must not be deleted, each with its reasons joined by "|".
// One process-wide instance, made at start-up and cleared at shutdown; it only grows during a
// run and is never saved. Paths are keys as Linux names them: letter case counts. A path is keyed
// with its folder resolved (links and "..", as realpath does; the name itself kept), so /bin/ls
// from a package list and /usr/bin/ls from a search meet on a merged /usr.
class cKeepers : public cObject {
public:
    // Looks up the boot files below `rootFolder` ("/" on a running system).
    explicit cKeepers(const QString& rootFolder = QStringLiteral("/"));
    ~cKeepers() override;

    // Records one reason for one file; a reason already contained in the file's reasons is not added again.
    void addKeeperFile(const QString& path, const QString& reason);
    // The reasons against deleting a file, joined by "|"; empty when it is not listed.
    QString checkFile(const QString& path) const;
    // Empties and releases the list; it must not be used afterwards.
    void clearClass() override;

    // The boot files that may exist below a root folder, in the order they are looked up: the
    // running kernel image and its initrd, the boot loader's configuration, the file-system table.
    static QStringList bootFileCandidates(const QString& rootFolder);

private:
    StringDict& dictionary() const;
    // The key of a path: its folder resolved, cached per folder; unresolvable folders as given.
    QString keyOf(const QString& path) const;
    std::unique_ptr<StringDict> keeperDictionary;
    mutable QHash<QString, QString> m_resolvedFolders;
};
