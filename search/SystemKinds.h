#pragma once
#include <QByteArrayView>

// What the program and shortcut searches take on this system besides the Windows name patterns
// their criteria keep, as the trash stands for the Recycle Bin: a program is an ELF executable
// or shared library, or a script ("#!") with an execute bit; a shortcut is a symbolic link (never
// followed) or a desktop entry.
namespace SystemKinds {
// Worth a look at its first bytes: an execute bit set, or a shared library's name ("libx.so",
// "libx.so.6"). Nothing else can be a program.
bool mayBeProgram(QByteArrayView name, unsigned int mode);
// The first bytes of a file of that mode make it a program.
bool isProgramHead(QByteArrayView head, unsigned int mode);
// The regular file `name` of the folder open as `dirFd` is a program; the file is opened only
// when its name and mode allow it, and never when it is no regular file.
bool isProgram(int dirFd, const char* name, unsigned int mode);
// A desktop entry, by its name: ".desktop" at the end, in any letter case.
bool isDesktopEntry(QByteArrayView name);
}  // namespace SystemKinds
