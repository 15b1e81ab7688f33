#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

class PinnedFile;

// The desktop's trash (the freedesktop trash through Qt): sends one regular file there, never a
// folder, and never deletes instead when the trash refuses.
namespace Trash {
// Moves the file to the trash while its name still names `expected`. 0 on success; otherwise
// the errno value of the refusal (ESTALE when the name no longer names that file), and the file
// stays where it was.
int sendFile(const QByteArray& path, const PinnedFile& expected);
// The trash folder of files on the home's file system ($XDG_DATA_HOME/Trash).
QString homeTrash();

// Tests: asked before each move with the raw name; a non-zero errno value refuses it.
using RefusalHook = std::function<int(const QByteArray& path)>;
void refusalHook(RefusalHook hook);
}
