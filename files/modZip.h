#pragma once
#include <QString>
#include <QStringList>

// The texts of the zip engine's result codes: one table for extraction (codes 0 to 50) and one
// for writing (0 to 21), filled once at start-up and emptied when the main window closes. A code
// without a text fails silently.
namespace modZip {
void loadZipMessages();
void clearZipMessages();
// The table's text for a code; empty outside the table or once emptied.
QString unzipMessageText(int code);
QString zipMessageText(int code);
const QStringList& unzipMessages();
const QStringList& zipMessages();
}
