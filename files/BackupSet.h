#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// A backup set: the drives, folders and files a user wants zipped together, kept as one
// "TYPE|path" line per item in "<name>.BUP" of the workspace's "BackupSets" folder. Paths are
// texts in PathText's lossless form; folders and drives end in "/". Everything here is static:
// the set lives in its file and in the Backup Sets window's selection list.
class BackupSet {
public:
    struct Row {
        QString type;  // "DRIVE", "FOLDER" or "FILE"
        QString path;
        bool operator==(const Row&) const = default;
    };

    // The workspace's "BackupSets" folder, ending in "/".
    static QString folder();
    static QString fileName(const QString& setName);
    // A name that can be a set's file name in the folder: not empty, without "/" or NUL, and
    // not longer than a file name can be.
    static bool validName(const QString& setName);

    // The set text: per row its type, "|", its path (escaped as every record text), CR LF.
    static QByteArray text(const QList<Row>& rows);
    // Writes the text and one final CR LF under the set name; an old set of that name is
    // replaced only once the new one is complete. 0 or the errno of the failure.
    static int save(const QString& setName, const QByteArray& setText);
    // The saved sets' names, in name order: the text before the first ".BUP" of each file name
    // (exactly that case), files only, empty names left out. `bupOnly`: only files whose names
    // end in ".BUP" (in any case) are looked at.
    static QStringList savedSets(bool bupOnly = false);
    // The paths of a saved set in file order (the second field of each non-empty line); 0, or
    // 53 when the set cannot be opened, or 9 when a line has no "|". Such a line gives no path;
    // `unsplit` takes, per such line, the number of paths read before it.
    static int load(const QString& setName, QStringList& paths, QList<qsizetype>* unsplit = nullptr);

    // The selection list from the tree's ticked paths (a folder before what lies below it):
    // an item inside the last listed folder is passed over; a folder that is a mount point of
    // `drives` is a "DRIVE". Ticked paths that are gone are passed over.
    static QList<Row> selection(const QStringList& ticked, const QStringList& drives);

    // Bytes of a row: a file's size, a folder's regular files below it (links not followed),
    // a drive's used space (blocks less available). 0 for a path that is gone. A folder's walk
    // runs `yield` on the time slice and stops when `stop` says so after a yield, or when the
    // work it serves is closing (WorkGuard): the row is then not measured (-1).
    static qint64 rowSize(const Row& row, const std::function<void()>& yield = {}, const std::function<bool()>& stop = {});
    // The status texts of a total: the final one, or the running one naming a row's path.
    static QString sizeText(qint64 total);
    static QString runningSizeText(qint64 total, const QString& path);

    // Every file the rows lead to, each once, in row order (paths compare exactly). A folder
    // gives every regular file below it, dot folders included, links not followed; a drive is
    // walked like a folder but stays on its own file system; a file row is taken as it stands.
    // `yield` runs the message loop during the walks.
    static QStringList fileList(const QList<Row>& rows, const std::function<void()>& yield = {});
};
