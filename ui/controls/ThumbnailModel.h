#pragma once
#include "core/SortedListing.h"
#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QSet>
#include <deque>
#include <functional>
#include <vector>

// The files of one folder for the thumbnail view, in the order they were given (or, listed by
// the model, in name order): each with its type icon, and one with a picture's extension with its
// thumbnail once it came back. Folders, links and special files are no files here. A thumbnail is asked for (through the requester) the first time its icon is drawn, so a
// large folder decodes only what the user scrolls to. Lives as long as its view.
class ThumbnailModel : public QAbstractListModel {
    Q_OBJECT
public:
    // Asks for the thumbnail of `row` of listing `generation`, at `path` (raw bytes).
    using Requester = std::function<void(quint64 generation, int row, const QByteArray& path)>;

    explicit ThumbnailModel(QObject* parent = nullptr);

    void setRequester(Requester requester) { m_requester = std::move(requester); }
    // Lists the folder's regular files (an unreadable or missing folder lists none) and starts a
    // new generation: whatever comes back for an earlier one is dropped.
    void setFolder(const QString& path);
    // The folder's files as the caller listed them (names as stored bytes, in the order to show),
    // as a new generation.
    void setFiles(const QString& path, std::vector<QByteArray> names);
    // The file at `row` goes by a new name; a thumbnail it has stays (the content is the same).
    void renameFile(int row, const QByteArray& name);
    QString folder() const { return m_folder; }
    quint64 generation() const { return m_generation; }

    // A decode came back; a null image leaves the type icon.
    void thumbnailDone(quint64 generation, int row, const QImage& image);

    // Rows asked for and not back yet.
    int pending() const { return m_pending; }
    // Thumbnails made for this folder so far (those let go again included).
    int made() const { return m_made; }
    // At most this many thumbnails are held; the oldest goes back to its type icon and is asked
    // for again (from the disk cache) when it is drawn again.
    static constexpr int kKeptThumbnails = 2000;
    bool hasThumbnail(const QString& name) const;
    // Whether the file's name asks for a picture decoder.
    static bool isPictureName(const QByteArray& name);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    enum class State : quint8 { NoPicture, NotAsked, Asked, Made, Failed };
    struct Item {
        QByteArray name;
        SortedListing::Type type = SortedListing::Type::Other;
        State state = State::NoPicture;
        QPixmap thumb;
    };

    QIcon typeIcon(const Item& item) const;

    QString m_folder;
    QByteArray m_folderBytes;
    quint64 m_generation = 0;
    mutable std::vector<Item> m_items;
    mutable int m_pending = 0;
    std::deque<int> m_keptRows;  // rows holding a thumbnail, oldest first
    int m_made = 0;
    mutable QHash<QString, QIcon> m_icons;
    Requester m_requester;
};
