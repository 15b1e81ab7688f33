/*
 * Holds the work list of a copy, move or archive run and the helpers its loop leans on: the
 * collision prompt, undo, free-name search, usage counting and message boxes. The list is sized by
 * useCount, filled one loadArray call per file, then doActivity picks the run by its function
 * word. While a run waits or yields, it pumps the dialog, whose handlers change the flags tested
 * afterwards. A closing program is noticed after those pumps and turned into the same stop and
 * cancel flags.
 */
#include "files/cFileMoveCopyArchive.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/ProcessContext.h"
#include "core/WorkGuard.h"
#include "core/cCommon.h"
#include "files/MoveCopyDialog.h"
#include "platform/DialogService.h"
#include "platform/FileTransfer.h"
#include "platform/PathText.h"
#include <sys/stat.h>

cFileMoveCopyArchive::cFileMoveCopyArchive() : cObject(QStringLiteral("cFileMoveCopyArchive"), InstanciationLine) {}

cFileMoveCopyArchive::~cFileMoveCopyArchive() { m_processWaiting = false; }

// Must come before loadArray: until then the list has no slots and every load is ignored. For n =
// 3 there are four slots; the runs go over the first three, so a trailing record is stored but not
// processed. A negative n counts as 0.
void cFileMoveCopyArchive::useCount(qint32 n) {
    m_useCount = qMax(0, n);
    m_work.assign(static_cast<size_t>(m_useCount) + 1, WorkEntry{});
    m_arrPointer = 0;
}

void cFileMoveCopyArchive::clearClass() { DoEvents(); }

void cFileMoveCopyArchive::loadArray(const QString& fullName, qint32 rowPointer, qint64 size) {
    // The loader hands the list's trailing record too; nothing is written past the last slot.
    if (m_arrPointer < 0 || m_arrPointer >= static_cast<qint32>(m_work.size())) return;
    WorkEntry& e = m_work[static_cast<size_t>(m_arrPointer)];
    // "/home/a/Pic.JPG" splits at index 7 into the folder "/home/a/" and the name "Pic.JPG", then
    // into the base "Pic" and the extension ".jpg".
    const qsizetype slash = fullName.lastIndexOf(QLatin1Char('/'));
    e.drive.clear();
    e.fullFileName = fullName.mid(slash + 1);
    const QString folder = slash < 0 ? QString() : fullName.left(slash + 1);
    e.pathName = folder == QLatin1String("/") ? QString() : folder;
    e.rowPointer = rowPointer;
    // The extension follows the last dot unless only dots stand before it or nothing after it.
    const qsizetype dot = e.fullFileName.lastIndexOf(QLatin1Char('.'));
    // ".profile" (dot at 0) and "name." have no extension; the loop below also rules out "..x",
    // where only dots come first.
    bool hasExt = dot > 0 && dot < e.fullFileName.size() - 1;
    if (hasExt) {
        hasExt = false;
        for (qsizetype i = 0; i < dot; ++i)
            if (e.fullFileName[i] != QLatin1Char('.')) hasExt = true;
    }
    e.fileExt = hasExt ? e.fullFileName.mid(dot).toLower() : QString();
    e.baseName = hasExt ? e.fullFileName.left(dot) : e.fullFileName;
    m_loadedBytes += size;
    ++m_arrPointer;
}

void cFileMoveCopyArchive::doActivity(MoveCopyDialog& dialog) {
    // The dialog is borrowed, not owned, and has to outlive the run: the prompt and the yields
    // reach it through this pointer.
    m_dialog = &dialog;
    dialog.progressRange(0, m_useCount);
    dialog.busyPointer(true);
    // The words are compared exactly: "copy" runs nothing.
    if (m_usefunction == QLatin1String("Copy") || m_usefunction == QLatin1String("FolderCopy")) {
        processCopyMove(Kind::Copy);
    } else if (m_usefunction == QLatin1String("Move") || m_usefunction == QLatin1String("FolderMove")) {
        processCopyMove(Kind::Move);
    } else if (m_usefunction == QLatin1String("Zip") || m_usefunction == QLatin1String("FolderZip")) {
        dialog.busyPointer(true);
        processZip(dialog.archiveName());
    }
    dialog.busyPointer(false);
}

// True does not mean a choice was made: a cancel or a close also ends the wait with true, and the
// caller's loop then tests m_processCancelled before it touches the file.
bool cFileMoveCopyArchive::collisionPrompt(Kind kind, const WorkEntry& e) {
    MoveCopyDialog& d = *m_dialog;
    d.showCollision(kind == Kind::Copy ? QStringLiteral("One or more files being copied already exist on the target")
                                       : QStringLiteral("One or more files being moved will result in a duplicate file name."),
                    e.fullFileName);
    if (kind == Kind::Move) {
        d.commandLeft(3, 1000);
        d.commandEnabled(1, false);
    }
    // Set before the loop, which spins until a dialog handler or closing() clears it.
    m_processWaiting = true;
    d.busyPointer(false);
    while (m_processWaiting && !closing()) d.pump();
    if (!m_processCancelled) d.overwriteCaptionReset();
    if (m_undo) {
        // A move keeps no undo: the choice only ends the run, overwriting nothing.
        if (kind == Kind::Copy) undoProcessed();
        return false;
    }
    d.busyPointer(true);
    return true;
}

void cFileMoveCopyArchive::undoProcessed() {
    for (qint32 i = 0; i < m_useCount; ++i) {
        const WorkEntry& e = m_work[static_cast<size_t>(i)];
        // Only what this run wrote: a read-only copy it made goes as well.
        if (e.processed) FileTransfer::removeFile(PathText::encode(e.targetName), true);
    }
    // Puts the pointer at the end of the list and the count at zero, so the closing status line
    // reports no file as copied.
    m_arrPointer = m_useCount;
    m_done = 0;
}

// With "Pic(1).jpg" taken, "Pic.JPG" becomes "Pic(2).jpg", its extension in lower case as loaded.
QString cFileMoveCopyArchive::unique(const QString& folder, const WorkEntry& e) const {
    QString base = folder;
    if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    for (int n = 1; n <= 50000; ++n) {
        const QString name = base + e.baseName + QLatin1Char('(') + QString::number(n) + QLatin1Char(')') + e.fileExt;
        // lstat does not follow links, so a dangling link also counts as a taken name.
        struct stat st {};
        if (::lstat(PathText::encode(name).constData(), &st) != 0) return name;
    }
    // Empty when all 50000 suffixes are taken; the caller reports the file and leaves it.
    return QString();
}

// A negative size adds no file: the run's last call passes -1 with flush only to write out what is
// still pending.
void cFileMoveCopyArchive::countWork(const QString& valueName, QString& counterText, qint64 bytes, bool flush) {
    if (bytes >= 0) {
        ++m_pendingFiles;
        m_pendingBytes += bytes;
    }
    // The store is written once per time slice and at the end, not once per file.
    if (m_pendingFiles == 0 || (!flush && !DoEventsDue())) return;
    cCommon* common = ProcessContext::common();
    // The pending sums are kept here, so a later call can still write them.
    if (!common) return;
    if (counterText.isEmpty()) counterText = common->RegDB_GetValue(valueName, QStringLiteral("0,0"));
    common->AddSize(m_pendingBytes, m_pendingFiles, counterText, valueName);
    m_pendingFiles = 0;
    m_pendingBytes = 0;
}

cFileMoveCopyArchive::BoxAnswer cFileMoveCopyArchive::box(const QString& text, bool okCancel, const QString& title) {
    const QString t = title.isEmpty() ? QString::fromLatin1(AppState::appTitle) : title;
    if (!okCancel) {
        DialogService::instance().msgBox(text, Vb::vbOKOnly, t);
        return BoxAnswer::Ok;
    }
    // Only an explicit Cancel counts as one; any other answer lets the run go on.
    return DialogService::instance().msgBox(text, Vb::vbOKCancel | Vb::vbCritical, t) == Vb::vbCancel ? BoxAnswer::Cancel : BoxAnswer::Ok;
}

void cFileMoveCopyArchive::yieldSlice() {
    // Yields on a time slice: a message pump per file would cost more than the copy of a small file.
    const bool passed = DoEventsOnSlice([this] {
        if (m_dialog) m_dialog->pump();
    });
    // Checked only after a pump.
    if (passed) closing();
}

bool cFileMoveCopyArchive::closing() {
    if (!WorkGuard::stopping()) return false;
    // All three flags are needed: cancel skips the file in hand, stop ends the loop at the next
    // entry, and clearing the wait releases an open collision prompt.
    m_processCancelled = true;
    m_stopRequested = true;
    m_processWaiting = false;
    return true;
}

QString cFileMoveCopyArchive::sourceName(const WorkEntry& e) {
    if (e.pathName.startsWith(QLatin1Char('/'))) return e.drive + e.pathName + e.fullFileName;
    // The root's folder is stored empty, and a run that keeps paths strips the leading "/" from an
    // entry's folder; both get it back here, "home/a/" giving "/home/a/Pic.JPG".
    return e.drive + QLatin1Char('/') + e.pathName + e.fullFileName;
}
