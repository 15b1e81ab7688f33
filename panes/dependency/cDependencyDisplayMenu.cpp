// The captions of the File menu the pane answers, compared exactly; any other is not programmed.
#include "panes/dependency/cDependencyDisplay.h"
#include <array>

namespace cDependencyDisplayMenuDetail {
// The size must match the number of captions: a larger one leaves null pointers at the end, which
// compare as empty text and would answer an empty caption.
constexpr std::array<const char*, 33> kDependencyCaptions = {
    "Delete Selected File(s)", "Delete Selected File", "Rename File", "Compare Files bit by bit",
    "Export Selected Results", "Play Media", "About Kavrix 4", "Show Search Criteria", "Open the Help File",
    "View Files by Folder", "Play Audio", "Show Shortcut Information", "File Information", "View Word Text Content",
    "Show Font", "View Hex Dump", "View Text", "View Image", "Show Cabinet File Contents", "Show Zipped File Contents",
    "View Embedded Icons", "Launch File or Program", "Print File or Document", "Select Previous Item",
    "Select Next Item", "Print Grid", "Copy File Name to Clipboard", "View File with QuikView Plus",
    "View INI File as Outline", "View XML File as Outline", "Select All Files", "Hide/Show Left Side Menu",
    "Show Pending Deletes",
};

}

// The whole caption must match, case included, which is why "Delete Selected File" and "Delete
// Selected File(s)" are separate entries. A caption reworded in the menu must be reworded here
// too.
bool cDependencyDisplay::answersCaption(const QString& caption) const {
    for (const char* c : cDependencyDisplayMenuDetail::kDependencyCaptions)
        if (caption == QLatin1String(c)) return true;
    return false;
}
