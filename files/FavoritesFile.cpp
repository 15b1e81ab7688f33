/*
 * Turns the list of favourite folders into quoted text lines and back, and writes it to disk.
 * format escapes a path and puts it in quotes; parse takes the quotes off and unescapes, so the
 * two must change together. save passes the output of format to an atomic replace and turns a
 * failure into an AppError.
 */
#include "files/FavoritesFile.h"
#include "platform/AtomicFile.h"
#include <QFile>
#include <cstring>
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/EntryText.h"

QString FavoritesFile::path() { return AppState::sub(QStringLiteral("favorite.dat")); }

QStringList FavoritesFile::parse(const QByteArray& bytes) {
    QStringList out;
    const QString text = QString::fromUtf8(bytes);
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto atLineEnd = [&](qsizetype k) { return k >= n || text[k] == QLatin1Char('\r') || text[k] == QLatin1Char('\n'); };
    while (i < n) {
        while (i < n && (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n'))) ++i;
        if (i >= n) break;
        // One line: fields until its end.
        while (true) {
            while (!atLineEnd(i) && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
            QString field;
            if (!atLineEnd(i) && text[i] == QLatin1Char('"')) {
                const qsizetype close = text.indexOf(QLatin1Char('"'), i + 1);
                // Without a closing quote the field takes the rest of the text, later lines
                // included, and parsing ends there.
                const qsizetype end = close < 0 ? n : close;
                field = text.mid(i + 1, end - i - 1);
                i = close < 0 ? n : close + 1;
                // Whatever stands between the closing quote and the next comma is not part of it.
                while (!atLineEnd(i) && text[i] != QLatin1Char(',')) ++i;
            } else {
                const qsizetype start = i;
                while (!atLineEnd(i) && text[i] != QLatin1Char(',')) ++i;
                field = text.mid(start, i - start);
            }
            out << EntryText::unescapePath(field);
            if (!atLineEnd(i) && text[i] == QLatin1Char(',')) {
                // The next pass runs even when the comma ended the line, so the line `a,` yields
                // two fields, the second from empty text.
                ++i;
                continue;
            }
            break;
        }
    }
    return out;
}

QByteArray FavoritesFile::format(const QStringList& folders) {
    QByteArray out;
    for (const QString& folder : folders) {
        QString field = EntryText::escapePath(folder);
        // A bare quote would end the field early in parse. This runs after escapePath, so the
        // percent sign of %22 is not escaped again.
        field.replace(QLatin1Char('"'), QStringLiteral("%22"));
        out += '"' + field.toUtf8() + "\"\r\n";
    }
    return out;
}

void FavoritesFile::save(const QString& file, const QStringList& folders) {
    if (const int err = AtomicFile::save(QFile::encodeName(file), format(folders)))
        throw AppError(75, QStringLiteral("Path/File access error: ") + QString::fromLocal8Bit(std::strerror(err)), QStringLiteral("saveFavorites"),
                       err);
}
