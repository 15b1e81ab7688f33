// The deleted, moved and renamed marks of the entries, kept in line with the pending-deletes list.
#include "core/AppError.h"
#include "platform/PathText.h"
#include "core/Proc.h"
#include "files/cZappedFiles.h"
#include "search/cFFUtil.h"
#include "search/cFindFiles.h"
#include <QFile>

QString cFindFiles::alterDisplayedFileName(const QString& name, bool deleted, bool moved, bool renamed) {
    return cFFUtil::alterDisplayedFileName(name, deleted, moved, renamed);
}

QString cFindFiles::pendingName(qint32 entry) const {
    const HotRecord& r = m_store.aFF.at(entry);
    const QByteArray folder = withSeparator(m_store.folderPath(r.folder));
    if (r.flag == 'Z') return PathText::decode(folder) + m_store.memberName.get(entry);
    return PathText::decode(folder + m_store.name(entry));
}

void cFindFiles::checkForDeleted() {
    Busy busy(this);
    Proc p(m_traceTag + QStringLiteral("checkForDeleted"));
    if (!m_store.filesDimensioned()) return;
    cZappedFiles* pending = cZappedFiles::current();
    const qint32 upper = m_store.aFF.ubound();
    for (qint32 i = 0; i <= upper; ++i) {
        const bool goOn = p.step(3, [&] {
            try {
                // Without a pending-deletes list no entry is on it (and no name is made).
                if (!pending) {
                    m_store.setStatusBit(i, EntryStatus::Deleted, false);
                    return;
                }
                const QString name = pendingName(i);
                if (pending->checkDictionaryExists(name)) {
                    m_store.setStatusBit(i, EntryStatus::Deleted, true);
                    m_store.reason.set(i, pending->retrieveReason(name));
                } else {
                    // A file the pending-deletes window disposed of stays shown as gone.
                    m_store.setStatusBit(i, EntryStatus::Deleted, pending->wentAway(name));
                }
            } catch (...) {
                p.keys(QStringLiteral("i=") + QString::number(i));
                throw;
            }
        });
        if (!goOn) return;
    }
}
