#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

struct stat;

// Finds several words in one pass over a file's or an archive member's bytes. The content is
// fed in blocks; each block keeps the end of the one before (one byte short of the longest word),
// so an occurrence across a seam is found, and memory stays bounded whatever the size. Words are
// their UTF-8 bytes; ASCII letters compare without case when asked. Positions are byte offsets
// counted from 1. One matcher serves any number of scans, one after the other.
class TextMatcher {
public:
    // What a scan is after; it ends as soon as that is settled.
    enum class Goal {
        First,      // the first position of every word
        Any,        // some word occurs
        All,        // every word occurs
        Proximity,  // words 0 and 1 start at most `distance` bytes apart at some occurrence
        // some occurrence of word 0 starts at most `distance` bytes from the first of word 1
        ProximityToFirst,
    };

    TextMatcher() = default;
    // `utf16` also finds each word as 16-bit characters, low byte first.
    TextMatcher(const QStringList& words, bool ignoreAsciiCase, bool utf16 = false);
    int wordCount() const { return static_cast<int>(m_words.size()); }

    // Starts a scan: content fed afterwards begins at byte `start` (from 1).
    void begin(Goal goal, qint64 start = 1, qint64 distance = 0);
    // The next bytes; false once the goal is settled (no more content is needed).
    bool feed(const char* data, qsizetype size);
    // `size` zero bytes (a hole of a sparse file): no word holds a NUL byte, so none can match
    // there or across it.
    void skip(qint64 size);
    // The content has ended: the kept tail is searched to its end.
    void finish();
    bool settled() const { return m_settled; }

    // After a scan: the first position of a word at or after the start, 0 when it was not found
    // (or the scan ended before it mattered).
    qint64 first(int word) const { return m_first[static_cast<size_t>(word)]; }
    // Whether the scan met its goal.
    bool met() const;

    // Scans a regular file (opened without blocking, checked to be one after opening). 0 when it
    // was read (or read far enough), else the error number; a hole is skipped, never read.
    int scanFile(const QString& path);
    int scanFile(const QByteArray& path);
    // The same for `name` in the open folder `dirFd` (AT_FDCWD: a path); `seen`, when given,
    // receives the facts of the file that was read.
    int scanFileAt(int dirFd, const char* name, struct stat* seen = nullptr);

    // The position of `text` in a file at or after `start`; 0 when it is not there, -1 with the
    // error number in `error` when the file cannot be read.
    static qint64 findInFile(const QString& path, const QString& text, qint64 start, bool ignoreAsciiCase, int& error);

    // The size of the blocks a scan reads.
    static constexpr qsizetype kBlock = 256 * 1024;

private:
    // Reports the hits in the `size` bytes at `w` (the content from m_windowAt on) that start
    // before `bound`, each exactly once and in order of position.
    void scan(const char* w, qsizetype size, qsizetype bound);
    void fold(char* data, qsizetype size) const;
    // Scans the window up to the bytes a word may still need from the next block, then keeps
    // those; false once the goal is settled.
    bool scanAppended();
    // Room for `size` more bytes behind the window's.
    char* room(qsizetype size);

    QList<QByteArray> m_words;  // folded when case is ignored (the content is compared as folded)
    QList<QList<QByteArray>> m_forms;  // each word's byte forms: UTF-8, then UTF-16LE where asked
    bool m_fold = false;
    qsizetype m_keep = 0;  // longest word minus one
    Goal m_goal = Goal::First;
    qint64 m_distance = 0;
    // The window: the kept tail of the block before, then the new block.
    std::vector<char> m_window;
    qsizetype m_windowSize = 0;  // the bytes of `m_window` in use
    qint64 m_windowAt = 0;    // 0-based offset of the window's first byte
    std::vector<qint64> m_first;
    int m_found = 0;
    bool m_settled = false;
    // Proximity: the last hit of each word so far, 0 for none.
    qint64 m_last[2] = {0, 0};
    bool m_near = false;
    std::vector<qint64> m_hits[2];
};
