/*
 * Shows the lazy folder model as a one-column tree and translates between the decoded texts that
 * callers use and the raw byte paths that the model keys on. Calls that name a folder first
 * resolve its text to a raw path, and those that open the tree then turn that into a node and
 * expand its ancestors. Ticks pass from the model's signal out through the view's own. Selections
 * share one running number, so a report held back while rows change is dropped once a newer
 * selection has been made.
 */
#include "platform/widgets/FolderTreeView.h"
#include "platform/PathText.h"
#include "platform/widgets/FolderTreeModel.h"
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPersistentModelIndex>
#include <QTimer>

FolderTreeView::FolderTreeView(QWidget* parent) : QTreeView(parent), m_model(new FolderTreeModel(this)) {
    setModel(m_model);
    setHeaderHidden(true);
    // Names show whole: the one column is as wide as the names in view need, and the tree scrolls
    // sideways to a deep or long one rather than shorten it.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setTextElideMode(Qt::ElideNone);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_model, &FolderTreeModel::userTicked, this,
            [this](const QByteArray& ticked, bool checked, const QList<QPair<QByteArray, bool>>& changes) {
                Q_EMIT nodeTicked(PathText::decode(ticked), checked);
                for (const auto& [path, on] : changes) Q_EMIT nodeCheckChanged(PathText::decode(path), on);
            });
    expand(m_model->index(0, 0));
}

FolderTreeView::~FolderTreeView() = default;

void FolderTreeView::setCheckBoxes(bool on) { m_model->setCheckable(on); }
bool FolderTreeView::checkBoxes() const { return m_model->checkable(); }

void FolderTreeView::setShowFiles(bool on) {
    // Setting the model rebuilds its rows, which would collapse the tree, so an unchanged value
    // must stop here.
    if (on == m_model->showFiles()) return;
    m_model->setShowFiles(on);
    expand(m_model->index(0, 0));
}

bool FolderTreeView::showFiles() const { return m_model->showFiles(); }

void FolderTreeView::setRootFolder(const QString& path) {
    // cleanPath drops trailing slashes and resolves dots, so "/home/a/../b/" becomes "/home/b"; an
    // empty text means the whole file system.
    m_model->setRoot(PathText::encode(path.isEmpty() ? QStringLiteral("/") : QDir::cleanPath(path)));
    expand(m_model->index(0, 0));
}

QString FolderTreeView::rootFolder() const { return PathText::decode(m_model->root()); }

void FolderTreeView::refresh() { m_model->refresh(); }

QModelIndex FolderTreeView::openTo(const QString& path) {
    const QByteArray raw = m_model->resolve(path);
    if (raw.isEmpty()) return {};
    const QModelIndex index = m_model->indexOf(raw);
    // Starts at the parent, so the node itself stays as it was: for "/a/b" under "/", "/a" is
    // expanded first and then "/".
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) expand(up);
    return index;
}

bool FolderTreeView::selectFolder(const QString& path) {
    const QModelIndex index = openTo(path);
    if (!index.isValid()) return false;
    // setCurrentIndex calls currentChanged before it returns, and not at all if the folder is
    // already current. Silencing it and emitting below gives exactly one report in both cases.
    m_quietSelect = true;
    setCurrentIndex(index);
    m_quietSelect = false;
    scrollToWhole(index);
    // Outdates a report still waiting in reportLater, which would otherwise follow this one.
    ++m_reports;
    Q_EMIT nodeSelected(index.data(FolderTreeModel::PathRole).toString());
    return true;
}

bool FolderTreeView::expandFolder(const QString& path) {
    const QModelIndex index = openTo(path);
    if (!index.isValid()) return false;
    expand(index);
    return true;
}

bool FolderTreeView::makeVisible(const QString& path) {
    const QModelIndex index = openTo(path);
    if (!index.isValid()) return false;
    scrollToWhole(index);
    return true;
}

void FolderTreeView::scrollToWhole(const QModelIndex& index) {
    scrollTo(index);
    // The names it brings into view widen the column, and the sideways scroll bar that comes
    // with them can cover the folder: once that is settled it is brought into view again.
    QTimer::singleShot(0, this, [this, folder = QPersistentModelIndex(index)] {
        // Rows may have come or gone before the timer fires; the persistent index follows its row
        // and turns invalid if that row is removed.
        if (folder.isValid()) scrollTo(folder);
    });
}

QString FolderTreeView::selectedFolder() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.data(FolderTreeModel::PathRole).toString() : QString();
}

bool FolderTreeView::isChecked(const QString& path) const {
    const QByteArray raw = m_model->resolve(path);
    // False means either unticked or not found; setChecked tells the two apart by its return
    // value.
    return !raw.isEmpty() && m_model->shownState(raw);
}

bool FolderTreeView::setChecked(const QString& path, bool on) {
    const QByteArray raw = m_model->resolve(path);
    if (raw.isEmpty()) return false;
    m_model->setState(raw, on);
    return true;
}

void FolderTreeView::uncheckAll() { m_model->clearStates(); }

QStringList FolderTreeView::checkedFolders() const {
    QStringList out;
    for (const QByteArray& path : m_model->checkedPaths()) out.append(PathText::decode(path));
    return out;
}

void FolderTreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeView::currentChanged(current, previous);
    if (m_quietSelect || !current.isValid()) return;
    // Numbered before the merging test, so a held report also outdates earlier ones: if 5 is
    // waiting and another selection takes 6, 5 is dropped when its turn comes.
    const quint64 report = ++m_reports;
    if (m_model->merging()) {
        // The current row went with a folder's old entries: its successor is reported once the
        // rows are in place, unless another selection came first.
        reportLater(QPersistentModelIndex(current), report);
        return;
    }
    Q_EMIT nodeSelected(current.data(FolderTreeModel::PathRole).toString());
}

void FolderTreeView::reportLater(const QPersistentModelIndex& at, quint64 report) {
    QMetaObject::invokeMethod(
        this,
        [this, at, report] {
            if (report != m_reports || !at.isValid() || at != currentIndex()) return;
            // Queues itself again under the same number, so a selection made during the further
            // wait still cancels it.
            if (m_model->merging()) reportLater(at, report);
            else Q_EMIT nodeSelected(at.data(FolderTreeModel::PathRole).toString());
        },
        Qt::QueuedConnection);
}
