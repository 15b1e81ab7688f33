#include "platform/PifFile.h"

namespace {
constexpr qsizetype kHeadingAt = 0x171;

// A fixed-size field, cut at its first NUL and trimmed of the padding spaces DOS tools write.
QString pifField(const QByteArray& b, qsizetype at, qsizetype size) {
    QByteArray raw = b.mid(at, size);
    const qsizetype nul = raw.indexOf('\0');
    if (nul >= 0) raw.truncate(nul);
    const QString utf8 = QString::fromUtf8(raw);
    return (utf8.contains(QChar::ReplacementCharacter) ? QString::fromLatin1(raw) : utf8).trimmed();
}
}  // namespace

PifFile PifFile::parse(const QByteArray& bytes) {
    PifFile pif;
    if (bytes.size() < kHeadingAt + 16 || bytes.mid(kHeadingAt, 15) != QByteArrayLiteral("MICROSOFT PIFEX")) return pif;
    pif.valid = true;
    pif.title = pifField(bytes, 0x02, 30);
    pif.program = pifField(bytes, 0x24, 63);
    pif.workingDir = pifField(bytes, 0x65, 64);
    pif.parameters = pifField(bytes, 0xA5, 64);
    return pif;
}
