#pragma once

class QPushButton;

// A command the user presses is drawn as a framed push button that takes the focus and answers
// Enter, so it never passes for a label on the session's coloured face; the bars' picture
// buttons keep their flat, hot-tracked look.
namespace CommandButtonLook {
void framed(QPushButton* button);
}
