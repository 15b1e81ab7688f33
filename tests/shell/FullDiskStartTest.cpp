/*
 * Mounts two 512 KB file systems over the folders for documents and settings in a test home, puts
 * valid files there, and fills both to the last byte. It then runs the program as a separate
 * process, ends it with SIGTERM and reads the messages from its dialog log. The order is fixed:
 * mount, prepare, fill, start.
 */
#include "support/ProgramRun.h"
#include "platform/PathText.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <csignal>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

// The whole program started with its workspace and its settings on full disks: each file that
// cannot be written is told once, with the file and the system's reason, and the program runs
// without what it could not write.
namespace FullDiskStartTestParts {
// Small file systems that are gone when the test ends, whatever it asserted.
struct Mounts {
    // Holds only mount points whose mount succeeded, so a skip after the first one still unmounts
    // exactly that.
    std::vector<QByteArray> at;
    // Runs before the destructor of the ProgramRun declared ahead of it. MNT_DETACH takes the
    // mount away even if a process still has files open there.
    ~Mounts() {
        for (const QByteArray& p : at) ::umount2(p.constData(), MNT_DETACH);
    }
};

// A failed ASSERT leaves only this helper; the calling test goes on with the failure recorded.
void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Writes until the file system refuses another byte.
void fill(const QString& folder) {
    // Smaller chunks use up what the larger ones could not fit. The flush matters, because QFile
    // buffers a write and would report success before the disk refused it.
    for (const int chunk : {65536, 512, 1}) {
        QFile f(folder + QStringLiteral("/fill-") + QString::number(chunk));
        if (!f.open(QIODevice::WriteOnly)) return;
        const QByteArray bytes(chunk, 'x');
        while (f.write(bytes) == chunk && f.flush()) {
        }
    }
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace FullDiskStartTestParts
using namespace FullDiskStartTestParts;

TEST(FullDiskStart, EachFileToldOnceWithItsReasonAndTheProgramRuns) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    ProgramRun run;
    Mounts mounts;
    const QString documents = run.home() + QStringLiteral("/Documents");
    const QString config = run.home() + QStringLiteral("/.config");
    for (const QString& folder : {documents, config}) {
        const QByteArray at = PathText::encode(folder);
        QDir().mkpath(folder);
        if (::mount("kavrix-test", at.constData(), "tmpfs", 0, "size=512k") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
        mounts.at.push_back(at);
    }
    const QString settings = config + QStringLiteral("/Brellum/Kavrix 4.0.ini");
    write(settings, "[Constants]\r\nPrinterFontName=none\r\nPrinterFontSize=10\r\nPrinterFontBold=False\r\n");
    for (const char* sub : {"Temp", "Searches", "DupSave", "Logs", "Database", "Exports", "BackupSets"})
        ASSERT_TRUE(QDir().mkpath(run.workspace() + QLatin1Char('/') + QLatin1String(sub)));
    const QString kept = run.home() + QStringLiteral("/kept.txt");
    write(kept, "keep");
    const QByteArray list = PathText::encode(kept) + "\tManual Delete|\r\n";
    write(run.workspace() + QStringLiteral("/pending.del"), list);
    // Filled only now, since the files above could not be written on a full disk.
    fill(documents);
    fill(config);

    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForDialog("Kavrix4.html#1002")) << run.dialogs().toStdString();
    run.signal(SIGTERM);
    ASSERT_TRUE(run.waitForEnd());
    // A process killed by the signal would report CrashExit, so this shows that the program
    // handled SIGTERM and ended by itself.
    EXPECT_EQ(run.proc.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.proc.exitCode(), 0);

    QList<QByteArray> boxes;
    for (const QByteArray& line : run.dialogs().split('\n'))
        if (line.startsWith("MSGBOX\t")) boxes << line;
    const QByteArray all = run.dialogs();
    // Exactly three boxes means that no file was reported twice; it also guards the indexes below.
    ASSERT_EQ(boxes.size(), 3) << all.toStdString();
    EXPECT_EQ(boxes[0].split('\t').value(3),
              "The temporary file " + PathText::encode(run.workspace()) + "/Temp/~tmpRC.tmp could not be written: No space left on device.");
    EXPECT_TRUE(boxes[1].contains("The settings file \"" + PathText::encode(settings) + "\" cannot be saved: No space left on device."))
        << boxes[1].toStdString();
    EXPECT_TRUE(boxes[2].contains("Pending Deletes File " + PathText::encode(run.workspace()) +
                                  "/pending.del because: No space left on device.   RETRY?"))
        << boxes[2].toStdString();
    // The failed save must leave the old list whole, neither emptied nor cut short.
    EXPECT_EQ(readFile(run.workspace() + QStringLiteral("/pending.del")), list);
}
