#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// The explorer's favourites file "favorite.dat" in the workspace: one folder path per line, in
// double quotes, CR LF after each, UTF-8; an empty list is a file of length 0. Inside the
// quotes a path keeps the program's field escapes (%25, %7C, %09, %0D, %0A and raw bytes as
// %XX) and a double quote is %22, so every name reads back byte for byte.
class FavoritesFile {
public:
    // The workspace's favourites file.
    static QString path();

    // The lines as fields: a quoted field runs to the next double quote (commas belong to it),
    // an unquoted one to the next comma or the line's end, leading blanks skipped; each field
    // is one favourite. A missing or unreadable file gives none.
    static QStringList parse(const QByteArray& bytes);
    static QByteArray format(const QStringList& folders);

    // Replaces the file whole or not at all (a new file renamed over the old one); throws the
    // program's error for the failure, leaving the old file as it was.
    static void save(const QString& file, const QStringList& folders);
};
