#pragma once
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include "core/WorkGuard.h"
#include "shell/frmMain.h"

// Which function objects the main window passes each control event, hand-back and progress
// report on to, and in which order. One row per event: every set member of the order receives
// the call in turn, or only the first set one. A forwarder names its row with of("name"), which
// is looked up while compiling, so a misspelt name does not build.
namespace MainRoutes {

using Slot = frmMain::Slot;

enum class Reach {
    Every,  // every set member of the order, in turn
    First,  // the first set member of the order only
};

// Long enough for every member of the main window.
inline constexpr std::size_t kMaxOrder = 25;

struct Route {
    const char* name;  // the forwarder; for a hand-back also the member called by name
    Reach reach = Reach::Every;
    std::array<Slot, kMaxOrder> order{};  // ends at the first empty entry
};

inline constexpr Slot Splash = &frmMain::cSplash, AppWaiting = &frmMain::cAppWaiting,
                      SelectOps = &frmMain::cSelectOps, InProgress = &frmMain::cInProgress,
                      FoundFiles = &frmMain::cFoundFiles, Duplicates = &frmMain::cDuplicates,
                      Extensions = &frmMain::cExtensions, Synchronize = &frmMain::cSynchronize,
                      MapFiles = &frmMain::cMapFiles, EmptyFolders = &frmMain::cEmptyFolders,
                      FolderNameSearch = &frmMain::cFolderNameSearch,
                      DependencyDisplay = &frmMain::cDependencyDisplay,
                      ActiveProcesses = &frmMain::cActiveProcesses, Uninstall = &frmMain::cUninstall,
                      Associated = &frmMain::cAssociated, Stats = &frmMain::cStats,
                      RegisteredSharedDlls = &frmMain::cRegisteredSharedDlls, WastedSpace = &frmMain::cWastedSpace,
                      Options = &frmMain::cOptions, ProtectedFiles = &frmMain::cProtectedFiles,
                      Explorer = &frmMain::cExplorer, RevisionList = &frmMain::cRevisionList,
                      ShowSpecialFolders = &frmMain::cShowSpecialFolders, Drives = &frmMain::cDrives,
                      Attributes = &frmMain::cAttributes;

inline constexpr Route kRoutes[] = {
    // ---- control events ----
    // The panel of the running phase comes first.
    {.name = "CommandCtl_Click",
     .reach = Reach::First,
     .order = {InProgress, SelectOps, FoundFiles, MapFiles, EmptyFolders, FolderNameSearch, Synchronize, Extensions,
               Duplicates, Explorer, AppWaiting, ShowSpecialFolders, Attributes, Options, ProtectedFiles,
               RegisteredSharedDlls, ActiveProcesses, Uninstall, Associated, Drives, Stats, WastedSpace, RevisionList,
               DependencyDisplay}},
    {.name = "CommandCtl_MouseEnter", .order = {SelectOps}},
    // useCheckCtl to the criteria panel, useChkCtl to the options panel.
    {.name = "CheckCtl_Click", .reach = Reach::First, .order = {SelectOps, Options}},
    {.name = "Opt_Click", .reach = Reach::First, .order = {SelectOps, Attributes}},
    {.name = "DTPicker_Change", .order = {SelectOps}},
    {.name = "ListCtl_Click", .order = {Duplicates}},
    {.name = "TextCtl_Change", .order = {SelectOps}},
    {.name = "TextCtl_LostFocus", .order = {SelectOps}},
    {.name = "TextCtl_KeyPress", .order = {SelectOps}},
    {.name = "tabxx_TabClick", .reach = Reach::First, .order = {Options, SelectOps}},
    {.name = "pic_Resize", .reach = Reach::First, .order = {Duplicates, Explorer}},
    {.name = "SplitBar_MouseDown",
     .reach = Reach::First,
     .order = {Attributes, Duplicates, Extensions, MapFiles, Explorer, DependencyDisplay}},
    {.name = "SplitBar_MouseMove",
     .reach = Reach::First,
     .order = {Attributes, Extensions, Duplicates, MapFiles, Explorer, DependencyDisplay}},
    {.name = "SplitBar_MouseUp",
     .reach = Reach::First,
     .order = {Explorer, Extensions, Duplicates, MapFiles, Attributes, DependencyDisplay}},
    // Every live panel and function object re-places its controls (not the attributes panel).
    {.name = "Form_Resize",
     .order = {AppWaiting, Splash, InProgress, FoundFiles, MapFiles, FolderNameSearch, EmptyFolders, DependencyDisplay,
               Synchronize, Extensions, Duplicates, Explorer, SelectOps, Options, ProtectedFiles, RevisionList,
               RegisteredSharedDlls, ActiveProcesses, Drives, Uninstall, Associated, Stats, WastedSpace,
               ShowSpecialFolders}},
    {.name = "menuProcess",
     .reach = Reach::First,
     .order = {FoundFiles, Synchronize, MapFiles, Extensions, Duplicates, Explorer, DependencyDisplay, EmptyFolders,
               FolderNameSearch}},

    // ---- grids and folder trees ----
    {.name = "Grid_DblClick",
     .order = {Explorer, FoundFiles, MapFiles, Synchronize, Duplicates, Extensions, SelectOps, DependencyDisplay}},
    {.name = "Grid_KeyDown",
     .order = {FoundFiles, Synchronize, MapFiles, Explorer, Duplicates, Extensions, SelectOps, DependencyDisplay}},
    // The dependency list comes last: when it takes the key the grid keeps its focus as it is.
    {.name = "Grid_KeyUp",
     .order = {FoundFiles, Synchronize, MapFiles, Extensions, Duplicates, Explorer, DependencyDisplay}},
    {.name = "Grid_MouseDown",
     .order = {FoundFiles, Synchronize, MapFiles, Extensions, Duplicates, Explorer, DependencyDisplay}},
    {.name = "Grid_MouseUp",
     .order = {FoundFiles, Synchronize, Extensions, MapFiles, Duplicates, Explorer, DependencyDisplay}},
    {.name = "Grid_AfterSelChange",
     .reach = Reach::First,
     .order = {FoundFiles, Synchronize, MapFiles, EmptyFolders, FolderNameSearch, Extensions, Duplicates, Explorer,
               ProtectedFiles, RegisteredSharedDlls, ActiveProcesses, Uninstall, ShowSpecialFolders, Attributes,
               DependencyDisplay}},
    {.name = "Grid_AfterScroll", .order = {Synchronize}},
    // The duplicates pane gets the order by value; with none set the grid sorts itself.
    {.name = "Grid_BeforeSort",
     .reach = Reach::First,
     .order = {FoundFiles, Extensions, MapFiles, Duplicates, Explorer, DependencyDisplay}},
    {.name = "EX_OnAfterNodeSelect", .order = {SelectOps, Attributes, Options, Explorer}},
    {.name = "EX_NodeCheck", .order = {SelectOps}},
    {.name = "EX_ShowPopUp", .order = {Explorer}},
    {.name = "thumbview_SelChange", .order = {Explorer}},

    // ---- hand-backs of tools, sub-windows and the engine ----
    {.name = "mapCount", .order = {MapFiles}},
    {.name = "mapProgress", .order = {MapFiles}},
    {.name = "acceptDependencyDict", .order = {DependencyDisplay}},
    {.name = "acceptDependencyFindFiles", .order = {DependencyDisplay}},
    {.name = "askForbase", .order = {FoundFiles, MapFiles, Explorer, Synchronize, Extensions, Duplicates}},
    {.name = "exclusionsSet", .order = {Options}},
    {.name = "ExplorerFolderDelete", .order = {Explorer}},
    {.name = "fastFindFile", .order = {Explorer}},
    {.name = "moveFile",
     .reach = Reach::First,
     .order = {FoundFiles, Synchronize, MapFiles, Extensions, Duplicates, Explorer, DependencyDisplay}},
    {.name = "passBaseHexPoint", .order = {FoundFiles, MapFiles, Explorer, Synchronize, Extensions, Duplicates}},
    {.name = "passGrid", .order = {Explorer, MapFiles, FoundFiles, Synchronize, Extensions, Duplicates}},
    {.name = "passVariable", .order = {SelectOps}},
    {.name = "passWordException", .order = {Duplicates}},
    {.name = "setActiveGrid", .order = {Synchronize, MapFiles, Extensions, Duplicates, DependencyDisplay}},
    {.name = "setBaseFile", .order = {FoundFiles, MapFiles, Explorer, Synchronize, Extensions, Duplicates}},
    {.name = "setCopyOps", .order = {Synchronize}},
    {.name = "setDepth", .order = {MapFiles}},
    {.name = "shellFolderDelete", .order = {Explorer}},
    {.name = "showMapGrids", .order = {MapFiles}},
    {.name = "specialGridUpdate",
     .order = {DependencyDisplay, Synchronize, MapFiles, Extensions, Duplicates, Explorer, FoundFiles}},

    // ---- close notices of child windows, passed on by name ----
    {.name = "killAnalysis", .order = {Synchronize}},
    {.name = "killCabViewer",
     .order = {FoundFiles, Synchronize, MapFiles, Extensions, Duplicates, DependencyDisplay, Explorer}},
    {.name = "killCompare",
     .order = {DependencyDisplay, Synchronize, MapFiles, Extensions, Duplicates, Explorer, FoundFiles}},
    {.name = "killDeleteFilesInFolder", .order = {Explorer}},
    {.name = "killDeleteFilesList", .order = {Duplicates}},
    {.name = "killExport",
     .order = {FoundFiles, MapFiles, Synchronize, Extensions, Duplicates, Explorer, DependencyDisplay}},
    {.name = "killFastFind", .order = {Explorer}},
    {.name = "KillFileInfo",
     .order = {FoundFiles, MapFiles, Explorer, Synchronize, Extensions, Duplicates, DependencyDisplay, ProtectedFiles,
               RegisteredSharedDlls, ActiveProcesses}},
    {.name = "killFileTree", .order = {FoundFiles, Extensions, DependencyDisplay, Duplicates}},
    {.name = "killFolderStats", .order = {Explorer}},
    {.name = "killFontDisplay",
     .order = {FoundFiles, MapFiles, Synchronize, Extensions, Duplicates, Explorer, DependencyDisplay}},
    {.name = "killHexDump",
     .order = {FoundFiles, Synchronize, MapFiles, Duplicates, Extensions, Explorer, DependencyDisplay}},
    {.name = "killIconViewer",
     .order = {FoundFiles, Synchronize, MapFiles, Extensions, Duplicates, Explorer, DependencyDisplay}},
    {.name = "killImageViewer",
     .order = {FoundFiles, Synchronize, MapFiles, Duplicates, Extensions, Explorer, DependencyDisplay}},
    {.name = "killINI",
     .order = {FoundFiles, Synchronize, MapFiles, Extensions, Duplicates, Explorer, DependencyDisplay}},
    {.name = "killListViewFilesList", .order = {Duplicates}},
    {.name = "killMapDepth", .order = {MapFiles}},
    {.name = "killMiscFileList", .order = {Duplicates}},
    {.name = "killMP3",
     .order = {FoundFiles, Synchronize, MapFiles, Extensions, Duplicates, Explorer, DependencyDisplay}},
    {.name = "killProgress", .order = {Synchronize}},
    {.name = "killRenameFile",
     .order = {FoundFiles, Synchronize, MapFiles, Duplicates, Extensions, Explorer, DependencyDisplay}},
    {.name = "killSaveCriteria", .order = {SelectOps}},
    {.name = "killSetHexBase",
     .order = {DependencyDisplay, Synchronize, MapFiles, Extensions, Duplicates, Explorer, FoundFiles}},
    {.name = "killSpecialGrid",
     .order = {DependencyDisplay, Synchronize, MapFiles, Extensions, Duplicates, Explorer, FoundFiles}},
    {.name = "killSyncFunctions", .order = {Synchronize}},
    {.name = "killTextReader",
     .order = {FoundFiles, Synchronize, MapFiles, Duplicates, Extensions, Explorer, DependencyDisplay}},
    {.name = "killUnzipTarget", .order = {Synchronize, MapFiles, Extensions, Duplicates, Explorer, FoundFiles}},
    {.name = "killVideoPlayer",
     .order = {FoundFiles, Synchronize, MapFiles, Extensions, Duplicates, Explorer, DependencyDisplay}},
    {.name = "killWastedSpace", .order = {WastedSpace}},
    {.name = "killWhichGrid",
     .reach = Reach::First,
     .order = {Synchronize, MapFiles, Extensions, Duplicates, DependencyDisplay}},
    {.name = "killXML",
     .order = {FoundFiles, DependencyDisplay, Synchronize, MapFiles, Extensions, Duplicates, Explorer}},
    {.name = "killZipViewer",
     .order = {FoundFiles, Synchronize, MapFiles, Duplicates, Extensions, Explorer, DependencyDisplay}},
    // The changed flag reaches only the explorer; the others are told without it.
    {.name = "KillBulkRename", .order = {FoundFiles, MapFiles, Duplicates, Extensions, Explorer}},
    {.name = "killMoveCopy", .order = {FoundFiles, MapFiles, Duplicates, Extensions, Explorer}},

    // ---- the progress panel's buttons and the pending-deletes note ----
    {.name = "abortSearch",
     .order = {FoundFiles, Synchronize, Extensions, Duplicates, MapFiles, DependencyDisplay, EmptyFolders,
               FolderNameSearch}},
    {.name = "finishUp",
     .reach = Reach::First,
     .order = {FoundFiles, Synchronize, Extensions, Duplicates, MapFiles, DependencyDisplay}},
    {.name = "updateApplied", .order = {Duplicates, FoundFiles, Extensions, MapFiles}},

    // ---- progress reports of the engine and the zip helper ----
    {.name = "applyTextToProgressBar", .order = {InProgress}},
    {.name = "setProgressMax", .order = {InProgress}},
    {.name = "setProgressValue", .order = {InProgress}},
    {.name = "setDupProgressMax", .order = {InProgress}},
    {.name = "setDupProgressValue", .order = {InProgress}},
    {.name = "setZipProgressMax", .order = {InProgress}},
    {.name = "setZipProgressValue", .order = {InProgress}},
    {.name = "setZipFileProgressMax", .order = {InProgress}},
    {.name = "setZipFileProgressValue", .order = {InProgress}},
    {.name = "updateProgress", .order = {InProgress}},
};

// Reached only when a name is missing from the table, which stops the build.
void routeNotInTable();

consteval const Route& of(std::string_view name) {
    for (const Route& r : kRoutes)
        if (name == r.name) return r;
    routeNotInTable();
    return kRoutes[0];
}

// Every row: a name used once, a non-empty order without gaps or repeats.
consteval bool wellFormed() {
    for (const Route& r : kRoutes) {
        for (const Route& other : kRoutes)
            if (&other != &r && std::string_view(other.name) == r.name) return false;
        if (!r.order[0]) return false;
        for (std::size_t i = 1; i < kMaxOrder; ++i) {
            if (r.order[i] && !r.order[i - 1]) return false;
            for (std::size_t j = 0; j < i; ++j)
                if (r.order[i] && r.order[i] == r.order[j]) return false;
        }
    }
    return true;
}
static_assert(wellFormed(), "each route has its own name and an order without gaps or repeats");

}  // namespace MainRoutes

// Each set member is kept alive for the length of its call, so a function object that drops
// itself (or is dropped) while handling the call ends only once the call has returned: the
// shared-reference form of the rule of core/DeferredRelease.h, with a WorkGuard on it. The call may take the slot as its
// second argument where the receivers are told apart.
template <typename F>
frmMain::Slot frmMain::passOn(const MainRoutes::Route& route, F&& call) {
    Slot reached = nullptr;
    for (Slot slot : route.order) {
        if (!slot) break;
        const Ref keep = this->*slot;
        if (!keep) continue;
        // The call is the object's own work: a release of it meanwhile is told to it and clears
        // it only once the call has returned.
        const WorkGuard work(keep.get());
        if constexpr (std::is_invocable_v<F&, cFunctionObject&, Slot>) call(*keep, slot);
        else call(*keep);
        reached = slot;
        if (route.reach == MainRoutes::Reach::First) break;
    }
    return reached;
}
