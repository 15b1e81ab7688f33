/*
 * Finds the fixed facts of an operation through a table of rows and an index from code to row,
 * both built at compile time. Enum values and plain numbers go through the same range-checked
 * lookup, which gives -1 for a code without a row. Callers with an enum value then get a row of
 * defaults, while callers with a number get an empty optional.
 */
#include "search/Operation.h"
#include <array>
#include <iterator>

namespace {
using enum Operation;

// The order of the rows is free, because kRowOf is built from their operation fields. A field left
// out takes the default of OperationTraits, so a row without .search is not a search. Each code
// may stand in one row only: with two, the later would win in the index.
constexpr OperationTraits kOperations[] = {
    {.operation = DuplicateFiles, .caption = "Find Duplicate Files", .paneClass = "cDuplicates", .search = true,
     .duplicate = true, .savedSearch = true},
    {.operation = FileFinder, .caption = "File Finder", .paneClass = "cFoundFiles", .search = true, .savedSearch = true},
    {.operation = ActiveProcesses, .caption = "Display Active Processes", .paneClass = "cActiveProcesses"},
    {.operation = RemoveApplications, .caption = "Remove Applications", .paneClass = "cUninstall"},
    {.operation = FileAssociations, .caption = "Display File Associations", .paneClass = "cAssociated"},
    {.operation = Statistics, .caption = "Application Statistics", .paneClass = "cStats"},
    {.operation = RegisteredSharedDlls, .caption = "Identify Registered Shared DLLs", .paneClass = "cRegisteredSharedDlls"},
    {.operation = WordDuplicates, .caption = "Microsoft Word Duplicate Content Search", .paneClass = "cDuplicates",
     .search = true, .duplicate = true, .contentDuplicate = true, .side = SideArray::Counts, .savedSearch = true},
    {.operation = WastedSpace, .caption = "Cleanup Common Wasted Space", .paneClass = "cWastedSpace"},
    {.operation = ProgramOptions, .caption = "Set Program Options", .paneClass = "cOptions"},
    {.operation = ProtectedFiles, .caption = "Identify System Protected Files", .paneClass = "cProtectedFiles"},
    {.operation = FileExplorer, .caption = "Kavrix File Explorer", .paneClass = "cExplorer"},
    {.operation = RevisionHistory, .caption = "Revision History", .paneClass = "cRevisionList"},
    {.operation = SpecialFolders, .caption = "Identify Special Folders", .paneClass = "cShowSpecialFolders"},
    {.operation = Drives, .caption = "Display Drive(s) Information", .paneClass = "cDrives"},
    {.operation = FileAttributes, .caption = "Manage File Attributes", .paneClass = "cAttributes"},
    {.operation = DependencyList, .caption = "Create a Dependency List", .paneClass = "cDependencyDisplay", .search = true},
    {.operation = ProgramFiles, .caption = "Program and Application Files", .paneClass = "cFoundFiles", .search = true,
     .side = SideArray::Versions, .savedSearch = true},
    {.operation = OfficeFiles, .caption = "Microsoft Office Files", .paneClass = "cFoundFiles", .search = true,
     .side = SideArray::Documents, .savedSearch = true},
    {.operation = FilesByType, .caption = "Find Files by Type", .paneClass = "cExtensions", .search = true,
     .savedSearch = true},
    {.operation = Synchronize, .caption = "Synchronize Folder Structures", .paneClass = "cSynchronize", .search = true,
     .savedSearch = true},
    {.operation = FolderMap, .caption = "Display Folder Structure with Storage Totals", .paneClass = "cMapFiles",
     .search = true, .savedSearch = true},
    {.operation = ShortcutLinks, .caption = "Shortcut Links and Program Information Files", .paneClass = "cFoundFiles",
     .search = true, .side = SideArray::Shortcuts, .savedSearch = true},
    {.operation = Mp3Duplicates, .caption = "MP3 Duplicate Content Search", .paneClass = "cDuplicates", .search = true,
     .duplicate = true, .contentDuplicate = true, .savedSearch = true},
    {.operation = EmptyFolders, .caption = "Find Empty Folders", .paneClass = "cEmptyFolders", .search = true,
     .foldersOnly = true, .savedSearch = true},
    {.operation = FolderNameSearch, .caption = "Folder Name Search", .paneClass = "cFolderNameSearch", .search = true,
     .foldersOnly = true, .savedSearch = true},
};

// Must be the largest code in the table, as it sets the size of the index. A row with a greater
// code would be written past the array, which stops the compile-time evaluation.
constexpr int kHighest = toNumber(FolderNameSearch);

// Row of each code, so the engine's per-file steps look a row up without a search.
constexpr auto kRowOf = [] {
    std::array<int, kHighest + 1> rows{};
    // Codes without a row, such as 0, 3 or 10, keep -1. Left at zero they would point at the first
    // row, DuplicateFiles.
    rows.fill(-1);
    // ActiveProcesses has code 4 and stands third in the table, so rows[4] becomes 2.
    for (size_t i = 0; i < std::size(kOperations); ++i) rows[static_cast<size_t>(toNumber(kOperations[i].operation))] = static_cast<int>(i);
    return rows;
}();

// Checks the full 64-bit number before any narrowing: 65537 is refused here, where a cast to
// qint16 first would have made it 1.
constexpr int rowOf(qint64 number) {
    return number < 0 || number > kHighest ? -1 : kRowOf[static_cast<size_t>(number)];
}

// Has static storage, so traitsOf can return a reference to it that stays valid, just like one to
// a table row.
constexpr OperationTraits kNoRow{};
}

const OperationTraits& traitsOf(Operation operation) {
    const int row = rowOf(toNumber(operation));
    return row < 0 ? kNoRow : kOperations[row];
}

QString numberText(Operation operation) { return QString::number(toNumber(operation)); }

std::optional<Operation> operationFromNumber(qint64 number) {
    // None is a valid code but has no row, so it is answered before the lookup. Number 0 thus
    // gives an optional that holds None, while 3 gives an empty one.
    if (number == toNumber(None)) return None;
    const int row = rowOf(number);
    if (row < 0) return std::nullopt;
    return kOperations[row].operation;
}
