#pragma once

#include <QString>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QTreeView>

class FolderTreeModel;

// The folder tree with check boxes: folders only from the root (hidden ones too, links to
// folders left out; files as well when asked). Check states are kept by path, so they survive
// folders not yet loaded: a folder shows its own state or its nearest ancestor's.
// Changes made by code report nothing; a user's tick reports itself once (nodeTicked) and then
// the folder and every descendant whose shown state changes (nodeCheckChanged). Calls naming a folder that is gone do nothing and return false.
// Paths are texts in the lossless form of PathText, so every name, UTF-8 or not, is found again
// from its text.
class FolderTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit FolderTreeView(QWidget* parent = nullptr);
    ~FolderTreeView() override;

    void setCheckBoxes(bool on);  // on by default
    bool checkBoxes() const;
    void setShowFiles(bool on);  // off by default
    bool showFiles() const;
    void setRootFolder(const QString& path);  // "/" by default
    QString rootFolder() const;
    // Reads the folders shown again (in the background): new ones appear, gone ones go.
    void refresh();

    // Opens the tree down to the folder and makes it current; synchronous, reports nodeSelected.
    bool selectFolder(const QString& path);
    // Opens the tree down to the folder and expands it.
    bool expandFolder(const QString& path);
    // Scrolls so that the folder (opened down to) shows.
    bool makeVisible(const QString& path);
    QString selectedFolder() const;

    bool isChecked(const QString& path) const;
    bool setChecked(const QString& path, bool on);
    void uncheckAll();
    // The explicitly ticked folders (and files, where ticked), depth-first (a folder before its
    // sub-folders, siblings by name without regard to case), whatever the tree has loaded. A
    // folder ticked again inside a ticked one has no tick of its own.
    QStringList checkedFolders() const;

Q_SIGNALS:
    void nodeSelected(const QString& path);
    // Each path whose shown tick a user's tick changed: the node ticked, then its descendants.
    void nodeCheckChanged(const QString& path, bool checked);
    // A user's tick, reported once with the node whose box the user changed (before the
    // nodeCheckChanged of the same tick).
    void nodeTicked(const QString& path, bool checked);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    // The node of an existing path with its ancestors expanded; invalid when there is none.
    QModelIndex openTo(const QString& path);
    // Scrolls the node into view, and again once the names it brought into view have sized the
    // tree's column.
    void scrollToWhole(const QModelIndex& index);
    // Reports `at` once no folder's entries are being applied, while it is still current and no
    // other selection was reported since `report`.
    void reportLater(const QPersistentModelIndex& at, quint64 report);

    FolderTreeModel* m_model = nullptr;
    bool m_quietSelect = false;  // a selection by code reports once, itself
    quint64 m_reports = 0;       // selections reported; a report put off is dropped after another
};
