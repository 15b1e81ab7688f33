#pragma once

struct CriteriaBuild;

// The two owner pages, built for every operation: three NetWare owner boxes and three
// last-accessed-by boxes joined by " OR ", and three NTFS owner boxes (Linux user names).
// Every box starts empty and takes 75 characters.
namespace OwnerPageBuilder {
void build(CriteriaBuild& b);
}
