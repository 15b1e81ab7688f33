// Mutates valid fixtures (bit flips, bytes 00/FF/7F/80, length fields 0/1/max, truncation,
// repeated runs) and runs every reader over them: none may read past its bytes (the sanitizer
// build catches that) or hang (the CTest timeout does). KAVRIX_FUZZ_ITERATIONS and
// KAVRIX_FUZZ_SEED set the run; the line printed names both so a failure can be replayed.
#include "files/formats/CFontPreview.h"
#include "files/formats/ImageProperties.h"
#include "files/formats/PeResources.h"
#include "files/formats/cFont.h"
#include "files/formats/cMP3.h"
#include "files/formats/cMP3ID3v2.h"
#include "files/formats/VersionBlock.h"
#include "files/formats/cSysRes.h"
#include "files/formats/clsPEInfo.h"
#include "files/formats/mResource.h"
#include "platform/ShellLink.h"
#include "support/ExifBuilder.h"
#include "support/LnkBuilder.h"
#include "support/Mp3Builder.h"
#include "support/PeBuilder.h"
#include "support/SfntBuilder.h"
#include <QtEndian>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {
QByteArray fuzzVersionBlock() {
    std::array<uint32_t, 13> fixed{0, 0, 0x00010002, 0x00030004, 0, 0, 0x3F, 1, 0x40004, 1, 0, 1, 2};
    return PeBuilder::versionBlock(fixed, 0x04B00409, "040904B0", {{"CompanyName", "Brellum"}, {"FileVersion", "1.2"}});
}

QByteArray fuzzPeImage(bool pe64) {
    PeBuilder b;
    b.pe64 = pe64;
    b.imports = {{"KERNEL32.dll", {{"ExitProcess", 1}, {QByteArray(), 7}}, false}, {"user32.dll", {{"MessageBoxA", 2}}, true}};
    b.exportBase = 1;
    b.exportFunctions = 3;
    b.exports = {{"One", 0}, {"Three", 2}};
    b.resources = {{14, 1, {}, 0x409, "g"}, {16, 1, {}, 0, fuzzVersionBlock()}, {3, 0, "NAMED", 0x409, "i"}};
    return b.build();
}

QByteArray mutate(QByteArray b, std::mt19937& rng) {
    if (b.isEmpty()) return b;
    auto pick = [&](qsizetype n) { return qsizetype(rng() % uint32_t(n)); };
    const int steps = 1 + int(rng() % 4);
    for (int s = 0; s < steps && !b.isEmpty(); ++s) {
        switch (rng() % 6) {
        case 0: b[pick(b.size())] ^= char(1 << (rng() % 8)); break;
        case 1: {
            static const char kBytes[] = {'\x00', '\xFF', '\x7F', '\x80'};
            b[pick(b.size())] = kBytes[rng() % 4];
            break;
        }
        case 2: {  // a length or count field: 0, 1 or the largest value
            const qsizetype at = pick(b.size()) & ~qsizetype(1);
            if (at + 4 > b.size()) break;
            static const uint32_t kValues[] = {0, 1, 0xFFFFFFFFu, 0x7FFFFFFFu, 0xFFFF};
            qToLittleEndian(kValues[rng() % 5], b.data() + at);
            break;
        }
        case 3: b.truncate(pick(b.size())); break;
        case 4: {  // repeat a run in place
            const qsizetype from = pick(b.size()), len = 1 + pick(std::min<qsizetype>(64, b.size() - from));
            const qsizetype to = pick(b.size());
            b.replace(to, std::min(len, b.size() - to), b.mid(from, len));
            break;
        }
        default: b[pick(b.size())] = char(rng()); break;
        }
    }
    return b;
}

void exercisePe(const QByteArray& bytes) {
    clsPEInfo pe;
    if (!pe.LoadBytes(bytes)) return;
    QStringList modules;
    int32_t count = 0;
    pe.EnumerateImportedModules(modules, count);
    for (const QString& m : modules) {
        QStringList names;
        QList<uint16_t> numbers;
        pe.EnumerateImportedFunctions(m, names, numbers, count);
    }
    QList<clsPEInfo::Row> table;
    pe.EnumerateExportedFunctions(table, count);
    pe.EnumerateSections(table);
    (void)pe.RealCheckSum();
    (void)pe.MachineName();
    (void)pe.SubSystem();
}

void exerciseResources(const QByteArray& bytes) {
    clsPEInfo pe;
    if (!pe.LoadBytes(bytes)) return;
    const PeResources tree(pe);
    for (const PeResources::Entry& t : tree.entries())
        for (const PeResources::Entry& n : tree.entries(t.offset))
            for (const PeResources::Entry& l : tree.entries(n.offset)) (void)tree.data(l);
    if (const auto v = tree.find(16)) {
        const VersionBlock block(QByteArray(reinterpret_cast<const char*>(v->data()), qsizetype(v->size())));
        (void)block.fixedRecord();
        (void)block.firstTranslation();
        (void)block.string("040904B0", "CompanyName");
    }
}

void exerciseVersionBlock(const QByteArray& bytes) {
    const VersionBlock block(bytes);
    (void)block.fixedRecord();
    (void)block.firstTranslation();
    (void)block.string("040904b0", "FileVersion");
}

QByteArray fuzzShortcut() {
    LnkBuilder b;
    b.localPath = "C:\\a\\b.txt";
    b.netName = "\\\\srv\\share";
    b.suffix = "b.txt";
    b.description = "desc";
    b.relativePath = "..\\b.txt";
    b.arguments = "-x";
    b.idListSize = 12;
    return b.build();
}

QByteArray fuzzMp3(int id3Version) {
    const Mp3Builder::Header h{.mode = 3};
    const QByteArray tag = Mp3Builder::id3v2(id3Version, {{"TIT2", Mp3Builder::text("t")}, {"TPE1", Mp3Builder::utf16("a")}}, 8);
    return tag + Mp3Builder::xingFrame(h, 9) + Mp3Builder::frames(h, 8) + Mp3Builder::id3v1("t", "a", "b", "1999", "c", 1, 2);
}

QByteArray fuzzId3v2(int version) {
    using Mp3Builder::text;
    const QByteArray comment = version == 2 ? "COM" : "COMM", title = version == 2 ? "TT2" : "TIT2";
    return Mp3Builder::id3v2(version,
                             {{title, Mp3Builder::utf16("title")},
                              {comment, QByteArray("\x01" "eng\xFF\xFE\0\0\xFF\xFEx\0", 12)},
                              {version == 2 ? "TCO" : "TCON", text("(17)Rock")},
                              {"WXXX", QByteArray("\0d\0http://x/", 12)},
                              {"PCNT", QByteArray("\0\0\0\x05", 4)}},
                             16) +
           Mp3Builder::frames({}, 2);
}

void exerciseMp3(const QByteArray& bytes) {
    cMP3 mp3;
    mp3.readBytes(bytes);
    (void)mp3.FormattedTime();
    (void)mp3.Title();
    (void)mp3.GenreString();
}

void exerciseId3v2(const QByteArray& bytes) {
    cMP3ID3v2 v2;
    v2.readBytes(bytes);
    for (int32_t i = 1; i <= v2.FrameCount(); ++i) (void)v2.TagsInFrame(v2.Frame(i));
    (void)v2.Comment();
}

QByteArray fuzzFont() {
    SfntBuilder b;
    b.fsSelection = 0x21;
    b.names = {SfntBuilder::ms(1, "Fam"), SfntBuilder::ms(2, "Bold"), {1, 0, 0, 4, "Mac"}, SfntBuilder::ms(4, "?x", 0x407)};
    return b.build();
}

QByteArray fuzzExif(bool big) {
    using ExifBuilder::longs;
    return ExifBuilder::block({{0, 0x010F, 2, QByteArray("Make\0", 5)},
                               {0, 0x011A, 5, longs({72, 1}, big)},
                               {2, 0x9204, 10, longs({uint32_t(-1), 3}, big)},
                               {3, 0x0002, 5, longs({1, 1, 2, 1, 3, 100}, big)},
                               {4, 0x0001, 2, QByteArray("R98\0", 4)}},
                              big);
}

void exerciseExif(const QByteArray& bytes) {
    ImageProperties p;
    p.loadPropertyBytes(bytes);
    for (uint32_t id : p.NewEnum()) (void)p.GetItem(id);
}

void runFuzz(const char* name, const QList<QByteArray>& seeds, const std::function<void(const QByteArray&)>& reader) {
    const char* iterText = std::getenv("KAVRIX_FUZZ_ITERATIONS");
    const char* seedText = std::getenv("KAVRIX_FUZZ_SEED");
    const unsigned long iterations = iterText ? std::strtoul(iterText, nullptr, 10) : 1000;
    const unsigned long seed = seedText ? std::strtoul(seedText, nullptr, 10) : 20260101;
    std::printf("fuzz %s iterations=%lu seed=%lu\n", name, iterations, seed);
    std::mt19937 rng{static_cast<uint32_t>(seed)};
    for (const QByteArray& s : seeds) reader(s);
    for (unsigned long i = 0; i < iterations; ++i) reader(mutate(seeds[qsizetype(i % seeds.size())], rng));
}
}  // namespace

TEST(FormatFuzz, PeImage) { runFuzz("PeImage", {fuzzPeImage(false), fuzzPeImage(true)}, exercisePe); }

TEST(FormatFuzz, ModuleResources) { runFuzz("ModuleResources", {fuzzPeImage(false)}, exerciseResources); }

TEST(FormatFuzz, VersionBlock) { runFuzz("VersionBlock", {fuzzVersionBlock()}, exerciseVersionBlock); }

TEST(FormatFuzz, Shortcut) {
    runFuzz("Shortcut", {fuzzShortcut()}, [](const QByteArray& b) { (void)ShellLink::parse(b); });
}

TEST(FormatFuzz, Mp3) { runFuzz("Mp3", {fuzzMp3(3), fuzzMp3(4)}, exerciseMp3); }

TEST(FormatFuzz, Id3v2) { runFuzz("Id3v2", {fuzzId3v2(2), fuzzId3v2(3), fuzzId3v2(4)}, exerciseId3v2); }

TEST(FormatFuzz, TrueType) {
    runFuzz("TrueType", {fuzzFont()}, [](const QByteArray& b) {
        CFontPreview f;
        f.readBytes(b);
        (void)f.FamilyName();
        (void)f.fullName();
    });
}

TEST(FormatFuzz, FontInfo) {
    runFuzz("FontInfo", {fuzzFont()}, [](const QByteArray& b) {
        cFont f;
        f.readBytes(b);
        (void)f.rowsOfInfo();
    });
}

TEST(FormatFuzz, ExifItems) { runFuzz("ExifItems", {fuzzExif(false), fuzzExif(true)}, exerciseExif); }
