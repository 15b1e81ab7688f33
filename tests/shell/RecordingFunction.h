/*
 * Turns the calls made on a function object into lines of text in one string list, so a test can
 * compare the exact calls and their order, across several objects when they share the list.
 * Members reached by name are registered in the constructor, while typed calls arrive through the
 * virtual overrides; both kinds end in the same logging helper. Public fields let a test choose
 * answers and plug in hooks before a call, and read afterwards what the object was given. Without
 * a log the answers, hooks and stored values still work; only the text is dropped.
 */
#pragma once
#include <QStringList>
#include <functional>
#include <memory>
#include "ui/host/cFunctionObject.h"
#include "shell/frmMain.h"

// The one fake of the function-object protocol: writes every call it receives into a shared log
// (when given) as "class.member[:arguments]", and behaves as the real objects do where the main
// window relies on it: widgetsSet accepts commands again, the kill members answer by name.
class RecordingFunction : public cFunctionObject {
public:
    // The log is borrowed, not owned, so the list has to outlive every call that may still be
    // recorded.
    explicit RecordingFunction(const QString& cls, QStringList* log = nullptr) : cFunctionObject(cls), m_log(log) {
        for (const char* kill :
             {"killAnalysis", "killCabViewer", "killCompare", "killDeleteFilesInFolder", "killDeleteFilesList", "killExport",
              "killFastFind", "KillFileInfo", "killFileTree", "killFolderStats", "killFontDisplay", "killHexDump",
              "killIconViewer", "killImageViewer", "killINI", "killListViewFilesList", "killMapDepth", "killMiscFileList",
              "killMP3", "killProgress", "killRenameFile", "killSaveCriteria", "killSetHexBase", "killSpecialGrid",
              "killSyncFunctions", "killTextReader", "killUnzipTarget", "killVideoPlayer", "killWastedSpace",
              "killWhichGrid", "killXML", "killZipViewer", "KillBulkRename", "killMoveCopy"}) {
            // Copied into the lambda by value, since this local is gone when the member is called
            // later. The log therefore shows the spelling registered here.
            const QString name = QString::fromLatin1(kill);
            addMember(name, [this, name](const QVariantList& args) {
                note(args.isEmpty() ? name : name + QLatin1Char(':') + args.first().toString());
                // The answer is the opposite of the first argument: killExport given true is
                // logged as "killExport:true" and returns false, given false it returns true.
                // Without arguments the result is an invalid QVariant.
                return args.isEmpty() ? QVariant() : QVariant(!args.first().toBool());
            });
        }
        for (const char* option :
             {"ExcludeInternetcache", "ExcludeWindows", "ExcludeInternetcacheDups", "ExcludeWindowsDups", "ExcludeRecycleBin",
              "ExcludeProgramFiles", "test4Updates", "boolDoIcons", "boolAccess97", "boolWoofAfterSearch", "barBackground",
              "parchmentImage", "backGroundColorRed", "backGroundColorGreen", "backGroundColorBlue", "standardTextColor",
              "specialTextColor"}) {
            const QString name = QString::fromLatin1(option);
            addMember(name, [this, name](const QVariantList& args) {
                // Options are logged with "=" where other calls use ":". value(0) yields an empty
                // QVariant for an empty argument list, so such a call is logged as the name and
                // "=" alone instead of failing.
                note(name + QLatin1Char('=') + args.value(0).toString());
                return QVariant();
            });
        }
    }

    ~RecordingFunction() override {
        // Lets a test see when the last owner let go of the object. The bool belongs to the test
        // and must still exist at that moment.
        if (destroyedFlag) *destroyedFlag = true;
    }

    void note(const QString& what) {
        if (m_log) m_log->append(className() + QLatin1Char('.') + what);
    }
    // Typed flags are logged as "True" or "False", unlike a bool passed to a kill member, which
    // QVariant writes in lower case. Expected strings must follow that difference.
    static QString flag(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

    void displayType(const QString& code) override { note(QStringLiteral("displayType:") + code); }
    void noShowPatterns(bool on) override { note(QStringLiteral("noShowPatterns:") + flag(on)); }
    void noShowOption(bool on) override { note(QStringLiteral("noShowOption:") + flag(on)); }
    void newRevisions(bool on) override { note(QStringLiteral("newRevisions:") + flag(on)); }
    void startingfolder(const QString& folder) override { note(QStringLiteral("startingfolder:") + folder); }
    void selectedFolder(const QString& folder) override { note(QStringLiteral("selectedFolder:") + folder); }
    void LoadINI() override { note(QStringLiteral("LoadINI")); }
    void noFiles(bool on) override { note(QStringLiteral("noFiles:") + flag(on)); }
    void filesDeleted(bool on) override { note(QStringLiteral("filesDeleted:") + flag(on)); }

    void widgetsLoad(const QString&, bool useNovell) override {
        note(QStringLiteral("widgetsLoad:") + flag(useNovell));
        // The caption is taken before the hook runs, so it shows the status the window had set by
        // the time of the load, not one the hook sets. With no main window the earlier value
        // stays.
        if (frmMain* m = frmMain::instance()) statusAtLoad = m->QlblProgramStatus->caption();
        if (onLoad) onLoad();
    }
    void widgetsSet() override {
        note(QStringLiteral("widgetsSet"));
        // Without this the window would go on refusing commands after the layout, and later clicks
        // in a test would not get through.
        if (frmMain* m = frmMain::instance()) m->allowNoMenuClick(false);
    }
    void acceptSearch(const std::shared_ptr<cSearchCriteria>& criteria) override {
        note(QStringLiteral("acceptSearch"));
        // Shares ownership, so the criteria stay readable here until another search replaces them
        // or this object goes.
        search = criteria;
    }
    bool beginJob(bool useNovell) override {
        note(QStringLiteral("beginJob:") + flag(useNovell));
        // A hook, when set, decides alone and beginJobResult is ignored.
        return onBeginJob ? onBeginJob() : beginJobResult;
    }
    void prepareDisplay(bool useNovell) override { note(QStringLiteral("prepareDisplay:") + flag(useNovell)); }
    void loadGrid() override { note(QStringLiteral("loadGrid")); }
    // The argument is left out of the log, so a test can check only that the call came.
    void triggerUpdate(const QString&) override { note(QStringLiteral("triggerUpdate")); }
    void beginReload() override { note(QStringLiteral("beginReload")); }
    void abortSearch() override { note(QStringLiteral("abortSearch")); }
    void finishUp() override { note(QStringLiteral("finishUp")); }
    void useCommandControl(int index) override {
        note(QStringLiteral("useCommandControl:%1").arg(index));
        // Runs after the entry is written, so whatever the hook causes to be logged follows the
        // command that caused it.
        if (onCommand) onCommand(index);
    }
    void MenuClick(const QString& caption) override { note(QStringLiteral("MenuClick:") + caption); }
    void Grid_AfterSelChange(int index) override { note(QStringLiteral("Grid_AfterSelChange:%1").arg(index)); }
    void Grid_DblClick(int index) override { note(QStringLiteral("Grid_DblClick:%1").arg(index)); }
    void Grid_KeyDown(int index, int key) override { note(QStringLiteral("Grid_KeyDown:%1,%2").arg(index).arg(key)); }
    void Grid_KeyUp(int index, int key) override { note(QStringLiteral("Grid_KeyUp:%1,%2").arg(index).arg(key)); }
    void Grid_MouseUp(int index) override { note(QStringLiteral("Grid_MouseUp:%1").arg(index)); }
    // Only the index is recorded; the other three arguments are dropped.
    void Grid_MouseDown(int index, int, double, double) override { note(QStringLiteral("Grid_MouseDown:%1").arg(index)); }
    void useCheckCtl(int index) override { note(QStringLiteral("useCheckCtl:%1").arg(index)); }
    void useChkCtl(int index) override { note(QStringLiteral("useChkCtl:%1").arg(index)); }
    void useOptCtl(int index) override { note(QStringLiteral("useOptCtl:%1").arg(index)); }
    void Grid_Sort(int index, const QString& header, int& order) override {
        note(QStringLiteral("Grid_Sort:%1,%2,%3").arg(index).arg(header).arg(order));
        // The order goes both ways: the incoming value is logged first, then replaced. With the
        // default, a call with index 2, header "Name" and order 1 logs "Grid_Sort:2,Name,1" and
        // leaves the caller with 0.
        order = sortOrderBack;
    }
    void EX_OnAfterNodeSelect(int index, const QString& node) override {
        note(QStringLiteral("EX_OnAfterNodeSelect:%1,%2").arg(index).arg(node));
    }
    void manageUncheckedNodes(bool checked, const QString& path) override {
        note(QStringLiteral("manageUncheckedNodes:") + flag(checked) + QLatin1Char(',') + path);
    }
    void clearClass() override {
        // Counted apart from the log, so clearing can be checked on an object that has none.
        ++cleared;
        note(QStringLiteral("clearClass"));
    }
    void updateMovedStatus(qint32 row) override { note(QStringLiteral("updateMovedStatus:%1").arg(row)); }
    void setBaseFile(int row) override { note(QStringLiteral("setBaseFile:%1").arg(row)); }
    void passedGrid() override { note(QStringLiteral("passedGrid")); }
    void Tab_TabClick(int index, int tab, const QString& caption) override {
        note(QStringLiteral("Tab_TabClick:%1,%2,%3").arg(index).arg(tab).arg(caption));
    }
    void useTextCtl_change() override { note(QStringLiteral("useTextCtl_change")); }
    // A whole position is written without decimals, 120.0 as "120".
    void SplitBar_MouseDown(double x) override { note(QStringLiteral("SplitBar_MouseDown:%1").arg(x)); }

    int cleared = 0;
    bool* destroyedFlag = nullptr;
    std::function<void(int)> onCommand;
    bool beginJobResult = true;
    int sortOrderBack = 0;
    std::function<bool()> onBeginJob;
    std::function<void()> onLoad;
    QString statusAtLoad;
    std::shared_ptr<cSearchCriteria> search;

private:
    QStringList* m_log;
};
