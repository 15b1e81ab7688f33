#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

// The text of a word-processor document, found by content: Word 97 and later (the compound
// file's "WordDocument" stream through its piece table: the main story, field results without
// their codes), OOXML and ODF main parts, RTF, UTF-8 text whole; anything else, or a damaged
// document, by text recovery (printable runs of at least 4 characters). Paragraph ends are CR LF
// (one after the final text), line breaks LF; a plain text whose line ends are CR alone keeps
// them and ends with a CR. A picture gives no character but its height and width in points.
// Encrypted documents are reported as passworded, without text.
struct WordText {
    bool passworded = false;
    QString text;
    QList<std::pair<double, double>> pictures;  // inline pictures: height, width in points

    // Reads a file; throws AppError when it cannot be read.
    static WordText read(const QString& path);
    // The readers by kind, on bytes already read (the fuzz and test entries).
    static WordText fromBytes(const QByteArray& bytes);
    static WordText fromWord97(const QByteArray& compoundFile, bool* damaged = nullptr);
    static WordText fromOoxml(const QByteArray& documentXml);
    static WordText fromOdf(const QByteArray& contentXml);
    static WordText recovered(const QByteArray& bytes);
};
