#pragma once
#include <QString>
#include <QVariant>
#include "core/cSessionOptions.h"
#include "shell/frmMain.h"

// The command captions the dispatcher knows, and what each one starts. Captions are matched
// whole and case-sensitively.
namespace CaptionTables {

// A status-line text: a string-table number, a literal, or neither (the line is left as it is).
struct StatusText {
    int number = 0;
    const char* literal = nullptr;
    bool isSet() const { return number != 0 || literal != nullptr; }
    QString text() const;
};

// A search: the criteria panel is built with a fresh criteria record.
struct SearchCaption {
    const char* caption;
    qint16 code;
    int loadingText;         // string-table number of the status text while the panel loads
    bool noShowPatterns;     // the panel leaves out its pattern block and gets the code as displayType
    bool commandLineRun;     // a saved search named on the command line is loaded and started
    bool keepMenuPicture;    // the left-side menu picture stays
    bool cautionFirst;       // gold buttons hidden and caution message 6 before anything else
    bool hourglass;          // the hourglass pointer while the panel loads
    const char* readyText;   // the status text once the panel stands
    bool yieldAfterLayout;   // one yield to the message loop after the panel is laid out
};

inline constexpr const char* kReady = "Ready for Selection";

inline constexpr SearchCaption kSearchCaptions[] = {
    {"File Finder", 2, 536, false, true, true, false, true, kReady, false},
    {"Find Duplicate Files", 1, 536, false, true, false, false, true, kReady, false},
    {"Microsoft Word Duplicate Content Search", 9, 536, false, true, false, false, true, kReady, false},
    {"MP3 Duplicate Content Search", 30, 536, false, true, false, false, true, kReady, false},
    {"Find Files by Type", 24, 536, false, true, false, false, true, kReady, false},
    {"Create a Dependency List", 21, 536, true, false, false, true, true, kReady, false},
    {"Program and Application Files", 22, 450, true, true, false, false, true, kReady, false},
    {"Microsoft Office Files", 23, 450, true, true, false, false, true, kReady, false},
    {"Shortcut Links and Program Information Files", 27, 450, true, true, false, false, true, kReady, false},
    {"Synchronize Folder Structures", 25, 450, false, true, false, false, false, "Synchronization Tool Ready for Usage", false},
    {"Display Folder Structure with Storage Totals", 26, 450, false, true, false, false, true, kReady, true},
    {"Folder Name Search", 32, 450, false, true, false, false, true, kReady, false},
    {"Find Empty Folders", 31, 450, false, true, false, false, true, kReady, false},
};

// A direct display: the function object is made and shown at once.
enum class DirectSetup { None, Options, Revision, Attributes, Explorer };

struct DirectDisplay {
    const char* caption;
    qint16 code;
    const char* className;
    frmMain::Ref frmMain::*member;
    StatusText before;
    StatusText after;
    DirectSetup setup;
};

inline constexpr DirectDisplay kDirectDisplays[] = {
    {"Application Statistics", 7, "cStats", &frmMain::cStats, {}, {540, nullptr}, DirectSetup::None},
    {"Display File Associations", 6, "cAssociated", &frmMain::cAssociated, {541, nullptr}, {542, nullptr}, DirectSetup::None},
    {"Remove Applications", 5, "cUninstall", &frmMain::cUninstall, {}, {543, nullptr}, DirectSetup::None},
    {"Display Active Processes", 4, "cActiveProcesses", &frmMain::cActiveProcesses, {0, "Loading Active Processes"},
     {544, nullptr}, DirectSetup::None},
    {"Identify Registered Shared DLLs", 8, "cRegisteredSharedDlls", &frmMain::cRegisteredSharedDlls,
     {0, "Loading Shared Files"}, {545, nullptr}, DirectSetup::None},
    {"Identify System Protected Files", 13, "cProtectedFiles", &frmMain::cProtectedFiles, {0, "Loading Protected Files"},
     {546, nullptr}, DirectSetup::None},
    {"Cleanup Common Wasted Space", 11, "cWastedSpace", &frmMain::cWastedSpace, {}, {538, nullptr}, DirectSetup::None},
    {"Set Program Options", 12, "cOptions", &frmMain::cOptions, {}, {0, "Program Options Display Ready for Use"},
     DirectSetup::Options},
    {"Revision History", 17, "cRevisionList", &frmMain::cRevisionList, {}, {}, DirectSetup::Revision},
    {"Identify Special Folders", 18, "cShowSpecialFolders", &frmMain::cShowSpecialFolders, {}, {552, nullptr},
     DirectSetup::None},
    {"Display Drive(s) Information", 19, "cDrives", &frmMain::cDrives, {}, {553, nullptr}, DirectSetup::None},
    {"Manage File Attributes", 20, "cAttributes", &frmMain::cAttributes, {}, {551, nullptr}, DirectSetup::Attributes},
    {"Kavrix File Explorer", 14, "cExplorer", &frmMain::cExplorer, {548, nullptr}, {549, nullptr}, DirectSetup::Explorer},
};

// The option values the options panel receives from the session settings, in the order they are
// handed over: the panel's property and the session value it takes.
struct OptionCopy {
    const char* panelProperty;
    QVariant (*value)(const cSessionOptions& s);
};

inline constexpr OptionCopy kOptionCopies[] = {
    {"ExcludeInternetcache", [](const cSessionOptions& s) { return QVariant(s.ExcludeInternetcache()); }},
    {"ExcludeWindows", [](const cSessionOptions& s) { return QVariant(s.ExcludeWindows()); }},
    {"ExcludeInternetcacheDups", [](const cSessionOptions& s) { return QVariant(s.ExcludeInternetcacheDups()); }},
    {"ExcludeWindowsDups", [](const cSessionOptions& s) { return QVariant(s.ExcludeWindowsDups()); }},
    {"ExcludeRecycleBin", [](const cSessionOptions& s) { return QVariant(s.ExcludeRecycleBin()); }},
    {"ExcludeProgramFiles", [](const cSessionOptions& s) { return QVariant(s.ExcludeProgramFiles()); }},
    {"test4Updates", [](const cSessionOptions& s) { return QVariant(s.test4UpdatedKavrix()); }},
    {"boolDoIcons", [](const cSessionOptions& s) { return QVariant(s.boolDoIcons()); }},
    {"boolAccess97", [](const cSessionOptions& s) { return QVariant(s.boolAccess97()); }},
    {"boolWoofAfterSearch", [](const cSessionOptions& s) { return QVariant(s.boolWoofAfterSearch()); }},
    {"barBackground", [](const cSessionOptions& s) { return QVariant(static_cast<int>(s.barBackground())); }},
    {"parchmentImage", [](const cSessionOptions& s) { return QVariant(static_cast<int>(s.parchmentImage())); }},
    {"backGroundColorRed", [](const cSessionOptions& s) { return QVariant(static_cast<int>(s.backGroundColorRed())); }},
    {"backGroundColorGreen", [](const cSessionOptions& s) { return QVariant(static_cast<int>(s.backGroundColorGreen())); }},
    {"backGroundColorBlue", [](const cSessionOptions& s) { return QVariant(static_cast<int>(s.backGroundColorBlue())); }},
    {"standardTextColor", [](const cSessionOptions& s) { return QVariant(static_cast<int>(s.standardTextColor())); }},
    {"specialTextColor", [](const cSessionOptions& s) { return QVariant(static_cast<int>(s.specialTextColor())); }},
};

// Commands without a function object.
enum class PlainAction { About, ShowPending, HelpTopic, Download, LeftMenu, BackupSets, Exit, PendingListCommand };

struct PlainCaption {
    const char* caption;
    PlainAction action;
    int helpTopic;  // HelpTopic only
};

inline constexpr PlainCaption kPlainCaptions[] = {
    {"About Kavrix 4", PlainAction::About, 0},
    {"Show Pending Deletes", PlainAction::ShowPending, 0},
    {"Getting Started", PlainAction::HelpTopic, 1002},
    {"How To", PlainAction::HelpTopic, 1003},
    {"Open the Help File", PlainAction::HelpTopic, 1000},
    {"Download Program Updates", PlainAction::Download, 0},
    {"Hide/Show Left Side Menu", PlainAction::LeftMenu, 0},
    {"Backup Sets", PlainAction::BackupSets, 0},
    {"EXIT", PlainAction::Exit, 0},
    {"Select All Pending Delete Files", PlainAction::PendingListCommand, 0},
    {"Remove Selected Items (NO DELETE)", PlainAction::PendingListCommand, 0},
    {"Archive Selected Files", PlainAction::PendingListCommand, 0},
    {"Send Selected Files to Recycle Bin", PlainAction::PendingListCommand, 0},
    {"Erase Selected Files", PlainAction::PendingListCommand, 0},
    {"PRINTFOLDER", PlainAction::PendingListCommand, 0},
    {"Delete Selected Pending Files", PlainAction::PendingListCommand, 0},
    {"Print Deleted Items List", PlainAction::PendingListCommand, 0},
};

// The row of a caption in each table; null when the caption is not there.
const SearchCaption* searchCaption(const QString& caption);
const DirectDisplay* directDisplay(const QString& caption);
const PlainCaption* plainCaption(const QString& caption);

}
