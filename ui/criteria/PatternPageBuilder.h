#pragma once
#include <QString>

class GridView;
struct CriteriaBuild;

// The file pattern page: the pattern list (its header alone), "Exclude these patterns", the
// grid of predefined file types, the entry box with "Add Pattern", "Clear Pattern List" and
// the four notes.
namespace PatternPageBuilder {
void build(CriteriaBuild& b);
// The pattern list as the page starts it, also what "Clear Pattern List" brings back: the
// header row "File Pattern" alone.
void resetPatternGrid(GridView* grid);
// The fourteen predefined types as "type<TAB>extensions" rows.
QStringList fileTypeRows();
}
