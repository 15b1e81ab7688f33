#pragma once
#include <QDir>
#include <QFileInfo>
#include "MainWindowFixture.h"
#include "core/cCommon.h"
#include "core/cResource.h"
#include "core/cSessionOptions.h"
#include "core/ProcessContext.h"

// The main window with what its panels read: a settings store with no settings file at the
// start, the resources, and the session settings (made by sessionOptions() once the test has
// stored what it wants).
class PanelTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        common.major(QStringLiteral("4"));
        common.minor(QStringLiteral("0"));
        common.revision(QStringLiteral("1979"));
        common.ProductName(QStringLiteral("Kavrix 4.0"));
        common.Title(QStringLiteral("Kavrix 4"));
        QDir(QFileInfo(common.settingsFilePath()).absolutePath()).removeRecursively();
        ProcessContextOwner::publish(&common);
        ProcessContextOwner::publish(&res);
    }
    void TearDown() override {
        win.reset();
        QApplication::processEvents();
        ProcessContextOwner::withdraw<cSessionOptions>();
        options.reset();
        ProcessContextOwner::withdraw<cResource>();
        ProcessContextOwner::withdraw<cCommon>();
        MainWindowTest::TearDown();
    }
    cSessionOptions& sessionOptions() {
        if (!options) {
            options = std::make_unique<cSessionOptions>();
            ProcessContextOwner::publish(options.get());
        }
        return *options;
    }
    static QImage imageOf(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_RGB32); }

    cCommon common;
    cResource res;
    std::unique_ptr<cSessionOptions> options;
};
