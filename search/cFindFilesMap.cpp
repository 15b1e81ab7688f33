// The folder map of a finished search: one outline row per folder with found files and per
// folder above one, with own and nested counts and bytes, and the map's delete that puts a
// folder tree's found files on the pending-deletes list.
#include "core/AppState.h"
#include "platform/PathText.h"
#include "core/DoEvents.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "files/cZappedFiles.h"
#include "platform/MountTable.h"
#include "search/ResultGrid.h"
#include "search/SearchHost.h"
#include "search/cFindFiles.h"
#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace cFindFilesMapDetail {

// A folder of an entry as a map key: no trailing separator, the root "/". An archive's record
// path ends in the member separator "\", which goes too.
QByteArray mapKey(QByteArray folder) {
    while (folder.size() > 1 && (folder.endsWith('/') || folder.endsWith('\\'))) folder.chop(1);
    return folder.isEmpty() ? QByteArray("/") : folder;
}

QByteArray parentOf(const QByteArray& key) {
    if (key == "/") return QByteArray();
    const qsizetype slash = key.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : key.left(slash);
}

// Components counted: "/" is 0, "/d" 1, "/d/Data" 2.
qint32 levelOf(const QByteArray& key) { return key == "/" ? 0 : static_cast<qint32>(key.count('/')); }

// A key as the rows are ordered, component by component: the separator becomes the lowest byte
// (no name holds a zero byte), so a folder's sub-folders follow it directly ("/d/Data/Old"
// before "/d/Data 2") and plain byte comparison gives the order.
std::string orderKey(const QByteArray& key) {
    std::string k(key.constData(), static_cast<size_t>(key.size()));
    std::replace(k.begin(), k.end(), '/', '\0');
    return k;
}

QByteArray lastComponent(const QByteArray& key) {
    if (key == "/") return key;
    return key.mid(key.lastIndexOf('/') + 1);
}

}

void cFindFiles::createMapStructure() {
    using namespace cFindFilesMapDetail;
    Busy busy(this);
    Proc p(m_traceTag + QStringLiteral("createMapStructure"));
    ResultGrid* grid = dynamic_cast<ResultGrid*>(m_passGrid);
    SearchHost& host = m_host;
    const qint32 count = filesFound();
    m_mapArray.clear();

    struct Node {
        QByteArray key;
        qint32 parent = -1;
        qint32 level = 0;
        QByteArray fileArray;  // entry numbers, each followed by "|"
        qint32 fileCount = 0;
        qint64 filesSize = 0;
        qint32 nestedFiles = 0;
        qint64 nestedSize = 0;
    };
    std::vector<Node> nodes;
    QHash<QByteArray, qint32> index;
    index.reserve(m_store.folders.count() + 64);
    nodes.reserve(static_cast<size_t>(m_store.folders.count()) + 64);
    // The node of a key, made with every missing ancestor; each is linked to its parent once.
    auto nodeOf = [&](const QByteArray& key) {
        qint32 found = index.value(key, -1);
        if (found >= 0) return found;
        std::vector<QByteArray> chain;
        for (QByteArray k = key; !k.isEmpty() && !index.contains(k); k = parentOf(k)) chain.push_back(k);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            Node n;
            n.key = *it;
            n.level = levelOf(n.key);
            const QByteArray up = parentOf(n.key);
            n.parent = up.isEmpty() ? -1 : index.value(up, -1);
            index.insert(n.key, static_cast<qint32>(nodes.size()));
            nodes.push_back(std::move(n));
        }
        return index.value(key);
    };

    if (!p.step(2, [&] {
            host.mousePointer(SearchHost::MousePointer::Hourglass);
            // The search has sorted so already when nothing changed since.
            if (count > 0 && !sortedBy(2)) SortFile(2);
            host.mapCount(count);
            host.programStatus(QStringLiteral("Creating Map Structure... Please Wait"));
        }))
        return;
    // A file of several names (hard links) counts its bytes once, as du does: in the folder of
    // the name the walk met first (the lowest entry number), so every row's totals are the sum
    // of the rows below it.
    struct Shared {
        qint64 size = 0;
        qint32 firstEntry = -1;
        qint32 node = -1;
    };
    QHash<QPair<quint64, quint64>, Shared> shared;
    if (!p.step(4, [&] {
            nodeOf(QByteArrayLiteral("/"));
            // Outside a duplicate search only the few files of several names keep an identity:
            // the others are told apart by a flag instead of a look-up each.
            std::vector<bool> mayShare;
            if (m_fileIds.empty()) {
                mayShare.assign(static_cast<size_t>(std::max(count, 0)), false);
                for (auto it = m_fewFileIds.cbegin(); it != m_fewFileIds.cend(); ++it)
                    if (it.key() >= 0 && it.key() < count) mayShare[static_cast<size_t>(it.key())] = true;
            }
            // Many entries share a folder record: its node is looked up once.
            std::vector<qint32> nodeOfFolder(static_cast<size_t>(m_store.folders.count()), -1);
            for (qint32 r = 0; r < count; ++r) {
                DoEventsOnSlice();
                if (r % 100 == 0) host.mapProgress(r);
                const qint32 entry = usePointer(r);
                const HotRecord& rec = m_store.aFF.at(entry);
                qint32 at = -1;
                const bool known = rec.folder >= 0 && static_cast<size_t>(rec.folder) < nodeOfFolder.size();
                if (known) at = nodeOfFolder[static_cast<size_t>(rec.folder)];
                if (at < 0) at = nodeOf(mapKey(m_store.folderPath(rec.folder)));
                if (known) nodeOfFolder[static_cast<size_t>(rec.folder)] = at;
                Node& n = nodes[static_cast<size_t>(at)];
                char digits[16];
                const auto end = std::to_chars(digits, digits + sizeof digits, entry).ptr;
                n.fileArray.append(digits, end - digits).append('|');
                ++n.fileCount;
                const QPair<quint64, quint64> id =
                    mayShare.empty() || mayShare[static_cast<size_t>(entry)] ? fileIdentity(entry) : QPair<quint64, quint64>{0, 0};
                if (id.second != 0) {
                    Shared& s = shared[id];
                    s.size = rec.size;
                    if (s.firstEntry < 0 || entry < s.firstEntry) {
                        s.firstEntry = entry;
                        s.node = at;
                    }
                    continue;
                }
                n.filesSize += rec.size;
            }
        }))
        return;
    for (const Shared& s : std::as_const(shared)) nodes[static_cast<size_t>(s.node)].filesSize += s.size;
    // Totals summed bottom-up once: a node is made after its parent, so from the last node back
    // each adds its own and nested totals to its parent after everything below it has.
    for (size_t i = nodes.size(); i-- > 0;) {
        const Node& n = nodes[i];
        if (n.parent < 0) continue;
        Node& up = nodes[static_cast<size_t>(n.parent)];
        up.nestedFiles += n.fileCount + n.nestedFiles;
        up.nestedSize += n.filesSize + n.nestedSize;
    }
    host.programStatus(StringTable::text(422));
    std::vector<qint32> order(nodes.size());
    {
        std::vector<std::string> keys(nodes.size());
        for (size_t i = 0; i < nodes.size(); ++i) {
            order[i] = static_cast<qint32>(i);
            keys[i] = orderKey(nodes[i].key);
        }
        std::sort(order.begin(), order.end(), [&](qint32 a, qint32 b) { return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)]; });
    }
    const qint32 K = static_cast<qint32>(nodes.size());

    QSet<QByteArray> mountPoints;
    for (const MountTable::Drive& d : MountTable::drives()) mountPoints.insert(mapKey(PathText::encode(d.mountPoint)));
    mountPoints.insert(QByteArrayLiteral("/"));

    host.showMapGrids();
    host.programStatus(StringTable::text(423) + Format::thousands(K - 1) + QStringLiteral(" Folders"));
    if (grid) grid->Redraw(0);
    host.mapCount(K - 2);
    m_mapArray.reserve(static_cast<size_t>(K));
    for (qint32 r = 0; r < K; ++r) {
        const Node& n = nodes[static_cast<size_t>(order[static_cast<size_t>(r)])];
        MapRow row;
        row.mapPath = PathText::decode(n.key);
        row.level = n.level;
        row.barPosition = static_cast<qint32>(QString::number(n.level).size()) + 1;
        row.fileArray = QString::fromLatin1(n.fileArray);
        row.folderName = PathText::decode(lastComponent(n.key));
        row.fileCount = n.fileCount;
        row.filesSize = n.filesSize;
        row.nestedFiles = n.nestedFiles;
        row.nestedSize = n.nestedSize;
        row.drive = mountPoints.contains(n.key);
        m_mapArray.push_back(std::move(row));
        if (r % 1000 == 0)
            host.programStatus(StringTable::text(423) + Format::thousands(K - 1) + QStringLiteral(" Folders - ") + Format::thousands(r));
    }
    if (!grid) return;
    qint32 firstWithFiles = -1;
    p.step(8, [&] {
        const int before = grid->Rows();
        for (qint32 r = 0; r < K; ++r) {
            const MapRow& m = m_mapArray[static_cast<size_t>(r)];
            // Whole cells: a folder's name may hold a TAB.
            grid->AddCells({Format::thousands(r + 1), m.folderName, m.mapPath, m.fileArray, QString::number(m.fileCount),
                            QString::number(m.filesSize), QString::number(m.nestedFiles), QString::number(m.nestedSize),
                            m.drive ? QStringLiteral("DRIVE") : QStringLiteral("FOLDER")},
                           -1);
            const int g = before + r;
            grid->IsSubtotal(g, true);
            grid->RowOutlineLevel(g, m.level);
            grid->rowPicture(g, 1, m.drive ? ResultGrid::RowPicture::Drive : ResultGrid::RowPicture::Folder);
            if (m.level > 2) grid->IsCollapsed(g, 2);
            if (firstWithFiles < 0 && m.fileCount > 0) firstWithFiles = g;
            DoEventsOnSlice();
            if (r % 1000 == 0)
                host.programStatus(QStringLiteral("Adding ") + Format::thousands(K - 1) + QStringLiteral(" Folders - ") + Format::thousands(r));
        }
        grid->AutoSize(1, 2, 0);
        if (firstWithFiles >= 0) {
            for (int g = before; g <= firstWithFiles; ++g) grid->IsCollapsed(g, 0);
            grid->Select(firstWithFiles, 0, firstWithFiles, 8);
        }
    });
    grid->Redraw(2);
}

QHash<QPair<quint64, quint64>, QByteArray> cFindFiles::sharedFileFolders() const {
    using namespace cFindFilesMapDetail;
    QHash<QPair<quint64, quint64>, qint32> first;
    auto note = [&](qint32 entry, const QPair<quint64, quint64>& id) {
        if (id.second == 0 || entry < 0 || entry >= filesFound()) return;
        auto it = first.find(id);
        if (it == first.end()) first.insert(id, entry);
        else if (entry < *it) *it = entry;
    };
    if (m_fileIds.empty())
        for (auto it = m_fewFileIds.cbegin(); it != m_fewFileIds.cend(); ++it) note(it.key(), it.value());
    else
        for (qint32 e = 0; e < filesFound(); ++e) note(e, fileIdentity(e));
    QHash<QPair<quint64, quint64>, QByteArray> out;
    out.reserve(first.size());
    for (auto it = first.cbegin(); it != first.cend(); ++it)
        out.insert(it.key(), mapKey(m_store.folderPath(m_store.aFF.at(it.value()).folder)));
    return out;
}

void cFindFiles::mapInfoFileDelete(const QString& folderPath) {
    cZappedFiles* pending = cZappedFiles::current();
    if (!pending) return;
    QByteArray folder = PathText::encode(folderPath);
    while (folder.size() > 1 && folder.endsWith('/')) folder.chop(1);
    const QByteArray below = folder.endsWith('/') ? folder : folder + '/';
    // An archive's row is its path; its members' records end in the member separator instead.
    const QByteArray members = folder + '\\';
    for (qint32 i = 0; i < filesFound(); ++i) {
        const HotRecord& r = m_store.aFF.at(i);
        // Whole components only: "/d/Data" takes "/d/Data/Old", never "/d/Database".
        const QByteArray path = withSeparator(m_store.folderPath(r.folder));
        if (!path.startsWith(below) && !path.startsWith(members)) continue;
        // A member goes to the list as one, so a member the list refuses (a cabinet's) says so.
        if (r.flag == 'Z' || r.flag == 'C')
            pending->zapFile(pendingName(i), QStringLiteral("Folder Structure Delete [ Kavrix Folder Structure ]"),
                             QString(QLatin1Char(r.flag)));
        else pending->zapFile(path + m_store.name(i),
                              QStringLiteral("Folder Structure Delete [ Kavrix Folder Structure ]"), QString());
    }
    pending->persistZappedFiles();
}
