// The duplicates pane's commands by caption: every caption first closes an open tools panel;
// the five tools, the analysis, the selection moves and the grid chooser are this pane's own,
// the rest are the common result-pane commands.
#include "panes/cDuplicates.h"
#include "core/AppState.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cFormUtil.h"
#include "platform/DialogService.h"
#include "ui/controls/AutoLabel.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/windows/frmRename.h"
#include "ui/windows/frmRenameTool.h"

// Runs a command by comparing its caption with fixed texts, so a changed menu caption must be
// changed here too or it falls through to cResultPane. The work runs inside steps, and a return
// within a step leaves that step alone, so the pointer is still restored at the end.
void cDuplicates::fileMenuClick(const QString& caption) {
    if (AppState::exitFlag) return;
    const QString t = trace(QStringLiteral("fileMenuClick")) + caption;
    Proc p(t);
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    p.step(2, [&] {
        if (m_tools && m_tools->isVisible()) {
            ResetDupsList(t);
            // The files grid is in view again; a tool caption hides it once more below.
            m_fileListVisible = true;
        }
    });
    auto is = [&](const char* text) { return caption == QLatin1String(text); };
    GridView* files = grid();
    FormHost* h = host();
    p.step(3, [&] {
        if (is("Delete From Drive")) openTool(&cDuplicates::setupDeleteFromDrive, t);
        else if (is("Delete From Folder")) openTool(&cDuplicates::setupDeleteFromFolder, t);
        else if (is("Delete Older Files")) openTool(&cDuplicates::setupDeleteOldFiles, t);
        else if (is("Save Search Results")) openTool(&cDuplicates::setupSaveDuplicates, t);
        else if (is("Use Combined List")) openTool(&cDuplicates::setupShowOneList, t);
        else if (is("Duplicate File Analysis and Suggestions")) Suggest_Action();
        else if (is("Select Previous Item")) {
            // Row 0 holds the headings, so moving up stops at row 1.
            if (files && files->Row() > 1) files->Select(files->Row() - 1, 0, files->Row() - 1, files->Cols() - 1);
        } else if (is("Select Next Item")) {
            // The last row is Rows() - 1: with 10 rows, row 8 moves to 9 and row 9 stays where it
            // is.
            if (files && files->Row() + 1 <= files->Rows() - 1) files->Select(files->Row() + 1, 0, files->Row() + 1, files->Cols() - 1);
        } else if (is("Select All Files")) {
            if (!files) return;
            ScreenPointer::set(ScreenPointer::Shape::Hourglass);
            if (h) {
                h->status(QStringLiteral("Selecting Items"));
                if (h->QlblProgramStatus) h->QlblProgramStatus->repaint();
            }
            // Every row below the heading is selected, though across the last column alone; the
            // count shown next is taken from SelectedRows.
            if (files->Rows() > 1) files->Select(1, files->Cols() - 1, files->Rows() - 1, files->Cols() - 1);
            if (h) h->status(Format::thousands(files->SelectedRows()) + QStringLiteral(" Items Selected"));
            setBottomLabels();
        } else if (is("Print Grid")) {
            printGrid(t);
        } else if (is("Export Selected Results")) {
            if (cFormUtil* f = ProcessContext::formUtil()) f->showMessage(3);
            // The active grid must be settled before the export, because exportColumns picks the
            // name column by it.
            determineWhichGrid();
            if (!processExport()) notProgrammed(caption);
        } else if (is("Compare Files bit by bit")) {
            // False means that no compare viewer could be made. A selection that is too small or
            // too large returns true, since compareDuplicates has already told the user.
            if (!compareDuplicates()) notProgrammed(caption);
        } else if (is("Rename File")) {
            // This display has no single-file rename.
            notProgrammed(caption);
        } else {
            cResultPane::fileMenuClick(caption);
        }
    });
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

// The callers run under the hourglass, so the pointer is set back once the box is closed.
void cDuplicates::notProgrammed(const QString& caption) const {
    DialogService::instance().msgBox(menuNotProgrammed(caption), Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cDuplicates::toolPrepared(const QString& windowClass, PaneTool& tool) {
    (void)windowClass;
    // Only the bulk renaming window takes the criterion; the other tools ignore it.
    tool.dupOptions(renameDupOption());
}

// Does what the five tools share before running the given setup. The files grid is marked hidden
// and doClick applies the change; setup comes last because it ends by showing the panel in the
// grid's place.
void cDuplicates::openTool(void (cDuplicates::*setup)(), const QString& callerTrace) {
    (void)callerTrace;
    m_fileListVisible = false;
    m_previewPending = true;
    doClick();
    // Status and instruction are emptied so that nothing from the previous tool remains; "Save
    // Search Results", for one, sets neither text itself.
    if (AutoLabel* status = toolLabel(10)) status->Caption(QString());
    if (AutoLabel* instruction = toolLabel(11)) instruction->Caption(QString());
    (this->*setup)();
}
