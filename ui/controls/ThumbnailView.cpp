#include "ui/controls/ThumbnailView.h"
#include "platform/ThumbnailCache.h"
#include "ui/controls/ThumbnailModel.h"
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
