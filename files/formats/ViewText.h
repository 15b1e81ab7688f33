#pragma once
#include <QByteArray>
#include <QString>

// What the text viewer shows of a file, read without widgets: the first 8 MiB of a regular file,
// as rich text when it starts "{\rtf", else as plain text (UTF-8, or UTF-16 marked by its BOM)
// in which invalid bytes and control characters other than TAB, CR, LF and FF read U+FFFD and no
// line runs past 16,384 characters. Nothing else is guessed: markup stays literal.
struct ViewText {
    static constexpr qint64 kShownBytes = 8 * 1024 * 1024;
    static constexpr int kLineChars = 16384;

    enum class Outcome { Shown, Truncated, Refused };
    Outcome outcome = Outcome::Refused;
    bool rtf = false;
    QByteArray bytes;      // what was read (at most kShownBytes)
    qint64 fileBytes = 0;  // the file's whole size
    int error = 0;         // errno of a refused file

    static ViewText load(const QString& path);
    // Plain text as the viewer shows it.
    static QString plainText(const QByteArray& bytes);
    // The status line's note for a file shown in part; empty for a whole one.
    QString truncationNote() const;
};
