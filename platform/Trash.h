#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class PinnedFile;

// The desktop's trash, as the freedesktop trash specification keeps it: a file or folder is
// renamed into "files" of the trash of its own file system (the home trash, else the top
// folder's ".Trash/<uid>" or ".Trash-<uid>"), beside an info file in "info" that records its
// original path percent-encoded, so any name's bytes are kept and the desktop's trash can put it
// back. Nothing is ever copied or deleted instead when the trash refuses.
namespace Trash {
// Moves the file to the trash while its name still names `expected`. 0 on success; otherwise
// the errno value of the refusal (ESTALE when the name no longer names that file; EXDEV when its
// file system has no trash this user can use), and the file stays where it was.
int sendFile(const QByteArray& path, const PinnedFile& expected);
// Moves a whole folder to the trash (the explorer's shell delete): only a real folder, never a
// link to one. 0 on success; otherwise the errno value of the refusal, and nothing moved.
int sendFolder(const QByteArray& path);
// Why the trash refused, for a message: the text of a refusal's errno value.
QString refusalText(int error);
// The trash folder of files on the home's file system ($XDG_DATA_HOME/Trash).
QString homeTrash();
// The user's own trash folders that exist: the home trash and, at the top of each real file
// system, ".Trash-<uid>" and ".Trash/<uid>" (never through a link). No one else's.
QStringList userTrashFolders();
// Empties the user's trash folders: what their "files" and "info" folders hold and their
// "directorysizes" go through the tree delete, which never leaves them. Errors are passed over.
void emptyUserTrash();

// Tests: asked before each move with the raw name; a non-zero errno value refuses it.
using RefusalHook = std::function<int(const QByteArray& path)>;
void refusalHook(RefusalHook hook);
}
