#pragma once
#include <QString>
#include <QVariant>
#include "core/cSessionOptions.h"
#include "search/Operation.h"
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

// A search: the criteria panel is built with a fresh criteria record. The caption is the
// operation's own.
struct SearchCaption {
    Operation operation;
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
    {Operation::FileFinder, 536, false, true, true, false, true, kReady, false},
    {Operation::DuplicateFiles, 536, false, true, false, false, true, kReady, false},
    {Operation::WordDuplicates, 536, false, true, false, false, true, kReady, false},
    {Operation::Mp3Duplicates, 536, false, true, false, false, true, kReady, false},
    {Operation::FilesByType, 536, false, true, false, false, true, kReady, false},
    {Operation::DependencyList, 536, true, false, false, true, true, kReady, false},
    {Operation::ProgramFiles, 450, true, true, false, false, true, kReady, false},
    {Operation::OfficeFiles, 450, true, true, false, false, true, kReady, false},
    {Operation::ShortcutLinks, 450, true, true, false, false, true, kReady, false},
    {Operation::Synchronize, 450, false, true, false, false, false, "Synchronization Tool Ready for Usage", false},
    {Operation::FolderMap, 450, false, true, false, false, true, kReady, true},
    {Operation::FolderNameSearch, 450, false, true, false, false, true, kReady, false},
    {Operation::EmptyFolders, 450, false, true, false, false, true, kReady, false},
};

// A direct display: the function object is made and shown at once. Caption and class are the
// operation's own.
enum class DirectSetup { None, Options, Revision, Attributes, Explorer };

struct DirectDisplay {
    Operation operation;
    frmMain::Ref frmMain::*member;
    StatusText before;
    StatusText after;
    DirectSetup setup;
};

inline constexpr DirectDisplay kDirectDisplays[] = {
    {Operation::Statistics, &frmMain::cStats, {}, {540, nullptr}, DirectSetup::None},
    {Operation::FileAssociations, &frmMain::cAssociated, {541, nullptr}, {542, nullptr}, DirectSetup::None},
    {Operation::RemoveApplications, &frmMain::cUninstall, {}, {543, nullptr}, DirectSetup::None},
    {Operation::ActiveProcesses, &frmMain::cActiveProcesses, {0, "Loading Active Processes"}, {544, nullptr},
     DirectSetup::None},
    {Operation::RegisteredSharedDlls, &frmMain::cRegisteredSharedDlls, {0, "Loading Shared Files"}, {545, nullptr},
     DirectSetup::None},
    {Operation::ProtectedFiles, &frmMain::cProtectedFiles, {0, "Loading Protected Files"}, {546, nullptr},
     DirectSetup::None},
    {Operation::WastedSpace, &frmMain::cWastedSpace, {}, {538, nullptr}, DirectSetup::None},
    {Operation::ProgramOptions, &frmMain::cOptions, {}, {0, "Program Options Display Ready for Use"}, DirectSetup::Options},
    {Operation::RevisionHistory, &frmMain::cRevisionList, {}, {}, DirectSetup::Revision},
    {Operation::SpecialFolders, &frmMain::cShowSpecialFolders, {}, {552, nullptr}, DirectSetup::None},
    {Operation::Drives, &frmMain::cDrives, {}, {553, nullptr}, DirectSetup::None},
    {Operation::FileAttributes, &frmMain::cAttributes, {}, {551, nullptr}, DirectSetup::Attributes},
    {Operation::FileExplorer, &frmMain::cExplorer, {548, nullptr}, {549, nullptr}, DirectSetup::Explorer},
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
