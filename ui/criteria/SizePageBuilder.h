#pragma once

struct CriteriaBuild;

// The size page in its first state: the unit options (kilobytes chosen) and the size options
// (all files chosen) in frames of their own; the size boxes and the unit words hidden until an
// option needs them.
namespace SizePageBuilder {
void build(CriteriaBuild& b);
}
