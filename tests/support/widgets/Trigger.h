#pragma once
#include <gtest/gtest.h>
#include <QString>

class QWidget;

// Reaches a command as a user does: finds the menu item or button of `window` whose command
// caption (the "CommandCaption" property where the window sets one, else its text without the
// "&" marks) is `caption`, and fires it. Only an item or button a user could use counts: shown
// in its menu or window and enabled. Menu items are looked at before buttons.
::testing::AssertionResult trigger(QWidget& window, const QString& caption);

// Presses a button as a user's hand does: a mouse click on the middle of the part that shows of
// the button of `window` with `caption` (read as trigger reads it), where the button is shown,
// enabled and not covered there by another control. The window must be on screen.
::testing::AssertionResult press(QWidget& window, const QString& caption);
