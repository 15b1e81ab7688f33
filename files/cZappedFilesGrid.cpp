/*
 * Fills the pending-deletes grid from the saved list and works out the caution words each row
 * carries. Loading the list comes first, since it rebuilds m_entries; each entry is then tested
 * again against the disk or its archive, and one that has gone or been replaced gets no row.
 * Cautions are joined with a bar while they are gathered and shown with commas, and a single
 * message follows if a displayed row had one.
 */
#include "files/cZappedFiles.h"
#include "platform/PathText.h"
#include "core/DoEvents.h"
#include "core/Format.h"
#include "core/cCommon.h"
#include "core/cFormUtil.h"
#include "core/cKeepers.h"
#include "core/cSessionOptions.h"
#include "files/PendingGrid.h"
#include "files/cZipWork.h"
#include <QFile>
#include "core/ProcessContext.h"

namespace ZappedGridParts {
// The folder that stands for the Windows folder here, and its test: the folder or one below it.
bool inSystemFolder(const QByteArray& folder) {
    // The slash in the prefix keeps "/usrdata" out while "/usr/lib" is in.
    return folder == "/usr" || folder.startsWith("/usr/");
}

bool programComponent(const QByteArray& name) {
    const QString end = QString::fromUtf8(name.right(4)).toUpper();
    return end == QLatin1String(".EXE") || end == QLatin1String(".DLL") || end == QLatin1String(".OCX");
}

// The first word goes in bare and later ones behind a bar: "Zipped", then "Zipped|Hidden".
void addCaution(QString& cautions, const QString& word) {
    cautions += cautions.isEmpty() ? word : QLatin1Char('|') + word;
}
}
using namespace ZappedGridParts;

void cZappedFiles::loadGrid(PendingGrid& grid) {
    const Command command(*this);
    status(QStringLiteral("Loading Pending Deletes Grid Display"));
    busy(true);
    grid.Redraw(0);
    bool cautionShown = false;
    loadSavedZappedFiles();
    // Set again because loadSavedZappedFiles ends with busy(false) when it has read a file.
    busy(true);
    const cSessionOptions* options = ProcessContext::sessionOptions();
    const bool warnExe = options && options->warnEXE();
    const bool warnWin = options && options->warnWin();
    const qint32 last = upperBound() - 1;
    for (qint32 i = 0; i < m_zapCount; ++i) {
        DoEvents();
        if (i % 200 == 0 && i > 0)
            status(QStringLiteral("Loading Files to Pending Deletes List: ") + Format::thousands(i) + QStringLiteral(" of ") +
                   Format::thousands(last) + QStringLiteral(" Files Loaded."));
        // Events have just run, so the index is tested against the array's present size before it
        // is used.
        if (i > upperBound()) break;
        const Entry& e = m_entries[static_cast<size_t>(i)];
        if (e.name.isEmpty()) continue;
        bool shown = true;
        QString cautions;
        if (const cKeepers* keepers = ProcessContext::keepers()) cautions = keepers->checkFile(PathText::decode(e.fullName()));
        quint32 attributes = 0;
        if (e.isMember()) {
            addCaution(cautions, QStringLiteral("Zipped"));
            zip().strZipWorkArea(QStringLiteral("Pending"));
            const ZipMember* m = e.pinned.stillAt(e.path) ? memberOf(e.path, e.name) : nullptr;
            shown = m != nullptr;
            if (shown) attributes = m->attributes;
        } else {
            // A file that went, or was replaced, since the load gets no row; its number stays free.
            Entry now;
            // The name must still lead to the pinned file, and an entry built afresh must carry
            // the same pin; its attributes are then the current ones.
            shown = e.pinned.stillAt(e.fullName()) && makeEntry(e.fullName(), false, now) && now.pinned == e.pinned;
            if (shown) attributes = now.attributes;
        }
        if (shown) {
            if (attributes & 0x2) addCaution(cautions, QStringLiteral("Hidden"));
            if (attributes & 0x4) addCaution(cautions, QStringLiteral("System"));
            if (attributes & 0x1) addCaution(cautions, QStringLiteral("Read Only"));
        }
        if (warnExe && programComponent(e.name)) addCaution(cautions, QStringLiteral("Program Component"));
        if (warnWin && inSystemFolder(e.path)) addCaution(cautions, QStringLiteral("System Folder"));
        // Leaving before cautionShown is set keeps entries without a row from raising the message.
        if (!shown) continue;
        if (!cautions.isEmpty()) {
            cautions.replace(QLatin1Char('|'), QLatin1String(", "));
            cautionShown = true;
        }
        const QChar tab = QLatin1Char('\t');
        // The number is the entry's place in the list, not the row's: if the second of three
        // entries has gone, the rows read 1 and 3.
        grid.AddItem(Format::thousands(i + 1) + tab + cautions + tab + displayName(e.name) + tab + displayName(e.path) + tab +
                     Format::thousands(e.size) + tab + e.fileType + tab + Format::generalDate(e.modified) + tab +
                     Format::generalDate(e.accessed) + tab + Format::generalDate(e.created) + tab +
                     cCommon::GetAttributes(static_cast<qint32>(e.attributes)) + tab + e.deleteReason);
    }
    grid.Redraw(2);
    status(QString());
    grid.SetColWidths();
    grid.Redraw(2);
    grid.Refresh();
    if (grid.Rows() > 1) grid.Select(1, 0);
    busy(false);
    // Asked for once after the loop, however many rows have cautions.
    if (cautionShown && ProcessContext::formUtil()) ProcessContext::formUtil()->showMessage(4);
    busy(false);
}
