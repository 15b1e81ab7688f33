#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include "platform/ProcessTable.h"
#include <functional>
#include <utility>
#include <vector>

struct VolumeRecord;

class DpkgDatabase;
class LinkerCache;

// The rows of the protected files, shared libraries and active processes displays, made from
// the system's sources without any widget: the panels fill their grids from them, the
// never-delete feeds take their paths, and the bench prints them.
class SysInfoRows {
public:
    struct Table {
        QString header;      // TAB-separated header row
        QStringList rows;    // TAB-separated data rows, in the order the grid holds them
        QList<bool> bold;    // per data row: shown bold
        bool sourceMissing = false;  // the source could not be read at all
    };

    // Every existing non-folder file (links followed) listed by an installed Essential or
    // required package, as its physical path below the database's root, each once, in list order.
    static QStringList protectedFiles(const DpkgDatabase& db, bool* statusMissing = nullptr);
    // One column; rows sorted as the grid's ascending text sort does.
    static Table protectedTable(const DpkgDatabase& db);

    // The linker's libraries as physical paths below the root, each once, in cache order.
    static QStringList sharedLibraryPaths(const DpkgDatabase& db, const LinkerCache& cache);
    // Path, usage (installed packages depending on the owner; 0 unowned), whether it exists;
    // rows sorted by path as the grid's ascending text sort does.
    static Table sharedTable(const DpkgDatabase& db, const LinkerCache& cache);

    // One row per module, the first row of a process carrying its memory and module count; the
    // first row of each process after the first is bold. Enumeration order, no sort.
    static Table processTable(const QList<ProcessTable::ProcessInfo>& processes);
    // The module files of every process that shows files in use (" (deleted)" ones left out).
    static QStringList activeFiles(const QList<ProcessTable::ProcessInfo>& processes);
    // The memory cell: "12,352 K", empty for 0.
    static QString memoryText(qint64 kb);

    // The drive display: header "Drive Attribute" and the drive roots, each field followed by a
    // TAB (so the grid has one more, empty column); the 29 labelled rows, each cell followed by a
    // TAB, rows without any value left out. `volume` fills a drive's record (0 = success; else the
    // drive's 29 cells read "N/A"); `unc` gives its network connection text.
    using VolumeReader = std::function<int(const QString& drive, VolumeRecord& record)>;
    using ConnectionReader = std::function<QString(const QString& drive)>;
    static Table driveTable(const QStringList& roots, const VolumeReader& volume, const ConnectionReader& unc);
    // The 29 values of one drive, rows 0 to 28.
    static QStringList driveColumn(const QString& drive, const VolumeReader& volume, const ConnectionReader& unc);
    static const QStringList& driveLabels();

    // Each simple extension glob ("*.EXT" with no wildcard in EXT) of the MIME database, once as
    // spelled, with the comment of the type the database gives the extension; extensions whose
    // type has no comment are left out. Sorted by extension as the grid sorts.
    static Table associationTable();

    // The special folders display: each (label, shell folder id) in the order it lists them.
    static const std::vector<std::pair<const char*, int>>& specialFolderIds();
    // The path column of one id: empty when the id has no folder here, "**  " + path when missing.
    static QString specialFolderCell(qint64 owner, int folderId);
    // Header and the rows of the ids that have a folder, in table order (no sort).
    static Table specialFolderTable();

    // The installed applications display: one row per installed package owning an application
    // desktop file in usr/share/applications, in status order: name (Name= of its first such
    // file, else the package), version, "True"/"False", package, removal command (empty for
    // vital packages and names that fail packageNameOk). Header ends with an empty fifth text.
    static Table applicationTable(const DpkgDatabase& db);
    // A package name as dpkg spells it (optionally ":ARCH"): the only names a removal may name.
    static bool packageNameOk(const QString& name);
    // The removal command shown for a package.
    static QString removalCommand(const QString& package);

    // The grid's ascending text sort: stable, letter case ignored.
    static void sortAsGrid(QStringList& rows);
};
