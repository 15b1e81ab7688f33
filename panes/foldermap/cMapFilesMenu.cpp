// The File menu of the pane: the captions it answers and the commands of its own (the two grid
// reports, the folder commands).
#include "panes/foldermap/cMapFiles.h"
#include "core/Proc.h"
#include "ui/host/FormHost.h"
#include "ui/host/PaneTool.h"
#include <array>

namespace cMapFilesMenuDetail {
// Every caption the pane answers; any other is not programmed.
constexpr std::array<const char*, 37> kMapCaptions = {
    "Unzip File", "Delete Selected File(s)", "Delete Selected File", "Rename File", "Export Selected Results",
    "Move, Copy, or Archive Selected File(s)", "Rename Multiple Files", "Play Media", "Play Audio",
    "Show Shortcut Information", "File Information", "Show Search Criteria", "About Kavrix 4", "Open the Help File",
    "Show Font", "View Hex Dump", "View Text", "View Word Text Content", "View Image", "Show Cabinet File Contents",
    "Show Zipped File Contents", "Compare Files bit by bit", "View Embedded Icons", "Launch File or Program",
    "Print File or Document", "Copy File Name to Clipboard", "View File with QuikView Plus",
    "View INI File as Outline", "View XML File as Outline", "Print Grid", "Select All Files",
    "Print Folder Tree Report", "Switch between Grid and Tree View of Folders", "Delete Selected Folder",
    "Hide/Show Left Side Menu", "Show Pending Deletes", "Set Folder Depth",
};

}
using namespace cMapFilesMenuDetail;

bool cMapFiles::answersCaption(const QString& caption) const {
    for (const char* c : kMapCaptions)
        if (caption == QLatin1String(c)) return true;
    return false;
}

bool cMapFiles::paneMenuClick(const QString& caption, Proc& p, const QString& trace) {
    if (caption == QLatin1String("Print Folder Tree Report")) {
        p.step(3, [&] { printChosenGrid(folderGrid(), sideReport(), trace); });
    } else if (caption == QLatin1String("Switch between Grid and Tree View of Folders")) {
        p.step(5, [&] { switchFolderView(); });
    } else if (caption == QLatin1String("Delete Selected Folder")) {
        p.step(6, [&] { deleteSelectedFolder(); });
    } else if (caption == QLatin1String("Set Folder Depth")) {
        p.step(7, [&] { setFolderDepth(); });
    } else {
        return false;
    }
    return true;
}

void cMapFiles::printGrid(const QString& callerTrace) { printChosenGrid(grid(), QStringLiteral("Files Report Sent to: "), callerTrace); }

void cMapFiles::toolPrepared(const QString& windowClass, PaneTool& tool) {
    // The move, copy and archive dialog stands centred over the main window's work area.
    if (windowClass != QLatin1String("frmMoveCopy")) return;
    const int width = screenWidthTwips() - 1000;
    const FormHost* h = host();
    tool.Move(h ? (h->ScaleWidth() - width) / 2 : 0, h ? (h->ScaleHeight() - 7000) / 2 : 0, width, 7000);
}
