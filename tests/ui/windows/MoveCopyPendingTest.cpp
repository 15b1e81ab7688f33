// A move started from the pending-deletes window of the real main window: the dialog drops the
// moved files from the list and the window behind it shows the list as it now stands.
#include "shell/MainWindowFixture.h"
#include "core/cFormUtil.h"
#include "core/cKeepers.h"
#include "files/cZappedFiles.h"
#include "files/cZipWork.h"
#include "platform/PathText.h"
#include "shell/MoveCopyDriver.h"
#include "platform/DialogService.h"
#include "platform/widgets/FolderTreeView.h"
#include "shell/FunctionFactory.h"
#include "support/ProcessContextOverride.h"
#include "support/TestDir.h"
#include "support/TestSettings.h"
#include "ui/controls/AutoLabel.h"
#include "ui/Forms.h"
#include "ui/FormsDirectory.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PowerButton.h"
#include "ui/windows/frmMoveCopy.h"
#include "ui/windows/frmPending.h"
#include "support/widgets/Trigger.h"
#include <QTest>
#include <QRadioButton>

namespace MoveCopyPendingTestParts {
QStringList pendingNames(const GridView& grid) {
    QStringList names;
    for (int r = 1; r < grid.Rows(); ++r) names << grid.TextMatrix(r, 2);
    return names;
}

class MoveCopyPendingTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        saved = FunctionFactory::services();
        // No never-delete lists of the machine: the cautions play no part here.
        FunctionFactory::services().GetSharedFiles = [](const QString&) {};
        FunctionFactory::services().GetProtectedFiles = [](const QString&) {};
        FunctionFactory::services().getActiveFiles = [] {};
        win->createPendingList(QStringLiteral("frmMain"));
    }
    void TearDown() override {
        FunctionFactory::services() = saved;
        ProcessObjects::instance().zappedFiles.reset();
        MainWindowTest::TearDown();
    }
    FunctionFactory::Services saved;
    cKeepers keepers{QStringLiteral("/nonexistent-root")};
    ScopedPublish<cKeepers> keepersPublished{&keepers};
    FormsDirectory forms;
    cFormUtil formUtil{&forms};
    ScopedPublish<cFormUtil> formUtilPublished{&formUtil};
    TestDir dir;
};
}  // namespace MoveCopyPendingTestParts
using namespace MoveCopyPendingTestParts;

// Two of three listed files are chosen; one meets an existing target and is bypassed. Right
// after the run, with the dialog still open, the window lists the two that stayed.
TEST_F(MoveCopyPendingTest, TheWindowBehindShowsTheListAfterTheMove) {
    cZappedFiles& list = *ProcessObjects::instance().zappedFiles;
    for (const char* name : {"src/a.txt", "src/b.txt", "src/c.txt"})
        ASSERT_TRUE(list.zapFile(dir.file(name, name), QStringLiteral("Manual Delete"), QString()));
    list.persistZappedFiles();
    dir.file("out/b.txt", "old");
    MoveCopyDriver driver;
    QStringList before, after;
    QString count;
    driver.onPending = [&](frmPending& p) {
        before = pendingNames(*p.Grid);
        p.Grid->Select(1, 0, 2, p.Grid->Cols() - 1);  // a.txt and b.txt
        p.genericMenuClick(QStringLiteral("Move Selected Files"));
    };
    driver.act = [&](frmMoveCopy& w) {
        EXPECT_EQ(w.Tag(), QStringLiteral("Move Pending"));
        EXPECT_TRUE(w.ex->selectFolder(dir.path("out")));
        auto* answerer = new QTimer(&w);
        answerer->setInterval(10);
        QObject::connect(answerer, &QTimer::timeout, &w, [&w, answerer] {
            if (w.pic[4]->isHidden()) return;
            answerer->stop();
            w.Opt[4]->click();  // ByPass the File
            w.CommandCtl_Click(3);
        });
        answerer->start();
        // Another caption would start another function, one that waits for other answers.
        ASSERT_EQ(w.CommandCtl[0]->Caption(), QStringLiteral("Process Move Files"));
        w.CommandCtl_Click(0);
        auto* pending = qobject_cast<frmPending*>(Forms::byName(QStringLiteral("frmPending")));
        ASSERT_TRUE(pending);
        after = pendingNames(*pending->Grid);
        count = pending->QlblProgramStatus->Caption();
    };
    {
        DialogService::BackendOverride over(driver);
        win->showPendingDisplay(QStringLiteral("test"));
    }
    QApplication::processEvents();
    ASSERT_EQ(before.size(), 3);
    EXPECT_EQ(after, (QStringList{before[1], before[2]}));
    EXPECT_TRUE(count.contains(QStringLiteral("Files Pending Deletion: 2"))) << count.toStdString();
    EXPECT_EQ(dir.read("out/a.txt"), "src/a.txt");
    EXPECT_EQ(dir.read("out/b.txt"), "old");
    EXPECT_EQ(list.zapCount(), 2);
    EXPECT_FALSE(list.checkDictionaryExists(dir.path("src/a.txt")));
}

// Move with read-only files among the selection: the question comes once per run; Yes clears the
// read-only attribute of every read-only file before the dialog opens, No leaves them read-only.
// Closing the dialog without acting moves nothing and keeps every entry.
TEST_F(MoveCopyPendingTest, OneReadOnlyQuestionPerRunAndItsAnswerHoldsForEveryFile) {
    cZappedFiles& list = *ProcessObjects::instance().zappedFiles;
    auto ownerWrites = [](const QString& file) { return QFile::permissions(file).testFlag(QFileDevice::WriteOwner); };
    for (const QString answer : {QStringLiteral("Yes"), QStringLiteral("No")}) {
        SCOPED_TRACE(answer.toStdString());
        const QString folder = answer.toLower() + QLatin1Char('/');
        const QString plain = dir.file(folder + QStringLiteral("plain.txt"), "p");
        const QStringList readOnly{dir.file(folder + QStringLiteral("ro1.txt"), "1"), dir.file(folder + QStringLiteral("ro2.txt"), "2")};
        for (const QString& f : readOnly) ASSERT_TRUE(QFile::setPermissions(f, QFile::ReadOwner | QFile::ReadUser));
        for (const QString& f : QStringList{readOnly[0], plain, readOnly[1]}) ASSERT_TRUE(list.zapFile(f, QStringLiteral("Manual Delete"), QString()));
        list.persistZappedFiles();
        const int listed = list.zapCount();
        MoveCopyDriver driver;
        int questions = 0;
        driver.boxAnswer = [&](const QString& text) {
            if (!text.contains(QLatin1String("Remove Archived Files Marked READ ONLY?"))) return QString();
            ++questions;
            return answer;
        };
        QList<bool> writableAtOpen;
        driver.onPending = [&](frmPending& p) {
            p.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
            ASSERT_TRUE(trigger(p, QStringLiteral("Select All Pending Delete Files")));
            ASSERT_TRUE(trigger(p, QStringLiteral("Move Selected Files")));
        };
        driver.act = [&](frmMoveCopy&) {
            for (const QString& f : readOnly) writableAtOpen << ownerWrites(f);
        };
        {
            DialogService::BackendOverride over(driver);
            win->showPendingDisplay(QStringLiteral("test"));
        }
        QApplication::processEvents();
        EXPECT_EQ(driver.shown, 1);
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(writableAtOpen, (QList<bool>{answer == QLatin1String("Yes"), answer == QLatin1String("Yes")}));
        EXPECT_TRUE(ownerWrites(plain));
        for (const QString& f : readOnly) EXPECT_TRUE(QFile::exists(f));
        EXPECT_EQ(list.zapCount(), listed);
    }
}

// Archive from the pending-deletes window: a file the archive took and removed leaves the list;
// one it took but left in place (the delete box unticked, or a read-only file kept by the No of
// the question) stays on disk and on the list, in the window and in "pending.del".
TEST_F(MoveCopyPendingTest, ArchivedFilesLeaveTheListOnlyWhenTheyWereRemoved) {
    cZipWork zip;
    ScopedPublish<cZipWork> published(ProcessContext::zipWork() ? ProcessContext::zipWork() : &zip);
    cZipWork::loadZipMessages();
    cZappedFiles& list = *ProcessObjects::instance().zappedFiles;
    for (const bool deleteAfter : {false, true}) {
        SCOPED_TRACE(deleteAfter ? "delete after archiving" : "kept");
        // The run archives every listed file: each run's names are its own.
        const QString folder = deleteAfter ? QStringLiteral("del/") : QStringLiteral("keep/");
        const QString plainName = folder.chopped(1) + QStringLiteral("-plain.txt");
        const QString readOnlyName = folder.chopped(1) + QStringLiteral("-ro.txt");
        const QString plain = dir.file(folder + plainName, "plain");
        const QString readOnly = dir.file(folder + readOnlyName, "ro");
        ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadUser));
        for (const QString& f : {plain, readOnly}) ASSERT_TRUE(list.zapFile(f, QStringLiteral("Manual Delete"), QString()));
        list.persistZappedFiles();
        MoveCopyDriver driver;
        driver.boxAnswer = [](const QString& text) {
            return text.contains(QLatin1String("Remove Archived Files Marked READ ONLY?")) ? QStringLiteral("No") : QString();
        };
        QStringList shownAfter;
        driver.onPending = [&](frmPending& p) {
            ASSERT_TRUE(trigger(p, QStringLiteral("Select All Pending Delete Files")));
            ASSERT_TRUE(trigger(p, QStringLiteral("Archive Selected Files")));
            shownAfter = pendingNames(*p.Grid);
        };
        driver.act = [&](frmMoveCopy& w) {
            ASSERT_EQ(w.Tag(), QStringLiteral("Archive Pending"));
            EXPECT_TRUE(w.ex->selectFolder(dir.folder(folder + QStringLiteral("out"))));
            w.Check1[1]->setChecked(deleteAfter);
            auto* poll = new QTimer(&w);
            poll->setInterval(10);
            QObject::connect(poll, &QTimer::timeout, &w, [&w, poll] {
                if (w.pic[6]->isHidden()) return;
                poll->stop();
                w.TextCtl[0]->setText(QStringLiteral("packed"));
                w.CommandCtl_Click(4);
            });
            poll->start();
            ASSERT_EQ(w.CommandCtl[0]->Caption(), QStringLiteral("Process Archive Files"));
            w.CommandCtl_Click(0);
            EXPECT_EQ(w.Label[5]->Caption(), QStringLiteral("Archive Operation Completed")) << w.Label[2]->Caption().toStdString();
        };
        {
            DialogService::BackendOverride over(driver);
            win->showPendingDisplay(QStringLiteral("test"));
        }
        QApplication::processEvents();
        EXPECT_TRUE(QFile::exists(dir.path(folder + QStringLiteral("out/packed.zip"))));
        EXPECT_EQ(QFile::exists(plain), !deleteAfter);
        EXPECT_TRUE(QFile::exists(readOnly));
        EXPECT_EQ(list.checkDictionaryExists(plain), !deleteAfter);
        EXPECT_TRUE(list.checkDictionaryExists(readOnly));
        EXPECT_TRUE(shownAfter.contains(readOnlyName)) << shownAfter.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(shownAfter.contains(plainName), !deleteAfter);
        EXPECT_TRUE(ws->read(QStringLiteral("pending.del")).contains(PathText::encode(readOnly) + "\tManual Delete|\r\n"));
    }
}
