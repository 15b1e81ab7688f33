#pragma once

#include <QAbstractItemModel>
#include <QByteArray>
#include <QFileIconProvider>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <memory>
#include <vector>

// The lazy model behind the folder tree: one top row for the root folder, each folder listed
// when first asked for (in a worker thread, so a huge or slow folder never stalls the window)
// or at once where a caller needs a path's node now. Names are kept as raw bytes and shown
// through PathText; symbolic links are never listed, files only when asked.
// Check states are kept by raw path, apart from the nodes, so they hold for folders not loaded
// and survive a reload: a node shows its own state or its nearest ancestor's.
class FolderTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // The decoded full path of a node.
    static constexpr int PathRole = Qt::UserRole + 1;
    // Whether a node's entries have been read (true for files).
    static constexpr int LoadedRole = Qt::UserRole + 2;

    explicit FolderTreeModel(QObject* parent = nullptr);
    ~FolderTreeModel() override;

    // Both rebuild the rows; check states stay.
    void setRoot(const QByteArray& root);
    QByteArray root() const { return m_root; }
    void setShowFiles(bool on);
    bool showFiles() const { return m_showFiles; }
    void setCheckable(bool on);
    bool checkable() const { return m_checkable; }
    // Reads every loaded folder again in the worker; rows that stay keep what is loaded below.
    void refresh();

    // The raw path of an existing folder (or file, while files are shown) below or at the root
    // that the tree would list, from its decoded text; empty when there is none.
    QByteArray resolve(const QString& path) const;
    // The node of a raw path from resolve(), reading its ancestors now where they are not yet.
    QModelIndex indexOf(const QByteArray& path);
    QByteArray pathOf(const QModelIndex& index) const;
    // True while a folder's new entries are being applied (rows inserted and removed).
    bool merging() const { return m_merging > 0; }

    bool shownState(const QByteArray& path) const;
    // Sets a path's state as code does: nothing is reported.
    void setState(const QByteArray& path, bool on);
    void clearStates();
    // The paths explicitly ticked, a folder before its contents, siblings by name.
    QList<QByteArray> checkedPaths() const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Qt::CheckStateRole here is the user's tick (the view's only way to change a state).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Sibling order: by decoded name without regard to case, then by bytes.
    static bool nameLess(const QString& a, const QByteArray& aBytes, const QString& b, const QByteArray& bBytes);
    // Depth-first order of raw paths, a folder before its contents.
    static bool pathLess(const QByteArray& a, const QByteArray& b);

    struct Listed {
        QByteArray name;
        QString text;
        bool isDir = false;
    };

Q_SIGNALS:
    // A user's tick of `path` to `on` changed the shown state of these paths, the ticked one
    // first, then its descendants (loaded or explicitly set) in depth-first order.
    void userTicked(const QByteArray& path, bool on, const QList<QPair<QByteArray, bool>>& changes);
    // A folder's entries have arrived (after fetchMore or a reading done at once).
    void folderLoaded(const QModelIndex& folder);

private:
    struct Node;
    struct Inbox;

    Node* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOfNode(const Node* node) const;
    QByteArray pathOfNode(const Node* node) const;
    Node* findLoaded(const QByteArray& path) const;
    Node* childNamed(Node* parent, const QByteArray& name) const;
    void loadNow(Node* node);
    void startReading(Node* node);
    void merge(Node* node, std::vector<Listed>&& entries);
    void listed(quint64 ticket, const QByteArray& path, std::vector<Listed> entries);
    void rebuild();
    // Applies a state and clears the explicit states below it; gives the paths whose shown
    // state changed (the path first) when `changes` is given.
    void applyState(const QByteArray& path, bool on, QList<QPair<QByteArray, bool>>* changes);
    void statesChanged(const Node* from);

    QByteArray m_root = "/";
    bool m_showFiles = false;
    bool m_checkable = true;
    std::unique_ptr<Node> m_top;  // invisible parent of the root row
    QMap<QByteArray, bool> m_states;
    quint64 m_nextTicket = 0;
    int m_merging = 0;
    std::shared_ptr<Inbox> m_inbox;
    QFileIconProvider m_icons;
    mutable QIcon m_folderIcon, m_fileIcon;  // asked once: every painted row shows one
};
