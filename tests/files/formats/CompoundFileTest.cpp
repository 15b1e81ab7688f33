// The compound file reader and the property set parser on files the tests build.
#include "files/formats/AnsiText.h"
#include "files/formats/CompoundFile.h"
#include "files/formats/PropertySet.h"
#include "support/CfbBuilder.h"
#include <QtEndian>
#include <gtest/gtest.h>

namespace {
// Byte i is seed + 7 * i cut to eight bits, so 'a' gives 97, 104, 111 and so on. Two seeds differ
// at every position, which keeps the bytes of one stream from passing for another's.
QByteArray pattern(int size, char seed) {
    QByteArray b(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) b[i] = char(seed + i * 7);
    return b;
}

// A compound file keeps streams below 4096 bytes in 64-byte mini sectors and larger ones in
// regular sectors. 100 and 4095 fall below that limit, 4095 as the last size that does, and 9000
// lies above it.
CfbBuilder twoSizes() {
    CfbBuilder b;
    b.rootClsid = CfbBuilder::clsid(QStringLiteral("{00020906-0000-0000-c000-000000000046}"));
    b.streams = {{QStringLiteral("Small"), pattern(100, 'a')},
                 {QStringLiteral("Big"), pattern(9000, 'b')},
                 {QStringLiteral("Empty"), QByteArray()},
                 {QStringLiteral("Mini2"), pattern(4095, 'c')}};
    return b;
}
}  // namespace

TEST(CompoundFile, ReadsMiniAndRegularStreamsAndTheRootClassId) {
    const CompoundFile cf(twoSizes().build());
    ASSERT_EQ(cf.status(), CompoundFile::Status::Ok);
    EXPECT_EQ(cf.rootClsid(), QStringLiteral("{00020906-0000-0000-C000-000000000046}"));
    QStringList names;
    for (uint32_t i : cf.children()) names.append(cf.entry(i)->name);
    EXPECT_EQ(names, (QStringList{"Small", "Big", "Empty", "Mini2"}));
    EXPECT_EQ(cf.stream(QStringLiteral("small")), pattern(100, 'a'));  // names ignore case
    EXPECT_EQ(cf.stream(QStringLiteral("Big")), pattern(9000, 'b'));
    // An empty stream is a value without bytes, while the absent name below gives no value.
    EXPECT_EQ(cf.stream(QStringLiteral("Empty")), QByteArray());
    EXPECT_EQ(cf.stream(QStringLiteral("Mini2")), pattern(4095, 'c'));
    EXPECT_FALSE(cf.stream(QStringLiteral("Absent")));
}

TEST(CompoundFile, DamageIsReportedNeverFollowed) {
    // A loop in the directory spoils the whole file, while a loop in one stream's chain leaves the
    // file valid and the small stream readable.
    CfbBuilder loopDir = twoSizes();
    loopDir.loopDirectory = true;
    EXPECT_EQ(CompoundFile(loopDir.build()).status(), CompoundFile::Status::Damaged);

    CfbBuilder loopStream = twoSizes();
    loopStream.loopFirstBigStream = true;
    const CompoundFile looped(loopStream.build());
    ASSERT_TRUE(looped.isValid());
    EXPECT_FALSE(looped.stream(QStringLiteral("Big")));  // the chain repeats before its size is read
    EXPECT_EQ(looped.stream(QStringLiteral("Small")), pattern(100, 'a'));

    // Cut inside the big stream: its chain leaves the file.
    const QByteArray whole = twoSizes().build();
    // The 512-byte header and four sectors make 2560 bytes, while Big alone needs 18 sectors for
    // its 9000.
    const CompoundFile cut(whole.left(512 + 512 * 4));
    EXPECT_NE(cut.status(), CompoundFile::Status::Ok);

    // The last sibling pointing back at the first: the walk ends, each entry listed once.
    QByteArray cyclic = whole;
    // Names are stored in UTF-16 at the start of a directory entry, so the match is the entry's
    // own offset. The length 10 is given because of the zero bytes, and the digit is written \x32
    // because \0 followed by 2 would read as one octal escape.
    const qsizetype mini2 = cyclic.indexOf(QByteArray("M\0i\0n\0i\0\x32\0", 10));
    ASSERT_GT(mini2, 0);
    // 0x48 is the entry's right sibling; the root is entry 0, so 1 is the first stream.
    qToLittleEndian<uint32_t>(1, cyclic.data() + mini2 + 0x48);
    EXPECT_EQ(CompoundFile(cyclic).children().size(), 4);

    EXPECT_EQ(CompoundFile(QByteArray("PK\3\4 not a compound file")).status(), CompoundFile::Status::NotCompound);
    // The signature is there, but 300 bytes do not hold the 512-byte header.
    EXPECT_EQ(CompoundFile(whole.left(300)).status(), CompoundFile::Status::Damaged);
}

TEST(PropertySet, ValuesByTypeAndCodePage) {
    const uint64_t ticks = CfbBuilder::ticksOfUnix(1600000000);
    const QList<CfbBuilder::Prop> props{
        CfbBuilder::Prop::text(2, "Caf\xE9"),
        CfbBuilder::Prop::wideText(3, QStringLiteral("Wide \u00FC")),
        CfbBuilder::Prop::i4(14, 1234567),
        CfbBuilder::Prop::boolean(19, true),
        CfbBuilder::Prop::fileTime(12, ticks),
        CfbBuilder::Prop::clip(17, 8, "dib"),
    };
    const auto set = PropertySet::parse(CfbBuilder::propertySet(true, props));
    ASSERT_TRUE(set);
    EXPECT_EQ(set->codePage(), 1252);
    EXPECT_EQ(set->text(2), QStringLiteral("Caf\u00E9"));
    EXPECT_EQ(set->text(3), QStringLiteral("Wide \u00FC"));
    EXPECT_EQ(set->number(14), 1234567);
    EXPECT_TRUE(set->boolean(19));
    EXPECT_EQ(set->fileTime(12)->ticks, ticks);
    EXPECT_EQ(set->clip(17)->format, 8);
    EXPECT_EQ(set->clip(17)->data, QByteArray("dib"));
    EXPECT_EQ(set->text(14), QString());  // a number is no text
    // A missing id gives 0, the same as a stored zero.
    EXPECT_EQ(set->number(99), 0);

    struct CodePageCase {
        int16_t codePage;
        QByteArray bytes;
        QString text;
    };
    const CodePageCase cases[] = {
        {1251, "\xCF\xF0\xE8\xE2\xE5\xF2", QStringLiteral("\u041F\u0440\u0438\u0432\u0435\u0442")},
        {-535, "caf\xC3\xA9", QStringLiteral("caf\u00E9")},  // 65001 stored as a signed 16-bit value
        {932, "\x93\xFA\x96\x7B", QStringLiteral("\u65E5\u672C")},
    };
    for (const CodePageCase& c : cases) {
        const auto s = PropertySet::parse(CfbBuilder::propertySet(true, {CfbBuilder::Prop::text(2, c.bytes)}, c.codePage));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->text(2), c.text) << c.codePage;
    }
}

TEST(PropertySet, DamagedSectionsGiveFewerValues) {
    QByteArray stream = CfbBuilder::propertySet(true, {CfbBuilder::Prop::text(2, "Title"), CfbBuilder::Prop::i4(14, 3)});
    QByteArray bigCount = stream;
    // A 28-byte header and a 16-byte format id put the section offset at 44 and the section at 48.
    // Its size comes first and its count at 52. A count beyond the data still gives a set, but a
    // section outside the stream gives none.
    qToLittleEndian<uint32_t>(0xFFFFFFFF, bigCount.data() + 48 + 4);  // property count
    EXPECT_TRUE(PropertySet::parse(bigCount));
    QByteArray farOffset = stream;
    qToLittleEndian<uint32_t>(0x7FFFFFFF, farOffset.data() + 44);  // section offset
    EXPECT_FALSE(PropertySet::parse(farOffset));
    // What a cut set yields is left open; the parse only has to come back at lengths 0, 5, 10 and
    // so on.
    for (int cut = 0; cut < stream.size(); cut += 5) (void)PropertySet::parse(stream.left(cut));
    EXPECT_FALSE(PropertySet::parse(QByteArray()));
}

TEST(AnsiText, CodePagesThroughIconv) {
    EXPECT_EQ(AnsiText::decode("\x80", 1252), QStringLiteral("\u20AC"));
    EXPECT_EQ(AnsiText::decode("\xE4", 28592), QStringLiteral("\u00E4"));
    // 1200 is little-endian UTF-16, two bytes a character; the size 4 keeps the zero bytes in.
    EXPECT_EQ(AnsiText::decode(QByteArray("A\0B\0", 4), 1200), QStringLiteral("AB"));
    EXPECT_EQ(AnsiText::decode("x\xFFy", 932), QStringLiteral("x\uFFFDy"));  // a bad byte does not end the text
    EXPECT_EQ(AnsiText::decode("abc", 99999), QStringLiteral("abc"));  // unknown: the default decoding
}
