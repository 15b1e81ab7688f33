#pragma once
#include <QString>

// The program's string table: texts fetched by number. The table lives in the resource
// ":/text/stringtable.txt", one "number<TAB>text" line per entry, with "\n" for a line break.
namespace StringTable {
// The text of a number; `found` (when given) tells whether the number exists.
QString text(int id, bool* found = nullptr);
bool contains(int id);
// Captions and messages the program keeps under their original text (a command, a saved
// setting) but shows in their Linux wording: the table's "=original<TAB>shown" lines. A text
// the table does not list comes back unchanged either way.
QString shown(const QString& original);
QString original(const QString& shown);
}
