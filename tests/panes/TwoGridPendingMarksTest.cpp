// The pending-delete marks of the two-grid panes (files by type, folder map, dependency list)
// after the windows that may change the pending-deletes list: the real pending-deletes window
// ("Show Pending Deletes"), a generic window's update, and for files by type also the closing of
// a File Information window and of the special grid. Both the whole result set and the file list
// follow the list where the pane's commands say so.
#include "ResultPaneToolsFixture.h"
#include "core/cFormUtil.h"
#include "files/cZappedFiles.h"
#include "panes/cTwoGridPane.h"
#include "platform/DialogService.h"
#include "search/cFindFiles.h"
#include "shell/FileInfoWindows.h"
#include "shell/FunctionFactory.h"
#include "shell/MoveCopyDriver.h"
#include "support/ElfBuilder.h"
#include "support/ProcessContextOverride.h"
#include "ui/FormsDirectory.h"
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace TwoGridPendingMarksParts {
struct Case {
    const char* caption;
    const char* folder;
    frmMain::Ref frmMain::*pane;
    // Files by type re-checks the whole result set (not its file list) when File Information or
    // the special grid closes; every one of the three panes re-checks both after the
    // pending-deletes window.
    bool closersRecheck;
    // A generic window's update re-checks the whole result set (the folder map's names its file
    // list alone).
    bool updateRechecksResults;
    // The reason the pending-deletes list records for a file the pane's Delete sends there.
    const char* reason;
};

// The entry of the file list's row as the set behind it names it.
QString fullNameOfRow(cTwoGridPane& pane, int row) {
    cFindFiles* list = pane.engine();
    list->filePointer(list->usePointer(row - 1));
    return list->completeFileName();
}

int rowOf(cTwoGridPane& pane, const QString& fullName) {
    for (int r = 1; r < pane.grid()->Rows(); ++r)
        if (fullNameOfRow(pane, r) == fullName) return r;
    return 0;
}

// The "File Name" cell the user reads on the file's row.
QString shownName(cTwoGridPane& pane, const QString& fullName) {
    GridView* files = pane.grid();
    for (int c = 0; c < files->Cols(); ++c)
        if (files->TextMatrix(0, c) == QLatin1String("File Name")) return files->TextMatrix(rowOf(pane, fullName), c);
    return QString();
}

bool markedInResults(cTwoGridPane& pane, const QString& fullName) {
    cFindFiles* all = pane.results();
    for (qint32 i = 0; i < all->filesFound(); ++i) {
        all->filePointer(i);
        if (all->completeFileName() == fullName) return all->fileDeleted();
    }
    ADD_FAILURE() << "not in the result set: " << fullName.toStdString();
    return false;
}
}
using namespace TwoGridPendingMarksParts;

class TwoGridPendingMarksTest : public ResultPaneToolsTest {
protected:
    void SetUp() override {
        ResultPaneToolsTest::SetUp();
        cZappedFiles::current(&pending);
        // No never-delete lists of the machine in the pending-deletes window.
        FunctionFactory::services().GetSharedFiles = [](const QString&) {};
        FunctionFactory::services().GetProtectedFiles = [](const QString&) {};
        FunctionFactory::services().getActiveFiles = [] {};
    }
    void TearDown() override {
        ResultPaneToolsTest::TearDown();
        FunctionFactory::services() = savedServices;
        cZappedFiles::current(nullptr);
    }
    QString program(const QString& rel, const QByteArray& bytes) {
        dir.file(rel, bytes);
        const QString path = dir.path(rel);
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        return QFileInfo(path).canonicalFilePath();
    }
    QByteArray pendingBytes() const {
        QFile f(cZappedFiles::listFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Another window's change of the list: the list as saved, changed, saved again.
    void putOnList(const QString& fullName) {
        pending.loadSavedZappedFiles();
        ASSERT_TRUE(pending.zapFile(fullName, QStringLiteral("Elsewhere"), QString()));
        pending.persistZappedFiles();
    }
    void takeOffList() {
        pending.loadSavedZappedFiles();
        for (qint32 n = 1; n <= pending.zapCount(); ++n) pending.removeFromZapped(n);
        pending.removePurgedItemsFromZapped();
        pending.persistZappedFiles();
    }

    FunctionFactory::Services savedServices = FunctionFactory::services();
    cZappedFiles pending;
    FormsDirectory windows;
    cFormUtil cautions{&windows};
};

TEST_F(TwoGridPendingMarksTest, WindowsThatChangeThePendingListLeaveBothListsInLine) {
    // Two text files for the type and the folder; two programs that use a library beside them
    // for the dependency list.
    dir.file("searched/text/a.txt", "aaa");
    dir.file("searched/text/b.txt", "bb");
    program(QStringLiteral("searched/programs/lib/libdepa.so"), ElfBuilder::sharedObject({}));
    program(QStringLiteral("searched/programs/app1"), ElfBuilder::sharedObject({"libdepa.so"}, "$ORIGIN/lib"));
    program(QStringLiteral("searched/programs/app2"), ElfBuilder::sharedObject({"libdepa.so"}, "$ORIGIN/lib"));
    const Case cases[] = {
        {"Find Files by Type", "searched/text", &frmMain::cExtensions, true, true, "Manual Delete [ Found Files List ]"},
        {"Display Folder Structure with Storage Totals", "searched/text", &frmMain::cMapFiles, false, false,
         "Manual Delete [ By Type Display ]"},
        {"Create a Dependency List", "searched/programs", &frmMain::cDependencyDisplay, false, true, "Manual Delete [ Dependency Display ]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        ASSERT_TRUE(searchFromPanel(QString::fromLatin1(c.caption), dir.path(QString::fromLatin1(c.folder))));
        auto* pane = dynamic_cast<cTwoGridPane*>(((*win).*(c.pane)).get());
        ASSERT_TRUE(pane && pane->results());
        GridView* files = pane->grid();
        ASSERT_EQ(files->Rows(), 3);
        const QString first = fullNameOfRow(*pane, 1);
        const QString second = fullNameOfRow(*pane, 2);
        const QString firstName = QFileInfo(first).fileName();
        const QString secondName = QFileInfo(second).fileName();

        // The user clicks the first file and presses Delete where the focus is.
        win->activateWindow();
        QApplication::processEvents();
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualRect(files->model()->index(0, 1)).center());
        ASSERT_EQ(QApplication::focusWidget(), files);
        {
            ScopedPublish<cFormUtil> publishedCautions(&cautions);
            TestEnv::answer(QStringLiteral("Files are not physically deleted"), QStringLiteral("OK"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        }
        ASSERT_TRUE(pending.checkDictionaryExists(first));
        EXPECT_EQ(pending.retrieveReason(first), QString::fromLatin1(c.reason));
        EXPECT_EQ(shownName(*pane, first), QStringLiteral("Deleted: ") + firstName);

        // A generic window that marked files tells the main window.
        win->specialGridUpdate();
        if (c.updateRechecksResults) EXPECT_TRUE(markedInResults(*pane, first));
        EXPECT_EQ(shownName(*pane, first), QStringLiteral("Deleted: ") + firstName);

        // The pending-deletes window, left as it is: every list shows the mark.
        {
            MoveCopyDriver driver;
            DialogService::BackendOverride over(driver);
            win->menuProcess(QStringLiteral("Show Pending Deletes"));
            QApplication::processEvents();
        }
        EXPECT_TRUE(markedInResults(*pane, first));
        EXPECT_EQ(shownName(*pane, first), QStringLiteral("Deleted: ") + firstName);

        // The user takes the file off the list there: the last entry, so the list is empty.
        {
            MoveCopyDriver driver;
            driver.onPending = [](frmPending& w) {
                w.genericMenuClick(QStringLiteral("Select All Pending Delete Files"));
                w.genericMenuClick(QStringLiteral("Remove Selected Items (NO DELETE)"));
            };
            DialogService::BackendOverride over(driver);
            win->menuProcess(QStringLiteral("Show Pending Deletes"));
            QApplication::processEvents();
        }
        ASSERT_EQ(pendingBytes(), QByteArray());
        EXPECT_FALSE(markedInResults(*pane, first));
        EXPECT_EQ(shownName(*pane, first), firstName);
        EXPECT_TRUE(QFile::exists(first));
        TestEnv::answer(QStringLiteral("There are no Pending Deletes in the List"), QStringLiteral("OK"));
        win->menuProcess(QStringLiteral("Show Pending Deletes"));
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());

        if (c.closersRecheck) {
            // Put on the list by another window while a File Information window is open: its
            // closing marks the whole result set; the file list shows the mark once the type
            // table's selection builds it again.
            win->menuProcess(QStringLiteral("File Information"));
            QApplication::processEvents();
            ASSERT_EQ(FileInfoWindows::shown().size(), 1);
            putOnList(second);
            FileInfoWindows::close();
            EXPECT_TRUE(markedInResults(*pane, second));
            EXPECT_EQ(shownName(*pane, second), secondName);
            pane->Grid_AfterSelChange(2);
            EXPECT_EQ(shownName(*pane, second), QStringLiteral("Deleted: ") + secondName);

            // Taken off while the special grid is open: its closing reports to the main window.
            takeOffList();
            win->killSpecialGrid();
            EXPECT_FALSE(markedInResults(*pane, second));
            EXPECT_EQ(shownName(*pane, second), QStringLiteral("Deleted: ") + secondName);
            pane->Grid_AfterSelChange(2);
            EXPECT_EQ(shownName(*pane, second), secondName);
        }
        closeResults();
        pending.loadSavedZappedFiles();
        ASSERT_EQ(pending.zapCount(), 0);
    }
}
