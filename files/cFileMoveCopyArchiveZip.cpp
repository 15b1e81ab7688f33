#include "files/cFileMoveCopyArchive.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "files/MoveCopyDialog.h"
#include "files/cZipWork.h"
#include "platform/DialogService.h"
#include "platform/PathText.h"
#include "platform/Toolbox.h"
#include <algorithm>
#include <sys/stat.h>
#include <vector>

namespace MoveCopyZipDetail {
// A typed archive name: "\" and "/" both separate levels; no NUL, no empty, "." or ".." part.
bool mczValidArchiveName(const QString& name) {
    if (name.contains(QChar(0))) return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    for (const QString& part : parts)
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") || PathText::encode(part).size() > 255) return false;
    return true;
}
}  // namespace MoveCopyZipDetail
using namespace MoveCopyZipDetail;

void cFileMoveCopyArchive::processZip(QString archiveName) {
    MoveCopyDialog& d = *m_dialog;
    Proc p(className() + QStringLiteral("processZip"));
    d.globalCancel(false);
    DoEventsSliceRestart();
    if (archiveName.right(4).toUpper() != QLatin1String(".ZIP")) archiveName += QStringLiteral(".zip");
    archiveName.replace(QLatin1Char('\\'), QLatin1Char('/'));
    d.commandVisible(2, false);
    d.instructionsHide();
    d.archivePanelHide();
    d.progressCaption(QStringLiteral("Archiving ") + Format::thousands(m_useCount) + QStringLiteral(" Files"));
    const QString archive = stamAddBackslash(m_targetFolder) + archiveName;
    if (!mczValidArchiveName(archiveName)) {
        DialogService::instance().msgBox(QStringLiteral("Target Folder/File Name Invalid:\r\n\r\n") + archive, Vb::vbOKOnly,
                                         QString::fromLatin1(AppState::appTitle));
        d.progressHide();
        return;
    }
    // The dialog's end of a run: its outcome, the summary, and Close in place of Process.
    const auto ended = [&d](bool written, const QString& summary) {
        d.finalText(written ? QStringLiteral("Archive Operation Completed") : QStringLiteral("Archive Operation Failed"), 14, !written);
        d.summaryText(summary);
        d.commandVisible(0, false);
        d.commandCaption(1, QStringLiteral("Close"));
        d.commandEnabled(1, true);
    };
    cZipWork* zip = ProcessContext::zipWork();
    if (!zip) {
        const QString why = QStringLiteral("No zip engine is available");
        cZipWork::errorBox(archive, why, QString(), QStringLiteral("Zip Operation Cancelled!"));
        d.progressHide();
        return ended(false, why);
    }
    zip->ZIPFile(archive);
    zip->deleteAfter(m_deleteAfter);
    const QString password = stamTrim(d.archivePassword());
    zip->Password(password);
    d.busyPointer(true);
    d.status(QStringLiteral("Loading ") + Format::thousands(m_useCount) + QStringLiteral(" Files into Zip Process"));
    // The sizes of the files handed over: counted only once the archive holds them.
    std::vector<qint64> handed;
    handed.reserve(static_cast<size_t>(std::max(0, m_useCount)));
    for (m_arrPointer = 0; m_arrPointer < m_useCount; ++m_arrPointer) {
        if (m_stopRequested) {
            // No archive is written: the next run starts with its own names only.
            zip->clearZipWorkString();
            d.workForm(false);
            return;
        }
        WorkEntry& e = m_work[static_cast<size_t>(m_arrPointer)];
        zip->noFolders(!m_maintainPath);
        const QString full = e.pathName.startsWith(QLatin1Char('/')) ? e.drive + e.pathName + e.fullFileName
                                                                       : stamAddBackslash(e.drive) + e.pathName + e.fullFileName;
        d.workForm(true);
        zip->Perform_Zip(full, 0);
        e.processed = true;
        struct stat st {};
        handed.push_back(::lstat(PathText::encode(full).constData(), &st) == 0 ? st.st_size : 0);
        yieldSlice();
    }
    const bool written = zip->Perform_Zip(QString(), 1);
    zip->clearZipWorkString();
    zip->Password(QString());
    d.busyPointer(false);
    d.workForm(false);
    d.progressHide();
    if (d.globalCancel()) return;
    // The archive was not written (its box said why): nothing is counted, no source went.
    if (!written) return ended(false, zip->zipFailure());
    for (qint64 size : handed) countWork(QStringLiteral("ZippedStuff"), AppState::zippedStuff, size, false);
    countWork(QStringLiteral("ZippedStuff"), AppState::zippedStuff, -1, true);
    struct stat st {};
    const qint64 packed = ::stat(PathText::encode(archive).constData(), &st) == 0 ? st.st_size : 0;
    ended(true, Format::thousands(m_useCount) + QStringLiteral(" Files, totaling ") + Format::thousands(m_loadedBytes) +
                    QStringLiteral(" Bytes... Compressed to ") + Format::thousands(packed) + QStringLiteral(" Bytes"));
}
