#pragma once
#include <QString>
#include <QtGlobal>

// Qt's own messages (an image decoder's note on a damaged picture, a plugin's warning) go to the
// program's trace, and with it to "RealTime.log" while that log is on, not to the user's
// terminal. A message that comes before the trace object exists, and a fatal one (after it is
// recorded), still reach the handler that was there before, which ends the program for a fatal
// one. Messages from other threads are recorded on the main thread.
namespace QtMessageLog {
void install();
// Puts back the handler that was there before install.
void uninstall();
// The trace line of one message: "Qt warning: qt.gui.imageio.jpeg: Corrupt JPEG data ...".
QString line(QtMsgType type, const char* category, const QString& text);
}  // namespace QtMessageLog
