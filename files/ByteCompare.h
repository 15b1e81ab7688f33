#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The comparison behind "Compare Files": a set of files compared byte by byte with one of them,
// the base, each with a four-line hexadecimal dump from a chosen position. Sizes and positions
// are 64-bit, so files of 2 GiB and more compare and dump like any other. The comparison
// window shows the rows; this object keeps the table for as long as that window lives.
class ByteCompare {
public:
    static constexpr qint64 kBaseFile = -999;
    struct Entry {
        QString fileName;    // name with extension
        QString folderPath;  // ending in "/"
        qint64 result = 0;   // kBaseFile, -1 sizes differ, 0 identical, else the first differing byte (1-based)
        QString content;     // four dump lines, each followed by CR LF
        qint64 size = -1;    // -1 when the file was not found
    };

    // The files in hand-over order; file 0 becomes the base and the position 1.
    void passFile(const QStringList& names);
    // Another base: every file is compared again.
    void setBaseFile(int index);
    int baseFile() const { return m_baseFile; }
    // Another dump position (below 1 is taken as 1): every dump is read again, every file compared again.
    void setBaseHexPoint(qint64 position);
    qint64 baseHexPoint() const { return m_baseHexPoint; }
    const QList<Entry>& entries() const { return m_entries; }

    // The "Compare" cell of a result.
    static QString resultText(qint64 result);
    // One dump line of 16 bytes whose first byte is at the 1-based position.
    static QString ToAscii(QByteArrayView bytes, qint64 position);
    // The four dump lines of a file from a 1-based position; zero bytes past its end or when it is gone.
    static QString content(const QString& fullName, qint64 position);

private:
    void compareWithBase();
    QList<Entry> m_entries;
    int m_baseFile = 0;
    qint64 m_baseHexPoint = 1;
};
