#pragma once

class QWidget;

// Gives the hand pointer to what a user clicks in a window: its buttons (not the plain buttons
// that serve as split bars, which keep their sizing pointer), picture boxes tagged "button",
// option buttons, check boxes, combo boxes and labels tagged "FINGER".
namespace HandPointer {
void SetPointer(QWidget* form);
}
