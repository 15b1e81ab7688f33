#include "search/sync/SyncRun.h"
#include "search/cFindFiles.h"
#include "search/sync/SyncHost.h"
#include "search/sync/SyncStudy.h"

SyncRun::SyncRun(SyncHost& host, const SyncStudy& study, cFindFiles& leftSet, cFindFiles& rightSet)
    : m_host(host), m_study(study), m_sets{&leftSet, &rightSet} {}

void SyncRun::setCopyOps(qint16, const std::vector<qint32>&) {}

QString SyncRun::closingMessage(qint32 copied, qint32 failed, qint32 skipped) {
    QString text = QStringLiteral(
        "Synchronization Process Has Completed! Press Re-Process to Refresh the Display with the Current Results.");
    if (failed > 0 || skipped > 0)
        text += QStringLiteral("\r\n\r\nCopied: %1  Failed: %2  Skipped: %3").arg(copied).arg(failed).arg(skipped);
    return text;
}
