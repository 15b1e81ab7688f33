#pragma once

struct CriteriaBuild;

// The folder selection page: one tree with check boxes at the default folder, or for
// synchronisation two trees without check boxes and the five comparison options with their
// help button; the comments for the operation; "Deselect All" for every operation but
// synchronisation.
namespace FolderPageBuilder {
void build(CriteriaBuild& b);
}
