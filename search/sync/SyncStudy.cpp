#include "search/sync/SyncStudy.h"
#include "search/cFindFiles.h"
#include "search/sync/SyncHost.h"

const QString SyncStudy::kNoFilesQualified = QStringLiteral("No Files Qualified using the Requested Criteria.");
const QString SyncStudy::kFoldersIdentical = QStringLiteral("The folders are identical based on the options used.");

SyncStudy::SyncStudy(SyncHost& host) : m_host(host) {}

SyncStudy::Ending SyncStudy::run(cFindFiles& mainSet, const SyncFlags& flags, cFindFiles& leftSet, cFindFiles& rightSet) {
    return run(mainSet, mainSet.sync1(), mainSet.sync2(), flags, leftSet, rightSet);
}

SyncStudy::Ending SyncStudy::run(cFindFiles&, const QString&, const QString&, const SyncFlags&, cFindFiles&, cFindFiles&) {
    return Ending::NoFilesQualified;
}

const SyncPair& SyncStudy::pair(qint32 entry) const { return m_pairs.at(static_cast<size_t>(entry)); }

QString SyncStudy::differenceText(qint32 row) const {
    if (row < 1 || static_cast<size_t>(row) > m_differences.size()) return QString();
    return m_differences[static_cast<size_t>(row - 1)];
}

bool SyncStudy::rowHidden(qint32 row) const {
    if (row < 1 || static_cast<size_t>(row) > m_hidden.size()) return false;
    return m_hidden[static_cast<size_t>(row - 1)];
}

int SyncStudy::sideOf(const QByteArray&, const QByteArray&, const QByteArray&) { return -1; }

QString SyncStudy::differenceOf(const SyncCopyFacts&, const SyncCopyFacts&, bool) { return QString(); }

bool SyncStudy::isRealDifference(const QString& text) {
    return text.contains(QLatin1String("Content")) || text.contains(QLatin1String("Size")) ||
           text.contains(QLatin1String("Missing"));
}
