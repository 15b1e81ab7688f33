#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

class cFindFiles;
class SyncHost;

// The criteria switches the study applies.
struct SyncFlags {
    bool checkContent = false;       // digests of equal-sized pairs; "Content" differences
    bool onlyDiff = false;           // equal pairs dropped or hidden; none left: "identical"
    bool onlyMissing = false;        // only pairs with a missing side; no difference texts
    bool showOnlyIdentical = false;  // rows with "Content", "Size" or "Missing" hidden
};

// What the study saw of one copy of a pair; the run copies onto a target only while it is
// still so: the same file, size, modification and change time (a file rewritten and given back
// its old modification time has a new change time).
struct SyncCopyFacts {
    bool present = false;
    qint64 size = 0;
    qint64 writeSeconds = 0;  // modification time, whole seconds of UTC
    qint32 writeNanoseconds = 0;
    qint64 changeSeconds = 0;  // change time, seconds of UTC
    qint32 changeNanoseconds = 0;
    quint64 device = 0;
    quint64 inode = 0;
    QString digest;           // empty when no content check ran for the pair
};

// One pair: the path below both roots and the two copies (0 left, 1 right).
struct SyncPair {
    QByteArray relativePath;  // raw bytes, "sub/Name.txt"
    SyncCopyFacts side[2];
};

// The synchronisation study: splits the found files of a search over two roots into a left and
// a right side (each file to the longest root holding it), pairs equal relative paths (the real
// name, letter case counting), digests equal-sized pairs when asked, and fills the two side
// sets through addFile4Synch in one order, so that entry k and grid row k + 1 of both sides are
// pair k. It keeps per pair what it saw, the difference texts and the rows to hide. It runs on
// the caller's thread and yields to the host on its time slice, also inside large files.
class SyncStudy {
public:
    enum class Ending {
        Shown,             // the sets hold the pairs
        NoFilesQualified,  // no pair: "No Files Qualified using the Requested Criteria."
        FoldersIdentical,  // only-different and nothing differs: "The folders are identical ..."
    };
    static const QString kNoFilesQualified;
    static const QString kFoldersIdentical;

    explicit SyncStudy(SyncHost& host);
    SyncStudy(const SyncStudy&) = delete;  // the sets' rows refer to its pairs
    SyncStudy& operator=(const SyncStudy&) = delete;

    // Runs the study over a finished search (roots sync1 and sync2 of `mainSet`). `leftSet` and
    // `rightSet` are new objects that the caller named; they are prepared, filled, trimmed,
    // sorted alike and marked here. An ending other than Shown has shown its message box (the
    // information icon); the caller then clears the sets. The status line reads
    // "Synchronization Study Completed" on every ending.
    Ending run(cFindFiles& mainSet, const SyncFlags& flags, cFindFiles& leftSet, cFindFiles& rightSet);
    // The same with the roots given.
    Ending run(cFindFiles& mainSet, const QString& leftRoot, const QString& rightRoot, const SyncFlags& flags,
               cFindFiles& leftSet, cFindFiles& rightSet);

    // ---- the outcome ----
    const QString& leftRoot() const { return m_roots[0]; }
    const QString& rightRoot() const { return m_roots[1]; }
    const SyncFlags& flags() const { return m_flags; }
    qint32 pairCount() const { return static_cast<qint32>(m_pairs.size()); }
    // The pair of an entry number (the same in both sets).
    const SyncPair& pair(qint32 entry) const;
    // The difference text and the hidden state of data row `row` (1 to pairCount()).
    QString differenceText(qint32 row) const;
    bool rowHidden(qint32 row) const;
    // The difference grid is not shown: the two side grids share the width.
    bool twoGridMode() const { return m_twoGridMode; }
    // The search left out the files on the pending-deletes list (the recycle-bin option).
    bool pendingLeftOut() const { return m_pendingLeftOut; }

    // ---- rules, for the pane and the tests ----
    // The side (0, 1) of a folder path ending in "/": the longer root that holds it; -1 none.
    static int sideOf(const QByteArray& folder, const QByteArray& leftRoot, const QByteArray& rightRoot);
    // The difference text of two copies as the study makes it.
    static QString differenceOf(const SyncCopyFacts& left, const SyncCopyFacts& right, bool checkContent);
    // Whether a difference text is one that show-only-identical hides and only-different shows.
    static bool isRealDifference(const QString& text);

private:
    SyncHost& m_host;
    QString m_roots[2];
    SyncFlags m_flags;
    std::vector<SyncPair> m_pairs;
    std::vector<QString> m_differences;  // by data row - 1
    std::vector<bool> m_hidden;          // by data row - 1
    bool m_twoGridMode = false;
    bool m_pendingLeftOut = false;
};
