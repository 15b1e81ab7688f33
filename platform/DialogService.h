#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QFont;
class QWidget;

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

// Every message box, input box, picker and modal window of the program goes through here.
// Interactive: shows real dialogs. Unattended (KAVRIX4_DIALOG_ANSWERS set): answers from the
// answers file, else the safe answer, and shows nothing. Scripted (tests): answers from the
// script; a box the script did not expect is reported to the unexpected-box handler.
// KAVRIX4_DIALOG_LOG, when set, receives one line per box in every mode.
class DialogService {
public:
    enum class Mode { Interactive, Unattended, Scripted };

    static DialogService& instance();

    // Reads KAVRIX4_DIALOG_ANSWERS / KAVRIX4_DIALOG_LOG; called once at start-up.
    void configureFromEnvironment();
    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }
    bool showsNothing() const { return m_mode != Mode::Interactive; }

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
    // An input box; `ok` is false when cancelled (the result is then "").
    QString inputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString(),
                     bool* ok = nullptr);
    // Pickers; "" when cancelled. In the non-interactive modes the answer text is the chosen path.
    QString pickFolder(const QString& title, const QString& start = QString());
    QString pickOpenFile(const QString& title, const QString& start = QString(), const QString& filter = QString());
    QString pickSaveFile(const QString& title, const QString& start = QString(), const QString& filter = QString());
    // A colour as 0xBBGGRR; -1 when cancelled.
    int pickColor(int initial);
    // A font, starting from `font`; false when cancelled (the font is then unchanged). In the
    // non-interactive modes the answer is "family,points[,bold][,italic]" or "Cancel".
    bool pickFont(QFont& font);
    // Runs a modal window. In the non-interactive modes it is not shown: the answer text (or
    // "close", the safe answer) is returned and the caller applies it to the window.
    QString execWindow(QDialog* dialog, const QString& text);
    // Outside launches (opening files, help, installers): false means "logged, do not run".
    bool allowLaunch(const QString& target);

private:
    DialogService() = default;
    struct Answer {
        QString substring;
        QString answer;
        bool used = false;
    };
    // The scripted or unattended answer for a box; `matched` is false when none matched.
    QString answerFor(const QString& kind, const QString& text, bool* matched);
    void log(const QString& kind, const QString& title, const QString& buttons, const QString& text,
             const QString& answer);
    void unexpected(const QString& kind, const QString& text);

    Mode m_mode = Mode::Interactive;
    QList<Answer> m_answers;
    QString m_logFile;
    QStringList m_history;
    std::function<void(const QString&, const QString&)> m_unexpected;
};
