#pragma once
#include <gtest/gtest.h>
#include <QApplication>
#include <QMenuBar>
#include <QStringList>
#include <memory>
#include <vector>
#include "core/AppState.h"
#include "core/cStackTrace.h"
#include "ui/cFunctionObject.h"
#include "shell/frmMain.h"
#include "core/cFileAssociations.h"
#include "core/cString.h"
#include "shell/ProcessObjects.h"
#include "ui/cMenu.h"
#include "ui/cSharedFunctions.h"
#include "support/TestEnv.h"

// A function object that records what reaches it, for the main window's forwarding rules.
class FakeFunction : public cFunctionObject {
public:
    explicit FakeFunction(const QString& cls, QStringList* log = nullptr) : cFunctionObject(cls), m_log(log) {}
    ~FakeFunction() override {
        if (destroyedFlag) *destroyedFlag = true;
    }
    void clearClass() override {
        ++cleared;
        note(QStringLiteral("clearClass"));
    }
    void useCommandControl(int index) override {
        note(QStringLiteral("useCommandControl:%1").arg(index));
        if (onCommand) onCommand(index);
    }
    void MenuClick(const QString& caption) override { note(QStringLiteral("MenuClick:") + caption); }
    void widgetsSet() override { note(QStringLiteral("widgetsSet")); }
    void updateMovedStatus(qint32 row) override { note(QStringLiteral("updateMovedStatus:%1").arg(row)); }
    void setBaseFile(int row) override { note(QStringLiteral("setBaseFile:%1").arg(row)); }
    void Tab_TabClick(int index, int tab, const QString& caption) override {
        note(QStringLiteral("Tab_TabClick:%1,%2,%3").arg(index).arg(tab).arg(caption));
    }
    void useTextCtl_change() override { note(QStringLiteral("useTextCtl_change")); }
    void SplitBar_MouseDown(double x) override { note(QStringLiteral("SplitBar_MouseDown:%1").arg(x)); }

    void note(const QString& what) {
        if (m_log) m_log->append(className() + QLatin1Char('.') + what);
    }
    int cleared = 0;
    bool* destroyedFlag = nullptr;
    std::function<void(int)> onCommand;

private:
    QStringList* m_log;
};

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
        AppState::fileAssociations = nullptr;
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
    QString trace() const { return AppState::trace->trace(); }

    std::unique_ptr<TestEnv::Workspace> ws;
    std::unique_ptr<frmMain> win;
};
