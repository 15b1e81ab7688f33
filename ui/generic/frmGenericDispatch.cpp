/*
 * Turns a caption, from a bar button or handed in directly, into one command run. A click disables
 * its button, records it and passes the caption to genericMenuClick, which looks up the row number
 * in a table, runs the matching switch case inside a Proc step and then decides how to end. The
 * row's Ends value settles whether normalEnd enables the button again. A busy flag, set before the
 * command and cleared at either ending, keeps a second command from starting while one is still
 * running. Table order and switch numbers form one contract and have to change together.
 */
#include "ui/generic/frmGeneric.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cFormUtil.h"
#include "platform/DialogService.h"
#include "platform/widgets/HelpWindow.h"
#include "ui/host/FormHost.h"
#include <QPointer>

namespace frmGenericDispatchParts {

// How a row ends: through the dispatcher's common end (the clicked bar button enabled again), or
// on its own, leaving the button disabled (the window closes or the bar is rebuilt).
enum class Ends { Normal, Own, OwnOutsideZip };

// One table entry. Its position, not a stored number, is its identity: moving or inserting an
// entry renumbers those after it, and the cases in runCommand must then follow.
struct CommandRow {
    const char* caption;
    const char* alias;  // a second caption of the same row, or null
    Ends ends;
};

// The commands in the order they are tested; the first caption that matches runs. Row numbers
// count from 1 (commandRow).
constexpr CommandRow kRows[] = {
    {"Close Display", nullptr, Ends::Own},
    {"Open the Help File", nullptr, Ends::Normal},
    {"Delete Selected Files", "Delete Selected File", Ends::Own},
    {"Send Files to Pending Deletes", nullptr, Ends::Own},
    {"Delete Folder Structure", nullptr, Ends::Own},
    {"Delete Folder Structure (Recycle)", nullptr, Ends::OwnOutsideZip},
    {"Show Zipped File Contents", nullptr, Ends::Normal},
    {"View Image", nullptr, Ends::Normal},
    {"Delete All Files", nullptr, Ends::Own},
    {"Compare Files bit by bit", nullptr, Ends::Normal},
    {"Rename Multiple Files", nullptr, Ends::Normal},
    {"Move, Copy, or Archive Selected File(s)", nullptr, Ends::Normal},
    {"Delete Selected File(s)", nullptr, Ends::Normal},
    {"Delete Files in Selected Folders", nullptr, Ends::Own},
    {"PRINTGRIDFILEINFO", "PRINTFOLDER", Ends::Normal},
    {"Select All Files", nullptr, Ends::Normal},
    {"Information", nullptr, Ends::Normal},
    {"Set Marked Folders and Close Form", nullptr, Ends::Own},
    {"Select Next Item", nullptr, Ends::Normal},
    {"Select Previous Item", nullptr, Ends::Normal},
    {"Show Shortcut Information", nullptr, Ends::Normal},
    {"File Information", nullptr, Ends::Normal},
    {"View Hex Dump", nullptr, Ends::Normal},
    {"Copy File Name to Clipboard", nullptr, Ends::Normal},
    {"Launch File or Program", nullptr, Ends::Normal},
    {"Print File or Document", nullptr, Ends::Normal},
    {"Print Text", nullptr, Ends::Normal},
    {"Print Image", nullptr, Ends::Normal},
    {"View Text", nullptr, Ends::Normal},
    {"View File with QuikView Plus", nullptr, Ends::Normal},
    {"Print Hex Dump", nullptr, Ends::Normal},
    {"Play Audio", nullptr, Ends::Normal},
    {"Print Selected Lines from Hex Dump", nullptr, Ends::Normal},
    {"Set Display Font", nullptr, Ends::Normal},
    {"Search Hex Dump", nullptr, Ends::Normal},
    {"Export Selected Results", nullptr, Ends::Normal},
    {"Save Selected Results", nullptr, Ends::Normal},
    {"Print File Information", nullptr, Ends::Normal},
    {"Hide/Show Left Side Menu", nullptr, Ends::Normal},
    {"View Files by Folder", nullptr, Ends::Normal},
    {"Print Grid", nullptr, Ends::Normal},
    {"View XML File as Outline", nullptr, Ends::Normal},
    {"View INI File as Outline", nullptr, Ends::Normal},
    {"Set Base for Content", nullptr, Ends::Normal},
    {"Resize Image to Actual Size", nullptr, Ends::Normal},
    {"Resize to Window Size", nullptr, Ends::Normal},
    {"Save Image to Disk", nullptr, Ends::Normal},
    {"Print Analysis", nullptr, Ends::Normal},
    {"Unzip File", nullptr, Ends::Normal},
    // The font display's print button: its samples print as an image does.
    {"Print Sample", nullptr, Ends::Normal},
};

}  // namespace frmGenericDispatchParts
using namespace frmGenericDispatchParts;

// Exact, case-sensitive match against caption or alias; 0 means no row. "Delete Selected Files"
// and "Delete Selected File" both give 3, while "Delete Selected File(s)" matches neither and goes
// on to give 13.
int frmGeneric::commandRow(const QString& caption) {
    int n = 0;
    for (const CommandRow& r : kRows) {
        ++n;
        if (caption == QLatin1String(r.caption) || (r.alias && caption == QLatin1String(r.alias))) return n;
    }
    return 0;
}

void frmGeneric::QBarButton_Click(int index) {
    PowerButton* b = QBarButton.at(index);
    // An index without a button ends here, before any state is changed.
    if (!b) return;
    // Disabled before the command starts, so the button takes no second click while the command
    // runs. Both the index and the pointer are kept for normalEnd.
    b->setEnabled(false);
    lastBarButton = index;
    m_pressedBarButton = b;
    genericMenuClick(b->Caption());
}

void frmGeneric::genericMenuClick(const QString& caption) {
    const QString trace = QStringLiteral("frmGeneric>") + Tag() + QStringLiteral("<genericMenuClick") + caption;
    Proc p(trace);
    if (m_menuClickBusy || m_closing) return;
    m_menuClickBusy = true;
    p.location(1);
    Dispatch d{caption, trace, p};
    // A command may destroy this form. The QPointer then turns null, and the check after the step
    // returns before any member is touched.
    const QPointer<frmGeneric> alive(this);
    const int row = commandRow(caption);
    p.step([&] {
        if (row == 0) notProgrammed(d);
        else runCommand(row, d);
    });
    if (!alive || p.left()) return;
    // Row numbers start at 1 and the array at 0, hence the minus one. Row 0 is handled first,
    // because it would otherwise index before the array.
    const Ends ends = row == 0 ? Ends::Normal : kRows[row - 1].ends;
    // Own endings free the busy flag but leave the button as it is. Row 6 depends on the mode: in
    // "Zip File Viewer" it falls through to normalEnd, elsewhere it ends here.
    if (ends == Ends::Own || (ends == Ends::OwnOutsideZip && Tag() != QLatin1String("Zip File Viewer"))) {
        m_menuClickBusy = false;
        return;
    }
    normalEnd();
}

void frmGeneric::normalEnd() {
    // The index can be out of date, since a command may have rebuilt the bar; setTreeViewMenus
    // sets it to 999. The exists test skips such an index, and -1 and 0 are left out as well.
    if (lastBarButton != -1 && lastBarButton > 0 && QBarButton.exists(lastBarButton)) QBarButton(lastBarButton)->setEnabled(true);
    if (m_pressedBarButton) m_pressedBarButton->setEnabled(true);
    m_pressedBarButton = nullptr;
    m_menuClickBusy = false;
}

void frmGeneric::notProgrammed(const Dispatch& d) {
    DialogService::instance().msgBox(QStringLiteral("Not Programmed: ") + d.trace + d.caption, Vb::vbOKOnly);
}

// Case numbers are the 1-based table positions from commandRow. Cases that share a handler pass d
// along, because its caption still tells which command was asked for. Several viewers call
// setCurrentFile first, so that they work on the current selection.
void frmGeneric::runCommand(int row, Dispatch& d) {
    // Gives null when there is no main form or when it is not a QWidget; the help call then gets
    // no owner window.
    auto mainWindow = [] { return dynamic_cast<QWidget*>(FormHost::main()); };
    switch (row) {
    case 1:
        d.p.location(2);
        // Only starts the timer here. The row is marked Ends::Own, so the button stays disabled
        // afterwards.
        QUnloadTimer->start();
        break;
    case 2:
        HelpWindow::HtmlHelp(mainWindow(), HelpWindow::programHelpFile(), HelpWindow::HH_HELP_CONTEXT, 1000);
        break;
    case 3: deleteSelectedFile(d); break;
    case 4: sendFilesToPending(d); break;
    case 5: deleteFolderStructure(); break;
    case 6: deleteFolderStructureRecycle(); break;
    case 7:
        setCurrentFile();
        processZipFileViewer();
        break;
    case 8:
        setCurrentFile();
        processImageItemClick();
        break;
    case 9: deleteAllFiles(d); break;
    case 10: processCompareFilesByBit(d); break;
    case 11: selectedFilesHandOff(d, QStringLiteral("frmRename")); break;
    case 12: selectedFilesHandOff(d, QStringLiteral("frmMoveCopy")); break;
    case 13: deleteSelectedRows(d); break;
    case 14: deleteFilesInSelectedFolders(d); break;
    case 15: printFamily(d); break;
    case 16: selectAllFiles(); break;
    case 17:
        HelpWindow::HtmlHelp(this, HelpWindow::programHelpFile(), HelpWindow::HH_HELP_CONTEXT, 1008);
        break;
    case 18: QUnloadTimer->start(); break;
    case 19:
    case 20: navigate(d); break;
    case 21:
        setCurrentFile();
        processFileInfoItemClick(QStringLiteral("NEW"));
        break;
    case 22: processFileInfoItemClick(QStringLiteral("NEW")); break;
    case 23:
        setCurrentFile();
        processHexDumpClick(QStringLiteral("NEW"));
        break;
    case 24: copyFileNameToClipboard(); break;
    case 25: launchCurrentFile(); break;
    case 26: printCurrentFile(d); break;
    case 27:
    case 48: printRtf(d); break;
    case 28:
    case 50:
        // Both captions share this branch, so the text decides between the font samples and the
        // image.
        if (d.caption == QLatin1String("Print Sample")) printSamples();
        else print_an_Image();
        break;
    case 29:
        setCurrentFile();
        processTextItemClick(QStringLiteral("NEW"));
        break;
    case 30: quickViewCurrentFile(); break;
    case 31:
    case 33:
    case 38:
    case 41: printFamily(d); break;
    case 32:
        setCurrentFile();
        processAudioItemClick(QStringLiteral("NEW"));
        break;
    case 34: setDisplayFont(d); break;
    case 35: requestHexDumpSearchValues(); break;
    case 36:
        // The message depends on the form utility being there; the export runs either way. Row 37
        // uses the same routine with true.
        if (cFormUtil* util = ProcessContext::formUtil()) util->showMessage(3);
        processExport(false, d);
        break;
    case 37: processExport(true, d); break;
    case 39: toggleLeftMenu(d); break;
    case 40: viewFilesByFolder(); break;
    case 42: processXML(); break;
    case 43: processINI(); break;
    case 44: setBaseForContent(); break;
    case 45:
    case 46: resizeImage(d); break;
    case 47: saveImageToDisk(); break;
    case 49: processUnzipFile(); break;
    // A table row added without a case ends in the message instead of doing nothing.
    default: notProgrammed(d); break;
    }
}
