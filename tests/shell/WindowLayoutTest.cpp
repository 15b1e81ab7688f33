#include "LeftBarFixture.h"
#include "platform/DialogBackend.h"
#include "platform/DialogRequest.h"
#include "platform/DialogService.h"
#include "platform/widgets/FolderTreeView.h"
#include "shell/CaptionTables.h"
#include "shell/MainMenuDefinition.h"
#include "support/LayoutCheck.h"
#include "support/widgets/WordingCheck.h"
#include "support/CfbBuilder.h"
#include "support/ElfBuilder.h"
#include "support/LnkBuilder.h"
#include "support/Mp3Builder.h"
#include "support/PeBuilder.h"
#include "support/TestDir.h"
#include "core/cFileAssociations.h"
#include "files/cOfficeDoc.h"
#include "support/widgets/GridInput.h"
#include "support/widgets/TreeInput.h"
#include "files/cZappedFiles.h"
#include "files/cZipWork.h"
#include "platform/ImageLibrary.h"
#include "support/ProcessContextOverride.h"
#include "shell/ProcessObjects.h"
#include "ui/controls/PowerButton.h"
#include "ui/windows/frmPending.h"
#include "ui/windows/frmBackup.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/Twips.h"
#include "panes/cResultPane.h"
#include "ui/criteria/SelectOpsControls.h"
#include "ui/criteria/cSelectOps.h"
#include "ui/tools/frmTools.h"
#include "ui/controls/ImageList.h"
#include "panes/sync/cSynchronize.h"
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPointer>
#include <QMenuBar>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QToolButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// Every window the menus and the left bar reach, opened in the real main window at a screen
// size, checked for clipped captions, covered controls and controls outside their window.
// KAVRIX_SHOTS_DIR, when set, receives a picture of each window named by its caption.
namespace window_layout_test {

// Commands left out of the walk: they end the program or reach outside it.
const QSet<QString>& notWalked() {
    static const QSet<QString> s = {QStringLiteral("Close"), QStringLiteral("EXIT"), QStringLiteral("Download Program Updates")};
    return s;
}

// Names the caption table routes that no window shows as a caption: the generic windows' own
// print command.
const QSet<QString>& notShown() {
    static const QSet<QString> s = {QStringLiteral("PRINTFOLDER")};
    return s;
}

// The menu groups shown only while a pane offers them.
constexpr int kFirstContextGroup = MainMenuDefinition::FileTools;
constexpr int kLastContextGroup = MainMenuDefinition::ListFunctions;
bool contextGroup(int g) { return g >= kFirstContextGroup && g <= kLastContextGroup; }
// The context groups whose items open a panel in the pane laid out from where the last one left
// its controls: each item is seen besides on a fresh pane, as a user first opens it.
bool panelGroup(int g) { return g == MainMenuDefinition::DuplicateTools; }
// The picture box that holds such a panel.
constexpr int kToolsPanel = 3;

}  // namespace window_layout_test
using namespace window_layout_test;

class WindowLayout : public LeftBarTest {
protected:
    // Shows each modal window it is handed, has it checked, and closes it; every box takes its
    // safe answer.
    class ShowWindows : public DialogBackend {
    public:
        explicit ShowWindows(WindowLayout& t) : m_t(t) {}
        std::optional<QString> answer(const DialogRequest& request) override {
            if (request.kind != DialogRequest::Kind::Window || !qobject_cast<QDialog*>(request.dialog)) return std::nullopt;
            QPointer<QDialog> d(qobject_cast<QDialog*>(request.dialog));
            d->show();
            QApplication::processEvents();
            if (d) m_t.inspect(d, m_t.m_context + QStringLiteral(" - ") + d->windowTitle());
            if (auto* pending = qobject_cast<frmPending*>(d.data()); pending && !m_t.m_pendingCommand.isEmpty()) m_t.pendingCommand(pending);
            if (d) d->hide();
            return QStringLiteral("close");
        }
        bool showsWindows() const override { return false; }

    private:
        WindowLayout& m_t;
    };

    void SetUp() override {
        LeftBarTest::SetUp();
        m_shots = qEnvironmentVariable("KAVRIX_SHOTS_DIR");
        fixtureFiles();
        sessionOptions().defaultFolderPath(dir.path(QStringLiteral("searched")));
    }

    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<frmPending*>(w)) p->close();
        QApplication::processEvents();
        LeftBarTest::TearDown();
    }

    void fixtureFiles() {
        const QByteArray text = "The quick brown fox jumps over the lazy dog.\n";
        dir.file("searched/notes.txt", text.repeated(40));
        dir.file("searched/copy/notes.txt", text.repeated(40));
        dir.file("searched/settings.ini", "[General]\r\nName=Kavrix\r\nSize=12\r\n");
        dir.file("searched/layout.xml", "<?xml version=\"1.0\"?>\n<root><item name=\"a\">1</item><item name=\"b\">2</item></root>\n");
        dir.file("searched/page.html", "<html><body><p>Page</p></body></html>\n");
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        img.save(dir.path("searched/picture.png"), "PNG");
        dir.file("searched/big/video.bin", QByteArray(1937985, 'x'));
        dir.file("searched/copy/video.bin", QByteArray(1937985, 'x'));
        dir.folder("searched/empty one");
        dir.folder("searched/empty two/inner");
        QProcess zip;
        zip.setWorkingDirectory(dir.path("searched"));
        zip.start(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("archive.zip"), QStringLiteral("notes.txt"), QStringLiteral("layout.xml")});
        zip.waitForFinished();
        // What the program, document, shortcut and duplicate-content searches look for: a program
        // that needs a library (the dependency list's), one with a version block, Word documents of
        // one text, a spreadsheet, a shell link, and one song under two tags.
        dir.file("searched/programs/tool.exe", ElfBuilder::sharedObject({"libc.so.6"}));
        QFile::setPermissions(dir.path("searched/programs/tool.exe"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        PeBuilder program;
        program.resources = {{16, 1, {}, 0x0409,
                              PeBuilder::versionBlock({0, 0, 0x00040000, 0x07BB0001, 0x00040000, 0x07BB0001, 0x3F, 0, 0, 1, 0, 0, 0},
                                                      0x04B00409, QStringLiteral("040904b0"),
                                                      {{QStringLiteral("CompanyName"), QStringLiteral("Brellum")},
                                                       {QStringLiteral("FileDescription"), QStringLiteral("Setup program")},
                                                       {QStringLiteral("FileVersion"), QStringLiteral("4.0.1979.1")},
                                                       {QStringLiteral("ProductName"), QStringLiteral("Kavrix Test")}})}};
        dir.file("searched/programs/setup.exe", program.build());
        DocBuilder letter;
        letter.pieces = {{QStringLiteral("Dear reader,\rThe same letter twice.\r"), true}};
        letter.title = QStringLiteral("Letter");
        dir.file("searched/letter.doc", letter.build());
        dir.file("searched/copy/letter again.doc", letter.build());
        CfbBuilder sheet;
        sheet.streams = {{QStringLiteral("Workbook"), QByteArray(64, '\0')},
                         {QStringLiteral("\005SummaryInformation"),
                          CfbBuilder::propertySet(true, {CfbBuilder::Prop::text(2, "Budget"), CfbBuilder::Prop::text(4, "Ann"),
                                                         CfbBuilder::Prop::text(18, "Microsoft Excel")})}};
        dir.file("searched/budget.xls", sheet.build());
        LnkBuilder link;
        link.localPath = QStringLiteral("/usr/local/bin/kavrix4");
        link.description = QStringLiteral("Kavrix 4");
        dir.file("searched/Kavrix 4.lnk", link.build());
        const QByteArray song = Mp3Builder::frames(Mp3Builder::Header{}, 8);
        dir.file("searched/music/song.mp3", song + Mp3Builder::id3v1("Song", "Band"));
        dir.file("searched/copy/song (copy).mp3", Mp3Builder::id3v2(3, {{"TIT2", Mp3Builder::text("Song")}}) + song);
        dir.file("L/same.txt", "same");
        dir.file("L/only left.txt", "left");
        dir.file("L/changed.txt", "left side text", QDateTime::currentDateTime().addDays(-2));
        dir.file("R/same.txt", "same");
        dir.file("R/only right.txt", "right");
        dir.file("R/changed.txt", "right side, newer", QDateTime::currentDateTime().addDays(-1));
    }

    // Checks one window (and writes its picture when asked) under a name.
    void inspect(QWidget* w, const QString& name) {
        const QString full = name + QStringLiteral(" @") + m_size;
        ++m_windows;
        m_offences << LayoutCheck::offences(w, full);
        wording(w, full);
        if (!m_shots.isEmpty()) LayoutCheck::shot(w, m_shots, full);
    }

    // No text of the window names a Windows-only facility.
    void wording(QWidget* w, const QString& name) {
        m_offences << WordingCheck::offences(w, name) << WordingCheck::boxes(name, m_boxesRead);
    }
    qsizetype m_boxesRead = 0;

    QList<QWidget*> topLevels() const {
        QList<QWidget*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) out << w;
        return out;
    }

    // Windows already met, held by guarded pointers: a new window may be made at the address of
    // one that was closed and freed, and must still count as new.
    static bool met(const QList<QPointer<QWidget>>& windows, QWidget* w) {
        for (const QPointer<QWidget>& m : windows)
            if (m == w) return true;
        return false;
    }

    // Runs a command as its menu item does; checks the main window and each window it opened,
    // then closes those windows.
    void runItem(int group, int item, const QString context) {
        const QString caption = MainMenuDefinition::command(group, item);
        run(context.isEmpty() ? caption : context + QStringLiteral(" > ") + caption, [&] {
            win->allowNoMenuClick(false);
            win->menuItems(group)[item]->trigger();
        });
        m_reached.insert(caption);
        otherTabs();
    }

    // Each tab of the options or criteria panel's strip, clicked as a user does and checked.
    void otherTabs() {
        if (!win->cOptions && !win->cSelectOps) return;
        const QString context = m_context;
        for (QTabBar* strip : win->findChildren<QTabBar*>()) {
            if (!strip->isVisible()) continue;
            for (int t = 0; t < strip->count(); ++t) {
                if (t == strip->currentIndex() || !strip->isTabVisible(t)) continue;
                QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(t).center());
                QApplication::processEvents();
                inspect(win.get(), context + QStringLiteral(" > tab ") + strip->tabText(t));
            }
        }
        m_context = context;
    }

    // Runs a command given by `trigger` under a name, as runItem does.
    void run(const QString& name, const std::function<void()>& trigger) {
        m_context = name;
        QList<QPointer<QWidget>> before;
        for (QWidget* w : topLevels()) before << w;
        QList<QPointer<QWidget>> seen;
        // A window that holds its own wait loop is checked and closed from inside that loop.
        auto sweep = [&] {
            for (QWidget* w : topLevels()) {
                if (met(before, w) || met(seen, w) || qobject_cast<QMenu*>(w)) continue;
                seen << w;
                QPointer<QWidget> keep(w);
                inspect(w, m_context + QStringLiteral(" - ") + w->windowTitle());
                if (auto* backup = qobject_cast<frmBackup*>(w)) saveBackupSet(backup);
                if (keep) keep->close();
            }
        };
        // Only a command still running after a while is waiting on its window; one still setting
        // its window up is left alone.
        QElapsedTimer running;
        running.start();
        QTimer sweeper;
        sweeper.setInterval(50);
        QObject::connect(&sweeper, &QTimer::timeout, [&] {
            if (running.elapsed() > 1500) sweep();
        });
        sweeper.start();
        trigger();
        QApplication::processEvents();
        sweeper.stop();
        if (AppState::exitFlag) {
            ADD_FAILURE() << "the program ended at " << m_context.toStdString();
            AppState::exitFlag = false;
        }
        inspect(win.get(), m_context);
        sweep();
        QApplication::processEvents();
    }

    // The save dialog of the Backup Sets window, reached as a user does: a folder ticked, then
    // its Save button (disabled until something is ticked) clicked.
    void saveBackupSet(frmBackup* backup) {
        ASSERT_TRUE(backup->FV->selectFolder(dir.path("L")));
        TreeInput::clickCheckBox(*backup->FV, backup->FV->currentIndex());
        PowerButton* save = backup->CommandCtl[0];
        ASSERT_TRUE(save->isEnabled()) << "nothing ticked in the Backup Sets window";
        const QString context = m_context;
        m_context += QStringLiteral(" > ") + save->text();
        const int before = m_windows;
        QTest::mouseClick(save, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_GT(m_windows, before) << "no save dialog";
        m_context = context;
    }

    // A result of a side grid and the file list it selects, with more than one side row: the
    // last one clicked and the list it shows checked, then the first one again, so the menus are
    // walked on the list the pane showed first. (The synchronisation's two grids are two sides.)
    void lastSideRowClicked() {
        GridView* side = win->Grid.exists(2) ? win->Grid.at(2) : nullptr;
        if (win->cSynchronize || !side || !side->isVisible() || side->Rows() <= 2) return;
        const int first = side->Row();
        GridInput::click(*side, side->Rows() - 1);
        inspect(win.get(), m_context + QStringLiteral(" > last row of the left grid clicked"));
        if (first >= 1) GridInput::click(*side, first);
    }

    // An item closed the pane: the main window goes home shortly.
    bool paneClosing() const { return win->QSpecialTimer->isActive(); }
    // A search that found nothing has said so and goes home: what it leaves is the window it ends
    // on, not the progress line it had.
    void finished() {
        // A pane still closing after the wait is caught by the next window's checks.
        if (paneClosing()) static_cast<void>(QTest::qWaitFor([&] { return !paneClosing(); }, 5000));
        QApplication::processEvents();
    }

    bool groupShown(int g) const { return win->Qmenu1[g]->menuAction()->isVisible(); }

    QList<int> shownItems(int g) {
        QList<int> out;
        const auto& def = MainMenuDefinition::groups()[static_cast<size_t>(g)];
        for (int i = 0; i < static_cast<int>(def.items.size()); ++i) {
            QAction* a = win->menuItems(g)[i];
            if (a->isSeparator() || !a->isVisible() || notWalked().contains(MainMenuDefinition::command(g, i))) continue;
            out << i;
        }
        return out;
    }

    // Opens a search's criteria panel, gives it the fixture's folders and runs it. False when no
    // panel opened.
    bool search(const QString& caption) {
        win->allowNoMenuClick(false);
        win->menuProcess(caption);
        auto* panel = dynamic_cast<cSelectOps*>(win->cSelectOps.get());
        if (!panel) return false;
        const SelectOpsControls& k = panel->controls();
        const bool sync = caption == QLatin1String("Synchronize Folder Structures");
        k.folderTree1->selectFolder(dir.path(sync ? "L" : "searched"));
        if (sync) k.folderTree2->selectFolder(dir.path("R"));
        else k.folderTree1->model()->setData(k.folderTree1->currentIndex(), Qt::Checked, Qt::CheckStateRole);
        win->CommandCtl_Click(8);
        win->QTimerCtl->stop();
        win->beginSearch();
        QApplication::processEvents();
        return true;
    }

    // The home screen, with no return to it still pending from a pane closed before (it would
    // close the next pane mid-walk).
    void backHome() {
        win->QSpecialTimer->stop();
        win->ClearAllObjects(QStringLiteral("test"));
        win->callStart();
        QApplication::processEvents();
    }

    // Every item of the pane's context groups, the pane made again (`reopen`) when an item closed it.
    // A group the pane offered at first is walked even when an item before hid it.
    void contextItems(const QString context, const std::function<void()>& reopen) {
        QList<int> offered;
        for (int g = kFirstContextGroup; g <= kLastContextGroup; ++g)
            if (groupShown(g)) offered << g;
        for (int g : offered) {
            if (!groupShown(g) || paneClosing()) reopen();
            for (int i : shownItems(g)) {
                if (!groupShown(g) || paneClosing()) reopen();
                if (!groupShown(g)) break;
                runItem(g, i, context);
            }
        }
    }

    // Each item of the search's panel groups on a pane of its own, then each button its panel
    // offers but its closer, pressed on a panel of its own.
    void firstOpenedPanels(const QString& caption) {
        const QString context = caption + QStringLiteral(" - results, first opened");
        for (int g = kFirstContextGroup; g <= kLastContextGroup; ++g) {
            if (!panelGroup(g) || !groupShown(g)) continue;
            for (int i : shownItems(g)) {
                auto open = [&] {
                    backHome();
                    search(caption);
                    if (groupShown(g)) runItem(g, i, context);
                };
                open();
                const QStringList buttons = panelButtons();
                for (const QString& b : buttons) {
                    open();
                    const QString item = MainMenuDefinition::command(g, i);
                    for (QPushButton* press : panelButtonsCalled(b))
                        run(context + QStringLiteral(" > ") + item + QStringLiteral(" > ") + b, [press] { press->click(); });
                }
            }
        }
    }

    // The buttons the pane's open panel shows and takes, but the one that closes it.
    QList<QPushButton*> panelButtonsCalled(const QString& text = QString()) const {
        QList<QPushButton*> out;
        QWidget* panel = win->pic.exists(kToolsPanel) ? win->pic(kToolsPanel) : nullptr;
        if (!panel || !panel->isVisible()) return out;
        for (QPushButton* b : panel->findChildren<QPushButton*>())
            if (b->isVisible() && b->isEnabled() && !b->text().startsWith(QLatin1String("Close")) && (text.isEmpty() || b->text() == text))
                out << b;
        return out;
    }
    QStringList panelButtons() const {
        QStringList out;
        for (QPushButton* b : panelButtonsCalled()) out << b->text();
        return out;
    }

    // The results of a search on the fixture at the current size (pictured when asked), named by
    // search and size; empty when no criteria panel opened.
    QString searchedAs(const char* caption) {
        backHome();
        if (!search(QString::fromLatin1(caption))) return QString();
        finished();
        const QString name = QString::fromLatin1(caption) + QStringLiteral(" @") + m_size;
        if (!m_shots.isEmpty()) LayoutCheck::shot(win.get(), m_shots, name);
        return name;
    }

    // Makes a row of the found files current the way a click does.
    void selectRow(int row) {
        GridView* grid = win->Grid(1);
        grid->Select(row, 0, row, grid->Cols() - 1);
        grid->Row(row);
        QApplication::processEvents();
    }

    // The File Tools of each kind of file the search found (the viewers differ by kind).
    void fileToolsOfEachKind(const QString& caption) {
        QSet<QList<int>> seen;
        backHome();
        search(caption);
        if (!win->Grid.exists(1)) return;
        const int rows = win->Grid(1)->Rows();
        for (int r = 1; r < rows; ++r) {
            auto reopen = [&] {
                backHome();
                search(caption);
                if (win->Grid.exists(1)) selectRow(r);
            };
            reopen();
            if (!groupShown(MainMenuDefinition::FileTools)) continue;
            const QList<int> items = shownItems(MainMenuDefinition::FileTools);
            if (seen.contains(items)) continue;
            seen.insert(items);
            const QString context = caption + QStringLiteral(" - row ") + QString::number(r);
            for (int i : items) {
                if (!groupShown(MainMenuDefinition::FileTools) || paneClosing()) reopen();
                runItem(MainMenuDefinition::FileTools, i, context);
            }
        }
    }

    // The pending-deletes window with fixture files on the list, and each of its commands that the
    // caption table routes to it, run from its left bar or its menu on a fresh list and window.
    void pendingCommands() {
        for (const auto& r : CaptionTables::kPlainCaptions) {
            if (r.action != CaptionTables::PlainAction::PendingListCommand) continue;
            backHome();
            std::unique_ptr<cZappedFiles>& list = ProcessObjects::instance().zappedFiles;
            if (!list) list = std::make_unique<cZappedFiles>();
            // The window reads the list the program publishes, as the main window's count does.
            cZappedFiles* const published = cZappedFiles::current();
            cZappedFiles::current(list.get());
            for (const char* f : {"searched/notes.txt", "searched/settings.ini", "searched/big/video.bin"})
                if (dir.exists(f)) list->zapFile(dir.path(f), QStringLiteral("Manual Delete"), QString());
            m_context = QStringLiteral("Show Pending Deletes");
            m_pendingCommand = QString::fromLatin1(r.caption);
            win->allowNoMenuClick(false);
            win->menuProcess(m_context);
            m_pendingCommand.clear();
            QApplication::processEvents();
            cZappedFiles::current(published);
        }
    }

    // Runs the pending command asked for in the pending-deletes window while it waits, on all its
    // rows, and checks the windows the command leaves open.
    void pendingCommand(frmPending* pending) {
        const QString caption = m_pendingCommand;
        m_pendingCommand.clear();
        QAbstractButton* button = nullptr;
        QAction* item = nullptr;
        for (QAction* a : pending->findChildren<QAction*>())
            if (a->text() == caption && a->isVisible()) item = a;
        // A command only the left bar offers is run with the bar shown.
        if (!item && !pending->QShortcutBar->isVisible()) {
            pending->genericMenuClick(QStringLiteral("Hide/Show Left Side Menu"));
            QApplication::processEvents();
        }
        for (PowerButton* b : pending->QBarButton)
            if (b->isVisible() && b->Caption() == caption) button = b;
        if (!button && !item) return;
        const QString context = m_context;
        m_context += QStringLiteral(" > ") + caption;
        QList<QPointer<QWidget>> before;
        for (QWidget* w : topLevels()) before << w;
        pending->genericMenuClick(QStringLiteral("Select All Pending Delete Files"));
        if (button) button->click();
        else item->trigger();
        QApplication::processEvents();
        m_reached.insert(caption);
        for (QWidget* w : topLevels()) {
            if (met(before, w) || qobject_cast<QMenu*>(w)) continue;
            QPointer<QWidget> keep(w);
            inspect(w, m_context + QStringLiteral(" - ") + w->windowTitle());
            if (keep) keep->close();
        }
        if (pending) inspect(pending, m_context);
        m_context = context;
    }

    // The whole walk at one screen size; every offence is reported at once.
    // The main window shown at a screen size.
    // Under a window manager (KAVRIX_SHOTS_WM, on a screen of that size) the window is maximised
    // and lays out in the client area the manager leaves it.
    void showMain(int width, int height) {
        m_size = QStringLiteral("%1x%2").arg(width).arg(height);
        if (!m_loaded) load();
        win->startUpInProgress(false);
        win->setMainFormFeatures();
        win->QTimerCtl->stop();
        win->frmResize(true);
        if (qEnvironmentVariableIsSet("KAVRIX_SHOTS_WM")) {
            win->showMaximized();
            // The manager answers in its own time: the size is taken once it holds still.
            QSize last;
            for (int i = 0; i < 40 && (win->size() != last || i < 4); ++i) {
                last = win->size();
                QTest::qWait(50);
            }
            m_size += QStringLiteral(" managed %1x%2").arg(win->width()).arg(win->height());
        } else {
            win->show();
            win->resize(width, height);
        }
        win->loadAppWaiting(QStringLiteral("test"));
        QApplication::processEvents();
    }

    // The window's full load, once: the left bar and its buttons are drawn and checked with
    // every window.
    void load() {
        LeftBarTest::load();
        m_loaded = true;
    }

    void walk(int width, int height) {
        load();
        showMain(width, height);
        ShowWindows backend(*this);
        DialogService::BackendOverride over(backend);

        m_context = QStringLiteral("Home");
        inspect(win.get(), m_context);
        const auto& def = MainMenuDefinition::groups();
        for (int g = 0; g < static_cast<int>(def.size()); ++g) {
            if (contextGroup(g)) continue;
            for (int i : shownItems(g)) {
                const QString caption = MainMenuDefinition::command(g, i);
                backHome();
                runItem(g, i, QString());
                contextItems(caption, [&] {
                    backHome();
                    runItem(g, i, QString());
                });
                if (!CaptionTables::searchCaption(caption)) continue;
                // The search's results, and what their menus reach.
                backHome();
                m_context = caption + QStringLiteral(" - results");
                if (!search(caption)) continue;
                finished();
                inspect(win.get(), m_context);
                lastSideRowClicked();
                contextItems(m_context, [&] {
                    backHome();
                    search(caption);
                });
                if (caption == QLatin1String("File Finder")) fileToolsOfEachKind(caption);
                firstOpenedPanels(caption);
            }
        }
        pendingCommands();
        backHome();
        // Every caption the dispatcher knows is reached by some menu item.
        QStringList known;
        for (const auto& r : CaptionTables::kSearchCaptions) known << QString::fromLatin1(traitsOf(r.operation).caption);
        for (const auto& r : CaptionTables::kDirectDisplays) known << QString::fromLatin1(traitsOf(r.operation).caption);
        for (const auto& r : CaptionTables::kPlainCaptions) known << QString::fromLatin1(r.caption);
        for (const QString& c : known)
            EXPECT_TRUE(m_reached.contains(c) || notWalked().contains(c) || notShown().contains(c)) << "no menu reaches " << c.toStdString();
        noOffences();
        std::cout << m_windows << " windows checked at " << m_size.toStdString() << std::endl;
    }

    // Every offence fails; each is named once, as it reads whatever the run.
    void noOffences() {
        QStringList fresh;
        for (const QString& o : m_offences)
            if (const QString key = normalised(o); !fresh.contains(key)) fresh << key;
        EXPECT_TRUE(fresh.isEmpty()) << m_windows << " windows checked, " << fresh.size() << " offences:\n"
                                     << fresh.join(QLatin1Char('\n')).toStdString();
    }

    // An offence without what changes from run to run: the fixture's folder, timings, pixel counts.
    QString normalised(QString o) const {
        o.replace(QRegularExpression(QStringLiteral("/tmp/kavrix-test-[A-Za-z0-9]+")), QStringLiteral("<dir>"));
        o.replace(dir.path(), QStringLiteral("<dir>"));
        o.replace(QRegularExpression(QStringLiteral("\\d+\\.\\d+")), QStringLiteral("N"));
        o.replace(QRegularExpression(QStringLiteral(": (needs|at) [^\n]*$")), QString());
        o.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return o;
    }
    TestDir dir;
    // The zip helper and the image library the program makes at start: the unzip window lists
    // the archive's members, the image viewer draws the picture.
    cZipWork zipWork;
    ScopedPublish<cZipWork> zipWorkPublished{&zipWork};
    ImageLibrary images;
    ScopedPublish<ImageLibrary> imagesPublished{&images};
    // The Office reader the Word search asks whether a file is a document.
    cOfficeDoc office;
    ScopedPublish<cOfficeDoc> officePublished{&office};
    QString m_shots;
    QString m_size;
    QString m_context;
    QString m_pendingCommand;  // the pending-deletes command to run once its window waits
    bool m_loaded = false;
    int m_windows = 0;
    QStringList m_offences;
    QSet<QString> m_reached;
};

// The offscreen platform draws with the fonts the system installs, as a desktop does.
TEST_F(WindowLayout, FontsAreTheSystemFonts) {
    const QStringList families = QFontDatabase::families();
    EXPECT_TRUE(families.contains(QStringLiteral("DejaVu Sans")) || families.contains(QStringLiteral("Liberation Sans")))
        << families.join(QStringLiteral(", ")).toStdString();
    const QString used = QFontInfo(QApplication::font()).family();
    EXPECT_TRUE(used.startsWith(QLatin1String("DejaVu")) || used.startsWith(QLatin1String("Liberation"))) << used.toStdString();
}

// scripts/shots.sh runs the walks for the pictures.
TEST_F(WindowLayout, EveryWindowAt1024x768) { walk(1024, 768); }

TEST_F(WindowLayout, EveryWindowAt1920x1080) { walk(1920, 1080); }

// The client areas a window manager leaves a maximised window on those screens (its title bar,
// a panel).
TEST_F(WindowLayout, EveryWindowAt1024x740) { walk(1024, 740); }

TEST_F(WindowLayout, EveryWindowAt1920x1050) { walk(1920, 1050); }

// The options panel's tabs over the window's full load: the Default Tools palette holds every
// command button of the left bar, the list the Default Tools.
TEST_F(WindowLayout, OptionsTabsOverTheLoadedWindow) {
    tools({{0, QStringLiteral("Display Folder Structure with Storage Totals"), QStringLiteral("dudesearching")},
           {1, QStringLiteral("Cleanup Common Wasted Space"), QStringLiteral("options")},
           {2, QStringLiteral("File Finder"), QStringLiteral("dudesearching")}});
    load();
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        showMain(size.width(), size.height());
        m_offences.clear();
        runItem(MainMenuDefinition::ProgramFunctions, 0, QStringLiteral("loaded"));
        ASSERT_TRUE(win->cOptions);
        EXPECT_TRUE(m_offences.isEmpty()) << m_offences.join(QLatin1Char('\n')).toStdString();
        EXPECT_GE(m_windows, 5);
        backHome();
    }
}

// A window manager leaves the maximised window less than the screen (its title bar, a panel):
// the panes that lay out from the main window's client area, at such client sizes.
TEST_F(WindowLayout, ClientAreaPanesAtManagedSizes) {
    load();
    ShowWindows backend(*this);
    DialogService::BackendOverride over(backend);
    for (const QSize size : {QSize(1024, 740), QSize(1920, 1050)}) {
        showMain(size.width(), size.height());
        m_offences.clear();
        backHome();
        inspect(win.get(), QStringLiteral("Home"));
        runItem(MainMenuDefinition::ProgramFunctions, 0, QString());
        ASSERT_TRUE(win->cOptions);
        for (const auto& r : CaptionTables::kSearchCaptions) {
            const char* caption = traitsOf(r.operation).caption;
            if (!searchedAs(caption).isEmpty()) inspect(win.get(), QString::fromLatin1(caption) + QStringLiteral(" - results"));
        }
        noOffences();
    }
}

// Options opened after a result pane was closed (which gives the bottom band back its designed
// height), then the window resized as a window manager does once it is shown: the bottom band
// holds the panel's three buttons whole, above the status line.
TEST_F(WindowLayout, OptionsButtonsAfterAResultAndAResize) {
    load();
    const QSize sizes[] = {QSize(1024, 740), QSize(1920, 1050)};
    for (int k = 0; k < 2; ++k) {
        showMain(sizes[k].width(), sizes[k].height());
        ASSERT_FALSE(searchedAs("File Finder").isEmpty());
        backHome();
        m_offences.clear();
        runItem(MainMenuDefinition::ProgramFunctions, 0, QStringLiteral("after results"));
        ASSERT_TRUE(win->cOptions);
        const QSize other = sizes[1 - k];
        win->resize(other);
        QApplication::processEvents();
        m_size = QStringLiteral("%1x%2").arg(other.width()).arg(other.height());
        inspect(win.get(), QStringLiteral("after results, resized"));
        EXPECT_TRUE(m_offences.isEmpty()) << m_offences.join(QLatin1Char('\n')).toStdString();
        const QRect band = win->QWinBottom->geometry();
        EXPECT_TRUE(win->QWinBottom->isVisible());
        EXPECT_LE(band.bottom(), win->QgoldBottom->geometry().top() - 1);
        for (const char* caption : {"Apply", "Apply for Session Only", "Close"}) {
            QPushButton* b = nullptr;
            for (QPushButton* c : win->QWinBottom->findChildren<QPushButton*>())
                if (c->isVisible() && c->text() == QLatin1String(caption)) b = c;
            ASSERT_TRUE(b) << caption;
            EXPECT_TRUE(win->QWinBottom->rect().contains(b->geometry())) << caption;
        }
        backHome();
    }
}

// The generic and the pending-deletes windows draw their menus in the office look: the designed
// border, separator and selection-border colours, check fills and font, under the session's
// colours.
TEST_F(WindowLayout, MenusWearTheOfficeLook) {
    const QStringList designed = {QStringLiteral("#8a877b"), QStringLiteral("#c5c3b8"), QStringLiteral("#93a070"),
                                  QStringLiteral("#edece1"), QStringLiteral("Tahoma")};
    class Pending : public DialogBackend {
    public:
        std::optional<QString> answer(const DialogRequest& request) override {
            if (auto* d = qobject_cast<frmPending*>(request.dialog); d && request.kind == DialogRequest::Kind::Window) {
                sheet = d->QMenuBarCtl->styleSheet();
                for (QMenu* m : d->QGenericMenu) sheets << m->styleSheet();
            }
            return QStringLiteral("close");
        }
        bool showsWindows() const override { return false; }
        QString sheet;
        QStringList sheets;
    } pending;
    load();
    showMain(1024, 768);
    std::unique_ptr<cZappedFiles>& list = ProcessObjects::instance().zappedFiles;
    if (!list) list = std::make_unique<cZappedFiles>();
    cZappedFiles* const published = cZappedFiles::current();
    cZappedFiles::current(list.get());
    list->zapFile(dir.path("searched/notes.txt"), QStringLiteral("Manual Delete"), QString());
    {
        DialogService::BackendOverride over(pending);
        win->allowNoMenuClick(false);
        win->menuProcess(QStringLiteral("Show Pending Deletes"));
        QApplication::processEvents();
    }
    cZappedFiles::current(published);
    ASSERT_FALSE(pending.sheet.isEmpty());
    for (const QString& part : designed) EXPECT_TRUE(pending.sheet.contains(part)) << part.toStdString() << "\n" << pending.sheet.toStdString();
    for (const QString& sheet : pending.sheets) EXPECT_EQ(sheet, pending.sheet);

    backHome();
    ASSERT_TRUE(search(QStringLiteral("File Finder")));
    for (int r = 1; r < win->Grid(1)->Rows(); ++r)
        if (win->Grid(1)->TextMatrix(r, 1) == QLatin1String("notes.txt")) selectRow(r);
    win->allowNoMenuClick(false);
    const auto& tools = MainMenuDefinition::groups()[MainMenuDefinition::FileTools].items;
    for (int i = 0; i < static_cast<int>(tools.size()); ++i)
        if (MainMenuDefinition::command(MainMenuDefinition::FileTools, i) == QLatin1String("View Text"))
            win->menuItems(MainMenuDefinition::FileTools)[i]->trigger();
    QApplication::processEvents();
    QMenuBar* bar = nullptr;
    for (QWidget* w : topLevels())
        if (w->inherits("frmGeneric")) bar = w->findChild<QMenuBar*>();
    ASSERT_TRUE(bar);
    for (const QString& part : designed) EXPECT_TRUE(bar->styleSheet().contains(part)) << part.toStdString();
    for (QWidget* w : topLevels())
        if (w->inherits("frmGeneric")) w->close();
    QApplication::processEvents();
}

// The synchronisation commands show the pictures their windows give them: the pane's closer and
// help, and the chooser's help, a picture button that draws only its Picture.
TEST_F(WindowLayout, SyncCommandsShowTheirPictures) {
    class Chooser : public DialogBackend {
    public:
        std::optional<QString> answer(const DialogRequest& request) override {
            if (auto* d = qobject_cast<frmTools*>(request.dialog); d && request.kind == DialogRequest::Kind::Window) {
                title = d->windowTitle();
                d->show();
                QApplication::processEvents();
                help = d->CommandCtl(2)->Picture().toImage();
                offences = LayoutCheck::offences(d, title);
            }
            return QStringLiteral("close");
        }
        bool showsWindows() const override { return false; }
        QString title;
        QImage help;
        QStringList offences;
    } chooser;
    load();
    showMain(1024, 768);
    backHome();
    ASSERT_TRUE(search(QStringLiteral("Synchronize Folder Structures")));
    auto* pane = dynamic_cast<cSynchronize*>(win->cSynchronize.get());
    ASSERT_TRUE(pane);
    for (int k : {1, 3}) EXPECT_FALSE(win->CommandCtl(k)->icon().isNull()) << win->CommandCtl(k)->text().toStdString();
    {
        DialogService::BackendOverride over(chooser);
        pane->MenuClick(QStringLiteral("Synchronize"));
    }
    ASSERT_EQ(chooser.title, QStringLiteral("Synchronization Options"));
    EXPECT_FALSE(chooser.help.isNull());
    EXPECT_TRUE(chooser.help == win->QiconImages24->picture(QStringLiteral("bluehelp")).toImage());
    EXPECT_TRUE(chooser.offences.isEmpty()) << chooser.offences.join(QLatin1Char('\n')).toStdString();
}

// Result windows once seen with clipped or covered captions, after their search on the fixture:
// the controls that were at fault.
TEST_F(WindowLayout, SearchResultsShowTheirCaptions) {
    const struct {
        const char* search;
        const char* control;
    } cases[] = {
        {"Find Empty Folders", "CommandCtl("},  // buttons side by side
        // The heading under the buttons and over the grids, the footer counts over the next icon.
        {"File Finder", "LabelCtl("},
        {"File Finder", "Grid(1): overlaps"},
        {"Synchronize Folder Structures", "LabelCtl("},
        {"Find Files by Type", "LabelCtl("},
        {"Find Files by Type", "Grid(1): overlaps"},
        {"Display Folder Structure with Storage Totals", "LabelCtl("},
        {"Display Folder Structure with Storage Totals", "Grid(1): overlaps"},
        {"Find Duplicate Files", "LabelCtl("},
        {"Find Duplicate Files", "Grid(1): overlaps"},
    };
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        showMain(size.width(), size.height());
        for (const auto& c : cases) {
            const QString name = searchedAs(c.search);
            ASSERT_FALSE(name.isEmpty()) << c.search;
            QStringList found;
            for (const QString& o : LayoutCheck::offences(win.get(), name))
                if (o.startsWith(name + QStringLiteral(": ") + QLatin1String(c.control))) found << o;
            EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
        }
    }
}

// The duplicates' sets grid shows its totals without scrolling: the split makes room for them,
// and the file grid's summary strip keeps its three totals in view.
TEST_F(WindowLayout, SplitShowsTheSetsGridsTotals) {
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        showMain(size.width(), size.height());
        const QString name = searchedAs("Find Duplicate Files");
        ASSERT_FALSE(name.isEmpty());
        ASSERT_TRUE(win->Grid.exists(2)) << name.toStdString();
        GridView* left = win->Grid(2);
        int column = -1;
        for (int col = 0; col < left->model()->columnCount(); ++col)
            if (left->model()->headerData(col, Qt::Horizontal).toString() == QLatin1String("Size")) column = col;
        ASSERT_GE(column, 0) << name.toStdString();
        const int right = left->columnViewportPosition(column) + left->columnWidth(column);
        EXPECT_LE(right, left->viewport()->width()) << name.toStdString();
        EXPECT_EQ(left->horizontalScrollBar()->value(), 0) << name.toStdString();
        for (const QString& o : LayoutCheck::offences(win.get(), name))
            EXPECT_FALSE(o.contains(QLatin1String("Size")) || o.contains(QLatin1String("Pic(1)"))) << o.toStdString();
        PictureBox* strip = win->pic(1);
        EXPECT_GE(widthTw(strip), cResultPane::kStripTotalsWidth - 15) << name.toStdString() << " strip";
        EXPECT_LE(strip->geometry().right(), strip->parentWidget()->width()) << name.toStdString() << " strip";
    }
}

// The type table and the folder grid stand 3900 twips wide whatever their columns take (they
// scroll); the file grid takes the rest from 3990, and the summary strip lies under the file
// grid alone, never under the grid on the left.
TEST_F(WindowLayout, TypeTableAndFolderGridKeepTheirWidth) {
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        showMain(size.width(), size.height());
        for (const char* search : {"Find Files by Type", "Display Folder Structure with Storage Totals"}) {
            const QString name = searchedAs(search);
            ASSERT_FALSE(name.isEmpty()) << search;
            ASSERT_TRUE(win->Grid.exists(2)) << name.toStdString();
            GridView* left = win->Grid(2);
            GridView* files = win->Grid(1);
            PictureBox* strip = win->pic(1);
            const int w = pixelsToTwips(win->QWinChild->contentsRect().width());
            EXPECT_EQ(leftTw(left), 0) << name.toStdString();
            EXPECT_EQ(widthTw(left), 3900) << name.toStdString();
            EXPECT_EQ(leftTw(files), 3990) << name.toStdString();
            EXPECT_NEAR(widthTw(files), w - 3990, 15) << name.toStdString();
            EXPECT_EQ(leftTw(strip), leftTw(files)) << name.toStdString();
            EXPECT_EQ(widthTw(strip), widthTw(files)) << name.toStdString();
            EXPECT_GE(strip->geometry().left(), left->geometry().right()) << name.toStdString();
        }
    }
}

// Every tab of the criteria panel's strip shows its whole caption without scrolling, with the
// NTFS owner tab offered, at the screen sizes the walks use. In a window too narrow for the row
// (the work area's smallest width) the strip's scroll buttons stand in view, no page over them.
TEST_F(WindowLayout, CriteriaTabsShowEveryCaption) {
    sessionOptions().showNTOwnership(true);
    load();
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080), QSize(800, 600)}) {
        showMain(size.width(), size.height());
        const bool narrow = size.width() < 1024;
        for (const char* caption : {"Find Duplicate Files", "File Finder", "Display Folder Structure with Storage Totals"}) {
            backHome();
            win->allowNoMenuClick(false);
            win->menuProcess(QString::fromLatin1(caption));
            QApplication::processEvents();
            auto* panel = dynamic_cast<cSelectOps*>(win->cSelectOps.get());
            ASSERT_TRUE(panel) << caption;
            QTabBar* strip = panel->controls().tabCriteria;
            const QString name = QString::fromLatin1(caption) + QStringLiteral(" tabs @") + m_size;
            if (!m_shots.isEmpty()) LayoutCheck::shot(win.get(), m_shots, name);
            ASSERT_TRUE(strip->isVisible()) << name.toStdString();
            EXPECT_EQ(strip->tabText(strip->count() - 1), QStringLiteral("Search Owner")) << name.toStdString();
            for (const PictureBox* page : panel->controls().picPage)
                EXPECT_FALSE(page->isVisible() && page->geometry().intersects(strip->geometry())) << name.toStdString();
            const QList<QToolButton*> scroll = strip->findChildren<QToolButton*>();
            if (narrow) {
                // The longest row does not fit: it scrolls by buttons inside the strip.
                if (strip->sizeHint().width() <= strip->width()) continue;
                ASSERT_FALSE(scroll.isEmpty()) << name.toStdString();
                for (const QToolButton* b : scroll) {
                    EXPECT_TRUE(b->isVisible()) << name.toStdString();
                    EXPECT_TRUE(strip->rect().contains(b->geometry())) << name.toStdString();
                }
                continue;
            }
            for (int t = 0; t < strip->count(); ++t) {
                QStyleOptionTab tab;
                tab.initFrom(strip);
                tab.rect = strip->tabRect(t);
                tab.text = strip->tabText(t);
                tab.icon = strip->tabIcon(t);
                tab.iconSize = strip->iconSize();
                tab.shape = strip->shape();
                const QRect text = strip->style()->subElementRect(QStyle::SE_TabBarTabText, &tab, strip);
                const std::string what = name.toStdString() + " " + tab.text.toStdString();
                // Across: the strip is the row's height, the pages below hiding the tabs' foot.
                EXPECT_TRUE(tab.rect.left() >= 0 && tab.rect.right() <= strip->rect().right()) << what;
                EXPECT_LE(strip->fontMetrics().horizontalAdvance(tab.text), text.width()) << what;
                EXPECT_FALSE(tab.icon.isNull()) << what;
            }
            // No scroll buttons: nothing is out of view.
            for (const QToolButton* b : scroll) EXPECT_FALSE(b->isVisible()) << name.toStdString();
        }
    }
}

// Texts once seen cut, each in the state it was seen in, at the screen sizes of the walks and the
// 1600 by 1000 of a day of use: the window's check finds none of them.
// A resize after a synchronisation study lays its three grids out: the difference grid, narrow
// beside the side grids, shows its heading whole above rows that need its scroll bar, and the
// strips under the narrower side grids keep their labels.
TEST_F(WindowLayout, SynchronisationDifferenceHeadingShowsWhole) {
    for (int i = 0; i < 60; ++i) dir.file(QStringLiteral("L/left %1.txt").arg(i), "left");
    for (const QSize size : {QSize(1024, 768), QSize(1600, 1000)}) {
        showMain(size.width(), size.height());
        const QString name = searchedAs("Synchronize Folder Structures");
        ASSERT_FALSE(name.isEmpty());
        const QSize shown = win->size();
        win->resize(shown.width() - 16, shown.height());
        QApplication::processEvents();
        win->resize(shown);
        QApplication::processEvents();
        ASSERT_TRUE(win->Grid.exists(3));
        GridView* difference = win->Grid(3);
        ASSERT_TRUE(difference->isVisible()) << name.toStdString();
        EXPECT_EQ(difference->TextMatrix(0, 0), QStringLiteral("Difference"));
        EXPECT_TRUE(difference->verticalScrollBar()->isVisible()) << name.toStdString();
        if (!m_shots.isEmpty()) LayoutCheck::shot(win.get(), m_shots, name + QStringLiteral(" three grids"));
        const QStringList found = LayoutCheck::offences(win.get(), name);
        EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    }
}

// The file explorer on an empty folder lists no file: its grid's headings, named for the folder's
// listing, show whole all the same.
TEST_F(WindowLayout, ExplorerOnAnEmptyFolderShowsItsHeadings) {
    for (const QSize size : {QSize(1024, 768), QSize(1600, 1000)}) {
        showMain(size.width(), size.height());
        backHome();
        sessionOptions().defaultFolderPath(dir.path("searched/empty one"));
        win->allowNoMenuClick(false);
        win->menuProcess(QStringLiteral("Kavrix File Explorer"));
        QApplication::processEvents();
        ASSERT_TRUE(win->cExplorer);
        ASSERT_TRUE(win->Grid.exists(1));
        EXPECT_EQ(win->Grid(1)->Rows(), 1);
        const QString name = QStringLiteral("Kavrix File Explorer on an empty folder @") + m_size;
        if (!m_shots.isEmpty()) LayoutCheck::shot(win.get(), m_shots, name);
        const QStringList found = LayoutCheck::offences(win.get(), name);
        EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    }
}

// The empty folders' tree names a deep folder of a long name whole: the tree scrolls sideways to it.
TEST_F(WindowLayout, EmptyFoldersTreeShowsWholeNames) {
    dir.folder("searched/an empty folder of a name longer than its tree is wide/and one more below it");
    for (const QSize size : {QSize(1024, 768), QSize(1600, 1000)}) {
        showMain(size.width(), size.height());
        const QString name = searchedAs("Find Empty Folders");
        ASSERT_FALSE(name.isEmpty());
        QStringList found;
        for (const QString& o : LayoutCheck::offences(win.get(), name))
            if (o.contains(QLatin1String("shortened"))) found << o;
        EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    }
}

// A name far longer than its column (250 bytes) widens the file list's name column only into the
// room the grid has: the other columns stay in sight, and a shorter long name shows whole where
// the grid has room for it.
TEST_F(WindowLayout, LongNamesLeaveTheOtherColumnsInSight) {
    dir.file(QStringLiteral("searched/long/") + QString(246, QLatin1Char('n')) + QStringLiteral(".txt"), "long");
    dir.file("searched/long/a name somewhat longer than its column was designed for.txt", "long");
    for (const QSize size : {QSize(1024, 768), QSize(1600, 1000)}) {
        showMain(size.width(), size.height());
        const QString name = searchedAs("File Finder");
        ASSERT_FALSE(name.isEmpty());
        GridView* files = win->Grid(1);
        ASSERT_TRUE(files);
        for (int r = 1; r < files->Rows(); ++r) {
            if (!files->TextMatrix(r, 1).startsWith(QLatin1String("nnnn"))) continue;
            files->Row(r);
            files->scrollTo(files->model()->index(r - 1, 1));
        }
        QApplication::processEvents();
        const QStringList found = LayoutCheck::offences(win.get(), name);
        EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    }
}

// The criteria panel's date fields, opened as a user opens them, show their whole dates beside
// their buttons; the pattern page's list of file types shows each type's whole name.
TEST_F(WindowLayout, DateFieldsAndFileTypesShowWhole) {
    for (const QSize size : {QSize(1024, 768), QSize(1600, 1000)}) {
        showMain(size.width(), size.height());
        backHome();
        win->allowNoMenuClick(false);
        win->menuProcess(QStringLiteral("File Finder"));
        QApplication::processEvents();
        auto* panel = dynamic_cast<cSelectOps*>(win->cSelectOps.get());
        ASSERT_TRUE(panel);
        const SelectOpsControls& k = panel->controls();
        QTabBar* tabs = k.tabCriteria;
        auto openTab = [&](const char* caption) {
            for (int t = 0; t < tabs->count(); ++t)
                if (tabs->tabText(t) == QLatin1String(caption)) QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(t).center());
            QApplication::processEvents();
        };
        openTab("File Types/Extensions");
        QString name = QStringLiteral("File Finder types @") + m_size;
        if (!m_shots.isEmpty()) LayoutCheck::shot(win.get(), m_shots, name);
        QStringList found = LayoutCheck::offences(win.get(), name);
        openTab("Select Dates");
        for (QRadioButton* option : {k.optAccessedRange.data(), k.optAccessedQuick[3].data(), k.optModifiedRange.data(), k.optModifiedQuick[3].data()})
            QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
        for (size_t g : {size_t(0), size_t(2)}) {
            k.dtpDateTo[g]->setDate(QDate(2026, 12, 28));
            QTest::mouseClick(k.cmdDateRange[g], Qt::LeftButton);
        }
        QApplication::processEvents();
        ASSERT_TRUE(k.dtpDateFrom[0]->isVisible() && k.dtpDateTo[2]->isVisible());
        name = QStringLiteral("File Finder dates @") + m_size;
        if (!m_shots.isEmpty()) LayoutCheck::shot(win.get(), m_shots, name);
        found << LayoutCheck::offences(win.get(), name);
        EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    }
}

// The system information panels in the main window at the size it restores to (800 pixels wide,
// the least work area its layout is drawn for): the column of buttons beside the grid stays on
// the panel, each caption whole.
TEST_F(WindowLayout, SystemInformationPanelsAtTheRestoredSize) {
    load();
    ShowWindows backend(*this);
    DialogService::BackendOverride over(backend);
    showMain(800, 600);
    for (const char* caption : {"Application Statistics", "Display File Associations", "Identify System Protected Files",
                                "Identify Registered Shared DLLs", "Display Active Processes", "Display Drive(s) Information",
                                "Identify Special Folders", "Remove Applications"}) {
        backHome();
        m_offences.clear();
        win->allowNoMenuClick(false);
        win->menuProcess(QString::fromLatin1(caption));
        QApplication::processEvents();
        inspect(win.get(), QString::fromLatin1(caption));
        EXPECT_TRUE(m_offences.isEmpty()) << m_offences.join(QLatin1Char('\n')).toStdString();
    }
}

// The files-by-type result with the program's table of file types: the type list's names and
// the file list's types show as far as their grids have room, every column in sight.
TEST_F(WindowLayout, FileTypesWithTheirDescriptions) {
    cFileAssociations types;
    types.doCommonFiles();
    const ScopedPublish<cFileAssociations> published(&types);
    for (const QSize size : {QSize(1024, 768), QSize(1600, 1000)}) {
        showMain(size.width(), size.height());
        const QString name = searchedAs("Find Files by Type");
        ASSERT_FALSE(name.isEmpty());
        const QStringList found = LayoutCheck::offences(win.get(), name);
        EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    }
}

