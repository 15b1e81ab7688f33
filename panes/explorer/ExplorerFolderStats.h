#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class frmTools;

// The explorer's "Show File Count": counts what a folder tree holds and shows the three numbers
// in the "Folder Statistics" tools dialog, waiting (events flowing) until the dialog is closed.
// Held by the pane for its life; the pane's killFolderStats and clearClass reach it.
class ExplorerFolderStats {
public:
    struct Counts {
        qint64 files = 0;
        qint64 subFolders = 0;  // the folder itself not counted
        qint64 bytes = 0;
    };

    ExplorerFolderStats();
    ~ExplorerFolderStats();
    ExplorerFolderStats(const ExplorerFolderStats&) = delete;  // the wait holds its state
    ExplorerFolderStats& operator=(const ExplorerFolderStats&) = delete;

    // Walks the tree under `path` by the program's folder rules: dot folders entered and counted,
    // no link followed, only regular files counted. An empty, missing or unreadable folder
    // counts 0, 0 and 0.
    static Counts count(const QString& path);

    // Counts under `path`, then shows the dialog owned by `owner` with `workArea` disabled until
    // it closes. Returns once the dialog is closed (OK, its frame, or the pane going).
    void showFileCount(const QString& path, QWidget* owner, QWidget* workArea);
    // The dialog's hand-back: ends the wait.
    void killFolderStats();
    // The pane goes: the dialog goes with it.
    void close();
    frmTools* folderStatsDialog() const;

private:
    // Shared with a running wait, which may outlive this object when the pane goes meanwhile.
    std::shared_ptr<QPointer<frmTools>> m_dialog;
};
