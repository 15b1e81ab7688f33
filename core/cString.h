#pragma once
#include <QString>
#include "core/cObject.h"

// A growable text: a buffer of blanks written in place at a write position, replaced by a larger
// one in big steps only when a chunk does not fit, so appending costs the chunk, not the text.
// Owned by whoever made it; released when that owner is done.
class cString : public cObject {
public:
    static constexpr qint32 kStandardSize = 6000;
    static constexpr qint32 kLargeSize = 250000;
    static constexpr qint32 kHugeSize = 2500000;
    static constexpr qint32 kMonsterSize = 25000000;

    cString();
    ~cString() override;

    // The whole buffer without its trailing blanks.
    QString finalString() const;
    // The capacity.
    qint32 lenString() const { return static_cast<qint32>(m_buffer.size()); }
    // The 1-based position where the next chunk goes.
    qint32 StringSize() const { return m_stringSize; }

    void append(const QString& chunk);
    // The next chunk overwrites the last character written.
    void backOne();

    void reinitialize() { restart(kStandardSize); }
    void initAslarge() { restart(kLargeSize); }
    void initAsHuge() { restart(kHugeSize); }
    void initAsMonster() { restart(kMonsterSize); }

private:
    void restart(qint32 capacity);
    static qint64 growthStep(qint64 capacity);

    QString m_buffer;
    qint32 m_stringSize = 1;
};
