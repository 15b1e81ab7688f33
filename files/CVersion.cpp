/*
 * Reads the version resource of a PE file once and answers questions about it from memory. Create
 * walks from the image to its version resource, then to the fixed record and the first
 * translation, and stores the results together at the end, so a failure at any step leaves the
 * object empty. A non-empty block is the sign that a file is loaded. Text getters search the
 * stored block on each call, while the numeric ones read m_fixed, which holds the 13 words of the
 * fixed record in their stored order.
 */
#include "files/CVersion.h"
#include "core/DoEvents.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "files/formats/PeResources.h"
#include "files/formats/VersionBlock.h"
#include "files/formats/clsPEInfo.h"
#include "platform/DayCount.h"

namespace {
constexpr uint16_t kRtVersion = 16;
}

CVersion::CVersion() : cObject(QStringLiteral("cVersion")) {}

CVersion::~CVersion() {
    // Late in shutdown the trace object is gone: then nothing is recorded.
    if (ProcessContext::trace()) clearAllObjects(className() + QStringLiteral("Class_Terminate"));
}

void CVersion::clearAllObjects(const QString& callerTrace) {
    Proc p(className() + QStringLiteral("clearAllObjects") + QStringLiteral(" Called By: ") + callerTrace);
    // Emptying the block is enough to make loaded() false, and the text getters then answer with
    // empty strings.
    p.step(1, [&] { m_block.clear(); });
}

void CVersion::ResetVersion() {
    m_fileName.clear();
    m_table.clear();
    m_block.clear();
    m_fixed.fill(0);
}

void CVersion::ExeName(const QString& fullPath) {
    ResetVersion();
    Create(fullPath);
}

void CVersion::Create(const QString& fullPath) {
    // Clearing first means that a file without version data does not show the values of the file
    // before it.
    ResetVersion();
    clsPEInfo pe;
    if (!pe.Load(fullPath)) return;
    const auto resource = PeResources(pe).find(kRtVersion);
    DoEvents();
    if (!resource) return;
    const QByteArray block(reinterpret_cast<const char*>(resource->data()), qsizetype(resource->size()));
    const VersionBlock version(block);
    const auto fixed = version.fixedRecord();
    const auto translation = version.firstTranslation();
    if (!fixed || !translation) return;  // no translation table counts as no version data
    DoEvents();
    // The fields are filled after the last DoEvents and the last early return, so neither an event
    // handler nor a failed read meets a half-filled object.
    m_block = block;
    m_fixed = *fixed;
    // The low word is the language and the high word the code page: 0x04B00409 gives "0409" and
    // "04B0", joined to "040904B0", the name of the string table that value() searches.
    m_table = FmtHex(LoWord(*translation), 4) + FmtHex(HiWord(*translation), 4);
    m_fileName = fullPath;
}

QString CVersion::value(const QString& name) const {
    if (!loaded()) return {};
    return VersionBlock(m_block).string(m_table, name).value_or(QString());
}

QString CVersion::fourPart(uint32_t high, uint32_t low) const {
    if (!loaded()) return {};
    // Each word holds two parts, the high half first: 0x000A0000 and 0x4A610001 give
    // "10.0.19041.1".
    return QStringLiteral("%1.%2.%3.%4").arg(HiWord(high)).arg(LoWord(high)).arg(HiWord(low)).arg(LoWord(low));
}

QString CVersion::BuildString() const {
    if (!loaded()) return {};
    // The order of the words is the order of the flag bits, from bit 0 up. Several can be set:
    // 0x21 has bits 0 and 5 and gives "Debug SpecialBuild ", with the space at the end.
    static const char* const kWords[] = {"Debug ", "Prerelease ", "Patched ", "PrivateBuild ", "InfoInferred ", "SpecialBuild "};
    QString t;
    for (int bit = 0; bit < 6; ++bit)
        if (m_fixed[7] & (1u << bit)) t += QLatin1String(kWords[bit]);
    return t;
}

QString CVersion::ExeType() const {
    if (!loaded()) return {};
    static const char* const kDrivers[] = {":Printer", ":Keyboard", ":Language", ":Display", ":Mouse",
                                           ":Network", ":System",   ":Installable", ":Sound", ":Communications"};
    static const char* const kFonts[] = {":Raster", ":Vector", ":TrueType"};
    // The subtype counts from 1 and has a meaning only for drivers and fonts. The range tests
    // guard the table index, so type 3 with subtype 4 gives "Driver:Display" and with subtype 0
    // plain "Driver".
    const uint32_t sub = m_fixed[10];
    switch (m_fixed[9]) {
    case 1: return QStringLiteral("Application");
    case 2: return QStringLiteral("Dynamic Link Library");
    case 3: return QStringLiteral("Driver") + (sub >= 1 && sub <= 10 ? QLatin1String(kDrivers[sub - 1]) : QLatin1String());
    case 4: return QStringLiteral("Font") + (sub >= 1 && sub <= 3 ? QLatin1String(kFonts[sub - 1]) : QLatin1String());
    case 5: return QStringLiteral("VXD");
    case 7: return QStringLiteral("Static Library");
    default: return QStringLiteral("Unknown");
    }
}

QString CVersion::Environment() const {
    if (!loaded()) return {};
    static const char* const kLow[] = {"Windows (16-bit)", "PM (16-bit)", "PM (32-bit)", "Windows (32-bit)"};
    static const char* const kHigh[] = {" under MS-DOS", " under OS/2 (16-bit)", " under OS/2 (32-bit)", " under Windows-NT"};
    // The low word names the windowing layer and the high word the system beneath it; either may
    // be absent. 0x00040004 gives "Windows (32-bit) under Windows-NT", 0x00000004 only the first
    // half.
    const uint16_t lo = LoWord(m_fixed[8]), hi = HiWord(m_fixed[8]);
    QString t;
    if (lo >= 1 && lo <= 4) t += QLatin1String(kLow[lo - 1]);
    if (hi >= 1 && hi <= 4) t += QLatin1String(kHigh[hi - 1]);
    return t;
}

double CVersion::TimeStamp() const {
    // No loaded() test is needed: a reset record is all zeros and gives 0 below.
    const uint64_t fileTime = uint64_t(m_fixed[11]) << 32 | m_fixed[12];
    if (fileTime == 0) return 0;
    // 100-ns ticks since 1601 (UTC), shown as local time; milliseconds dropped.
    const qint64 unixSeconds = qint64(fileTime / 10000000) - 11644473600LL;
    return DayCount::fromUnixSeconds(unixSeconds);
}

QString CVersion::FmtHex(uint32_t value, uint16_t digits) {
    // Zeros are put in front and the right end is kept: 0x409 with 4 digits goes from "0000409" to
    // "0409". A value with more digits loses its leading ones.
    const QString text = QString(digits, QLatin1Char('0')) + QString::number(value, 16).toUpper();
    return text.right(digits);
}
