// "View Files by Folder" of a search's results in the real main window: what the folder view
// shows for a folder of files and for a folder that only holds folders.
#include "FoundFilesFixture.h"
#include "core/cCommon.h"
#include "core/cFileAssociations.h"
#include <optional>
#include "core/ProcessContext.h"
#include "files/cZappedFiles.h"
#include "files/cZipWork.h"
#include "platform/ArchiveMaker.h"
#include "support/ProcessContextOverride.h"
#include "support/widgets/GridInput.h"
#include "support/widgets/Trigger.h"
#include "ui/generic/frmGeneric.h"
#include "ui/windows/frmMoveCopy.h"
#include "ui/generic/setFolderView.h"
#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

namespace FolderViewFromResultsParts {
// The folder view a command opened: a shown one that was not there before it.
frmGeneric* openedFolderView(const QList<QPointer<QWidget>>& before) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<frmGeneric*>(w);
            g && !before.contains(w) && g->Tag() == QLatin1String("Folder View of Selected Files") && g->isVisible())
            return g;
    return nullptr;
}
int outlineRow(GridView* folders, const QString& path) {
    for (int r = 1; r < folders->Rows(); ++r)
        if (folders->TextMatrix(r, 1) == path) return r;
    return -1;
}
}  // namespace FolderViewFromResultsParts
using namespace FolderViewFromResultsParts;

class FolderViewFromResults : public FoundFilesPaneTest {
protected:
    void SetUp() override {
        FoundFilesPaneTest::SetUp();
        cZappedFiles::current(&pending);
        associations.GetRegData();
        publishedAssociations.emplace(&associations);
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* g = qobject_cast<frmGeneric*>(w)) g->close();
        QApplication::processEvents();
        cZappedFiles::current(nullptr);
        publishedAssociations.reset();
        FoundFilesPaneTest::TearDown();
    }
    cZappedFiles pending;
    cFileAssociations associations;
    std::optional<ScopedPublish<cFileAssociations>> publishedAssociations;
};

// A file put on the pending list after the search shows as deleted; the type column gives the
// type's name and the attribute column its letters; the status line names the folder shown, or
// says a folder of folders has no files.
TEST_F(FolderViewFromResults, RowsAndStatusLine) {
    dir.file("searched/sub/a.txt", "alpha");
    dir.file("searched/sub/b.txt", "beta beta");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane && pane->grid());
    ASSERT_EQ(pane->grid()->Rows(), 3);
    ASSERT_TRUE(pending.zapFile(dir.path("searched/sub/b.txt"), QStringLiteral("test"), QString()));
    QList<QPointer<QWidget>> before;
    for (QWidget* w : QApplication::topLevelWidgets()) before << w;
    win->menuProcess(QStringLiteral("View Files by Folder"));
    frmGeneric* view = openedFolderView(before);
    ASSERT_TRUE(view);
    GridView* folders = view->Grid(1);
    GridView* files = view->Grid(0);
    // The outline row of a folder selected as a click selects it.
    auto showFolder = [&](const QString& path) {
        const int row = outlineRow(folders, path);
        if (row < 1) return false;
        folders->Row(row);
        folders->Select(row, 0, row, folders->Cols() - 1);
        view->rebuildRightSide(row);
        return true;
    };
    ASSERT_TRUE(showFolder(dir.path("searched/sub")));
    ASSERT_EQ(files->Rows(), 3);
    EXPECT_EQ(files->TextMatrix(1, 1), QStringLiteral("a.txt"));
    EXPECT_EQ(files->TextMatrix(2, 1), QStringLiteral("Deleted: b.txt"));
    const QString type = folderViewTypeText(QStringLiteral(".txt"));
    EXPECT_FALSE(type.isEmpty());
    EXPECT_EQ(files->TextMatrix(1, 3), type);
    const QString attributes = files->TextMatrix(1, 7);
    EXPECT_FALSE(attributes.isEmpty());
    EXPECT_FALSE(attributes.contains(QRegularExpression(QStringLiteral("[0-9]")))) << attributes.toStdString();
    EXPECT_EQ(view->QlblProgramStatus->Caption().trimmed(), dir.path("searched/sub/"));

    ASSERT_TRUE(showFolder(dir.path("searched")));
    EXPECT_EQ(files->Rows(), 1);
    EXPECT_EQ(view->QlblProgramStatus->Caption().trimmed(), dir.path("searched") + QStringLiteral("     [ No Files ]"));
}

// "Unzip File" asked in the folder view while the result pane's own unzip window waits: the
// folder view's window tells the folder view when it closes, not the main window, so the pane
// keeps waiting (the main window disabled) until its own window closes.
TEST_F(FolderViewFromResults, UnzipFromTheFolderViewTellsTheFolderView) {
    cZipWork zipWork;
    std::optional<ScopedPublish<cZipWork>> zipPublished;
    if (!ProcessContext::zipWork()) zipPublished.emplace(&zipWork);
    cZipWork::loadZipMessages();
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("searched/pack.zip"), {ArchiveMaker::Member{"a.txt", "alpha"}}));
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane && pane->grid());
    ASSERT_EQ(pane->grid()->Rows(), 2);
    QList<QPointer<QWidget>> before;
    for (QWidget* w : QApplication::topLevelWidgets()) before << w;
    win->menuProcess(QStringLiteral("View Files by Folder"));
    QPointer<frmGeneric> view = openedFolderView(before);
    ASSERT_TRUE(view);
    GridView* files = view->Grid(0);
    ASSERT_GE(files->Rows(), 2);
    ASSERT_EQ(files->TextMatrix(1, 1), QStringLiteral("pack.zip"));

    auto unzipWindows = [] {
        QList<frmMoveCopy*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmMoveCopy*>(w);
                d && d->isVisible() && d->windowTitle() == QLatin1String("Select Target Folder for Unzip Operation"))
                shown << d;
        return shown;
    };
    QPointer<frmMoveCopy> paneWindow, viewWindow;
    bool viewWindowCame = false, mainWaitedAfterTheViewsWindow = false, viewForgotItsWindow = false;
    // Each step polls for the window it needs rather than waiting a fixed time, which a loaded
    // machine can outlast; whatever fails, every unzip window is closed in the end, which ends
    // its wait.
    QObject guard;
    QTimer::singleShot(30000, &guard, [&] {
        for (frmMoveCopy* d : unzipWindows()) d->close();
    });
    QApplication::setActiveWindow(win.get());
    GridInput::click(*pane->grid(), 1);
    QTimer forPaneWindow, forViewWindow;
    forViewWindow.setInterval(20);
    QObject::connect(&forViewWindow, &QTimer::timeout, view, [&] {
        for (frmMoveCopy* d : unzipWindows())
            if (d != paneWindow) viewWindow = d;
        if (!viewWindow) return;
        forViewWindow.stop();
        viewWindowCame = true;
        EXPECT_EQ(viewWindow->myDaddy(), view.data());
        viewWindow->close();
    });
    forPaneWindow.setInterval(20);
    QObject::connect(&forPaneWindow, &QTimer::timeout, win.get(), [&] {
        // The window has come up once it is the active one; the user then turns to the folder view.
        if (unzipWindows().isEmpty() || !unzipWindows().first()->isActiveWindow()) return;
        forPaneWindow.stop();
        paneWindow = unzipWindows().first();
        // The user works in the folder view: a click on its zip row, then its File Tools.
        QApplication::setActiveWindow(view);
        GridInput::click(*files, 1);
        forViewWindow.start();
        EXPECT_TRUE(trigger(*view, QStringLiteral("Unzip File")));
        viewForgotItsWindow = view && !view->unzipTargetTool;
        QApplication::processEvents();
        mainWaitedAfterTheViewsWindow = paneWindow && paneWindow->isVisible() && !win->centralWidget()->isEnabled();
        QTimer::singleShot(0, &guard, [&] {
            if (paneWindow) paneWindow->close();
        });
    });
    forPaneWindow.start();
    ASSERT_TRUE(trigger(*win, QStringLiteral("Unzip File")));
    ASSERT_TRUE(viewWindowCame) << "no unzip window came up over the folder view";
    EXPECT_TRUE(viewForgotItsWindow);
    EXPECT_TRUE(mainWaitedAfterTheViewsWindow);
    // The pane's command returned when its own window had closed.
    EXPECT_TRUE(paneWindow.isNull() || !paneWindow->isVisible());
    EXPECT_TRUE(win->centralWidget()->isEnabled());
}
