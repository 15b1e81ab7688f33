#pragma once
#include <QString>

// The program's string table: texts fetched by number. The table lives in the resource
// ":/text/stringtable.txt", one "number<TAB>text" line per entry, with "\n" for a line break.
namespace StringTable {
// The text of a number; `found` (when given) tells whether the number exists.
QString text(int id, bool* found = nullptr);
bool contains(int id);
}
