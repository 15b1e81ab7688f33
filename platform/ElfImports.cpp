/*
 * Decodes ELF headers by hand to learn a file's class, machine, needed libraries and library
 * search paths. read() loads the whole file and goes from the header to the program headers, the
 * dynamic section and the string table, returning what it has so far when a step cannot go on.
 * Multi-byte values pass through Image, which applies the file's own byte order, so programs built
 * for other machines can be read too. identify() is the cheap variant that stops after the machine
 * field.
 */
#include "platform/ElfImports.h"
#include "platform/PathText.h"
#include <QFile>
#include <cstring>
#include <elf.h>
#include <vector>

namespace ElfImportsDetail {

// Bounds-checked reads of a file held in memory, in the file's byte order.
struct Image {
    QByteArray data;
    bool big = false;
    bool wide = false;

    // Written with a subtraction because at + n could wrap around for huge values from the file.
    // With 100 bytes, at 90 and n 20, it compares 20 with 10 and refuses.
    bool has(quint64 at, quint64 n) const { return at <= quint64(data.size()) && n <= quint64(data.size()) - at; }
    // Does no range check of its own, so has() must come first. The bytes 01 02 give 513 in
    // little-endian order and 258 in big-endian.
    quint64 get(quint64 at, int bytes) const {
        quint64 v = 0;
        for (int i = 0; i < bytes; ++i) {
            const quint64 b = static_cast<uchar>(data.at(static_cast<qsizetype>(at + i)));
            v |= big ? b << (8 * (bytes - 1 - i)) : b << (8 * i);
        }
        return v;
    }
    // Empty when the offset is outside the file or no NUL follows before its end.
    QByteArray text(quint64 at) const {
        if (!has(at, 1)) return QByteArray();
        const char* start = data.constData() + at;
        const void* end = std::memchr(start, '\0', static_cast<size_t>(quint64(data.size()) - at));
        return end ? QByteArray(start, static_cast<const char*>(end) - start) : QByteArray();
    }
};

struct Load {
    quint64 vaddr, offset, filesz;
};

}

ElfImports ElfImports::read(const QByteArray& path) {
    using namespace ElfImportsDetail;
    ElfImports out;
    QFile file(PathText::decode(path));
    if (!file.open(QIODevice::ReadOnly)) return out;
    // Program files are small enough to read whole; a larger file is no program we list.
    if (file.size() < EI_NIDENT || file.size() > (qint64(1) << 31)) return out;
    Image img;
    img.data = file.readAll();
    const QByteArray& d = img.data;
    if (d.size() < EI_NIDENT || std::memcmp(d.constData(), ELFMAG, SELFMAG) != 0) return out;
    if (d.at(EI_CLASS) != ELFCLASS32 && d.at(EI_CLASS) != ELFCLASS64) return out;
    if (d.at(EI_DATA) != ELFDATA2LSB && d.at(EI_DATA) != ELFDATA2MSB) return out;
    img.wide = d.at(EI_CLASS) == ELFCLASS64;
    img.big = d.at(EI_DATA) == ELFDATA2MSB;
    // Width of an address or offset in this file; it also sets the size of a dynamic entry below.
    const int word = img.wide ? 8 : 4;
    const quint64 headerSize = img.wide ? sizeof(Elf64_Ehdr) : sizeof(Elf32_Ehdr);
    if (!img.has(0, headerSize)) return out;
    // From here on the file counts as ELF, even if a later step returns early with no libraries.
    out.isElf = true;
    out.elfClass = d.at(EI_CLASS);
    // The same place in both classes: 16 identification bytes and a 2-byte type come before it.
    out.machine = static_cast<int>(img.get(18, 2));
    const quint64 phoff = img.get(img.wide ? 32 : 28, word);
    const quint64 phentsize = img.get(img.wide ? 54 : 42, 2);
    const quint64 phnum = img.get(img.wide ? 56 : 44, 2);
    std::vector<Load> loads;
    quint64 dynOffset = 0, dynSize = 0;
    for (quint64 i = 0; i < phnum; ++i) {
        // The stride comes from the file's header rather than from a struct size.
        const quint64 at = phoff + i * phentsize;
        if (!img.has(at, img.wide ? 56 : 32)) break;
        const quint64 type = img.get(at, 4);
        // The positions differ by more than width: the 64-bit layout puts the flags right after
        // the type, which moves the offset to 8.
        const quint64 offset = img.get(at + (img.wide ? 8 : 4), word);
        const quint64 vaddr = img.get(at + (img.wide ? 16 : 8), word);
        const quint64 filesz = img.get(at + (img.wide ? 32 : 16), word);
        if (type == PT_LOAD) loads.push_back({vaddr, offset, filesz});
        if (type == PT_DYNAMIC) {
            dynOffset = offset;
            dynSize = filesz;
        }
    }
    // A statically linked program usually ends here, having no dynamic section.
    if (dynSize == 0) return out;
    // The dynamic section names addresses; the loaded segments map them to file offsets.
    auto fileOffset = [&](quint64 addr, quint64& at) {
        for (const Load& l : loads)
            if (addr >= l.vaddr && addr - l.vaddr < l.filesz) {
                // For a segment at address 0x1000, file offset 0x400 and size 0x200, address
                // 0x1080 maps to 0x480. Comparing with the size in the file leaves out memory that
                // has no bytes there.
                at = l.offset + (addr - l.vaddr);
                return true;
            }
        return false;
    };
    quint64 strtab = 0;
    bool haveStrtab = false;
    // Holds string table offsets, resolved only after the loop because the table's own entry may
    // come later than these.
    std::vector<quint64> needed;
    quint64 rpath = 0, runpath = 0;
    bool haveRpath = false, haveRunpath = false;
    const quint64 entry = 2 * word;
    for (quint64 at = dynOffset; at + entry <= dynOffset + dynSize && img.has(at, entry); at += entry) {
        const quint64 tag = img.get(at, word);
        const quint64 val = img.get(at + word, word);
        if (tag == DT_NULL) break;
        if (tag == DT_NEEDED) needed.push_back(val);
        else if (tag == DT_STRTAB) haveStrtab = fileOffset(val, strtab);
        else if (tag == DT_RPATH) { rpath = val; haveRpath = true; }
        else if (tag == DT_RUNPATH) { runpath = val; haveRunpath = true; }
    }
    if (!haveStrtab) return out;
    for (quint64 n : needed) {
        const QByteArray name = img.text(strtab + n);
        if (!name.isEmpty()) out.needed << name;
    }
    // Search paths are passed on as one unsplit string, with any $ORIGIN left unexpanded.
    if (haveRpath) out.rpath = img.text(strtab + rpath);
    if (haveRunpath) out.runpath = img.text(strtab + runpath);
    return out;
}

bool ElfImports::identify(const QByteArray& path, int& elfClass, int& machine) {
    QFile file(PathText::decode(path));
    if (!file.open(QIODevice::ReadOnly)) return false;
    ElfImportsDetail::Image img;
    // Twenty bytes reach just to the end of the machine field, at 18 and 2 long. The output
    // arguments are set only on success.
    img.data = file.read(20);
    const QByteArray& d = img.data;
    if (d.size() < 20 || std::memcmp(d.constData(), ELFMAG, SELFMAG) != 0) return false;
    if (d.at(EI_DATA) != ELFDATA2LSB && d.at(EI_DATA) != ELFDATA2MSB) return false;
    img.big = d.at(EI_DATA) == ELFDATA2MSB;
    elfClass = d.at(EI_CLASS);
    machine = static_cast<int>(img.get(18, 2));
    return true;
}
