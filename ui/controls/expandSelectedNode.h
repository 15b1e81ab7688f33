#pragma once
#include <QString>

class FolderTreeView;

// Opens a folder tree at a folder and expands it there; a folder that does not exist changes
// nothing in the tree. Failures take the standard error box.
void expandSelectedNode(FolderTreeView* tree, const QString& path);
