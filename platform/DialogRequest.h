#pragma once
#include <QString>
#include <QStringList>
#include <optional>

class QObject;
class QPrinter;

// One modal box or picker as the back-ends and the log see it: what it asks, how its answer is
// written as text, and the answer it takes when nobody gives one. Made for one box. It needs no
// widgets: a modal window and a printer travel as pointers that only the back-end showing real
// boxes uses.
class DialogRequest {
public:
    enum class Kind { MessageBox, InputBox, Folder, OpenFile, SaveFile, Color, Font, Print, Window };

    static DialogRequest messageBox(const QString& text, int style, const QString& title);
    static DialogRequest inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool secret);
    // Folder, OpenFile or SaveFile.
    static DialogRequest filePicker(Kind kind, const QString& title, const QString& start, const QString& filter);
    // The colour as 0xBBGGRR.
    static DialogRequest colorPicker(int initial);
    // The font in QFont::toString() form.
    static DialogRequest fontPicker(const QString& initial);
    static DialogRequest printPicker(QPrinter* printer);
    // The window is a QDialog; its title is read as the window's "windowTitle" property.
    static DialogRequest window(QObject* dialog, const QString& text);

    Kind kind = Kind::MessageBox;
    QString title;
    QString text;          // what a script's substring is looked for in, and what the log shows
    QStringList buttons;   // as logged; a message box's answer is one of them
    QString safeAnswer;    // taken when the box is closed, cancelled or left unanswered
    int style = 0;         // a message box's style bits
    QString initial;       // the default text, start folder, first colour or font
    QString filter;        // a file picker's name filter
    bool secret = false;   // echoes nothing, and its answer is never logged
    QObject* dialog = nullptr;    // Kind::Window: a QDialog
    QPrinter* printer = nullptr;  // Kind::Print: set up in place

    // MSGBOX, INPUTBOX or WINDOW, as the log names the kind.
    QString logKind() const;
    // True when a scripted answer stands for cancelling the box: "Cancel" for an input box and
    // a picker, and an empty path.
    bool cancelledBy(const QString& answer) const;
    // A scripted answer in the form the box gives it back (a button's own spelling, a colour in
    // decimal, a font in QFont::toString() form); nullopt when it is no answer to this box.
    std::optional<QString> accepted(const QString& answer) const;
};
