#include "platform/widgets/FolderTreeModel.h"
#include "platform/PathText.h"
#include "platform/DirReader.h"
#include <QDir>
#include <QFile>
#include <QGlobalStatic>
#include <QSet>
#include <QThreadPool>
#include <algorithm>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>

struct FolderTreeModel::Node {
    enum class Load { NotYet, Reading, Done };
    QByteArray name;
    QString text;
    bool isDir = true;
    Node* parent = nullptr;
    int row = 0;
    Load load = Load::NotYet;
    quint64 ticket = 0;  // the reading whose result this node waits for
    bool merging = false;
    std::vector<std::unique_ptr<Node>> children;
};

// Where a worker hands its listing back; the model leaves it when it goes, so a late listing
// finds nobody to post to.
struct FolderTreeModel::Inbox {
    std::mutex mutex;
    FolderTreeModel* target = nullptr;
};

namespace {

// Listings run on their own small pool so a hung mount never holds the threads others use.
Q_GLOBAL_STATIC(QThreadPool, folderTreeReaders)

QByteArray folderTreeJoin(const QByteArray& folder, const QByteArray& name) {
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// The entries of a folder the tree lists: folders (never links to them), and regular files when
// asked; sorted as siblings show. An unreadable folder lists nothing.
std::vector<FolderTreeModel::Listed> folderTreeRead(const QByteArray& path, bool withFiles, bool followLink) {
    std::vector<FolderTreeModel::Listed> out;
    DirReader dir = DirReader::open(path, followLink);
    if (!dir.isOpen()) return out;
    std::vector<char> names;
    std::vector<DirReader::Entry> entries;
    dir.readAll(names, entries);
    out.reserve(entries.size());
    for (const DirReader::Entry& e : entries) {
        const char* name = names.data() + e.nameOffset;
        unsigned type = e.type;
        if (type == DT_UNKNOWN) {
            struct statx st {};
            if (!dir.statAt(name, STATX_TYPE, st)) continue;
            type = S_ISDIR(st.stx_mode) ? DT_DIR : S_ISREG(st.stx_mode) ? DT_REG : DT_UNKNOWN;
        }
        if (type != DT_DIR && !(withFiles && type == DT_REG)) continue;
        FolderTreeModel::Listed item;
        item.name = QByteArray(name, qsizetype(e.nameLength));
        item.text = PathText::decode(item.name);
        item.isDir = type == DT_DIR;
        out.push_back(std::move(item));
    }
    std::sort(out.begin(), out.end(), [](const FolderTreeModel::Listed& a, const FolderTreeModel::Listed& b) {
        return FolderTreeModel::nameLess(a.text, a.name, b.text, b.name);
    });
    return out;
}

QList<QByteArray> folderTreeParts(const QByteArray& path) {
    QList<QByteArray> parts = path.split('/');
    parts.removeAll(QByteArray());
    return parts;
}

// A name fit for one row: control characters (a line break in a name) show as "?".
QString folderTreeShown(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QLatin1Char('?');
    }
    return out;
}

}

FolderTreeModel::FolderTreeModel(QObject* parent) : QAbstractItemModel(parent), m_inbox(std::make_shared<Inbox>()) {
    m_inbox->target = this;
    folderTreeReaders()->setMaxThreadCount(4);
    rebuild();
}

FolderTreeModel::~FolderTreeModel() {
    const std::lock_guard<std::mutex> lock(m_inbox->mutex);
    m_inbox->target = nullptr;
}

bool FolderTreeModel::nameLess(const QString& a, const QByteArray& aBytes, const QString& b, const QByteArray& bBytes) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : aBytes < bBytes;
}

bool FolderTreeModel::pathLess(const QByteArray& a, const QByteArray& b) {
    const QList<QByteArray> pa = folderTreeParts(a), pb = folderTreeParts(b);
    const qsizetype n = std::min(pa.size(), pb.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (pa[i] == pb[i]) continue;
        return nameLess(PathText::decode(pa[i]), pa[i], PathText::decode(pb[i]), pb[i]);
    }
    return pa.size() < pb.size();
}

void FolderTreeModel::rebuild() {
    beginResetModel();
    m_top = std::make_unique<Node>();
    m_top->load = Node::Load::Done;
    auto root = std::make_unique<Node>();
    root->name = m_root;
    root->text = PathText::decode(m_root);
    root->parent = m_top.get();
    m_top->children.push_back(std::move(root));
    endResetModel();
}

void FolderTreeModel::setRoot(const QByteArray& root) {
    m_root = root.isEmpty() ? QByteArray("/") : root;
    rebuild();
}

void FolderTreeModel::setShowFiles(bool on) {
    if (on == m_showFiles) return;
    m_showFiles = on;
    rebuild();
}

void FolderTreeModel::setCheckable(bool on) {
    if (on == m_checkable) return;
    m_checkable = on;
    statesChanged(m_top->children.front().get());
}

FolderTreeModel::Node* FolderTreeModel::nodeOf(const QModelIndex& index) const {
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : m_top.get();
}

QModelIndex FolderTreeModel::indexOfNode(const Node* node) const {
    if (!node || node == m_top.get()) return {};
    return createIndex(node->row, 0, const_cast<Node*>(node));
}

QByteArray FolderTreeModel::pathOfNode(const Node* node) const {
    QList<const Node*> chain;
    for (const Node* n = node; n && n->parent; n = n->parent) chain.prepend(n);
    if (chain.isEmpty()) return {};
    QByteArray path = chain.front()->name;
    for (qsizetype i = 1; i < chain.size(); ++i) path = folderTreeJoin(path, chain[i]->name);
    return path;
}

QByteArray FolderTreeModel::pathOf(const QModelIndex& index) const { return index.isValid() ? pathOfNode(nodeOf(index)) : QByteArray(); }

FolderTreeModel::Node* FolderTreeModel::childNamed(Node* parent, const QByteArray& name) const {
    const QString text = PathText::decode(name);
    auto& kids = parent->children;
    auto it = std::lower_bound(kids.begin(), kids.end(), name, [&](const std::unique_ptr<Node>& child, const QByteArray&) {
        return nameLess(child->text, child->name, text, name);
    });
    return it != kids.end() && (*it)->name == name ? it->get() : nullptr;
}

FolderTreeModel::Node* FolderTreeModel::findLoaded(const QByteArray& path) const {
    Node* node = m_top->children.front().get();
    if (path == m_root) return node;
    const QByteArray prefix = m_root.endsWith('/') ? m_root : m_root + '/';
    if (!path.startsWith(prefix)) return nullptr;
    for (const QByteArray& part : folderTreeParts(path.mid(prefix.size()))) {
        node = childNamed(node, part);
        if (!node) return nullptr;
    }
    return node;
}

QByteArray FolderTreeModel::resolve(const QString& path) const {
    if (!path.startsWith(QLatin1Char('/'))) return {};
    struct stat st {};
    if (::stat(m_root.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    const QString clean = QDir::cleanPath(path);
    const QString rootText = PathText::decode(m_root);
    if (clean == rootText) return m_root;
    const QString prefix = rootText.endsWith(QLatin1Char('/')) ? rootText : rootText + QLatin1Char('/');
    if (!clean.startsWith(prefix)) return {};
    const QStringList parts = clean.mid(prefix.size()).split(QLatin1Char('/'));
    QByteArray current = m_root;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        const auto fits = [&](const struct stat& s) { return S_ISDIR(s.st_mode) || (last && m_showFiles && S_ISREG(s.st_mode)); };
        QByteArray next = folderTreeJoin(current, PathText::encode(parts[i]));
        if (::lstat(next.constData(), &st) != 0 || !fits(st)) {
            // A name that is no valid UTF-8 came back from its decoded text: find it by that.
            if (!parts[i].contains(QChar(QChar::ReplacementCharacter))) return {};
            next.clear();
            for (const Listed& e : folderTreeRead(current, last && m_showFiles, current == m_root)) {
                if (e.text == parts[i]) {
                    next = folderTreeJoin(current, e.name);
                    break;
                }
            }
            if (next.isEmpty()) return {};
        }
        current = next;
    }
    return current;
}

void FolderTreeModel::merge(Node* node, std::vector<Listed>&& entries) {
    // A view reacts to the rows going (its current row moves) and may yield there: a reading of
    // this folder that comes back meanwhile, or one asked for now, is the one being applied.
    if (node->merging) return;
    node->load = Node::Load::Done;
    node->ticket = ++m_nextTicket;
    struct Merging {
        Node* node;
        int& depth;
        Merging(Node* n, int& d) : node(n), depth(d) {
            node->merging = true;
            ++depth;
        }
        ~Merging() {
            node->merging = false;
            --depth;
        }
    } merging(node, m_merging);
    const QModelIndex parentIndex = indexOfNode(node);
    auto& kids = node->children;
    const auto renumber = [&] {
        for (size_t i = 0; i < kids.size(); ++i) kids[i]->row = int(i);
    };
    const auto make = [&](Listed&& e) {
        auto child = std::make_unique<Node>();
        child->name = std::move(e.name);
        child->text = std::move(e.text);
        child->isDir = e.isDir;
        child->parent = node;
        if (!child->isDir) child->load = Node::Load::Done;
        return child;
    };
    if (!kids.empty()) {
        // A reading again: drop what went, keep the nodes (and what is loaded below) that stay.
        QSet<QByteArray> present;
        for (const Listed& e : entries) present.insert(e.name + (e.isDir ? '/' : ' '));
        for (int i = int(kids.size()) - 1; i >= 0;) {
            if (present.contains(kids[i]->name + (kids[i]->isDir ? '/' : ' '))) {
                --i;
                continue;
            }
            int first = i;
            while (first > 0 && !present.contains(kids[first - 1]->name + (kids[first - 1]->isDir ? '/' : ' '))) --first;
            beginRemoveRows(parentIndex, first, i);
            kids.erase(kids.begin() + first, kids.begin() + i + 1);
            renumber();
            endRemoveRows();
            i = first - 1;
        }
    }
    size_t at = 0;
    for (size_t i = 0; i < entries.size();) {
        if (at < kids.size() && kids[at]->name == entries[i].name && kids[at]->isDir == entries[i].isDir) {
            ++at;
            ++i;
            continue;
        }
        size_t end = i;
        while (end < entries.size() && !(at < kids.size() && kids[at]->name == entries[end].name && kids[at]->isDir == entries[end].isDir)) ++end;
        beginInsertRows(parentIndex, int(at), int(at + end - i - 1));
        std::vector<std::unique_ptr<Node>> fresh;
        fresh.reserve(end - i);
        for (size_t k = i; k < end; ++k) fresh.push_back(make(std::move(entries[k])));
        kids.insert(kids.begin() + at, std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
        renumber();
        endInsertRows();
        at += end - i;
        i = end;
    }
    // An empty folder loses its expander.
    if (kids.empty()) Q_EMIT dataChanged(parentIndex, parentIndex);
    Q_EMIT folderLoaded(parentIndex);
}

void FolderTreeModel::loadNow(Node* node) {
    if (node->load == Node::Load::Done) return;
    merge(node, folderTreeRead(pathOfNode(node), m_showFiles, node->parent == m_top.get()));
}

void FolderTreeModel::listed(quint64 ticket, const QByteArray& path, std::vector<Listed> entries) {
    if (m_merging > 0) {
        // A view yields while rows change: no other change may come in between.
        auto kept = std::make_shared<std::vector<Listed>>(std::move(entries));
        QMetaObject::invokeMethod(
            this, [this, ticket, path, kept] { listed(ticket, path, std::move(*kept)); }, Qt::QueuedConnection);
        return;
    }
    Node* node = findLoaded(path);
    if (!node || node->load != Node::Load::Reading || node->ticket != ticket) return;
    merge(node, std::move(entries));
}

QModelIndex FolderTreeModel::indexOf(const QByteArray& path) {
    Node* node = m_top->children.front().get();
    if (path != m_root) {
        const QByteArray prefix = m_root.endsWith('/') ? m_root : m_root + '/';
        if (!path.startsWith(prefix)) return {};
        for (const QByteArray& part : folderTreeParts(path.mid(prefix.size()))) {
            loadNow(node);
            Node* child = childNamed(node, part);
            if (!child) {
                // Made since its folder was read: read that folder again.
                merge(node, folderTreeRead(pathOfNode(node), m_showFiles, node->parent == m_top.get()));
                child = childNamed(node, part);
            }
            if (!child) return {};
            node = child;
        }
    }
    return indexOfNode(node);
}

bool FolderTreeModel::shownState(const QByteArray& path) const {
    if (m_states.isEmpty()) return false;
    QByteArray p = path;
    for (;;) {
        const auto it = m_states.constFind(p);
        if (it != m_states.cend()) return it.value();
        if (p.isEmpty() || p == "/") return false;
        const qsizetype cut = p.lastIndexOf('/');
        p = cut <= 0 ? QByteArray("/") : p.left(cut);
    }
}

void FolderTreeModel::applyState(const QByteArray& path, bool on, QList<QPair<QByteArray, bool>>* changes) {
    const QByteArray below = path.endsWith('/') ? path : path + '/';
    Node* node = findLoaded(path);
    if (changes) {
        // Every path below ends up showing `on`; reported are those that showed otherwise, in
        // depth-first order: the loaded nodes come so from their walk, the few stated paths by
        // sorting, and one merge joins them.
        const bool selfBefore = shownState(path);
        QList<QByteArray> stated;
        for (auto it = m_states.lowerBound(below); it != m_states.end() && it.key().startsWith(below); ++it) {
            if (shownState(it.key()) != on) stated.append(it.key());
        }
        std::sort(stated.begin(), stated.end(), pathLess);
        const bool statesBelow = m_states.lowerBound(below) != m_states.end() && m_states.lowerBound(below).key().startsWith(below);
        QList<QByteArray> loaded;
        if (node && (statesBelow || selfBefore != on)) {
            struct Step {
                const Node* node;
                QByteArray path;
                bool shown;
            };
            QList<Step> stack;
            const auto push = [&](const Node* n, const QByteArray& p, bool shown) {
                for (auto c = n->children.rbegin(); c != n->children.rend(); ++c) {
                    QByteArray childPath = folderTreeJoin(p, (*c)->name);
                    const bool childShown = statesBelow ? m_states.value(childPath, shown) : shown;
                    stack.append({c->get(), std::move(childPath), childShown});
                }
            };
            push(node, path, selfBefore);
            while (!stack.isEmpty()) {
                const Step step = stack.takeLast();
                if (step.shown != on) loaded.append(step.path);
                push(step.node, step.path, step.shown);
            }
        }
        if (selfBefore != on) changes->append({path, on});
        qsizetype i = 0, j = 0;
        while (i < loaded.size() || j < stated.size()) {
            if (j < stated.size() && i < loaded.size() && loaded[i] == stated[j]) ++j;
            const bool takeStated = i == loaded.size() || (j < stated.size() && pathLess(stated[j], loaded[i]));
            changes->append({takeStated ? stated[j++] : loaded[i++], on});
        }
    }
    for (auto it = m_states.lowerBound(below); it != m_states.end() && it.key().startsWith(below);) it = m_states.erase(it);
    // Only a state that differs from the inherited one is kept, so ticking a folder again
    // inside a ticked one leaves nothing of its own to list.
    m_states.remove(path);
    if (shownState(path) != on) m_states.insert(path, on);
    if (node) statesChanged(node);
}

void FolderTreeModel::statesChanged(const Node* from) {
    const QModelIndex self = indexOfNode(from);
    Q_EMIT dataChanged(self, self, {Qt::CheckStateRole});
    QList<const Node*> stack{from};
    while (!stack.isEmpty()) {
        const Node* n = stack.takeLast();
        if (n->children.empty()) continue;
        const QModelIndex parentIndex = indexOfNode(n);
        Q_EMIT dataChanged(index(0, 0, parentIndex), index(int(n->children.size()) - 1, 0, parentIndex), {Qt::CheckStateRole});
        for (const auto& child : n->children) {
            if (!child->children.empty()) stack.append(child.get());
        }
    }
}

void FolderTreeModel::setState(const QByteArray& path, bool on) { applyState(path, on, nullptr); }

void FolderTreeModel::clearStates() {
    m_states.clear();
    statesChanged(m_top->children.front().get());
}

QList<QByteArray> FolderTreeModel::checkedPaths() const {
    QList<QByteArray> out;
    for (auto it = m_states.cbegin(); it != m_states.cend(); ++it) {
        if (it.value()) out.append(it.key());
    }
    std::sort(out.begin(), out.end(), pathLess);
    return out;
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex& parent) const {
    const Node* node = nodeOf(parent);
    if (column != 0 || row < 0 || size_t(row) >= node->children.size()) return {};
    return createIndex(row, 0, node->children[size_t(row)].get());
}

QModelIndex FolderTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid()) return {};
    return indexOfNode(nodeOf(child)->parent);
}

int FolderTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0) return 0;
    return int(nodeOf(parent)->children.size());
}

int FolderTreeModel::columnCount(const QModelIndex&) const { return 1; }

bool FolderTreeModel::hasChildren(const QModelIndex& parent) const {
    const Node* node = nodeOf(parent);
    if (!node->isDir) return false;
    return node->load != Node::Load::Done || !node->children.empty();
}

bool FolderTreeModel::canFetchMore(const QModelIndex& parent) const {
    const Node* node = nodeOf(parent);
    return parent.isValid() && node->isDir && node->load == Node::Load::NotYet;
}

void FolderTreeModel::fetchMore(const QModelIndex& parent) {
    if (canFetchMore(parent)) startReading(nodeOf(parent));
}

void FolderTreeModel::refresh() {
    QList<Node*> stack{m_top->children.front().get()};
    while (!stack.isEmpty()) {
        Node* n = stack.takeLast();
        if (n->load != Node::Load::Done) continue;
        for (const auto& child : n->children) stack.append(child.get());
        if (n->isDir) startReading(n);
    }
}

void FolderTreeModel::startReading(Node* node) {
    node->load = Node::Load::Reading;
    node->ticket = ++m_nextTicket;
    const quint64 ticket = node->ticket;
    const QByteArray path = pathOfNode(node);
    const bool withFiles = m_showFiles, followLink = node->parent == m_top.get();
    std::shared_ptr<Inbox> inbox = m_inbox;
    folderTreeReaders()->start([inbox, ticket, path, withFiles, followLink] {
        auto entries = std::make_shared<std::vector<Listed>>(folderTreeRead(path, withFiles, followLink));
        const std::lock_guard<std::mutex> lock(inbox->mutex);
        if (FolderTreeModel* target = inbox->target) {
            QMetaObject::invokeMethod(
                target, [target, ticket, path, entries] { target->listed(ticket, path, std::move(*entries)); }, Qt::QueuedConnection);
        }
    });
}

QVariant FolderTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const Node* node = nodeOf(index);
    switch (role) {
    case Qt::DisplayRole: return folderTreeShown(node->text);
    case Qt::ToolTipRole:
    case PathRole: return PathText::decode(pathOfNode(node));
    case Qt::DecorationRole: {
        QIcon& icon = node->isDir ? m_folderIcon : m_fileIcon;
        if (icon.isNull()) icon = m_icons.icon(node->isDir ? QFileIconProvider::Folder : QFileIconProvider::File);
        return icon;
    }
    case Qt::CheckStateRole:
        if (!m_checkable) return {};
        return shownState(pathOfNode(node)) ? Qt::Checked : Qt::Unchecked;
    case LoadedRole: return node->load == Node::Load::Done;
    default: return {};
    }
}

bool FolderTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole || !m_checkable) return false;
    QList<QPair<QByteArray, bool>> changes;
    const QByteArray path = pathOf(index);
    const bool on = value.toInt() == Qt::Checked;
    applyState(path, on, &changes);
    if (!changes.isEmpty()) Q_EMIT userTicked(path, on, changes);
    return true;
}

Qt::ItemFlags FolderTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_checkable) f |= Qt::ItemIsUserCheckable;
    if (!nodeOf(index)->isDir) f |= Qt::ItemNeverHasChildren;
    return f;
}
