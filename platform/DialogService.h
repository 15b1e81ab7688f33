#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class DialogBackend;
class DialogRequest;
class QFont;
class QObject;
class QPrinter;
class ScriptedDialogs;

// Message-box styles and results with the values the forms run time gives them.
namespace Vb {
enum MsgBoxStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
    vbApplicationModal = 0, vbSystemModal = 4096, vbMsgBoxSetForeground = 65536
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };
}

// Every message box, input box, picker and modal window of the program goes through here. The
// service logs each box and hands it to a back-end that answers it: the interactive one shows
// real dialogs (a widget back-end the program installs at start; the service itself needs no
// widgets); the scripted one answers from its script and shows nothing, in an unattended run
// (KAVRIX4_DIALOG_ANSWERS set: unmatched boxes take their safe answer) or under test (unmatched
// boxes go to the unexpected-box handler). KAVRIX4_DIALOG_LOG, when set, receives one line per
// box in every mode: KIND<TAB>title<TAB>buttons<TAB>text<TAB>answer. One per process.
class DialogService {
public:
    enum class Mode { Interactive, Unattended, Scripted };
    // How an input box shows what is typed; a password's answer never reaches the log.
    enum class Echo { Normal, Password };

    static DialogService& instance();

    // The back-end that shows real boxes, installed once at start by a program with widgets. Without
    // one (or without a widget application), boxes of the interactive mode take the unattended path.
    void installInteractive(std::unique_ptr<DialogBackend> backend);

    // Reads KAVRIX4_DIALOG_ANSWERS / KAVRIX4_DIALOG_LOG; called once at start-up.
    void configureFromEnvironment();
    Mode mode() const { return m_mode; }
    // Sets how boxes are answered from now on; a session end before it no longer counts.
    void setMode(Mode mode);
    bool showsNothing() const;

    // A session end (a termination signal): every box and modal window still open closes with its
    // safe answer, and the boxes asked from here on take theirs unshown, as in an unattended run.
    // Outside launches stay as the mode has them.
    void endSession();
    bool sessionEnded() const { return m_sessionEnded; }

    // The caption of a box that names none; start-up hands over the application's title.
    void appTitle(const QString& title) { m_appTitle = title; }
    const QString& appTitle() const { return m_appTitle; }

    // Answers: "substring => Answer". The first unused answer whose substring occurs in the text wins.
    void addAnswer(const QString& substring, const QString& answer);
    void clearAnswers();
    // Answers of the script not yet used, for a test's final check.
    QStringList unusedAnswers() const;
    // Called with KIND and text when a scripted run meets a box nobody answered.
    void setUnexpectedHandler(std::function<void(const QString& kind, const QString& text)> handler);
    // Every box seen since the last clear, as "KIND\ttitle\tbuttons\ttext\tanswer".
    const QStringList& history() const { return m_history; }
    void clearHistory() { m_history.clear(); }

    // A message box; returns a Vb::MsgBoxResult. An empty title means the application title.
    int msgBox(const QString& text, int style = Vb::vbOKOnly, const QString& title = QString());
    // The same with the button an unattended run takes when no answer matches, where the box's
    // usual safe answer would lose the user's data (a Yes that keeps a file).
    int msgBox(const QString& text, int style, const QString& title, const QString& safeAnswer);
    // An input box; `ok` is false when cancelled (the result is then "").
    QString inputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString(),
                     bool* ok = nullptr, Echo echo = Echo::Normal);
    // Pickers; "" when cancelled. In the non-interactive modes the answer text is the chosen path.
    QString pickFolder(const QString& title, const QString& start = QString());
    QString pickOpenFile(const QString& title, const QString& start = QString(), const QString& filter = QString());
    QString pickSaveFile(const QString& title, const QString& start = QString(), const QString& filter = QString());
    // A colour as 0xBBGGRR; -1 when cancelled.
    int pickColor(int initial);
    // A font, starting from `font`; false when cancelled (the font is then unchanged). A script
    // answers in QFont::toString() form ("Sans Serif,12").
    bool pickFont(QFont& font);
    // Sets a printer up: "" when cancelled, "OK" to print as the printer now stands, else (a
    // script's answer) the name of the PDF file the caller is to print to.
    QString pickPrinter(QPrinter* printer);
    // Runs a modal window (a QDialog). In the non-interactive modes it is not shown: the answer
    // text (or "close", the safe answer) is returned and the caller applies it to the window.
    QString execWindow(QObject* dialog, const QString& text);
    // Outside launches (opening files, help, installers): false means "logged, do not run".
    bool allowLaunch(const QString& target);

    // Tests: a back-end of the test's answers every box while the override lives, whatever the mode.
    class BackendOverride {
    public:
        explicit BackendOverride(DialogBackend& backend);
        ~BackendOverride();
        BackendOverride(const BackendOverride&) = delete;  // restores once
        BackendOverride& operator=(const BackendOverride&) = delete;

    private:
        DialogBackend* m_previous;
    };

private:
    DialogService();
    ~DialogService();
    DialogBackend& backend() const;
    // The back-end of the mode, a session end aside.
    DialogBackend& modeBackend() const;
    // The one path of every box: the back-end answers, the box is logged, the answer returned.
    std::optional<QString> ask(const DialogRequest& request);
    void logLine(const QString& line);

    Mode m_mode = Mode::Interactive;
    bool m_sessionEnded = false;
    QString m_appTitle;
    QString m_logFile;
    QStringList m_history;
    std::unique_ptr<DialogBackend> m_interactive;
    std::unique_ptr<ScriptedDialogs> m_script;
    DialogBackend* m_override = nullptr;
};
