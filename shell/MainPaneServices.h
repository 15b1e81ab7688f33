#pragma once
#include "ui/host/PaneServices.h"

// The shell's side of PaneServices: classes from the function factory, the process objects of
// ui/ that start-up owns, and the commands of the running main window (none while it is gone).
class MainPaneServices : public PaneServices {
public:
    static MainPaneServices& instance();

    std::shared_ptr<cFunctionObject> make(const QString& className) override;
    std::shared_ptr<ExportObject> makeExport() override;
    cSharedFunctions* sharedFunctions() override;
    cPrintFunctions* printFunctions() override;
    cMenu* menu() override;
    void showAboutKavrix() override;
    bool hideExplorerMenu() override;
    void setExplorerPath(const QString& folder) override;
    void terminateFolderNameSearch() override;
    void terminateEmptyFolders() override;
    void ShowLeftSide() override;
    void hideShowGoldButtons(bool visible) override;
    void dimSelectedFiles(qint32 n) override;
    void addSelectedFiles(const QString& record, qint32 entry) override;
    QString defaultTool(int slot) override;
    QString defaultToolIcon(int slot) override;
};
