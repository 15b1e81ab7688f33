#include "shell/MainPendingHost.h"
#include "files/cZappedFiles.h"
#include "shell/FunctionFactory.h"
#include "shell/ProcessObjects.h"
#include "shell/frmMain.h"
#include "ui/controls/ScreenPointer.h"

MainPendingHost::~MainPendingHost() {
    for (cZappedFiles* list : {ProcessObjects::instance().zappedFiles.get(), cZappedFiles::current()})
        if (list && list->host() == this) list->host(nullptr);
}

void MainPendingHost::status(const QString& text) { m_main.status(text); }

void MainPendingHost::busy(bool on) { ScreenPointer::set(on ? ScreenPointer::Shape::Hourglass : ScreenPointer::Shape::Default); }

SelectedFilesList* MainPendingHost::selectedFiles() { return &m_main.selectedFiles(); }

bool MainPendingHost::runMoveCopy(const QString& tag) {
    const FunctionFactory::Services& services = FunctionFactory::services();
    if (!services.runMoveCopy) return false;
    services.runMoveCopy(tag);
    return true;
}
