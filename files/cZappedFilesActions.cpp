#include "files/cZappedFiles.h"
#include "platform/PathText.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/EntryText.h"
#include "core/WorkGuard.h"
#include "core/Format.h"
#include "core/cCommon.h"
#include "core/cFormUtil.h"
#include "core/cUtil.h"
#include "files/PendingGrid.h"
#include "files/PendingHost.h"
#include "files/SelectedFilesList.h"
#include "files/cZipWork.h"
#include "platform/PinnedFile.h"
#include "platform/ReadLease.h"
#include "platform/DialogService.h"
#include "platform/Toolbox.h"
#include "platform/Trash.h"
#include <QFile>
#include <QLocale>
#include <QSet>
#include <cerrno>
#include <vector>
#include <sys/stat.h>
#include "core/ProcessContext.h"

namespace ZappedActionParts {
const QString kCrLf = QStringLiteral("\r\n");

int info(const QString& text, int buttons = Vb::vbInformation) {
    return DialogService::instance().msgBox(text, buttons, QString::fromLatin1(AppState::appTitle));
}

// True when the archive opens and holds no member; a listing that fails is no such sign.
bool listsEmpty(const QString& archive) {
    std::vector<FileInfoRecord> members;
    return stamListZip(archive, members) == 0;
}

// A count in the locale's number form with its default two decimals ("3.00").
QString decimalCount(int n) { return QLocale().toString(static_cast<double>(n), 'f', 2); }

}
using namespace ZappedActionParts;

qint32 cZappedFiles::rowNumber(const QString& cell) {
    QString digits = cell.trimmed();
    digits.remove(QLocale().groupSeparator());
    digits.remove(QLatin1Char(','));
    bool ok = false;
    const qint32 n = digits.toInt(&ok);
    return ok && n > 0 ? n : 0;
}

cZappedFiles::Pick cZappedFiles::resolveRow(PendingGrid& grid, int row) const {
    Pick pick;
    if (row < 1 || row >= grid.Rows()) return pick;
    const QString shownName = grid.TextMatrix(row, 2);
    const QString shownFolder = grid.TextMatrix(row, 3);
    pick.shownName = shownFolder.endsWith(QLatin1Char('/')) || shownFolder.isEmpty() ? shownFolder + shownName
                                                                                     : shownFolder + QLatin1Char('\\') + shownName;
    pick.kind = Pick::Failed;
    const qint32 n = rowNumber(grid.TextMatrix(row, 0));
    if (n < 1 || n > m_zapCount || n - 1 > upperBound()) return pick;
    const Entry& e = m_entries[static_cast<size_t>(n - 1)];
    // The row must show this very entry, and the disk must still hold the file that was loaded.
    if (e.isEmpty() || e.size == -1 || displayName(e.name) != shownName || displayName(e.path) != shownFolder) return pick;
    pick.shownName = shownFullName(e);
    if (!e.pinned.stillAt(e.diskPath())) {
        struct stat st {};
        if (::lstat(e.diskPath().constData(), &st) != 0 && errno == ENOENT) pick.kind = Pick::Gone;
        return pick;
    }
    pick.kind = Pick::Ok;
    pick.index = n - 1;
    return pick;
}

void cZappedFiles::closeAction(PendingGrid& grid) {
    const Command command(*this);
    persistZappedFiles();
    // A command stopped by its window's close fills no grid; the list is read anew all the same.
    if (WorkGuard::stopping()) {
        loadSavedZappedFiles();
    } else {
        grid.Rows(1);
        loadGrid(grid);
    }
    status(QString());
    busy(false);
}

bool cZappedFiles::zippedFileDelete(qint32 index) {
    const Entry& e = m_entries[static_cast<size_t>(index)];
    const QString archive = PathText::decode(e.path);
    const QString member = QString::fromUtf8(e.name);
    cZipWork& z = zip();
    z.fileToUnzip(archive);
    z.FileSpec(member);
    status(QStringLiteral("Deleting: ") + shownFullName(e));
    qint64 size = 0;
    if (z.unzipFileAttributes(QStringLiteral("QUIET"))) size = z.zippedSize();
    // The archive must still be the file the member was found in.
    if (!e.pinned.stillAt(e.path)) return false;
    z.ZIPFile(archive);
    z.FileSpec(member);
    const bool deleted = z.deleteItemInZip();
    z.ZIPFile(archive);
    z.countZipMembers();
    if (!deleted) return false;
    // The last member went: the archive, left valid and empty, goes too. A count that failed
    // also reads 0, so only the archive a listing of its own opens and finds empty is removed.
    if (z.zippedCount() == 0) {
        const PinnedFile emptied = PinnedFile::of(e.path);
        if (listsEmpty(archive)) emptied.unlinkAt(e.path);
    }
    // The archive was written anew: the other members listed in it now live in the new file.
    const PinnedFile before = e.pinned;
    const PinnedFile after = PinnedFile::of(e.path);
    for (Entry& other : m_entries)
        if (other.isMember() && other.pinned == before && other.path == e.path) other.pinned = after;
    if (ProcessContext::common()) {
        QString counter = AppState::deletedStuff;
        AppState::deletedStuff = ProcessContext::common()->AddSize(size, 1, counter, QStringLiteral("DeletedStuff"));
    }
    return true;
}

void cZappedFiles::processDelete(PendingGrid& grid) {
    busy(true);
    if (grid.Rows() <= 1) {
        busy(false);
        info(QStringLiteral("No files to Delete"));
        return;
    }
    const int selected = grid.SelectedRows();
    status(QStringLiteral("Deleting ") + Format::thousands(selected) + QStringLiteral(" Files"));
    QSet<qint32> bypass;
    // Each file after a yield (a box, a zip rewrite): a close of the window stops the command.
    for (int n = 0; n < selected && !WorkGuard::stopping(); ++n) {
        const Pick pick = resolveRow(grid, grid.SelectedRow(n));
        if (pick.kind == Pick::Header || pick.kind == Pick::Gone) continue;  // a file already gone is passed over
        if (pick.kind == Pick::Failed) {
            info(pick.shownName + QStringLiteral(" Cannot be Deleted"));
            continue;
        }
        const Entry& e = m_entries[static_cast<size_t>(pick.index)];
        if (e.isMember()) {
            if (!zippedFileDelete(pick.index)) info(pick.shownName + QStringLiteral(" Cannot be Deleted"));
            continue;
        }
        cUtil* util = ProcessContext::util();
        if (!util) throw AppError::of(91, className());
        const PinnedFile pinned = e.pinned;
        const qint32 code = util->Murder(PathText::decode(e.fullName()), true, AppState::deletedStuff, &pinned);
        if (code == 0 || code == -1 || bypass.contains(code)) continue;
        // A file another program holds open for writing is named so, not by the code's system text.
        const QString why = code == ReadLease::kOpenForWriting ? QStringLiteral("The file is open for writing in another program")
                                                               : stamErrorText(code);
        const int answer = info(pick.shownName + QStringLiteral(" Cannot be Deleted") + kCrLf + kCrLf + why + kCrLf + kCrLf +
                                    QStringLiteral("Bypass messages on additional files with this problem?"),
                                Vb::vbYesNo | Vb::vbInformation);
        if (answer == Vb::vbYes) bypass.insert(code);
    }
    closeAction(grid);
}

void cZappedFiles::processErase(PendingGrid& grid) {
    busy(true);
    const int selected = grid.SelectedRows();
    status(QStringLiteral("Preparing to Erase and Delete ") + decimalCount(selected) + QStringLiteral(" Files"));
    m_zipCautionShown = false;
    // Each file after a yield (a box, a zip rewrite): a close of the window stops the command.
    for (int n = 0; n < selected && !WorkGuard::stopping(); ++n) {
        const Pick pick = resolveRow(grid, grid.SelectedRow(n));
        if (pick.kind == Pick::Header) continue;
        if (pick.kind != Pick::Ok) {
            info(pick.shownName + QStringLiteral(" Cannot be Erased or Deleted"));
            continue;
        }
        const Entry& e = m_entries[static_cast<size_t>(pick.index)];
        if (e.isMember()) {
            if (!m_zipCautionShown) {
                if (ProcessContext::formUtil()) ProcessContext::formUtil()->showMessage(9);
                m_zipCautionShown = true;
            }
            if (!zippedFileDelete(pick.index)) info(pick.shownName + QStringLiteral(" Cannot be Deleted"));
            continue;
        }
        // Only a regular file with no other name is erased; anything else stays as it was.
        if (e.pinned.eraseAt(e.fullName()) != 0) info(pick.shownName + QStringLiteral(" Cannot be Erased or Deleted"));
    }
    closeAction(grid);
}

qint32 cZappedFiles::RecycleBin(const QString& source, const QString& callerTrace) {
    Q_UNUSED(callerTrace);
    busy(false);
    QByteArray path = PathText::encode(source);
    if (path.endsWith('\0')) path.chop(1);
    return Trash::sendFile(path, PinnedFile::of(path));
}

void cZappedFiles::processRecycle(PendingGrid& grid) {
    busy(true);
    const int selected = grid.SelectedRows();
    status(QStringLiteral("Preparing to Recycle ") + decimalCount(selected) + QStringLiteral(" Files"));
    int failures = 0;
    // Each file after a yield (a box, a zip rewrite): a close of the window stops the command.
    for (int n = 0; n < selected && !WorkGuard::stopping(); ++n) {
        const Pick pick = resolveRow(grid, grid.SelectedRow(n));
        if (pick.kind == Pick::Header) continue;
        if (pick.kind != Pick::Ok) {
            ++failures;
            continue;
        }
        const Entry& e = m_entries[static_cast<size_t>(pick.index)];
        if (e.isMember()) {
            const int answer = DialogService::instance().msgBox(
                QStringLiteral("File: ") + pick.shownName + QStringLiteral(" is contained within a zip file.") + kCrLf + kCrLf +
                    QStringLiteral("This file can be removed but not sent to the Trash.  Press OK to continue or Cancel to Bypass this file"),
                Vb::vbOKCancel, QString::fromLatin1(AppState::appTitle));
            if (answer == Vb::vbOK && !zippedFileDelete(pick.index)) info(pick.shownName + QStringLiteral(" Cannot be Deleted"));
            continue;
        }
        // A refusal of the trash is a failure: the file is never deleted instead, and stays listed.
        busy(false);
        if (Trash::sendFile(e.fullName(), e.pinned) != 0) {
            ++failures;
            continue;
        }
        status(QStringLiteral("To Trash: ") + pick.shownName);
    }
    closeAction(grid);
    if (failures > 0 && !WorkGuard::stopping()) info(QStringLiteral("One or more files could not be deleted."));
    status(QString());
    busy(false);
}

void cZappedFiles::processMoveArchive(const QString& how, PendingGrid& grid) {
    busy(true);
    if (grid.Rows() <= 1) {
        info(QStringLiteral("No files to Process!"));
        busy(false);
        return;
    }
    status(how == QLatin1String("MOVE") ? QStringLiteral("Preparing Move Tool") : QStringLiteral("Preparing Archive Tool"));
    const int selected = grid.SelectedRows();
    SelectedFilesList* list = m_host ? m_host->selectedFiles() : nullptr;
    if (list) list->dimSelectedFiles(selected);
    bool zipShown = false;
    enum class ReadOnly { NotAsked, Clear, Keep } readOnly = ReadOnly::NotAsked;
    qint32 added = 0;
    const QChar bar = QLatin1Char('|');
    // Each file after a yield (a box, a zip rewrite): a close of the window stops the command.
    for (int n = 0; n < selected && !WorkGuard::stopping(); ++n) {
        const Pick pick = resolveRow(grid, grid.SelectedRow(n));
        if (pick.kind == Pick::Header) continue;
        if (pick.kind != Pick::Ok) {
            info(pick.shownName + (how == QLatin1String("MOVE") ? QStringLiteral(" Cannot be Moved") : QStringLiteral(" Cannot be Archived")));
            continue;
        }
        const Entry& e = m_entries[static_cast<size_t>(pick.index)];
        if (e.isMember()) {
            if (!zipShown)
                info(QStringLiteral("There are one or more files within the selected list that are contained within a Zip File.  "
                                    "The Pending Deletes List cannot be used to ") +
                     how + QStringLiteral(" these files."));
            zipShown = true;
            continue;
        }
        const QString record = Format::generalDate(e.modified) + bar + Format::generalDate(e.accessed) + bar +
                               Format::generalDate(e.created) + bar + Format::thousands(e.size) + bar +
                               QString::number(e.attributes) + bar + EntryText::escapeBytes(e.name) + bar +
                               EntryText::escapeBytes(e.path) + bar + EntryText::escape(e.extension) + bar + bar +
                               EntryText::escape(e.fileType) + bar;
        if (e.attributes & 0x1) {
            if (readOnly == ReadOnly::NotAsked) {
                const int answer = DialogService::instance().msgBox(
                    QStringLiteral("Warning: One or more of the selected files is marked READ ONLY!") + kCrLf + kCrLf +
                        QStringLiteral("These files cannot be removed by the BASIC Move and Archiving functions.  Regardless, these Read Only "
                                       "files will be copied into the Move/Archive Target.") +
                        kCrLf + kCrLf + QStringLiteral("If you wish to have these files removed, click YES.") + kCrLf +
                        QStringLiteral("Else click NO to leave the original files where the are.") + kCrLf + kCrLf +
                        QStringLiteral("Remove Archived Files Marked READ ONLY?"),
                    Vb::vbYesNo | Vb::vbQuestion, QString::fromLatin1(AppState::appTitle));
                readOnly = answer == Vb::vbYes ? ReadOnly::Clear : ReadOnly::Keep;
            }
            if (readOnly == ReadOnly::Clear && e.pinned.stillAt(e.fullName())) cCommon::clearReadOnly(PathText::decode(e.fullName()));
        }
        if (list) list->addSelectedFiles(record, n);
        ++added;
    }
    if (added > 0 && !WorkGuard::stopping()) {
        const QString tag = how == QLatin1String("MOVE") ? QStringLiteral("Move Pending") : QStringLiteral("Archive Pending");
        busy(false);
        if (!m_host || !list || !m_host->runMoveCopy(tag))
            DialogService::instance().msgBox(QStringLiteral("Not Programmed: ") + tag, Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
    }
    closeAction(grid);
}
