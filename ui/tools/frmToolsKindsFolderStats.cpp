/*
 * Shows the totals of a folder count as a three-line message with an OK button; the caller
 * supplies finished numbers and nothing is counted here.
 */
#include "ui/tools/frmTools.h"
#include "core/DoEvents.h"
#include "core/Format.h"
#include "ui/Forms.h"
#include "ui/controls/Twips.h"

void frmTools::buildFolderStats(qint64 files, qint64 totalBytes, qint64 folders) {
    setWindowTitle(QStringLiteral("Folder Statistics"));
    Forms::Move(this, 3000, 3500, 7000, 4000);
    showQuestion(QStringLiteral("Files Found: ") + Format::thousands(files) + QStringLiteral("\r\nTotal Size: ") +
                     Format::thousands(totalBytes) + QStringLiteral(" Bytes\r\nSub-Folders: ") + Format::thousands(folders),
                 5000);
    QPushButton* ok = CommandCtl(0);
    ok->setText(QStringLiteral("OK"));
    moveTw(ok, 5000, 2500);
    ok->show();
    QlblProgramStatus->Caption(QStringLiteral("Statistics Compiled"));
}

// Places no controls: it only lets pending events run, and the layout comes from buildFolderStats,
// which has the numbers.
void frmTools::designFolderStatsForm() { DoEvents(); }
