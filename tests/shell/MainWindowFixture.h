#pragma once
#include <gtest/gtest.h>
#include <QApplication>
#include <QMenuBar>
#include <QStringList>
#include <memory>
#include <vector>
#include "core/AppState.h"
#include "core/cStackTrace.h"
#include "RecordingFunction.h"
#include "ui/cFunctionObject.h"
#include "shell/frmMain.h"
#include "core/cFileAssociations.h"
#include "core/cString.h"
#include "shell/ProcessObjects.h"
#include "ui/cMenu.h"
#include "ui/cSharedFunctions.h"
#include "support/TestEnv.h"
#include "support/Trigger.h"
#include "support/WaitFor.h"
#include "core/ProcessContext.h"

// The fixtures of the older tests call the fake by this name.
using FakeFunction = RecordingFunction;

// A fresh workspace and trace, and the real main window shown offscreen with its layout on.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ws = std::make_unique<TestEnv::Workspace>();
        win = std::make_unique<frmMain>();
        win->frmResize(true);
        // The menu service the window's load makes in the running program.
        ProcessObjects::instance().menu = std::make_shared<cMenu>();
        ProcessObjects::instance().menu->regClass(QStringLiteral("cMenu"), QStringLiteral("frmMainForm_Load"));
    }
    void TearDown() override {
        win.reset();
        ProcessObjects::instance().sharedFunctions.reset();
        ProcessObjects::instance().menu.reset();
        ProcessObjects::instance().strUncompressedData.reset();
        ProcessContextOwner::withdraw<cFileAssociations>();
        ProcessObjects::instance().fileAssociations.reset();
        QApplication::processEvents();
        ws.reset();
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

    std::unique_ptr<TestEnv::Workspace> ws;
    std::unique_ptr<frmMain> win;
};
