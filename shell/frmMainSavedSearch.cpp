/*
 * Offers two ways to a saved search: a modal dialog that lets the user pick one, and a start by
 * the name given on the command line. The command-line route turns the name into an .ini path in
 * the Searches folder, reads the operation code from that file, maps the code to a caption and
 * hands the caption to MainFunction. Both routes touch m_iniFile: the dialog route empties it
 * first, the command-line route sets it to the file found.
 */
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "core/VbConvert.h"
#include "platform/DialogService.h"
#include "platform/Toolbox.h"
#include "search/cInifile.h"
#include "shell/ProcessObjects.h"
#include "ui/controls/ScreenPointer.h"
#include "shell/frmMain.h"
#include "ui/Forms.h"
#include "ui/tools/frmTools.h"
#include <QPointer>

void frmMain::selectINIFile(const QString& callerTrace) {
    Proc p(callerTrace + QStringLiteral("|selectINIFile"));
    m_iniFile.clear();
    // The QPointer turns null when the dialog is destroyed, so the tests after each step notice a
    // dialog that went away while it was built or shown.
    QPointer<frmTools> dialog = new frmTools;
    p.step(1, [&] {
        dialog->Tag(QStringLiteral("SelectINI"));
        dialog->myDaddy(this);
        dialog->buildSelectINI();
        // Centres the 6500 by 5500 dialog: with a ScaleWidth of 12000 the left edge is (12000 -
        // 6500) / 2 = 2750.
        Forms::Move(dialog, (ScaleWidth() - 6500) / 2, (ScaleHeight() - 5500) / 2, 6500, 5500);
        QMetaObject::invokeMethod(dialog, "DesignForm", Qt::DirectConnection, Q_ARG(QString, QStringLiteral("SelectINI")));
    });
    if (!dialog) return;
    p.step(2, [&] {
        dialog->Opt(0)->click();
        QmatteEnabled(false);
        dialog->ShowModal(this, dialog->windowTitle());
        QmatteEnabled(true);
    });
    if (dialog) dialog->deleteLater();
}

namespace frmMainSavedSearchParts {
// The functions a saved search can start, by operation code.
QString commandLineCaption(int code) {
    // The codes have gaps. A code without a case, such as 10, gives an empty string, which
    // useCommandLinePrompt reports instead of starting a function.
    switch (code) {
    case 1: return QStringLiteral("Find Duplicate Files");
    case 2: return QStringLiteral("File Finder");
    case 9: return QStringLiteral("Microsoft Word Duplicate Content Search");
    case 22: return QStringLiteral("Program and Application Files");
    case 23: return QStringLiteral("Microsoft Office Files");
    case 24: return QStringLiteral("Find Files by Type");
    case 25: return QStringLiteral("Synchronize Folder Structures");
    case 26: return QStringLiteral("Display Folder Structure with Storage Totals");
    case 27: return QStringLiteral("Shortcut Links and Program Information Files");
    case 30: return QStringLiteral("MP3 Duplicate Content Search");
    case 31: return QStringLiteral("Find Empty Folders");
    case 32: return QStringLiteral("Folder Name Search");
    default: return {};
    }
}
}

// False means that the program is exiting, the name was refused or the file is missing. True also
// covers a step that left and a code without a caption, so it does not prove that a search ran.
bool frmMain::useCommandLinePrompt() {
    const QString trace = Name() + QStringLiteral("useCommandLinePrompt");
    Proc p(trace);
    if (AppState::exitFlag) return false;
    // The quotes are removed from the shared value itself, so "My Photos" typed with quotes names
    // My Photos.ini here and for later readers.
    AppState::commandLineSearch.remove(QLatin1Char('"'));
    const QString name = AppState::commandLineSearch;
    const QString file = AppState::sub(QStringLiteral("Searches")) + QLatin1Char('/') + name + QStringLiteral(".ini");
    p.keys(file);
    const QString title = QString::fromLatin1(AppState::appTitle);
    // The name is one file of the Searches folder, nothing outside it.
    if (name.contains(QLatin1Char('/')) || name.contains(QChar(0)) || name == QLatin1String(".") || name == QLatin1String("..")) {
        ScreenPointer::set(ScreenPointer::Shape::Default);
        DialogService::instance().msgBox(QStringLiteral("Saved Search Specification: ") + name + QStringLiteral(".ini is not a valid saved search name."),
                                         Vb::vbOKOnly | Vb::vbCritical, title);
        return false;
    }
    if (!stamFileExists(file)) {
        ScreenPointer::set(ScreenPointer::Shape::Default);
        DialogService::instance().msgBox(QStringLiteral("Saved Search Specification: ") + name +
                                             QStringLiteral(".ini is missing.  It may have been deleted."),
                                         Vb::vbOKOnly | Vb::vbCritical, title);
        return false;
    }
    auto& holder = ProcessObjects::instance().currentIniFile;
    qint16 code = 0;
    p.step(2, [&] {
        holder = std::make_unique<cInifile>();
        holder->regClass(QStringLiteral("cInifile"), Name());
        holder->nameINI(file);
    });
    p.step(201, [&] { m_iniFile = file; });
    QString type;
    p.step(202, [&] { type = holder ? holder->saveSearchtype() : QString(); });
    p.step(203, [&] {
        // When the type is not a number the throw comes before the assignment, so code keeps 0,
        // which has no caption.
        if (!VbConvert::IsNumeric(type)) throw AppError(99984, StringTable::text(559), trace);
        code = VbConvert::CInt(type, trace);
    });
    holder.reset();
    if (p.left()) return true;
    const QString caption = frmMainSavedSearchParts::commandLineCaption(code);
    if (caption.isEmpty()) {
        DialogService::instance().msgBox(QStringLiteral("CurrentOp") + QString::number(code) + StringTable::text(560), Vb::vbOKOnly, title);
        return true;
    }
    MainFunction(caption, trace);
    return true;
}
