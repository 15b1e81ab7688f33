// The folder map's and the explorer's deletes, the folder statistics, the viewers that load and
// the result panes' tool windows, run through the real main window with a window closed at each
// of their yields: the command's own window (a pane's own is its Close Results), and separately
// the main window. Nothing may be freed under the running command (the sanitizer build reports
// any use of freed memory) and a closed window's command does nothing further.
#include "YieldCloseFixture.h"
#include "core/AppState.h"
#include "panes/explorer/cExplorer.h"
#include "panes/foldermap/cMapFiles.h"
#include "ui/controls/GridView.h"
#include "ui/generic/frmGeneric.h"
#include "ui/tools/frmTools.h"
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <string>

class YieldCloseWindows : public YieldClose {
protected:
    // The explorer at `folder`, with `selected` selected in its tree.
    cExplorer* explorer(const QString& folder, const QString& selected) {
        sessionOptions().defaultFolderPath(folder);
        win->allowNoMenuClick(false);
        win->menuProcess(QStringLiteral("Kavrix File Explorer"));
        auto* pane = dynamic_cast<cExplorer*>(win->cExplorer.get());
        if (pane) EXPECT_TRUE(pane->folderTree()->selectFolder(selected)) << selected.toStdString();
        else ADD_FAILURE() << "no explorer";
        return pane;
    }
    Command command(std::function<void()> prepare, std::function<void()> run) {
        Command c;
        c.prepare = [this, prepare = std::move(prepare)] {
            fresh();
            if (::testing::Test::HasFatalFailure()) return;
            prepare();
            mark();
        };
        c.run = [run = std::move(run)] {
            if (!::testing::Test::HasFailure()) run();
        };
        c.closeOwn = [this] { closeOwn(); };
        return c;
    }
    // The explorer at the fixture folder with `selected` selected, and its command `caption`.
    Command explorerCommand(const QString& selected, const QString& caption) {
        return command([this, selected] { explorer(dir.path(), selected); }, [this, caption] { win->menuProcess(caption); });
    }
    // After the close the command does nothing further: nothing on the disk changes (no delete,
    // no write) and no window opens.
    void nothingAfterClose(Command& c) {
        c.atClose = [this] {
            m_diskAtClose = diskState(dir.path());
            m_windowsAtClose.clear();
            for (QWidget* w : Forms::all()) m_windowsAtClose.insert(w);
        };
        c.stopped = [this] {
            EXPECT_EQ(diskState(dir.path()), m_diskAtClose) << "the disk changed after the close";
            for (QWidget* w : Forms::all())
                EXPECT_TRUE(m_windowsAtClose.contains(w)) << "opened after the close: " << w->objectName().toStdString() << ' '
                                                          << w->windowTitle().toStdString();
        };
    }

private:
    std::string m_diskAtClose;
    QSet<QWidget*> m_windowsAtClose;
};

// "Delete Selected Folder" of the folder map on a folder of the tree: the confirmation, then the
// delete.
TEST_F(YieldCloseWindows, FolderMapDelete) {
    boxes.replies[QStringLiteral("Are you sure you want to DELETE Folder")] = QStringLiteral("Yes");
    const QString victim = dir.path("searched/d1");
    Command c = command(
        [&] {
            tree(3, 4);
            runSearch(QStringLiteral("Display Folder Structure with Storage Totals"));
            auto* pane = dynamic_cast<cMapFiles*>(win->cMapFiles.get());
            ASSERT_TRUE(pane);
            GridView* folders = pane->folderGrid();
            for (int r = 1; r < folders->Rows(); ++r)
                if (folders->TextMatrix(r, 2) == victim) folders->Row(r);
            ASSERT_EQ(folders->TextMatrix(folders->Row(), 2), victim);
        },
        [&] { win->menuProcess(QStringLiteral("Delete Selected Folder")); });
    nothingAfterClose(c);
    both(c, 1);
}

// The explorer's "Delete Folder" on a folder with files: the listing of what it holds in the
// "Files Within Selected Folder" window.
TEST_F(YieldCloseWindows, ExplorerDeleteFolderListing) {
    tree(3, 4);
    Command c = explorerCommand(dir.path("searched/d1"), QStringLiteral("Delete Folder"));
    nothingAfterClose(c);
    both(c, 1);
}

// "Delete Folder Structure" of that window: the confirmation and the delete of the listed folder.
TEST_F(YieldCloseWindows, ExplorerDeleteFolderStructure) {
    boxes.replies[QStringLiteral("with all embedded sub-folders and files will be Deleted")] = QStringLiteral("OK");
    const QString victim = dir.path("searched/d1");
    QPointer<frmGeneric> window;
    Command c = command(
        [&] {
            tree(3, 4);
            cExplorer* pane = explorer(dir.path(), victim);
            ASSERT_TRUE(pane);
            win->menuProcess(QStringLiteral("Delete Folder"));
            window = pane->filesInFolderWindow();
            ASSERT_TRUE(window);
        },
        [&] {
            if (window) window->genericMenuClick(QStringLiteral("Delete Folder Structure"));
        });
    c.closeOwn = [&] {
        if (window) window->close();
    };
    c.stopped = [&] { EXPECT_TRUE(QFileInfo(victim).isDir()) << "deleted after its window closed"; };
    both(c, 1);
}

// "Show File Count" of the explorer: the count of the folder's tree, then the "Folder Statistics"
// window and its wait.
TEST_F(YieldCloseWindows, FolderStatistics) {
    tree(6, 3);
    Command c = explorerCommand(dir.path("searched"), QStringLiteral("Show File Count"));
    nothingAfterClose(c);
    both(c, 2);
}

// The viewers of the File Tools on a found file big enough for their loading to yield: the file
// the search finds, and the command.
struct Viewer {
    const char* file;
    const char* command;
    // Its window waits for the user's choice: it yields until then.
    bool waits = false;
};

class YieldCloseViewer : public YieldCloseWindows, public ::testing::WithParamInterface<Viewer> {};

TEST_P(YieldCloseViewer, ClosedAtEachYield) {
    viewerFiles(200);
    const QString file = QString::fromLatin1(GetParam().file);
    Command c = command(
        [&] {
            runSearch(QStringLiteral("File Finder"));
            selectNamed(file);
        },
        [&] { win->menuProcess(QString::fromLatin1(GetParam().command)); });
    if (!GetParam().waits) return both(c, 1);
    // Yielding until the user chooses, it reaches any close: its own window's and the main
    // window's at its first few yields.
    for (const bool own : {true, false})
        for (int k = 1; k <= 4 && !HasFailure(); ++k) {
            c.prepare();
            {
                YieldCounter counter(k, [&] {
                    if (own) c.closeOwn();
                    else win->Unload(frmMain::vbFormControlMenu);
                });
                c.run();
                EXPECT_TRUE(counter.reached()) << k;
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
}

INSTANTIATE_TEST_SUITE_P(Viewers, YieldCloseViewer,
                         ::testing::Values(Viewer{"long.txt", "View Text"}, Viewer{"picture.png", "View Image"},
                                           Viewer{"long.txt", "View Hex Dump"},
                                           Viewer{"outline.xml", "View XML File as Outline"},
                                           Viewer{"settings.ini", "View INI File as Outline"},
                                           Viewer{"archive.zip", "Unzip File", true}),
                         [](const ::testing::TestParamInfo<Viewer>& info) { return "v" + std::to_string(info.index); });

// The tool windows the result panes open over their rows, closed themselves at each yield: the
// listing by folder and the comparison of contents.
class YieldClosePaneWindow : public YieldCloseWindows, public ::testing::WithParamInterface<const char*> {};

TEST_P(YieldClosePaneWindow, ClosedAtEachYield) {
    tree(2, 3, "same bytes");
    Command c = command(
        [&] {
            runSearch(QStringLiteral("File Finder"));
            win->menuProcess(QStringLiteral("Select All Files"));
        },
        [&] { win->menuProcess(QString::fromLatin1(GetParam())); });
    both(c, 1);
}

INSTANTIATE_TEST_SUITE_P(PaneWindows, YieldClosePaneWindow,
                         ::testing::Values("View Files by Folder", "Compare Files bit by bit", "File Information"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return "w" + std::to_string(info.index); });

