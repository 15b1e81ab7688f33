#include "files/BackupSet.h"
#include "core/DoEvents.h"
#include "core/WorkGuard.h"
#include "platform/AtomicFile.h"
#include "core/AppState.h"
#include "core/EntryText.h"
#include "core/FolderWalk.h"
#include "core/Format.h"
#include "platform/MountTable.h"
#include "platform/PathText.h"
#include <QDir>
#include <QFile>
#include <QSet>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>

namespace BackupSetParts {
const QString kExtension = QStringLiteral(".BUP");

// lstat of a lossless path text; false when it is gone.
bool statPath(const QString& path, struct stat& st) {
    QByteArray raw = PathText::encode(path);
    while (raw.size() > 1 && raw.endsWith('/')) raw.chop(1);
    return ::lstat(raw.constData(), &st) == 0;
}

QString withSlash(const QString& path) { return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/'); }

// Collects or sums the regular files below a folder.
class BackupWalkVisitor : public FolderWalk::Visitor {
public:
    QStringList* files = nullptr;
    qint64 bytes = 0;
    std::function<bool()> stop;
    FolderWalk::Flow flow() override { return stop && stop() ? FolderWalk::Flow::Stop : FolderWalk::Flow::Go; }
    bool file(const FolderWalk::Folder& folder, const SortedListing::Entry& entry) override {
        if (files) files->append(PathText::decode(folder.path + entry.view().toByteArray()));
        if (folder.dir.isOpen()) {
            struct stat st {};
            if (::fstatat(folder.dir.fd(), entry.name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
                bytes += static_cast<qint64>(st.st_size);
        }
        return true;
    }
};

// False when the walk was ended early.
bool walkFolder(BackupWalkVisitor& visitor, const QString& folder, bool oneFileSystem, const std::function<void()>& yield) {
    FolderWalk walk(visitor, yield ? yield : std::function<void()>([] {}), DoEventsSliceMs());
    walk.oneFileSystem(oneFileSystem);
    return walk.walk(PathText::encode(withSlash(folder)));
}
}
using namespace BackupSetParts;

QString BackupSet::folder() { return AppState::sub(QStringLiteral("BackupSets")) + QLatin1Char('/'); }

QString BackupSet::fileName(const QString& setName) { return folder() + setName + kExtension; }

bool BackupSet::validName(const QString& setName) {
    // "." and ".." are names like any other here: with the extension they name files in the folder.
    if (setName.isEmpty()) return false;
    if (setName.contains(QLatin1Char('/')) || setName.contains(QChar(u'\0'))) return false;
    return PathText::encode(setName + kExtension).size() <= 255;
}

QByteArray BackupSet::text(const QList<Row>& rows) {
    QByteArray out;
    for (const Row& r : rows) out += (r.type + QLatin1Char('|') + EntryText::escape(r.path)).toUtf8() + "\r\n";
    return out;
}

int BackupSet::save(const QString& setName, const QByteArray& setText) {
    if (!validName(setName)) return EINVAL;
    QDir().mkpath(folder());
    return AtomicFile::save(QFile::encodeName(fileName(setName)), setText + "\r\n");
}

QStringList BackupSet::savedSets(bool bupOnly) {
    QStringList names;
    QDir dir(folder());
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : entries) {
        if (info.isDir()) continue;
        const QString name = info.fileName();
        if (bupOnly && !name.endsWith(kExtension, Qt::CaseInsensitive)) continue;
        const qsizetype at = name.indexOf(kExtension);
        if (at <= 0) continue;
        names << name.left(at);
    }
    return names;
}

int BackupSet::load(const QString& setName, QStringList& paths, QList<qsizetype>* unsplit) {
    paths.clear();
    if (unsplit) unsplit->clear();
    if (!validName(setName)) return 53;
    QFile file(fileName(setName));
    if (!file.open(QIODevice::ReadOnly)) return 53;
    const QList<QByteArray> lines = file.readAll().split('\n');
    int result = 0;
    for (QByteArray line : lines) {
        if (line.endsWith('\r')) line.chop(1);
        if (line.isEmpty()) continue;
        const QList<QByteArray> fields = line.split('|');
        if (fields.size() < 2) {
            // The lines around it still count: the reader is told where it stood.
            if (unsplit) unsplit->append(paths.size());
            result = 9;
            continue;
        }
        paths << EntryText::unescape(QString::fromUtf8(fields[1]));
    }
    return result;
}

QList<BackupSet::Row> BackupSet::selection(const QStringList& ticked, const QStringList& drives) {
    QSet<QString> driveRoots;
    for (const QString& d : drives) driveRoots.insert(withSlash(d));
    QList<Row> rows;
    QString lastFolder;
    for (const QString& path : ticked) {
        struct stat st {};
        if (!statPath(path, st)) continue;
        // Lying inside the last listed folder means starting with its path, not merely holding it.
        if (!lastFolder.isEmpty() && path.startsWith(lastFolder)) continue;
        if (S_ISDIR(st.st_mode)) {
            const QString folderPath = withSlash(path);
            rows << Row{driveRoots.contains(folderPath) ? QStringLiteral("DRIVE") : QStringLiteral("FOLDER"), folderPath};
            lastFolder = folderPath;
        } else {
            rows << Row{QStringLiteral("FILE"), path};
        }
    }
    return rows;
}

qint64 BackupSet::rowSize(const Row& row, const std::function<void()>& yield, const std::function<bool()>& stop) {
    struct stat st {};
    if (!statPath(row.path, st)) return 0;
    if (row.type == QLatin1String("DRIVE")) {
        MountTable::Space space;
        if (!MountTable::space(row.path, space)) return 0;
        return space.total - space.available;
    }
    if (row.type == QLatin1String("FOLDER")) {
        BackupWalkVisitor visitor;
        visitor.stop = stop;
        return walkFolder(visitor, row.path, false, yield) ? visitor.bytes : -1;
    }
    return S_ISREG(st.st_mode) ? static_cast<qint64>(st.st_size) : 0;
}

namespace BackupSetParts {
QString totalText(qint64 total) {
    if (total <= 100000) return QStringLiteral("kbytes: ") + Format::thousands(std::llround(static_cast<double>(total) / 1024.0));
    if (total > 10000000) return QStringLiteral("Megabytes: ") + Format::thousands(std::llround(static_cast<double>(total) / 1024000.0));
    const qint64 tenths = std::llround(static_cast<double>(total) / 102400.0);
    return QStringLiteral("Megabytes: ") + Format::thousands(tenths / 10) + QLatin1Char('.') + QString::number(tenths % 10);
}
}

QString BackupSet::sizeText(qint64 total) {
    if (total <= 0) return QStringLiteral("No Files Selected");
    return QStringLiteral("Selected Files: Size in ") + totalText(total);
}

QString BackupSet::runningSizeText(qint64 total, const QString& path) {
    if (total <= 0) return QStringLiteral("No Files Selected");
    return QStringLiteral("Calculating Size [ Folder: ") + path + QStringLiteral(" ] - Selected Files: Size in ") + totalText(total);
}

QStringList BackupSet::fileList(const QList<Row>& rows, const std::function<void()>& yield) {
    QStringList files;
    QSet<QString> seen;
    auto add = [&](const QString& path) {
        if (seen.contains(path)) return;
        seen.insert(path);
        files << path;
    };
    for (const Row& row : rows) {
        // The walks stop when the window they work for is closing; the list is then not used.
        if (WorkGuard::stopping()) break;
        if (row.type == QLatin1String("FILE")) {
            add(row.path);
            continue;
        }
        QStringList found;
        BackupWalkVisitor visitor;
        visitor.files = &found;
        walkFolder(visitor, row.path, row.type == QLatin1String("DRIVE"), yield);
        for (const QString& f : found) add(f);
    }
    return files;
}
