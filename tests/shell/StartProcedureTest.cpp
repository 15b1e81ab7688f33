#include "StartFixture.h"
#include "core/AppError.h"
#include "core/cFormUtil.h"
#include "platform/DialogBackend.h"
#include "platform/DialogRequest.h"
#include "ui/controls/ComponentFactory.h"
#include "core/cKeepers.h"
#include "core/cUtil.h"
#include "platform/widgets/HelpWindow.h"
#include "shell/frmSplash.h"
#include "support/PushButtonCheck.h"
#include "ui/controls/GridView.h"
#include "platform/widgets/SilentMediaBackend.h"
#include "core/cCommon.h"
#include "core/cResource.h"
#include "ui/Forms.h"
#include "panes/cResultPane.h"
#include "support/TestDir.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/ShortcutGroup.h"
#include "core/ProcessContext.h"
#include <QStandardPaths>

namespace start_procedure_test {
const QChar kSep(cStackTrace::kFieldSep);

// The registry entries as "instance name<TAB>creator text", keyed by class name.
QMap<QString, QString> registered(cStackTrace& t) {
    QMap<QString, QString> out;
    for (const QString& item : t.debugActiveClasses()->items()) {
        const QStringList f = item.split(kSep);
        if (f.size() >= 3) out.insert(f.value(1), f.value(2) + QLatin1Char('\t') + f.value(0));
    }
    return out;
}

bool launchedHelp() {
    const QString launch = QStringLiteral("LAUNCH\t") + HelpWindow::programHelpFile() + QStringLiteral("#1002");
    return DialogService::instance().history().contains(launch);
}
}
using namespace start_procedure_test;

TEST_F(StartProcedureTest, FirstLaunchRunsTheStartInOrder) {
    seed();
    start();
    EXPECT_TRUE(inOrder(text(), {
        QStringLiteral(">>INITIALIZATION=>Main\r\n"),
        QStringLiteral(">>INITIALIZATION=>setClasses\r\n"),
        QStringLiteral(">>Instanciation of cResource\r\n"),
        QStringLiteral(">>Instanciation of cOpSys\r\n"),
        QStringLiteral(">>INITIALIZATION=>InitCommonControlsVB\r\n"),
        QStringLiteral(">>INITIALIZATION=>MainSHOW SPLASH\r\n"),
        QStringLiteral(">>INITIALIZATION=>setSecondaryClasses\r\n"),
        QStringLiteral(">>Instanciation of cFile\r\n"),
        QStringLiteral(">>Instanciation of cFormUtil\r\n"),
        QStringLiteral(">>Instanciation of cZipWork\r\n"),
        QStringLiteral(">>Instanciation of cVersion\r\n"),
        QStringLiteral(">>Instanciation of cPrintFunctions\r\n"),
        QStringLiteral(">>Instanciation of cSharedFunctions\r\n"),
        QStringLiteral(">>Instanciation of cOfficeDoc\r\n"),
        QStringLiteral(">>Instanciation of cSessionOptions\r\n"),
        QStringLiteral(">>INITIALIZATION=>MainLOAD FRMMAIN\r\n"),
        QStringLiteral(">>frmMainForm_Load\r\n"),
        QStringLiteral(">>frmMainloadIcons\r\n"),
        QStringLiteral(">>INITIALIZATION=>MainLOAD FRMMAIN- LOADED\r\n"),
        QStringLiteral("Initializing Program... Please Wait"),
        QStringLiteral(">>frmMainsetMainFormFeatures\r\n"),
        QStringLiteral(">>INITIALIZATION=>SetPointer:frmMain\r\n"),
        QStringLiteral(">>frmMainQtimerCtl_TimerLoad App\r\n"),
        QStringLiteral(">>frmMainQtimerCtl_TimerLoad App:SHOW\r\n"),
        QStringLiteral(">>frmMainloadSplash\r\n"),
        QStringLiteral(">>frmMainQtimerCtl_TimerLoad Asso\r\n"),
        QStringLiteral(">>frmMainLoadApplicationPart2\r\n"),
        QStringLiteral(">>INITIALIZATION=>NormalStart\r\n"),
        QStringLiteral(">>INITIALIZATION=>OriginalSubMain\r\n"),
        QStringLiteral(">>cUtilHelp_File_In_PathKavrix4.html\r\n"),
        QStringLiteral(">>cSplashgetAssociations\r\n"),
        QStringLiteral(">>INITIALIZATION=>clearObjfrmMainLoadApplicationPart2cSplash\r\n"),
        QStringLiteral(">>frmMaincallStart\r\n"),
        QStringLiteral(">>frmMainloadAppWaitingfrmMaincallStart\r\n"),
    }));
    // Every process-wide object under its instance name and creator.
    const QMap<QString, QString> reg = registered(*trace);
    const QString init = QStringLiteral("INITIALIZATION=>");
    const QString secondary = init + QStringLiteral("setSecondaryClasses");
    const QMap<QString, QString> expected = {
        {QStringLiteral("cResource"), QStringLiteral("cRes\t") + init},
        {QStringLiteral("cUtil"), QStringLiteral("cUtil\t") + init},
        {QStringLiteral("cOpSys"), QStringLiteral("cOSVer\t") + init},
        {QStringLiteral("cFile"), QStringLiteral("cFile\t") + init},
        {QStringLiteral("cFileAssociations"), QStringLiteral("cFileAssociations\t") + secondary},
        {QStringLiteral("cFormUtil"), QStringLiteral("FormUtil\t") + secondary},
        {QStringLiteral("cKeepers"), QStringLiteral("cKeepers\t") + init},
        {QStringLiteral("cZipWork"), QStringLiteral("cZipWork\t") + init},
        {QStringLiteral("cVersion"), QStringLiteral("cVer\t") + secondary},
        {QStringLiteral("cPrintFunctions"), QStringLiteral("cPrintFunctions\t") + init},
        {QStringLiteral("cSharedFunctions"), QStringLiteral("cSharedFunctions\t") + init},
        {QStringLiteral("cOfficeDoc"), QStringLiteral("cOfficeDoc\t") + init},
        {QStringLiteral("cSessionOptions"), QStringLiteral("cSessionOptions\t") + init},
        {QStringLiteral("cMenu"), QStringLiteral("cMenu\tfrmMainForm_Load")},
        {QStringLiteral("cAppWaiting"), QStringLiteral("cAppWaiting\tfrmMain")},
        {QStringLiteral("cZappedFiles"), QStringLiteral("cZap\tfrmMain")},
    };
    EXPECT_EQ(reg, expected);
    EXPECT_EQ(ProcessContext::imageLibrary(), ProcessObjects::instance().imageLibrary.get());
    EXPECT_TRUE(ProcessContext::imageLibrary());
    EXPECT_EQ(trace->countActiveClasses(), 1);  // the idle panel only

    for (const char* sub : {"Temp", "Searches", "DupSave", "Logs", "Database", "Exports", "BackupSets"})
        EXPECT_TRUE(QFileInfo(workspace + QLatin1Char('/') + QLatin1String(sub)).isDir()) << sub;
    EXPECT_FALSE(QFileInfo::exists(workspace + QStringLiteral("/ZipWorkArea")));
    EXPECT_EQ(AppState::workspaceFolder, workspace);
    EXPECT_FALSE(frmSplash::instance());
    EXPECT_EQ(Forms::count(), 1);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->QversionInfo->caption(), QStringLiteral("4.0.1979"));
    EXPECT_EQ(AppState::versionCheckResult, QStringLiteral("This version is Newer"));
    // Program files, Windows, system, common documents, internet cache, recycle bin, in Linux terms.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    EXPECT_EQ(AppState::specialFolders, (QStringList{QStringLiteral("/opt"), QStringLiteral("/usr"), QStringLiteral("/usr/lib"),
                                                     QString(), cache, data + QStringLiteral("/Trash/files")}));
    EXPECT_EQ(Initialzation::sPipe, QStringLiteral("|"));
    EXPECT_EQ(Initialzation::zipPassword, QStringLiteral("nnone"));
    EXPECT_FALSE(ProcessContext::util()->isNovellVersion());  // no NetWare client: off, without a message
    EXPECT_FALSE(main->allowNoMenuClick());
}

// The start procedure's trap by the error a statement raises: an invalid procedure call leaves a
// trace line alone; the first automation error of the run is tried again without a box, the next
// takes the box; start-up goes on after each.
TEST_F(StartProcedureTest, ErrorsOfTheStartByTheirNumber) {
    seed();
    QStringList raised;
    Initialzation::mainStatementProbe = [&](int step) {
        if (step == 3 && !raised.contains(QStringLiteral("5"))) {
            raised << QStringLiteral("5");
            throw AppError(5, QStringLiteral("Invalid procedure call or argument"));
        }
        if (step == 4 && raised.count(QStringLiteral("automation")) < 2) {
            raised << QStringLiteral("automation");
            throw AppError(-2147467259, QStringLiteral("Unspecified automation error"));
        }
    };
    TestEnv::answer(QStringLiteral("Desc=Unspecified automation error"), QStringLiteral("Ignore"));
    start();
    Initialzation::mainStatementProbe = nullptr;
    EXPECT_EQ(raised, (QStringList{QStringLiteral("5"), QStringLiteral("automation"), QStringLiteral("automation")}));
    // The trace as the automation error's record wrote it.
    QFile log(workspace + QStringLiteral("/Logs/errors.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray record = log.readAll();
    EXPECT_TRUE(record.contains(">>Special Initialization error trap: 3\r\n"));
    EXPECT_EQ(record.count("Err=-2147467259"), 1);
    const QStringList boxes = DialogService::instance().history();
    ASSERT_EQ(boxes.size(), 2);  // the automation error's box, then the getting-started topic
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("Err=-2147467259")));
    EXPECT_TRUE(main->isVisible());
}

// A component that cannot be made (429) or an automation error (440) ends the program after its
// box whatever the answer; any error answered Abort ends it too.
TEST_F(StartProcedureTest, AbortOrAComponentThatCannotBeMadeEndsTheStart) {
    const std::pair<int, const char*> cases[] = {{429, "Retry"}, {440, "Ignore"}, {7, "Abort"}};
    for (const auto& [number, answer] : cases) {
        SCOPED_TRACE(number);
        seed();
        int raised = 0;
        Initialzation::mainStatementProbe = [&, n = number](int step) {
            if (step == 9 && raised++ == 0) throw AppError(n, QStringLiteral("Failing statement"));
        };
        TestEnv::answer(QStringLiteral("Err=%1 ").arg(number), QString::fromLatin1(answer));
        Initialzation::Main();
        Initialzation::mainStatementProbe = nullptr;
        trace = nullptr;
        EXPECT_EQ(raised, 1);
        EXPECT_TRUE(AppState::exitFlag);
        EXPECT_FALSE(ProcessContext::trace());  // the emergency exit dropped it
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frmMain::instance());
        EXPECT_EQ(DialogService::instance().history().size(), 1);
        DialogService::instance().clearHistory();
        TearDown();
        SetUp();
    }
}

// The started window's template dresses every pane's command button cloned from it as a framed
// push button that takes the focus, not a flat face on the session colour that reads as a label.
TEST_F(StartProcedureTest, CommandButtonsClonedFromTheTemplateAreFramedPushButtons) {
    seed();
    start();
    const int index = main->CommandCtl.ubound() + 1;
    QPushButton* button = main->CommandCtl.load(index);
    button->setText(QStringLiteral("Close Results"));
    button->setGeometry(10, 10, 150, 25);
    button->show();
    EXPECT_EQ(PushButtonCheck::faults(button).toStdString(), "");
    main->CommandCtl.unload(index);
}

// A result grid cloned from the started window's template wears the clouds picture behind its
// cells unless "NoClouds" is on; a missing "NoClouds" is written with "False".
TEST_F(StartProcedureTest, ResultGridsWearTheCloudsUnlessNoClouds) {
    const struct {
        const char* name;
        QByteArray settings;
        bool clouds;
    } cases[] = {
        {"missing", "", true},
        {"False", "NoClouds=False\r\n", true},
        {"True", "NoClouds=True\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seed(c.settings);
        start();
        const int index = main->Grid.ubound() + 1;
        GridView* grid = main->Grid.load(index);
        const QBrush base = grid->palette().brush(QPalette::Base);
        EXPECT_EQ(base.style() == Qt::TexturePattern, c.clouds);
        if (c.clouds)
            EXPECT_EQ(base.texture().toImage(), ProcessContext::res()->resourceBMP(QStringLiteral("gridimage")).toImage());
        main->Grid.unload(index);
        EXPECT_EQ(ProcessContext::common()->RegDB_GetValue(QStringLiteral("NoClouds"), QStringLiteral("x")),
                  QString::fromLatin1(c.clouds ? "False" : "True"));
        TearDown();
        SetUp();
    }
}

// With "Bark" on, the window's first showing plays the start-up sound from the resource's
// temporary file, which is gone again afterwards; a missing "Bark" is written with "False".
TEST_F(StartProcedureTest, StartSoundPlaysOnlyWhenAsked) {
    for (const bool bark : {false, true}) {
        SCOPED_TRACE(bark);
        SilentMediaBackend::journal().clear();
        seed(bark ? "Bark=True\r\n" : "");
        start();
        const QString sound = workspace + QStringLiteral("/Temp/~tmpRC.tmp");
        const QStringList played = bark ? QStringList{QStringLiteral("source\t") + sound, QStringLiteral("play")} : QStringList();
        EXPECT_EQ(SilentMediaBackend::journal(), played);
        EXPECT_FALSE(QFileInfo::exists(sound));
        EXPECT_EQ(ProcessContext::common()->RegDB_GetValue(QStringLiteral("Bark"), QStringLiteral("x")),
                  QString::fromLatin1(bark ? "True" : "False"));
        TearDown();
        SetUp();
    }
}

// The three version cases of the second start-up step.
struct VersionCase {
    const char* name;
    const char* settings;
    bool helpTopic;
    qint16 operation;
};

class VersionCases : public StartProcedureTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionCases, HomeHelpOrRevisionHistory) {
    seed(GetParam().settings);
    start();
    EXPECT_EQ(launchedHelp(), GetParam().helpTopic);
    EXPECT_EQ(toNumber(main->currentOperation()), GetParam().operation);
    // The revision history takes the home screen's place.
    EXPECT_EQ(bool(main->cAppWaiting), GetParam().operation != 17);
    EXPECT_EQ(bool(main->cRevisionList), GetParam().operation == 17);
    EXPECT_FALSE(main->cSplash);
}

INSTANTIATE_TEST_SUITE_P(
    Start, VersionCases,
    ::testing::Values(VersionCase{"first_launch", "", true, 0},
                      VersionCase{"later_launch_of_newer_version",
                                  "[General]\r\nLaunches=4\r\n[CurrentVersion]\r\nMajorVersion=4\r\nMinorVersion=0\r\nSubMinorVersion=1000\r\n",
                                  false, 17},
                      VersionCase{"same_version",
                                  "[General]\r\nLaunches=4\r\n[CurrentVersion]\r\nMajorVersion=4\r\nMinorVersion=0\r\nSubMinorVersion=1979\r\n",
                                  false, 0}),
    [](const ::testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

TEST_F(StartProcedureTest, CloseWithAFunctionActiveReturnsHome) {
    seed();
    start();
    QStringList log;
    clearObj(main->cAppWaiting, QStringLiteral("test"));
    main->cFoundFiles = fake(QStringLiteral("cFoundFiles"), &log);
    main->Unload(frmMain::vbFormControlMenu);
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(AppState::exitFlag);
    EXPECT_FALSE(main->cFoundFiles);
    EXPECT_EQ(log, QStringList{QStringLiteral("cFoundFiles.clearClass")});
    EXPECT_TRUE(main->cAppWaiting);
    EXPECT_FALSE(text().contains(QStringLiteral("CLEARGLOBALOBJECTS")));

    // From the home screen the same close shuts the program down.
    main->Unload(frmMain::vbFormControlMenu);
    EXPECT_TRUE(AppState::exitFlag);
    EXPECT_FALSE(main->isVisible());
    main = nullptr;
}

TEST_F(StartProcedureTest, CloseFromCodeShutsDownInTheFixedOrder) {
    seed();
    start();
    QStringList log;
    main->cSynchronize = fake(QStringLiteral("cSynchronize"), &log);
    main->cFoundFiles = fake(QStringLiteral("cFoundFiles"), &log);
    const QString area = workspace + QStringLiteral("/ZipWorkArea/inner");
    ASSERT_TRUE(QDir().mkpath(area));
    cStackTrace* t = trace;
    // A downloaded installer nobody verified is never started.
    AppState::updateWaiting = true;
    main->menuProcess(QStringLiteral("Close"));
    AppState::updateWaiting = false;
    EXPECT_TRUE(t->trace().contains(QStringLiteral(">>frmMaininstallNew\r\n")));
    EXPECT_TRUE(TestEnv::processes().started.isEmpty());
    EXPECT_TRUE(AppState::exitFlag);
    EXPECT_FALSE(ProcessContext::trace());
    EXPECT_FALSE(QFileInfo::exists(workspace + QStringLiteral("/ZipWorkArea")));
    EXPECT_EQ(log.filter(QStringLiteral(".clearClass")),
              (QStringList{QStringLiteral("cSynchronize.clearClass"), QStringLiteral("cFoundFiles.clearClass")}));
    const QString q = QStringLiteral("frmMainForm_Query") + QStringLiteral("UnloadThe Unload statement is invoked from code.");
    const QString c = QStringLiteral("INITIALIZATION=>clearObj") + q;
    EXPECT_TRUE(inOrder(t->trace(), {
        QStringLiteral(">>frmMainForm_QueryUnload\r\n"),
        QStringLiteral(">>CLEARALLOBJECTS") + q + QStringLiteral("\r\n"),
        QStringLiteral(">>INITIALIZATION=>clearObjfrmMainClearAllObjects Called By: ") + q + QStringLiteral("cSynchronize\r\n"),
        QStringLiteral(">>INITIALIZATION=>clearObjfrmMainClearAllObjects Called By: ") + q + QStringLiteral("cFoundFiles\r\n"),
        QStringLiteral(">>CLEARGLOBALOBJECTS") + q + QStringLiteral("\r\n"),
        c + QStringLiteral("cFile\r\n"), c + QStringLiteral("cZap\r\n"), c + QStringLiteral("cFileAssociations\r\n"),
        c + QStringLiteral("cOSVer\r\n"), c + QStringLiteral("cKeepers\r\n"), c + QStringLiteral("cSessionOptions\r\n"),
        c + QStringLiteral("cZipWork\r\n"), c + QStringLiteral("cPrintFunctions\r\n"),
        QStringLiteral(">>CLEARSHAREDCLASSES") + q + QStringLiteral("\r\n"),
        c + QStringLiteral("cSharedFunctions\r\n"), c + QStringLiteral("cOfficeDoc\r\n"), c + QStringLiteral("cRes\r\n"),
        c + QStringLiteral("cUtil\r\n"), c + QStringLiteral("cFormUtil\r\n"), c + QStringLiteral("cVersion\r\n"),
        c + QStringLiteral("cMenu\r\n"),
        QStringLiteral(">>Calling clearAllControls from ") + q + QStringLiteral("\r\n"),
        QStringLiteral(">>CLOSEFORMS") + q + QStringLiteral("\r\n"),
        QStringLiteral(">>AFTERCLOSEFORMS") + q + QStringLiteral("\r\n"),
        QStringLiteral(">>CLEAR CRes") + q + QStringLiteral("\r\n"),
        QStringLiteral(">>EXIT") + q + QStringLiteral("\r\n"),
        QStringLiteral(">>frmMainForm_Unload\r\n"),
        QStringLiteral(">>frmMainEXITForm_Unload\r\n"),
    }));
    // Nothing but the process-wide objects was left, so no leak is reported.
    EXPECT_FALSE(t->trace().contains(QStringLiteral("AT END REFERENCE COUNT ERROR:")));
    EXPECT_FALSE(ProcessContext::sessionOptions());
    EXPECT_EQ(Forms::count(), 0);
    main = nullptr;
}

// A function object whose release asks for the program's end again, as a second signal would.
class AskAgainOnClear : public FakeFunction {
public:
    using FakeFunction::FakeFunction;
    void clearClass() override {
        FakeFunction::clearClass();
        if (frmMain* m = frmMain::instance()) m->Unload(frmMain::vbAppWindows);
    }
};

TEST_F(StartProcedureTest, SecondEndRequestDuringShutdownStartsNoSecondShutdown) {
    seed();
    start();
    auto f = std::make_shared<AskAgainOnClear>(QStringLiteral("cFoundFiles"));
    f->regClass(QStringLiteral("cFoundFiles"), QStringLiteral("frmMain"));
    main->cFoundFiles = f;
    f.reset();
    cStackTrace* t = trace;
    main->Unload(frmMain::vbAppWindows);
    EXPECT_EQ(t->trace().count(QStringLiteral(">>frmMainForm_QueryUnload\r\n")), 1);
    EXPECT_EQ(t->trace().count(QStringLiteral(">>frmMainEXITForm_Unload\r\n")), 1);
    EXPECT_TRUE(t->trace().contains(QStringLiteral("The desktop session is ending.")));
    main = nullptr;
}

TEST_F(StartProcedureTest, DependencyListFeedsTheNeverDeleteList) {
    seed();
    start();
    // One full path per line; names are kept escaped so none can break a line.
    QFile dat(workspace + QStringLiteral("/dependency.dat"));
    ASSERT_TRUE(dat.open(QIODevice::WriteOnly));
    dat.write("/opt/app/lib one.so\r\n/opt/app/odd%7Cname%0A.dll\r\n");
    dat.close();
    main->loadDependencyList();
    EXPECT_EQ(ProcessContext::keepers()->checkFile(QStringLiteral("/opt/app/lib one.so")), QStringLiteral("On Dependency List"));
    EXPECT_EQ(ProcessContext::keepers()->checkFile(QStringLiteral("/opt/app/odd|name\n.dll")), QStringLiteral("On Dependency List"));

    // A library listed by the name its importers ask for, a link to a link to the file: each of
    // the three stays.
    TestDir libs;
    const QString file = libs.file("lib/libz.so.1.2.3", "z");
    ASSERT_TRUE(QFile::link(QStringLiteral("libz.so.1.2.3"), libs.path("lib/libz.so.1.2")));
    ASSERT_TRUE(QFile::link(QStringLiteral("libz.so.1.2"), libs.path("lib/libz.so.1")));
    ASSERT_TRUE(dat.open(QIODevice::WriteOnly));
    dat.write(libs.path("lib/libz.so.1").toUtf8() + "\r\n");
    dat.close();
    main->loadDependencyList();
    for (const QString& name : {QStringLiteral("lib/libz.so.1"), QStringLiteral("lib/libz.so.1.2"), QStringLiteral("lib/libz.so.1.2.3")})
        EXPECT_EQ(ProcessContext::keepers()->checkFile(libs.path(name)), QStringLiteral("On Dependency List")) << name.toStdString();
    EXPECT_EQ(ProcessContext::keepers()->checkFile(file), QStringLiteral("On Dependency List"));
    for (const QString& box : DialogService::instance().history()) EXPECT_FALSE(box.startsWith(QStringLiteral("WINDOW"))) << box.toStdString();

    // Without the file the caution message says no dependency list exists yet.
    QFile::remove(dat.fileName());
    const QString text = cFormUtil::messageText(5);
    TestEnv::answer(text.left(30), QStringLiteral("OK"));
    main->loadDependencyList();
    EXPECT_TRUE(DialogService::instance().history().last().startsWith(QStringLiteral("WINDOW\tInformation Tip")));
}

// A saved search named on the command line runs at start and shows its results with the result
// display's groups on the left bar, as a search started from the menu does, also when the first
// row's file has no extension.
TEST_F(StartProcedureTest, CommandLineSearchShowsTheResultGroups) {
    TestDir searched;
    // The first file has no extension.
    searched.file("AUTHORS", "x");
    searched.file("b.txt", "yy");
    seed();
    ASSERT_TRUE(QDir().mkpath(workspace + QStringLiteral("/Searches")));
    QFile saved(workspace + QStringLiteral("/Searches/Weekly.ini"));
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    saved.write("[TypeSearch]\r\nType=2\r\n[SearchPathsYes]\r\nPath001=" + searched.path().toUtf8() +
                "\r\nCounter=001\r\n[SearchPathsNo]\r\nCounter=000\r\n[SizeInBytes]\r\nSize=Bytes\r\n[SizeOp]\r\n"
                "Size=Option0\r\n[Size]\r\nLargest=-1\r\nSmallest=-1\r\n[Attributes]\r\nAttributes=\r\n[CompressedFiles]\r\n"
                "Option=0\r\n[DateRange]\r\nAccessed=All\r\nCreated=All\r\nModified=All\r\n");
    saved.close();
    Initialzation::argumentsSource = [] { return QStringList{QStringLiteral("kavrix4"), QStringLiteral("Weekly")}; };
    start();
    auto* pane = dynamic_cast<cResultPane*>(main->cFoundFiles.get());
    ASSERT_TRUE(waitFor([&] {
        pane = main ? dynamic_cast<cResultPane*>(main->cFoundFiles.get()) : nullptr;
        return pane && pane->grid() && pane->grid()->Rows() == 3 && pane->grid()->isVisible();
    }));
    QStringList shown;
    for (const char* key : {"DEFAULT", "FUNCTIONS", "FILETOOLS", "FOLDERTOOLS", "SYSTEMTOOLS", "MISC", "FILEFILETOOLS", "DUPTOOLS",
                            "SYNCH", "MAPFOLDERTOOLS", "FOLDERFUNCTIONS", "LISTFUNCTIONS", "INFO", "HELP", "FILEFUNCTIONS", "THUMBNAIL"})
        if (main->QShortcutBar->Group(QString::fromLatin1(key))->Visible()) shown << QString::fromLatin1(key);
    EXPECT_EQ(shown, (QStringList{"FILEFILETOOLS", "LISTFUNCTIONS", "HELP", "FILEFUNCTIONS", "THUMBNAIL"}));
    EXPECT_TRUE(main->QShortcutBar->isVisible());
}

namespace start_procedure_test {
// Keeps every box as it was asked and closes it unanswered (each takes its safe answer).
class KeptBoxes : public DialogBackend {
public:
    std::optional<QString> answer(const DialogRequest& request) override {
        asked << request;
        return std::nullopt;
    }
    bool showsWindows() const override { return false; }
    QList<DialogRequest> asked;
};
}  // namespace start_procedure_test

// A main window that cannot be made: the explanatory message with the critical icon, an OK
// button and the program's title, then the sixteen test windows.
TEST_F(StartProcedureTest, DiagnosticModeExplainsWithTheCriticalIcon) {
    seed();
    ComponentFactory::setFailingComponent(QStringLiteral("Grid"));
    KeptBoxes boxes;
    {
        DialogService::BackendOverride over(boxes);
        Initialzation::Main();
    }
    ComponentFactory::useEnvironment();
    ASSERT_GE(boxes.asked.size(), 17);
    const DialogRequest& message = boxes.asked.first();
    EXPECT_EQ(message.kind, DialogRequest::Kind::MessageBox);
    EXPECT_TRUE(message.text.startsWith(QStringLiteral("A Special Diagnostic Mode is Running\r\n\r\n")));
    EXPECT_EQ(message.style, int(Vb::vbCritical | Vb::vbOKOnly));
    EXPECT_EQ(message.title, QStringLiteral("Kavrix 4"));
    int windows = 0;
    for (const DialogRequest& r : boxes.asked) windows += r.kind == DialogRequest::Kind::Window ? 1 : 0;
    EXPECT_EQ(windows, 15);  // the grid's window fails to load into its error box
    EXPECT_FALSE(frmMain::instance());
}
