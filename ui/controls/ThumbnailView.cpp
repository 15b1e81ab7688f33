#include "ui/controls/ThumbnailView.h"
#include "platform/ThumbnailCache.h"
#include "ui/controls/FocusKeeper.h"
#include "ui/controls/RowRuns.h"
#include "ui/controls/ThumbnailModel.h"
#include <QEvent>
#include <QFocusEvent>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QRunnable>
#include <QThread>
#include <algorithm>

ThumbnailView::ThumbnailView(QWidget* parent) : QListView(parent), m_model(new ThumbnailModel(this)) {
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWrapping(true);
    setWordWrap(true);
    setIconSize(QSize(ThumbnailCache::kNormalSize, ThumbnailCache::kNormalSize));
    setGridSize(QSize(ThumbnailCache::kNormalSize + 32, ThumbnailCache::kNormalSize + 40));
    // One size for all, so laying a large folder out asks no item but the first for its look
    // (and no thumbnail is asked for before it is drawn).
    setUniformItemSizes(true);
    setLayoutMode(QListView::Batched);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model->setRequester([this](quint64 generation, int row, const QByteArray& path) { request(generation, row, path); });
    setModel(m_model);
    // What changes inside a user's event is told once, after it.
    auto touched = [this] {
        if (m_userDepth > 0) m_userChanged = true;
    };
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, touched);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, touched);
    // One core stays with the GUI thread, so scrolling keeps up while pictures decode.
    m_pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
}

ThumbnailView::~ThumbnailView() {
    m_pool.clear();
    m_pool.waitForDone();
}

void ThumbnailView::CurrentFolder(const QString& path) {
    m_pool.clear();
    m_model->setFolder(path);
}

QString ThumbnailView::CurrentFolder() const { return m_model->folder(); }

void ThumbnailView::showFiles(const QString& folder, std::vector<QByteArray> names) {
    m_pool.clear();
    m_model->setFiles(folder, std::move(names));
}

void ThumbnailView::renameFile(int row, const QByteArray& name) { m_model->renameFile(row, name); }

std::vector<int> ThumbnailView::selectedFiles() const {
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom(); ++r) rows.push_back(r);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int ThumbnailView::currentFile() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

void ThumbnailView::selectFiles(const std::vector<int>& rows, int current) {
    const int count = m_model->rowCount();
    QItemSelection selection;
    for (const auto& [first, last] : rowRuns(rows))
        if (first >= 0 && last < count) selection.select(m_model->index(first), m_model->index(last));
    const QModelIndex at = current >= 0 && current < count ? m_model->index(current) : QModelIndex();
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (at.isValid()) scrollTo(at);
}

template <class Step> void ThumbnailView::byUser(Step&& step) {
    ++m_userDepth;
    step();
    if (--m_userDepth > 0 || !m_userChanged) return;
    m_userChanged = false;
    Q_EMIT userSelected();
}

void ThumbnailView::mousePressEvent(QMouseEvent* e) {
    byUser([&] { QListView::mousePressEvent(e); });
}

void ThumbnailView::mouseMoveEvent(QMouseEvent* e) {
    byUser([&] { QListView::mouseMoveEvent(e); });
}

void ThumbnailView::mouseReleaseEvent(QMouseEvent* e) {
    byUser([&] { QListView::mouseReleaseEvent(e); });
}

void ThumbnailView::mouseDoubleClickEvent(QMouseEvent* e) {
    byUser([&] { QListView::mouseDoubleClickEvent(e); });
}

void ThumbnailView::keyPressEvent(QKeyEvent* e) {
    byUser([&] { QListView::keyPressEvent(e); });
}

// A click's refresh disables the work area for a moment: the pictures keep the keyboard.
void ThumbnailView::focusInEvent(QFocusEvent* e) {
    FocusKeeper::focusIn(this);
    QListView::focusInEvent(e);
}

void ThumbnailView::focusOutEvent(QFocusEvent* e) {
    FocusKeeper::focusOut(this);
    QListView::focusOutEvent(e);
}

void ThumbnailView::changeEvent(QEvent* e) {
    QListView::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) FocusKeeper::enabledChanged(this);
}

int ThumbnailView::pendingThumbnails() const { return m_model->pending(); }

int ThumbnailView::thumbnailsMade() const { return m_model->made(); }

bool ThumbnailView::hasThumbnail(const QString& name) const { return m_model->hasThumbnail(name); }

void ThumbnailView::request(quint64 generation, int row, const QByteArray& path) {
    // The view outlives every job it runs: its destructor waits for them, so `this` is valid
    // when a job posts, and a posted call to a view that went meanwhile is discarded by Qt.
    m_pool.start(QRunnable::create([this, generation, row, path] {
        const QImage image = ThumbnailCache::thumbnail(path);
        QMetaObject::invokeMethod(
            this,
            [this, generation, row, image] {
                if (generation != m_model->generation()) return;
                m_model->thumbnailDone(generation, row, image);
                Q_EMIT thumbnailDone();
            },
            Qt::QueuedConnection);
    }));
}
