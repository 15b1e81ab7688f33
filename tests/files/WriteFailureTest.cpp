// A disk that fills up, fails or runs out of quota while a file is written, or a sync that
// fails: every writer reports the failure with its own reason, keeps the old file byte for byte
// and leaves no temporary behind.
#include "core/AppError.h"
#include "files/BackupSet.h"
#include "files/FavoritesFile.h"
#include "files/cCABFile.h"
#include "files/export/ExportOutput.h"
#include "files/export/cDatabase.h"
#include "files/formats/cMP3ID3v1.h"
#include "platform/AtomicFile.h"
#include "platform/DialogService.h"
#include "platform/FileTransfer.h"
#include "platform/IniFile.h"
#include "platform/ThumbnailCache.h"
#include "platform/ZipEngine.h"
#include "support/CabBuilder.h"
#include "support/Mp3Builder.h"
#include "support/TestDir.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include <functional>

namespace {

// The errno a thrown error carries, or 0 when nothing was thrown.
int thrownErrno(const std::function<void()>& run) {
    try {
        run();
    } catch (const AppError& e) {
        return e.lastDllError() ? e.lastDllError() : -e.number();
    }
    return 0;
}

struct Writer {
    const char* name;
    QByteArray file;  // relative to the test folder
    // Makes the old file (and whatever the write reads); gives the old file's bytes.
    std::function<QByteArray(TestDir& dir)> prepare;
    // Writes the file anew; the errno the writer reported (0: it reported success).
    std::function<int(TestDir& dir)> write;
};

const QByteArray kBefore = "the old content, which must survive\r\n";

// A database export of `rows` rows, its existing file replaced; the errno whose reason its error
// box gave (answered Ignore), 0 when it reported none.
int exportDatabase(int rows) {
    std::vector<QStringList> data{{QStringLiteral("File Name")}};
    for (int i = 0; i < rows; ++i) data.push_back({QStringLiteral("file %1 with a name of some length").arg(i)});
    DialogService::instance().clearHistory();
    if (QFile::exists(cDatabase::databasePath())) TestEnv::answer(QStringLiteral("Select NO to Erase Existing Database"), QStringLiteral("No"));
    TestEnv::answer(QStringLiteral(" could not be written: "), QStringLiteral("Ignore"));
    cDatabase db;
    if (db.createDatabase()) db.passDataArray(data, {QStringLiteral("File Name")}, {QStringLiteral("STRING")}, {});
    // The error box's answer is left over when the export succeeded.
    DialogService::instance().clearAnswers();
    // The box names the database and the system's reason, which gives the errno back.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("The file ") + QRegularExpression::escape(cDatabase::databasePath()) + QStringLiteral(" could not be written: ([^\t]+)\\."))
            .match(DialogService::instance().history().join(QLatin1Char('\n')));
    if (!m.hasMatch()) return 0;
    for (int err = 1; err < 200; ++err)
        if (m.captured(1) == QString::fromLocal8Bit(std::strerror(err))) return err;
    return -1;
}

}  // namespace

TEST(WriteFailure, EveryWriterReportsTheReasonAndKeepsTheOldFile) {
    TestEnv::Workspace ws;
    const QByteArray big(300 * 1024, 'n');
    auto old = [](const QByteArray& file) {
        return [file](TestDir& d) {
            d.file(file, kBefore);
            return kBefore;
        };
    };
    const std::vector<Writer> writers = {
        {"one whole file", "plain.txt", old("plain.txt"), [&](TestDir& d) { return AtomicFile::save(d.bytesPath("plain.txt"), big); }},
        {"settings", "settings.ini", old("settings.ini"), [](TestDir& d) {
             IniFile ini(d.path("settings.ini"));
             return ini.setValue(QStringLiteral("Constants"), QStringLiteral("Added"), QStringLiteral("2")) ? 0 : ini.lastError();
         }},
        {"favourites", "favorite.dat", old("favorite.dat"), [](TestDir& d) {
             return thrownErrno([&] { FavoritesFile::save(d.path("favorite.dat"), {QStringLiteral("/a"), QStringLiteral("/b")}); });
         }},
        {"backup set", "set-link",
         [](TestDir& d) {
             // The set lives in the workspace: the test folder links to it.
             EXPECT_EQ(BackupSet::save(QStringLiteral("Weekly"), kBefore), 0);
             d.symLink(QFile::encodeName(BackupSet::folder() + QStringLiteral("Weekly.BUP")), "set-link");
             return d.read("set-link");
         },
         [&](TestDir&) { return BackupSet::save(QStringLiteral("Weekly"), big); }},
        {"replacing copy", "copy.bin",
         [&](TestDir& d) {
             d.file("source.bin", big);
             return old("copy.bin")(d);
         },
         [](TestDir& d) { return FileTransfer::copy(d.bytesPath("source.bin"), d.bytesPath("copy.bin"), true); }},
        {"extraction over an existing file", "out/x.bin",
         [&](TestDir& d) {
             d.file("x.bin", big);
             ZipEngine made;
             EXPECT_EQ(made.addFiles(d.path("x.zip"), {{d.bytesPath("x.bin"), "x.bin"}}, QString()), 0);
             return old("out/x.bin")(d);
         },
         [](TestDir& d) {
             ZipEngine zip;
             QString extracted;
             if (zip.open(d.path("x.zip")) != 0) return -1;
             return zip.extractMember(QStringLiteral("x.bin"), d.path("out"), true, extracted);
         }},
        {"archive add", "a.zip",
         [&](TestDir& d) {
             d.file("a.txt", kBefore);
             d.file("b.bin", big);
             ZipEngine made;
             EXPECT_EQ(made.addFiles(d.path("a.zip"), {{d.bytesPath("a.txt"), "a.txt"}}, QString()), 0);
             return d.read("a.zip");
         },
         [](TestDir& d) {
             ZipEngine zip;
             return zip.addFiles(d.path("a.zip"), {{d.bytesPath("b.bin"), "b.bin"}}, QString());
         }},
        {"cabinet extraction", "cab/a.txt",
         [&](TestDir& d) {
             CabBuilder b;
             b.add("a.txt", big);
             b.write(d.path("t.cab"));
             return old("cab/a.txt")(d);
         },
         [](TestDir& d) {
             cCABFile cab;
             cab.CabName(d.path("t.cab"));
             try {
                 cab.Extract(QString(), d.path("cab"));
             } catch (const AppError& e) {
                 // The cabinet layer numbers as Windows does: 112 a full disk, 29 a write fault.
                 return e.number() == 112 ? ENOSPC : (e.number() == 29 ? EIO : -e.number());
             }
             return 0;
         }},
        {"export", "export.txt", old("export.txt"), [&](TestDir& d) {
             return thrownErrno([&] {
                 ExportOutput out(d.path("export.txt"));
                 out.begin(false);
                 out.write(big);
                 out.commit();
             });
         }},
        {"database export", "db-link",
         [](TestDir& d) {
             // The database lives in the workspace: the test folder links to it.
             QFile::remove(cDatabase::databasePath());
             EXPECT_EQ(exportDatabase(3), 0);
             d.symLink(QFile::encodeName(cDatabase::databasePath()), "db-link");
             return d.read("db-link");
         },
         [](TestDir&) { return exportDatabase(8000); }},
        {"thumbnail cache", "thumb-link",
         [](TestDir& d) {
             // A picture whose cached thumbnail is out of date: the cache file is written anew.
             QImage picture(300, 200, QImage::Format_RGB32);
             picture.fill(Qt::darkCyan);
             EXPECT_TRUE(picture.save(d.path("picture.png"), "png"));
             const QString cacheFile = ThumbnailCache::cacheFileOf(d.bytesPath("picture.png"));
             QDir().mkpath(ThumbnailCache::normalFolder());
             QFile old(cacheFile);
             EXPECT_TRUE(old.open(QIODevice::WriteOnly) && old.write(kBefore) == kBefore.size());
             old.close();
             d.symLink(QFile::encodeName(cacheFile), "thumb-link");
             return kBefore;
         },
         [](TestDir& d) {
             int err = 0;
             // The picture is still shown; only the cache misses out.
             EXPECT_FALSE(ThumbnailCache::thumbnail(d.bytesPath("picture.png"), ThumbnailCache::kNormalSize, &err).isNull());
             return err;
         }},
        {"tag rewrite", "song.mp3",
         [](TestDir& d) {
             const QByteArray song = Mp3Builder::frames({}, 40) + Mp3Builder::id3v1("old");
             d.file("song.mp3", song);
             return song;
         },
         [](TestDir& d) {
             return thrownErrno([&] {
                 cMP3ID3v1 tag;
                 tag.MP3File(d.path("song.mp3"));
                 tag.Title(QStringLiteral("new"));
                 tag.Update();
             });
         }},
    };
    for (const int err : {ENOSPC, EIO, EDQUOT})
        for (const bool atSync : {false, true})
            for (const Writer& w : writers) {
                SCOPED_TRACE(std::string(w.name) + " " + std::strerror(err) + (atSync ? " at the sync" : " at a write"));
                TestDir dir;
                const QByteArray oldBytes = w.prepare(dir);
                AtomicFile::Calls failing;
                auto refuse = [err] {
                    errno = err;
                    return -1;
                };
                if (atSync) {
                    failing.fsync = [refuse](int) { return refuse(); };
                } else {
                    failing.write = [refuse](int, const char*, size_t) -> ssize_t { return refuse(); };
                    failing.copyChunk = [refuse](int, int, size_t) -> ssize_t { return refuse(); };
                }
                int reported = 0;
                {
                    AtomicFile::ScopedCalls calls(failing);
                    reported = w.write(dir);
                }
                const int expected = err == EDQUOT && QByteArray(w.name) == "cabinet extraction" ? ENOSPC : err;
                EXPECT_EQ(reported, expected) << "reported: " << (reported > 0 ? std::strerror(reported) : "no errno");
                EXPECT_EQ(dir.read(w.file), oldBytes);
                const QString folder = QFileInfo(dir.path(w.file)).absolutePath();
                for (const QString& f : {folder, BackupSet::folder(), QFileInfo(cDatabase::databasePath()).absolutePath(),
                                         ThumbnailCache::normalFolder()})
                    for (const QString& name : QDir(f).entryList(QDir::Files | QDir::Hidden | QDir::System))
                        EXPECT_FALSE(AtomicFile::isTemporaryName(QFile::encodeName(name))) << name.toStdString();
            }
}
