#pragma once
#include <QString>
#include <vector>

// The main window's menu bar as one table: thirteen groups, each item with its caption, key,
// visibility at start and the key of its 16-pixel picture. The caption doubles as the command
// name; the left-side bar, the File Tools and the List Functions commands take their captions
// from here, so none is typed twice.
namespace MainMenuDefinition {

struct Item {
    const char* caption;
    const char* shortcut;
    bool hidden;
    const char* icon16;
    // The command the item passes when it differs from its text (null: the caption itself).
    const char* command = nullptr;
};

struct Group {
    const char* caption;
    const char* arrayName;
    std::vector<Item> items;
};

// Top-level groups by position (the Qmenu1 indices).
enum GroupIndex { Information = 0, ProgramFunctions, FileFunctions, FolderFunctions, SystemFunctions, MiscUtilities,
                  FileTools, DuplicateTools, Synchronization, FolderMapTools, ExplorerFolderFunctions, ListFunctions,
                  Help };

const std::vector<Group>& groups();
// The command caption of an item: its own command where it has one, else its caption.
QString command(int group, int item);

}
