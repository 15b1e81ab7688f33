#pragma once
#include <QPointer>
#include <QString>
#include <array>
#include "search/Operation.h"
#include "ui/host/cFunctionObject.h"

class AnimatedPicture;
class AutoLabel;
class PictureBox;
class QListWidget;
class QProgressBar;
class QPushButton;

// The progress panel that fills the work area while a search runs: the logo, one to four
// progress bars (the search, duplicate comparison, archives read, the archive member being
// extracted), the heading, the examined and found counters, the list of status texts and a
// running animation, with the Stop, Continue, Pause and Stop Music buttons in the bottom strip.
// It knows nothing of the search: the main window's progress members report to it. It holds
// references only; the controls are clones of the main window's arrays, unloaded when it is cleared.
class cInProgress : public cFunctionObject {
public:
    cInProgress();
    ~cInProgress() override;

    void currentFunction(const QString& function);
    bool searchingInZips() const { return m_searchingInZips; }
    void searchingInZips(bool on) { m_searchingInZips = on; }
    bool textSearchingZips() const { return m_textSearchingZips; }
    void textSearchingZips(bool on) { m_textSearchingZips = on; }

    // Adds a changed status text to the list (written back without its "\*" / "/*") and shows
    // the counts above 0.
    void applyStatus(QString& statusText, qint32 examined, qint32 found, qint32 zipExamined, qint32 zipFound);
    void setDupProgressLimits(qint32 limit);
    void setDupProgressValue(qint32 value, const QString& text);
    void setProgressLimits(qint32 limit);
    void setProgressText(const QString& text);
    // Takes the count of work still to do.
    void setProgressValue(qint32 stillToDo);
    void setZipFileProgressLimits(qint32 limit);
    void setZipFileProgressValue(qint32 percentage, const QString& text);
    void setZipProgressLimits(qint32 limit);
    void setZipProgressValue(qint32 value, qint32 examined, qint32 found, qint32 zipExamined, qint32 zipFound);

    void widgetsLoad(const QString& whoCalled, bool useNovell = false) override;
    void widgetsSet() override;
    void useCommandControl(int index) override;
    void clearClass() override;

    bool loaded() const { return m_loaded; }
    // A bar's caption (the text drawn on it).
    static QString barCaption(const QProgressBar* bar);

private:
    // Appends a line to the status list, sized by its text once.
    void addStatusLine(const QString& text);
    // Makes the list's last line current (and in view) now, or at the next pass of the message
    // loop while the list is on screen.
    static void selectLastStatusLine(QListWidget* list);
    void layoutCounters(int r1, Operation op);
    void pauseOrResume();
    static void setBarCaption(QProgressBar* bar, const QString& caption);
    static void setLimits(QProgressBar* bar, qint32 limit);
    bool musicWanted() const;

    QPointer<PictureBox> m_container;
    QPointer<AutoLabel> m_heading;
    QPointer<QListWidget> m_statusList;
    QPointer<QProgressBar> m_mainBar;
    QPointer<QProgressBar> m_dupBar;
    QPointer<QProgressBar> m_zipBar;
    QPointer<QProgressBar> m_fileBar;
    QPointer<PictureBox> m_logo;
    QPointer<AnimatedPicture> m_animation;
    QPointer<QPushButton> m_stop;
    QPointer<QPushButton> m_continue;
    QPointer<QPushButton> m_pause;
    QPointer<QPushButton> m_stopMusic;
    // Examined caption, found caption, examined count, found count, then the same four for
    // members of compressed files.
    std::array<QPointer<AutoLabel>, 8> m_counters;
    bool m_searchingInZips = false;
    bool m_textSearchingZips = false;
    QString m_currentFunction;
    bool m_loaded = false;
    QString m_lastStatus;
};
