#include "MainWindowFixture.h"
#include "core/cObject.h"
#include "search/cSearchCriteria.h"
#include "ui/controls/ControlTag.h"
#include "ui/Forms.h"
#include <gtest/gtest.h>

namespace release_test {
int countOf(const QString& haystack, const QString& needle) { return static_cast<int>(haystack.count(needle)); }

// A criteria record that notes its release.
class NotedCriteria : public cSearchCriteria {
public:
    explicit NotedCriteria(QStringList* log) : m_log(log) {}
    void clearClass() override {
        m_log->append(QStringLiteral("cSearchCriteria.clearClass"));
        cSearchCriteria::clearClass();
    }

private:
    QStringList* m_log;
};
}
using namespace release_test;

TEST_F(MainWindowTest, FunctionObjectThatEndsItselfLivesUntilItsCallReturns) {
    bool destroyed = false;
    bool aliveAfterTerminate = false;
    {
        auto stats = fake(QStringLiteral("cStats"));
        stats->destroyedFlag = &destroyed;
        FakeFunction* raw = stats.get();
        stats->onCommand = [&, raw](int) {
            raw->clearClass();
            win->terminateStats();
            aliveAfterTerminate = !destroyed && raw->cleared == 1;
            raw->note(QStringLiteral("still running"));
        };
        win->cStats = stats;
    }
    win->allowNoMenuClick(false);
    win->CommandCtl.load(1)->click();
    EXPECT_TRUE(aliveAfterTerminate);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(win->cStats);
    EXPECT_TRUE(win->QSpecialTimer->isActive());
    EXPECT_EQ(ws->trace().countActiveClasses(), 0);  // the destructor left the registry
}

TEST_F(MainWindowTest, ReleaseOfEverythingFollowsTheFixedOrder) {
    QStringList log;
    const QStringList order = {
        QStringLiteral("cSynchronize"), QStringLiteral("cSearchCriteria"), QStringLiteral("cRegisteredSharedDlls"),
        QStringLiteral("cAppWaiting"), QStringLiteral("cInProgress"), QStringLiteral("cFoundFiles"),
        QStringLiteral("cMapFiles"), QStringLiteral("cEmptyFolders"), QStringLiteral("cFolderNameSearch"),
        QStringLiteral("cExtensions"), QStringLiteral("cDuplicates"), QStringLiteral("cDependencyDisplay"),
        QStringLiteral("cExplorer"), QStringLiteral("cShowSpecialFolders"), QStringLiteral("cProtectedFiles"),
        QStringLiteral("cUninstall"), QStringLiteral("cAssociated"), QStringLiteral("cActiveProcesses"),
        QStringLiteral("cDrives"), QStringLiteral("cOptions"), QStringLiteral("cStats"), QStringLiteral("cAttributes"),
        QStringLiteral("cWastedSpace"), QStringLiteral("cRevisionList"), QStringLiteral("cSelectOps")};
    frmMain::Ref* members[] = {&win->cSynchronize, nullptr, &win->cRegisteredSharedDlls, &win->cAppWaiting,
                               &win->cInProgress, &win->cFoundFiles, &win->cMapFiles, &win->cEmptyFolders,
                               &win->cFolderNameSearch, &win->cExtensions, &win->cDuplicates,
                               &win->cDependencyDisplay, &win->cExplorer, &win->cShowSpecialFolders,
                               &win->cProtectedFiles, &win->cUninstall, &win->cAssociated, &win->cActiveProcesses,
                               &win->cDrives, &win->cOptions, &win->cStats, &win->cAttributes, &win->cWastedSpace,
                               &win->cRevisionList, &win->cSelectOps};
    // Set in reverse so the order seen is the release order, not the order of setting.
    for (int i = order.size() - 1; i >= 0; --i) {
        if (members[i]) *members[i] = fake(order[i], &log);
        else win->currentSearch(std::make_shared<NotedCriteria>(&log));
    }
    win->ClearAllObjects(QStringLiteral("test"));
    QStringList expected;
    for (const QString& c : order) expected << c + QStringLiteral(".clearClass");
    EXPECT_EQ(log, expected);
    for (frmMain::Ref* m : members)
        if (m) EXPECT_FALSE(*m);
    EXPECT_FALSE(win->currentSearch());
    const QString t = trace();
    EXPECT_TRUE(t.contains(QStringLiteral(">>frmMainClearAllObjects Called By: test\r\n")));
    // Each release is traced under its own name, in the table's order, the unzip work string last.
    qsizetype at = 0;
    for (const QString& name : order + QStringList{QStringLiteral("g.strUncompressedData")}) {
        const QString line = QStringLiteral(">>INITIALIZATION=>clearObjfrmMainClearAllObjects Called By: test") + name + QStringLiteral("\r\n");
        const qsizetype found = t.indexOf(line, at);
        EXPECT_GE(found, 0) << name.toStdString();
        if (found >= 0) at = found + line.size();
    }
    EXPECT_TRUE(t.contains(QStringLiteral(">>cSharedFunctionscleanUpSharedClasses\r\n")));
    EXPECT_FALSE(t.contains(QStringLiteral("REFERENCE COUNT ERROR:")));
    EXPECT_TRUE(t.contains(QStringLiteral(">>EXITfrmMainClearAllObjects Called By: test\r\n")));
    EXPECT_EQ(ws->read(QStringLiteral("Logs/errors.log")), QByteArray());
}

TEST_F(MainWindowTest, LeakCheckLogsLeftoverObjectOnceWithOneDump) {
    // Nothing held: checks run, no error line, no dump.
    win->ClearAllObjects(QStringLiteral("clean"));
    EXPECT_FALSE(trace().contains(QStringLiteral("NO REFERENCE ON:")));
    EXPECT_FALSE(trace().contains(QStringLiteral("REFERENCE COUNT ERROR:")));
    EXPECT_TRUE(trace().contains(QStringLiteral(">>COUNTINGFORMSfrmMainClearAllObjects Called By: clean\r\n")));
    EXPECT_FALSE(ws->read(QStringLiteral("Logs/errors.log")).contains("BEGIN TRACE:"));

    // A search engine left alive by a function object counts in each of the three counts.
    FakeFunction leaked(QStringLiteral("cFindFiles"));
    leaked.regClass(QStringLiteral("cFindFiles"), QStringLiteral("cFoundFiles"));
    win->ClearAllObjects(QStringLiteral("leaky"));
    const QByteArray log = ws->read(QStringLiteral("Logs/errors.log"));
    EXPECT_EQ(log.count("BEGIN TRACE:"), 1);
    EXPECT_EQ(log.count(">>NO REFERENCE ON:cFindFiles\r\n"), 3);
    EXPECT_TRUE(log.contains(">>frmMaintryAgainToClose\r\n"));
    EXPECT_TRUE(log.contains(">>REFERENCE COUNT ERROR:4.0.1979 COUNT=1\r\n"));
}

// The second pass over references that are all empty records its own line and, for each of the
// twenty-five references in its order, the entry and exit lines of the release routine alone.
TEST_F(MainWindowTest, SecondReleasePassOverEmptyReferencesOnlyTraces) {
    FakeFunction leaked(QStringLiteral("cFindFiles"));
    leaked.regClass(QStringLiteral("cFindFiles"), QStringLiteral("cFoundFiles"));
    win->ClearAllObjects(QStringLiteral("empty"));
    QStringList lines;
    // The trace as the leak's dump wrote it.
    for (const QString& line : QString::fromUtf8(ws->read(QStringLiteral("Logs/errors.log"))).split(QStringLiteral("\r\n")))
        if (line.contains(QStringLiteral(">>"))) lines << line.mid(line.indexOf(QStringLiteral(">>")) + 2);
    const qsizetype first = lines.indexOf(QStringLiteral("frmMaintryAgainToClose"));
    ASSERT_GE(first, 0);
    const char* order[] = {"cSynchronize", "cSearchCriteria", "cRegisteredSharedDlls", "cAppWaiting", "cInProgress",
                           "cFoundFiles", "cMapFiles", "cEmptyFolders", "cFolderNameSearch", "cExtensions", "cDuplicates",
                           "cDependencyDisplay", "cExplorer", "cShowSpecialFolders", "cProtectedFiles", "cUninstall",
                           "cAssociated", "cActiveProcesses", "cDrives", "cOptions", "cStats", "cAttributes",
                           "cWastedSpace", "cRevisionList", "cSelectOps"};
    QStringList expected;
    for (const char* name : order) {
        const QString call = QStringLiteral("INITIALIZATION=>clearObjfrmMaintryAgainToClose") + QString::fromLatin1(name);
        expected << call << QStringLiteral("EXIT:") + call;
    }
    EXPECT_EQ(lines.mid(first + 1, expected.size()), expected);
}

TEST_F(MainWindowTest, SecondReleasePassClearsWhatTheFirstLeft) {
    // An object that re-appears in a member while the first pass runs is released by the second.
    auto waiting = fake(QStringLiteral("cAppWaiting"));
    struct Setter : FakeFunction {
        using FakeFunction::FakeFunction;
        std::function<void()> onClear;
        void clearClass() override {
            if (onClear) onClear();
        }
    };
    auto setter = std::make_shared<Setter>(QStringLiteral("cOptions"));
    setter->regClass(QStringLiteral("cOptions"), QStringLiteral("frmMain"));
    setter->onClear = [this, w = waiting] { win->cAppWaiting = w; };
    win->cOptions = setter;
    setter.reset();
    waiting.reset();
    win->ClearAllObjects(QStringLiteral("late"));
    EXPECT_FALSE(win->cAppWaiting);
    EXPECT_TRUE(trace().contains(QStringLiteral(">>NO REFERENCE ON:cAppWaiting\r\n")));
    EXPECT_FALSE(trace().contains(QStringLiteral("REFERENCE COUNT ERROR:")));
}

TEST_F(MainWindowTest, SecondWindowAtReleaseIsLogged) {
    QWidget other;
    other.setObjectName(QStringLiteral("frmPending"));
    ControlTag::setTag(&other, QStringLiteral("Show Pending Deletes"));
    Forms::load(&other);
    win->ClearAllObjects(QStringLiteral("forms"));
    const QByteArray log = ws->read(QStringLiteral("Logs/errors.log"));
    EXPECT_EQ(log.count("BEGIN TRACE:"), 1);
    EXPECT_TRUE(log.contains(">>formCount Error: frmPending|Show Pending Deletes\r\n"));
    EXPECT_TRUE(log.contains(">>formCount Error: frmMain|\r\n"));
}

TEST_F(MainWindowTest, ChecksAreSkippedWhileExiting) {
    FakeFunction leaked(QStringLiteral("cFindFiles"));
    leaked.regClass(QStringLiteral("cFindFiles"), QStringLiteral("x"));
    AppState::exitFlag = true;
    win->ClearAllObjects(QStringLiteral("exiting"));
    AppState::exitFlag = false;
    EXPECT_FALSE(trace().contains(QStringLiteral("NO REFERENCE ON:")));
    EXPECT_TRUE(trace().contains(QStringLiteral(">>EXITfrmMainClearAllObjects Called By: exiting\r\n")));
}

TEST_F(MainWindowTest, ContextBarButtonsAreUnloaded) {
    // A pane's buttons come after the bar's own, which stay.
    const int own = win->normalButtonsOnLeft;
    ASSERT_EQ(win->QBarButton.count(), own);
    const std::vector<int> bar = win->QBarButton.indices();
    for (int i = own; i < own + 4; ++i) win->QBarButton.load(i);
    win->ClearAllObjects(QStringLiteral("bar"));
    EXPECT_EQ(win->QBarButton.indices(), bar);
    EXPECT_TRUE(trace().contains(QStringLiteral(">>CLEARBUTTONSfrmMainClearAllObjects Called By: bar|%1\r\n").arg(own + 4)));
}

TEST_F(MainWindowTest, TerminateMembers) {
    using Member = void (frmMain::*)();
    const std::pair<Member, frmMain::Ref frmMain::*> cases[] = {
        {&frmMain::terminateActiveProcesses, &frmMain::cActiveProcesses},
        {&frmMain::terminateAssociated, &frmMain::cAssociated},
        {&frmMain::terminateDrives, &frmMain::cDrives},
        {&frmMain::terminateEmptyFolders, &frmMain::cEmptyFolders},
        {&frmMain::terminateFolderNameSearch, &frmMain::cFolderNameSearch},
        {&frmMain::terminateFoundFolders, &frmMain::cFolderNameSearch},
        {&frmMain::terminateOptions, &frmMain::cOptions},
        {&frmMain::terminateProtectedFiles, &frmMain::cProtectedFiles},
        {&frmMain::terminateRegisteredDLLs, &frmMain::cRegisteredSharedDlls},
        {&frmMain::terminateRevisionList, &frmMain::cRevisionList},
        {&frmMain::terminateSpecialFolders, &frmMain::cShowSpecialFolders},
        {&frmMain::terminateStats, &frmMain::cStats},
        {&frmMain::terminateUninstall, &frmMain::cUninstall},
        {&frmMain::terminateWastedSpace, &frmMain::cWastedSpace},
        {&frmMain::terminateAttributes, &frmMain::cAttributes},
    };
    for (const auto& [terminate, member] : cases) {
        win->QSpecialTimer->stop();
        auto f = fake(QStringLiteral("cX"));
        win.get()->*member = f;
        (win.get()->*terminate)();
        EXPECT_FALSE(win.get()->*member);
        EXPECT_TRUE(win->QSpecialTimer->isActive());
        EXPECT_EQ(f->cleared, member == &frmMain::cAttributes ? 1 : 0);
    }
    win->QSpecialTimer->stop();
    win->terminateBackup();  // no backup window: only the home timer
    EXPECT_TRUE(win->QSpecialTimer->isActive());
    win->QSpecialTimer->stop();
}
