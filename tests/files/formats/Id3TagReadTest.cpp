// The two tag classes reading fixtures from the MP3 builder, and both genre tables.
#include "core/AppError.h"
#include "files/formats/Id3Genres.h"
#include "files/formats/cMP3.h"
#include "files/formats/cMP3ID3v1.h"
#include "files/formats/cMP3ID3v2.h"
#include "support/Mp3Builder.h"
#include "support/TestDir.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace {
using Mp3Builder::text;
// Audio to set beside a tag. An ID3v1 tag is accepted just when something precedes it, so those
// cases put this in front; the ID3v2 cases put it behind the tag.
const QByteArray kTagAudio = Mp3Builder::frames({}, 3);
}  // namespace

TEST(Id3Genres, BothTablesExactly) {
    // The genre name table, number by number.
    const QStringList names = {
        "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip Hop", "Jazz", "Metal",
        "New Age", "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno", "Industrial", "Alternative",
        "Ska", "Death Metal", "Pranks", "Soundtrack", "Euro - Techno", "Ambient", "Trip Hop", "Vocal", "Jazz - Funk",
        "Fusion", "Trance", "Classical", "Instrumental", "Acid", "House", "Game", "Sound Clip", "Gospel", "Noise",
        "Alt.Rock", "Bass", "Soul", "Punk", "Space", "Meditative", "Instrumental Pop", "Instrumental Rock", "Ethnic",
        "Gothic", "Darkwave", "Techno - Industrial", "Electronic", "Pop / Folk", "Eurodance", "Dream",
        "Southern Rock", "Comedy", "Cult", "Gangsta Rap", "Top 40", "Christian Rap", "Pop / Funk", "Jungle",
        "Native American", "Cabaret", "New Wave", "Psychedelic", "Rave", "Showtunes", "Trailer", "Lo - fi", "Tribal",
        "Acid Punk", "Acid Jazz", "Polka", "Retro", "Musical", "Rock 'n'Roll", "Hard Rock", "Folk", "Folk / Rock",
        "National Folk", "Swing", "Fast Fusion", "Bebob", "Latin", "Revival", "Celtic", "Blue Grass", "Avant Garde",
        "Gothic Rock", "Progressive Rock", "Psychedelic Rock", "Symphonic Rock", "Slow Rock", "Big Band", "Chorus",
        "Easy Listening", "Acoustic", "Humour", "Speech", "Chanson", "Opera", "Chamber Music", "Sonata", "Symphony",
        "Booty Bass", "Primus", "Pr0n Groove", "Satire", "Slow Jam", "Club", "Tango", "Samba", "Folklore", "Ballad",
        "Power Ballad", "Rhythmic Soul", "Freestyle", "Duet", "Punk Rock", "Drum Solo", "A Cappella", "Euro - House",
        "Dance Hall", "Goa", "Drum & Bass", "Club - House", "Hardcore", "Terror", "Indie", "Brit Pop", "Negerpunk",
        "Polsk Punk", "Beat", "Christian Gangsta Rap", "Heavy Metal", "Black Metal", "Crossover",
        "Contemporary Christian", "Christian Rock", "Merengue", "Salsa", "Thrash Metal", "Anime", "JPop",
        "Synth Pop"};
    // Stops the test if the list is not complete, because the loop below indexes it up to 147.
    ASSERT_EQ(names.size(), 148);
    for (int g = 0; g < 148; ++g) EXPECT_EQ(cMP3ID3v1::GenreName(uint8_t(g)), names[g]) << g;
    EXPECT_EQ(cMP3ID3v1::GenreName(0), "Blues");
    EXPECT_EQ(cMP3ID3v1::GenreName(78), "Rock 'n'Roll");
    EXPECT_EQ(cMP3ID3v1::GenreName(109), "Pr0n Groove");
    EXPECT_EQ(cMP3ID3v1::GenreName(123), "A Cappella");
    EXPECT_EQ(cMP3ID3v1::GenreName(147), "Synth Pop");
    // The table ends at 147. Numbers above it, up to the 255 that stands for no genre in the tag
    // tests, give an empty name and no error.
    EXPECT_EQ(cMP3ID3v1::GenreName(148), "");
    EXPECT_EQ(cMP3ID3v1::GenreName(255), "");
    EXPECT_EQ(cMP3ID3v2::GenreName(25), "Euro - Techno");
    // The MP3 list differs in exactly these numbers.
    const std::map<int, QString> spelled = {
        {7, "Hip-Hop"},     {25, "Euro-Techno"}, {27, "Trip-Hop"},     {29, "Jazz+Funk"},   {51, "Techno-Industrial"},
        {53, "Pop-Folk"},   {62, "Pop/Funk"},    {71, "Lo-Fi"},        {78, "Rock & Roll"}, {81, "Folk/Rock"},
        {84, "Fast-Fusion"}, {89, "Bluegrass"},  {90, "Avantgarde"},   {109, "Porn Groove"}, {124, "Euro-House"},
        {128, "Club-House"}, {132, "BritPop"},   {147, "Synthpop"}};
    // Goes through every value a genre byte can have. Where the map has no entry both tables must
    // agree, which includes the empty names above 147, so a new difference in spelling has to be
    // entered in the map.
    for (int g = 0; g < 256; ++g) {
        const auto it = spelled.find(g);
        EXPECT_EQ(Id3Genres::mp3ListName(g), it != spelled.end() ? it->second : Id3Genres::tagName(g)) << g;
        EXPECT_EQ(Id3Genres::tagName(g).isEmpty(), g > 147) << g;
    }
}

TEST(Id3v1Tag, ReadsTheLast128Bytes) {
    struct Case {
        const char* name;
        QByteArray bytes;
        // Without a tag, the expected values are the reset state: empty texts, track 0 and genre
        // 255.
        bool has;
        QString title, comment;
        int track, genre;
    };
    // Four letters and 26 blanks fill the 30-byte title field completely, so there is no NUL to
    // end the text and the blanks must be kept.
    const QByteArray spaces = "Song" + QByteArray(26, ' ');
    QByteArray lower = Mp3Builder::id3v1("x");
    lower[0] = 't';
    QByteArray capital = Mp3Builder::id3v1("x");
    capital.replace(0, 3, "Tag");
    // The marker must be exactly "TAG" and must have bytes before it. In the case with 30 letters
    // k, the comment shows 28 of them and the last becomes the track, 107, the code of k. In the
    // last case, byte 0x80 has to come out as the euro sign, which tells Windows-1252 from
    // Latin-1.
    const Case cases[] = {
        {"a 128-byte file is never a tag", Mp3Builder::id3v1("x"), false, "", "", 0, 255},
        {"lower case marker", kTagAudio + lower, false, "", "", 0, 255},
        {"first letter only in upper case", kTagAudio + capital, false, "", "", 0, 255},
        {"spaces at the end stay", kTagAudio + Mp3Builder::id3v1(spaces), true, QString::fromLatin1(spaces), "", 0, 255},
        {"NULs end the text", kTagAudio + Mp3Builder::id3v1("Song", {}, {}, {}, "c", 5, 17), true, "Song", "c", 5, 17},
        {"the 30th comment byte is the track", kTagAudio + Mp3Builder::id3v1("S", {}, {}, {}, QByteArray(30, 'k')), true,
         "S", QString(28, QLatin1Char('k')), 'k', 255},
        {"Windows-1252 text", kTagAudio + Mp3Builder::id3v1("Caf\xE9 \x80"), true, QString::fromUtf8("Café €"), "", 0, 255},
    };
    TestDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cMP3ID3v1 tag;
        tag.MP3File(dir.file("t.mp3", c.bytes));
        EXPECT_EQ(tag.HasID3v1Tag(), c.has);
        EXPECT_EQ(tag.Title(), c.title);
        EXPECT_EQ(tag.Comment(), c.comment);
        EXPECT_EQ(tag.Track(), c.track);
        EXPECT_EQ(tag.Genre(), c.genre);
    }
    cMP3ID3v1 missing;
    // Caught by hand because EXPECT_THROW checks just the type, while number and source matter
    // here too. Returning without an error is reported as a failure.
    try {
        missing.MP3File(dir.path("none.mp3"));
        ADD_FAILURE() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 53);
        EXPECT_EQ(e.source(), "kavrix4.cMP3ID3v1");
    }
}

TEST(Id3v2Tag, FramesIntoPropertiesAndTheStore) {
    TestDir dir;
    // Title and comment each occur twice, which separates properties that keep the last value from
    // those that join them. Counts are given for literals with NULs inside, and some literals are
    // split because a following b, d or e would be taken into the hex escape.
    const QByteArray tag = Mp3Builder::id3v2(
        3, {{"TIT2", text("First")},
            {"TPE1", text("Artist")},
            {"TIT2", Mp3Builder::utf16(QString::fromUtf8("Второй"))},
            {"COMM", QByteArray("\0eng", 4) + QByteArray("desc\0", 5) + "a"},
            {"COMM", QByteArray("\x01" "eng", 4) + QByteArray("\xFF\xFE" "d\0\0\0", 6) + QByteArray("\xFF\xFE" "b\0", 4)},
            {"WXXX", QByteArray("\0label\0http://x.example/", 24)},
            {"WOAR", "http://artist.example/"},
            {"TYER", QByteArray("\x03") + "2001"},
            {"TCON", text("(17)Rock")},
            {"PCNT", QByteArray("\0\0\x01\x2C", 4)},
            {"APIC", QByteArray("\0image/png\0\x03\0\x89PNG", 16)}},
        64);
    cMP3ID3v2 v2;
    v2.MP3File(dir.file("t.mp3", tag + kTagAudio));
    EXPECT_TRUE(v2.HasID3v2Tag());
    EXPECT_EQ(v2.ID3v2TagVersion(), 3);
    // The size excludes the ten-byte tag header but includes the 64 bytes of padding.
    EXPECT_EQ(v2.headerSize(), tag.size() - 10);
    EXPECT_EQ(v2.Title(), QString::fromUtf8("Второй"));  // the last one read wins
    // The store keeps both titles in reading order, numbered from 1, although the property shows
    // just the later one.
    EXPECT_EQ(v2.TagsInFrame("TIT2"), 2);
    EXPECT_EQ(v2.FrameValue("TIT2", 1), "First");
    EXPECT_EQ(v2.Artist(), "Artist");
    // Comments are joined with a line break, not replaced. The first still carries a NUL at its
    // end, and the descriptions "desc" and "d" are left out.
    EXPECT_EQ(v2.Comment(), QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("\r\nb"));
    EXPECT_EQ(v2.LinkTo(), "http://x.example/");
    EXPECT_EQ(v2.ArtistURL(), "http://artist.example/");
    EXPECT_EQ(v2.Year(), "2001");
    EXPECT_EQ(v2.Genre(), 17);
    EXPECT_EQ(v2.OtherGenreName(), "Rock");
    // The bytes 00 00 01 2C are 256 + 44.
    EXPECT_EQ(v2.PlayCounter(), "300");  // a binary big-endian count
    // Eleven frames were written, but the two titles and the two comments share their ids.
    EXPECT_EQ(v2.FrameCount(), 9);  // distinct ids
    EXPECT_EQ(v2.Frame(1), "TIT2");
    EXPECT_EQ(v2.Frame(9), "APIC");
    // Asking for a frame past the last one is an error, whereas counting the values of an id that
    // is not there gives 0.
    EXPECT_THROW(v2.Frame(10), AppError);
    EXPECT_EQ(v2.TagsInFrame("TALB"), 0);
}

TEST(Id3v2Tag, VersionsAndTheirFrameHeaders) {
    TestDir dir;
    // Version 4 sizes are synch-safe: a frame of 200 bytes does not hide the frames after it.
    const QByteArray long4 = Mp3Builder::id3v2(4, {{"TALB", text(QByteArray(199, 'a'))}, {"TIT2", text("after")}});
    // Version 2: three-letter ids mapped; an unknown one goes under the empty id.
    const QByteArray v22 = Mp3Builder::id3v2(2, {{"TT2", text("two")}, {"TXX", text("?")}, {"TCO", text("Rock")}});
    QByteArray v5 = Mp3Builder::id3v2(3, {{"TIT2", text("x")}});
    // The byte after "ID3" is the major version. It is changed afterwards so that the rest of the
    // tag stays well formed.
    v5[3] = 5;
    // Zero bytes in place of an id are how padding looks, so reading stops there and the title
    // behind them is not found.
    const QByteArray zeroId = Mp3Builder::id3v2(3, {{QByteArray(4, '\0'), text("x")}, {"TIT2", text("y")}});
    struct Case {
        const char* name;
        QByteArray bytes;
        bool has;
        int version, frames;
        QString title, album, other;
        int genre;
    };
    // The version 2 case counts three frames since the empty id is stored like another. Its genre
    // text has no number, so the name is kept and the number stays 255.
    const Case cases[] = {
        {"v2.4 synch-safe sizes", long4 + kTagAudio, true, 4, 2, "after", QString(199, QLatin1Char('a')), "", 255},
        {"v2.2 ids mapped", v22 + kTagAudio, true, 2, 3, "two", "", "Rock", 255},
        {"version 5: present, nothing read", v5 + kTagAudio, true, 5, 0, "", "", "", 255},
        {"a zero id ends the frames", zeroId + kTagAudio, true, 3, 0, "", "", "", 255},
        // The first 4,096-byte window holds 0xFF 0xFB and no "ID3": the search stops there.
        {"audio first: no tag", Mp3Builder::frames({}, 20) + Mp3Builder::id3v2(3, {{"TIT2", text("late")}}), false, 0, 0, "", "", "", 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cMP3ID3v2 v2;
        v2.MP3File(dir.file("t.mp3", c.bytes));
        EXPECT_EQ(v2.HasID3v2Tag(), c.has);
        EXPECT_EQ(v2.ID3v2TagVersion(), c.version);
        EXPECT_EQ(v2.FrameCount(), c.frames);
        EXPECT_EQ(v2.Title(), c.title);
        EXPECT_EQ(v2.Album(), c.album);
        EXPECT_EQ(v2.OtherGenreName(), c.other);
        EXPECT_EQ(v2.Genre(), c.genre);
    }
    // Reads the version 2 file again to show the limit of the mapping: the store can hold the
    // empty id in second place, but writing has to fail before the file is touched, which the byte
    // comparison at the end confirms.
    cMP3ID3v2 v2;
    v2.MP3File(dir.file("v22.mp3", v22 + kTagAudio));
    EXPECT_EQ(v2.Frame(1), "TIT2");
    EXPECT_EQ(v2.Frame(2), "");
    EXPECT_THROW(v2.Update(), AppError);  // the empty id cannot be written
    EXPECT_EQ(dir.read("v22.mp3"), v22 + kTagAudio);
}

TEST(Id3v2Tag, GenreTexts) {
    // A number in brackets at the start sets the genre, and its table name replaces any text
    // behind it: "(17)x" gives Rock, not x. The number is kept in one byte, so 300 becomes 300 -
    // 256 = 44, Space. If the brackets hold no number or stand the wrong way round, the whole text
    // is the name and the genre stays 255.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"(17)Rock", 17, "Rock"}, {"(17)", 17, "Rock"},   {"(17)x", 17, "Rock"},          {"Rock", 255, "Rock"},
        {"(abc)Rock", 255, "(abc)Rock"}, {"(300)", 44, "Space"}, {")17(", 255, ")17("}, {"()", 255, "()"}};
    TestDir dir;
    for (const auto& [tcon, genre, other] : cases) {
        cMP3ID3v2 v2;
        v2.MP3File(dir.file("g.mp3", Mp3Builder::id3v2(3, {{"TCON", text(tcon)}}) + kTagAudio));
        EXPECT_EQ(v2.Genre(), genre) << tcon;
        EXPECT_EQ(v2.OtherGenreName(), other) << tcon;
    }
}

TEST(Id3v2Tag, FrameStoreChanges) {
    cMP3ID3v2 v2;
    EXPECT_THROW(v2.Title("x"), AppError);  // no store before MP3File or clearClass
    // Creates the empty store that the calls below need, without reading a file.
    v2.clearClass();
    for (const char* v : {"a", "b", "c"}) v2.AddTag("TIT2", v);
    v2.AddTag("TALB", "x");
    // Removing the first value moves the others down: b becomes number 1 and c number 2, so number
    // 3 is refused further on.
    v2.RemoveTag("TIT2", 1);
    EXPECT_EQ(v2.TagsInFrame("TIT2"), 2);
    EXPECT_EQ(v2.FrameValue("TIT2", 1), "b");
    EXPECT_EQ(v2.FrameValue("TIT2", 2), "c");
    EXPECT_THROW(v2.RemoveTag("TIT2", 3), AppError);
    // Taking away the last value of an id removes the id itself, so the count falls to 1 and
    // removing the frame again is an error.
    v2.RemoveTag("TALB", 1);
    EXPECT_EQ(v2.FrameCount(), 1);
    EXPECT_THROW(v2.RemoveFrame("TALB"), AppError);
    v2.Title("new");  // replaces the values and moves the id to the end
    v2.AddTag("TPE1", "p");
    // Number and name are set separately but share one TCON value, in which the number goes first
    // in brackets and the name follows.
    v2.Genre(17);
    v2.OtherGenreName("Mine");
    // The title was the only id left when it was set again, so moving it to the end keeps it
    // first; the artist and the genre were added after it.
    EXPECT_EQ(v2.Frame(1), "TIT2");
    EXPECT_EQ(v2.TagsInFrame("TIT2"), 1);
    EXPECT_EQ(v2.FrameValue("TCON", 1), "(17)Mine");
}
