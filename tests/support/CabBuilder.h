#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// Writes small uncompressed cabinets byte by byte, for names and fields that gcab will not
// make (names climbing out with "..", impossible dates, a wrong block checksum, no files).
class CabBuilder {
public:
    struct Member {
        QByteArray name;  // as stored, "\" between folders
        QByteArray data;
        quint16 date = (26 << 9) | (5 << 5) | 14;  // 14 May 2006
        quint16 time = (13 << 11) | (45 << 5) | 10;  // 13:45:20
    };
    void add(const Member& m) { m_members << m; }
    void add(const QByteArray& name, const QByteArray& data) { m_members << Member{name, data}; }
    // A checksum that does not match the data block, so reading a member fails.
    void badChecksum(bool on) { m_badChecksum = on; }
    QByteArray bytes() const;
    QString write(const QString& path) const;

private:
    QList<Member> m_members;
    bool m_badChecksum = false;
};
