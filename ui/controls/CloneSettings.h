#pragma once

class QWidget;

// A control-array clone takes the current settings of its template (element 0): every
// designable property the widget's class declares, the settings of its kind that no property
// carries whole (a check box's third state), and the dynamic properties ("Tag" among them).
// Visibility, the object name and the array index stay the clone's own.
namespace CloneSettings {
void copy(const QWidget& from, QWidget& to);
}
