#pragma once
#include <QString>

struct CriteriaBuild;

// The folder-name search's page: the text search page's box with its own introduction and
// example note, and the exact-match box, which no other operation shows. The layout pass hides
// the text search's AND row.
namespace FolderNamePageBuilder {
QString introduction();
// The example of a partial match, ending in a line break pair.
QString exampleNote();
// "Search for only Exact Matches on Folder Names", unticked: shown for the folder-name search
// only.
void buildExactBox(CriteriaBuild& b);
}
