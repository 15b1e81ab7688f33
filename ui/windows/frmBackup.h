#pragma once
#include "files/BackupSet.h"
#include "ui/StatusBands.h"
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

class AutoLabel;
class FolderTreeView;
class GridView;
class PowerButton;
class QComboBox;
class QLabel;

// "Backup Sets": the window in which the user ticks drives, folders and files, sees them as a
// list with their total size, saves and loads named sets and starts a zipped backup of the
// choice. One at a time, not modal; it lives until the user closes it.
class frmBackup : public QWidget {
    Q_OBJECT
public:
    explicit frmBackup(QWidget* parent = nullptr);
    ~frmBackup() override;

    // The "Save Backup Set" dialog tells the name it saved under.
    void savedSet(const QString& name);
    // The move, copy and archive dialog takes the backup's files into its list grid.
    Q_INVOKABLE void fillKeysArray(GridView* target);

    void CommandCtl_Click(int index);
    void ShowSetContents();
    void getSizes();
    void buildBackupList();
    void startZippedBackup();
    void clearCheckedItems();
    // The left panel's double click: every tick and the list go, the buttons stay as they are.
    void Picture1_DblClick();
    // The tree's check event (a user's tick).
    void FV_NodeCheck();

    // The move, copy and archive dialog by its name; empty until that dialog exists. It is made
    // for the backup with this window as the source of its file list and shown modally.
    using MoveCopyMaker = std::function<void(frmBackup& owner, const QString& backupName)>;
    static MoveCopyMaker& moveCopyMaker();

    // The backup's files in the order they were added; empty between backups.
    const QStringList& backupFiles() const { return m_backupFiles; }
    // The selection list as rows.
    QList<BackupSet::Row> selectionRows() const;

    QWidget* QgoldTop = nullptr;
    QWidget* QgoldBottom = nullptr;
    AutoLabel* QlblProgramStatus = nullptr;
    QWidget* Picture1 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QList<PowerButton*> CommandCtl;
    QWidget* Picture2 = nullptr;
    QLabel* Label2 = nullptr;
    FolderTreeView* FV = nullptr;
    QLabel* Label3 = nullptr;
    GridView* grid = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void loadExistingSets();
    // The selection list with its caption, shown or hidden together.
    void showSelection(bool on);
    void loadSet();
    void status(const QString& text);
    QStringList m_backupFiles;
    StatusBands m_bands;
    quint64 m_sizingRun = 0;  // counts the sizings begun; a newer one ends an older one
    bool m_mainTold = false;  // the main window has been asked to end this window
};
