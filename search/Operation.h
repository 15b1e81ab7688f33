#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

// What the main window is doing: one code per search or display. The numbers are stored in saved
// searches, given on command lines and shown in traces, so each keeps its value for good; convert
// to and from int only at those edges.
enum class Operation : qint16 {
    None = 0,
    DuplicateFiles = 1,
    FileFinder = 2,
    ActiveProcesses = 4,
    RemoveApplications = 5,
    FileAssociations = 6,
    Statistics = 7,
    RegisteredSharedDlls = 8,
    WordDuplicates = 9,
    WastedSpace = 11,
    ProgramOptions = 12,
    ProtectedFiles = 13,
    FileExplorer = 14,
    RevisionHistory = 17,
    SpecialFolders = 18,
    Drives = 19,
    FileAttributes = 20,
    DependencyList = 21,
    ProgramFiles = 22,
    OfficeFiles = 23,
    FilesByType = 24,
    Synchronize = 25,
    FolderMap = 26,
    ShortcutLinks = 27,
    Mp3Duplicates = 30,
    EmptyFolders = 31,
    FolderNameSearch = 32,
};

// The per-entry record a search keeps beside its file array, when its operation has one.
enum class SideArray { None, Counts, Versions, Documents, Shortcuts };

// What the program needs to know of one operation; one row per operation in Operation.cpp.
struct OperationTraits {
    Operation operation = Operation::None;
    const char* caption = nullptr;    // the command caption that starts it
    const char* paneClass = nullptr;  // the function object that shows it: a search's result pane
    bool search = false;              // chosen on the criteria panel and run by the search engine
    bool duplicate = false;           // a duplicate search (its own folder exclusions, no empty files)
    bool contentDuplicate = false;    // compares content: its search runs under the main window's code
    bool foldersOnly = false;         // finds folders, not files
    SideArray side = SideArray::None;
    bool savedSearch = false;         // a saved search of this code starts from the command line
};

// The row of an operation; a code without a row gives the defaults (no caption, no pane).
const OperationTraits& traitsOf(Operation operation);

constexpr qint16 toNumber(Operation operation) { return static_cast<qint16>(operation); }
// The code as decimal text, as traces and the criteria panel's displayType show it.
QString numberText(Operation operation);
// The operation of a stored or given code; nothing for a number that names none.
std::optional<Operation> operationFromNumber(qint64 number);
