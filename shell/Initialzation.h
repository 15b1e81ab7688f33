#pragma once

class QWidget;
class QPushButton;

// Procedures of the start-up module that any window uses.
namespace Initialzation {
// Ends the drag of a split bar between two side-by-side panes: the bar moves to the drag line,
// the left pane ends at the bar and the right pane starts 90 twips right of it.
void AdjustSplit(QWidget* container, QWidget* leftPane, QWidget* rightPane, QPushButton* splitBar, QPushButton* dragLine);
// Gives the clickable controls of a window the hand pointer.
void SetPointer(QWidget* form);
}
