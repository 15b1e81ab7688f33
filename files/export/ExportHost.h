#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

// The windows an export opens and the main-window services it reports to. A ui/ class
// implements it for the running program; one host per export object, which keeps the text
// display and the XML outline it opened so a later one replaces them.
class ExportHost {
public:
    virtual ~ExportHost() = default;

    // The main window's status line.
    virtual void status(const QString& text) = 0;
    // The hourglass while the export runs, the default pointer after it.
    virtual void busy(bool on) = 0;
    // The read-only "Text Display" window of an export file (the previous one closed first).
    virtual void showTextFile(const QString& fullPath) = 0;
    // The "Outline View of XML File" window of the XML export (the previous one closed first).
    virtual void showXmlOutline(const QString& fullPath) = 0;
    // The exported rows (row 0 the field names) to the special grid window.
    virtual void passGrid(const std::vector<QStringList>& rows) = 0;
    // Opens a written file with the program the desktop gives its type.
    virtual void launch(const QString& fullPath) = 0;
    // The window that owns the XML outline when it is shown; none (null) leaves it to the main window.
    virtual void ownerWindow(QObject* window) { (void)window; }
};
