#pragma once
#include <QString>

// Where the shell's folder ids lie on this system: the user's folders from the XDG settings
// (user-dirs.dirs through QStandardPaths), the system's from the file-system hierarchy. An id
// with no counterpart here (virtual folders, printers, network places...) gives the empty text.
class SpecialFolders {
public:
    static QString path(int folderId);
};
