#pragma once

struct CriteriaBuild;

// The text search page: five OR boxes joined by "OR", the AND row (the first box, "AND", a
// second box, "AND"/"Within" with "AND" chosen, a third box and "Characters" hidden), the
// introduction, the advice note and the red warning on archives. Every box takes 35
// characters. The folder-name search uses the same page with its own texts.
namespace TextPageBuilder {
void build(CriteriaBuild& b);
}
