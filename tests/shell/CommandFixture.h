#pragma once
#include <QMap>
#include <ostream>
#include <functional>
#include <memory>
#include <vector>
#include "PanelFixture.h"
#include "shell/FunctionFactory.h"
#include "ui/ScreenPointer.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A function object that writes every protocol call it receives into a shared log as
// "class.member[:arguments]", and behaves as the real objects do where the main window relies on
// it: widgetsSet accepts commands again.
class RecordingFunction : public cFunctionObject {
public:
    RecordingFunction(const QString& cls, QStringList* log) : cFunctionObject(cls), m_log(log) {
        for (const char* kill :
             {"killAnalysis", "killCabViewer", "killCompare", "killDeleteFilesInFolder", "killDeleteFilesList", "killExport",
              "killFastFind", "KillFileInfo", "killFileTree", "killFolderStats", "killFontDisplay", "killHexDump",
              "killIconViewer", "killImageViewer", "killINI", "killListViewFilesList", "killMapDepth", "killMiscFileList",
              "killMP3", "killProgress", "killRenameFile", "killSaveCriteria", "killSetHexBase", "killSpecialGrid",
              "killSyncFunctions", "killTextReader", "killUnzipTarget", "killVideoPlayer", "killWastedSpace",
              "killWhichGrid", "killXML", "killZipViewer", "KillBulkRename", "killMoveCopy"}) {
            const QString name = QString::fromLatin1(kill);
            addMember(name, [this, name](const QVariantList& args) {
                note(args.isEmpty() ? name : name + QLatin1Char(':') + args.first().toString());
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
                note(name + QLatin1Char('=') + args.value(0).toString());
                return QVariant();
            });
        }
    }

    void note(const QString& what) {
        if (m_log) m_log->append(className() + QLatin1Char('.') + what);
    }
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
        if (frmMain* m = frmMain::instance()) statusAtLoad = m->QlblProgramStatus->caption();
        if (onLoad) onLoad();
    }
    void widgetsSet() override {
        note(QStringLiteral("widgetsSet"));
        if (frmMain* m = frmMain::instance()) m->allowNoMenuClick(false);
    }
    void acceptSearch(const std::shared_ptr<cSearchCriteria>& criteria) override {
        note(QStringLiteral("acceptSearch"));
        search = criteria;
    }
    bool beginJob(bool useNovell) override {
        note(QStringLiteral("beginJob:") + flag(useNovell));
        return onBeginJob ? onBeginJob() : beginJobResult;
    }
    void prepareDisplay(bool useNovell) override { note(QStringLiteral("prepareDisplay:") + flag(useNovell)); }
    void loadGrid() override { note(QStringLiteral("loadGrid")); }
    void triggerUpdate(const QString&) override { note(QStringLiteral("triggerUpdate")); }
    void beginReload() override { note(QStringLiteral("beginReload")); }
    void abortSearch() override { note(QStringLiteral("abortSearch")); }
    void finishUp() override { note(QStringLiteral("finishUp")); }
    void useCommandControl(int index) override { note(QStringLiteral("useCommandControl:%1").arg(index)); }
    void MenuClick(const QString& caption) override { note(QStringLiteral("MenuClick:") + caption); }
    void Grid_AfterSelChange(int index) override { note(QStringLiteral("Grid_AfterSelChange:%1").arg(index)); }
    void Grid_DblClick(int index) override { note(QStringLiteral("Grid_DblClick:%1").arg(index)); }
    void Grid_KeyDown(int index, int key) override { note(QStringLiteral("Grid_KeyDown:%1,%2").arg(index).arg(key)); }
    void Grid_KeyUp(int index, int key) override { note(QStringLiteral("Grid_KeyUp:%1,%2").arg(index).arg(key)); }
    void Grid_MouseUp(int index) override { note(QStringLiteral("Grid_MouseUp:%1").arg(index)); }
    void Grid_Sort(int index, const QString& header, int& order) override {
        note(QStringLiteral("Grid_Sort:%1,%2,%3").arg(index).arg(header).arg(order));
        order = sortOrderBack;
    }
    void EX_OnAfterNodeSelect(int index, const QString& node) override {
        note(QStringLiteral("EX_OnAfterNodeSelect:%1,%2").arg(index).arg(node));
    }
    void manageUncheckedNodes(bool checked, const QString& path) override {
        note(QStringLiteral("manageUncheckedNodes:") + flag(checked) + QLatin1Char(',') + path);
    }
    void clearClass() override { note(QStringLiteral("clearClass")); }

    bool beginJobResult = true;
    int sortOrderBack = 0;
    std::function<bool()> onBeginJob;
    std::function<void()> onLoad;
    QString statusAtLoad;
    std::shared_ptr<cSearchCriteria> search;

private:
    QStringList* m_log;
};

// The real main window with every function-object class made as a recording fake.
class CommandTest : public PanelTest {
protected:
    static const QStringList& allClasses() {
        static const QStringList c = {
            QStringLiteral("cSelectOps"), QStringLiteral("cStats"), QStringLiteral("cAssociated"), QStringLiteral("cUninstall"),
            QStringLiteral("cActiveProcesses"), QStringLiteral("cRegisteredSharedDlls"), QStringLiteral("cProtectedFiles"),
            QStringLiteral("cWastedSpace"), QStringLiteral("cOptions"), QStringLiteral("cRevisionList"),
            QStringLiteral("cShowSpecialFolders"), QStringLiteral("cDrives"), QStringLiteral("cAttributes"),
            QStringLiteral("cExplorer"), QStringLiteral("cFoundFiles"), QStringLiteral("cDuplicates"),
            QStringLiteral("cExtensions"), QStringLiteral("cSynchronize"), QStringLiteral("cMapFiles"),
            QStringLiteral("cEmptyFolders"), QStringLiteral("cFolderNameSearch"), QStringLiteral("cDependencyDisplay")};
        return c;
    }
    void SetUp() override {
        PanelTest::SetUp();
        sessionOptions();
    }
    void TearDown() override {
        ScreenPointer::set(ScreenPointer::Shape::Default);
        registrations.clear();
        made.clear();
        AppState::commandLineSearch.clear();
        PanelTest::TearDown();
    }
    // Every class (or the listed ones) made as a fake from now on.
    void registerFakes(const QStringList& classes = allClasses()) {
        for (const QString& cls : classes) {
            registrations.push_back(std::make_unique<FunctionFactory::Scoped>(cls, [this, cls] {
                auto f = std::make_shared<RecordingFunction>(cls, &log);
                if (auto it = setups.find(cls); it != setups.end()) it.value()(*f);
                made[cls] = f;
                return f;
            }));
        }
    }
    // A fake put straight into a member, as an object the window already holds.
    std::shared_ptr<RecordingFunction> hold(frmMain::Ref& member, const QString& cls) {
        auto f = std::make_shared<RecordingFunction>(cls, &log);
        f->regClass(cls, QStringLiteral("frmMain"));
        member = f;
        return f;
    }
    QString statusLine() const { return win->QlblProgramStatus->caption().trimmed(); }
    // Log entries of one class, without the class prefix.
    QStringList callsOf(const QString& cls) const {
        QStringList out;
        for (const QString& e : log)
            if (e.startsWith(cls + QLatin1Char('.'))) out << e.mid(cls.size() + 1);
        return out;
    }

    QStringList log;
    QMap<QString, std::shared_ptr<RecordingFunction>> made;
    // Adjusts each new fake of a class as it is made.
    QMap<QString, std::function<void(RecordingFunction&)>> setups;
    std::vector<std::unique_ptr<FunctionFactory::Scoped>> registrations;
};
