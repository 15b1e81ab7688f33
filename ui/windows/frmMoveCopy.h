#pragma once
#include "files/MoveCopyDialog.h"
#include "ui/OwnerLink.h"
#include "ui/StatusBands.h"
#include "platform/widgets/ClosingDialog.h"
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class AutoLabel;
class FolderTreeView;
class GridView;
class ImageBox;
class PictureBox;
class PowerButton;
class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;
class cFileMoveCopyArchive;
class frmBackup;

// The move, copy and archive dialog: made anew for every use, it serves five kinds by its Tag
// ("MoveCopy", "Move Pending", "Archive Pending", "Select Target Folder for Unzip Operation",
// "Backup"), shows the target folder tree, the files in the chosen target and the files to
// process, and runs the commands itself, the engine's runs included. Closing cancels a run
// under way and tells the owner through its kill member for the kind.
class frmMoveCopy : public ClosingDialog, public MoveCopyDialog {
    Q_OBJECT
public:
    // What the dialog uses of the main window; the shell fills it.
    struct MainServices {
        std::function<void(qint32 rowPointer)> moveFile;
        std::function<bool()> globalCancel;
        std::function<void(bool on)> setGlobalCancel;
        std::function<void(QWidget* window)> workForm;
        // Hands the selected-files list to the engine (LoadcFileMCA).
        std::function<void(cFileMoveCopyArchive& engine)> loadSelectedFiles;
        std::function<void(GridView& grid)> selectedFilesToGrid;
        // Tells the waiting unzip opener that the unzip was cancelled.
        std::function<void()> unzipCancelled;
    };
    static MainServices& mainServices();

    // The load: the owner is the active window.
    frmMoveCopy();
    ~frmMoveCopy() override;

    QString Tag() const { return m_tag; }
    void Tag(const QString& kind) { m_tag = kind; }
    void assignedFile(const QString& v) { m_assignedFile = v; }
    void assignedPath(const QString& v) { m_assignedPath = v; }
    void backupName(const QString& v) { m_backupName = v; }
    const QString& backupName() const { return m_backupName; }
    void backupSource(frmBackup* window);
    void folderMoveCopySource(const QString& v) { m_folderMoveCopySource = v; }
    void folderMoveSource(const QString& v) { m_folderMoveSource = v; }
    QWidget* myDaddy() const { return m_owner.owner(); }
    void myDaddy(QWidget* owner);
    void noResize(bool v) { m_noResize = v; }
    bool changed() const { return m_changed; }
    const QString& selectedTargetFolder() const { return m_selectedTargetFolder; }
    void DesignForm(const QString& kind);
    Q_INVOKABLE void killMoveCopy(bool changed);
    bool loadDZipInfo();
    // Shown modal through the dialog service; returns once closed.
    void showModal();

    // ---- events ----
    void CommandCtl_Click(int index);
    void Opt_Click(int index);
    void Check1_Click(int index);
    void EX_OnAfterNodeSelect(const QString& path);
    void splitMouseDown(int x);
    void splitMouseMove(int x);
    void splitMouseUp();

    // ---- controls (element 0 of each array is the hidden template) ----
    QList<PowerButton*> CommandCtl;  // 0..5
    QList<AutoLabel*> Label;         // 0..9
    QList<QRadioButton*> Opt;        // 0..9
    QList<QCheckBox*> Check1;        // 0..2
    QList<QLineEdit*> TextCtl;       // 0..1
    QList<PictureBox*> pic;          // 0..6
    PictureBox* picFrame = nullptr;  // pic(99): holds the "picFrame" picture, never shown
    QList<ImageBox*> QbarImage;      // the bar picture of the top and the bottom band
    QList<GridView*> Grid;           // 0..1
    FolderTreeView* ex = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* QSplitBar = nullptr;
    QPushButton* QDragLine = nullptr;
    AutoLabel* QlblProgramStatus = nullptr;
    QWidget* QgoldTop = nullptr;
    QWidget* QgoldBottom = nullptr;
    QTimer* QUnloadTimer = nullptr;

    // ---- MoveCopyDialog ----
    void progressRange(int minimum, int maximum) override;
    void progressCaption(const QString& caption) override;
    void progressValue(int value) override;
    void progressHide() override;
    void status(const QString& text) override;
    void instructionsHide() override;
    void finalText(const QString& text, int fontSize, bool alert) override;
    void summaryText(const QString& text) override;
    void commandVisible(int index, bool visible) override;
    void commandEnabled(int index, bool enabled) override;
    void commandCaption(int index, const QString& caption) override;
    void commandLeft(int index, int twips) override;
    void showCollision(const QString& message, const QString& fileName) override;
    void overwriteCaptionReset() override;
    void archivePanelHide() override;
    QString archiveName() const override;
    QString archivePassword() const override;
    void showTarget(const QString& folder) override;
    void busyPointer(bool on) override;
    void moveFile(qint32 rowPointer) override;
    bool globalCancel() const override;
    void globalCancel(bool on) override;
    void workForm(bool on) override;
    void pump() override;
    bool closing() const override { return m_closing; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString trace(const QString& procedure) const;
    // The look the load gives the templates: session colours, bands, grids, the frame picture.
    void Form_Load();
    // A program picture written to the resource file and read back; null when none was written.
    static QPixmap resourcePicture(const QString& name);
    void designMoveCopy(const QString& mode);
    void designBackup();
    void designUnZipTarget();
    void buildCommon(bool unzip);
    void startTree();
    void scaleCenter();
    void placeArchiveNameRows();
    void listTarget();
    void resultView(bool archive, bool unzip);
    void processCommand();
    void archiveRoute(const QString& caption);
    void proceed();
    void createFolder();
    void unzipCommand(int index);
    void unzip();
    void pendingUpdate(const cFileMoveCopyArchive& engine);
    void runEngine();

    QString m_tag;
    bool m_splitDragging = false;
    bool m_busy = false;
    QString m_selectedTargetFolder;
    OwnerLink m_owner;
    bool m_noResize = true;
    QString m_folderMoveCopySource, m_folderMoveSource, m_assignedFile, m_assignedPath, m_backupName;
    bool m_closing = false;
    bool m_changed = false;
    // This window's Cancel Operation raised the main window's cancel flag (cleared when it goes).
    bool m_raisedCancel = false;
    StatusBands m_bands;
    QPointer<frmBackup> m_backup;
    std::shared_ptr<cFileMoveCopyArchive> m_engine;
    int m_dragLeft = 0;
};
