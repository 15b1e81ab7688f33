/*
 * Fills the dialog for four uses: the progress of a synchronization study, the progress of a
 * folder structure analysis, the lines of a synchronization analysis and the result of a wasted
 * space cleanup. For each use a build method sets up title, controls and size, and a design method
 * hides the unused frame parts and sets the status text. designProgressForm lays out bars 1 and 2,
 * which buildProgress loads, so it has to run second. During a run, progressPhase changes the
 * phase text, while mapCount and mapProgress drive bar 0.
 */
#include "ui/tools/frmTools.h"
#include "core/DoEvents.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/Format.h"
#include "core/cResource.h"
#include "core/cSessionOptions.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include "ui/controls/ProgressBand.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include <QFileInfo>

namespace frmToolsProgressParts {

// The phase texts of the synchronisation study.
constexpr const char* kPhases[] = {"Spliting Found Files into Synchronization Sets...", "Pairing Found Files...",
                                   "Identifying Differences...", "Identifying Most Recent..."};

// The dialog centred on the main window's inner area at the given size.
void centre(frmTools* d, int centreWidth, int centreHeight, int width, int height) {
    // The size used for centring may differ from the real one: buildProgress centres for 6400 but
    // makes the dialog 6500 wide, which puts it 50 twips right of the exact middle. Without a main
    // window the dialog keeps its place and only takes the size.
    if (FormHost* main = FormHost::main())
        Forms::Move(d, (main->ScaleWidth() - centreWidth) / 2, (main->ScaleHeight() - centreHeight) / 2, width, height);
    else
        Forms::Move(d, Forms::Left(d), Forms::Top(d), width, height);
}

void hideFrame(frmTools* d) {
    d->pic(0)->hide();
    d->QpicBanner->hide();
}

}

// Gives null both for a dialog already deleted, where QPointer has cleared itself, and for one
// that is closing, so a caller needs just one test.
frmTools* frmTools::live(const QPointer<frmTools>& dialog) { return dialog && !dialog->m_closing ? dialog.data() : nullptr; }

// The band picture of the session's bar number, read once through the resource work file.
QPixmap frmTools::bandPicture() {
    // A bar number of 3 asks for the resource "band3". Without resources or session options, or
    // when no work file appears, the result is a null pixmap.
    cResource* res = ProcessContext::res();
    const cSessionOptions* options = ProcessContext::sessionOptions();
    if (!res || !options) return QPixmap();
    res->resourceMakeFile(QStringLiteral("band") + QString::number(options->barBackground()));
    QPixmap band;
    if (QFileInfo::exists(cResource::resourceFilePath())) band = QPixmap(cResource::resourceFilePath());
    // The pixmap has read the picture into memory by now, so the work file can go.
    res->resourceKillFile();
    return band;
}


void frmTools::buildProgress() {
    const QPixmap band = bandPicture();
    // Bars left from an earlier call are reused, not loaded twice. Bar 0 gets its band in
    // designProgressForm.
    for (int i = 1; i <= 2; ++i) ProgressBand::dress(ProgressBar.exists(i) ? ProgressBar(i) : ProgressBar.load(i), band);
    setWindowTitle(QStringLiteral("Synchronization Progress"));
    AutoLabel* phase = Label(0);
    moveTw(phase, 500, 3400, 5000, 255);
    phase->WordWrap(true);
    phase->AutoSize(true);
    progressPhase(1);
    phase->show();
    frmToolsProgressParts::centre(this, 6400, 6000, 6500, 6000);
}

void frmTools::progressPhase(int phase) {
    // Keeps phase - 1 within the four texts; any other number leaves the label as it is.
    if (phase < 1 || phase > 4) return;
    AutoLabel* label = Label(0);
    QFont f = label->font();
    f.setPointSizeF(phase == 1 ? 12 : 10);
    label->setFont(f);
    label->Caption(QString::fromLatin1(frmToolsProgressParts::kPhases[phase - 1]) + QStringLiteral("\r\n\r\nPlease Wait!"));
    // repaint draws at once, without waiting for the event loop, so the new phase is visible even
    // if the work that follows blocks it.
    label->repaint();
}

void frmTools::designProgressForm() {
    frmToolsProgressParts::hideFrame(this);
    QlblProgramStatus->Caption(QStringLiteral("Processing Synchronization Study"));
    const char* captions[] = {"Creating Sets", "Pairing Found Files", "Identifying Differences"};
    const QPixmap band = bandPicture();
    for (int i = 0; i < 3; ++i) {
        QProgressBar* bar = ProgressBar(i);
        bar->setFormat(QString::fromLatin1(captions[i]));
        bar->setTextVisible(true);
        // Tops of 1000, 1800 and 2600 leave the next step, 3400, to the phase label placed by
        // buildProgress.
        moveTw(bar, 150, 1000 + 800 * i, 6000);
        ProgressBand::dress(bar, band);
        bar->show();
    }
}

void frmTools::buildMapStatus() {
    setWindowTitle(QStringLiteral("Folder Structure Analysis Progress"));
    frmToolsProgressParts::centre(this, 9500, 4000, 9500, 4000);
}

void frmTools::designMapStatusForm() {
    frmToolsProgressParts::hideFrame(this);
    QlblProgramStatus->Caption(QStringLiteral("Processing Folder Structure Analysis"));
}

// Sets the range, so it belongs before the first mapProgress. A count of 0 makes minimum and
// maximum both 0, which Qt shows as a busy indicator.
void frmTools::mapCount(qint32 count) {
    QProgressBar* bar = ProgressBar(0);
    bar->setTextVisible(false);
    bar->setMinimum(0);
    bar->setMaximum(count);
    moveTw(bar, 100, 1000, 9000);
    bar->show();
}

// QProgressBar ignores a position outside the range set by mapCount.
void frmTools::mapProgress(qint32 position) { ProgressBar(0)->setValue(position); }

void frmTools::buildAnalysis() {
    setWindowTitle(QStringLiteral("Synchronization Analysis"));
    // Nine empty lines at 1000 to 4200, the last ending at 4500, above the button at 5000. A
    // repeated call reuses the labels and clears their old text.
    for (int i = 0; i < 9; ++i) {
        AutoLabel* line = i == 0 ? Label(0) : Label.exists(i) ? Label(i) : Label.load(i);
        QFont f = line->font();
        f.setPointSizeF(12);
        line->setFont(f);
        line->WordWrap(false);
        line->AutoSize(false);
        line->Caption(QString());
        moveTw(line, 500, 1000 + 400 * i, 7000, 300);
        line->show();
    }
    PowerButton* close = CommandCtl(0);
    close->Caption(QStringLiteral("Close Analysis"));
    moveTw(close, 7000, 5000);
    close->show();
    frmToolsProgressParts::centre(this, 9000, 6500, 9000, 6500);
}

void frmTools::designAnalysisForm() {
    Forms::Move(this, Forms::Left(this), Forms::Top(this), 9000, Forms::Height(this));
    frmToolsProgressParts::hideFrame(this);
    QlblProgramStatus->Caption(QStringLiteral("Synchronization Analysis"));
}

void frmTools::buildWastedSpace(qint64 movedToPending, qint64 cacheFilesDeleted, qint64 cacheBytesDeleted) {
    setWindowTitle(QStringLiteral("Wasted Space Cleanup"));
    AutoLabel* result = Label(0);
    QFont f = result->font();
    f.setPointSizeF(12);
    result->setFont(f);
    moveTw(result, 500, 1000, 5000, 255);
    result->WordWrap(true);
    result->AutoSize(true);
    // Set after the width, the wrapping and the automatic size, so the label can grow downwards to
    // hold all the lines.
    result->Caption(StringTable::text(569) + QStringLiteral("\r\nFiles Moved to Pending List: ") + Format::thousands(movedToPending) +
                    QStringLiteral("\r\nFiles Deleted from Internet Cache: ") + Format::thousands(cacheFilesDeleted) +
                    QStringLiteral("\r\nBytes Deleted from Internet Cache: ") + Format::thousands(cacheBytesDeleted));
    result->show();
    PowerButton* go = CommandCtl(0);
    go->Caption(QStringLiteral("Continue"));
    go->Picture(mainListPicture(16, QStringLiteral("greencheck")));
    go->PictureHAlignment(0);
    moveTw(go, 1500, 2500, 1500);
    go->show();
    PowerButton* help = CommandCtl.exists(1) ? CommandCtl(1) : CommandCtl.load(1);
    help->Caption(QStringLiteral("       What is the Pending Deletes List?"));
    help->Picture(mainListPicture(24, QStringLiteral("bluehelp")));
    help->PictureHAlignment(0);
    help->PictureVAlignment(0);
    // Placed from the real position and height of the Continue button, which must therefore be
    // moved first.
    moveTw(help, 700, topTw(go) + heightTw(go) + 500, 4500, 500);
    help->show();
    frmToolsProgressParts::centre(this, 6500, 5200, 6500, 5200);
}

void frmTools::designWastedSpaceForm() {
    frmToolsProgressParts::hideFrame(this);
    QlblProgramStatus->Caption(QStringLiteral("Operation Completed"));
}

// Continue closes the dialog; the help button leaves it open.
void frmTools::wastedSpaceClick(int index) {
    if (index == 0)
        selfClose();
    else if (index == 1)
        openHelp(1011, 1);
}
