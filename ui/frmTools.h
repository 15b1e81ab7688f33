#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include "ui/AutoLabel.h"
#include "ui/ControlArray.h"
#include "ui/ControlCollection.h"
#include "ui/GridView.h"

#include "ui/PowerButton.h"
class QTimer;

// The tools dialog: one small dialog window that serves many kinds of dialog, the kind being
// its Tag. The opener creates it (the active window becomes its owner), sets the kind, places
// the kind's controls, calls DesignForm and shows it. Closing it (its unload) tells the owner
// through the owner's kill member for the kind, called by name, and destroys the dialog.
class frmTools : public QDialog {
    Q_OBJECT
    Q_PROPERTY(qint32 meOrignalHwnd READ meOrignalHwnd)

public:
    frmTools();
    ~frmTools() override;

    // The dialog kind; every dispatch of the dialog reads it. Kinds compare exactly, case included.
    QString Tag() const;
    void Tag(const QString& kind);
    // The owner, whose kill member the closing calls. Setting it reads the new owner's
    // meOrignalHwnd by name (error 438 when the owner offers none).
    QWidget* myDaddy() const { return m_myDaddy.data(); }
    void myDaddy(QWidget* owner);
    qint32 meOrignalHwnd() const { return m_meOrignalHwnd; }
    qint32 meCalledbyHwnd() const { return m_meCalledbyHwnd; }

    // Lays the dialog out for its kind and, unless the kind is shown modally by its opener,
    // shows it modeless with the main window as owner.
    Q_INVOKABLE void DesignForm(const QString& kind);
    // Every button of every kind arrives here.
    void CommandCtl_Click(int index);

    // Shows the dialog modeless with `owner` as owner.
    void Show(QWidget* owner);
    // Shows the dialog modally with `owner` as owner through the dialog service (`text` is the
    // box text scripts match) and returns the answer once the dialog is closed. The answer of a
    // run without real dialogs is applied to the dialog here:
    //   "OK"            button 0 pressed (the kind's own close button)
    //   "close"         closed with the close box (also any answer not listed here)
    //   "...+DontShow"  check box 0 ticked first ("OK+DontShow", "close+DontShow")
    // A dialog shown for real answers "OK" when accepted, else "close". The dialog is gone afterwards.
    QString ShowModal(QWidget* owner, const QString& text);

    // The folder and the file name of the file a kind is about.
    QString assignedPath;
    QString assignedFile;

    // The fixed controls, by their names.
    QWidget* QgoldTop = nullptr;
    QWidget* QgoldBottom = nullptr;
    AutoLabel* QlblProgramStatus = nullptr;
    QWidget* QpicBanner = nullptr;
    QLabel* QFileIcon = nullptr;
    QLabel* QlblSelected = nullptr;
    QTimer* QTimer1 = nullptr;
    QComboBox* QCombo1 = nullptr;

    // Every control of the dialog in load order, and the control arrays its kinds use so far.
    ControlCollection Controls;
    ControlArray<AutoLabel> Label{QStringLiteral("Label"), &Controls};
    ControlArray<PowerButton> CommandCtl{QStringLiteral("CommandCtl"), &Controls};
    ControlArray<QCheckBox> Check1{QStringLiteral("Check1"), &Controls};
    ControlArray<QLabel> pic{QStringLiteral("pic"), &Controls};
    ControlArray<QRadioButton> Opt{QStringLiteral("Opt"), &Controls};
    ControlArray<QLineEdit> TextCtl{QStringLiteral("TextCtl"), &Controls};
    ControlArray<QProgressBar> ProgressBar{QStringLiteral("ProgressBar"), &Controls};
    ControlArray<GridView> Grid{QStringLiteral("Grid"), &Controls};

    // The opener's side of the choice kinds: caption, options and button as the kind has them,
    // the dialog sized (and centred on the main window where the kind is).
    void buildMapDepthChoices();
    // The grid choice of a two-grid display; `caption` and the option texts are the display's.
    void buildWhichGridChoices(const QString& caption, const QString& left, const QString& right);
    // The synchronisation operations: the copies of selected files need more than one selected
    // row in the left grid, their deletions in addition a display of identical files only.
    void buildSyncChoices(bool severalSelected, bool onlyIdentical);
    // The folder statistics box: counts and the byte total (64-bit: folders pass 4 GB easily).
    void buildFolderStats(qint64 files, qint64 totalBytes, qint64 folders);
    // The request for the starting position of a content comparison, showing the current one.
    void buildContentBase(const QString& current);
    // The drive root of a "Quickly Find a File" drive entry: the text before the three blanks
    // that part it from the description (a mount point may hold blanks); a typed text without
    // them is the root as it stands.
    static QString fastFindRoot(const QString& driveEntry);
    // The note on saved searches, opened from the saved-search picker: a second dialog owned by
    // this one, shown modally; returns once it has closed.
    void showAboutSavedSearches();
    // The note's closing: forgets it.
    Q_INVOKABLE void killAbout();
    frmTools* aboutChild() const { return m_aboutChild.data(); }
    // Every option of every kind arrives here.
    void Opt_Click(int index);

Q_SIGNALS:
    // The closing protocol has run (the owner's kill member called, when the kind has one).
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void buildTemplates();
    void Form_Load();
    void Form_QueryUnload();
    void QlblProgramStatus_Change();
    void QTimer1_Timer();
    void paintBand();
    void designCautionForm();
    void designAboutForm();
    void designMapDepthForm();
    void designWhichGridForm();
    void mapDepthClick();
    void whichGridClick();
    void designSyncForm();
    void syncClick(int index);
    void syncOptionClick(int index);
    void designFolderStatsForm();
    void contentBaseClick();
    void designRenameForm();
    void renameClick(int index);
    void designFastFindForm();
    void FillDriveList();
    void fastFindClick(int index);
    void designAboutSavedSearchesForm();
    // The main window's icon of that key from its 16- or 24-pixel list; none without the list or the key.
    static QIcon mainListIcon(int size, const QString& key);
    static void placeTwipsAt(QWidget* w, int left, int top);
    static void placeTwips(QWidget* w, int left, int top, int width, int height);
    // Label 0 as the choice kinds show their question: at (500, 1000) twips, 12 points, wrapped
    // and sized to its text, shown.
    AutoLabel* showQuestion(const QString& text, int width, bool bold = false);
    // The self-close: the timer unloads the dialog once the command's own handling has returned.
    void selfClose();
    void notProgrammed(const QString& prefix, const QString& traceText);

    QPointer<QWidget> m_myDaddy;
    qint32 m_meOrignalHwnd = 0;
    qint32 m_meCalledbyHwnd = 0;
    bool m_statusChanging = false;
    bool m_closing = false;
    qint64 m_hwndHelp = 0;
    QPointer<frmTools> m_aboutChild;
};
