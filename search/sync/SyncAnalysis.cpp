#include "search/sync/SyncAnalysis.h"
#include "search/cFindFiles.h"

SyncAnalysis::Counts SyncAnalysis::count(cFindFiles&, cFindFiles&, qint32) { return Counts{}; }

QString SyncAnalysis::sentence(int, qint64) { return QString(); }

QStringList SyncAnalysis::sentences(const Counts& counts) {
    QStringList out;
    for (int k = 0; k < 9; ++k) out.append(sentence(k, counts[static_cast<size_t>(k)]));
    return out;
}
