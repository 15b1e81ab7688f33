#pragma once
#include <QListView>
#include <QString>
#include <QThreadPool>

class ThumbnailModel;

// The explorer's thumbnail view: the current folder's entries in icon mode, pictures shown as
// thumbnails. Thumbnails are made on the view's own thread pool (never on the GUI thread) and
// come back as queued calls; a change of folder drops every request still waiting and ignores
// what is still running. Owns its model and its pool; its destruction waits for the decodes
// already running, never for those still queued.
class ThumbnailView : public QListView {
    Q_OBJECT
public:
    explicit ThumbnailView(QWidget* parent = nullptr);
    ~ThumbnailView() override;

    // The folder shown (the file view control's current folder).
    void CurrentFolder(const QString& path);
    QString CurrentFolder() const;

    // Thumbnails asked for and not back yet, and those shown.
    int pendingThumbnails() const;
    int thumbnailsMade() const;
    bool hasThumbnail(const QString& name) const;

Q_SIGNALS:
    // A thumbnail came back for the current folder (made, or failed and left to the type icon).
    void thumbnailDone();

private:
    void request(quint64 generation, int row, const QByteArray& path);

    ThumbnailModel* m_model;
    QThreadPool m_pool;
};
