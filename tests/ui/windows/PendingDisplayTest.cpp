#include "shell/MainWindowFixture.h"
#include "platform/PathText.h"
#include "core/Format.h"
#include "core/cFormUtil.h"
#include "core/cKeepers.h"
#include "files/SelectedFilesList.h"
#include "files/cZappedFiles.h"
#include "platform/DialogService.h"
#include "shell/FunctionFactory.h"
#include "support/ProcessContextOverride.h"
#include "support/TestDir.h"
#include "support/TestSettings.h"
#include "ui/FormsDirectory.h"
#include "ui/controls/GridView.h"
#include "ui/windows/frmPending.h"
#include <QFile>

namespace PendingDisplayTestParts {
// The never-delete list, the caution messages and the pending-deletes list the opening uses;
// the services it calls are put back afterwards.
class PendingDisplayTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        saved = FunctionFactory::services();
        win->createPendingList(QStringLiteral("frmMain"));
    }
    void TearDown() override {
        FunctionFactory::services() = saved;
        ProcessObjects::instance().zappedFiles.reset();
        MainWindowTest::TearDown();
    }
    cZappedFiles& list() { return *ProcessObjects::instance().zappedFiles; }
    QStringList statusLines() const {
        QStringList out;
        const QString marker = QStringLiteral(">>Status Update: ");
        for (const QString& line : trace().split(QStringLiteral("\r\n")))
            if (const qsizetype at = line.indexOf(marker); at >= 0) out << line.mid(at + marker.size()).trimmed();
        return out;
    }
    FunctionFactory::Services saved;
    cKeepers keepers{QStringLiteral("/nonexistent-root")};
    ScopedPublish<cKeepers> keepersPublished{&keepers};
    FormsDirectory forms;
    cFormUtil formUtil{&forms};
    ScopedPublish<cFormUtil> formUtilPublished{&formUtil};
    TestDir dir;
};
}
using namespace PendingDisplayTestParts;

// The sources mark their files first, in order, then a new window opens on the list; a second
// opening adds no reason twice and replaces nothing that is still open.
TEST_F(PendingDisplayTest, MarksTheNeverDeleteFilesThenOpensTheWindow) {
    const QString shared = dir.file("libshared.so", "s");
    QFile dependencies(ws->path() + QStringLiteral("/Dependency.dat"));
    ASSERT_TRUE(dependencies.open(QIODevice::WriteOnly));
    dependencies.write(PathText::encode(shared) + "\r\n");
    dependencies.close();
    QStringList calls;
    FunctionFactory::services().GetSharedFiles = [&](const QString& mode) {
        calls << QStringLiteral("shared:") + mode;
        keepers.addKeeperFile(shared, QStringLiteral("Shared Library"));
    };
    FunctionFactory::services().GetProtectedFiles = [&](const QString& mode) { calls << QStringLiteral("protected:") + mode; };
    FunctionFactory::services().getActiveFiles = [&] {
        calls << QStringLiteral("active");
        keepers.addKeeperFile(shared, QStringLiteral("ACTIVE"));
    };
    ASSERT_TRUE(list().zapFile(shared, QStringLiteral("Manual Delete"), QString()));
    list().persistZappedFiles();
    for (int i = 0; i < 2; ++i) {
        TestEnv::answer(QStringLiteral("may be a required file such as"), QStringLiteral("close"));
        TestEnv::answer(QStringLiteral("Show Pending Deletes"), QStringLiteral("close"));
    }
    win->showPendingDisplay(QStringLiteral("test"));
    QApplication::processEvents();
    win->menuProcess(QStringLiteral("Show Pending Deletes"));
    QApplication::processEvents();
    EXPECT_EQ(calls, (QStringList{"shared:Show Pending Deletes", "protected:Show Pending Deletes", "active", "shared:Show Pending Deletes",
                                  "protected:Show Pending Deletes", "active"}));
    EXPECT_EQ(keepers.checkFile(shared), QStringLiteral("Shared Library|ACTIVE|On Dependency List"));
    const QStringList status = statusLines();
    const QStringList expected{QStringLiteral("Building Protected List"), QStringLiteral("Protected List Completed"),
                               QStringLiteral("Pending Deletes Display Created.")};
    const qsizetype first = status.indexOf(expected.first());
    ASSERT_GE(first, 0) << status.join(QLatin1Char(';')).toStdString();
    EXPECT_EQ(status.mid(first, 3), expected);
    EXPECT_FALSE(win->pendingForm);  // the window closed and told the main window
    EXPECT_EQ(win->QlblZapCount->caption(), QStringLiteral(" 1 Pending Deletes "));
    EXPECT_TRUE(QFile::exists(shared));
}

TEST_F(PendingDisplayTest, CountsAndTheSelectedFilesGridFollowTheList) {
    EXPECT_EQ(win->zapCount(), 0);
    EXPECT_EQ(win->zapSize(), 0);
    ASSERT_TRUE(list().zapFile(dir.file("a", "123"), QStringLiteral("r"), QString()));
    EXPECT_EQ(win->zapCount(), 1);
    EXPECT_EQ(win->zapSize(), 3);

    win->dimSelectedFiles(1);
    const QString d = Format::generalDate(39449.5);
    for (int i = 0; i < 2; ++i)
        win->addSelectedFiles(d + QLatin1Char('|') + d + QLatin1Char('|') + d + QStringLiteral("|1234567|0|f%7C") + QString::number(i) +
                                  QStringLiteral("|/tmp|||Text|"),
                              i + 5);
    GridView grid;
    grid.Rows(0);
    grid.Cols(9);
    grid.AddItem(QStringLiteral("#\tFile Name\tFolder Path\tSize\tFile Type\tModified\tAccessed\tCreated\tAttributes"));
    grid.FixedRows(1);
    win->addSelectedFilesToGrid(grid);
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("2"));
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("f|1"));
    EXPECT_EQ(grid.TextMatrix(1, 3), Format::thousands(1234567));
    EXPECT_TRUE(grid.ColHidden(7));
    EXPECT_TRUE(grid.ColHidden(8));
}

// The list saved at shutdown is what the next start loads.
TEST_F(PendingDisplayTest, TheListIsSavedAtShutdownAndLoadedAtStart) {
    const QString file = dir.file("kept.txt", "k");
    ASSERT_TRUE(list().zapFile(file, QStringLiteral("r"), QString()));
    bool cancel = false;
    win->Form_QueryUnload(cancel, frmMain::vbAppWindows);
    EXPECT_EQ(ws->read(QStringLiteral("pending.del")), PathText::encode(file) + "\tr|\r\n");
    ProcessObjects::instance().zappedFiles.reset();
    win->createPendingList(QStringLiteral("frmMain"));
    EXPECT_EQ(list().zapCount(), 1);
    EXPECT_TRUE(list().checkDictionaryExists(file));
}
