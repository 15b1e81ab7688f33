/*
 * Collects facts about the system (package files, shared libraries, processes, drives, file types,
 * special folders, applications) and lays them out as TAB-separated texts for a grid. The table
 * builders fill a header and rows whose cells must stay in the same order. Package data comes from
 * DpkgDatabase, and its paths pass through physical() before the file system is asked about them.
 * Where sourceMissing is set, it tells an absent package status from a list that is merely empty.
 */
#include "files/SysInfoRows.h"
#include "platform/BoundedRead.h"
#include <QRegularExpression>
#include <QFile>
#include "core/cCommon.h"
#include "core/Format.h"
#include "core/StringTable.h"
#include "core/ProcessContext.h"
#include "core/cUtil.h"
#include "core/netware/NetWare.h"
#include "platform/DpkgDatabase.h"
#include "platform/LinkerCache.h"
#include "platform/Toolbox.h"
#include <cmath>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QHash>
#include <QSet>
#include <algorithm>

// Compares the first cell only, ignoring case; rows with equal first cells keep the order in which
// they were added. Bold flags are not moved along, so callers fill them in after sorting.
void SysInfoRows::sortAsGrid(QStringList& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const QString& a, const QString& b) {
        return a.section(QLatin1Char('\t'), 0, 0).compare(b.section(QLatin1Char('\t'), 0, 0), Qt::CaseInsensitive) < 0;
    });
}

QStringList SysInfoRows::protectedFiles(const DpkgDatabase& db, bool* statusMissing) {
    const auto packages = db.packages();
    // Set on both outcomes, so the caller's variable needs no initial value; the pointer may be
    // null.
    if (statusMissing) *statusMissing = !packages;
    if (!packages) return {};
    QStringList out;
    QSet<QString> seen;
    for (const DpkgDatabase::Package& p : *packages) {
        if (!p.installed() || !p.vital()) continue;
        for (const QString& listed : db.listedFiles(p)) {
            const QString path = db.physical(listed);
            // Duplicates are judged by the physical path. When two packages list the same file,
            // the first one met decides its place.
            if (seen.contains(path)) continue;
            // Links are followed: a merged /bin is a folder, a dangling link no file.
            const QFileInfo info(path);
            if (!info.exists() || info.isDir()) continue;
            seen.insert(path);
            out.append(path);
        }
    }
    return out;
}

SysInfoRows::Table SysInfoRows::protectedTable(const DpkgDatabase& db) {
    Table t;
    t.header = QStringLiteral("Windows Protected Files - Physical Location");
    t.rows = protectedFiles(db, &t.sourceMissing);
    sortAsGrid(t.rows);
    for (int i = 0; i < t.rows.size(); ++i) t.bold.append(false);
    return t;
}

// Returns the cache's paths in cache order without checking that the files exist; sharedTable does
// that check for its own rows.
QStringList SysInfoRows::sharedLibraryPaths(const DpkgDatabase& db, const LinkerCache& cache) {
    QStringList out;
    for (const QString& p : cache.libraryPaths()) out.append(db.physical(p));
    return out;
}

namespace SysInfoRowsDetail {
// The usr-merge twin of a system path: /lib <-> /usr/lib, /bin <-> /usr/bin, /sbin <-> /usr/sbin.
QString usrMergeAlias(const QString& path) {
    // The added slash keeps "/lib" from matching "/lib64/". "/usr/lib/x.so" loses the 4 characters
    // of "/usr" and becomes "/lib/x.so"; "/bin/sh" becomes "/usr/bin/sh". A path outside these
    // folders has no twin and gives an empty text.
    for (const char* top : {"/lib", "/bin", "/sbin", "/lib64", "/lib32"}) {
        const QString t = QString::fromLatin1(top) + QLatin1Char('/');
        const QString u = QStringLiteral("/usr") + t;
        if (path.startsWith(u)) return path.mid(4);
        if (path.startsWith(t)) return QStringLiteral("/usr") + path;
    }
    return QString();
}

// Tries up to four spellings, cheapest first: the path itself, its twin, the file its link leads
// to, and that file's twin. Packages may list either side of a merged folder, while the cache may
// name a link that is in no package's list. Only the last two touch the file system. An empty
// result means no owner, which sharedTable shows as usage 0.
QString ownerOf(const QString& systemPath, const DpkgDatabase& db, const QHash<QString, QString>& owners) {
    if (auto it = owners.constFind(systemPath); it != owners.constEnd()) return it.value();
    const QString alias = usrMergeAlias(systemPath);
    if (!alias.isEmpty())
        if (auto it = owners.constFind(alias); it != owners.constEnd()) return it.value();
    // The library a cache name links to (libc.so.6 -> libc-2.36.so on older systems).
    const QString target = db.systemPath(QFileInfo(db.physical(systemPath)).canonicalFilePath());
    if (!target.isEmpty() && target != systemPath) {
        if (auto it = owners.constFind(target); it != owners.constEnd()) return it.value();
        const QString targetAlias = usrMergeAlias(target);
        if (!targetAlias.isEmpty())
            if (auto it = owners.constFind(targetAlias); it != owners.constEnd()) return it.value();
    }
    return QString();
}
}

SysInfoRows::Table SysInfoRows::sharedTable(const DpkgDatabase& db, const LinkerCache& cache) {
    using namespace SysInfoRowsDetail;
    Table t;
    t.header = QStringLiteral("Registered Shared DLLs\tUsage\tFile Exists");
    // An absent package status is treated as no packages, so the libraries of the cache are still
    // listed.
    const QList<DpkgDatabase::Package> packages = db.packages().value_or(QList<DpkgDatabase::Package>());
    const QHash<QString, QString> owners = db.ownerIndex(packages);
    const QHash<QString, int> counts = DpkgDatabase::dependentCounts(packages);
    for (const QString& systemPath : cache.libraryPaths()) {
        const QString owner = ownerOf(systemPath, db, owners);
        // The count belongs to the owning package, so all libraries of one package show the same
        // usage.
        const int usage = owner.isEmpty() ? 0 : counts.value(owner, 0);
        const QString path = db.physical(systemPath);
        const bool exists = QFileInfo::exists(path);
        t.rows.append(path + QLatin1Char('\t') + QString::number(usage) + QLatin1Char('\t') +
                      (exists ? QStringLiteral("True") : QStringLiteral("False")));
    }
    sortAsGrid(t.rows);
    for (int i = 0; i < t.rows.size(); ++i) t.bold.append(false);
    return t;
}

// A size of 0 or less leaves the cell empty instead of showing "0 K".
QString SysInfoRows::memoryText(qint64 kb) { return kb > 0 ? Format::thousands(kb) + QStringLiteral(" K") : QString(); }

// Writes one row for each module of a process. The process's first row carries its memory and
// module count; the others have an empty memory cell and "0". Rows are not sorted, since that
// would tear the groups apart.
SysInfoRows::Table SysInfoRows::processTable(const QList<ProcessTable::ProcessInfo>& processes) {
    Table t;
    t.header = QStringLiteral("Process ID\tBase Name\tMemory Usage (kBytes)\tExecutable\tModules");
    bool first = true;
    for (const ProcessTable::ProcessInfo& p : processes) {
        const QString id = QString::number(p.pid);
        if (!p.opened || p.modules.isEmpty()) {
            // A process that could not be opened, or has no modules, still gets one row: its id,
            // the short name, two empty cells and a module count of 0.
            t.rows.append(id + QLatin1Char('\t') + p.comm + QLatin1Char('\t') + QLatin1Char('\t') + QLatin1Char('\t') + QLatin1Char('0'));
            t.bold.append(!first);
            first = false;
            continue;
        }
        for (int i = 0; i < p.modules.size(); ++i) {
            const QString& m = p.modules.at(i);
            QString base = QFileInfo(m).fileName();
            const bool head = i == 0;
            t.rows.append(id + QLatin1Char('\t') + base + QLatin1Char('\t') + (head ? memoryText(p.residentKb) : QString()) +
                          QLatin1Char('\t') + m + QLatin1Char('\t') + (head ? QString::number(p.modules.size()) : QStringLiteral("0")));
            // Bold marks where a new process starts, except for the first in the list. Processes
            // with 3 and 2 modules give false, false, false, true, false.
            t.bold.append(head && !first);
        }
        first = false;
    }
    return t;
}

QStringList SysInfoRows::activeFiles(const QList<ProcessTable::ProcessInfo>& processes) {
    QStringList out;
    // Many processes map the same library; it is listed once, where it is first met.
    QSet<QString> seen;
    const QString deleted = QStringLiteral(" (deleted)");
    for (const ProcessTable::ProcessInfo& p : processes)
        for (const QString& m : p.modules) {
            // A replaced file's old content is gone: the path now names another file, or none.
            if (m.endsWith(deleted) || seen.contains(m)) continue;
            seen.insert(m);
            out.append(m);
        }
    return out;
}

// The position of a label is its row number, and driveColumn must supply its values in exactly
// this order. A label added or moved here needs the same change there, in the count of "N/A" cells
// and in the row where the NetWare rows start.
const QStringList& SysInfoRows::driveLabels() {
    static const QStringList labels = {
        QStringLiteral(" Volume name:"), QStringLiteral(" Volume serial:"), QStringLiteral(" Drive type:"),
        QStringLiteral(" Network connection"), QStringLiteral(" File system:"), QStringLiteral(" Largest possible size for names:"),
        QStringLiteral(" Free space on drive:"), QStringLiteral(" Used space on drive:"), QStringLiteral(" Total Space on drive:"),
        QStringLiteral(" Percent free space on drive:"), QStringLiteral(" Sectors per cluster:"), QStringLiteral(" Sector size:"),
        QStringLiteral(" Sectors:"), QStringLiteral(" Clusters:"), QStringLiteral(" Supports case-sensitive searches:"),
        QStringLiteral(" Alphabetic case preserved:"), QStringLiteral(" Supports unicode file names:"),
        QStringLiteral(" Supports persistent ACLs:"), QStringLiteral(" Supports file-based compression:"),
        QStringLiteral(" Supports disk quotas:"), QStringLiteral(" Supports sparse files:"), QStringLiteral(" Supports reparse points:"),
        QStringLiteral(" Supports remote storage:"), QStringLiteral(" Volume is DoubleSpaced:"), QStringLiteral(" Supports object IDs:"),
        QStringLiteral(" Supports encryption:"), QStringLiteral(" Supports named streams:"), QStringLiteral(" Read only volume:"),
        QStringLiteral(" Drive flags:")};
    return labels;
}

namespace SysInfoRowsDetail {
QString driveTypeText(qint32 code) {
    static const char* const texts[] = {"Undetermined", "No root ID", "Removeable", "Fixed", "Remote", "CD-ROM", "Ram Disk"};
    // The code is the index into the texts; one outside 0 to 6 gives an empty text.
    return code >= 0 && code <= 6 ? QString::fromLatin1(texts[code]) : QString();
}
// Megabytes to the nearest whole number, a half to the even neighbour.
QString megText(double bytes) { return Format::thousands(static_cast<qint64>(std::nearbyint(bytes / 1048576.0))) + QStringLiteral(" Meg"); }
// A half is rounded away from zero here, unlike in megText: 2.5 gives 3, while 2.5 megabytes give
// 2.
QString countText(double v) { return Format::thousands(static_cast<qint64>(std::llround(v))); }
}

QStringList SysInfoRows::driveColumn(const QString& drive, const VolumeReader& volume, const ConnectionReader& unc) {
    using namespace SysInfoRowsDetail;
    QStringList v;
    // Without a connection reader the drive gets the same text that is turned into "Not Connected"
    // below.
    const QString connection = unc ? unc(drive) : QStringLiteral("Error: Not Connected");
    VolumeRecord r;
    // The reader answers 0 for success. A failed or absent reader fills all 29 rows with "N/A", so
    // the column still lines up with driveLabels.
    if (!volume || volume(drive, r) != 0) {
        for (int i = 0; i < 29; ++i) v << QStringLiteral("N/A");
        return v;
    }
    const QString type = driveTypeText(r.driveType);
    // A volume without a label is named by its drive type.
    const QString name = !r.volumeName.isEmpty() ? r.volumeName : type;
    v << name << (r.serialText.isEmpty() ? QString::number(r.serialNumber, 16).toUpper() : r.serialText) << type
      << (connection == QLatin1String("Error: Not Connected") ? QStringLiteral("Not Connected") : connection) << r.fileSystemName
      << QString::number(r.maxComponentLength);
    // Free is what the user may still write; used is what files take, so the blocks kept for
    // the system account count as neither.
    const double total = static_cast<double>(r.totalBytes), free = static_cast<double>(r.freeBytes);
    // Free and used need not add up to the total. With a total of 100 megabytes, 30 unused and 25
    // free to the user, the cells read 25, 70 and 100.
    v << megText(free) << megText(total - static_cast<double>(r.unusedBytes)) << megText(total);
    // percentFree counts tenths of a percent: 420 is shown as "42%", 425 as "42.5%".
    v << (r.percentFree % 10 == 0 ? QString::number(r.percentFree / 10) : QString::number(r.percentFree / 10.0, 'f', 1)) + QLatin1Char('%');
    v << countText(r.sectorsPerCluster) << countText(r.bytesPerSector) + QStringLiteral(" bytes");
    // A volume may report no sector size; the test avoids a division by zero, as the one for
    // clusters does. A total of 1048576 bytes with 512-byte sectors, 8 to a cluster, gives 2048
    // sectors and 256 clusters.
    v << (r.bytesPerSector < 1 ? QStringLiteral("n/a") : countText(total / r.bytesPerSector));
    const double cluster = static_cast<double>(r.bytesPerSector) * r.sectorsPerCluster;
    v << (cluster < 1 ? QStringLiteral("n/a") : countText(total / cluster));
    // The bits follow the order of the labels from "Supports case-sensitive searches:" to "Read
    // only volume:". Bits 9 to 14 have no label, so the list jumps from 8 to 15.
    for (int bit : {0, 1, 2, 3, 4, 5, 6, 7, 8, 15, 16, 17, 18, 19})
        v << (stamTestBit(r.fileSystemFlags, bit) ? QStringLiteral("Yes") : QStringLiteral("No"));
    v << QString::number(r.fileSystemFlags);
    return v;
}

SysInfoRows::Table SysInfoRows::driveTable(const QStringList& roots, const VolumeReader& volume, const ConnectionReader& unc) {
    Table t;
    const QChar tab = QLatin1Char('\t');
    // Each element ends in a TAB. Roots "/" and "/home" give "Drive Attribute", "/", "/home" and
    // one empty element.
    t.header = QStringLiteral("Drive Attribute") + tab;
    for (const QString& r : roots) t.header += r + tab;
    t.header += tab;  // the list's empty last element
    // table[0] holds the labels, table[k] drive k's values.
    QList<QStringList> table{driveLabels()};
    for (const QString& r : roots) table << driveColumn(r, volume, unc);
    // A NetWare drive adds its rows from row 29 on, only while the NetWare features are on.
    const cUtil* util = ProcessContext::util();
    if (volume && util && util->isNovellVersion()) {
        // Column 0 holds the labels, so the drives start at 1 and column k belongs to roots.at(k -
        // 1).
        for (qint16 k = 1; k < table.size(); ++k) {
            const QString& drive = roots.at(k - 1);
            if (!NETWARE::IsNovellDrive(drive)) continue;
            qint16 row = 29;
            NETWARE::UpdateVolumeStats2(drive, table, k, row);
        }
    }
    // Taken only after the NetWare step, which works on the table. The length of the label column
    // decides how many rows are shown.
    const QStringList& labels = table.first();
    for (int row = 0; row < labels.size(); ++row) {
        // The rows that name a Windows facility read as what the flag stands for here.
        QString text = StringTable::shown(labels.at(row)) + tab;
        QString values;
        for (qsizetype k = 1; k < table.size(); ++k) {
            // value(row) gives an empty text past the end of a column, so a drive with fewer rows
            // than the label column gets empty cells.
            text += table.at(k).value(row) + tab;
            values += table.at(k).value(row);
        }
        // A row is dropped only when its label and the values of all drives are blank. The test
        // uses the stored label, not the one StringTable returns.
        if ((labels.at(row) + values).trimmed().isEmpty()) continue;
        t.rows << text;
        t.bold << false;
    }
    return t;
}

SysInfoRows::Table SysInfoRows::associationTable() {
    Table t;
    t.header = QStringLiteral("Extension\tAssociated With");
    const QMimeDatabase db;
    QSet<QString> seen;
    for (const QMimeType& type : db.allMimeTypes()) {
        for (const QString& glob : type.globPatterns()) {
            // Only patterns of the form "*.ext" count, with at least one character after the dot:
            // "*.tar.gz" gives "tar.gz", while "*." is passed over. Extensions with a further
            // wildcard are dropped below.
            if (!glob.startsWith(QLatin1String("*.")) || glob.size() < 3) continue;
            const QString ext = glob.mid(2);
            if (ext.contains(QLatin1Char('*')) || ext.contains(QLatin1Char('?')) || ext.contains(QLatin1Char('['))) continue;
            if (seen.contains(ext)) continue;
            // Marked as seen before the description is known, so an extension without one is not
            // looked up again for another type.
            seen.insert(ext);
            // Several types may claim one extension, so the database is asked which it prefers
            // instead of taking the type at hand. MatchExtension goes by the name alone; no file
            // "a.ext" has to exist.
            const QString comment = db.mimeTypeForFile(QStringLiteral("a.") + ext, QMimeDatabase::MatchExtension).comment();
            if (comment.isEmpty()) continue;
            t.rows << QLatin1Char('.') + ext + QLatin1Char('\t') + comment;
        }
    }
    sortAsGrid(t.rows);
    for (int i = 0; i < t.rows.size(); ++i) t.bold << false;
    return t;
}

// The shell's folders in the order the display lists them; those this system has are named as a
// Linux desktop names them.
const std::vector<std::pair<const char*, int>>& SysInfoRows::specialFolderIds() {
    // Each label is paired with the folder id passed to GetFolderPath. Labels are not unique
    // ("Documents" stands for both 5 and 12), so a row can't be identified by its label.
    static const std::vector<std::pair<const char*, int>> rows = {
    {"Operating System Directory", 36}, {"System Directory", 37}, {"Add-on Programs", 38}, {"Fonts", 20},
    {"System resource directory", 56}, {"Localized resource directory", 57}, {"Desktop", 0}, {"My Computer", 17},
    {"Administrative Tools", 48}, {"Home Folder", 40}, {"Application Menus", 11}, {"Application Menu Entries", 2},
    {"Autostart Programs", 7}, {"Control Panel", 3}, {"Printers", 4}, {"Documents", 5}, {"Favorites", 6},
    {"Recent", 8}, {"SendTo", 9}, {"Trash", 10}, {"Documents", 12}, {"Music", 13}, {"Videos", 14},
    {"Pictures", 39}, {"Cache Files", 32}, {"Internet cookies", 33}, {"Internet history items", 34},
    {"Internet Explorer (icon on desktop)", 1}, {"Network Neighborhood", 18}, {"Nethood", 19}, {"Templates", 21},
    {"Application Settings", 26}, {"PrintHood", 27}, {"Application Data", 28},
    {"Non-localized startup program group", 29}, {"Network and dial-up connections folder", 49},
    {"All Users' Application Menus", 22}, {"All Users' Menu Entries", 23}, {"All Users' Autostart Programs", 24}, {"Common Desktop", 25},
    {"Common Templates", 45}, {"Common Administrative Tools", 47}, {"Locally Installed Programs", 43},
    {"Common Music Folder", 53}, {"Common Pictures Folder", 54}, {"Common favorite items", 31},
    {"All Users' Application Data", 35}, {"Non-localized Startup group for all users", 30},
    {"x86 system directory on RISC", 41}, {"x86 Program Files folder on RISC", 42},
    {"x86 Program Files Common folder on RISC", 44}, {"Links to OEM specific apps for all users", 58},
    {"Microsoft\\CD Burning", 59}, {"Computers Near Me folder", 61},
};
    return rows;
}

QString SysInfoRows::specialFolderCell(qint64 owner, int folderId) {
    const QString mark = QStringLiteral("**  ");
    // The mark includes its two blanks: "/srv/x**  " becomes "**  /srv/x".
    QString path = cCommon::GetFolderPath(owner, folderId, 0);
    // The folder routine marks a missing folder at the end; the display shows the mark in front.
    if (path.endsWith(mark)) path = mark + path.chopped(mark.size());
    return path;
}

SysInfoRows::Table SysInfoRows::specialFolderTable() {
    Table t;
    t.header = QStringLiteral("Special Folder\tPhysical Location");
    for (const auto& [label, id] : specialFolderIds()) {
        const QString path = specialFolderCell(0, id);
        // Folders with an empty path are left out, and the rest keep the order of
        // specialFolderIds.
        if (!path.isEmpty()) t.rows << QString::fromUtf8(label) + QLatin1Char('\t') + path;
    }
    return t;
}

namespace {
// The first [Desktop Entry] group of a desktop file: whether it is a listed application, its Name.
bool sysInfoAppEntry(const QString& file, QString& name) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    bool inEntry = false;
    bool application = false;
    bool hidden = false;
    name.clear();
    // At most 1 MiB is read, which bounds the work on an oversized file.
    const QList<QByteArray> lines = BoundedRead::upTo(f, 1024 * 1024).split('\n');
    for (const QByteArray& raw : lines) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // The next group header ends the reading, so the Name of an action group can't replace
            // that of the entry itself.
            if (inEntry) break;
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) continue;
        // Keys are compared whole, so a translated "Name[de]" is not taken for Name. Either
        // NoDisplay or Hidden set to "true" hides the entry, and a later "false" does not undo it.
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("Type")) application = value == QLatin1String("Application");
        else if (key == QLatin1String("NoDisplay") || key == QLatin1String("Hidden")) hidden = hidden || value == QLatin1String("true");
        else if (key == QLatin1String("Name")) name = value;
    }
    return application && !hidden;
}
}

bool SysInfoRows::packageNameOk(const QString& name) {
    // Needs two characters or more, the first a lower-case letter or digit, with an optional
    // architecture: "libc6:amd64" passes, "-y" and "a b" do not. removalCommand adds no quotes, so
    // its callers check the name here first.
    static const QRegularExpression valid(QStringLiteral("^[a-z0-9][a-z0-9+.-]+(:[a-z0-9-]+)?$"));
    return valid.match(name).hasMatch();
}

QString SysInfoRows::removalCommand(const QString& package) { return QStringLiteral("apt-get remove ") + package; }

SysInfoRows::Table SysInfoRows::applicationTable(const DpkgDatabase& db) {
    Table t;
    // The trailing TAB gives the fifth column, the removal command, an empty heading.
    t.header = QStringLiteral("Display Name\tDisplay Version\tUninstallable\tRegistry Entry\t");
    const std::optional<QList<DpkgDatabase::Package>> packages = db.packages();
    if (!packages) {
        t.sourceMissing = true;
        return t;
    }
    const QString folder = QStringLiteral("/usr/share/applications/");
    for (const DpkgDatabase::Package& package : *packages) {
        if (!package.installed()) continue;
        bool owns = false;
        QString name;
        // The first listed application entry gives the package its display name and ends the
        // search, so a package with several entries still gets one row. Packages without such an
        // entry are left out.
        for (const QString& path : db.listedFiles(package)) {
            if (!path.startsWith(folder) || !path.endsWith(QLatin1String(".desktop"))) continue;
            QString fileName;
            if (!sysInfoAppEntry(db.physical(path), fileName)) continue;
            owns = true;
            name = fileName;
            break;
        }
        if (!owns) continue;
        const QString entry = package.name;
        // A vital package, or one whose name fails the check, is shown with "False" and an empty
        // command.
        const bool removable = !package.vital() && packageNameOk(entry);
        const QString command = removable ? removalCommand(entry) : QString();
        t.rows << (name.isEmpty() ? entry : name) + QLatin1Char('\t') + package.version + QLatin1Char('\t') +
                      (removable ? QStringLiteral("True") : QStringLiteral("False")) + QLatin1Char('\t') + entry +
                      QLatin1Char('\t') + command;
        t.bold << false;
    }
    return t;
}
