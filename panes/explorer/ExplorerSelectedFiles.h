#pragma once
#include <memory>

class cFindFiles;
class frmGeneric;
class QWidget;

// The explorer's "Delete Folder" with files still in the tree: the generic window "Files Within
// Selected Folder" over the list of every file found, bound to it as its data source. The
// window holds the list too, so the rows stay valid while it is open whatever the pane does.
class ExplorerSelectedFiles {
public:
    // Opens the window owned by `owner` (the main window), its first file selected; the caller
    // keeps the window as its list window (it closes through killDeleteFilesInFolder).
    static frmGeneric* ShowSelectedFiles(const std::shared_ptr<cFindFiles>& treeFileList, QWidget* owner);
};
