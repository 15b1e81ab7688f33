// Tag edits and file rewrites of the MP3 classes: exact bytes after each rewrite, times kept,
// and a write that fails midway (a file-size limit) leaving the file byte for byte as it was.
#include "core/AppError.h"
#include "files/formats/cMP3.h"
#include "files/formats/cMP3ID3v1.h"
#include "files/formats/cMP3ID3v2.h"
#include "support/Mp3Builder.h"
#include "support/TestDir.h"
#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {
using Mp3Builder::text;
const QByteArray kAudio = Mp3Builder::frames({}, 12);

// Makes every write past `bytes` fail with EFBIG while it lives (SIGXFSZ ignored meanwhile).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit lim = m_old;
        lim.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// Runs a rewrite under a size limit below the new file's size; the error it raised.
std::optional<AppError> underSizeLimit(rlim_t bytes, const std::function<void()>& rewrite) {
    std::optional<AppError> error;
    {
        FileSizeLimit limit(bytes);
        error = AppError::capture(rewrite);
    }
    return error;
}

int entries(const TestDir& dir) { return int(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size()); }

const QDateTime kOld = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
}  // namespace

TEST(Mp3Rewrite, RemoveTagThenPreHeaderLeaveTheAudioWithTimesKept) {
    TestDir dir;
    const QByteArray front = Mp3Builder::id3v2(3, {{"TIT2", text("t")}}, 100);
    const QByteArray junk(7, char(0x55));
    const QString path = dir.file("a.mp3", front + junk + kAudio + Mp3Builder::id3v1("t"), kOld, kOld);
    cMP3 mp3;
    mp3.fileName(path);
    dir.times("a.mp3", kOld, kOld);  // the read above set the access time
    EXPECT_EQ(mp3.audioRange().offset, front.size() + junk.size());
    EXPECT_EQ(mp3.audioRange().length, kAudio.size());
    EXPECT_TRUE(mp3.RemoveTag(true));
    EXPECT_TRUE(mp3.RemovePreHeader(true));
    EXPECT_EQ(QFileInfo(path).lastModified(), kOld);
    EXPECT_EQ(QFileInfo(path).lastRead(), kOld);  // before the read below sets it
    EXPECT_EQ(dir.read("a.mp3"), kAudio);
    EXPECT_FALSE(mp3.ID3v2Present());
    EXPECT_EQ(entries(dir), 1);  // no temporary left behind

    // Nothing more to remove: both answer false and the file stays.
    EXPECT_FALSE(mp3.RemoveTag(true));
    EXPECT_FALSE(mp3.RemovePreHeader(false));
    EXPECT_EQ(dir.read("a.mp3"), kAudio);

    // Without keep times the rewrite is a new file.
    dir.file("b.mp3", kAudio + Mp3Builder::id3v1("t"), kOld, kOld);
    cMP3 b;
    b.fileName(dir.path("b.mp3"));
    EXPECT_TRUE(b.RemoveTag(false));
    EXPECT_GT(QFileInfo(dir.path("b.mp3")).lastModified(), kOld);
}

TEST(Mp3Rewrite, WriteTagFromTheRecord) {
    TestDir dir;
    cMP3 mp3;
    mp3.fileName(dir.file("a.mp3", kAudio));
    mp3.Title("Seventh");
    mp3.Artist(QString(35, QLatin1Char('a')));
    mp3.Album(QString::fromUtf8("ab\0cd", 5));
    mp3.Year("19x9");  // refused
    mp3.Year("2024");
    mp3.Comment(QString::fromUtf8("Éé"));
    mp3.GenreID(mp3.IDFromGenreString("  rock "));
    mp3.TrackNum(9);
    EXPECT_EQ(mp3.Title(), "Seventh");
    EXPECT_EQ(mp3.Artist(), QString(30, QLatin1Char('a')));
    EXPECT_EQ(mp3.Album(), "ab");
    EXPECT_TRUE(mp3.WriteTag(false));
    const QByteArray expected = kAudio + "TAG" + "Seventh" + QByteArray(23, '\0') + QByteArray(30, 'a') + "ab" +
                                QByteArray(28, '\0') + "2024" + "\xC9\xE9" + QByteArray(26, '\0') + '\0' + '\x09' + '\x11';
    EXPECT_EQ(dir.read("a.mp3").mid(kAudio.size()).toHex(), expected.mid(kAudio.size()).toHex());
    EXPECT_EQ(dir.read("a.mp3"), expected);
    EXPECT_TRUE(mp3.ID3Present());

    // With a tag: replaced in place; track 0 leaves comment bytes 28 and 29 as the record holds them.
    mp3.TrackNum(0);
    mp3.Year("");
    EXPECT_EQ(mp3.Year(), "");
    EXPECT_TRUE(mp3.WriteTag(false));
    QByteArray second = expected;
    second.replace(kAudio.size() + 93, 4, QByteArray(4, '\0'));
    second[kAudio.size() + 126] = 0;  // the record's comment byte 29, not the track
    EXPECT_EQ(dir.read("a.mp3"), second);
}

// The year takes a text only while its first four characters are digits; the rest of a longer
// text is cut, and an empty text clears the field.
TEST(Mp3Rewrite, YearTakesDigitsOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"19x9", "1999"}, {"abc", "1999"}, {" 200", "1999"}, {"x", "1999"}, {"2024", "2024"},
        {"12345", "1234"}, {"2024 AD", "2024"}, {"20", "20"},   {"", ""},
    };
    for (const auto& [text, year] : cases) {
        cMP3 mp3;
        mp3.Year("1999");
        mp3.Year(QString::fromLatin1(text));
        EXPECT_EQ(mp3.Year(), QString::fromLatin1(year)) << text;
    }
}

TEST(Mp3Rewrite, GenreNamesOfTheMp3List) {
    cMP3 mp3;
    const std::pair<const char*, int> cases[] = {{" rock ", 17}, {"ROCK", 17}, {"Hip Hop", 255}, {"hip-hop", 7},
                                                 {"", 255},       {"Synthpop", 147}, {"Synth Pop", 255}};
    for (const auto& [name, id] : cases) EXPECT_EQ(mp3.IDFromGenreString(name), id) << name;
    EXPECT_EQ(mp3.GenreCount(), 148);
    mp3.GenreID(200);
    EXPECT_EQ(mp3.GenreString(), "");
    mp3.GenreID(78);
    EXPECT_EQ(mp3.GenreString(), "Rock & Roll");
}

TEST(Mp3Rewrite, FailedWritesLeaveTheFileAsItWas) {
    TestDir dir;
    const QByteArray original = Mp3Builder::id3v2(3, {{"TIT2", text("t")}}) + kAudio + Mp3Builder::id3v1("t");
    const QString path = dir.file("a.mp3", original);
    cMP3 mp3;
    mp3.fileName(path);
    const auto removed = underSizeLimit(1000, [&] { mp3.RemoveTag(true); });
    ASSERT_TRUE(removed.has_value());
    EXPECT_EQ(removed->number(), -EFBIG);
    EXPECT_TRUE(mp3.ID3Present());

    mp3.Title("x");
    EXPECT_TRUE(underSizeLimit(1000, [&] { mp3.WriteTag(false); }).has_value());

    cMP3ID3v1 v1;
    v1.MP3File(path);
    v1.Title("changed");
    const auto v1Error = underSizeLimit(1000, [&] { v1.Update(); });
    ASSERT_TRUE(v1Error.has_value());
    EXPECT_EQ(v1Error->source(), "kavrix4.cMP3ID3v1");

    cMP3ID3v2 v2;
    v2.MP3File(path);
    v2.Title("changed");
    const auto v2Error = underSizeLimit(1000, [&] { v2.Update(); });
    ASSERT_TRUE(v2Error.has_value());
    EXPECT_EQ(v2Error->source(), "kavrix4.cMP3ID3v2");

    EXPECT_EQ(dir.read("a.mp3"), original);
    EXPECT_EQ(entries(dir), 1);
}

TEST(Id3v1Tag, UpdateWritesTheTrackForm) {
    TestDir dir;
    cMP3ID3v1 v1;
    v1.MP3File(dir.file("a.mp3", kAudio));
    v1.Title(QString(40, QLatin1Char('t')));
    v1.Artist(QString::fromUtf8("Дмитрий Шостакович"));  // no Windows-1252: UTF-8 cut at a character
    v1.Comment("c");
    v1.Track(3);
    v1.Genre(17);
    v1.Update();
    // 29 bytes: the next two-byte letter would end past byte 30.
    const QByteArray artist = QString::fromUtf8("Дмитрий Шостако").toUtf8();
    ASSERT_EQ(artist.size(), 29);
    const QByteArray expected = kAudio + "TAG" + QByteArray(30, 't') + artist + ' ' + QByteArray(30, ' ') +
                                QByteArray(4, ' ') + "c" + QByteArray(27, ' ') + '\0' + '\x03' + '\x11';
    EXPECT_EQ(dir.read("a.mp3"), expected);
    v1.MP3File(dir.path("a.mp3"));
    EXPECT_EQ(v1.Artist(), QString::fromUtf8("Дмитрий Шостако "));

    // With a tag the length stays and bytes 3 to 127 are rewritten.
    v1.Title("new");
    v1.Update();
    const QByteArray after = dir.read("a.mp3");
    EXPECT_EQ(after.size(), expected.size());
    EXPECT_EQ(after.mid(kAudio.size() + 3, 30), "new" + QByteArray(27, ' '));

    // A file of 1 to 128 bytes is left alone; an empty one is no MP3; a missing one is not made.
    v1.MP3File(dir.file("short.mp3", "xyz"));
    v1.Update();
    EXPECT_EQ(dir.read("short.mp3"), "xyz");
    v1.MP3File(dir.file("empty.mp3"));
    const auto empty = AppError::capture([&] { v1.Update(); });
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->number(), int(0x80041001u));
    EXPECT_EQ(empty->description(), dir.path("empty.mp3") + " is not a valid MP3 file.");
    EXPECT_THROW(v1.MP3File(dir.path("gone.mp3")), AppError);
    const auto gone = AppError::capture([&] { v1.Update(); });
    ASSERT_TRUE(gone.has_value());
    EXPECT_EQ(gone->number(), 53);
    EXPECT_FALSE(dir.exists("gone.mp3"));
}

TEST(Id3v2Tag, UpdateWritesAVersion3TagInFront) {
    TestDir dir;
    // No tag, an empty store: 14 bytes of tag, zeros to 2,058, then the old content.
    const QString plain = dir.file("plain.mp3", kAudio);
    cMP3ID3v2 v2;
    v2.MP3File(plain);
    v2.Update();
    const QByteArray empty = QByteArray("ID3\x03\x00\x00\x00\x00\x10\x00", 10) + QByteArray(2048, '\0');
    EXPECT_EQ(dir.read("plain.mp3"), empty + kAudio);

    // "ID3" inside the audio is audio: a new tag goes in front and those bytes stay.
    const QByteArray inner = kAudio.left(500) + Mp3Builder::id3v2(3, {{"TIT2", text("inside")}}) + kAudio.mid(500);
    v2.MP3File(dir.file("inner.mp3", inner));
    v2.clearClass();
    v2.Update();
    EXPECT_EQ(dir.read("inner.mp3"), empty + inner);

    // A tag whose frames make L exactly 2,048 gets N = 4,096.
    v2.MP3File(plain);
    v2.clearClass();
    v2.AddTag("TXXX", QString(2048 - 10 - 10 - 4 - 1, QLatin1Char('x')));
    v2.Update();
    QByteArray grown = dir.read("plain.mp3");
    EXPECT_EQ(grown.size(), 4096 + 10 + kAudio.size());
    EXPECT_EQ(grown.mid(6, 4), QByteArray("\x00\x00\x20\x00", 4));
    EXPECT_EQ(grown.mid(4096 + 10), kAudio);

    // A smaller new tag is written over the old one: length and size field stay.
    v2.MP3File(plain);
    v2.Title(QString::fromUtf8("Ёлка"));
    v2.Update();
    const QByteArray over = dir.read("plain.mp3");
    EXPECT_EQ(over.size(), grown.size());
    EXPECT_EQ(over.mid(6, 4), grown.mid(6, 4));
    EXPECT_EQ(over.mid(4096 + 10), kAudio);

    // Read back: the UTF-16 title, the old frames kept.
    cMP3ID3v2 back;
    back.MP3File(plain);
    EXPECT_EQ(back.ID3v2TagVersion(), 3);
    EXPECT_EQ(back.Title(), QString::fromUtf8("Ёлка"));
    EXPECT_EQ(back.TagsInFrame("TXXX"), 1);

    // Comment, link and counter come back as written; a picture keeps its bytes.
    const QByteArray picture("\0image/png\0\x03\0\x89PNG\0\xFF", 18);
    v2.MP3File(dir.file("full.mp3", Mp3Builder::id3v2(3, {{"APIC", picture}}) + kAudio));
    v2.Comment("note");
    v2.LinkTo("http://l.example/");
    v2.AudioURL("http://a.example/");
    v2.PlayCounter("300");
    v2.Update();
    back.MP3File(dir.path("full.mp3"));
    EXPECT_EQ(back.Comment(), "note");
    EXPECT_EQ(back.LinkTo(), "http://l.example/");
    EXPECT_EQ(back.PlayCounter(), "300");
    // The counter is the format's binary big-endian number, not its digits.
    EXPECT_TRUE(dir.read("full.mp3").contains(QByteArray("PCNT\0\0\0\x04\0\0\0\0\x01\x2C", 14)));
    EXPECT_TRUE(dir.read("full.mp3").contains(QByteArray("APIC\0\0\0\x12\0\0", 10) + picture));
    // A URL frame is the URL alone: no text-encoding byte before it, so other readers see it.
    EXPECT_TRUE(dir.read("full.mp3").contains(QByteArray("WOAF\0\0\0\x11\0\0", 10) + "http://a.example/"));
    EXPECT_EQ(back.AudioURL(), "http://a.example/");

    // A missing file raises 53 and nothing is made.
    v2.MP3File(plain);
    EXPECT_THROW(v2.MP3File(dir.path("gone.mp3")), AppError);
    const auto gone = AppError::capture([&] { v2.Update(); });
    ASSERT_TRUE(gone.has_value());
    EXPECT_EQ(gone->number(), 53);
    EXPECT_FALSE(dir.exists("gone.mp3"));
}

TEST(Mp3Rewrite, ThroughASymbolicLinkTheTargetChanges) {
    TestDir dir;
    dir.file("real.mp3", kAudio + Mp3Builder::id3v1("t"));
    const QString link = dir.symLink("real.mp3", "link.mp3");
    cMP3 mp3;
    mp3.fileName(link);
    EXPECT_TRUE(mp3.RemoveTag(false));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(dir.read("real.mp3"), kAudio);
}
