// "Delete Selected Folder": without file criteria the folder goes from the disk at once, after a
// confirmation; with them only the result set's files in and below it go to the pending-deletes
// list. The tree delete works relative to open folders and never follows a link or leaves the
// folder's file system.
#include "panes/foldermap/cMapFiles.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "platform/DialogService.h"
#include "platform/PathText.h"
#include "platform/Toolbox.h"
#include "search/cSearchCriteria.h"
#include "ui/GridView.h"
#include <QDirIterator>
#include <cerrno>
#include <sys/stat.h>

namespace cMapFilesDeleteDetail {
constexpr int kMapPath = 2;
constexpr int kFileCount = 4;
constexpr int kFilesSize = 5;
constexpr int kNestedFiles = 6;
constexpr int kNestedSize = 7;
constexpr int kKind = 8;
const QString kCrLf = QStringLiteral("\r\n");

// Whole components: "/d/Data" is at or below "/d/Data" and "/", never below "/d/Data2".
bool atOrBelow(const QString& path, const QString& folder) {
    if (folder == QLatin1String("/") || path == folder) return true;
    QString prefix = folder;
    while (prefix.size() > 1 && prefix.endsWith(QLatin1Char('/'))) prefix.chop(1);
    return path.startsWith(prefix + QLatin1Char('/'));
}

// What is left of a tree after a failed delete: every entry below it, links not followed.
QStringList mapLeftovers(const QString& path, qsizetype& count) {
    QStringList out;
    count = 0;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = it.next();
        if (out.size() < 20) out << entry;
        ++count;
    }
    return out;
}
}
using namespace cMapFilesDeleteDetail;

bool cMapFiles::fileCriteriaUsed() const {
    if (!m_criteria) return false;
    const SearchSpec& s = m_criteria->spec();
    // Only -1 means no bound: a bound of 0 bytes narrows the files too.
    if (s.sizeLargest != -1) return true;
    if (!s.attributes.isEmpty() || !s.includes.isEmpty()) return true;
    for (double d : s.dates)
        if (d != 0) return true;
    if (!s.excludes.isEmpty()) return true;
    if (s.sizeSmallest != -1) return true;
    // The owner boxes come joined by "|", empty ones included.
    const auto named = [](const QString& owners) { return !QString(owners).remove(QLatin1Char('|')).trimmed().isEmpty(); };
    return !s.textSearch.isEmpty() || named(s.ntfsOwner) || named(s.netwareOwner);
}

bool cMapFiles::belowSearchedFolder(const QString& path) const {
    if (!m_criteria) return false;
    const auto folders = std::const_pointer_cast<cSearchCriteria>(m_criteria)->provideFolderDictionary();
    if (!folders) return false;
    for (const auto& e : *folders)
        if (e.item == QLatin1String("YES") && atOrBelow(path, e.key)) return true;
    return false;
}

bool cMapFiles::holdsExcludedFolder(const QString& path) const {
    if (!m_criteria) return false;
    const auto folders = std::const_pointer_cast<cSearchCriteria>(m_criteria)->provideFolderDictionary();
    if (!folders) return false;
    for (const auto& e : *folders)
        if (e.item != QLatin1String("YES") && atOrBelow(e.key, path)) return true;
    return false;
}

void cMapFiles::deleteSelectedFolder() {
    if (!folderGrid() || folderGrid()->Row() < 1) return;
    const QString title = QString::fromLatin1(AppState::appTitle);
    DialogService& boxes = DialogService::instance();
    const int row = folderGrid()->Row();
    const QString path = folderGrid()->TextMatrix(row, kMapPath);
    int mode = 0;
    if (folderGrid()->TextMatrix(row, kKind) == QLatin1String("DRIVE")) mode = 1;
    if (fileCriteriaUsed()) mode = 99;
    if (mode == 1) {
        boxes.msgBox(QStringLiteral("Folder Delete Not Available at DRIVE Level!"), Vb::vbInformation, title);
        return;
    }
    if (mode == 0 && !belowSearchedFolder(path)) {
        boxes.msgBox(QStringLiteral("Folder Delete Not Available above the Searched Folders!"), Vb::vbInformation, title);
        return;
    }
    if (mode == 0 && holdsExcludedFolder(path)) {
        boxes.msgBox(QStringLiteral("Folder Delete Not Available: the folder holds folders the search excluded!"), Vb::vbInformation, title);
        return;
    }
    QString text = mode == 0
                       ? QStringLiteral("CAUTION: Deletes via this Method are Immediately Deleted.  They are Not Placed into the Pending Deletes List!")
                       : QStringLiteral("CAUTION: File Search Criteria Used!.  Only the Files Will Be Deleted.  They will be placed on the Pending Deletes List");
    text += kCrLf + kCrLf + QStringLiteral("Are you sure you want to DELETE Folder (including Subfolders)") + kCrLf + kCrLf + path + kCrLf + kCrLf;
    if (folderGrid()->TextMatrix(row, kFileCount).toLongLong() > 0) text += QStringLiteral("Note: This Folder Contains Files") + kCrLf;
    if (folderGrid()->TextMatrix(row, kNestedFiles).toLongLong() > 0)
        text += QStringLiteral("Note: This Folder Contains Embedded Folders and Embedded Files") + kCrLf + kCrLf;
    text += kCrLf + QStringLiteral("Press YES to Confirm!");
    if (boxes.msgBox(text, Vb::vbYesNo | Vb::vbQuestion | Vb::vbDefaultButton2, title, QStringLiteral("No")) != Vb::vbYes) return;
    if (mode == 99) performFolderPendingDelete(path);
    else performFolderDelete(path);
}

void cMapFiles::performFolderDelete(const QString& path) {
    const QString t = trace(QStringLiteral("performFolderDelete")) + path;
    Proc p(t);
    struct stat st {};
    // A folder gone since the map is a failure of its own, not a delete that found nothing.
    const bool gone = ::lstat(PathText::encode(path).constData(), &st) != 0;
    const int lookError = gone ? errno : 0;
    if (gone || stamDeleteTree(path) != 0) {
        const QString error = gone ? stamErrorText(lookError) : stamErrorText();
        qsizetype count = 0;
        const QStringList left = mapLeftovers(path, count);
        QString text = QStringLiteral("An error occured while trying to perform a folder deletion. ") + kCrLf + kCrLf + error + kCrLf + kCrLf +
                       QStringLiteral("Operation aborted.");
        if (count > 0) text += kCrLf + kCrLf + QString::number(count) + QStringLiteral(" items stayed:") + kCrLf + left.join(kCrLf);
        DialogService::instance().msgBox(text, Vb::vbInformation, QString::fromLatin1(AppState::appTitle));
        return;
    }
    p.step(3, [&] { removeFolderRows(path); });
    p.step(4, [&] {
        folderGrid()->Redraw(2);
        triggerUpdate(t);
    });
}

void cMapFiles::removeFolderRows(const QString& path) {
    if (!folderGrid()) return;
    qint64 files = 0, bytes = 0;
    for (int r = 1; r < folderGrid()->Rows(); ++r) {
        if (folderGrid()->TextMatrix(r, kMapPath) != path) continue;
        files = folderGrid()->TextMatrix(r, kFileCount).toLongLong() + folderGrid()->TextMatrix(r, kNestedFiles).toLongLong();
        bytes = folderGrid()->TextMatrix(r, kFilesSize).toLongLong() + folderGrid()->TextMatrix(r, kNestedSize).toLongLong();
        break;
    }
    folderGrid()->Redraw(0);
    for (int r = folderGrid()->Rows() - 1; r >= 1; --r) {
        const QString rowPath = folderGrid()->TextMatrix(r, kMapPath);
        if (atOrBelow(rowPath, path)) {
            folderGrid()->RemoveItem(r);
        } else if (atOrBelow(path, rowPath)) {
            folderGrid()->TextMatrix(r, kNestedFiles, QString::number(std::max<qint64>(0, folderGrid()->TextMatrix(r, kNestedFiles).toLongLong() - files)));
            folderGrid()->TextMatrix(r, kNestedSize, QString::number(std::max<qint64>(0, folderGrid()->TextMatrix(r, kNestedSize).toLongLong() - bytes)));
        }
    }
    folderGrid()->Redraw(2);
}

void cMapFiles::performFolderPendingDelete(const QString& path) {
    const QString t = trace(QStringLiteral("performFolderPendingDelete")) + path;
    Proc p(t);
    p.step(1, [&] {
        if (m_results) m_results->mapInfoFileDelete(path);
    });
    p.step(2, [&] {
        folderGrid()->Redraw(2);
        triggerUpdate(t);
    });
}
