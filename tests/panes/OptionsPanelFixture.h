#pragma once
#include "shell/LeftBarFixture.h"
#include "panes/options/cOptions.h"
#include "platform/DialogService.h"
#include "ui/controls/ControlTag.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/Twips.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTabBar>

// The real main window after its load, at the home screen, with the options panel opened by its
// menu command (F4) over the settings and session values the test stored first.
class OptionsPanelTest : public LeftBarTest {
protected:
    void TearDown() override {
        win.reset();
        QApplication::processEvents();
        ownPublished.reset();
        ownSession.reset();
        LeftBarTest::TearDown();
    }
    // A session settings object read afresh from the store, in force until the next one.
    cSessionOptions& freshSession() {
        sessionOptions();
        ownPublished.reset();
        ownSession = std::make_unique<cSessionOptions>();
        ownPublished.emplace(ownSession.get());
        return *ownSession;
    }
    cSessionOptions& session() { return *ProcessContext::sessionOptions(); }
    // Closes the panel by its button and waits for the home screen.
    void closePanel() {
        click(cOptions::CloseButton);
        EXPECT_TRUE(waitFor([&] { return win->cAppWaiting != nullptr; }));
    }
    std::shared_ptr<cOptions> openPanel() {
        if (!windowLoaded) {
            load();
            home();
            windowLoaded = true;
        }
        DialogService::instance().clearHistory();
        EXPECT_TRUE(trigger(*win, QStringLiteral("Set Program Options")));
        EXPECT_TRUE(waitFor([&] { return win->cOptions != nullptr; }));
        return std::dynamic_pointer_cast<cOptions>(win->cOptions);
    }
    void click(cOptions::Button b) { win->CommandCtl_Click(b); }
    QString stored(const QString& name) { return common.RegDB_GetValue(name, QStringLiteral("<missing>")); }
    QString excludedPath() const { return AppState::sub(QStringLiteral("Database")) + QStringLiteral("/excluded.dat"); }
    // The exclusion file's bytes, or "<none>" when there is no file.
    QByteArray excluded() const {
        QFile f(excludedPath());
        if (!f.exists()) return QByteArrayLiteral("<none>");
        if (!f.open(QIODevice::ReadOnly)) return QByteArrayLiteral("<unreadable>");
        return f.readAll();
    }
    void writeExcluded(const QByteArray& bytes) const {
        QDir().mkpath(AppState::sub(QStringLiteral("Database")));
        QFile f(excludedPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QString status() const { return win->QlblProgramStatus->caption().trimmed(); }
    // Boxes seen since the last call whose text holds `text`.
    int boxes(const QString& text) {
        int n = 0;
        for (const QString& line : DialogService::instance().history())
            if (line.contains(text)) ++n;
        DialogService::instance().clearHistory();
        return n;
    }

    bool windowLoaded = false;
    std::unique_ptr<cSessionOptions> ownSession;
    std::optional<ScopedPublish<cSessionOptions>> ownPublished;
};
