// Mutates valid fixtures (bit flips, bytes 00/FF/7F/80, length fields 0/1/max, truncation,
// repeated runs) and runs every reader over them: none may read past its bytes (the sanitizer
// build catches that) or take more than a bound of processor time on one input (so a path that
// is not linear in its input fails instead of passing slowly). KAVRIX_FUZZ_ITERATIONS,
// KAVRIX_FUZZ_SEED and KAVRIX_FUZZ_INPUT_MS (the bound) set the run; the lines printed name them
// and the slowest input, so a failure can be replayed.
#include "files/formats/CFontPreview.h"
#include "files/formats/CompoundFile.h"
#include "files/formats/FileSource.h"
#include "files/formats/GroupIcons.h"
#include "files/formats/IniOutline.h"
#include "files/formats/ImageProperties.h"
#include "files/formats/PeResources.h"
#include "files/formats/PropertySet.h"
#include "files/formats/RtfDocument.h"
#include "files/formats/WmfRecords.h"
#include "files/formats/WordText.h"
#include "files/formats/XmlOutline.h"
#include "files/formats/cFont.h"
#include "files/formats/cMP3.h"
#include "files/formats/cMP3ID3v2.h"
#include "support/CfbBuilder.h"
#include "files/formats/VersionBlock.h"
#include "files/formats/cSysRes.h"
#include "files/formats/clsPEInfo.h"
#include "files/formats/mResource.h"
#include "platform/CabinetReader.h"
#include "platform/PifFile.h"
#include "platform/ShellLink.h"
#include "platform/ZipEngine.h"
#include "platform/ArchiveMaker.h"
#include "support/TestDir.h"
#include "support/ExifBuilder.h"
#include "support/LnkBuilder.h"
#include "support/Mp3Builder.h"
#include "support/PeBuilder.h"
#include "support/SfntBuilder.h"
#include <QTextDocument>
#include <QtEndian>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace {
// The thirteen words follow the fixed version record of Windows resources, where 0x00010002 and
// 0x00030004 read as file version 1.2.3.4. 0x04B00409 is the translation pair, code page 04B0
// above language 0409, and the string table key 040904B0 spells the same pair with the language
// first. The exercise functions look strings up under that key, so the key and those lookups must
// change together.
QByteArray fuzzVersionBlock() {
    std::array<uint32_t, 13> fixed{0, 0, 0x00010002, 0x00030004, 0, 0, 0x3F, 1, 0x40004, 1, 0, 1, 2};
    return PeBuilder::versionBlock(fixed, 0x04B00409, "040904B0", {{"CompanyName", "Brellum"}, {"FileVersion", "1.2"}});
}

// One image takes the readers through several branches. One import has an empty name and just the
// number 7, and of the three exported functions indexes 0 and 2 have names while index 1 has none.
// The type 16 resource carries a full version block because exerciseResources goes on to parse it;
// the icon and the icon group hold one byte each.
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

// Works on its own copy, so the seed stays intact for later rounds. Every choice is a plain
// remainder of the generator's output, not a standard distribution, whose results differ between
// libraries; the same seed therefore gives the same inputs everywhere.
QByteArray mutate(QByteArray b, std::mt19937& rng) {
    if (b.isEmpty()) return b;
    // The size must not be 0, since it is the divisor. The callers below keep to this through the
    // empty checks before and inside the loop.
    auto pick = [&](qsizetype n) { return qsizetype(rng() % uint32_t(n)); };
    const int steps = 1 + int(rng() % 4);
    // One to four changes pile up on the same bytes. The size is tested again before each step
    // because a truncation may have left nothing to pick from.
    for (int s = 0; s < steps && !b.isEmpty(); ++s) {
        switch (rng() % 6) {
        case 0: b[pick(b.size())] ^= char(1 << (rng() % 8)); break;
        case 1: {
            static const char kBytes[] = {'\x00', '\xFF', '\x7F', '\x80'};
            b[pick(b.size())] = kBytes[rng() % 4];
            break;
        }
        case 2: {  // a length or count field: 0, 1 or the largest value
            // Clearing the lowest bit puts the field at an even offset, where the 16-bit and
            // 32-bit fields of many formats start. With fewer than four bytes left from there the
            // step changes nothing, but it still counts as one of the steps.
            const qsizetype at = pick(b.size()) & ~qsizetype(1);
            if (at + 4 > b.size()) break;
            static const uint32_t kValues[] = {0, 1, 0xFFFFFFFFu, 0x7FFFFFFFu, 0xFFFF};
            qToLittleEndian(kValues[rng() % 5], b.data() + at);
            break;
        }
        // The new length lies between 0 and one less than the old, so this step shortens the input
        // each time and can empty it.
        case 3: b.truncate(pick(b.size())); break;
        case 4: {  // repeat a run in place
            const qsizetype from = pick(b.size()), len = 1 + pick(std::min<qsizetype>(64, b.size() - from));
            const qsizetype to = pick(b.size());
            // The run to copy is taken whole even where it overlaps the end, so the array can
            // grow. With 100 bytes, from 90, len 8 and to 95, the last five bytes are replaced by
            // eight and the size becomes 103.
            b.replace(to, std::min(len, b.size() - to), b.mid(from, len));
            break;
        }
        default: b[pick(b.size())] = char(rng()); break;
        }
    }
    return b;
}

// An image that LoadBytes refuses counts as handled. Otherwise the module names found first drive
// the function lookups, so a damaged name is also used as a search key. Results are dropped
// throughout: what is tested is that the calls return within the bound.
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

// Walks the three levels of a resource tree, type, name and language, down to the data, then opens
// the version resource as a second parser fed from the first.
void exerciseResources(const QByteArray& bytes) {
    clsPEInfo pe;
    if (!pe.LoadBytes(bytes)) return;
    const PeResources tree(pe);
    // Every directory once, as the program's readers walk the tree.
    std::set<uint32_t> seen;
    for (const PeResources::Entry& t : tree.entries()) {
        // The set is shared by both levels, so a changed offset that leads to a directory already
        // listed is skipped. Without it, entries pointing at a common directory would multiply the
        // work of this loop and the time would no longer measure the reader.
        if (!seen.insert(t.offset).second) continue;
        for (const PeResources::Entry& n : tree.entries(t.offset)) {
            if (!seen.insert(n.offset).second) continue;
            for (const PeResources::Entry& l : tree.entries(n.offset)) (void)tree.data(l);
        }
    }
    if (const auto v = tree.find(16)) {
        // The bytes are copied into an array of their own, with the length the resource entry
        // gives, so the block is parsed apart from the image around it.
        const VersionBlock block(QByteArray(reinterpret_cast<const char*>(v->data()), qsizetype(v->size())));
        (void)block.fixedRecord();
        (void)block.firstTranslation();
        (void)block.string("040904B0", "CompanyName");
    }
}

// Takes the block without an image around it. In exerciseResources a change often hits headers and
// the block is never reached; here each change lands in the block itself.
void exerciseVersionBlock(const QByteArray& bytes) {
    const VersionBlock block(bytes);
    (void)block.fixedRecord();
    (void)block.firstTranslation();
    (void)block.string("040904b0", "FileVersion");
}

// Sets a local path and a network name together, with an item list and several strings. In a
// shortcut these sections follow one another, each start depending on the sizes before it, so one
// damaged length shifts all that comes after.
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

// The order of the parts matters: an ID3v2 tag is looked for at the front, and an ID3v1 tag must
// be the last 128 bytes of the file. Between them stand the Xing frame and the plain audio frames,
// all built from the same header settings.
QByteArray fuzzMp3(int id3Version) {
    const Mp3Builder::Header h{.mode = 3};
    const QByteArray tag = Mp3Builder::id3v2(id3Version, {{"TIT2", Mp3Builder::text("t")}, {"TPE1", Mp3Builder::utf16("a")}}, 8);
    return tag + Mp3Builder::xingFrame(h, 9) + Mp3Builder::frames(h, 8) + Mp3Builder::id3v1("t", "a", "b", "1999", "c", 1, 2);
}

QByteArray fuzzId3v2(int version) {
    using Mp3Builder::text;
    // Version 2 of the tag has three-letter frame ids, so title, comment and genre take their
    // short names there.
    const QByteArray comment = version == 2 ? "COM" : "COMM", title = version == 2 ? "TT2" : "TIT2";
    // The byte counts are given because the values contain NULs, at which a plain literal would
    // end. The comment's literal is split after \x01 since a hex escape takes all hex digits that
    // follow, and the e of "eng" is one. Its content is UTF-16: a byte order mark and an empty
    // description, then a second mark and the text "x".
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
    // Frames are numbered from 1 to FrameCount inclusive. The id read from the damaged tag is
    // passed straight back as a lookup key, whatever bytes it holds.
    for (int32_t i = 1; i <= v2.FrameCount(); ++i) (void)v2.TagsInFrame(v2.Frame(i));
    (void)v2.Comment();
}

QByteArray fuzzFont() {
    SfntBuilder b;
    // 0x21 sets bit 0, italic, and bit 5, bold. The name records cover family, style and full
    // name, the last one both on the Macintosh platform and under the German language id 0x407, so
    // a reader has to choose between records.
    b.fsSelection = 0x21;
    b.names = {SfntBuilder::ms(1, "Fam"), SfntBuilder::ms(2, "Bold"), {1, 0, 0, 4, "Mac"}, SfntBuilder::ms(4, "?x", 0x407)};
    return b.build();
}

// Each entry gives a directory, a tag, a value type and the value. Type 10 is a signed fraction,
// so uint32_t(-1) over 3 stands for -1/3. Values longer than four bytes are kept elsewhere and
// reached through an offset; here just "R98" with its NUL fits into the entry. The flag picks the
// byte order.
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
    // The ids come from the damaged directories themselves, so each item that was accepted on
    // loading is also decoded.
    for (uint32_t id : p.NewEnum()) (void)p.GetItem(id);
}

// The 64 pixel bytes are handed over separately from the directory entries. Of the values, just
// the width, a single short, fits into its entry; the three 8-bit sample sizes already take six
// bytes and need an offset.
QByteArray fuzzTiff(bool big) {
    using ExifBuilder::longs;
    using ExifBuilder::shorts;
    return ExifBuilder::tiffAfterPixels(QByteArray(64, '\x80'),
                                        {{0, 0x0100, 3, shorts({4}, big)},
                                         {0, 0x0102, 3, shorts({8, 8, 8}, big)},
                                         {0, 0x010F, 2, QByteArray("Make\0", 5)},
                                         {0, 0x011A, 5, longs({72, 1}, big)},
                                         {2, 0x9204, 10, longs({uint32_t(-1), 3}, big)},
                                         {3, 0x0002, 5, longs({1, 1, 2, 1, 3, 100}, big)}},
                                        big);
}

void exerciseTiff(const QByteArray& bytes) {
    ImageProperties p;
    // The second argument is what sets this apart from exerciseExif: the bytes are a whole TIFF
    // file here, not a bare Exif block.
    p.loadPropertyBytes(bytes, true);
    for (uint32_t id : p.NewEnum()) (void)p.GetItem(id);
}

// The two pieces differ in their flag, so both ways of storing text occur. The title gives the
// property set a value for exerciseCompound to read.
QByteArray fuzzCompound() {
    DocBuilder d;
    d.pieces = {{QStringLiteral("Hello\r"), true}, {QStringLiteral("World\r"), false}};
    d.title = QStringLiteral("T");
    return d.build();
}

void exerciseCompound(const QByteArray& bytes) {
    const CompoundFile cf(bytes);
    for (uint32_t i : cf.children()) {
        const std::optional<QByteArray> s = cf.stream(i);
        // The stream is tested first, so the entry is looked at just for children whose content
        // could be read. By convention, names of property set streams start with character 5. In
        // the summary set, property 2 is the title and 17 the thumbnail.
        if (s && cf.entry(i)->name.startsWith(QChar(5))) {
            if (const auto set = PropertySet::parse(*s)) {
                (void)set->text(2);
                (void)set->clip(17);
            }
        }
    }
}

// Counts the time the calling thread spends on a processor, including inside the kernel; waiting
// and the work of other threads are left out. One second and 500,000,000 nanoseconds give 1500.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// An unset variable gives the fallback. A set one is read as decimal up to the first other
// character, so "50x" gives 50 and text without digits gives 0. With 0 iterations runFuzz reads
// just the seeds and the crafted inputs.
unsigned long envNumber(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    return text ? std::strtoul(text, nullptr, 10) : fallback;
}

// `crafted` inputs are read once each, unmutated: hostile files too large to be worth mutating.
void runFuzz(const char* name, const QList<QByteArray>& seeds, const std::function<void(const QByteArray&)>& reader,
             const QList<QByteArray>& crafted = {}) {
    const unsigned long iterations = envNumber("KAVRIX_FUZZ_ITERATIONS", 1000);
    const unsigned long seed = envNumber("KAVRIX_FUZZ_SEED", 20260101);
    // Processor time, not wall time: a loaded machine does not make an input slow.
    const double boundMs = double(envNumber("KAVRIX_FUZZ_INPUT_MS", 2000));
    std::printf("fuzz %s iterations=%lu seed=%lu bound=%.0fms\n", name, iterations, seed, boundMs);
    // Each call starts a generator of its own, so a test run alone sees the same inputs as in the
    // full run. Within a test the generator runs on from input to input: to reach input 500 again,
    // the 500 before it must be generated too.
    std::mt19937 rng{static_cast<uint32_t>(seed)};
    double slowest = 0;
    long slowestInput = -1;
    // Runs one input and keeps the slowest. The bound is compared after the reader returns, and a
    // breach is recorded without leaving the function, so the summary line is still printed.
    const auto timed = [&](const QByteArray& input, long number) {
        const double start = threadCpuMs();
        reader(input);
        const double took = threadCpuMs() - start;
        if (took > slowest) {
            slowest = took;
            slowestInput = number;
        }
        EXPECT_LE(took, boundMs) << name << " input " << number << " (-1 - n: seed n) of " << input.size() << " bytes";
    };
    for (qsizetype k = 0; k < seeds.size(); ++k) timed(seeds[k], -1 - long(k));
    // The numbers go on below those of the seeds. With two seeds and two crafted inputs, the seeds
    // are -1 and -2 and the crafted ones -3 and -4, while mutated inputs count up from 0.
    for (qsizetype k = 0; k < crafted.size(); ++k) timed(crafted[k], -1 - long(seeds.size() + k));
    // Seeds take turns: with two of them, input 7 is made from the second. The loop ends at the
    // first failure of the test, including one inside a reader, so the input that failed is the
    // last one run. The remainder needs at least one seed.
    for (unsigned long i = 0; i < iterations && !::testing::Test::HasFailure(); ++i)
        timed(mutate(seeds[qsizetype(i % seeds.size())], rng), long(i));
    std::printf("fuzz %s inputs=%lld slowest=%.1fms (input %ld)\n", name,
                static_cast<long long>(seeds.size() + crafted.size()) + static_cast<long long>(iterations),
                slowest, slowestInput);
}

// Readers that take a file: each input is written to the same file first.
std::function<void(const QByteArray&)> throughFile(const TestDir& dir, const char* fileName,
                                                   const std::function<void(const QString&)>& reader) {
    const QString path = dir.path(fileName);
    // Path and reader are captured by value because the returned function outlives this call; the
    // directory has to live as long as that function is used. Writing the file happens inside the
    // timed call and counts towards the bound.
    return [path, reader](const QByteArray& bytes) {
        QFile f(path);
        // Truncation is needed because inputs differ in length and a short one would otherwise
        // keep the tail of the one before. If opening or writing fails, the reader is not called
        // and the recorded failure ends the run.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
        // Closing flushes what is still buffered, so the reader, which opens the path anew, finds
        // all the bytes.
        f.close();
        reader(path);
    };
}

// A file that cannot be opened gives an empty array, which mutate hands back unchanged.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A program with one icon and many icon groups whose name directory is then made to point back
// at itself from every entry but the last: a reader that lists the directory again for each
// name does square work.
QByteArray selfReferringIconGroups(int groups) {
    PeBuilder b;
    const QByteArray image(40, '\x11');
    b.resources = {{3, 1, {}, 0x409, image}};
    // The group header holds 0, type 1 and a count of 1. The 14-byte entry after it describes a 16
    // by 16 icon of 32 bits whose data is 40 bytes long (0x28) and has resource id 1, matching the
    // image above.
    QByteArray group("\0\0\1\0\1\0", 6);
    group += QByteArray("\x10\x10\0\0\1\0\x20\0", 8) + QByteArray("\x28\0\0\0\1\0", 6);
    for (int i = 1; i <= groups; ++i) b.resources.append({14, uint16_t(i), {}, 0x409, group});
    QByteArray bytes = b.build();
    clsPEInfo pe;
    // If the built image does not load or has no resource directory, it is returned as built,
    // without the loop.
    if (!pe.LoadBytes(bytes)) return bytes;
    uint64_t treeAt = 0;
    uint32_t treeSize = 0;
    if (!pe.directory(2, treeAt, treeSize)) return bytes;
    const PeResources tree(pe);
    for (const PeResources::Entry& t : tree.entries()) {
        if (t.named || t.id != 14) continue;
        const QList<PeResources::Entry> names = tree.entries(t.offset);
        // A directory has a 16-byte header and 8-byte entries whose second half is the offset,
        // with the top bit marking a subdirectory. For entry 0 the write lands 20 bytes into the
        // directory. With 6000 groups, listing it again for each entry would mean about 36 million
        // entries.
        for (qsizetype i = 0; i + 1 < names.size(); ++i)
            qToLittleEndian(0x80000000u | t.offset, bytes.data() + treeAt + t.offset + 16 + i * 8 + 4);
    }
    return bytes;
}

// A program whose every import descriptor names the same long module name, with the
// functions of each listed again: a reader that decodes the name for each descriptor, or scans
// the descriptors again for each module, does square work.
QByteArray sharedImportNames(int modules) {
    PeBuilder b;
    // The long name comes first, so its address can be read from descriptor 0 and copied to the
    // rest. Their own short names stay in the image but are no longer pointed to. With 3000
    // modules, decoding per descriptor would cost 600 million characters.
    b.imports.append({QByteArray(200000, 'M'), {{"F", 1}}, false});
    for (int i = 1; i < modules; ++i) b.imports.append({"m" + QByteArray::number(i) + ".dll", {{"F", 1}}, false});
    QByteArray bytes = b.build();
    clsPEInfo pe;
    uint64_t dir = 0;
    uint32_t size = 0;
    if (!pe.LoadBytes(bytes) || !pe.directory(1, dir, size)) return bytes;
    // An import descriptor is 20 bytes long and keeps the address of the module name at offset 12.
    const uint32_t longName = qFromLittleEndian<uint32_t>(bytes.constData() + dir + 12);
    for (int i = 1; i < modules; ++i) qToLittleEndian(longName, bytes.data() + dir + 20 * i + 12);
    return bytes;
}

// A program with the largest section table (65,535 entries, only the last one mapping any
// address) and an import list of 20,000 functions: a reader that walks the table for each
// address it maps does square work.
QByteArray manySections() {
    // The file is laid out by hand. Headers end at 312, where the section table starts; its 65,535
    // entries of 40 bytes run to 2,621,712, and rounding up to 4096 puts the data at 2,625,536.
    // The data block needs 128 bytes for descriptor and names, four for each thunk and four for
    // the closing zero.
    constexpr uint32_t kSections = 65535, kThunks = 20000, kRva = 0x100000, kNt = 0x40, kOptional = 0xE0;
    constexpr uint32_t kTable = kNt + 24 + kOptional, kData = (kTable + kSections * 40 + 0xFFF) & ~0xFFFu;
    constexpr uint32_t kSize = 128 + kThunks * 4 + 4;
    QByteArray b(kData + kSize, '\0');
    char* p = b.data();
    std::memcpy(p, "MZ", 2);
    qToLittleEndian<uint32_t>(kNt, p + 0x3C);
    qToLittleEndian<uint32_t>(0x4550, p + kNt);
    qToLittleEndian<uint16_t>(0x14C, p + kNt + 4);
    qToLittleEndian<uint16_t>(uint16_t(kSections), p + kNt + 6);
    qToLittleEndian<uint16_t>(kOptional, p + kNt + 20);
    qToLittleEndian<uint16_t>(0x10B, p + kNt + 24);
    qToLittleEndian<uint32_t>(16, p + kNt + 24 + 92);      // directory count
    qToLittleEndian<uint32_t>(kRva, p + kNt + 24 + 104);   // the import directory
    // The last entry maps address 0x100000 to the data block. The others stay zero and cover no
    // address, so a search from the front passes all 65,534 of them: for 20,000 functions that is
    // about 1.3 billion steps.
    const uint32_t last = kTable + (kSections - 1) * 40;
    qToLittleEndian<uint32_t>(kSize, p + last + 8);
    qToLittleEndian<uint32_t>(kRva, p + last + 12);
    qToLittleEndian<uint32_t>(kSize, p + last + 16);
    qToLittleEndian<uint32_t>(kData, p + last + 20);
    // The first thunk list field stays zero, leaving the one at offset 16 as the source. The next
    // descriptor is all zero and ends the list.
    qToLittleEndian<uint32_t>(kRva + 64, p + kData + 12);   // the module's name
    qToLittleEndian<uint32_t>(kRva + 128, p + kData + 16);  // its thunks
    std::memcpy(p + kData + 64, "A.dll", 5);
    std::memcpy(p + kData + 98, "fn", 2);
    // All thunks share one hint and name record at offset 96: two zero bytes for the hint, then
    // "fn" at 98.
    for (uint32_t i = 0; i < kThunks; ++i) qToLittleEndian<uint32_t>(kRva + 96, p + kData + 128 + 4 * i);
    return b;
}

// Writes the low byte first and keeps just the lowest bytes of each word: with width 2, 600
// becomes 58 02 and 0x6261 becomes the letters "ab".
QByteArray wmfWords(std::initializer_list<uint32_t> words, int width) {
    QByteArray b;
    for (uint32_t w : words) {
        for (int k = 0; k < width; ++k) b.append(char((w >> (8 * k)) & 0xFF));
    }
    return b;
}

// A placeable metafile: its header, a window extent, a polyline, a text record and the end.
QByteArray fuzzWmf() {
    QByteArray b = wmfWords({0x9AC6CDD7}, 4) + wmfWords({0, 0, 0, 600, 800, 1440}, 2) + wmfWords({0}, 4) + wmfWords({0}, 2);
    b += wmfWords({1, 9, 0x0300}, 2) + wmfWords({60}, 4) + wmfWords({0}, 2) + wmfWords({14}, 4) + wmfWords({0}, 2);
    b += wmfWords({5}, 4) + wmfWords({0x020C, 600, 800}, 2);
    // Record lengths count 16-bit words, including the two that hold the length. Here that is two,
    // the function number, the point count and three points of two words each, together 10.
    b += wmfWords({10}, 4) + wmfWords({0x0325, 3, 0, 0, 10, 10, 20, 0}, 2);
    b += wmfWords({7}, 4) + wmfWords({0x0521, 4, 0x6261, 0x6463, 5, 5}, 2);
    return b + wmfWords({3}, 4) + wmfWords({0}, 2);
}

// Fills fixed offsets of a zeroed record; the zeros left behind each text end it. The heading at
// 0x171, directly after the basic record, announces the extended data.
QByteArray fuzzPif() {
    QByteArray b(0x171 + 0x200, '\0');
    b.replace(0x02, 5, "Title");
    b.replace(0x24, 11, "C:\\RUN.EXE");
    b.replace(0x65, 6, "C:\\DOS");
    b.replace(0xA5, 3, "/x ");
    b.replace(0x171, 15, "MICROSOFT PIFEX");
    return b;
}
}  // namespace

TEST(FormatFuzz, PeImage) {
    // The two small images are mutated in turn, while the two large ones, built to provoke square
    // work, are read once each.
    runFuzz("PeImage", {fuzzPeImage(false), fuzzPeImage(true)}, exercisePe, {sharedImportNames(3000), manySections()});
}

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

TEST(FormatFuzz, TiffDirectories) { runFuzz("TiffDirectories", {fuzzTiff(false), fuzzTiff(true)}, exerciseTiff); }

TEST(FormatFuzz, CompoundFile) { runFuzz("CompoundFile", {fuzzCompound()}, exerciseCompound); }

TEST(FormatFuzz, WordText) {
    DocBuilder d;
    // The characters 0x13, 0x14 and 0x15 open, divide and close a Word field, and each 0x01 stands
    // for one of the two pictures. The literal is split before the 1, which would otherwise be
    // read as part of the escape \x14.
    d.pieces = {{QStringLiteral("A \x13 PAGE \x14") + QStringLiteral("1\x15 b\x01\r"), true}, {QStringLiteral("c\x0Bd\x01\r"), false}};
    d.pictures = {{1440, 2880}, {20, 40}};
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 A;}}x\\'e9\\u8364?\\par{\\pict\\picwgoal20\\pichgoal40 00}}";
    const QByteArray docx = "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
                            "<w:p><w:r><w:t>x</w:t><w:tab/></w:r></w:p></w:body></w:document>";
    // Each input goes to all three readers whatever its format, so each reader also meets files
    // meant for the others.
    runFuzz("WordText", {d.build(), rtf, docx}, [](const QByteArray& b) {
        (void)WordText::fromBytes(b);
        (void)WordText::fromOoxml(b);
        (void)WordText::fromOdf(b);
    });
}

TEST(FormatFuzz, GroupIcons) {
    TestDir dir;
    // Three groups are enough for mutation to work on the pattern that points back at itself; the
    // version with 6000 is read once to measure time.
    runFuzz("GroupIcons", {selfReferringIconGroups(3), fuzzPeImage(false)}, throughFile(dir, "p.exe", [](const QString& path) { (void)GroupIcons::icoFiles(path); }),
            {selfReferringIconGroups(6000)});
}

TEST(FormatFuzz, ZipListingAndExtraction) {
    TestDir dir;
    const QString seedPath = dir.path("seed.zip");
    // The members cover plain files, a folder and a link whose content is its target. The octal
    // modes carry the Unix file type: 040000 for the folder and 0120000 for the link.
    ASSERT_TRUE(ArchiveMaker::writeZip(seedPath, {{"a.txt", "alpha alpha alpha"},
                                                  {"sub/b.bin", QByteArray(3000, 'b')},
                                                  {"sub/", {}, 040755, {}, true},
                                                  {"link", "a.txt", 0120777},
                                                  {"old.txt", "old", 0100644, {}, false, 0, -86400}}));
    const QString target = dir.folder("out");
    runFuzz("ZipListingAndExtraction", {fileBytes(seedPath)}, throughFile(dir, "f.zip", [&](const QString& path) {
        ZipEngine zip;
        if (zip.open(path) != 0) return;
        for (const ZipMember& m : zip.members()) {
            QByteArray content;
            (void)zip.readMember(m.index, content, 1 << 20);
            QString out;
            // All members are read, but folders and links are not extracted, so what this loop
            // writes comes from members listed as plain files. All inputs share one target folder.
            if (!m.isFolder && !m.isLink) (void)zip.extractMember(m.name, target, true, out);
        }
    }));
}

TEST(FormatFuzz, Cabinet) {
    TestDir dir;
    const QString seedPath = dir.path("seed.cab");
    // A cabinet data block holds at most 32,768 unpacked bytes, so the 40,000-byte member has to
    // span at least two blocks.
    ASSERT_TRUE(ArchiveMaker::writeCabinet(seedPath, {{"a.txt", "alpha"}, {"sub/b.txt", QByteArray(40000, 'b')}, {"c.txt", "charlie"}}));
    runFuzz("Cabinet", {fileBytes(seedPath)}, throughFile(dir, "f.cab", [](const QString& path) {
        CabinetReader cab;
        if (cab.open(path) != 0) return;
        // The callback accepts each chunk and drops it, which makes the reader unpack the member
        // to its end.
        for (qsizetype i = 0; i < qsizetype(cab.members().size()); ++i)
            (void)cab.readMember(i, [](const char*, qsizetype) { return true; });
    }));
}

TEST(FormatFuzz, XmlOutline) {
    // Entity f refers to e twice, so "&f;" expands to "eeee". Changing one letter inside f can
    // make it refer to itself, which the parser must also get through.
    const QByteArray xml = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e \"ee\"><!ENTITY f \"&e;&e;\">]>"
                           "<r a=\"1\"><!-- c --><s b=\"2\">text &f;</s><t/><u><v>deep</v></u></r>";
    runFuzz("XmlOutline", {xml}, [](const QByteArray& b) { (void)XmlOutline::parse(b); });
}

TEST(FormatFuzz, IniOutline) {
    TestDir dir;
    // Includes a value with a second equals sign, both line endings, an empty section name and a
    // line with neither key nor value.
    const QByteArray ini = "[one]\nkey=value\nother = x=y\n; note\n[two]\r\nk2=v2\r\n[]\n=\n";
    // The eight characters take 16 bytes. They are copied in the machine's own byte order, which
    // agrees with the mark FF FE on little-endian machines.
    const QByteArray utf16 = QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(QStringLiteral("[s]\nk=v\n").utf16()), 16);
    runFuzz("IniOutline", {ini, utf16}, throughFile(dir, "f.ini", [](const QString& path) { (void)IniOutline::read(path); }));
}

TEST(FormatFuzz, RtfDocument) {
    // Puts nested groups, a colour table, an ignorable destination, a picture and a table row into
    // one document, so lost or added braces can make content of one kind land in another.
    const QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Times;}}{\\colortbl;\\red255\\green0\\blue0;}"
                           "\\pard\\b bold\\b0\\i it\\i0\\cf1 red\\'e9\\u8364?\\par{\\*\\ignored x}\\tab t{\\pict\\pngblip 00}"
                           "\\trowd\\cellx1000\\intbl a\\cell\\row}";
    runFuzz("RtfDocument", {rtf}, [](const QByteArray& b) {
        // A new document for each input keeps one result from affecting the next.
        QTextDocument doc;
        RtfDocument::read(b, doc);
    });
}

TEST(FormatFuzz, Pif) {
    runFuzz("Pif", {fuzzPif()}, [](const QByteArray& b) { (void)PifFile::parse(b); });
}

TEST(FormatFuzz, Wmf) {
    runFuzz("Wmf", {fuzzWmf()}, [](const QByteArray& b) {
        FileSource src;
        src.setBytes(b);
        (void)WmfRecords::list(src);
    });
}
