#pragma once
#include <QByteArray>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

// Splits runs of files that share a size into classes of equal content, reading as little as it
// can: a run is opened only when it holds two files; a second name for a file the run already
// holds (a hard link, a bind mount, overlapping folders) is set aside, as there is no second copy
// of it; empty files are equal unread; files of up to 8 KiB are hashed whole and those that share
// a hash read again and compared; of larger ones the first and last 4 KiB, hashed, split the run,
// and what is still together is then read whole once, all members in lock-step, and split where
// the bytes differ. No class rests on a hash and no file larger than 8 KiB is read whole twice.
//
// A file is opened only as the regular file the walk saw (same device, inode and size, no link
// followed, no pipe waited on) and without touching its access time where the system lets us;
// one that fails, changed or ends early is set aside. At most kMaxOpen files are open and about
// kBufferBudget bytes are buffered at a time. Each pass over a run reads its files in the order of
// their folders and inodes (near the order of their blocks on disk), and a folder holding several
// of them is opened once and its files opened relative to it. Once a read finds its bytes missing
// from the cache, the files ahead of the one read are opened and their bytes asked for, so a disk
// works on several at once.
//
// One object serves one thread of a duplicate search: class numbers count up across its runs.
// Several funnels may work side by side on different runs, each with its share of the limits.
class DuplicateFunnel {
public:
    struct File {
        QByteArray folder;  // raw bytes, with or without the closing separator
        QByteArray name;
        quint64 device = 0;  // st_dev form; 0 with inode 0: unknown
        quint64 inode = 0;
        qint64 size = 0;         // of the bytes compared
        qint64 offset = 0;       // where they start in the file
        qint64 fileSize = -1;    // the whole file's, as the walk saw it; -1: `size`
        QByteArray path() const;
    };
    // The class of a file that was set aside.
    static constexpr qint64 kSetAside = -1;
    static constexpr size_t kMaxOpen = 256;
    static constexpr size_t kBufferBudget = size_t(64) << 20;
    static constexpr qint64 kEdge = 4096;
    // Files opened and asked for ahead of the one read.
    static constexpr size_t kAhead = 16;

    // keepGoing is asked between reads (the owner yields there on its time slice); false
    // abandons the run.
    // `share` divides the open-file and buffer limits among funnels working side by side.
    explicit DuplicateFunnel(std::function<bool()> keepGoing, size_t share = 1);
    ~DuplicateFunnel();
    DuplicateFunnel(const DuplicateFunnel&) = delete;  // owns the descriptors it holds
    DuplicateFunnel& operator=(const DuplicateFunnel&) = delete;

    // One class number (from 1) or kSetAside per file of the run, in the run's order. False
    // when keepGoing ended the run: the classes are then not filled.
    bool classify(const std::vector<File>& run, std::vector<qint64>& classes);

    // Bytes read so far, for the owner's accounting and the tests.
    quint64 bytesRead() const { return m_bytesRead; }
    qint64 classesMade() const { return m_nextClass; }

    // Tests: called with the path right before a file is opened (to swap or remove it).
    static inline std::function<void(const QByteArray&)> beforeOpen;
    // Tests: ask for bytes ahead from the first read, as on a cold cache.
    static inline bool alwaysAhead = false;

private:
    struct Slot;
    struct Folder {
        QByteArray path;
        int fd = -1;
    };
    bool open(Slot& s);
    int folderDescriptor(const QByteArray& folder);
    void closeFolder();
    void endOrderedPass(std::vector<Slot>& slots);
    std::vector<size_t> readingOrder(const std::vector<Slot>& slots) const;
    void close(Slot& s);
    bool readSpan(Slot& s, qint64 offset, char* into, qint64 length);
    bool readAt(Slot& s, qint64 offset, char* into, qint64 length);
    void readAhead(std::vector<Slot>& slots, const std::vector<size_t>& order, size_t k, size_t& hinted,
                   const std::function<std::vector<std::pair<qint64, qint64>>(const File&)>& ranges);
    size_t keptOpen() const;
    bool smallRun(std::vector<Slot>& slots, const std::vector<size_t>& order, std::vector<qint64>& classes);
    bool largeRun(std::vector<Slot>& slots, const std::vector<size_t>& order, std::vector<qint64>& classes);
    bool lockStep(std::vector<Slot>& slots, const std::vector<size_t>& members, std::vector<qint64>& classes);

    std::function<bool()> m_keepGoing;
    std::unique_ptr<char[]> m_blockStorage;  // the lock-step read's blocks
    size_t m_blockStorageSize = 0;
    quint64 m_bytesRead = 0;
    qint64 m_nextClass = 0;
    size_t m_open = 0;
    size_t m_maxOpen = kMaxOpen;
    size_t m_budget = kBufferBudget;
    bool m_cold = false;  // a read found its bytes missing from the cache
    Folder m_folder;  // the latest of the run being classified
};
