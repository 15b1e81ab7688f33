/*
 * Lays out the file as ELF header, two program headers, string table and dynamic section,
 * computing every offset before any byte is written. Both public methods go through image() and
 * differ in the type they pass, 3 or 2.
 */
#include "ElfBuilder.h"
#include <QtEndian>

QByteArray ElfBuilder::sharedObject(const QList<QByteArray>& needed, const QByteArray& runpath, quint16 machine) {
    return image(3, needed, runpath, machine);
}

QByteArray ElfBuilder::executable(const QList<QByteArray>& needed, quint16 machine) { return image(2, needed, QByteArray(), machine); }

QByteArray ElfBuilder::image(quint16 type, const QList<QByteArray>& needed, const QByteArray& runpath, quint16 machine) {
    // Offset 0 holds the empty string, so the first needed name is at 1.
    QByteArray strtab(1, '\0');
    QList<quint64> neededAt;
    for (const QByteArray& n : needed) {
        neededAt << quint64(strtab.size());
        strtab += n + '\0';
    }
    const quint64 runpathAt = quint64(strtab.size());
    if (!runpath.isEmpty()) strtab += runpath + '\0';
    const quint64 strOff = 64 + 2 * 56;
    quint64 dynOff = strOff + quint64(strtab.size());
    // Rounds up to 8 bytes: with "libc.so.6" alone the table takes 11 bytes, 176 + 11 = 187, and
    // the dynamic section starts at 192.
    dynOff = (dynOff + 7) & ~quint64(7);
    QByteArray dyn;
    auto entry = [&](quint64 tag, quint64 val) {
        char b[16];
        qToLittleEndian(tag, b);
        qToLittleEndian(val, b + 8);
        dyn.append(b, 16);
    };
    for (quint64 at : neededAt) entry(1, at);
    if (!runpath.isEmpty()) entry(29, runpathAt);
    // The string table's address equals its file offset, because the loaded segment maps offset 0
    // to address 0.
    entry(5, strOff);
    // The null entry ends the dynamic section for readers that don't go by its size.
    entry(0, 0);
    const quint64 total = dynOff + quint64(dyn.size());
    QByteArray out(static_cast<qsizetype>(total), '\0');
    auto put16 = [&](qsizetype at, quint16 v) { qToLittleEndian(v, out.data() + at); };
    auto put32 = [&](qsizetype at, quint32 v) { qToLittleEndian(v, out.data() + at); };
    auto put64 = [&](qsizetype at, quint64 v) { qToLittleEndian(v, out.data() + at); };
    out.replace(0, 7, QByteArray("\x7f" "ELF\x02\x01\x01", 7));
    put16(16, type);
    put16(18, machine);
    put32(20, 1);
    put64(32, 64);
    put16(52, 64);
    put16(54, 56);
    put16(56, 2);
    // PT_LOAD over the whole file, then PT_DYNAMIC.
    put32(64, 1);
    put64(64 + 8, 0);
    put64(64 + 16, 0);
    put64(64 + 32, total);
    put64(64 + 40, total);
    put32(120, 2);
    put64(120 + 8, dynOff);
    put64(120 + 16, dynOff);
    put64(120 + 32, quint64(dyn.size()));
    out.replace(static_cast<qsizetype>(strOff), strtab.size(), strtab);
    out.replace(static_cast<qsizetype>(dynOff), dyn.size(), dyn);
    return out;
}
