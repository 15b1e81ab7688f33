#pragma once
#include <gtest/gtest.h>
#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>
#include "core/AppState.h"
#include "core/cCommon.h"
#include "core/cResource.h"
#include "core/cSessionOptions.h"
#include "core/cStackTrace.h"
#include "RecordingFunction.h"
#include "ui/host/cFunctionObject.h"
#include "shell/frmMain.h"
#include "core/cFileAssociations.h"
#include "core/cString.h"
#include "shell/ProcessObjects.h"
#include "ui/cMenu.h"
#include "ui/viewers/cSharedFunctions.h"
#include "support/ProcessContextOverride.h"
#include "support/TestEnv.h"
#include "support/TestSettings.h"
#include "support/widgets/Trigger.h"
#include "support/WaitFor.h"
#include "core/ProcessContext.h"

// The fixtures of the older tests call the fake by this name.
using FakeFunction = RecordingFunction;

// A fresh workspace and trace, a settings store with no settings file at the start, the
// resources, and the real main window loaded as the program loads it at start (pictures, left
// bar, the templates' dressing, the bands), with its layout on; it is shown offscreen on request.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (QWidget* w : QApplication::topLevelWidgets()) windowsBefore << w;
        ws = std::make_unique<TestEnv::Workspace>();
        publishedRes.emplace(&res);
        win = std::make_unique<frmMain>();
        win->frmResize(true);
        // The menu service the window's load makes in the running program.
        ProcessObjects::instance().menu = std::make_shared<cMenu>();
        ProcessObjects::instance().menu->regClass(QStringLiteral("cMenu"), QStringLiteral("frmMainForm_Load"));
        if (loadOnSetUp) loadWindow();
    }
    void TearDown() override {
        closeOpenedWindows();
        win.reset();
        ProcessObjects::instance().sharedFunctions.reset();
        ProcessObjects::instance().menu.reset();
        ProcessObjects::instance().strUncompressedData.reset();
        ProcessContextOwner::withdraw<cFileAssociations>();
        ProcessObjects::instance().fileAssociations.reset();
        QApplication::processEvents();
        publishedOptions.reset();
        options.reset();
        publishedRes.reset();
        ws.reset();
    }
    // The start's work on the main window short of its deferred steps (which the start-procedure
    // tests run): the load over the session settings, then the window's bands. As at start, the
    // defaults written for missing settings are saved in one write at the end.
    void loadWindow() {
        common.holdDefaults();
        sessionOptions();
        win->Form_Load();
        win->setMainFormFeatures();
        win->QTimerCtl->stop();
        win->startUpInProgress(false);
        win->frmResize(true);
        common.saveDefaults();
        ASSERT_FALSE(AppState::exitFlag);
    }
    // The session settings, read from the store when first asked for (the load asks).
    cSessionOptions& sessionOptions() {
        if (!options) {
            options = std::make_unique<cSessionOptions>();
            publishedOptions.emplace(options.get());
        }
        return *options;
    }
    // Shows the window with a client area of the given size in pixels.
    void showWithClient(int width, int height) {
        win->show();
        win->resize(width, height + win->menuBar()->sizeHint().height());
        QApplication::processEvents();
        const QSize client = win->centralWidget()->size();
        win->resize(win->width() + width - client.width(), win->height() + height - client.height());
        QApplication::processEvents();
    }
    std::shared_ptr<FakeFunction> fake(const QString& cls, QStringList* log = nullptr) {
        auto f = std::make_shared<FakeFunction>(cls, log);
        f->regClass(cls, QStringLiteral("frmMain"));
        return f;
    }
    QString trace() const { return ProcessContext::trace()->trace(); }

    // The windows the test opened (viewers, reports, tools left open as a user leaves them) close
    // before the main window goes, as the program's unload closes them.
    void closeOpenedWindows() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == win.get() || w->parentWidget() || windowsBefore.contains(w)) continue;
            w->close();
        }
        QApplication::processEvents();
    }
    // A fixture whose tests store settings the load reads, or test the load itself, clears this
    // in its constructor and loads when ready.
    bool loadOnSetUp = true;
    TestSettings settings;
    cCommon& common = settings.common;
    cResource res;
    std::unique_ptr<cSessionOptions> options;
    std::unique_ptr<TestEnv::Workspace> ws;
    std::unique_ptr<frmMain> win;

private:
    QList<QPointer<QWidget>> windowsBefore;
    std::optional<ScopedPublish<cResource>> publishedRes;
    std::optional<ScopedPublish<cSessionOptions>> publishedOptions;
};

// The window as its constructor leaves it, before the load: for the tests of the load itself.
class UnloadedMainWindowTest : public MainWindowTest {
protected:
    UnloadedMainWindowTest() { loadOnSetUp = false; }
};
