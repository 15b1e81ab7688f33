#include "core/AppError.h"
#include "core/AppState.h"
#include "ui/controls/Twips.h"
#include "core/cCommon.h"
#include "core/cSessionOptions.h"
#include "core/cStackTrace.h"
#include "core/cUtil.h"
#include "platform/DialogService.h"
#include "platform/NetWareClient.h"
#include "platform/widgets/FixedFrame.h"
#include "shell/Initialzation.h"
#include "shell/ProcessObjects.h"
#include "shell/frmDiag.h"
#include "support/LayoutCheck.h"
#include "support/TestEnv.h"
#include "support/TestSettings.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/ComponentFactory.h"
#include "ui/Forms.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPushButton>
#include <QScreen>
#include "core/ProcessContext.h"

namespace start_stages_test {
// A NetWare client that is installed and answers its start with a given status.
class ScriptedClient : public NetWareClient {
public:
    explicit ScriptedClient(quint32 status) : m_status(status) {}
    bool present() const override { return true; }
    quint32 NWCallsInit() override { return m_status; }

private:
    quint32 m_status;
};

// The settings store and the first group of process-wide objects, as the later start-up stages find them.
class Stages : public ::testing::Test {
protected:
    void SetUp() override {
        ws = std::make_unique<TestEnv::Workspace>();
        ProcessObjects::instance().setClasses();
        Initialzation::printerPresentSource = [] { return false; };
        Initialzation::printerFontName.clear();
        Initialzation::printerFontSize = 0;
        Initialzation::printerFontBold = false;
    }
    void TearDown() override {
        NetWareClient::set(nullptr);
        Initialzation::printerPresentSource = nullptr;
        Initialzation::colorDepthSource = nullptr;
        Initialzation::commonControlsSource = nullptr;
        ProcessObjects::instance().creationProbe = nullptr;
        ProcessObjects::instance().finalRelease();
        AppState::versionCheckResult.clear();
        ws.reset();
    }
    void printerSet() {
        common.RegDB_SetValue(QStringLiteral("PrinterFontName"), QStringLiteral("none"));
        common.RegDB_SetValue(QStringLiteral("PrinterFontSize"), QStringLiteral("10"));
    }
    QString trace() const { return ws->trace().trace(); }
    QString setting(const char* name) { return common.RegDB_GetValue(QString::fromLatin1(name), QStringLiteral("?")); }

    std::unique_ptr<TestEnv::Workspace> ws;
    TestSettings settings;
    cCommon& common = settings.common;
};
}
using namespace start_stages_test;

TEST_F(Stages, NormalStartCutsTheVersionStatus) {
    printerSet();
    const std::pair<const char*, const char*> cases[] = {
        {"This version is Newer|41979", "This version is Newer"},
        {"This version is Newer", "This version is Newer"},
        {"|41979", "|41979"},
    };
    for (const auto& [given, kept] : cases) {
        AppState::versionCheckResult = QString::fromLatin1(given);
        EXPECT_TRUE(Initialzation::NormalStart());
        EXPECT_EQ(AppState::versionCheckResult, QString::fromLatin1(kept));
    }
}

TEST_F(Stages, NetWareClientStates) {
    printerSet();
    struct Case {
        const char* name;
        std::unique_ptr<NetWareClient> client;
        const char* box;     // text looked for in the one box, "" = none
        const char* answer;
        bool featuresOn;
        bool settingsRead;
    };
    Case cases[] = {
        {"no client installed", nullptr, "", "", false, true},
        {"client ready", std::make_unique<ScriptedClient>(0), "", "", true, true},
        {"no network found", std::make_unique<ScriptedClient>(0x88FF), "16-bit NetWare client", "OK", false, true},
        {"other status", std::make_unique<ScriptedClient>(0x89AB), "directory handle.  Status = 89AB Network features", "Ignore", true, false},
    };
    for (Case& c : cases) {
        NetWareClient::set(std::move(c.client));
        ProcessContext::util()->isNovellVersion(true);
        ws->trace().setWritePosition(1);
        if (*c.box) TestEnv::answer(QString::fromLatin1(c.box), QString::fromLatin1(c.answer));
        EXPECT_TRUE(Initialzation::NormalStart()) << c.name;
        EXPECT_EQ(ProcessContext::util()->isNovellVersion(), c.featuresOn) << c.name;
        EXPECT_EQ(trace().contains(QStringLiteral(">>INITIALIZATION=>OriginalSubMain\r\n")), c.settingsRead) << c.name;
        EXPECT_EQ(DialogService::instance().history().size(), *c.box ? 1 : 0) << c.name;
        DialogService::instance().clearHistory();
    }
}

TEST_F(Stages, OriginalSubMainReadsTheSettingsWithTheirDefaults) {
    printerSet();
    Initialzation::OriginalSubMain();
    EXPECT_EQ(AppState::deletedStuff, QStringLiteral("0,0"));
    EXPECT_EQ(Initialzation::zipPassword, QStringLiteral("nnone"));
    EXPECT_EQ(Initialzation::printerFontName, QStringLiteral("none"));
    EXPECT_EQ(Initialzation::printerFontSize, 10.0);
    EXPECT_FALSE(Initialzation::printerFontBold);
    EXPECT_EQ(setting("VersionChkAll"), QStringLiteral("False"));
    EXPECT_EQ(setting("IgnoreTempInternetFiles"), QStringLiteral("True"));
    EXPECT_EQ(setting("SearchRecycle"), QStringLiteral("False"));
    EXPECT_EQ(setting("UserName"), QStringLiteral("Unknown"));
    // No other copy held the lock: nothing was ended.
    EXPECT_FALSE(trace().contains(QStringLiteral("cKillTheDog")));
}

TEST_F(Stages, PrinterFontFallsBackWhenItsSettingsAreUnusable) {
    // A size that is no number: the default set-up keeps the stored name and stores the size 10.
    common.RegDB_SetValue(QStringLiteral("PrinterFontName"), QStringLiteral("Courier"));
    common.RegDB_SetValue(QStringLiteral("PrinterFontSize"), QStringLiteral("abc"));
    Initialzation::OriginalSubMain();
    EXPECT_EQ(setting("PrinterFontName"), QStringLiteral("Courier"));
    EXPECT_EQ(setting("PrinterFontSize"), QStringLiteral("10"));
    EXPECT_EQ(setting("PrinterFontBold"), QStringLiteral("False"));
    EXPECT_TRUE(DialogService::instance().history().isEmpty());

    // A name of blanks only: without a printer the warning comes, and Cancel stores the values
    // that keep it from coming again.
    common.RegDB_SetValue(QStringLiteral("PrinterFontName"), QStringLiteral("   "));
    common.RegDB_SetValue(QStringLiteral("PrinterFontBold"), QStringLiteral("True"));
    TestEnv::answer(QStringLiteral("If you don't have a printer installed, select Cancel"), QStringLiteral("Cancel"));
    Initialzation::OriginalSubMain();
    EXPECT_EQ(setting("PrinterFontName"), QStringLiteral("none"));
    EXPECT_EQ(setting("PrinterFontSize"), QStringLiteral("10"));
    EXPECT_EQ(setting("PrinterFontBold"), QStringLiteral("False"));
    EXPECT_EQ(Initialzation::printerFontName, QStringLiteral("none"));
    EXPECT_FALSE(Initialzation::printerFontBold);
}

TEST_F(Stages, CheckStockObjectRetriesUntilCancelledOrUsesTheFixedFont) {
    Initialzation::printerFontName = QStringLiteral("  ");
    TestEnv::answer(QStringLiteral("select Cancel"), QStringLiteral("Retry"));
    TestEnv::answer(QStringLiteral("select Cancel"), QStringLiteral("Cancel"));
    Initialzation::Check_Stock_Object();
    EXPECT_EQ(DialogService::instance().history().size(), 2);
    EXPECT_EQ(Initialzation::printerFontName, QStringLiteral("none"));
    EXPECT_EQ(Initialzation::printerFontSize, 10.0);

    // With a printer the fixed system font is taken; a size other than 0 is kept for this run only.
    Initialzation::printerPresentSource = [] { return true; };
    common.RegDB_SetValue(QStringLiteral("PrinterFontName"), QStringLiteral(" "));
    Initialzation::printerFontName = QStringLiteral(" ");
    Initialzation::printerFontSize = 0;
    Initialzation::Check_Stock_Object();
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    EXPECT_EQ(Initialzation::printerFontName, fixed.family());
    if (fixed.pointSizeF() > 0) EXPECT_EQ(setting("PrinterFontName"), QStringLiteral(" "));
    else EXPECT_EQ(setting("PrinterFontName"), fixed.family());
}

// A loaded window is found by its exact name; the same name in other letters is not it.
TEST_F(Stages, IsFormLoadedComparesTheNameExactly) {
    QWidget backup;
    backup.setObjectName(QStringLiteral("frmBackup"));
    EXPECT_FALSE(Initialzation::isFormLoaded(QStringLiteral("frmBackup")));
    Forms::load(&backup);
    EXPECT_TRUE(Initialzation::isFormLoaded(QStringLiteral("frmBackup")));
    EXPECT_FALSE(Initialzation::isFormLoaded(QStringLiteral("frmbackup")));
    EXPECT_FALSE(Initialzation::isFormLoaded(QStringLiteral("FRMBACKUP")));
    Forms::unload(&backup);
    EXPECT_FALSE(Initialzation::isFormLoaded(QStringLiteral("frmBackup")));
}

TEST_F(Stages, AlphaIconsNeedDeepColourAndVersionSix) {
    bool asked = false;
    Initialzation::colorDepthSource = [] { return 24; };
    Initialzation::commonControlsSource = [&](qint32& major, qint32&, qint32&) {
        asked = true;
        major = 6;
        return true;
    };
    EXPECT_FALSE(Initialzation::canUseAlphaIcons());
    EXPECT_FALSE(asked);
    Initialzation::colorDepthSource = [] { return 32; };
    EXPECT_TRUE(Initialzation::canUseAlphaIcons());
    Initialzation::commonControlsSource = [](qint32& major, qint32& minor, qint32&) {
        major = 5;
        minor = 82;
        return true;
    };
    EXPECT_FALSE(Initialzation::canUseAlphaIcons());
    Initialzation::commonControlsSource = nullptr;
    qint32 major = 0, minor = 0, build = 0;
    EXPECT_TRUE(Initialzation::commonControlsVersion(major, minor, build));
    EXPECT_EQ(major, 6);
    EXPECT_EQ(minor, 0);
}

TEST_F(Stages, CenterFormHalvesTowardZero) {
    QWidget w;
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const int screenW = pixelsToTwips(screen.width());
    const int screenH = pixelsToTwips(screen.height());
    Forms::Move(&w, 100, 100, screenW - 1, 600);
    Initialzation::centerForm(&w);
    EXPECT_EQ(Forms::Left(&w), 0);
    EXPECT_EQ(Forms::Top(&w), (screenH - 600) / 2);
    Forms::Move(&w, 0, 0, screenW + 31, screenH);
    Initialzation::centerForm(&w);
    EXPECT_EQ(Forms::Left(&w), -15);
    EXPECT_EQ(Forms::Top(&w), 0);
}

// A special folder this system has is traced before and after it is looked up; one it has not
// (common documents) once, with the empty text.
TEST_F(Stages, SpecialFolderLocationTracesEachLookUp) {
    EXPECT_EQ(Initialzation::SpecialFolderLocation(36), QStringLiteral("/usr"));
    EXPECT_EQ(Initialzation::SpecialFolderLocation(46), QString());
    EXPECT_EQ(trace().count(QStringLiteral(">>INITIALIZATION=>SpecialFolderLocation36\r\n")), 2);
    EXPECT_EQ(trace().count(QStringLiteral(">>INITIALIZATION=>SpecialFolderLocation46\r\n")), 1);
}

TEST_F(Stages, SecondaryObjectsAndTheirFailures) {
    ProcessObjects& objects = ProcessObjects::instance();
    // The session settings failing are reported as the image library's problem, once for the
    // creation and once for the registration that follows it; start-up goes on.
    objects.creationProbe = [](const QString& cls) {
        if (cls == QLatin1String("cSessionOptions")) throw AppError(-2147024770, QStringLiteral("cannot load"));
    };
    TestEnv::answer(QStringLiteral("problem with image library"), QStringLiteral("OK"));
    TestEnv::answer(QStringLiteral("problem with image library"), QStringLiteral("OK"));
    objects.setSecondaryClasses();
    EXPECT_FALSE(objects.sessionOptions);
    EXPECT_FALSE(ProcessContext::sessionOptions());
    EXPECT_TRUE(objects.officeDoc);
    EXPECT_TRUE(objects.imageLibrary);  // made before the failing step
    EXPECT_EQ(ws->trace().countActiveClasses(), 0);  // none of them counts as a leak
    objects.finalRelease();

    // An ordinary failure: the box; Ignore leaves the object unmade, and its registration fails in turn.
    objects.setClasses();
    objects.creationProbe = [](const QString& cls) {
        if (cls == QLatin1String("cKeepers")) throw AppError(7, QStringLiteral("Out of memory"));
    };
    TestEnv::answer(QStringLiteral("Err=7 "), QStringLiteral("Ignore"));
    TestEnv::answer(QStringLiteral("Err=91 "), QStringLiteral("Ignore"));
    objects.setSecondaryClasses();
    EXPECT_FALSE(objects.keepers);
    EXPECT_TRUE(objects.zipWork);
    EXPECT_TRUE(objects.sessionOptions);
}

TEST_F(Stages, AutomationErrorInTheFirstGroupIsRetriedOnce) {
    ProcessObjects& objects = ProcessObjects::instance();
    objects.finalRelease();
    int failures = 1;
    objects.creationProbe = [&](const QString& cls) {
        if (cls == QLatin1String("cUtil") && failures-- > 0) throw AppError(-2147467259, QStringLiteral("automation"));
    };
    objects.setClasses();
    EXPECT_TRUE(objects.util);
    EXPECT_TRUE(objects.opSys);
    EXPECT_FALSE(AppState::exitFlag);
    objects.finalRelease();

    // A second automation error in the same call: recorded quietly, and the program ends.
    objects.creationProbe = [](const QString& cls) {
        if (cls == QLatin1String("cUtil")) throw AppError(-2147467259, QStringLiteral("automation"));
    };
    objects.setClasses();
    EXPECT_FALSE(objects.util);
    EXPECT_FALSE(objects.opSys);
    EXPECT_TRUE(AppState::exitFlag);
    EXPECT_TRUE(trace().contains(QStringLiteral(">>UNHANDLED EXCEPTION:INITIALIZATION=>setClasses|Para=|loc=3|Err=automation|Err Number =-2147467259")));
    EXPECT_TRUE(DialogService::instance().history().isEmpty());
}

TEST(DiagnosticWindows, ContinueRecordsTheUnloadAndAFailingControlStopsTheLoad) {
    TestEnv::Workspace ws;
    {
        frmDiag five(5);
        EXPECT_EQ(five.objectName(), QStringLiteral("frmDiag5"));
        EXPECT_EQ(five.windowTitle(), QStringLiteral("Diagnostic Form 5"));
        EXPECT_EQ(five.testControls(), QStringList{QStringLiteral("ProgressBarXP1")});
        EXPECT_TRUE(Forms::byName(QStringLiteral("frmDiag5")));
        TestEnv::answer(QStringLiteral("Diagnostic Form #5"), QStringLiteral("Continue"));
        five.showModal();
        EXPECT_TRUE(ws.trace().trace().contains(QStringLiteral(">>frmDiag5 = UNLOADED\r\n")));
        EXPECT_FALSE(Forms::byName(QStringLiteral("frmDiag5")));
    }
    {
        frmDiag four(4);
        EXPECT_EQ(four.Command1->pos(), QPoint(twipsToPixels(1140), twipsToPixels(2160)));
        TestEnv::answer(QStringLiteral("Diagnostic Form #4"), QStringLiteral("close"));
        four.showModal();
        EXPECT_FALSE(ws.trace().trace().contains(QStringLiteral("frmDiag4 = UNLOADED")));
    }
    const std::pair<int, const char*> kinds[] = {{1, "ListCtl"}, {9, "Grid"}, {13, "QdUnZip"}, {16, "AniGIF"}};
    for (const auto& [n, control] : kinds) {
        frmDiag w(n);
        EXPECT_TRUE(w.testControls().contains(QString::fromLatin1(control))) << n;
    }
    ComponentFactory::setFailingComponent(QStringLiteral("Grid"));
    EXPECT_THROW(frmDiag(9), AppError);
    EXPECT_NO_THROW(frmDiag(8));
    ComponentFactory::useEnvironment();
    EXPECT_EQ(Forms::count(), 0);
}

// Each test window as a person sees it: its number fits the window, which offers no minimise
// or maximise (the window manager is asked for a frame with a close button alone).
TEST(DiagnosticWindows, EachShowsItsWholeNumberInAFixedFrame) {
    TestEnv::Workspace ws;
    for (int n = 1; n <= frmDiag::kCount; ++n) {
        frmDiag w(n);
        w.show();
        QApplication::processEvents();
        EXPECT_EQ(LayoutCheck::offences(&w, w.windowTitle()), QStringList()) << n;
        EXPECT_EQ(w.LabelCtl->caption(), QStringLiteral("Diagnostic Form #%1").arg(n));
        EXPECT_EQ(w.minimumSize(), w.maximumSize()) << n;
        EXPECT_TRUE(FixedFrame::asksCloseButtonOnly(&w)) << n;
        EXPECT_GE(w.width(), twipsToPixels(n == 4 ? 5205 : n >= 14 ? 4590 : 3630)) << n;
        EXPECT_EQ(w.height(), twipsToPixels(n == 4 ? 4320 : 3060)) << n;
        w.close();
    }
}
