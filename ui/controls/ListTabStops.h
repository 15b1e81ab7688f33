#pragma once

class QListWidget;

// A list box's tab stops as a Windows list box sets them by default: every 32 dialog units, eight
// average characters of its font, so tab-separated entries read as columns (Qt's own stops stand
// 80 pixels apart whatever the font).
namespace ListTabStops {
void use(QListWidget* list);
// The distance between two stops, in pixels, for the list's font.
int distance(const QListWidget& list);
}
