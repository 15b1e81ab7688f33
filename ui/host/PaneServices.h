#pragma once
#include <QString>
#include <memory>

class ExportObject;
class GridView;
class cFunctionObject;
class cMenu;
class cPrintFunctions;
class cSharedFunctions;

// What function objects and ui windows use of the shell beyond FormHost: the classes later
// subsystems register by name with the function factory, the process-wide services of ui/ that
// the shell owns, and main-window commands. The shell implements it; the function factory hands
// it to every object it makes, and tests hand their own.
class PaneServices {
public:
    PaneServices() = default;
    virtual ~PaneServices();
    PaneServices(const PaneServices&) = delete;
    PaneServices& operator=(const PaneServices&) = delete;

    // A new, unregistered object of a class listed with the function factory; null while no
    // subsystem makes it yet (the caller reports the command as not programmed).
    virtual std::shared_ptr<cFunctionObject> make(const QString& className) = 0;
    // A new export object (unregistered); null while the export is not there yet.
    virtual std::shared_ptr<ExportObject> makeExport() = 0;
    // The process-wide launchers, printing and menu services; null before start-up made them.
    virtual cSharedFunctions* sharedFunctions() = 0;
    virtual cPrintFunctions* printFunctions() = 0;
    virtual cMenu* menu() = 0;

    // ---- main-window commands ----
    virtual void showAboutKavrix() = 0;
    // False while the left-side menu switch is not there yet.
    virtual bool hideExplorerMenu() = 0;
    // The folder the next return home opens the file explorer at.
    virtual void setExplorerPath(const QString& folder) = 0;
    virtual void terminateFolderNameSearch() = 0;
    virtual void terminateEmptyFolders() {}
    // The home screen's left side (its shortcut groups and menu picture), and the top bar's buttons.
    virtual void ShowLeftSide() = 0;
    virtual void hideShowGoldButtons(bool visible) = 0;
    // The main window's selected-files list: sized for entries 0..n and emptied, then filled
    // from "|" records with their entry numbers.
    virtual void dimSelectedFiles(qint32 n) = 0;
    virtual void addSelectedFiles(const QString& record, qint32 entry) = 0;
    // The user's Default Tools list as the main window's tab handlers edit it: the caption and
    // the icon key of a slot (0 to 9); "" for a free slot, and where the shell keeps no list.
    virtual QString defaultTool(int slot) {
        (void)slot;
        return {};
    }
    virtual QString defaultToolIcon(int slot) {
        (void)slot;
        return {};
    }
};
