#pragma once
#include <QCheckBox>
#include <QComboBox>
#include "platform/widgets/ClosingDialog.h"
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include "ui/controls/AutoLabel.h"
#include "ui/controls/ControlArray.h"
#include "ui/controls/ControlCollection.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/MediaPlayerControl.h"
#include "ui/controls/PowerButton.h"
#include "ui/OwnerLink.h"
#include "ui/StatusBands.h"
#include <memory>
#include "core/cObject.h"

class CTranslucentForm;
class ExportFieldGrid;
class ExportObject;
class QTimer;

// The tools dialog: one small dialog window that serves many kinds of dialog, the kind being
// its Tag. The opener creates it (the active window becomes its owner), sets the kind, places
// the kind's controls, calls DesignForm and shows it. Closing it (its unload) tells the owner
// through the owner's kill member for the kind, called by name, and destroys the dialog.
class frmTools : public ClosingDialog {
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
    QWidget* myDaddy() const { return m_owner.owner(); }
    void myDaddy(QWidget* owner);
    qint32 meOrignalHwnd() const { return static_cast<qint32>(m_owner.handle()); }
    qint32 meCalledbyHwnd() const { return static_cast<qint32>(m_owner.ownerHandle()); }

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
    // The export kinds: the list exported, the part of it, and the selection set word handed to
    // the export object ("Files" or "Group").
    QString exportFrom;
    QString exportSelection;
    QString exportSelectionSet;
    // Set by an opener that runs "ExportSave" hidden; kept, never read.
    bool asHidden = false;
    // The export object the opener made for this dialog. The dialog keeps it until it closes and
    // then releases this one only, so another dialog's closing never takes it away.
    void exportObject(std::shared_ptr<ExportObject> exporter);
    ExportObject* exportObject() const { return m_export.get(); }

    // A close was asked while one of the dialog's commands runs; it happens when that command ends.
    bool closeRequested() const { return m_closeRequested; }
    // Acts as a click on button 0 (an "ExportSave" run hidden by its opener).
    void doCommand();
    // The export step: the chosen fields and the format key to the export object, then the
    // self-close. Error 91 when the dialog holds no export object.
    void doExportSave(const QString& exportType);
    // The Pipe file record and the size of the file on the current row of `grid` (names in
    // column 0), its folder taken from column 1 of the current row of Grid(1). An empty text for
    // a grid of its header alone; the size -1 when the file does not exist.
    QString currentFileInfo(GridView* grid);
    qint64 currentFileSize(GridView* grid);

    // Kill members offered to windows this dialog owns.
    Q_INVOKABLE void killExport();
    Q_INVOKABLE void killHexSearch();
    Q_INVOKABLE void killMP3();
    Q_INVOKABLE void killSpecialGrid();
    Q_INVOKABLE void killTextReader();
    Q_INVOKABLE void killXML();
    // An audio viewer held for a player window this dialog owns; killMP3 releases it.
    void audioViewer(std::unique_ptr<cObject> viewer) { m_audioViewer = std::move(viewer); }
    cObject* audioViewer() const { return m_audioViewer.get(); }
    // The translucency of an "MP3 Player" dialog while it is open.
    CTranslucentForm* translucency() const { return m_trans.get(); }

    // The opener's side of the progress kinds. An owner reaches its progress dialog through
    // live(): null once the user has closed it, so later reports change nothing.
    static frmTools* live(const QPointer<frmTools>& dialog);
    // "Progress": bars 1 and 2 loaded with the band, the first phase's text, caption and place.
    void buildProgress();
    // The text of a phase of the synchronisation study (1 to 4), repainted at once.
    void progressPhase(int phase);
    // "MapStatus": caption and place; then the count and the position of the folder tree build.
    void buildMapStatus();
    void mapCount(qint32 count);
    void mapProgress(qint32 position);
    // "Analysis": nine empty summary lines and the close button; the opener fills Label(0..8).
    void buildAnalysis();
    // "WastedSpace": the result of a clean-up and its two buttons.
    void buildWastedSpace(qint64 movedToPending, qint64 cacheFilesDeleted, qint64 cacheBytesDeleted);
    // "HexSearch": the two values asked for a search of a hex dump.
    void buildHexSearch();

    // The image-save choices: last clicked format (0-18), format option (19-26), depth (27-32).
    qint16 imageFormatChoice = 0;
    qint16 imageOptionChoice = 0;
    qint16 imageDepthChoice = 0;

    // The fixed controls, by their names.
    QWidget* QgoldTop = nullptr;
    QWidget* QgoldBottom = nullptr;
    AutoLabel* QlblProgramStatus = nullptr;
    StatusBands m_bands;  // QgoldTop, QgoldBottom and the status line on it
    QWidget* QpicBanner = nullptr;
    QLabel* QFileIcon = nullptr;
    QLabel* QlblSelected = nullptr;
    QTimer* QTimer1 = nullptr;
    QComboBox* QCombo1 = nullptr;
    // Plays the file of "MP3 Player", out of sight.
    MediaPlayerControl* QMediaPlayer = nullptr;

    // Every control of the dialog in load order, and the control arrays its kinds use.
    ControlCollection Controls;
    ControlArray<AutoLabel> Label{QStringLiteral("Label"), &Controls};
    ControlArray<PowerButton> CommandCtl{QStringLiteral("CommandCtl"), &Controls};
    ControlArray<QCheckBox> Check1{QStringLiteral("Check1"), &Controls};
    ControlArray<QLabel> pic{QStringLiteral("pic"), &Controls};
    ControlArray<QRadioButton> Opt{QStringLiteral("Opt"), &Controls};
    ControlArray<QLineEdit> TextCtl{QStringLiteral("TextCtl"), &Controls};
    ControlArray<QProgressBar> ProgressBar{QStringLiteral("ProgressBar"), &Controls};
    ControlArray<GridView> Grid{QStringLiteral("Grid"), &Controls};
    ControlArray<QListWidget> List1{QStringLiteral("List1"), &Controls};
    ControlArray<ImageBox> QbarImage{QStringLiteral("QbarImage"), &Controls};

    // The opener's side of the choice kinds: caption, options and button as the kind has them,
    // the dialog sized (and centred on the main window where the kind is).
    void buildMapDepthChoices();
    // The grid choice of a two-grid display; `caption` and the option texts are the display's.
    // "Continue" stands `continueBelow` twips below the top of the right-hand choice.
    void buildWhichGridChoices(const QString& caption, const QString& left, const QString& right, int continueBelow = 500);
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
    // The saved-search picker's controls, laid out before DesignForm("SelectINI").
    void buildSelectINI();
    // Fills the picker's list with the saved searches; false (after saying so) when there are none.
    bool getSavedSearches();
    // The saved searches of the workspace: the names of the regular "*.ini" files, sorted
    // without regard to case.
    static QStringList savedSearchNames();
    // The note's closing: forgets it.
    Q_INVOKABLE void killAbout();
    frmTools* aboutChild() const { return m_aboutChild.data(); }
    // Every option of every kind arrives here.
    void Opt_Click(int index);
    // The grids' events: edits of the export field list, the user's column widths remembered.
    void Grid_BeforeEdit(int index, int row, int col, bool* cancel);
    void Grid_AfterEdit(int index, int row, int col);
    void Grid_AfterUserResize(int index, int row, int col);

    // The session's band picture, read through the resource work file (the move/copy dialog's
    // bar wears it too).
    static QPixmap bandPicture();

Q_SIGNALS:
    // The closing protocol has run (the owner's kill member called, when the kind has one).
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTemplates();
    void Form_Load();
    void Form_QueryUnload();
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
    void designExport();
    void exportClick(int index);
    void designImageFormat();
    void imageOptionClick(int index);
    void imageFormatClick(int index);
    void selectImageOption(int index);
    void designMP3Form();
    void designProgressForm();
    void designMapStatusForm();
    void designAnalysisForm();
    void designWastedSpaceForm();
    void wastedSpaceClick(int index);
    void designHexSearchForm();
    void hexSearchClick(int index);
    void selectIniOptionClick(int index);
    void designSelectINIForm();
    void designSaveCriteriaForm();
    void selectIniClick(int index);
    void saveCriteriaClick(int index);
    // The bar pictures of the top and bottom bands, from the main window's.
    void loadBarImages();
    // Help topic of the program's help file, the main window as parent; the button usable again.
    void openHelp(int context, int button);
    // The main window's picture of that key from its 16- or 24-pixel list, for a button's Picture
    // (the only picture it draws); none without the list or the key.
    static QPixmap mainListPicture(int size, const QString& key);
    // Label 0 as the choice kinds show their question: at (500, 1000) twips, 12 points, wrapped
    // and sized to its text, shown.
    AutoLabel* showQuestion(const QString& text, int width, bool bold = false);
    // The self-close: the timer unloads the dialog once the command's own handling has returned.
    void selfClose();
    void notProgrammed(const QString& prefix, const QString& traceText);

    // The window active when it is made (else the main window) is its first owner; openers may
    // replace it.
    OwnerLink m_owner{OwnerLink::First::ActiveOrMain};
    bool m_closing = false;
    qint64 m_hwndHelp = 0;
    QPointer<frmTools> m_aboutChild;
    QPointer<QWidget> m_exportChild;
    QPointer<QWidget> m_hexSearchChild;
    std::unique_ptr<cObject> m_audioViewer;
    std::unique_ptr<CTranslucentForm> m_trans;
    std::shared_ptr<ExportObject> m_export;
    std::unique_ptr<ExportFieldGrid> m_fields;
    // Commands of the dialog still running; a close asked meanwhile waits for them to end.
    int m_busy = 0;
    bool m_closeRequested = false;
};
