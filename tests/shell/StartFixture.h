#pragma once
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include "MainWindowFixture.h"
#include "core/AppState.h"
#include "core/cStackTrace.h"
#include "platform/DialogService.h"
#include "shell/Initialzation.h"
#include "shell/ProcessObjects.h"
#include "shell/frmMain.h"
#include "support/TestEnv.h"
#include "support/WaitFor.h"
#include "core/ProcessContext.h"

// The real start procedure run inside the test process: the settings file is seeded first,
// the deferred start-up steps run from the event loop, and the run is shut down and its
// process-wide objects ended afterwards.
class StartProcedureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ws = std::make_unique<TestEnv::Workspace>();
        ProcessContextOwner::publish(&Initialzation::pHariKari);
        Initialzation::argumentsSource = [] { return QStringList{QStringLiteral("kavrix4")}; };
        settingsPath = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                       QStringLiteral("/Brellum/Kavrix 4.0.ini");
        QFile::remove(settingsPath);
        workspace = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Brellum/ZE4/Workspace");
        QDir(workspace).removeRecursively();
    }
    void TearDown() override {
        if (main) main->Unload(frmMain::vbFormCode);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProcessObjects::instance().finalRelease();
        Initialzation::argumentsSource = nullptr;
        AppState::commandLineSearch.clear();
        AppState::versionCheckResult.clear();
        QDir(workspace).removeRecursively();
        QFile::remove(settingsPath);
        ws.reset();
    }
    // Settings stored before the start: the printer font is set, so no printer warning shows.
    void seed(const QByteArray& more = QByteArray()) {
        QDir().mkpath(QFileInfo(settingsPath).absolutePath());
        QFile f(settingsPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Constants]\r\nPrinterFontName=none\r\nPrinterFontSize=10\r\nPrinterFontBold=False\r\n" + more);
    }
    // Runs the start procedure and its deferred steps until start-up is over.
    void start() {
        Initialzation::Main();
        main = frmMain::instance();
        trace = ProcessContext::trace();
        ASSERT_TRUE(main);
        waitFor([this] { return !main || !main->startUpInProgress(); });
        ASSERT_TRUE(main);
        ASSERT_FALSE(main->startUpInProgress());
    }
    QString text() const { return trace ? trace->trace() : QString(); }
    // True when every marker occurs in the trace, in this order.
    static ::testing::AssertionResult inOrder(const QString& haystack, const QStringList& markers) {
        qsizetype at = 0;
        for (const QString& m : markers) {
            const qsizetype found = haystack.indexOf(m, at);
            if (found < 0) return ::testing::AssertionFailure() << "missing or out of order: " << m.toStdString();
            at = found + m.size();
        }
        return ::testing::AssertionSuccess();
    }
    std::shared_ptr<FakeFunction> fake(const QString& cls, QStringList* log = nullptr) {
        auto f = std::make_shared<FakeFunction>(cls, log);
        f->regClass(cls, QStringLiteral("frmMain"));
        return f;
    }

    std::unique_ptr<TestEnv::Workspace> ws;
    QString settingsPath;
    QString workspace;
    QPointer<frmMain> main;
    cStackTrace* trace = nullptr;
};
