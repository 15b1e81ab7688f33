// The matcher, the zip engine and the cabinet reader on files the tests write.
#include "ArchiveMaker.h"
#include "platform/PathText.h"
#include "platform/CabinetReader.h"
#include "platform/TextMatcher.h"
#include "platform/ZipCallbacks.h"
#include "platform/ZipEngine.h"
#include "support/TestDir.h"
#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>
#include <cctype>
#include <random>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Feeds a text in blocks of a given size, as a reader of any block size would.
TextMatcher& feedInBlocks(TextMatcher& m, const QByteArray& text, qsizetype block) {
    for (qsizetype at = 0; at < text.size() && m.feed(text.constData() + at, std::min(block, text.size() - at)); at += block) {
    }
    m.finish();
    return m;
}

// Callbacks that record what the engine asked and answer from the test's settings.
struct RecordingZipCallbacks : ZipCallbacks {
    bool cancel = false;
    QStringList passwords;  // answers to password requests in turn; none left: bypass
    int passwordRequests = 0;
    QList<int> progress;
    QByteArray memory;
    bool zipCancelPoll(ZipEngine&) override { return cancel; }
    bool zipProgress(ZipEngine&, int) override { return cancel; }
    bool unzipCancelPoll(ZipEngine&) override { return cancel; }
    bool unzipItemProgress(ZipEngine&, const QString&, int percent) override {
        progress.append(percent);
        return cancel;
    }
    void zipMessage(ZipEngine&, int, QString&, QString&, int& answer) override { answer = -1; }
    void unzipMessage(ZipEngine& engine, int code, QString&, QString&, int& answer) override {
        answer = -1;
        if (code != PasswordNeeded) return;
        ++passwordRequests;
        answer = Bypass;
        if (passwords.isEmpty()) return;
        engine.password(passwords.takeFirst());
        answer = Retry;
    }
    void unzipMemoryOutput(ZipEngine&, int action, const QString& data, int, int& answer) override {
        if (action == 1) memory += QByteArray::fromHex(data.toLatin1());
        answer = 3;
    }
};

}

TEST(TextMatcher, FindsEveryWordAcrossBlockSeamsWithoutCase) {
    const QByteArray text = QByteArray("0123456789Alpha--beta...") + QByteArray(100, '.') + "GAMMA";
    for (qsizetype block : {1, 3, 7, 64, 4096}) {
        TextMatcher m(QStringList{QStringLiteral("alpha"), QStringLiteral("Beta"), QStringLiteral("gamma"), QStringLiteral("delta")}, true);
        m.begin(TextMatcher::Goal::First);
        feedInBlocks(m, text, block);
        EXPECT_EQ(m.first(0), 11) << block;
        EXPECT_EQ(m.first(1), 18) << block;
        EXPECT_EQ(m.first(2), 125) << block;
        EXPECT_EQ(m.first(3), 0) << block;
        EXPECT_FALSE(m.met()) << block;
    }
    TextMatcher exact(QStringList{QStringLiteral("alpha"), QStringLiteral("Grüße")}, false);
    exact.begin(TextMatcher::Goal::Any);
    feedInBlocks(exact, QByteArray("ALPHA und Grüße"), 2);
    EXPECT_TRUE(exact.met());
    EXPECT_EQ(exact.first(0), 0);
    EXPECT_EQ(exact.first(1), 11);
}

TEST(TextMatcher, ProximityMeasuresBetweenStartsAtAnyOccurrence) {
    struct Case {
        const char* text;
        qint64 distance;
        bool near;
    };
    const Case cases[] = {
        {"one.......two", 10, true},            // starts 10 apart
        {"one........two", 10, false},          // 11 apart
        {"two.......one", 10, true},            // either order
        {"one", 10, false},                     // second word missing
        {"one....................two.................................one..two", 5, true},  // a later pair
        {"onetwo", 0, false},
    };
    for (const Case& c : cases) {
        for (qsizetype block : {1, 5, 4096}) {
            TextMatcher m(QStringList{QStringLiteral("one"), QStringLiteral("two")}, true);
            m.begin(TextMatcher::Goal::Proximity, 1, c.distance);
            feedInBlocks(m, c.text, block);
            EXPECT_EQ(m.met(), c.near) << c.text << " block " << block;
        }
    }
}

TEST(TextMatcher, FilesFromAStartAcrossHolesAndRefusingWhatIsNoFile) {
    TestDir dir;
    const QString plain = dir.file("a.txt", "needle hay needle");
    int err = 0;
    EXPECT_EQ(TextMatcher::findInFile(plain, QStringLiteral("NEEDLE"), 1, true, err), 1);
    EXPECT_EQ(TextMatcher::findInFile(plain, QStringLiteral("needle"), 2, true, err), 12);
    EXPECT_EQ(TextMatcher::findInFile(plain, QStringLiteral("NEEDLE"), 1, false, err), 0);
    EXPECT_EQ(err, 0);
    // A sparse file: the word after a 64 MiB hole is found at its byte position.
    const QString sparse = dir.file("sparse.txt", "start");
    {
        const int fd = ::open(PathText::encode(sparse).constData(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "needle", 6, 64 << 20), 6);
        ::close(fd);
    }
    EXPECT_EQ(TextMatcher::findInFile(sparse, QStringLiteral("needle"), 1, true, err), (64 << 20) + 1);
    EXPECT_EQ(TextMatcher::findInFile(dir.fifo("pipe.txt"), QStringLiteral("x"), 1, true, err), -1);
    EXPECT_EQ(err, EINVAL);
    EXPECT_EQ(TextMatcher::findInFile(dir.path("none.txt"), QStringLiteral("x"), 1, true, err), -1);
    EXPECT_EQ(err, ENOENT);
}

// Files read in whole blocks: a word across the seam of two reads, at the very start and at the
// very end is found at its position; one matcher scans file after file.
TEST(TextMatcher, FilesAcrossTheReadBlocks) {
    TestDir dir;
    const qsizetype block = TextMatcher::kBlock;
    QByteArray bytes(2 * block + 10, '.');
    bytes.replace(block - 3, 6, "NeedLE");
    const QString seam = dir.file("seam.txt", bytes);
    QByteArray edges(block, '-');
    edges.replace(0, 5, "front");
    edges.replace(block - 4, 4, "back");
    const QString ends = dir.file("ends.txt", edges);
    TextMatcher m(QStringList{QStringLiteral("needle"), QStringLiteral("FRONT"), QStringLiteral("back")}, true);
    for (int round = 0; round < 2; ++round) {
        m.begin(TextMatcher::Goal::First);
        EXPECT_EQ(m.scanFile(seam), 0);
        EXPECT_EQ(m.first(0), block - 2);
        EXPECT_EQ(m.first(1), 0);
        m.begin(TextMatcher::Goal::First);
        EXPECT_EQ(m.scanFile(ends), 0);
        EXPECT_EQ(m.first(0), 0);
        EXPECT_EQ(m.first(1), 1);
        EXPECT_EQ(m.first(2), block - 3);
    }
    int err = 0;
    EXPECT_EQ(TextMatcher::findInFile(seam, QStringLiteral("needle"), block, true, err), 0);
    EXPECT_EQ(TextMatcher::findInFile(seam, QStringLiteral("needle"), block - 2, true, err), block - 2);
}

// The word is found where the folded text has it: at every place in texts of every length up to
// past a few scanning steps, in any case of its ASCII letters, never by a byte that only differs
// in bit 0x20 (punctuation, UTF-8 continuation bytes), exact when case counts.
TEST(TextMatcher, EveryPlaceAndCaseAsTheFoldedTextHasIt) {
    auto folded = [](QByteArray b) {
        for (char& c : b)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        return b;
    };
    const QStringList words{QStringLiteral("k"), QStringLiteral("Ka"), QStringLiteral("kavrixMarker"), QStringLiteral("ü"),
                            QStringLiteral("@x`"), QStringLiteral("[z{"), QStringLiteral("Grüße-und-ÜBERMASS-1234567")};
    // Bytes near the words' own: other cases, their bit-0x20 neighbours, ü against Ü (C3 BC / C3 9C).
    const QByteArray alphabet = QByteArray("kKaAvVrRiIxXmMeE@`[{zZ{-gGuU1") + "\xc3\xbc\x9c\xdc";
    std::mt19937 rng(57);
    for (const QString& word : words) {
        const QByteArray bytes = word.toUtf8();
        for (const bool fold : {true, false}) {
            TextMatcher m(QStringList{word}, fold);
            for (int length = 0; length <= 70; ++length) {
                for (int round = 0; round < 6; ++round) {
                    QByteArray text(length, '.');
                    for (char& c : text) c = alphabet[static_cast<qsizetype>(rng() % static_cast<unsigned>(alphabet.size()))];
                    if (round % 2 == 1 && length >= bytes.size()) {
                        // The word itself at some place, each letter in either case.
                        QByteArray cased = bytes;
                        for (char& c : cased)
                            if (std::isalpha(static_cast<unsigned char>(c)) && rng() % 2) c = static_cast<char>(c ^ 0x20);
                        text.replace(static_cast<qsizetype>(rng() % static_cast<unsigned>(length - bytes.size() + 1)), bytes.size(), cased);
                    }
                    const qsizetype expected = (fold ? folded(text) : text).indexOf(fold ? folded(bytes) : bytes) + 1;
                    for (qsizetype block : {qsizetype(1), qsizetype(7), qsizetype(30), qsizetype(4096)}) {
                        m.begin(TextMatcher::Goal::First);
                        feedInBlocks(m, text, block);
                        ASSERT_EQ(m.first(0), expected) << word.toStdString() << " fold " << fold << " in " << text.toHex().toStdString()
                                                        << " block " << block;
                    }
                }
            }
        }
    }
}

// Long stretches are looked at many places a step: the first true start is found wherever it
// lies against the steps, behind decoys whose first and last bytes fit but not the bytes between
// (in the same step and the steps before), in any case, whole or fed across seams.
TEST(TextMatcher, TheFirstTrueStartBehindDecoysAtEveryPlaceOfLongStretches) {
    auto folded = [](QByteArray b) {
        for (char& c : b)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        return b;
    };
    // Longer than a step too; each decoy differs from its word in one inner byte (another letter, or
    // by bit 0x20 alone where the word has a non-letter).
    const QList<QPair<QByteArray, QByteArray>> cases{
        {"ab", ""}, {"k@z", "k`z"}, {"kavrixmarker", "kavrixmarkXr"}, {"grüße", "grÜße"},
        {"0123456789abcdefghijklmnopqrstuvwxyz-0123456789", "0123456789abcdefghijklmnopqrstuvwxyz\r0123456789"}};
    std::mt19937 rng(63);
    for (const auto& [word, decoy] : cases) {
        for (const bool fold : {true, false}) {
            TextMatcher m(QStringList{QString::fromUtf8(word)}, fold);
            for (const qsizetype length : {qsizetype(95), qsizetype(97), qsizetype(200)}) {
                for (qsizetype at = 0; at + word.size() <= length; ++at) {
                    QByteArray text(length, '.');
                    // Decoys before the word, the nearest one overlapping its step.
                    for (qsizetype d = at - decoy.size(); !decoy.isEmpty() && d >= 0; d -= decoy.size() + qsizetype(rng() % 40))
                        text.replace(d, decoy.size(), rng() % 2 ? decoy : decoy.toUpper());
                    QByteArray cased = word;
                    for (char& c : cased)
                        if (fold && std::isalpha(static_cast<unsigned char>(c)) && rng() % 2) c = static_cast<char>(c ^ 0x20);
                    text.replace(at, word.size(), cased);
                    const qsizetype expected = (fold ? folded(text) : text).indexOf(fold ? folded(word) : word) + 1;
                    ASSERT_GT(expected, 0);
                    for (const qsizetype block : {length, qsizetype(33), qsizetype(64)}) {
                        m.begin(TextMatcher::Goal::First);
                        feedInBlocks(m, text, block);
                        ASSERT_EQ(m.first(0), expected) << word.toStdString() << " fold " << fold << " at " << at << " of " << length
                                                        << " block " << block << " in " << text.toStdString();
                    }
                }
            }
        }
    }
}

// Files around the read block's size: the word at the very end, split by the block's edge at every
// cut, in any case; the last read of a file short of a block ends it.
TEST(TextMatcher, FilesAroundTheBlockSize) {
    TestDir dir;
    const qsizetype block = TextMatcher::kBlock;
    const QByteArray word = "KavrixWord";
    TextMatcher m(QStringList{QStringLiteral("kavrixword")}, true);
    int n = 0;
    auto check = [&](const QByteArray& content, qint64 expected) {
        const QString file = dir.file(QStringLiteral("f%1.txt").arg(n++), content);
        m.begin(TextMatcher::Goal::First);
        EXPECT_EQ(m.scanFile(file), 0);
        EXPECT_EQ(m.first(0), expected) << "size " << content.size();
    };
    for (qsizetype size : {block - 1, block, block + 1, 2 * block - 1, 2 * block, 2 * block + 1}) {
        check(QByteArray(size - word.size(), '-') + word.toUpper(), size - word.size() + 1);
        check(QByteArray(size - word.size() + 1, '-') + word.left(word.size() - 1), 0);
    }
    for (qsizetype cut = 1; cut < word.size(); ++cut) {
        check(QByteArray(block - cut, ' ') + word + QByteArray(5, ' '), block - cut + 1);
        check(QByteArray(block - cut, ' ') + word, block - cut + 1);
    }
}

TEST(ZipEngine, ListsReadsAndStreamsMembers) {
    TestDir dir;
    const QString path = dir.path("set.zip");
    ASSERT_TRUE(ArchiveMaker::writeZip(path, {{"docs/readme.txt", "read me"}, {"docs/", "", 0, "", true},
                                              {"secret.txt", "hidden words", 0100644, "pw"}}));
    ZipEngine engine;
    ASSERT_EQ(engine.open(path), 0);
    ASSERT_EQ(engine.members().size(), 3u);
    EXPECT_FALSE(engine.members()[0].encrypted);
    EXPECT_TRUE(engine.members()[1].isFolder);
    EXPECT_TRUE(engine.members()[2].encrypted);
    QByteArray content;
    EXPECT_EQ(engine.readMember(0, content), 0);
    EXPECT_EQ(content, "read me");
    // An encrypted member is read only with its password; never asked for here.
    EXPECT_EQ(engine.readMember(2, content), EACCES);
    engine.password(QStringLiteral("wrong"));
    EXPECT_NE(engine.readMember(2, content), 0);
    engine.password(QStringLiteral("pw"));
    EXPECT_EQ(engine.readMember(2, content), 0);
    EXPECT_EQ(content, "hidden words");
    // Output to memory in hexadecimal pairs through the callbacks.
    RecordingZipCallbacks calls;
    engine.callbacks(&calls);
    engine.hexOutput(true);
    EXPECT_EQ(engine.extractToMemory(QStringLiteral("docs/readme.txt")), 0);
    EXPECT_EQ(calls.memory, "read me");

    dir.file("fake.zip", "PK\x03\x04 but nothing more");
    EXPECT_EQ(engine.open(dir.path("fake.zip")), EBADMSG);
    EXPECT_FALSE(engine.errorText().isEmpty());
    EXPECT_FALSE(engine.isOpen());
}

TEST(ZipEngine, SelfExtractingProgramWithShiftedOffsets) {
    TestDir dir;
    const QString zipPath = dir.path("inner.zip");
    ASSERT_TRUE(ArchiveMaker::writeZip(zipPath, {{"a.txt", "alpha"}}));
    const QString exe = dir.file("setup.exe", ArchiveMaker::selfExtracting(dir.read("inner.zip"), QByteArray("MZ") + QByteArray(5000, '\x90')));
    EXPECT_TRUE(ZipEngine::isZipContent(exe));
    ZipEngine engine;
    ASSERT_EQ(engine.open(exe), 0);
    QByteArray content;
    ASSERT_EQ(engine.readMember(0, content), 0);
    EXPECT_EQ(content, "alpha");
}

TEST(ZipEngine, ExtractionStaysInsideItsTarget) {
    TestDir dir;
    const QString path = dir.path("bad.zip");
    // "plain.txt" as Python's zipfile.writestr stores a member: a Unix mode of 0600, no type bits.
    ASSERT_TRUE(ArchiveMaker::writeZip(path, {{"../x.txt", "escape"}, {"/abs.txt", "abs"}, {"a/../../y.txt", "y"},
                                              {"ln", "/etc", 0120777}, {"sub/ok.txt", "fine"}, {"via/in.txt", "in"},
                                              {"plain.txt", "typeless", 0600}, {"fifo", "", 0010644}}));
    const QString target = dir.folder("work");
    dir.folder("elsewhere");
    dir.symLink("../elsewhere", "work/via");  // a link already below the target
    ZipEngine engine;
    ASSERT_EQ(engine.open(path), 0);
    QString out;
    for (const char* name : {"../x.txt", "/abs.txt", "a/../../y.txt", "ln", "fifo"}) {
        EXPECT_EQ(engine.extractMember(QString::fromUtf8(name), target, true, out), EPERM) << name;
        EXPECT_TRUE(out.isEmpty()) << name;
    }
    EXPECT_NE(engine.extractMember(QStringLiteral("via/in.txt"), target, true, out), 0);
    EXPECT_FALSE(dir.exists("x.txt"));
    EXPECT_FALSE(dir.exists("y.txt"));
    EXPECT_FALSE(dir.exists("elsewhere/in.txt"));

    ASSERT_EQ(engine.extractMember(QStringLiteral("sub/ok.txt"), target, true, out), 0);
    EXPECT_EQ(out, target + QStringLiteral("/sub/ok.txt"));
    EXPECT_EQ(dir.read("work/sub/ok.txt"), "fine");
    // A second extraction replaces the copy; without overwrite it is refused.
    dir.file("work/sub/ok.txt", "old");
    ASSERT_EQ(engine.extractMember(QStringLiteral("sub/ok.txt"), target, true, out), 0);
    EXPECT_EQ(dir.read("work/sub/ok.txt"), "fine");
    EXPECT_EQ(engine.extractMember(QStringLiteral("sub/ok.txt"), target, false, out), EEXIST);
    // A mode without type bits is a regular file's.
    ASSERT_EQ(engine.extractMember(QStringLiteral("plain.txt"), target, true, out), 0);
    EXPECT_EQ(dir.read("work/plain.txt"), "typeless");
}

TEST(ZipEngine, ExtractionAsksForPasswordsAndHonoursCancel) {
    TestDir dir;
    const QString path = dir.path("locked.zip");
    ASSERT_TRUE(ArchiveMaker::writeZip(path, {{"s.txt", "secret", 0100644, "pw"}, {"p.txt", QByteArray(600000, 'p')}}));
    const QString target = dir.folder("work");
    RecordingZipCallbacks calls;
    ZipEngine engine(&calls);
    ASSERT_EQ(engine.open(path), 0);
    QString out;
    // Bypassed: no password given.
    EXPECT_EQ(engine.extractMember(QStringLiteral("s.txt"), target, true, out), ENOKEY);
    EXPECT_EQ(calls.passwordRequests, 1);
    calls.passwords = {QStringLiteral("wrong"), QStringLiteral("pw")};
    ASSERT_EQ(engine.extractMember(QStringLiteral("s.txt"), target, true, out), 0);
    EXPECT_EQ(calls.passwordRequests, 3);
    EXPECT_EQ(dir.read("work/s.txt"), "secret");

    ASSERT_EQ(engine.extractMember(QStringLiteral("p.txt"), target, true, out), 0);
    EXPECT_EQ(calls.progress.last(), 100);
    // The streamed digest is the MD5 of the member's bytes, and a cancel gives none.
    QString digest;
    ASSERT_EQ(engine.md5Member(1, digest), 0);
    EXPECT_EQ(digest, QString::fromLatin1(QCryptographicHash::hash(QByteArray(600000, 'p'), QCryptographicHash::Md5).toHex()));
    calls.cancel = true;
    EXPECT_EQ(engine.extractMember(QStringLiteral("p.txt"), target, true, out), ECANCELED);
    EXPECT_EQ(dir.read("work/p.txt").size(), 600000);  // the earlier copy stays whole
    EXPECT_EQ(engine.md5Member(1, digest), ECANCELED);
    EXPECT_EQ(digest, QString());
}

TEST(CabinetReader, ListsInStoredOrderAndReadsMembers) {
    TestDir dir;
    const QString path = dir.path("set.cab");
    ASSERT_TRUE(ArchiveMaker::writeCabinet(path, {{"b.txt", "bee"}, {"sub/a.txt", QByteArray(70000, 'a') + "tail"}}));
    EXPECT_TRUE(CabinetReader::isCabinetContent(path));
    CabinetReader reader;
    ASSERT_EQ(reader.open(path), 0);
    ASSERT_EQ(reader.members().size(), 2u);
    EXPECT_EQ(reader.members()[0].name, QStringLiteral("b.txt"));
    EXPECT_EQ(reader.members()[1].name, QStringLiteral("sub/a.txt"));
    EXPECT_EQ(reader.members()[1].size, 70004);
    EXPECT_EQ(reader.members()[0].attributes & ~0x27u, 0u);
    QByteArray content;
    ASSERT_EQ(reader.readMember(1, [&](const char* d, qsizetype n) {
        content.append(d, n);
        return true;
    }), 0);
    EXPECT_EQ(content.size(), 70004);
    EXPECT_TRUE(content.endsWith("tail"));
    dir.file("fake.cab", "MSCF and some text that is long enough to be a header");
    EXPECT_NE(reader.open(dir.path("fake.cab")), 0);
}

TEST(CabinetReader, ABlockThatClaimsToGoOnInANextCabinetFailsEachMemberWithoutACrash) {
    // Three members in one folder of several blocks; the first is a run of zeros. Moving the
    // folder's first-block offset (one byte) into that run makes the first block header all
    // zeros: no checksum, no size, "continued in the next cabinet", of which there is none.
    TestDir dir;
    const QString path = dir.path("set.cab");
    ASSERT_TRUE(ArchiveMaker::writeCabinet(path, {{"zeros.bin", QByteArray(64, '\0')},
                                                  {"big.txt", QByteArray(100000, 'b')},
                                                  {"c.txt", "charlie"}}));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    ASSERT_EQ(static_cast<unsigned char>(bytes[30]) & 4, 0);  // no reserved fields: the folder at 36
    bytes[36] = char(static_cast<unsigned char>(bytes[36]) + 16);
    f.seek(0);
    f.write(bytes);
    f.close();

    CabinetReader reader;
    ASSERT_EQ(reader.open(path), 0);
    ASSERT_EQ(reader.members().size(), 3u);
    for (qsizetype i = 0; i < 3; ++i) {
        qint64 got = 0;
        EXPECT_NE(reader.readMember(i, [&](const char*, qsizetype n) {
            got += n;
            return true;
        }), 0) << i;
        EXPECT_EQ(got, 0) << i;
        EXPECT_FALSE(reader.errorText().isEmpty());
    }
}
