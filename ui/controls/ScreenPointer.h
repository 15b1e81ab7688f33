#pragma once

// The screen's mouse pointer as the whole program sets it: the hourglass while work runs, the
// default pointer otherwise.
namespace ScreenPointer {
enum class Shape { Default, Hourglass };
void set(Shape shape);
Shape current();
}
