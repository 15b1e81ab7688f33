#pragma once
#include <QString>
#include <QTextBrowser>

// The program's help viewer in place of HTML Help: one window showing the HTML help file,
// scrolled to the topic of a context number (the anchor named by that number). It is not a
// form of the program's forms collection; shutdown closes it.
class HelpWindow : public QTextBrowser {
    Q_OBJECT
public:
    // The command that shows the topic of a context number.
    static constexpr int HH_HELP_CONTEXT = 15;

    // The help file beside the program: its folder + "/Kavrix4.html".
    static QString programHelpFile();
    // Opens `helpFile` at `context` in the help window (owned by `owner` when given) and returns
    // the window's handle; 0 when the file is missing, the command unknown, or a run without
    // real dialogs only logged the launch.
    static qint64 HtmlHelp(QWidget* owner, const QString& helpFile, int command, int context);
    // The open help window, else null.
    static HelpWindow* current();
    static void closeAll();

private:
    HelpWindow();
};
