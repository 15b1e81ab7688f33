#pragma once
#include <QString>

class QPushButton;

namespace PushButtonCheck {
// Why `button` would pass for a label rather than a command: flat (or flat until hovered), no
// frame drawn round its face, disabled, or no focus to take by click and Tab. Empty when it is a framed push button.
QString faults(QPushButton* button);
}
