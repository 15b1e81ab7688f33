#pragma once
#include <QString>

struct CriteriaBuild;

// The duplicate protocol page: the four protocols in a frame of their own (the first chosen),
// the note on the chosen protocol, the information button and, only while saved duplicate
// results exist, the reload button; each button with its hint. Also prepares the pattern
// page's container, which is built later in the pass.
namespace DuplicatePageBuilder {
void build(CriteriaBuild& b);
// Where the saved duplicate results are kept (whatever spelling a caller uses).
QString savedResultsFile();
}
