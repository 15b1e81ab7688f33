// The zip engine on archives other tools make: Info-ZIP's zip (plain and zip64) with times from
// before 1980 to after 2038, one with a broken extra field, and 7-Zip's AES-256 zip (WinZip AE-2).
#include "platform/PathText.h"
#include "platform/ZipEngine.h"
#include "support/SpawnedRun.h"
#include "support/TestDir.h"
#include <QDateTime>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace ZipEngineOutsideArchivesTestParts {

bool have(const char* tool) { return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(); }

qint64 utc(int y, int mo, int d, int h, int mi, int s) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC).toSecsSinceEpoch(); }

QString iso(qint64 t) { return QDateTime::fromSecsSinceEpoch(t, Qt::UTC).toString(Qt::ISODate); }

qint64 modifiedOf(const QString& path) { return QFileInfo(path).lastModified().toSecsSinceEpoch(); }

bool setModified(const QString& path, qint64 t) {
    const struct timespec times[2] = {{static_cast<time_t>(t), 0}, {static_cast<time_t>(t), 0}};
    return ::utimensat(AT_FDCWD, PathText::encode(path).constData(), times, 0) == 0;
}

// Files dated where the DOS date cannot hold the time: before 1980, and past the signed 32 bits
// of the extended timestamp (2038-01-19 03:14:07); odd seconds, which no DOS time holds.
struct Dated {
    const char* name;
    qint64 time;
};
const std::vector<Dated>& datedFiles() {
    static const std::vector<Dated> files = {{"d1970.txt", utc(1970, 1, 2, 1, 0, 1)},
                                             {"d1975.txt", utc(1975, 6, 7, 8, 9, 11)},
                                             {"d2038.txt", utc(2038, 6, 1, 12, 0, 1)},
                                             {"d2106.txt", utc(2106, 1, 1, 0, 0, 1)}};
    return files;
}

// Writes the dated files into `dir` and zips them there with Info-ZIP's zip and `options`.
bool infoZip(TestDir& dir, const QByteArray& archive, const std::vector<QByteArray>& options) {
    std::vector<QByteArray> words{"zip", "-q"};
    words.insert(words.end(), options.begin(), options.end());
    words.push_back(archive);
    for (const Dated& d : datedFiles()) {
        if (!setModified(dir.file(d.name, QByteArray("dated ") + d.name), d.time)) return false;
        words.push_back(d.name);
    }
    return spawnedRun(words, dir.root()).exitedWithZero;
}

}  // namespace ZipEngineOutsideArchivesTestParts
using namespace ZipEngineOutsideArchivesTestParts;

// Info-ZIP's zip keeps each time in an extended timestamp, which the listing gives and each
// extracted file takes, in a plain archive as in a zip64 one (`zip -fz`): 1970 and 1975 are not
// the DOS date's 1980, a time past 2038 is not read as one before 1970 (or 1902).
TEST(ZipEngineOutside, InfoZipTimesBeyondTheDosDateInPlainAndZip64Archives) {
    if (!have("zip")) GTEST_SKIP() << "zip is installed by scripts/deps.sh";
    for (const char* kind : {"plain", "zip64"}) {
        SCOPED_TRACE(kind);
        TestDir dir;
        const bool zip64 = QByteArray(kind) == "zip64";
        ASSERT_TRUE(infoZip(dir, "dated.zip", zip64 ? std::vector<QByteArray>{"-fz"} : std::vector<QByteArray>{}));
        ZipEngine engine;
        ASSERT_EQ(engine.open(dir.path("dated.zip")), 0) << engine.errorText().toStdString();
        ASSERT_EQ(engine.members().size(), datedFiles().size());
        for (size_t i = 0; i < datedFiles().size(); ++i) {
            const Dated& d = datedFiles()[i];
            const ZipMember& m = engine.members()[i];
            SCOPED_TRACE(d.name);
            EXPECT_EQ(m.name.toStdString(), d.name);
            EXPECT_TRUE(m.hasModified);
            EXPECT_EQ(iso(m.modified).toStdString(), iso(d.time).toStdString());
            // The listed date as a day count (the tests' zone is UTC).
            const QDateTime listed = QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC).addMSecs(qRound64(m.lastWriteTime * 86400000.0));
            EXPECT_EQ(listed.toString(Qt::ISODate).toStdString(), iso(d.time).toStdString());
            QString extracted;
            ASSERT_EQ(engine.extractMember(m.index, dir.folder("out"), true, extracted), 0);
            EXPECT_EQ(dir.read(QByteArray("out/") + d.name), QByteArray("dated ") + d.name);
            EXPECT_EQ(iso(modifiedOf(extracted)).toStdString(), iso(d.time).toStdString());
        }
    }
}

// One member whose extended timestamp claims more room than its extra field has, as `unzip -l`
// still lists: every member is listed and extracted, that one with its DOS date, the others with
// their own times.
TEST(ZipEngineOutside, AMalformedExtraFieldCostsOnlyItsMembersTime) {
    if (!have("zip") || !have("unzip")) GTEST_SKIP() << "zip and unzip are installed by scripts/deps.sh";
    TestDir dir;
    ASSERT_TRUE(infoZip(dir, "broken.zip", {}));
    QByteArray bytes = dir.read("broken.zip");
    // The directory entry of d1975.txt: its extended timestamp's length made 60.
    const qsizetype entry = bytes.indexOf(QByteArray("PK\x01\x02", 4), bytes.indexOf(QByteArray("PK\x01\x02", 4)) + 4);
    ASSERT_GT(entry, 0);
    const qsizetype nameLength = static_cast<unsigned char>(bytes[entry + 28]);
    ASSERT_EQ(bytes.mid(entry + 46, nameLength), "d1975.txt");
    const qsizetype extra = entry + 46 + nameLength;
    ASSERT_EQ(bytes.mid(extra, 2), "UT");
    bytes[extra + 2] = 60;
    dir.file("broken.zip", bytes);
    ASSERT_TRUE(spawnedRun({"unzip", "-l", "broken.zip"}, dir.root()).exitedWithZero);

    ZipEngine engine;
    ASSERT_EQ(engine.open(dir.path("broken.zip")), 0) << engine.errorText().toStdString();
    ASSERT_EQ(engine.members().size(), datedFiles().size());
    for (size_t i = 0; i < datedFiles().size(); ++i) {
        const Dated& d = datedFiles()[i];
        const ZipMember& m = engine.members()[i];
        SCOPED_TRACE(d.name);
        EXPECT_EQ(m.name.toStdString(), d.name);
        // Info-ZIP's DOS date of a file before 1980 is 1 January 1980, 00:00.
        const qint64 expected = i == 1 ? utc(1980, 1, 1, 0, 0, 0) : d.time;
        QString extracted;
        ASSERT_EQ(engine.extractMember(m.index, dir.folder("out"), true, extracted), 0);
        EXPECT_EQ(dir.read(QByteArray("out/") + d.name), QByteArray("dated ") + d.name);
        EXPECT_EQ(iso(modifiedOf(extracted)).toStdString(), iso(expected).toStdString());
    }
    EXPECT_EQ(dir.read("broken.zip"), bytes);  // read as it is, never mended on disk
}

// 7-Zip's AES-256 zip is WinZip's AE-2: no CRC, the authentication code is the check. With the
// right password every member (deflated and stored) reads and extracts whole; a wrong one is
// refused; a changed byte fails the authentication and writes nothing.
TEST(ZipEngineOutside, SevenZipAes256MembersAreCheckedByTheirAuthenticationCode) {
    if (!have("7z")) GTEST_SKIP() << "7z (p7zip-full) is installed by scripts/deps.sh";
    TestDir dir;
    // Bytes that do not compress: 7-Zip stores them.
    QByteArray noise(70000, Qt::Uninitialized);
    QRandomGenerator random(42);
    for (char& c : noise) c = char(random.generate() & 0xFF);
    const std::vector<std::pair<const char*, QByteArray>> files = {
        {"words.txt", QByteArray("alpha beta gamma delta ").repeated(4000)}, {"b.txt", "b"}, {"noise.bin", noise}};
    std::vector<QByteArray> words{"7z", "a", "-tzip", "-mem=AES256", "-pSesame-42", "aes.zip"};
    for (const auto& [name, content] : files) {
        dir.file(name, content);
        words.push_back(name);
    }
    ASSERT_TRUE(spawnedRun(words, dir.root()).exitedWithZero);

    ZipEngine engine;
    ASSERT_EQ(engine.open(dir.path("aes.zip")), 0);
    ASSERT_EQ(engine.members().size(), files.size());
    QByteArray content;
    EXPECT_EQ(engine.readMember(0, content), EACCES);
    engine.password(QStringLiteral("wrong"));
    EXPECT_EQ(engine.readMember(0, content), EACCES);
    engine.password(QStringLiteral("Sesame-42"));
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const qint64 index = engine.indexOf(QString::fromLatin1(name));
        ASSERT_GE(index, 0);
        EXPECT_TRUE(engine.members()[size_t(index)].encrypted);
        EXPECT_EQ(engine.readMember(index, content), 0) << engine.errorText().toStdString();
        EXPECT_EQ(content, bytes);
        QString extracted;
        ASSERT_EQ(engine.extractMember(index, dir.folder("out"), true, extracted), 0);
        EXPECT_EQ(dir.read(QByteArray("out/") + name), bytes);
    }

    // A byte of the stored noise changed: its authentication fails, and no file is written.
    QByteArray bytes = dir.read("aes.zip");
    const auto le16 = [&](qsizetype at) { return qsizetype(static_cast<unsigned char>(bytes[at])) | (qsizetype(static_cast<unsigned char>(bytes[at + 1])) << 8); };
    qsizetype local = -1;
    for (qsizetype at = bytes.indexOf(QByteArray("PK\x03\x04", 4)); at >= 0 && local < 0; at = bytes.indexOf(QByteArray("PK\x03\x04", 4), at + 4))
        if (bytes.mid(at + 30, le16(at + 26)) == "noise.bin") local = at;
    ASSERT_GT(local, 0);
    // After the header: 16 bytes of salt, 2 of password check, then the encrypted data.
    const qsizetype changed = local + 30 + le16(local + 26) + le16(local + 28) + 18 + 5000;
    bytes[changed] = char(bytes[changed] ^ 0x20);
    dir.file("tampered.zip", bytes);
    ZipEngine tampered;
    tampered.password(QStringLiteral("Sesame-42"));
    ASSERT_EQ(tampered.open(dir.path("tampered.zip")), 0);
    EXPECT_EQ(tampered.readMember(tampered.indexOf(QStringLiteral("words.txt")), content), 0);
    const qint64 noiseAt = tampered.indexOf(QStringLiteral("noise.bin"));
    EXPECT_EQ(tampered.readMember(noiseAt, content), EILSEQ);
    QString extracted;
    EXPECT_EQ(tampered.extractMember(noiseAt, dir.folder("tampered"), true, extracted), EILSEQ);
    EXPECT_FALSE(QFileInfo::exists(dir.path("tampered/noise.bin")));
}
