#pragma once
#include <QByteArray>
#include <QList>

// Builds the smallest 64-bit little-endian shared object the dependency readers accept: one
// loaded segment holding a string table and a dynamic section with the needed names and a
// runpath (DT_RUNPATH), for the machine given (62: x86-64); or the same as an executable.
class ElfBuilder {
public:
    static QByteArray sharedObject(const QList<QByteArray>& needed, const QByteArray& runpath = QByteArray(), quint16 machine = 62);
    // The same as a program of fixed address (ET_EXEC) instead of a shared object.
    static QByteArray executable(const QList<QByteArray>& needed, quint16 machine = 62);

private:
    static QByteArray image(quint16 type, const QList<QByteArray>& needed, const QByteArray& runpath, quint16 machine);
};
