#pragma once
#include <QListView>
#include <QString>
#include <QThreadPool>
#include <vector>

class ThumbnailModel;

// The explorer's thumbnail view: the current folder's files in icon mode, pictures shown as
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
    // The folder's files as a list holds them, in its order: picture i is the list's row i.
    void showFiles(const QString& folder, std::vector<QByteArray> names);
    void renameFile(int row, const QByteArray& name);

    // The rows selected (ascending) and the current one (-1 for none).
    std::vector<int> selectedFiles() const;
    int currentFile() const;
    // Selects the rows and makes `current` the current one, shown; raises no userSelected.
    void selectFiles(const std::vector<int>& rows, int current);

    // Thumbnails asked for and not back yet, and those shown.
    int pendingThumbnails() const;
    int thumbnailsMade() const;
    bool hasThumbnail(const QString& name) const;

Q_SIGNALS:
    // A thumbnail came back for the current folder (made, or failed and left to the type icon).
    void thumbnailDone();
    // The user moved the current picture or changed the selection (a click, a drag, a key),
    // raised once the change is in place; the program's own selecting raises none.
    void userSelected();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void request(quint64 generation, int row, const QByteArray& path);
    template <class Step> void byUser(Step&& step);

    ThumbnailModel* m_model;
    QThreadPool m_pool;
    int m_userDepth = 0;
    bool m_userChanged = false;
};
