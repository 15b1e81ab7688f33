#include "shell/MainPaneServices.h"
#include "shell/DefaultToolsList.h"
#include "shell/FunctionFactory.h"
#include "shell/ProcessObjects.h"
#include "shell/frmMain.h"
#include "files/ExportObject.h"
#include "ui/host/cFunctionObject.h"
#include "ui/cPrintFunctions.h"
#include "ui/viewers/cSharedFunctions.h"

namespace MainPaneServicesDetail {
frmMain* running() { return dynamic_cast<frmMain*>(FormHost::main()); }
}
using MainPaneServicesDetail::running;

MainPaneServices& MainPaneServices::instance() {
    static MainPaneServices services;
    return services;
}

std::shared_ptr<cFunctionObject> MainPaneServices::make(const QString& className) {
    return FunctionFactory::make(className);
}

std::shared_ptr<ExportObject> MainPaneServices::makeExport() {
    auto& fn = FunctionFactory::services().makeExport;
    return fn ? fn() : nullptr;
}

cSharedFunctions* MainPaneServices::sharedFunctions() {
    cSharedFunctions* shared = ProcessObjects::instance().sharedFunctions.get();
    if (shared) shared->services(this);
    return shared;
}

cPrintFunctions* MainPaneServices::printFunctions() { return ProcessObjects::instance().printFunctions.get(); }

cMenu* MainPaneServices::menu() { return ProcessObjects::instance().menu.get(); }

void MainPaneServices::showAboutKavrix() {
    if (frmMain* m = running()) m->showAboutKavrix();
}

bool MainPaneServices::hideExplorerMenu() {
    frmMain* m = running();
    if (!m) return false;
    m->hideExplorerMenu();
    return true;
}

void MainPaneServices::setExplorerPath(const QString& folder) {
    if (frmMain* m = running()) m->setExplorerPath(folder);
}

void MainPaneServices::terminateFolderNameSearch() {
    if (frmMain* m = running()) m->terminateFolderNameSearch();
}

void MainPaneServices::ShowLeftSide() {
    if (frmMain* m = running()) m->ShowLeftSide();
}

void MainPaneServices::hideShowGoldButtons(bool visible) {
    if (frmMain* m = running()) m->hideShowGoldButtons(visible);
}

void MainPaneServices::dimSelectedFiles(qint32 n) {
    if (frmMain* m = running()) m->dimSelectedFiles(n);
}

void MainPaneServices::addSelectedFiles(const QString& record, qint32 entry) {
    if (frmMain* m = running()) m->addSelectedFiles(record, entry);
}

QString MainPaneServices::defaultTool(int slot) {
    if (slot < 0 || slot >= DefaultToolsList::kSlots) return {};
    return DefaultToolsList::instance().tool(slot);
}

QString MainPaneServices::defaultToolIcon(int slot) {
    if (slot < 0 || slot >= DefaultToolsList::kSlots) return {};
    return DefaultToolsList::instance().icon(slot);
}

void MainPaneServices::terminateEmptyFolders() {
    if (frmMain* m = running()) m->terminateEmptyFolders();
}
