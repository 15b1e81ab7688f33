// The system information rows without the window: `--dump protected|shared|processes|drives|folders|apps|associations [--root DIR]`
// prints the header and the rows tab-separated as the display's grid holds them after its sort,
// from the same row builders the panels use. DIR stands for "/" (the package database, the linker
// cache and proc are read below it; drives are always the running system's). Exit 2 on a wrong call, 1 when the source cannot be read.
#include "files/SysInfoRows.h"
#include "platform/DpkgDatabase.h"
#include "platform/LinkerCache.h"
#include "platform/MountTable.h"
#include "platform/ProcessTable.h"
#include "platform/Toolbox.h"
#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <cstdio>

namespace {
int usage() {
    std::fprintf(stderr, "usage: bench_sysinfo --dump protected|shared|processes|drives|folders|apps|associations [--root DIR]\n");
    return 2;
}
void print(const SysInfoRows::Table& t) {
    std::printf("%s\n", t.header.toUtf8().constData());
    for (const QString& row : t.rows) std::printf("%s\n", row.toUtf8().constData());
}
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString what;
    QString root = QStringLiteral("/");
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--dump") && i + 1 < args.size()) what = args.at(++i);
        else if (args.at(i) == QLatin1String("--root") && i + 1 < args.size()) root = QDir(args.at(++i)).absolutePath();
        else return usage();
    }
    const DpkgDatabase db(root);
    if (what == QLatin1String("protected")) {
        const SysInfoRows::Table t = SysInfoRows::protectedTable(db);
        print(t);
        return t.sourceMissing ? 1 : 0;
    }
    if (what == QLatin1String("shared")) {
        print(SysInfoRows::sharedTable(db, LinkerCache(root)));
        return 0;
    }
    if (what == QLatin1String("processes")) {
        ProcessTable::setRoot(db.physical(QStringLiteral("/proc")));
        print(SysInfoRows::processTable(ProcessTable::processes()));
        return 0;
    }
    if (what == QLatin1String("apps")) {
        const SysInfoRows::Table t = SysInfoRows::applicationTable(db);
        print(t);
        return t.sourceMissing ? 1 : 0;
    }
    if (what == QLatin1String("folders")) {
        print(SysInfoRows::specialFolderTable());
        return 0;
    }
    if (what == QLatin1String("associations")) {
        print(SysInfoRows::associationTable());
        return 0;
    }
    if (what == QLatin1String("drives")) {
        QStringList roots;
        for (const MountTable::Drive& d : MountTable::drives()) roots << d.mountPoint;
        const auto volume = [](const QString& drive, VolumeRecord& r) { return stamVolumeInfo(drive, r); };
        const auto unc = [](const QString& drive) {
            const auto d = MountTable::driveAt(drive);
            return d && d->type == MountTable::DriveType::Remote ? d->source : QStringLiteral("Error: Not Connected");
        };
        print(SysInfoRows::driveTable(roots, volume, unc));
        return 0;
    }
    return usage();
}
