#include "panes/cResultPane.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cFormUtil.h"
#include "core/cSplitFileName.h"
#include "files/cZappedFiles.h"
#include "ui/FormHost.h"
#include "ui/GridView.h"

void cResultPane::processDeleteFiles() {
    Proc p(trace(QStringLiteral("processDeleteFiles")));
    if (!m_grid || !m_engine) return;
    FormHost* h = host();
    auto status = [&](const QString& text) {
        if (h) h->status(text);
    };
    p.step(1, [&] {
        if (cFormUtil* f = ProcessContext::formUtil()) f->showMessage(1);
    });
    cZappedFiles* pending = cZappedFiles::current();
    if (!pending) return;
    const int n = m_grid->SelectedRows();
    // The selection is read once: the marks change what rows show while the loop runs.
    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) rows.push_back(m_grid->SelectedRow(i));
    const QString sending = QStringLiteral("Sending ") + QString::number(n) + QStringLiteral(" to Pending Deletes List");
    status(sending);
    int count = 0;
    p.step(3, [&] {
        for (int row : rows) {
            if (useRow(row) < 0) continue;
            const bool zip = m_engine->isZipContent();
            const bool cab = m_engine->isCabContent();
            const QString flag = zip ? QStringLiteral("Z") : cab ? QStringLiteral("C") : QString();
            if (zip || cab) {
                QString folder = m_engine->FilePath();
                if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
                pending->zapFile(folder + m_engine->compressedFullName(), deleteReason(), flag);
            } else {
                // The stored bytes: a name that is not valid text still names its file.
                pending->zapFile(m_engine->completeFileNameBytes(), deleteReason(), flag);
            }
            m_engine->fileDeleted(true);
            if (++count % 100 == 0)
                status(sending + QStringLiteral(" - [ ") + Format::thousands(count) + QStringLiteral(" ]"));
        }
    });
    p.step(4, [&] { pending->persistZappedFiles(); });
    p.step(5, [&] { status(QString::number(n) + QLatin1Char(' ') + StringTable::text(336)); });
    p.step(6, [&] { m_grid->DataRefresh(); });
}

void cResultPane::renameFile(qint32 entry, const QString& newFullName) {
    Proc p(trace(QStringLiteral("renameFile:")) + newFullName + QLatin1Char('|') + QString::number(entry));
    if (entry == -999 || !m_engine || entry < 0 || entry >= m_engine->filesFound()) return;
    p.step(3, [&] {
        cSplitFileName split;
        split.regClass(QStringLiteral("cSplit"), className());
        split.splitFullName(newFullName);
        split.splitPath();
        m_engine->filePointer(entry);
        m_engine->fileName(split.splitFullFileName());
        if (m_grid) m_grid->DataRefresh();
    });
}
