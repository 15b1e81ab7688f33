#pragma once
#include "shell/PanelFixture.h"
#include "core/cKeepers.h"
#include "files/cZappedFiles.h"
#include "platform/DialogService.h"
#include "platform/DpkgDatabase.h"
#include "platform/LinkerCache.h"
#include "platform/ProcessTable.h"
#include "support/LayoutCheck.h"
#include "support/SysInfoFixture.h"
#include "support/TestDir.h"
#include "ui/controls/GridView.h"
#include "ui/cPrintFunctions.h"
#include <QPrinter>
#include <QPushButton>
#include <string>

// The real main window with its system sources below a folder of the test's own: a package
// database, a linker cache and a proc folder, an empty never-delete list and a pending list.
class SysInfoTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        win->createPendingList(QStringLiteral("frmMain"));
        ProcessTable::setRoot(root.path("proc"));
        root.folder("proc");
        showWithClient(1000, 700);
        win->startUpInProgress(false);
        win->allowNoMenuClick(false);
    }
    void TearDown() override {
        win.reset();
        QApplication::processEvents();
        ProcessTable::setRoot(QString());
        ProcessObjects::instance().printFunctions.reset();
        cPrintFunctions::overridePrinters(std::nullopt);
        ProcessObjects::instance().zappedFiles.reset();
        PanelTest::TearDown();
    }
    // Opens a display from its menu caption and returns it once it stands.
    template <typename T>
    std::shared_ptr<T> open(const QString& caption, frmMain::Ref frmMain::*member) {
        EXPECT_TRUE(trigger(*win, caption));
        EXPECT_TRUE(waitFor([&] { return (win.get()->*member) != nullptr; }));
        return std::dynamic_pointer_cast<T>(win.get()->*member);
    }
    GridView& grid() { return *win->Grid.at(1); }
    QStringList rows() {
        QStringList out;
        for (int r = 1; r < grid().Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid().Cols(); ++c) cells << grid().TextMatrix(r, c);
            out << cells.join(QLatin1Char('\t'));
        }
        return out;
    }
    void click(int button) { win->CommandCtl_Click(button); }
    // The column headings the shown window clips, one a line.
    std::string clippedHeadings() {
        QStringList out;
        for (const QString& o : LayoutCheck::offences(win.get(), QStringLiteral("display")))
            if (o.contains(QStringLiteral("heading clipped"))) out << o;
        return out.join(QLatin1Char('\n')).toStdString();
    }
    // A status file of stanzas and the lists of the packages named.
    void packages(const QByteArray& status) { root.file("var/lib/dpkg/status", status); }
    void list(const QString& name, const QByteArray& lines) { root.file("var/lib/dpkg/info/" + name + ".list", lines); }
    // Boxes seen since the last call whose text holds `text`.
    int boxes(const QString& text) {
        int n = 0;
        for (const QString& line : DialogService::instance().history())
            if (line.contains(text)) ++n;
        DialogService::instance().clearHistory();
        return n;
    }

    TestDir root;
    DpkgDatabase db{root.path()};
    LinkerCache cache{root.path()};
    ScopedPublish<DpkgDatabase> dbPublished{&db};
    ScopedPublish<LinkerCache> cachePublished{&cache};
    cKeepers keepers{QStringLiteral("/nonexistent-root")};
    ScopedPublish<cKeepers> keepersPublished{&keepers};
};
