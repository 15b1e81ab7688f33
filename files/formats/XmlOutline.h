#pragma once
#include <QList>
#include <QString>

// The outline of an XML file, read without widgets: one row per element (tag, value, depth), a
// leaf's value its trimmed text or else its attributes, comments left out. Nothing outside the
// file is read: external entities stay unresolved. Bounded: files over 32 MiB and documents whose
// declared entities would expand past 1,000,000 characters are refused before parsing; at most
// 500,000 rows of 4,096 characters a cell; nesting past 32,767 stops with the rows so far.
struct XmlOutline {
    static constexpr qint64 kMaxBytes = 32LL * 1024 * 1024;
    static constexpr qint64 kMaxExpansion = 1000000;
    static constexpr int kMaxRows = 500000;
    static constexpr int kMaxCell = 4096;
    static constexpr int kMaxDepth = 32767;

    struct Row {
        QString tag;
        QString value;
        int level = 0;
        bool leaf = false;  // its value cell is grey
    };
    enum class Outcome { Shown, Truncated, Refused };
    // Why a refused file was refused, or what cut a shown one short.
    enum class Note { None, Unreadable, TooLarge, Entities, Syntax, TooDeep, TooManyRows };

    Outcome outcome = Outcome::Refused;
    Note note = Note::None;
    QList<Row> rows;

    static XmlOutline read(const QString& path);
    static XmlOutline parse(const QByteArray& bytes);
    // The weight of the document's declared entities: each one's expanded length times its uses;
    // -1 for entities that refer to each other in a loop.
    static qint64 entityWeight(const QByteArray& bytes);
};
