#pragma once

struct CriteriaBuild;

// The compressed files page: "Don't Search Within" chosen, "Search Within" and its four boxes
// (zip, exe, cab, exclude plain files) disabled and unticked, and the note on the cost.
namespace CompressedPageBuilder {
void build(CriteriaBuild& b);
}
