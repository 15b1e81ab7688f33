#pragma once
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "MainWindowFixture.h"
#include "core/cCommon.h"
#include "core/cResource.h"
#include "core/cSessionOptions.h"
#include "support/TestSettings.h"
#include "support/ProcessContextOverride.h"
#include <optional>

// The main window with what its panels read: a settings store with no settings file at the
// start, the resources, and the session settings (made by sessionOptions() once the test has
// stored what it wants).
class PanelTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        publishedRes.emplace(&res);
    }
    void TearDown() override {
        win.reset();
        QApplication::processEvents();
        publishedOptions.reset();
        options.reset();
        publishedRes.reset();
        MainWindowTest::TearDown();
    }
    cSessionOptions& sessionOptions() {
        if (!options) {
            options = std::make_unique<cSessionOptions>();
            publishedOptions.emplace(options.get());
        }
        return *options;
    }
    static QImage imageOf(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_RGB32); }

    TestSettings settings;
    cCommon& common = settings.common;
    cResource res;
    std::unique_ptr<cSessionOptions> options;

private:
    std::optional<ScopedPublish<cResource>> publishedRes;
    std::optional<ScopedPublish<cSessionOptions>> publishedOptions;
};
