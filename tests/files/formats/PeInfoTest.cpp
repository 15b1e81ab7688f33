// The executable header reader on images the PE builder makes: headers and names, imports of
// PE32 and PE32+ images, exports, sections, checksums, and images damaged in the ways that
// must end a list instead of reading past the file.
#include "files/formats/clsPEInfo.h"
#include "support/PeBuilder.h"
#include "support/TestDir.h"
#include <QtEndian>
#include <gtest/gtest.h>

namespace {
PeBuilder peWithImports(bool pe64) {
    PeBuilder b;
    b.pe64 = pe64;
    b.imports = {
        {"KERNEL32.dll", {{"ExitProcess", 0x11}, {QByteArray(), 0x8005}, {"GetVersion", 7}}, false},
        {"user32.dll", {{"MessageBoxA", 3}}, false},
        {"kernel32.DLL", {{"Sleep", 9}}, false},
    };
    return b;
}

struct ImportRead {
    QStringList names;
    QList<uint16_t> numbers;
    int32_t count = -1;
};

ImportRead importsOf(const clsPEInfo& pe, const QString& module) {
    ImportRead r;
    pe.EnumerateImportedFunctions(module, r.names, r.numbers, r.count);
    return r;
}

void setU32(QByteArray& b, qsizetype at, uint32_t v) { qToLittleEndian(v, b.data() + at); }

uint32_t ownCheckSum(const QByteArray& b, qsizetype fieldAt) {
    uint64_t sum = 0;
    for (qsizetype i = 0; i < b.size(); i += 2) {
        uint32_t lo = uint8_t(b[i]), hi = i + 1 < b.size() ? uint8_t(b[i + 1]) : 0;
        if (i >= fieldAt && i < fieldAt + 4) lo = hi = 0;
        sum += lo | hi << 8;
    }
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return uint32_t(sum) + uint32_t(b.size());
}
}  // namespace

TEST(PeInfo, RejectsWhatIsNoImageAndStaysEmpty) {
    const QByteArray good = PeBuilder().build();
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    QList<Case> cases = {{"text", QByteArray("just some text, not a program at all, long enough to pass 64 bytes.")},
                         {"empty", QByteArray()},
                         {"headers cut", good.left(PeBuilder::kNtOffset + 30)}};
    QByteArray b = good;
    b[0] = 'Z';
    cases.append({"no MZ", b});
    b = good;
    setU32(b, 0x3C, 0xFFFFFFF0u);
    cases.append({"e_lfanew past the end", b});
    b = good;
    b[PeBuilder::kNtOffset + 1] = 'X';
    cases.append({"no PE signature", b});
    b = good;
    b[PeBuilder::kNtOffset + 24] = 0x0C;
    cases.append({"unknown magic", b});
    b = good;
    qToLittleEndian<uint16_t>(0xFFFF, b.data() + PeBuilder::kNtOffset + 6);
    cases.append({"section table past the end", b});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clsPEInfo pe;
        ASSERT_TRUE(pe.LoadBytes(good));
        EXPECT_FALSE(pe.LoadBytes(c.bytes));  // a failed load also drops the previous image
        QStringList modules{"stale"};
        int32_t count = -1;
        pe.EnumerateImportedModules(modules, count);
        EXPECT_EQ(count, 0);
        EXPECT_TRUE(modules.isEmpty());
        QList<clsPEInfo::Row> table(2);
        pe.EnumerateSections(table);
        EXPECT_EQ(table.size(), 2);  // untouched without an image
        pe.EnumerateExportedFunctions(table, count);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(pe.Checksum(), 0u);
    }
}

TEST(PeInfo, LoadsFromAFileAndReadsHeaderFields) {
    TestDir dir;
    PeBuilder b;
    b.machine = 0x8664;
    b.subsystem = 3;
    b.linkerMajor = 14;
    b.linkerMinor = 29;
    b.osMajor = 0x8001;
    b.osMinor = 2;
    b.imageBase = 0x10000000;
    b.checkSum = 0x0001C0DE;
    const QString path = dir.file("prog.exe", b.build());
    clsPEInfo pe;
    EXPECT_EQ(pe.className(), "cIsPEInfo");
    EXPECT_FALSE(pe.Load(dir.path("missing.exe")));
    ASSERT_TRUE(pe.Load(path));
    EXPECT_EQ(pe.Machine(), 0x8664u);
    EXPECT_EQ(pe.MachineName(), "Unknown");
    EXPECT_EQ(pe.SubSystem(), "Win Console");
    EXPECT_EQ(pe.LinkerVer(), "14.29");
    EXPECT_EQ(pe.OSVer(), "32769.2");
    EXPECT_EQ(pe.ImageVer(), "1.2");
    EXPECT_EQ(pe.SubSystemVer(), "4.0");
    EXPECT_EQ(pe.PreferredBase(), 0x10000000u);
    EXPECT_EQ(pe.Checksum(), 0x0001C0DEu);
    EXPECT_EQ(pe.Sections(), 1u);
    EXPECT_EQ(pe.ImageSize(), uint32_t(b.build().size()));
    EXPECT_EQ(pe.characteristics(), "");
}

TEST(PeInfo, MachineAndSubsystemNames) {
    const QList<QPair<uint16_t, const char*>> machines = {
        {0x014C, "x86"},   {0x0162, "MIPS"}, {0x0169, "MIPS"}, {0x0184, "Alpha"},   {0x01A2, "SH3"},
        {0x01A4, "SH3E"},  {0x01A6, "SH4"},  {0x01C0, "ARM"},  {0x01F0, "PowerPC"}, {0xAA64, "Unknown"}};
    for (const auto& [value, name] : machines) {
        PeBuilder b;
        b.machine = value;
        clsPEInfo pe;
        ASSERT_TRUE(pe.LoadBytes(b.build()));
        EXPECT_EQ(pe.MachineName(), name) << value;
    }
    const QList<QPair<uint16_t, const char*>> subsystems = {
        {1, "Native"}, {2, "Win GUI"}, {3, "Win Console"}, {5, "OS/2 Console"},
        {7, "Posix Console"}, {9, "Win CE"}, {10, "Unknown"}, {0, "Unknown"}};
    for (const auto& [value, name] : subsystems) {
        PeBuilder b;
        b.subsystem = value;
        clsPEInfo pe;
        ASSERT_TRUE(pe.LoadBytes(b.build()));
        EXPECT_EQ(pe.SubSystem(), name) << value;
    }
}

TEST(PeInfo, ImportsOfPe32AndPe32PlusImages) {
    for (bool pe64 : {false, true}) {
        SCOPED_TRACE(pe64 ? "PE32+" : "PE32");
        const PeBuilder b = peWithImports(pe64);
        clsPEInfo pe;
        ASSERT_TRUE(pe.LoadBytes(b.build()));
        EXPECT_EQ(pe.is64Bit(), pe64);
        EXPECT_EQ(pe.PreferredBase(), b.imageBase);
        QStringList modules;
        int32_t count = 0;
        pe.EnumerateImportedModules(modules, count);
        EXPECT_EQ(count, 3);
        EXPECT_EQ(modules, QStringList({"KERNEL32.dll", "user32.dll", "kernel32.DLL"}));

        // First matching descriptor only, compared without case; ordinal 0x8005 stays unsigned.
        // A PE32+ image's thunks are eight bytes wide: read four at a time, the list would end
        // after its first name, as the high half of a name's thunk is 0.
        const ImportRead k = importsOf(pe, "kernel32.dll");
        EXPECT_EQ(k.count, 3);
        EXPECT_EQ(k.names, QStringList({"ExitProcess", "", "GetVersion"}));
        EXPECT_EQ(k.numbers, QList<uint16_t>({0x11, 0x8005, 7}));
        const ImportRead u = importsOf(pe, "USER32.DLL");
        EXPECT_EQ(u.count, 1);
        EXPECT_EQ(u.names, QStringList({"MessageBoxA"}));
        const ImportRead none = importsOf(pe, "gdi32.dll");
        EXPECT_EQ(none.count, 0);
        EXPECT_TRUE(none.names.isEmpty());
    }
}

TEST(PeInfo, BoundImportReadsTheLookupTable) {
    PeBuilder b;
    b.imports = {{"MSVCRT.dll", {{"printf", 4}}, true}};
    clsPEInfo pe;
    ASSERT_TRUE(pe.LoadBytes(b.build()));
    const ImportRead r = importsOf(pe, "msvcrt.dll");
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.names, QStringList({"printf"}));
}

TEST(PeInfo, NoDirectoriesGiveEmptyLists) {
    clsPEInfo pe;
    ASSERT_TRUE(pe.LoadBytes(PeBuilder().build()));
    QStringList modules;
    int32_t count = -1;
    pe.EnumerateImportedModules(modules, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(importsOf(pe, "kernel32.dll").count, 0);
    QList<clsPEInfo::Row> table(3);
    pe.EnumerateExportedFunctions(table, count);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(table.isEmpty());
}

TEST(PeInfo, ExportsFillRowsByOrdinal) {
    PeBuilder b;
    b.exportBase = 1;
    b.exportFunctions = 5;
    b.exports = {{"?Alpha@@YAXXZ", 0}, {"Gamma", 2}, {"?Open@File@@QAEHPBD@Z", 3}, {"?Broken@@Y", 4}, {"OutOfRange", 7},
                 {"AfterIt", 1}};
    clsPEInfo pe;
    ASSERT_TRUE(pe.LoadBytes(b.build()));
    QList<clsPEInfo::Row> table;
    int32_t count = 0;
    pe.EnumerateExportedFunctions(table, count);
    ASSERT_EQ(count, 5);
    // C++ names read undecorated, in full; a plain name and one that cannot be read stay as
    // stored; a name pointing past the table ends the names, so row 1 keeps no name.
    EXPECT_EQ(table[0], (clsPEInfo::Row{"void __cdecl Alpha(void)", "00001 (&H1)", "0"}));
    EXPECT_EQ(table[1], (clsPEInfo::Row{"", "00002 (&H2)", ""}));
    EXPECT_EQ(table[2], (clsPEInfo::Row{"Gamma", "00003 (&H3)", "1"}));
    EXPECT_EQ(table[3], (clsPEInfo::Row{"public: int __thiscall File::Open(char const *)", "00004 (&H4)", "2"}));
    EXPECT_EQ(table[4], (clsPEInfo::Row{"?Broken@@Y", "00005 (&H5)", "3"}));
    EXPECT_EQ(clsPEInfo::ordinalText(300), "00300 (&H12C)");
    EXPECT_EQ(clsPEInfo::ordinalText(123456), "123456 (&H1E240)");
}

TEST(PeInfo, SectionTableAndCharacteristicsTexts) {
    const QList<QPair<uint32_t, const char*>> flags = {
        {0, ""},
        {0x60000020, "Contains executable code/Can execute/Can be read"},
        {0xC0000040, "Contains Initialized Data/Can be read/Can be written"},
        {0x00300080, "Contains Uninitialized Data/Align 4 bytes"},
        {0x00800000, ""},  // an alignment value outside the table adds nothing
        {0x1F701000, "Contains COMDAT data/Align 64 bytes/Extended relocations/Discardable/Not cached/Not paged/Shared"},
    };
    for (const auto& [value, text] : flags) EXPECT_EQ(clsPEInfo::SectionCharacteristicsText(value), text) << value;

    PeBuilder b;
    b.sectionFlags = 0x40000040;
    QByteArray img = b.build();
    setU32(img, b.sectionHeaderOffset() + 16, 1234567);  // raw size: shown, never followed
    clsPEInfo pe;
    ASSERT_TRUE(pe.LoadBytes(img));
    QList<clsPEInfo::Row> table;
    pe.EnumerateSections(table);
    ASSERT_EQ(table.size(), 1);
    EXPECT_EQ(table[0][0], QString::fromLatin1(".rdata\0\0", 8));
    EXPECT_EQ(table[0][1], "Contains Initialized Data/Can be read");
    EXPECT_EQ(table[0][2], "1,234,567");  // grouped under the tests' C locale too
}

// An address maps through the first section in the table whose range holds it, whether the
// ranges overlap, nest or are empty.
TEST(PeInfo, AddressesMapThroughTheFirstSectionHoldingThem) {
    QByteArray img(0x2000, '\0');
    const auto put = [&](uint32_t at, uint32_t v) { qToLittleEndian(v, img.data() + at); };
    img[0] = 'M';
    img[1] = 'Z';
    put(0x3C, 0x40);
    put(0x40, 0x4550);
    qToLittleEndian<uint16_t>(4, img.data() + 0x46);     // sections
    qToLittleEndian<uint16_t>(0xE0, img.data() + 0x54);  // optional header size
    qToLittleEndian<uint16_t>(0x10B, img.data() + 0x58);
    // Virtual address, raw size, raw offset of each section, in table order.
    const uint32_t sections[][3] = {{0x2000, 0x100, 0x400}, {0x1000, 0x2000, 0x800}, {0x2080, 0x10, 0x600}, {0x5000, 0, 0x600}};
    for (uint32_t i = 0; i < 4; ++i) {
        const uint32_t h = 0x40 + 24 + 0xE0 + i * 40;
        put(h + 12, sections[i][0]);
        put(h + 16, sections[i][1]);
        put(h + 20, sections[i][2]);
    }
    clsPEInfo pe;
    ASSERT_TRUE(pe.LoadBytes(img));
    const QList<QPair<uint32_t, int64_t>> cases = {
        {0x0FFF, -1},   {0x1000, 0x800}, {0x1FFF, 0x17FF}, {0x2000, 0x400},  {0x2085, 0x485},
        {0x20FF, 0x4FF}, {0x2100, 0x1900}, {0x2FFF, -1 /* past the file */}, {0x3000, -1}, {0x5000, -1},
    };
    for (const auto& [rva, offset] : cases) EXPECT_EQ(pe.rvaToOffset(rva), offset) << std::hex << rva;
}

TEST(PeInfo, RealCheckSumMatchesOurOwnSum) {
    for (int extra : {0, 1}) {  // an odd length adds its last byte as a word
        PeBuilder b = peWithImports(false);
        b.checkSum = 0xDEADBEEF;  // left out of the sum
        QByteArray img = b.build();
        img.append(QByteArray(extra, '\x7F'));
        clsPEInfo pe;
        ASSERT_TRUE(pe.LoadBytes(img));
        EXPECT_EQ(pe.RealCheckSum(), ownCheckSum(img, b.optionalHeaderOffset() + 64)) << extra;
        EXPECT_EQ(pe.Checksum(), 0xDEADBEEFu);
    }
}

TEST(PeInfo, HostileTablesEndTheirLists) {
    // An import descriptor array that runs to the end of the file without a Name of 0.
    {
        PeBuilder b = peWithImports(false);
        QByteArray img = b.build();
        const uint32_t dirRva = qFromLittleEndian<uint32_t>(img.constData() + b.dataDirectoryOffset(1));
        const qsizetype dirOff = PeBuilder::kSectionRaw + (dirRva - PeBuilder::kSectionRva);
        img.truncate(dirOff + 30);  // the section claims more than the file holds
        clsPEInfo pe;
        ASSERT_TRUE(pe.LoadBytes(img));
        QStringList modules;
        int32_t count = 0;
        pe.EnumerateImportedModules(modules, count);
        EXPECT_EQ(count, 1);
        EXPECT_EQ(modules.value(0), "");  // its name lay past the end
    }
    // A thunk pointing outside every section ends the function list.
    {
        PeBuilder b;
        b.imports = {{"A.dll", {{"One", 1}, {"Two", 2}}, false}};
        QByteArray img = b.build();
        const QByteArray two("\0\0Two", 5);
        const qsizetype hint = img.indexOf(QByteArray("One")) - 2;
        const uint32_t oneRva = PeBuilder::kSectionRva + uint32_t(hint - PeBuilder::kSectionRaw);
        const qsizetype thunk = img.lastIndexOf(QByteArray(reinterpret_cast<const char*>(&oneRva), 4));
        ASSERT_GT(thunk, 0);
        setU32(img, thunk + 4, 0x7FFF0000u);
        clsPEInfo pe;
        ASSERT_TRUE(pe.LoadBytes(img));
        const ImportRead r = importsOf(pe, "a.dll");
        EXPECT_EQ(r.names, QStringList({"One"}));
        EXPECT_EQ(r.count, 1);
    }
    // Huge export counts: rows capped, name tables read only as far as the file holds them.
    {
        PeBuilder b;
        b.exportBase = 1;
        b.exportFunctions = 0x7FFFFFFF;
        b.exports = {{"First", 0}};
        QByteArray img = b.build();
        const uint32_t dirRva = qFromLittleEndian<uint32_t>(img.constData() + b.dataDirectoryOffset(0));
        setU32(img, PeBuilder::kSectionRaw + (dirRva - PeBuilder::kSectionRva) + 24, 0xFFFFFFFFu);
        clsPEInfo pe;
        ASSERT_TRUE(pe.LoadBytes(img));
        QList<clsPEInfo::Row> table;
        int32_t count = 0;
        pe.EnumerateExportedFunctions(table, count);
        EXPECT_EQ(count, 65536);
        EXPECT_EQ(table[0][0], "First");
    }
}
