#pragma once
#include <QByteArray>
#include <QString>

// A program information file (.pif) read from its bytes: the basic section's title, program,
// working folder and parameters, recognised by the "MICROSOFT PIFEX" heading that follows it.
struct PifFile {
    bool valid = false;
    QString title, program, workingDir, parameters;

    static PifFile parse(const QByteArray& bytes);
};
