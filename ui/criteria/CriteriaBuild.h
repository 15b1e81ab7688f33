#pragma once
#include <QIcon>
#include <QString>
#include <functional>

// Two line breaks: what parts the paragraphs of the panel's notes.
inline const QString kNoteBreaks = QStringLiteral("\r\n\r\n");

class FormHost;
class ImageList;
class Proc;
class QWidget;
class SelectOpsControls;

// What the criteria panel's page builders share while the panel is built: the main window,
// the panel's controls, the load's error guard (whose step numbers the error record carries),
// the operation and the session settings read once. Lives for one build.
struct CriteriaBuild {
    FormHost& host;
    SelectOpsControls& c;
    Proc& proc;
    int operation = 0;
    QString trace;
    // The panel's member that scrolls the trees to their first node.
    std::function<void()> showTopNode;

    bool showNTOwnership = true;
    qint32 backgroundRGB = 0;
    qint32 standardTextColor = 0;
    QString defaultFolderPath = QStringLiteral("/");
    bool folderExpanded = true;

    // Reads the session settings; the defaults stand when there are none.
    void readSessionOptions();

    // The picture stored under `key` in the window's 16- or 24-pixel list; none when the list
    // lacks it (a button without its picture still works).
    QIcon icon(int size, const QString& key) const;
    // Font size and weight of any control.
    static void fontSize(QWidget* w, double points);
    static void bold(QWidget* w, bool on = true);
};
