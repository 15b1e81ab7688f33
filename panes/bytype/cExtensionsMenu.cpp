// The captions of the File menu the pane answers; any other is not programmed.
#include "panes/bytype/cExtensions.h"
#include <array>

namespace cExtensionsMenuDetail {
// The size is spelled out and matches the 36 captions, so a caption added or removed must change
// it as well: one too many does not compile, and one too few leaves a null entry at the end.
constexpr std::array<const char*, 36> kCaptions = {
    "Unzip File", "Delete Selected File(s)", "Delete Selected File", "Rename File", "Export Selected Results",
    "Move, Copy, or Archive Selected File(s)", "Rename Multiple Files", "Compare Files bit by bit", "Play Media",
    "About Kavrix 4", "Open the Help File", "View Files by Folder", "View Word Text Content", "Show Search Criteria",
    "Play Audio", "Show Shortcut Information", "File Information", "Show Font", "View Hex Dump", "View Text",
    "View Image", "Show Cabinet File Contents", "Show Zipped File Contents", "View Embedded Icons",
    "Launch File or Program", "Print File or Document", "Select Previous Item", "Select Next Item", "Print Grid",
    "Copy File Name to Clipboard", "View File with QuikView Plus", "View INI File as Outline",
    "View XML File as Outline", "Select All Files", "Hide/Show Left Side Menu", "Show Pending Deletes",
};
}

// A caption counts only when it equals an entry exactly, case and punctuation included: "View
// Text" is answered, "view text" or "View Text..." is not.
bool cExtensions::answersCaption(const QString& caption) const {
    for (const char* c : cExtensionsMenuDetail::kCaptions)
        if (caption == QLatin1String(c)) return true;
    return false;
}
