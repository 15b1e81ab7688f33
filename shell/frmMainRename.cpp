#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "core/cSplitFileName.h"
#include "platform/DialogService.h"
#include "platform/ErrorNumbers.h"
#include "platform/PathText.h"
#include "platform/RenameNoReplace.h"
#include "platform/Toolbox.h"
#include "shell/frmMain.h"
#include "ui/host/cFunctionObject.h"
#include <cerrno>

namespace frmMainRenameDetail {
QString extensionOf(const QString& fullName, const QString& caller) {
    cSplitFileName split;
    split.regClass(QStringLiteral("cSplit"), caller);
    split.splitFullName(fullName);
    split.splitPath();
    return split.splitFileExt().toLower();
}
}
using namespace frmMainRenameDetail;

bool frmMain::renameFile(const QString& oldName, const QString& newName, qint32 entry, bool askOnExtension) {
    const QString trace = Name() + QStringLiteral("renameFile:") + oldName + QLatin1Char('=') + newName;
    Proc p = Proc::silent(trace, ErrorPreset{true, true, false, true, true});
    const QString title = QString::fromLatin1(AppState::appTitle);
    const QString crlf2 = QStringLiteral("\r\n\r\n");
    bool inUse = false;
    bool done = false;
    p.step(1, [&] {
        if (!stamFileExists(oldName)) {
            DialogService::instance().msgBox(QStringLiteral("File being renamed: ") + oldName + QStringLiteral("Cannot be found.  Skipped."),
                                             Vb::vbInformation, title);
            entry = -999;
        } else if (stamFileExists(newName)) {
            DialogService::instance().msgBox(StringTable::text(525), Vb::vbCritical, title);
            entry = -999;
        } else if (askOnExtension && extensionOf(oldName, Name()) != extensionOf(newName, Name())) {
            const int answer = DialogService::instance().msgBox(StringTable::text(526) + crlf2 + StringTable::text(527),
                                                                Vb::vbInformation | Vb::vbOKCancel, title);
            if (answer == Vb::vbCancel) entry = -999;
        }
        if (entry == -999) return;
        // Never replaces: a target that appeared after the check is refused like one found by it.
        const int err = RenameNoReplace::rename(PathText::encode(oldName), PathText::encode(newName));
        if (err == 0) return;
        if (err == EEXIST) {
            DialogService::instance().msgBox(StringTable::text(525), Vb::vbCritical, title);
            entry = -999;
            return;
        }
        const int number = ErrorNumbers::fromErrno(err);
        if (number == 75) {
            inUse = true;
            return;
        }
        throw AppError(number, ErrorNumbers::description(number, err), trace);
    });
    if (inUse) {
        DialogService::instance().msgBox(StringTable::text(528) + crlf2 + StringTable::text(529), Vb::vbInformation, title);
        return false;
    }
    if (p.left()) return false;
    p.step(6, [&] {
        for (Ref* pane : {&cFoundFiles, &cMapFiles, &cSynchronize, &cDuplicates, &cExtensions, &cExplorer, &cDependencyDisplay}) {
            Ref keep = *pane;
            if (keep) keep->renameFile(entry, newName);
        }
        done = true;
    });
    return done;
}
