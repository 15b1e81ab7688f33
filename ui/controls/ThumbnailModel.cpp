/*
 * Serves a folder's files to a list view, with type icons that give way to thumbnails. Drawing
 * drives the work: data marks a row as asked and calls the requester, and thumbnailDone later
 * stores the image or marks a failure. Each listing has its own generation number, which ties an
 * answer to the rows it was asked for. Thumbnails are held up to a limit, and the one made first
 * is let go first.
 */
#include "ui/controls/ThumbnailModel.h"
#include "platform/DirReader.h"
#include "platform/PathText.h"
#include <QFileIconProvider>
#include <QMimeDatabase>

ThumbnailModel::ThumbnailModel(QObject* parent) : QAbstractListModel(parent) {}

bool ThumbnailModel::isPictureName(const QByteArray& name) {
    // A fixed list: asking Qt for its formats loads every image plugin, a long pause on the GUI
    // thread the first time; a name here that no plugin reads just keeps its type icon.
    static const QSet<QByteArray> extensions{"jpg", "jpeg", "jpe", "jfif", "png", "gif", "bmp", "dib", "webp", "tif",
                                             "tiff", "ico", "cur", "xpm", "xbm", "pbm", "pgm", "ppm", "pnm", "tga",
                                             "icns", "wbmp", "svg", "svgz", "jp2", "heic", "heif", "avif", "jxl"};
    // The last extension counts, in any case: "a.b.JPG" gives "jpg". A name like ".png", with its
    // only dot in front, or "a.", with nothing after the dot, is no picture.
    const qsizetype dot = name.lastIndexOf('.');
    if (dot <= 0 || dot == name.size() - 1) return false;
    return extensions.contains(name.mid(dot + 1).toLower());
}

void ThumbnailModel::setFolder(const QString& path) {
    std::vector<QByteArray> names;
    DirReader dir = DirReader::open(PathText::encode(path), true);
    SortedListing listing;
    // When read returns false, the entries the listing already holds are still shown.
    if (dir.isOpen() && (listing.read(dir) || !listing.isEmpty())) {
        names.reserve(listing.size());
        for (const SortedListing::Entry& e : listing)
            if (e.type == SortedListing::Type::File) names.emplace_back(e.name, e.length);
    }
    setFiles(path, std::move(names));
}

void ThumbnailModel::setFiles(const QString& path, std::vector<QByteArray> names) {
    beginResetModel();
    // A late answer for row 3 of the old listing must not land on row 3 of the new one. Such
    // answers are dropped before they touch m_pending, so the count can restart at 0.
    ++m_generation;
    m_folder = path;
    m_folderBytes = PathText::encode(path);
    if (!m_folderBytes.endsWith('/')) m_folderBytes += '/';
    m_items.clear();
    m_pending = 0;
    m_made = 0;
    m_keptRows.clear();
    m_items.reserve(names.size());
    for (QByteArray& name : names) {
        Item item;
        item.name = std::move(name);
        item.type = SortedListing::Type::File;
        // The maker opens regular files only: one replaced by a FIFO meanwhile keeps its icon.
        if (isPictureName(item.name)) item.state = State::NotAsked;
        m_items.push_back(std::move(item));
    }
    endResetModel();
}

void ThumbnailModel::renameFile(int row, const QByteArray& name) {
    if (row < 0 || row >= static_cast<int>(m_items.size())) return;
    Item& item = m_items[static_cast<size_t>(row)];
    item.name = name;
    // A row that gains a picture's extension asks for a thumbnail when next drawn; one that loses
    // it before asking no longer will.
    const bool picture = isPictureName(name);
    // A decode under way or made stays: it read this same file.
    if (item.state == State::NoPicture && picture) item.state = State::NotAsked;
    else if ((item.state == State::NotAsked || item.state == State::Failed) && !picture) item.state = State::NoPicture;
    const QModelIndex at = index(row);
    Q_EMIT dataChanged(at, at);
}

void ThumbnailModel::thumbnailDone(quint64 generation, int row, const QImage& image) {
    if (generation != m_generation || row < 0 || row >= static_cast<int>(m_items.size())) return;
    Item& item = m_items[static_cast<size_t>(row)];
    // Only the first answer to a request counts; a second would lower m_pending twice and could
    // list the row twice in m_keptRows.
    if (item.state != State::Asked) return;
    --m_pending;
    if (image.isNull()) {
        // Drawing asks for NotAsked rows only, so a failed file is not tried again on every
        // repaint. The row already shows its type icon, so no dataChanged is needed.
        item.state = State::Failed;
        return;
    }
    item.thumb = QPixmap::fromImage(image);
    item.state = State::Made;
    ++m_made;
    m_keptRows.push_back(row);
    const QModelIndex at = index(row);
    Q_EMIT dataChanged(at, at, {Qt::DecorationRole});
    // The 2001st thumbnail makes the row at the front give up its own. A row stands in the queue
    // at most once, since it can be asked for again only after leaving it.
    if (m_keptRows.size() > static_cast<size_t>(kKeptThumbnails)) {
        const int oldest = m_keptRows.front();
        m_keptRows.pop_front();
        Item& old = m_items[static_cast<size_t>(oldest)];
        old.thumb = QPixmap();
        old.state = State::NotAsked;
    }
}

bool ThumbnailModel::hasThumbnail(const QString& name) const {
    const QByteArray bytes = PathText::encode(name);
    for (const Item& item : m_items)
        if (item.name == bytes) return item.state == State::Made;
    return false;
}

int ThumbnailModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QIcon ThumbnailModel::typeIcon(const Item& item) const {
    static const QFileIconProvider provider;
    QString key;
    QMimeType mime;
    switch (item.type) {
    case SortedListing::Type::Folder: key = QStringLiteral("inode/directory"); break;
    case SortedListing::Type::Link: key = QStringLiteral("inode/symlink"); break;
    case SortedListing::Type::Other: key = QStringLiteral("application/octet-stream"); break;
    case SortedListing::Type::File: {
        static const QMimeDatabase db;
        // Goes by the extension alone, so no file is opened while the list is being drawn.
        mime = db.mimeTypeForFile(PathText::decode(item.name), QMimeDatabase::MatchExtension);
        key = mime.name();
        break;
    }
    }
    // Icons are kept by type name, so a thousand files of one type need one lookup; setFiles
    // leaves them in place for the next folder.
    auto it = m_icons.constFind(key);
    if (it != m_icons.constEnd()) return *it;
    QIcon icon;
    if (mime.isValid()) icon = QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName()));
    if (icon.isNull())
        icon = provider.icon(item.type == SortedListing::Type::Folder ? QFileIconProvider::Folder : QFileIconProvider::File);
    m_icons.insert(key, icon);
    return icon;
}

QVariant ThumbnailModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(m_items.size())) return {};
    Item& item = m_items[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return PathText::decode(item.name);
    case Qt::DecorationRole:
        if (item.state == State::Made) return item.thumb;
        // Drawn for the first time: ask for its thumbnail now.
        if (item.state == State::NotAsked && m_requester) {
            // Set before the call, so that a repaint before the answer does not ask a second time.
            item.state = State::Asked;
            ++m_pending;
            m_requester(m_generation, index.row(), m_folderBytes + item.name);
        }
        return typeIcon(item);
    default: return {};
    }
}
