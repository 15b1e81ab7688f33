#include "files/modZip.h"

namespace modZipTables {
QStringList& unzip() {
    static QStringList table;
    return table;
}
QStringList& zip() {
    static QStringList table;
    return table;
}
}

void modZip::loadZipMessages() {
    QStringList u(51);
    const std::pair<int, const char*> unzipTexts[] = {
        {2, "Unexpected end of zip file"},
        {3, "Zip file structure invalid"},
        {4, "Out of memory"},
        {5, "Out of memory"},
        {9, "File not found"},
        {11, "No files to test, UNZIP_EXTRACT, etc."},
        {25, "Index out of bounds"},
        {28, "Error creating output file"},
        {29, "Error opening archive"},
        {39, "Bad CRC"},
        {40, "Application cancelled operation"},
        {41, "File skipped, encrypted"},
        {42, "File skipped, unknown compression method"},
        {44, "Bad or missing decrypt code"},
        {45, "Busy, can't enter now"},
        {46, "Can't UNZIP_EXTRACT a Volume ID item"},
        {47, "Command syntax error"},
        {48, "Operation cancelled"},
        {49, "Operation skipped"},
        {50, "Disk full"},
    };
    for (const auto& [code, text] : unzipTexts) u[code] = QString::fromLatin1(text);
    modZipTables::unzip() = u;
    modZipTables::zip() = QStringList{
        QString(),
        QStringLiteral("Busy, can't enter now"),
        QStringLiteral("Unexpected end of zip file"),
        QStringLiteral("Zip file structure invalid"),
        QStringLiteral("Out of memory"),
        QStringLiteral("Internal logic error"),
        QStringLiteral("Entry too big to split"),
        QStringLiteral("Invalid comment format"),
        QStringLiteral("Zip file invalid or insufficient memory"),
        QStringLiteral("Application cancelled operation"),
        QStringLiteral("Temporary file failure"),
        QStringLiteral("Input file read failure"),
        QStringLiteral("Nothing to do!"),
        QStringLiteral("Missing or empty zip file"),
        QStringLiteral("Output file write failure, possible disk full"),
        QStringLiteral("Could not create output file"),
        QStringLiteral("Invalid control parameters"),
        QStringLiteral("Could not complete operation"),
        QStringLiteral("File not found or no read permission"),
        QStringLiteral("Media Error"),
        QStringLiteral("Invalid Multi-Volume control parameters"),
        QStringLiteral("Improper usage of Multi-Volume Zip file"),
    };
}

void modZip::clearZipMessages() {
    // The tables keep their length with every entry empty.
    for (QString& t : modZipTables::unzip()) t.clear();
    for (QString& t : modZipTables::zip()) t.clear();
}

QString modZip::unzipMessageText(int code) { return modZipTables::unzip().value(code); }
QString modZip::zipMessageText(int code) { return modZipTables::zip().value(code); }
const QStringList& modZip::unzipMessages() { return modZipTables::unzip(); }
const QStringList& modZip::zipMessages() { return modZipTables::zip(); }
