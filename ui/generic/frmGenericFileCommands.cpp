/*
 * Carries out the commands that act on the current file: copying its name, launching, printing,
 * quick viewing and switching the image size. All but the last call setCurrentFile first, then use
 * frmCurrentFile and, for printing and quick viewing, currentFileBytes.
 */
#include "ui/generic/frmGeneric.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cCommon.h"
#include "core/cLaunch.h"
#include "platform/DialogService.h"
#include <QClipboard>
#include <QGuiApplication>

namespace frmGenericFileCommandsParts {

// Text 353 completed by what could not be done.
QString zeroBytes(const char* done) { return StringTable::text(353) + QLatin1String(done); }

}  // namespace frmGenericFileCommandsParts
using namespace frmGenericFileCommandsParts;

void frmGeneric::copyFileNameToClipboard() {
    setCurrentFile();
    QClipboard* clip = QGuiApplication::clipboard();
    clip->clear();
    clip->setText(frmCurrentFile);
    // Shows the text read back from the clipboard, so the status line reports what the clipboard
    // holds.
    QlblProgramStatus->Caption(QStringLiteral("File Name: ") + clip->text() + QStringLiteral(" Copied to clipboard"));
}

void frmGeneric::launchCurrentFile() {
    setCurrentFile();
    cLaunch launcher;
    launcher.regClass(QStringLiteral("cLaunch"), objectName());
    launcher.launch(frmCurrentFile);
}

void frmGeneric::printCurrentFile(const Dispatch&) {
    setCurrentFile();
    // An empty file gets a message and never reaches the launcher.
    if (currentFileBytes == 0) {
        DialogService::instance().msgBox(zeroBytes(" Printed."), Vb::vbInformation, QString::fromLatin1(AppState::appTitle));
        return;
    }
    cLaunch launcher;
    launcher.regClass(QStringLiteral("cLaunch"), objectName());
    launcher.PrintDocument(static_cast<qint64>(winId()), frmCurrentFile);
}

void frmGeneric::quickViewCurrentFile() {
    setCurrentFile();
    if (currentFileBytes == 0) {
        DialogService::instance().msgBox(zeroBytes(" Displayed."), Vb::vbInformation, QString::fromLatin1(AppState::appTitle));
        return;
    }
    if (const cCommon* common = ProcessContext::common()) common->LaunchQuickView(frmCurrentFile);
}

// The sizing item and button always carry the other choice, so one control toggles.
void frmGeneric::resizeImage(const Dispatch& d) {
    // Any other caption counts as the window size. Choosing "Resize Image to Actual Size" clears
    // fitImageToWindow and relabels the controls "Resize to Window Size".
    const bool actual = d.caption == QLatin1String("Resize Image to Actual Size");
    fitImageToWindow = !actual;
    const QString next = actual ? QStringLiteral("Resize to Window Size") : QStringLiteral("Resize Image to Actual Size");
    // Without a sizing button this is skipped, and the image is still refreshed.
    if (PowerButton* b = QBarButton.at(resizeButton); b && resizeButton > 0) b->Caption(next);
    if (QGenericMenuE.size() > 1) QGenericMenuE[1]->setText(next);
    refreshImage(d.trace);
}
