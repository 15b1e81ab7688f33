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

// The loaded main window, for the tests of its panels.
class PanelTest : public MainWindowTest {
protected:
    static QImage imageOf(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_RGB32); }
};
