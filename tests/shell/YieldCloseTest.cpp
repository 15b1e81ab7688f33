// Every command that yields, run through the real main window with a window closed at its 1st,
// 2nd, ... yield until the command ends before the yield comes: the command's own window, and
// separately the main window (the user's close). Nothing may be freed under the running command
// (the sanitizer build reports any use of freed memory) and the command stops cleanly. Boxes
// count as yields too: while one is open the user can close windows.
#include "YieldCloseFixture.h"
#include "RealExportFixture.h"
#include "panes/ResultPaneToolsFixture.h"
#include "core/DoEvents.h"
#include "core/cFile.h"
#include "core/cFormUtil.h"
#include "core/cUtil.h"
#include "core/ProcessContext.h"
#include "files/BackupSet.h"
#include "files/cZappedFiles.h"
#include "files/cZipWork.h"
#include "platform/ArchiveMaker.h"
#include "core/AppState.h"
#include "panes/sync/cSynchronize.h"
#include "platform/AtomicFile.h"
#include "platform/DialogBackend.h"
#include "platform/DialogRequest.h"
#include "platform/DialogService.h"
#include "platform/widgets/FolderTreeView.h"
#include "shell/ProcessObjects.h"
#include "support/ProcessContextOverride.h"
#include "support/widgets/Trigger.h"
#include "support/WaitFor.h"
#include "ui/controls/AutoLabel.h"
#include "ui/Forms.h"
#include "ui/FormsDirectory.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PowerButton.h"
#include "panes/attributes/cAttributes.h"
#include "ui/windows/cCompareForm.h"
#include "ui/windows/frmBackup.h"
#include "ui/generic/frmGeneric.h"
#include "ui/windows/frmMoveCopy.h"
#include "ui/windows/frmPending.h"
#include "ui/tools/frmTools.h"
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <zip.h>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>


// "Process Current Selection" of the Backup Sets window: the walk of the ticked folders, then
// the hand-over to the move and copy dialog, which a closed window never reaches.
TEST_F(YieldClose, BackupSets) {
    tree(4, 3);
    QPointer<frmBackup> window;
    int handedOver = 0;
    const frmBackup::MoveCopyMaker programMaker = frmBackup::moveCopyMaker();
    frmBackup::moveCopyMaker() = [&](frmBackup& owner, const QString&) {
        EXPECT_TRUE(owner.isVisible()) << "a closed window hands nothing over";
        ++handedOver;
    };
    Command c;
    c.prepare = [&] {
        // A Backup Sets window closed at a yield sends the main window home 300 ms later.
        ASSERT_TRUE(waitFor([&] { return !win->QSpecialTimer->isActive(); }));
        if (!window) window = backupSetsOnFixture();
        ASSERT_TRUE(window);
        handedOver = 0;
        // The user's close of the home screen ends the program; with a function shown it returns
        // to the home screen, which the test can do again and again.
        if (win->cAppWaiting) {
            win->allowNoMenuClick(false);
            win->menuProcess(QStringLiteral("File Finder"));
        }
    };
    c.run = [&] { window->CommandCtl[1]->click(); };
    c.closeOwn = [&] { window->close(); };
    both(c, 3);
    frmBackup::moveCopyMaker() = programMaker;
}

// The sizing of the Backup Sets window's choice after a tick: the walk of the ticked folder
// yields on the time slice, and a close at any yield ends it; a window closed on the way writes
// no total, while one left open (the main window's close only takes it home) sizes anew on the
// next tick.
TEST_F(YieldClose, BackupSetsSizing) {
    tree(4, 3);
    QPointer<frmBackup> window;
    Command c;
    c.prepare = [&] {
        // A Backup Sets window closed at a yield sends the main window home 300 ms later.
        ASSERT_TRUE(waitFor([&] { return !win->QSpecialTimer->isActive(); }));
        if (win->cAppWaiting) {
            win->allowNoMenuClick(false);
            win->menuProcess(QStringLiteral("File Finder"));
        }
        if (!window) window = backupSetsOnFixture();
        ASSERT_TRUE(window);
    };
    c.run = [&] { window->FV_NodeCheck(); };
    c.closeOwn = [&] { window->close(); };
    both(c, 3);
    ASSERT_TRUE(window);
    window->FV_NodeCheck();
    EXPECT_EQ(window->QlblProgramStatus->Caption().trimmed(), BackupSet::sizeText(4 * 3 * 4));
}

// "Load Selected Saved Backup Set" over a set with a line without "|" between its folders: the box
// of that line and the tree's reading of each folder let messages run; a close at any of them ends
// the load, and a window left open loads the set whole the next time.
TEST_F(YieldClose, BackupSetsLoad) {
    tree(3, 2);
    const QString text = QStringLiteral("FOLDER|%1/\r\nno bar here\r\nFOLDER|%2/\r\nFOLDER|%3/\r\n")
                             .arg(dir.path("searched/d0"), dir.path("searched/d1"), dir.path("searched/d2"));
    ASSERT_EQ(BackupSet::save(QStringLiteral("Loaded"), text.toUtf8()), 0);
    QPointer<frmBackup> window;
    Command c;
    c.prepare = [&] {
        // A Backup Sets window closed at a yield sends the main window home 300 ms later.
        ASSERT_TRUE(waitFor([&] { return !win->QSpecialTimer->isActive(); }));
        if (win->cAppWaiting) {
            win->allowNoMenuClick(false);
            win->menuProcess(QStringLiteral("File Finder"));
        }
        if (!window) window = backupSetsOnFixture();
        ASSERT_TRUE(window);
        window->Combo1->setEditText(QStringLiteral("Loaded"));
    };
    c.run = [&] { window->CommandCtl[3]->click(); };
    c.closeOwn = [&] { window->close(); };
    both(c, 2);
    ASSERT_TRUE(window);
    window->Combo1->setEditText(QStringLiteral("Loaded"));
    window->CommandCtl[3]->click();
    QApplication::processEvents();
    for (const char* folder : {"searched/d0", "searched/d1", "searched/d2"}) EXPECT_TRUE(window->FV->isChecked(dir.path(folder))) << folder;
}

// "Process Current Selection" of the Backup Sets window carried on into the backup archive the
// move, copy and archive dialog writes: a close of the Backup Sets window at any yield, the wait
// for the archive name included, ends the run with no partial archive. The main window's close
// only takes it back home: the Backup Sets window and its dialog stay, and the user goes on.
TEST_F(YieldClose, BackupSetsToArchive) {
    tree(3, 3, QByteArray(3000, 'b'));
    const QString out = dir.folder("out");
    cZipWork zip;
    ScopedPublish<cZipWork> published(ProcessContext::zipWork() ? ProcessContext::zipWork() : &zip);
    QPointer<frmBackup> window;
    QPointer<frmMoveCopy> dialog;
    boxes.onWindow = [&](QDialog& d) {
        if (auto* w = qobject_cast<frmMoveCopy*>(&d)) runMoveCopy(*w, out, 0, dialog, true);
    };
    Command c;
    c.prepare = [&] {
        QDir(out).removeRecursively();
        dir.folder("out");
        // A Backup Sets window closed at a yield sends the main window home 300 ms later.
        ASSERT_TRUE(waitFor([&] { return !win->QSpecialTimer->isActive(); }));
        if (win->cAppWaiting) {
            win->allowNoMenuClick(false);
            win->menuProcess(QStringLiteral("File Finder"));
        }
        if (!window) window = backupSetsOnFixture();
        ASSERT_TRUE(window);
    };
    c.run = [&] {
        if (window) window->CommandCtl[1]->click();
    };
    c.closeOwn = [&] { window->close(); };
    c.stopped = [&] {
        noTemporaries(out);
        // Back home, the main window leaves the backup to the user, who finishes it.
        if (closedWindow == Closed::MainWindow) EXPECT_EQ(QDir(out).entryList({QStringLiteral("*.zip")}, QDir::Files).size(), 1);
    };
    both(c, 3);
    // The last run, which no close reached, wrote its archive.
    EXPECT_EQ(QDir(out).entryList({QStringLiteral("*.zip")}, QDir::Files).size(), 1);
}

// The "Set Base for Content" prompt of the Compare Files window: the window closed while the
// prompt is open.
TEST_F(YieldClose, ByteCompareContentBase) {
    dir.file("searched/a.bin", QByteArray(200, 'a'));
    dir.file("searched/b.bin", QByteArray(200, 'b'));
    QPointer<frmGeneric> window;
    Command c;
    c.prepare = [&] {
        if (window) return;
        home();
        cFoundFiles* pane = search(2);
        ASSERT_TRUE(pane) << boxes.texts.join(QLatin1Char('|')).toStdString();
        GridView* list = pane->grid();
        list->Select(1, 0, list->Rows() - 1, list->Cols() - 1);
        pane->MenuClick(QStringLiteral("Compare Files bit by bit"));
        auto* compare = dynamic_cast<cCompareForm*>(pane->owned(cResultPane::Owned::Compare));
        ASSERT_TRUE(compare);
        window = compare->window();
        ASSERT_TRUE(window);
    };
    c.run = [&] { window->genericMenuClick(QStringLiteral("Set Base for Content")); };
    c.closeOwn = [&] { window->close(); };
    both(c, 1);
}

// "Commit Changes" of the attribute manager over a folder and its sub-folders: once its panel is
// gone the run reports nothing.
TEST_F(YieldClose, AttributeChanges) {
    tree(3, 3);
    sessionOptions().defaultFolderPath(dir.path("searched"));
    common.RegDB_SetValue(QStringLiteral("DefaultFolderPath"), dir.path("searched"));
    std::weak_ptr<cFunctionObject> opened;
    Command c;
    c.prepare = [&] {
        boxes.texts.clear();
        if (opened.lock()) return;
        win->allowNoMenuClick(false);
        ASSERT_TRUE(trigger(*win, QStringLiteral("Manage File Attributes")));
        ASSERT_TRUE(waitFor([this] { return win->cAttributes != nullptr; }));
        opened = win->cAttributes;
        auto* panel = dynamic_cast<cAttributes*>(win->cAttributes.get());
        ASSERT_TRUE(panel);
        ASSERT_TRUE(waitFor([this] { return !win->allowNoMenuClick(); }));
        panel->option(3)->click();
        panel->attributeBox(1)->setChecked(true);
        panel->option(11)->click();
    };
    c.run = [&] {
        auto* panel = dynamic_cast<cAttributes*>(win->cAttributes.get());
        ASSERT_TRUE(panel);
        panel->attributeBox(1)->setChecked(true);
        panel->option(11)->click();
        win->CommandCtl.at(3)->click();
    };
    c.stopped = [&] {
        for (const QString& t : boxes.texts.mid(boxesAtClose))
            EXPECT_FALSE(t.startsWith(QStringLiteral("Attributes Changed on"))) << "reported after the panel went";
    };
    both(c, 3);
}

// The searches of every criteria panel, by the caption of their command (and the text looked for
// in the files, for the content search): the walk, the reading of contents and the display of the
// results.
struct SearchRow {
    SearchRow(const char* caption, const char* text = nullptr) : caption(caption), text(text) {}
    const char* caption;
    const char* text;
};

class YieldCloseSearch : public YieldClose, public ::testing::WithParamInterface<SearchRow> {};

TEST_P(YieldCloseSearch, ClosedAtEachYield) {
    tree(3, 3);
    dir.file("searched/d0/same.txt", "same bytes");
    dir.file("searched/d1/same.txt", "same bytes");
    dir.folder("searched/empty/inner");
    Command c;
    c.prepare = [&] { home(); };
    c.run = [&] {
        runSearch(QString::fromLatin1(GetParam().caption), [&](const SelectOpsControls& k) {
            if (GetParam().text) k.txtSearchText[0]->setText(QString::fromLatin1(GetParam().text));
        });
    };
    both(c, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Searches, YieldCloseSearch,
    ::testing::Values("File Finder", "Find Duplicate Files", "Find Files by Type", "Display Folder Structure with Storage Totals",
                      "Find Empty Folders", "Folder Name Search", "Program and Application Files", "Microsoft Office Files",
                      "Microsoft Word Duplicate Content Search", "MP3 Duplicate Content Search",
                      "Shortcut Links and Program Information Files", "Create a Dependency List", SearchRow{"File Finder", "bytes"}),
    [](const ::testing::TestParamInfo<SearchRow>& info) { return "s" + std::to_string(info.index); });

// The commands of the result panes on their rows, by caption through the main window's menu:
// the duplicate tools, the comparison of contents, the listing by folder and the folder report.
// Their pane's Close Results reaches as many yields as the main window's close.
struct PaneCommand {
    const char* search;
    const char* command;
};

class YieldClosePaneCommand : public YieldClose, public ::testing::WithParamInterface<PaneCommand> {};

TEST_P(YieldClosePaneCommand, ClosedAtEachYield) {
    tree(2, 3, "same bytes");
    Command c;
    c.prepare = [&] {
        // A pane's close returns to the home screen on the main window's timer.
        if (win->QSpecialTimer->isActive()) win->QSpecialTimer_Timer();
        home();
        runSearch(QString::fromLatin1(GetParam().search));
        win->menuProcess(QStringLiteral("Select All Files"));
        boxes.texts.clear();
    };
    c.run = [&] { win->menuProcess(QString::fromLatin1(GetParam().command)); };
    // The pane's own close is its Close Results.
    c.closeOwn = [&] { win->CommandCtl_Click(1); };
    both(c, 1);
}

INSTANTIATE_TEST_SUITE_P(
    PaneCommands, YieldClosePaneCommand,
    ::testing::Values(PaneCommand{"Find Duplicate Files", "Duplicate File Analysis and Suggestions"},
                      PaneCommand{"Find Duplicate Files", "Delete Older Files"},
                      PaneCommand{"Find Duplicate Files", "Use Combined List"},
                      PaneCommand{"File Finder", "Compare Files bit by bit"},
                      PaneCommand{"File Finder", "View Files by Folder"},
                      PaneCommand{"Display Folder Structure with Storage Totals", "Print Folder Tree Report"}),
    [](const ::testing::TestParamInfo<PaneCommand>& info) { return "c" + std::to_string(info.index); });

// "Move, Copy, or Archive Selected File(s)" of the found-files pane: the dialog's run of a copy,
// a move that meets a file of the same name in the target (its collision panel answered), and an
// archive (its name panel answered). A run closed mid-way leaves whole files only.
struct MoveCopyCase {
    int option;  // 1 copy, 2 move, 3 archive
    bool collision;
};

class YieldCloseMoveCopy : public YieldClose, public ::testing::WithParamInterface<MoveCopyCase> {};

TEST_P(YieldCloseMoveCopy, ClosedAtEachYield) {
    const MoveCopyCase mc = GetParam();
    QPointer<frmMoveCopy> window;
    const QString out = dir.path("out");
    boxes.onWindow = [&](QDialog& d) {
        if (auto* w = qobject_cast<frmMoveCopy*>(&d)) runMoveCopy(*w, out, mc.option, window);
    };
    Command c;
    c.prepare = [&] {
        QDir(out).removeRecursively();
        dir.folder("out");
        dir.folder("searched");
        tree(2, 3, QByteArray(3000, 'x'));
        if (mc.collision) dir.file("out/f0.txt", "older");
        ASSERT_TRUE(foundAndSelected());
    };
    c.run = [&] { win->menuProcess(QStringLiteral("Move, Copy, or Archive Selected File(s)")); };
    c.closeOwn = [&] {
        if (window) window->close();
    };
    c.stopped = [&] {
        noTemporaries(out);
        for (const QString& name : QDir(out).entryList(QDir::Files)) {
            const qint64 size = QFileInfo(out + QLatin1Char('/') + name).size();
            if (name.endsWith(QLatin1String(".txt")))
                EXPECT_TRUE(size == 3000 || (mc.collision && name == QLatin1String("f0.txt") && size == 5)) << name.toStdString();
        }
    };
    both(c, 2);
}

INSTANTIATE_TEST_SUITE_P(MoveCopy, YieldCloseMoveCopy,
                         ::testing::Values(MoveCopyCase{1, false}, MoveCopyCase{2, true}, MoveCopyCase{3, false}),
                         [](const ::testing::TestParamInfo<MoveCopyCase>& info) { return "o" + std::to_string(info.param.option); });

// "Export Selected Results" of the found-files pane, from its "Select Export Options" window: the
// comma-delimited text, the spreadsheet and the database forms, over an earlier export of the
// same name (its question answered to replace it). A close of the export window or of the main
// window stops the export: nothing is written after the close, the earlier export stays whole,
// and the window goes.
struct ExportCase {
    int option;
    const char* file;
    // The question before the earlier export is replaced, and the answer that replaces it.
    const char* question;
    const char* reply;
};

class YieldCloseExport : public YieldClose, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(YieldCloseExport, ClosedAtEachYield) {
    const ExportCase ec = GetParam();
    RealExportMaker maker;
    tree(2, 3);
    const QString exports = AppState::workspaceFolder + QStringLiteral("/Exports");
    const QString file = exports + QLatin1Char('/') + QString::fromLatin1(ec.file);
    const QByteArray earlier = "an earlier export\r\n";
    boxes.replies[QString::fromLatin1(ec.question)] = QString::fromLatin1(ec.reply);
    QPointer<frmTools> window;
    std::string atClose;
    Command c;
    c.prepare = [&] {
        QDir(exports).removeRecursively();
        QDir().mkpath(exports);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(earlier);
        f.close();
        cFoundFiles* pane = foundAndSelected();
        ASSERT_TRUE(pane) << boxes.texts.join(QLatin1Char('|')).toStdString();
        // Some rows, not all: the export counts them from the first, with a yield there.
        GridView* grid = pane->grid();
        grid->Select(1, 0, grid->Rows() - 2, grid->Cols() - 1);
        win->menuProcess(QStringLiteral("Export Selected Results"));
        window = exportDialog();
        ASSERT_TRUE(window);
        window->Opt(ec.option)->setChecked(true);
    };
    c.run = [&] {
        if (window) window->doCommand();
    };
    c.closeOwn = [&] {
        if (window) window->close();
    };
    c.atClose = [&] { atClose = diskState(exports); };
    c.stopped = [&] {
        noTemporaries(exports);
        EXPECT_EQ(written(atClose, diskState(exports)), "") << "written after the close";
        EXPECT_TRUE(!window || !window->isVisible()) << "the export window stayed";
    };
    both(c, 1);
    // The last runs, which no close reached, replaced the earlier export.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_NE(f.readAll(), earlier);
    if (window) window->close();
}

INSTANTIATE_TEST_SUITE_P(Export, YieldCloseExport,
                         ::testing::Values(ExportCase{0, "EXPORTED.CSV", "Select OK to overwrite", "OK"},
                                           ExportCase{4, "Kavrix.xlsx", "Select OK to overwrite", "OK"},
                                           ExportCase{7, "KavrixExport.db", "Select NO to Erase Existing Database", "No"}),
                         [](const ::testing::TestParamInfo<ExportCase>& info) { return "f" + std::to_string(info.param.option); });

// A run of the synchronisation pane's options chooser after a study: the copies of missing files
// one way and the other. The chooser is the run's own window.
class YieldCloseSync : public YieldClose, public ::testing::WithParamInterface<int> {};

TEST_P(YieldCloseSync, ClosedAtEachYield) {
    cZappedFiles pending;
    cZappedFiles::current(&pending);
    FormsDirectory windowsDirectory;
    cFormUtil cautions{&windowsDirectory};
    ScopedPublish<cFormUtil> publishedCautions(&cautions);
    QPointer<frmTools> chooser;
    boxes.onWindow = [&](QDialog& d) {
        auto* w = qobject_cast<frmTools*>(&d);
        if (!w || closedYet || w->Tag() != QLatin1String("SynchFunctions")) return;
        chooser = w;
        w->Opt(GetParam())->click();
        w->CommandCtl(0)->click();
    };
    Command c;
    c.prepare = [&] {
        home();
        QDir(dir.path("L")).removeRecursively();
        QDir(dir.path("R")).removeRecursively();
        for (int i = 0; i < 3; ++i) {
            dir.file(QStringLiteral("L/l%1.txt").arg(i), QByteArray(3000, 'l'));
            dir.file(QStringLiteral("R/sub/r%1.txt").arg(i), QByteArray(3000, 'r'));
        }
        win->allowNoMenuClick(false);
        win->menuProcess(QStringLiteral("Synchronize Folder Structures"));
        auto* panel = dynamic_cast<cSelectOps*>(win->cSelectOps.get());
        ASSERT_TRUE(panel);
        ASSERT_TRUE(panel->controls().folderTree1->selectFolder(dir.path("L")));
        ASSERT_TRUE(panel->controls().folderTree2->selectFolder(dir.path("R")));
        win->CommandCtl_Click(8);
        win->QTimerCtl->stop();
        win->beginSearch();
        ASSERT_TRUE(dynamic_cast<cSynchronize*>(win->cSynchronize.get()));
        boxes.texts.clear();
    };
    c.run = [&] { win->menuProcess(QStringLiteral("Synchronize")); };
    c.closeOwn = [&] {
        if (chooser) chooser->close();
    };
    c.stopped = [&] {
        for (const char* side : {"L", "R", "R/sub", "L/sub"}) noTemporaries(dir.path(side));
    };
    both(c, 2);
    cZappedFiles::current(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sync, YieldCloseSync, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "o" + std::to_string(info.param); });

// The commands of the pending-deletes window, by caption, on what the user put on the list with a
// found-files pane's "Delete Selected File(s)": plain files, members of a zip (whose rewrite
// yields), two of the files replaced while the window shows them (refused with a box). The window opened from the main
// window's menu, the command run in it with its boxes. After every close the list saved agrees
// with the disk: a file that went is off it, a file that stayed is on it; a close of the window
// itself stops the command, so nothing that was there at the close goes afterwards.
class YieldClosePending : public YieldClose, public ::testing::WithParamInterface<const char*> {
protected:
    // The names the list can hold, each as "pending.del" writes it, and whether the disk holds it.
    std::map<QByteArray, bool> onDisk() const {
        std::map<QByteArray, bool> out;
        for (int i = 0; i < 4; ++i) {
            const QString file = dir.path(QStringLiteral("searched/f%1.txt").arg(i));
            out[file.toUtf8()] = QFileInfo::exists(file);
        }
        const QString archive = dir.path("searched/pack.zip");
        QStringList members;
        if (zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, nullptr)) {
            for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) members << QString::fromUtf8(zip_get_name(z, static_cast<zip_uint64_t>(i), 0));
            zip_discard(z);
        }
        for (int i = 0; i < 3; ++i) {
            const QString member = QStringLiteral("m%1.txt").arg(i);
            out[(archive + QLatin1Char('\\') + member).toUtf8()] = members.contains(member);
        }
        return out;
    }
};

TEST_P(YieldClosePending, ClosedAtEachYield) {
    // The deletes reach the files through these; no never-delete lists of the machine.
    cFile facts;
    ScopedPublish<cFile> factsPublished(&facts);
    cUtil util;
    ScopedPublish<cUtil> utilPublished(&util);
    const FunctionFactory::Services saved = FunctionFactory::services();
    FunctionFactory::services().GetSharedFiles = [](const QString&) {};
    FunctionFactory::services().GetProtectedFiles = [](const QString&) {};
    FunctionFactory::services().getActiveFiles = [] {};
    QPointer<frmPending> window;
    int commandsRun = 0;
    boxes.onWindow = [&](QDialog& d) {
        auto* w = qobject_cast<frmPending*>(&d);
        if (!w || closedYet) return;
        window = w;
        ASSERT_EQ(w->Grid->Rows(), 1 + 7) << boxes.texts.join(QLatin1Char('|')).toStdString();
        // Two files replaced while the window shows them: the command refuses them with a box.
        for (const int i : {1, 3}) {
            ASSERT_TRUE(QFile::remove(dir.path(QStringLiteral("searched/f%1.txt").arg(i))));
            dir.file(QStringLiteral("searched/f%1.txt").arg(i), "replaced");
        }
        w->Grid->Select(1, 0, w->Grid->Rows() - 1, w->Grid->Cols() - 1);
        ++commandsRun;
        w->genericMenuClick(QString::fromLatin1(GetParam()));
        if (window && !closedYet) window->close();
    };
    std::map<QByteArray, bool> atClose;
    Command c;
    c.prepare = [&] {
        home();
        QDir(dir.path("searched")).removeRecursively();
        QFile::remove(cZappedFiles::listFile());
        for (int i = 0; i < 4; ++i) dir.file(QStringLiteral("searched/f%1.txt").arg(i), "data");
        ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("searched/pack.zip"), {{"m0.txt", "zipped"}, {"m1.txt", "zipped"}, {"m2.txt", "zipped"}}));
        win->createPendingList(QStringLiteral("frmMain"));
        cFoundFiles* pane = search(2, [](const SelectOpsControls& s) {
            s.optZipSearch[1]->click();
            for (size_t i = 0; i < 3; ++i) s.chkCompressed[i]->setChecked(true);
        });
        ASSERT_TRUE(pane);
        // Each row but the archive's, the way the user picks them.
        GridView* grid = pane->grid();
        for (int r = 1; r < grid->Rows(); ++r) {
            if (grid->TextMatrix(r, 1) == QLatin1String("pack.zip")) continue;
            grid->Select(r, 0, r, grid->Cols() - 1);
            pane->MenuClick(QStringLiteral("Delete Selected File(s)"));
        }
        ASSERT_EQ(ProcessObjects::instance().zappedFiles->zapCount(), 7);
        atClose.clear();
        boxes.texts.clear();
    };
    c.run = [&] {
        win->allowNoMenuClick(false);
        win->menuProcess(QStringLiteral("Show Pending Deletes"));
        EXPECT_TRUE(window || closedYet) << boxes.texts.join(QLatin1Char('|')).toStdString();
    };
    c.closeOwn = [&] {
        atClose = onDisk();
        if (window) window->close();
    };
    c.stopped = [&] {
        noTemporaries(dir.path("searched"));
        noTemporaries(AppState::workspaceFolder);
        const QByteArray list = ws->read(QStringLiteral("pending.del"));
        for (const auto& [name, there] : onDisk()) {
            EXPECT_EQ(list.contains(name + '\t'), there) << name.toStdString() << (there ? " stayed but is off" : " went but is on") << " the saved list";
            if (atClose.count(name) && atClose.at(name)) EXPECT_TRUE(there) << name.toStdString() << " went after its window closed";
        }
    };
    both(c, 1);
    // The runs no close reached did the command's work.
    EXPECT_GT(commandsRun, 0);
    FunctionFactory::services() = saved;
    ProcessObjects::instance().zappedFiles.reset();
    cZappedFiles::current(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Pending, YieldClosePending,
                         ::testing::Values("Send Selected Files to Recycle Bin", "Delete Selected Pending Files", "Erase Selected Files"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return "p" + std::to_string(info.index); });
