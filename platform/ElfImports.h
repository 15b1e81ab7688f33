#pragma once
#include <QByteArray>
#include <QList>

// The shared libraries an ELF file asks for: its DT_NEEDED names in order, with the folders
// its DT_RPATH and DT_RUNPATH name. Read from the file's program headers alone (32 or 64 bit,
// either byte order); a file that is not a dynamic ELF file lists nothing.
struct ElfImports {
    bool isElf = false;
    QList<QByteArray> needed;  // names as written: letter case kept
    QByteArray rpath;          // ":"-separated, "$ORIGIN" still in them
    QByteArray runpath;

    int elfClass = 0;  // ELFCLASS32 or ELFCLASS64
    int machine = 0;   // e_machine

    static ElfImports read(const QByteArray& path);
    // Only the identification of a file: false when it is no ELF file.
    static bool identify(const QByteArray& path, int& elfClass, int& machine);
};
