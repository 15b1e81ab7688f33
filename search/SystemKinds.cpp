/*
 * Tells from a file's mode, name and first bytes whether it is a program, and from its name alone
 * whether it is a desktop entry. isProgram runs the cheap test on name and mode first and opens
 * the file only when that passes, then judges the bytes it read. The functions keep no state.
 */
#include "search/SystemKinds.h"
#include "platform/RegularFile.h"
#include <QByteArray>
#include <elf.h>
#include <sys/stat.h>

namespace SystemKinds {

bool mayBeProgram(QByteArrayView name, unsigned int mode) {
    if (mode & (S_IXUSR | S_IXGRP | S_IXOTH)) return true;
    return name.endsWith(".so") || name.contains(".so.");
}

bool isProgramHead(QByteArrayView head, unsigned int mode) {
    if (head.startsWith("#!")) return (mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
    // Needs 18 bytes, the 16 of the identification and the two of e_type; a shorter head is no
    // program.
    if (head.size() < EI_NIDENT + 2 || !head.startsWith(QByteArrayView(ELFMAG, SELFMAG))) return false;
    // e_type follows the identification, in the file's byte order: an object file or a core
    // dump is no program.
    const auto lo = static_cast<unsigned char>(head[EI_NIDENT]);
    const auto hi = static_cast<unsigned char>(head[EI_NIDENT + 1]);
    // A little-endian file stores ET_DYN as 03 00, so hi << 8 | lo gives 3; a big-endian one
    // stores 00 03 and needs lo as the high byte.
    const unsigned int type = head[EI_DATA] == ELFDATA2MSB ? (lo << 8 | hi) : (hi << 8 | lo);
    return type == ET_EXEC || type == ET_DYN;
}

bool isProgram(int dirFd, const char* name, unsigned int mode) {
    if (!mayBeProgram(QByteArrayView(name), mode)) return false;
    RegularFile fd;
    struct stat st {};
    if (RegularFile::openAt(dirFd, name, fd, &st) != 0) return false;
    char head[EI_NIDENT + 2];
    const qsizetype n = RegularFile::readAt(fd.get(), head, sizeof head, 0);
    // The mode comes from the opened file, not from the caller's earlier listing.
    return n > 0 && isProgramHead(QByteArrayView(head, n), st.st_mode);
}

bool isDesktopEntry(QByteArrayView name) {
    static constexpr QByteArrayView kSuffix(".desktop");
    // The size must exceed the suffix, so a file named just ".desktop" is no entry.
    return name.size() > kSuffix.size() && name.last(kSuffix.size()).toByteArray().toLower() == kSuffix;
}

}  // namespace SystemKinds
