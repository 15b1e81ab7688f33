/*
 * Decides from the operation code which tabs, first page and title the criteria panel shows, and
 * gives each page its heading. tabsFor() chooses captions by operation and looks each one up in
 * kTabs for its tool tip and icon; pageOfCaption() goes from a shown caption to the page number in
 * the same table. The caption text is therefore the key that joins them, and changing it in one
 * place alone breaks the lookup. Nothing here holds changing state.
 */
#include "ui/criteria/CriteriaTabs.h"
#include "core/StringTable.h"
#include <array>

namespace CriteriaTabsParts {
struct TabRow {
    const char* caption;
    const char* toolTip;
    const char* iconKey;
    int page;
};

// Every tab the panel knows; "Text Search" and "Folder Name" share page 8.
constexpr TabRow kTabs[] = {
    {"Duplicate Files", "Select one of the Duplicate File Search Protocols", "my user accounts xp", 0},
    {"Folder Selection", "Select the folders desired for this process", "dudesearching", 1},
    {"File Types/Extensions", "Restrict your search using only designated file extensions", "searchfolder", 2},
    {"Search Novell", "Select for files using Novell Ownership", "drive2", 3},
    {"Use Compressed", "Include the files within compressed (zip file) files in your search", "zip3", 4},
    {"Limit Size", "Restrict your search based on file sizes", "filesize", 5},
    {"Select Dates", "Restrict your search based on file date stamps", "timedate", 6},
    {"By Attributtes", "Restrict your search based on file attributes", "fontfolder", 7},
    {"Text Search", "Restrict your search based on embedded content", "readme", 8},
    {"Search NTFS", "", "drivex", 9},
    {"Folder Name", "Designate the name or partial name for the folders you want to find", "readme", 8},
};

// Exact, case-sensitive match. tabsFor() dereferences the result untested, so every caption it
// lists must be spelled as in the table, "By Attributtes" included. The pointer is into the static
// table and stays valid.
const TabRow* row(const char* caption) {
    for (const TabRow& r : kTabs)
        if (QLatin1String(r.caption) == QLatin1String(caption)) return &r;
    return nullptr;
}

bool isOneOf(int op, std::initializer_list<int> codes) {
    for (int c : codes)
        if (op == c) return true;
    return false;
}
}
using namespace CriteriaTabsParts;

// Captions are appended in tab order, each test leaving out operations that lack the tab.
// Operation 1 with NTFS ownership on gets all but "Folder Name"; operation 25 gets Folder
// Selection, File Types/Extensions, Search Novell and Search NTFS; operation 31 only Folder
// Selection.
QList<CriteriaTabs::Tab> CriteriaTabs::tabsFor(int op, bool showNTOwnership) {
    QList<const char*> captions;
    if (op == 1) captions << "Duplicate Files";
    captions << "Folder Selection";
    if (!isOneOf(op, {9, 21, 30, 31, 32})) captions << "File Types/Extensions";
    if (!isOneOf(op, {21, 31, 32})) captions << "Search Novell";
    // Operations 9, 21, 25 and 30 skip the whole block; 26 has the restricting tabs without "Use
    // Compressed", 32 swaps them for the folder name and 31 passes through with none.
    if (!isOneOf(op, {21, 25, 9, 30})) {
        if (op == 26) captions << "Limit Size" << "Select Dates" << "By Attributtes" << "Text Search";
        else if (op == 32) captions << "Folder Name";
        else if (op != 31) captions << "Use Compressed" << "Limit Size" << "Select Dates" << "By Attributtes" << "Text Search";
    }
    if (showNTOwnership && !isOneOf(op, {31, 32})) captions << "Search NTFS";
    QList<Tab> tabs;
    for (const char* c : captions) {
        const TabRow* r = row(c);
        tabs.append(Tab{QString::fromLatin1(r->caption), QString::fromLatin1(r->toolTip), QString::fromLatin1(r->iconKey)});
    }
    return tabs;
}

int CriteriaTabs::pageOfCaption(const QString& shown) {
    // A tab shows its Linux wording; the page is chosen by the original caption.
    const QString caption = StringTable::original(shown);
    // Two rows open page 8, so the page number cannot be turned back into one caption.
    for (const TabRow& r : kTabs)
        if (caption == QLatin1String(r.caption)) return r.page;
    return -1;
}

// Agrees with tabsFor(), whose first tab is page 0 for operation 1 and page 1 otherwise.
int CriteriaTabs::firstPage(int operation) { return operation == 1 ? 0 : 1; }

QString CriteriaTabs::pageHeading(int page) {
    // Sized by kPageMax, so raising that constant needs a new heading here in page order; without
    // one the page's heading is empty.
    static const std::array<const char*, kPageMax + 1> headings = {
        "Select type of duplicate file search",
        "Select search folders",
        "Find files by name or partial name",
        "Novell file attributes - find files by owner",
        "Restrict or extend search to files which are embedded within a zip archive or Cab installation file",
        "Restrict search to files which are of a designated size",
        "Select files by date acccessed, created, and modified",
        "Select by file attribute",
        "Find files containing words or phrases",
        "File owner - find files by the account that owns them",
        "Find folders names matching desired specification",
    };
    // The range test comes before the index, so -1 from pageOfCaption() gives an empty string.
    return page >= 0 && page <= kPageMax ? QString::fromLatin1(headings[static_cast<size_t>(page)]) : QString();
}

QString CriteriaTabs::panelTitle(int operation) {
    switch (operation) {
    case 1: return QStringLiteral("Find Duplicate Files");
    case 2: return QStringLiteral("File Finder");
    case 9: return QStringLiteral("Microsoft Word Duplicate Content Search [ Based on Text Content ]");
    case 21: return QStringLiteral("Create a Dependency List");
    case 22: return QStringLiteral("Program and Application Files");
    case 23: return QStringLiteral("Microsoft Office Files");
    case 24: return QStringLiteral("Find Files by Type");
    case 25: return QStringLiteral("Synchronize Folder Structures");
    case 26: return QStringLiteral("Display Folder Structure with Storage Totals");
    case 27: return QStringLiteral("Shortcut Links and Program Information Files");
    // As the label shows it: one ampersand (the form's label wanted it doubled).
    case 30: return QStringLiteral("MP3 Duplicate Content Search [ Ignores Headers & Tags ]");
    case 31: return QStringLiteral("Find Empty Folders");
    case 32: return QStringLiteral("Folder Name Search");
    default: return QStringLiteral("NOT PROGRAMMED");
    }
}
