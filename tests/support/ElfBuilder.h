#pragma once
#include <QByteArray>
#include <QList>

// Builds the smallest 64-bit little-endian shared object the dependency readers accept: one
// loaded segment holding a string table and a dynamic section with the needed names and a
// runpath (DT_RUNPATH), for the machine given (62: x86-64).
class ElfBuilder {
public:
    static QByteArray sharedObject(const QList<QByteArray>& needed, const QByteArray& runpath = QByteArray(), quint16 machine = 62);
};
