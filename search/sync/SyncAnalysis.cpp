/*
 * Tallies a study's pairs into nine counters and words each one as a sentence. The counter's index
 * is the link between the two halves, so the order in count and the cases in sentence must change
 * together.
 */
#include "search/sync/SyncAnalysis.h"
#include "core/Format.h"
#include "search/cFindFiles.h"

SyncAnalysis::Counts SyncAnalysis::count(cFindFiles& leftSet, cFindFiles& rightSet, qint32 rows) {
    Counts n{};
    for (qint32 row = 1; row <= rows; ++row) {
        // The left set's sort order picks the entry for both sides, and both pointers must be set
        // before the reads below. They stay on the last row's entry afterwards.
        const qint32 e = leftSet.usePointer(row - 1);
        leftSet.filePointer(e);
        rightSet.filePointer(e);
        const bool leftMissing = leftSet.synchMissing();
        const bool rightMissing = rightSet.synchMissing();
        // A file found only on the left raises counters 0 and 3, then leaves the loop pass before
        // the comparisons.
        ++n[leftMissing ? 2 : 0];
        ++n[rightMissing ? 3 : 1];
        if (leftMissing || rightMissing) continue;
        ++n[4];
        if (leftSet.fileSize() != rightSet.fileSize()) ++n[5];
        if (leftSet.syncLatest()) ++n[7];
        if (rightSet.syncLatest()) ++n[8];
        // The study makes digests only for pairs of equal size with content checking on; it hands
        // over other pairs with both digests empty.
        if (leftSet.md5() != rightSet.md5()) ++n[6];
    }
    return n;
}

QString SyncAnalysis::sentence(int k, qint64 n) {
    const QString count = Format::thousands(n);
    const QString w = n == 1 ? QStringLiteral(" File ") : QStringLiteral(" Files ");
    switch (k) {
    case 0: return QStringLiteral("There are ") + count + w + QStringLiteral("on the left");
    case 1: return QStringLiteral("There are ") + count + w + QStringLiteral("on the right");
    case 2: return QStringLiteral("The Left side is missing ") + count + w;
    case 3: return QStringLiteral("The Right side is missing ") + count + w;
    case 4: return count + w + QStringLiteral("exist on both sides");
    case 5: return count + w + QStringLiteral("found on both sides have size differences");
    case 6: return count + w + QStringLiteral("of equal size have content differences");
    case 7: return count + w + QStringLiteral("on the left are newer than their right side counterparts");
    case 8: return count + w + QStringLiteral("on the right are newer than their left side counterparts");
    default: return QString();
    }
}

QStringList SyncAnalysis::sentences(const Counts& counts) {
    QStringList out;
    for (int k = 0; k < 9; ++k) out.append(sentence(k, counts[static_cast<size_t>(k)]));
    return out;
}
