// The move, copy and archive dialog made by class name over the real main window, its files
// handed over through the main window's selected-files list as a result pane does.
#include "shell/MainWindowFixture.h"
#include "core/ProcessContext.h"
#include "core/cCommon.h"
#include "core/cResource.h"
#include "core/cSessionOptions.h"
#include "files/SelectedFilesList.h"
#include "files/cZappedFiles.h"
#include "files/cZipWork.h"
#include "platform/ArchiveMaker.h"
#include "platform/FileTransfer.h"
#include "support/MappedWriter.h"
#include "support/TestEnv.h"
#include "support/LayoutCheck.h"
#include "support/ProcessContextOverride.h"
#include "ui/controls/Twips.h"
#include <QTimer>
#include "core/DoEvents.h"
#include "platform/DialogService.h"
#include "platform/ZipEngine.h"
#include "platform/widgets/FolderTreeView.h"
#include "shell/FunctionFactory.h"
#include "shell/MainPaneServices.h"
#include "shell/ProcessObjects.h"
#include "support/TestDir.h"
#include "support/TestSettings.h"
#include "support/widgets/Trigger.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/ScreenPointer.h"
#include <QProgressBar>
#include "ui/viewers/cSharedFunctions.h"
#include "ui/windows/frmMoveCopy.h"
#include "ui/host/FormHost.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/VbColor.h"
#include "ui/generic/frmGeneric.h"
#include "ui/viewers/frmMediaPlayer.h"
#include "ui/windows/frmMoveCopyTool.h"
#include "ui/windows/frmPending.h"
#include "core/AppState.h"
#include <QAbstractEventDispatcher>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

class MoveCopyWindowTest : public MainWindowTest {
protected:
    void TearDown() override {
        if (window) delete window.data();
        tool.reset();
        MainWindowTest::TearDown();
    }
    // The files as the list holds them, each of `size` bytes there.
    frmMoveCopy& open(const QString& kind, const QStringList& names, qint64 size = 1) {
        SelectedFilesList* list = win->selectedFilesList();
        list->dimSelectedFiles(static_cast<qint32>(names.size()));
        for (const QString& n : names) {
            const QString full = dir.file(n, n.toUtf8());
            const QString folder = full.left(full.lastIndexOf(QLatin1Char('/')) + 1);
            list->addFileToSelectedFiles(0, 0, 0, size, 0, full.mid(folder.size()), folder, QString(), QString(), QStringLiteral("Document"));
        }
        tool = std::dynamic_pointer_cast<frmMoveCopyTool>(FunctionFactory::make(QStringLiteral("frmMoveCopy")));
        if (!tool || !tool->window()) throw std::runtime_error("frmMoveCopy is not made by name");
        window = tool->window();
        tool->Tag(kind);
        tool->DesignForm(kind);
        tool->Move(1000, 1500, 14000, 7000);
        window->show();
        return *window;
    }
    // The unzip kind over the archive `file` of `folder` (ending in "/"), shown at the window's
    // test place and size unless `placed` is false.
    frmMoveCopy& openUnzip(const QString& folder, const QString& file, bool placed = true) {
        tool = std::dynamic_pointer_cast<frmMoveCopyTool>(FunctionFactory::make(QStringLiteral("frmMoveCopy")));
        if (!tool || !tool->window()) throw std::runtime_error("frmMoveCopy is not made by name");
        window = tool->window();
        const QString kind = QStringLiteral("Select Target Folder for Unzip Operation");
        tool->Tag(kind);
        tool->assignedPath(folder);
        tool->assignedFile(file);
        tool->DesignForm(kind);
        if (placed) tool->Move(1000, 1500, 14000, 7000);
        window->show();
        return *window;
    }
    TestDir dir;
    std::shared_ptr<frmMoveCopyTool> tool;
    QPointer<frmMoveCopy> window;
};

TEST_F(MoveCopyWindowTest, KindsGiveTheirCaptionsAndButtons) {
    struct Case {
        const char* kind;
        const char* caption;
        const char* process;
        bool functionPanel;
        const char* instructions;
    };
    const Case cases[] = {
        {"MoveCopy", "Move, Copy, or Archive Files", "Process File Copy", true,
         "Select either the Move, Copy, or Archive Function.  Choose the target location and press the Process Button.  All Selected files "
         "will be processed to the target location."},
        {"Move Pending", "Move Pending Delete Files", "Process Move Files", false,
         "Choose the target location and press the Process Button.  All Selected files will be moved to the target location."},
        {"Archive Pending", "Archive Pending Delete Files", "Process Archive Files", false,
         "Choose the target location and press the Process Button.  All Selected files will be processed to the target location and "
         "removed from their original location."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        frmMoveCopy& w = open(QLatin1String(c.kind), {QStringLiteral("src/a.txt"), QStringLiteral("src/b.txt")});
        EXPECT_EQ(w.windowTitle(), QLatin1String(c.caption));
        EXPECT_EQ(w.CommandCtl[0]->Caption(), QLatin1String(c.process));
        EXPECT_EQ(w.pic[1]->isVisibleTo(&w), c.functionPanel);
        EXPECT_EQ(w.Grid[0]->Rows(), 3);
        EXPECT_EQ(w.Check1[1]->isChecked(), !c.functionPanel);
        EXPECT_EQ(w.Label[5]->Caption().toStdString(), c.instructions);
        // The existing-files heading stands under the function panel, or at the panel's top.
        EXPECT_EQ(topTw(w.Label[3]), c.functionPanel ? topTw(w.pic[1]) + heightTw(w.pic[1]) + 90 : 90);
        delete window.data();
    }
}

TEST_F(MoveCopyWindowTest, ProcessCopiesIntoTheChosenFolderAndShowsTheResult) {
    frmMoveCopy& w = open(QStringLiteral("MoveCopy"), {QStringLiteral("src/a.txt"), QStringLiteral("src/b.txt")});
    const QString target = dir.folder("out");
    w.EX_OnAfterNodeSelect(target);
    w.CommandCtl_Click(0);
    EXPECT_EQ(dir.read("out/a.txt"), "src/a.txt");
    EXPECT_EQ(dir.read("out/b.txt"), "src/b.txt");
    EXPECT_EQ(w.Label[5]->Caption(), QStringLiteral("Operation Completed"));
    EXPECT_EQ(w.CommandCtl[1]->Caption(), QStringLiteral("Close"));
    EXPECT_FALSE(w.Grid[0]->isVisibleTo(&w));
    EXPECT_EQ(w.Grid[1]->Rows(), 3);
}

TEST_F(MoveCopyWindowTest, CreateNewFolderTakesNestedNamesAndRefusesDotParts) {
    frmMoveCopy& w = open(QStringLiteral("MoveCopy"), {QStringLiteral("src/a.txt")});
    w.EX_OnAfterNodeSelect(dir.folder("out"));
    DialogService::instance().addAnswer(QStringLiteral("Enter folder Name!"), QStringLiteral("New\\Sub"));
    w.CommandCtl_Click(2);
    EXPECT_TRUE(dir.exists("out/New/Sub"));
    EXPECT_TRUE(w.changed());
    DialogService::instance().addAnswer(QStringLiteral("Enter folder Name!"), QStringLiteral("../x"));
    DialogService::instance().addAnswer(QStringLiteral("Folder Name Invalid: "), QStringLiteral("OK"));
    w.CommandCtl_Click(2);
    EXPECT_FALSE(dir.exists("out/New/x"));
    EXPECT_TRUE(w.CommandCtl[2]->isEnabled());
}

// Runs `step` once the dialog waits for the user: its collision panel or archive-name panel shows.
static void onNextWait(frmMoveCopy& w, std::function<void(frmMoveCopy&)> step) {
    auto* poll = new QTimer(&w);
    poll->setInterval(10);
    QPointer<frmMoveCopy> keep(&w);
    QObject::connect(poll, &QTimer::timeout, &w, [keep, step, poll] {
        if (!keep || (keep->pic[4]->isHidden() && keep->pic[6]->isHidden())) return;
        poll->stop();
        poll->deleteLater();
        step(*keep);
    });
    poll->start();
}

TEST_F(MoveCopyWindowTest, ArchiveThroughTheNamePanelAndItsCancel) {
    cZipWork zip;
    ScopedPublish<cZipWork> published(ProcessContext::zipWork() ? ProcessContext::zipWork() : &zip);
    cZipWork::loadZipMessages();
    frmMoveCopy& w = open(QStringLiteral("MoveCopy"), {QStringLiteral("src/a.txt"), QStringLiteral("src/b.txt")});
    dir.file("out/old.zip", "z");
    dir.file("out/notes.txt", "n");
    w.EX_OnAfterNodeSelect(dir.path("out"));
    const auto listed = [&w] {
        QStringList names;
        for (int r = 1; r < w.Grid[1]->Rows(); ++r) names << w.Grid[1]->TextMatrix(r, 1);
        names.sort();
        return names.join(QLatin1Char(' '));
    };
    // The user's choice of function: archive shows the unticked delete box and the zip files only.
    ASSERT_TRUE(press(w, QStringLiteral("Archive (Zip)")));
    EXPECT_EQ(w.Label[3]->Caption().trimmed(), QStringLiteral("Existing Archive Files"));
    EXPECT_EQ(listed(), QStringLiteral("old.zip"));
    ASSERT_TRUE(press(w, QStringLiteral("Delete Files After Archiving")));
    EXPECT_TRUE(w.Check1[1]->isChecked());
    // Copy hides and clears it; archive again shows it unticked.
    ASSERT_TRUE(press(w, QStringLiteral("Copy")));
    EXPECT_TRUE(w.Check1[1]->isHidden());
    EXPECT_EQ(w.Label[3]->Caption().trimmed(), QStringLiteral("Existing Files"));
    EXPECT_EQ(listed(), QStringLiteral("notes.txt old.zip"));
    EXPECT_EQ(w.CommandCtl[0]->Caption(), QStringLiteral("Process File Copy"));
    // So does Move.
    ASSERT_TRUE(press(w, QStringLiteral("Archive (Zip)")));
    ASSERT_TRUE(press(w, QStringLiteral("Delete Files After Archiving")));
    ASSERT_TRUE(press(w, QStringLiteral("Move")));
    EXPECT_TRUE(w.Check1[1]->isHidden());
    EXPECT_FALSE(w.Check1[1]->isChecked());
    EXPECT_EQ(w.Label[3]->Caption().trimmed(), QStringLiteral("Existing Files"));
    EXPECT_EQ(listed(), QStringLiteral("notes.txt old.zip"));
    EXPECT_EQ(w.CommandCtl[0]->Caption(), QStringLiteral("Process Move Files"));
    ASSERT_TRUE(press(w, QStringLiteral("Archive (Zip)")));
    EXPECT_FALSE(w.Check1[1]->isHidden());
    EXPECT_FALSE(w.Check1[1]->isChecked());
    // Cancel in the name panel gives the dialog back for another try.
    onNextWait(w, [](frmMoveCopy& d) { EXPECT_TRUE(press(d, QStringLiteral("Cancel"))); });
    ASSERT_TRUE(press(w, QStringLiteral("Process Archive Files")));
    EXPECT_TRUE(w.pic[6]->isHidden());
    const std::pair<const char*, QWidget*> again[] = {
        {"Process Archive Files", w.CommandCtl[0]}, {"Cancel Operation", w.CommandCtl[1]}, {"Retain Source Path Information", w.Check1[0]},
        {"Delete Files After Archiving", w.Check1[1]}, {"Copy", w.Opt[1]}, {"Move", w.Opt[2]}, {"Archive (Zip)", w.Opt[3]},
        {"target folder tree", w.ex}, {"selected files", w.Grid[0]}, {"existing files", w.Grid[1]}, {"split bar", w.QSplitBar}};
    for (const auto& [name, control] : again) EXPECT_TRUE(control->isEnabled()) << name;
    EXPECT_FALSE(dir.exists("out/Archive.zip"));
    onNextWait(w, [](frmMoveCopy& d) {
        d.TextCtl[0]->setText(QStringLiteral("kept"));
        EXPECT_TRUE(press(d, QStringLiteral("Proceed")));
    });
    ASSERT_TRUE(press(w, QStringLiteral("Process Archive Files")));
    EXPECT_TRUE(dir.exists("out/kept.zip"));
    EXPECT_EQ(w.Label[5]->Caption(), QStringLiteral("Archive Operation Completed"));
    EXPECT_TRUE(w.Label[2]->Caption().startsWith(QStringLiteral("2 Files, totaling 2 Bytes... Compressed to ")));
    EXPECT_TRUE(dir.exists("src/a.txt"));  // "Delete Files After Archiving" was not ticked
    EXPECT_TRUE(w.Grid[0]->isHidden());
}

// Bytes deflate cannot shrink: the write of one such member takes many of the engine's callbacks.
static QByteArray incompressible(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

// Counts a widget's paint events while `when` holds (seen by the application, before the
// widget's own filters, which paint some bars themselves).
class PaintCounter : public QObject {
public:
    PaintCounter(const QWidget* widget, std::function<bool()> when, int& count) : m_widget(widget), m_when(std::move(when)), m_count(count) {
        QApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_widget && event->type() == QEvent::Paint && m_when()) ++m_count;
        return false;
    }

private:
    const QWidget* m_widget;
    std::function<bool()> m_when;
    int& m_count;
};

// The passes the message loop gets while a long call runs (`busy`), its own and not those nested
// in them, and the user's `stop`, which comes as input does: an event of the pass after the
// `at`-th. Counts, not times, so a slow machine passes alike.
class PassesWhile {
public:
    PassesWhile(std::function<bool()> busy, int at, std::function<void()> stop) {
        setDoEventsHook([this, busy = std::move(busy), at, stop = std::move(stop)] {
            if (!busy()) return;
            if (m_depth == 0) m_depth = DoEventsDepth();
            if (DoEventsDepth() != m_depth) return;
            if (stopped) return void(++passesFromStop);
            if (each) each();
            if (++passes == at && stop) QTimer::singleShot(0, QApplication::instance(), [this, stop] {
                stopped = true;
                stop();
            });
        });
    }
    ~PassesWhile() { setDoEventsHook({}); }
    PassesWhile(const PassesWhile&) = delete;
    PassesWhile& operator=(const PassesWhile&) = delete;

    int passes = 0;
    int passesFromStop = 0;  // the pass that delivered the stop included
    bool stopped = false;
    std::function<void()> each;  // at each pass counted before the stop

private:
    int m_depth = 0;
};

// One large file archived: the whole write is one call of the zip engine. The dialog gets its
// passes meanwhile and repaints its progress bar; Cancel Operation, Escape and the title bar's
// close each stop the write at once. A stopped write leaves nothing under the archive's name but
// the archive that was there before, and the source as it was.
TEST_F(MoveCopyWindowTest, ALargeArchiveKeepsTheDialogAliveAndStopsAtItsCancelOrClose) {
    cZipWork zip;
    ScopedPublish<cZipWork> published(ProcessContext::zipWork() ? ProcessContext::zipWork() : &zip);
    cZipWork::loadZipMessages();
    // A pass at every callback: the count of passes does not hang on the machine's speed.
    DoEventsSliceOverride everyCall(0);
    const QByteArray content = incompressible(1 << 20);
    struct Case {
        const char* stop;  // "" none
        bool oldArchive;
    };
    const Case cases[] = {{"", false}, {"Escape", true}, {"close", false}, {"Cancel Operation", false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stop);
        const QString src = QStringLiteral("src%1/big.bin").arg(++n), out = QStringLiteral("out%1").arg(n);
        frmMoveCopy& w = open(QStringLiteral("MoveCopy"), {src}, content.size());
        dir.file(src, content);
        dir.folder(out);
        QByteArray before;
        if (c.oldArchive) {
            ASSERT_TRUE(ArchiveMaker::writeZip(dir.path(out + QStringLiteral("/packed.zip")), {{"old.txt", "old"}}));
            before = dir.read(out + QStringLiteral("/packed.zip"));
        }
        w.EX_OnAfterNodeSelect(dir.path(out));
        ASSERT_TRUE(press(w, QStringLiteral("Archive (Zip)")));
        onNextWait(w, [](frmMoveCopy& d) {
            d.TextCtl[0]->setText(QStringLiteral("packed"));
            EXPECT_TRUE(press(d, QStringLiteral("Proceed")));
        });
        // What the user sees while the archive is written, and the user's stop.
        const QString stop = QLatin1String(c.stop);
        int paints = 0;
        const auto userStops = [&] {
            if (stop == QLatin1String("Escape")) {
                QTest::mouseClick(window->Grid[1]->viewport(), Qt::LeftButton);
                ASSERT_TRUE(QApplication::focusWidget());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            } else if (stop == QLatin1String("close")) {
                window->close();
            } else {
                EXPECT_TRUE(press(*window, stop));
            }
        };
        PassesWhile run([&] { return win->QdZip->busy(); }, 40, stop.isEmpty() ? std::function<void()>() : userStops);
        // Passes that find the bar where the pass before left it: the write yields on the slice,
        // not only at its percent steps (a step of a 1.5 GB file is 15 MB of compression).
        int lastValue = -1, passesWithinAStep = 0;
        run.each = [&] {
            if (w.ProgressBar->value() == lastValue) ++passesWithinAStep;
            lastValue = w.ProgressBar->value();
        };
        PaintCounter counting(w.ProgressBar, [&] { return win->QdZip->busy() && !run.stopped; }, paints);
        if (!stop.isEmpty()) TestEnv::answer(QStringLiteral("Error: Application cancelled operation"), QStringLiteral("OK"));
        ASSERT_TRUE(press(w, QStringLiteral("Process Archive Files")));
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
        EXPECT_GE(run.passes, 40);
        EXPECT_GE(passesWithinAStep, 1);
        EXPECT_GE(paints, 1);
        EXPECT_EQ(dir.read(src), content);
        const QString archive = dir.path(out + QStringLiteral("/packed.zip"));
        if (stop.isEmpty()) {
            ZipEngine check;
            ASSERT_EQ(check.open(archive), 0);
            QByteArray member;
            ASSERT_EQ(check.readMember(0, member), 0);
            EXPECT_EQ(member, content);
            EXPECT_EQ(w.Label[5]->Caption(), QStringLiteral("Archive Operation Completed"));
            // The summary in 10 point bold, whole.
            EXPECT_TRUE(w.Label[2]->Caption().startsWith(QStringLiteral("1 Files, totaling 1,048,576 Bytes... Compressed to ")));
            EXPECT_EQ(w.Label[2]->font().pointSize(), 10);
            EXPECT_TRUE(w.Label[2]->font().bold());
            for (const QString& o : LayoutCheck::offences(&w, QStringLiteral("archive")))
                EXPECT_FALSE(o.startsWith(QStringLiteral("archive: Label_2("))) << o.toStdString();
        } else {
            // The pass that delivered the stop was the write's last.
            EXPECT_TRUE(run.stopped);
            EXPECT_EQ(run.passesFromStop, 1);
            if (c.oldArchive) EXPECT_EQ(dir.read(out + QStringLiteral("/packed.zip")), before);
            else EXPECT_FALSE(QFileInfo::exists(archive));
            EXPECT_EQ(QDir(dir.path(out)).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), c.oldArchive ? 1 : 0);
        }
        QApplication::processEvents();
        if (window) delete window.data();
    }
    // The cancel was the cancelled run's alone: a later unzip of the first archive goes through.
    openUnzip(dir.path("out1") + QLatin1Char('/'), QStringLiteral("packed.zip"));
    window->EX_OnAfterNodeSelect(dir.folder("unzipped"));
    ASSERT_TRUE(press(*window, QStringLiteral("Process Unzip")));
    EXPECT_EQ(dir.read("unzipped/big.bin"), content);
}

// One large file copied, or moved to another file system (a copy, then the source goes): its
// copy goes in parts with the dialog's passes between them; Cancel Operation or the title bar's
// close stops it at once, leaving no part of it in the target and the source in place.
TEST_F(MoveCopyWindowTest, ALargeFileCopiesInPassesAndStopsAtItsCancelOrClose) {
    DoEventsSliceOverride everyCall(0);
    const QByteArray content = incompressible(2 << 20);
    // Parts of 256 KiB, each a call of its own, as a slow disk makes them long; the move's rename
    // meets another file system.
    qint64 copied = 0;
    FileTransfer::Calls calls;
    calls.copyChunk = [&](int in, int out, size_t length) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, std::min<size_t>(length, 256 << 10), 0);
        if (n > 0) copied += n;
        return n;
    };
    calls.renameNoReplace = [](const char*, const char*) {
        errno = EXDEV;
        return -1;
    };
    FileTransfer::ScopedCalls parts(calls);
    struct Case {
        const char* function;
        const char* stop;  // "" none
    };
    const Case cases[] = {{"Copy", ""}, {"Copy", "Cancel Operation"}, {"Move", "close"}, {"Move", ""}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.function) + " " + c.stop);
        const QString src = QStringLiteral("src%1/big.bin").arg(++n), out = QStringLiteral("out%1").arg(n);
        frmMoveCopy& w = open(QStringLiteral("MoveCopy"), {src});
        dir.file(src, content);
        w.EX_OnAfterNodeSelect(dir.folder(out));
        const bool move = QLatin1String(c.function) == QLatin1String("Move");
        if (move) ASSERT_TRUE(press(w, QStringLiteral("Move")));
        const QString stop = QLatin1String(c.stop);
        copied = 0;
        qint64 copiedAtStop = -1;
        PassesWhile run([&] { return copied > 0 && copied < content.size(); }, 3, stop.isEmpty() ? std::function<void()>() : [&] {
            copiedAtStop = copied;
            if (stop == QLatin1String("close")) window->close();
            else EXPECT_TRUE(press(*window, stop));
        });
        DialogService::instance().clearHistory();
        ASSERT_TRUE(press(w, move ? QStringLiteral("Process Move Files") : QStringLiteral("Process File Copy")));
        EXPECT_GE(run.passes, 3);
        if (stop.isEmpty()) {
            EXPECT_EQ(dir.read(out + QStringLiteral("/big.bin")), content);
            EXPECT_EQ(dir.exists(src), !move);
        } else {
            // Not a part more after the stop.
            EXPECT_TRUE(run.stopped);
            EXPECT_EQ(copied, copiedAtStop);
            EXPECT_EQ(dir.read(src), content);
            EXPECT_EQ(QDir(dir.path(out)).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
            // A stop is no failure to report.
            EXPECT_EQ(DialogService::instance().history(), QStringList());
        }
        QApplication::processEvents();
        if (window) delete window.data();
    }
}

// A file that another program writes over in place while its move to another file system copies
// it: the source is kept with what was written, the copy holds what it was, and the box says the
// source could not be removed because it changed; the run ends as an incomplete move.
TEST_F(MoveCopyWindowTest, AFileRewrittenDuringItsMoveIsKeptBesideItsCopy) {
    const QByteArray before = incompressible(1 << 20);
    const QByteArray rewrite(256 << 10, 'N');
    frmMoveCopy& w = open(QStringLiteral("MoveCopy"), {QStringLiteral("src/big.bin")});
    dir.file("src/big.bin", before, QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
    w.EX_OnAfterNodeSelect(dir.folder("out"));
    const QByteArray source = dir.bytesPath("src/big.bin");
    int parts = 0;
    FileTransfer::Calls calls;
    calls.copyChunk = [&](int in, int out, size_t length) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, std::min<size_t>(length, rewrite.size()), 0);
        if (n > 0 && ++parts == 1) {
            // The first part is copied: another program writes it over.
            const int fd = ::open(source.constData(), O_WRONLY);
            EXPECT_EQ(::pwrite(fd, rewrite.constData(), static_cast<size_t>(rewrite.size()), 0), rewrite.size());
            ::close(fd);
        }
        return n;
    };
    calls.renameNoReplace = [](const char*, const char*) {
        errno = EXDEV;
        return -1;
    };
    FileTransfer::ScopedCalls otherDevice(calls);
    TestEnv::answer(QStringLiteral("original source file could not be removed"), QStringLiteral("OK"));
    DialogService::instance().clearHistory();
    ASSERT_TRUE(press(w, QStringLiteral("Move")));
    ASSERT_TRUE(press(w, QStringLiteral("Process Move Files")));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty()) << DialogService::instance().history().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(DialogService::instance().history().size(), 1);
    const QString text = DialogService::instance().history().front().section(QLatin1Char('\t'), 3, 3);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Processing Move  Error: "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" - Source file changed while it was copied occurred on file "))) << text.toStdString();
    EXPECT_EQ(dir.read("src/big.bin"), rewrite + before.mid(rewrite.size()));
    EXPECT_EQ(dir.read("out/big.bin"), before);
    EXPECT_EQ(w.Label[5]->Caption(), QStringLiteral("Operation completed. Empty source file folders have been removed"));
}

// "Delete Files After Archiving" with a file that another program writes over in place while the
// archive is written, keeping its size and giving it back its modification time: that file stays
// with what was written, one box says it changed while it was zipped and was not deleted; the
// file that stayed as it was goes, and the archive holds both.
TEST_F(MoveCopyWindowTest, AFileRewrittenWhileItIsZippedIsNotDeletedAfterArchiving) {
    cZipWork zip;
    ScopedPublish<cZipWork> published(ProcessContext::zipWork() ? ProcessContext::zipWork() : &zip);
    cZipWork::loadZipMessages();
    frmMoveCopy& w = open(QStringLiteral("MoveCopy"), {QStringLiteral("src/a.txt"), QStringLiteral("src/b.txt")});
    const QDateTime when(QDate(2001, 2, 3), QTime(4, 5, 6));
    dir.file("src/a.txt", "alpha one", when);
    dir.file("src/b.txt", "bravo two", when);
    w.EX_OnAfterNodeSelect(dir.folder("out"));
    ASSERT_TRUE(press(w, QStringLiteral("Archive (Zip)")));
    ASSERT_TRUE(press(w, QStringLiteral("Delete Files After Archiving")));
    const QByteArray rewritten = dir.bytesPath("src/a.txt");
    ZipEngine::writeHook([&](const QByteArray&) {
        struct stat was {};
        EXPECT_EQ(::stat(rewritten.constData(), &was), 0);
        const int fd = ::open(rewritten.constData(), O_WRONLY);
        EXPECT_EQ(::pwrite(fd, "ALPHA ONE", 9, 0), 9);
        ::close(fd);
        const struct timespec times[2] = {was.st_atim, was.st_mtim};
        EXPECT_EQ(::utimensat(AT_FDCWD, rewritten.constData(), times, 0), 0);
        return 0;
    });
    onNextWait(w, [](frmMoveCopy& d) {
        d.TextCtl[0]->setText(QStringLiteral("packed"));
        EXPECT_TRUE(press(d, QStringLiteral("Proceed")));
    });
    const QString said = QStringLiteral("Zip File: ") + dir.path("out/packed.zip") +
                         QStringLiteral("\r\n\r\nSource file changed while it was zipped.  It was not deleted:\r\n\r\n") + dir.path("src/a.txt") +
                         QStringLiteral("\r\n\r\nThe archive may hold what they were before; the files stay as they are now.");
    TestEnv::answer(said, QStringLiteral("OK"));
    DialogService::instance().clearHistory();
    ASSERT_TRUE(press(w, QStringLiteral("Process Archive Files")));
    ZipEngine::writeHook({});
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty()) << DialogService::instance().history().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(DialogService::instance().history().size(), 1);
    EXPECT_EQ(dir.read("src/a.txt"), "ALPHA ONE");
    EXPECT_FALSE(dir.exists("src/b.txt"));
    ZipEngine reader;
    ASSERT_EQ(reader.open(dir.path("out/packed.zip")), 0);
    EXPECT_EQ(reader.members().size(), 2u);
    EXPECT_EQ(w.Label[5]->Caption(), QStringLiteral("Archive Operation Completed"));
}

// An archive name taken by a folder: the box names that cause, the dialog says the run failed and
// why, "ZippedStuff" counts nothing and no source goes though "Delete Files After Archiving" is
// ticked.
TEST_F(MoveCopyWindowTest, AFailedArchiveIsReportedAndCountsNothing) {
    cZipWork zip;
    ScopedPublish<cZipWork> published(ProcessContext::zipWork() ? ProcessContext::zipWork() : &zip);
    cZipWork::loadZipMessages();
    AppState::zippedStuff = QStringLiteral("4,400");
    frmMoveCopy& w = open(QStringLiteral("MoveCopy"), {QStringLiteral("src/a.txt"), QStringLiteral("src/b.txt")});
    w.EX_OnAfterNodeSelect(dir.folder("out"));
    dir.folder("out/taken.zip");
    w.Opt[3]->click();
    w.Check1[1]->setChecked(true);
    onNextWait(w, [](frmMoveCopy& d) {
        d.TextCtl[0]->setText(QStringLiteral("taken"));
        d.CommandCtl_Click(4);
    });
    TestEnv::answer(QStringLiteral("Error: Could not create output file\r\n\r\nZip Operation Cancelled!"), QStringLiteral("OK"));
    w.CommandCtl_Click(0);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_EQ(w.Label[5]->Caption(), QStringLiteral("Archive Operation Failed"));
    EXPECT_TRUE(w.Label[2]->Caption().startsWith(QStringLiteral("Could not create output file ("))) << w.Label[2]->Caption().toStdString();
    EXPECT_EQ(AppState::zippedStuff, QStringLiteral("4,400"));
    EXPECT_TRUE(dir.exists("src/a.txt") && dir.exists("src/b.txt"));
    EXPECT_TRUE(QFileInfo(dir.path("out/taken.zip")).isDir());
}

// Without a zip engine the archive is not written: a box says so, the dialog says the run
// failed and why, and the target holds no archive, whole or partial.
TEST_F(MoveCopyWindowTest, WithoutAZipEngineTheArchiveFailsAndSaysWhy) {
    ScopedPublish<cZipWork> none(nullptr);
    AppState::zippedStuff = QStringLiteral("4,400");
    frmMoveCopy& w = open(QStringLiteral("MoveCopy"), {QStringLiteral("src/a.txt"), QStringLiteral("src/b.txt")});
    const QString out = dir.folder("out");
    w.EX_OnAfterNodeSelect(out);
    w.Opt[3]->click();
    onNextWait(w, [](frmMoveCopy& d) {
        d.TextCtl[0]->setText(QStringLiteral("packed"));
        d.CommandCtl_Click(4);
    });
    TestEnv::answer(QStringLiteral("Error in processing Zip File: ") + out + QStringLiteral("/packed.zip\r\n\r\nError: No zip engine is available\r\n\r\nZip Operation Cancelled!"),
                    QStringLiteral("OK"));
    w.CommandCtl_Click(0);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_EQ(w.Label[5]->Caption(), QStringLiteral("Archive Operation Failed"));
    EXPECT_EQ(w.Label[2]->Caption(), QStringLiteral("No zip engine is available"));
    EXPECT_EQ(AppState::zippedStuff, QStringLiteral("4,400"));
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
    EXPECT_TRUE(dir.exists("src/a.txt") && dir.exists("src/b.txt"));
}

TEST_F(MoveCopyWindowTest, ClosingDuringTheArchiveNameWaitEndsQuietly) {
    frmMoveCopy& w = open(QStringLiteral("MoveCopy"), {QStringLiteral("src/a.txt")});
    w.EX_OnAfterNodeSelect(dir.folder("out"));
    w.Opt[3]->click();
    onNextWait(w, [](frmMoveCopy& d) { d.close(); });
    DialogService::instance().clearHistory();
    w.CommandCtl_Click(0);
    QApplication::processEvents();
    EXPECT_TRUE(DialogService::instance().history().isEmpty());
    EXPECT_FALSE(dir.exists("out/Archive.zip"));
}

// Another window closed while the archive name is awaited is deleted once the wait is over; the
// wait sleeps meanwhile: idle for 300 ms it wakes for its timers alone, not on every turn.
TEST_F(MoveCopyWindowTest, TheArchiveNameWaitSleepsWhileAClosedWindowWaitsToGo) {
    frmMoveCopy& w = open(QStringLiteral("MoveCopy"), {QStringLiteral("src/a.txt")});
    w.EX_OnAfterNodeSelect(dir.folder("out"));
    w.Opt[3]->click();
    QPointer<QWidget> other = new QWidget;
    other->setAttribute(Qt::WA_DeleteOnClose);
    other->show();
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    QMetaObject::Connection counting;
    int wakes = -1;
    bool keptDuringTheWait = false;
    onNextWait(w, [&](frmMoveCopy& d) {
        other->close();
        wakes = 0;
        counting = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&] { ++wakes; });
        QTimer::singleShot(300, &d, [&, shown = QPointer<frmMoveCopy>(&d)] {
            QObject::disconnect(counting);
            keptDuringTheWait = !other.isNull();
            if (!shown) return;
            for (PowerButton* b : shown->findChildren<PowerButton*>())
                if (b->isVisible() && b->Caption() == QLatin1String("Cancel")) return QTest::mouseClick(b, Qt::LeftButton);
            ADD_FAILURE() << "no Cancel button in the name panel";
            shown->close();
        });
    });
    w.CommandCtl_Click(0);
    QObject::disconnect(counting);
    EXPECT_TRUE(keptDuringTheWait);
    EXPECT_GE(wakes, 0);
    EXPECT_LE(wakes, 50);
    EXPECT_TRUE(w.pic[6]->isHidden());
    EXPECT_FALSE(dir.exists("out/Archive.zip"));
    QApplication::processEvents();
    EXPECT_TRUE(other.isNull());
}

// The root as target is asked about, by a copy and by an unzip; Cancel leaves the dialog as it
// was, its process button enabled, and nothing is written.
TEST_F(MoveCopyWindowTest, RootTargetIsAskedAndCancelLeavesTheDialog) {
    const QString asked = QStringLiteral("You are about to perform this operation with the target set to /.  Please select OK to Proceed.");
    {
        frmMoveCopy& w = open(QStringLiteral("MoveCopy"), {QStringLiteral("src/a.txt")});
        w.EX_OnAfterNodeSelect(QStringLiteral("/"));
        TestEnv::answer(asked, QStringLiteral("Cancel"));
        w.CommandCtl_Click(0);
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
        EXPECT_TRUE(w.CommandCtl[0]->isEnabled());
        EXPECT_TRUE(w.Check1[0]->isEnabled());
        delete window.data();
    }
    cZipWork zip;
    ScopedPublish<cZipWork> published(ProcessContext::zipWork() ? ProcessContext::zipWork() : &zip);
    cZipWork::loadZipMessages();
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("z.zip"), {{"kavrix-root-target-test.txt", "one"}}));
    openUnzip(dir.path() + QLatin1Char('/'), QStringLiteral("z.zip"), false);
    frmMoveCopy& u = *window;
    u.EX_OnAfterNodeSelect(QStringLiteral("/"));
    TestEnv::answer(asked, QStringLiteral("Cancel"));
    ASSERT_TRUE(press(u, QStringLiteral("Process Unzip")));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_TRUE(u.CommandCtl[0]->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/kavrix-root-target-test.txt")));
}

TEST_F(MoveCopyWindowTest, AMoveFromThePendingListDropsExactlyTheMovedFiles) {
    cZappedFiles pending;
    cZappedFiles::current(&pending);
    frmMoveCopy& w = open(QStringLiteral("Move Pending"), {QStringLiteral("src/a.txt"), QStringLiteral("src/b.txt")});
    const QString stays = dir.file("src/c.txt", "c");
    for (const char* n : {"src/a.txt", "src/b.txt"}) pending.zapFile(dir.path(n), QStringLiteral("test"), QString());
    pending.zapFile(stays, QStringLiteral("test"), QString());
    dir.file("out/b.txt", "old");
    w.EX_OnAfterNodeSelect(dir.path("out"));
    onNextWait(w, [](frmMoveCopy& d) {
        d.Opt[6]->click();  // ByPass All Existing Files
        d.CommandCtl_Click(3);
    });
    w.CommandCtl_Click(0);
    EXPECT_EQ(dir.read("out/a.txt"), "src/a.txt");
    EXPECT_EQ(dir.read("out/b.txt"), "old");
    EXPECT_FALSE(pending.checkDictionaryExists(dir.path("src/a.txt")));
    EXPECT_TRUE(pending.checkDictionaryExists(dir.path("src/b.txt")));
    EXPECT_TRUE(pending.checkDictionaryExists(stays));
    cZappedFiles::current(nullptr);
}

// An unzip onto a folder that holds a member asks, its question whole over its three choices; each
// choice does what it says.
TEST_F(MoveCopyWindowTest, UnzipWithAMemberPresentOffersThreeChoices) {
    cZipWork zip;
    ScopedPublish<cZipWork> published(ProcessContext::zipWork() ? ProcessContext::zipWork() : &zip);
    cZipWork::loadZipMessages();
    const QString archive = dir.path("z.zip");
    ASSERT_TRUE(ArchiveMaker::writeZip(archive, {{"one.txt", "one from zip"}, {"two.txt", "two from zip"}}));
    struct Case {
        int option;  // 6 ByPass All, 7 Overwrite All, 9 Cancel Unzip Operation
        const char* one;
        bool two;
    };
    const Case cases[] = {{6, "one here", true}, {7, "one from zip", true}, {9, "one here", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        TestDir target;
        target.file("one.txt", "one here");
        openUnzip(dir.path() + QLatin1Char('/'), QStringLiteral("z.zip"));
        frmMoveCopy& w = *window;
        EXPECT_EQ(w.Grid[0]->Rows(), 3);  // header and two members
        EXPECT_TRUE(w.Opt[7]->isChecked());
        w.EX_OnAfterNodeSelect(target.path());
        w.CommandCtl_Click(0);
        ASSERT_FALSE(w.pic[4]->isHidden());
        // The question is read whole, over the choices.
        EXPECT_EQ(w.Label[6]->Caption(), QStringLiteral("One or more files within the zip already exist on the target"));
        QStringList names;
        for (const QWidget* child : w.pic[4]->findChildren<QWidget*>()) names << child->objectName();
        for (const QString& o : LayoutCheck::offences(&w, QStringLiteral("unzip")))
            for (const QString& n : names)
                if (!n.isEmpty() && o.startsWith(QStringLiteral("unzip: ") + n + QLatin1Char('('))) ADD_FAILURE() << o.toStdString();
        w.Opt[c.option]->click();
        w.CommandCtl_Click(3);
        EXPECT_EQ(target.read("one.txt"), QByteArray(c.one));
        EXPECT_EQ(target.exists("two.txt"), c.two);
        EXPECT_EQ(w.CommandCtl[0]->isEnabled(), c.option == 9);
        const QString closing = c.option == 9 ? QStringLiteral("Cancel Operation") : QStringLiteral("Close");
        EXPECT_EQ(w.CommandCtl[1]->Caption(), closing);
        // Cancel Operation tells the opener waiting on the shared launchers that the unzip was
        // cancelled; Close after an unzip leaves it reported as done.
        if (!ProcessObjects::instance().sharedFunctions) ProcessObjects::instance().sharedFunctions = std::make_shared<cSharedFunctions>();
        cSharedFunctions* shared = MainPaneServices::instance().sharedFunctions();
        ASSERT_TRUE(shared);
        shared->opCancelled(false);
        ASSERT_TRUE(press(w, closing));
        EXPECT_EQ(shared->opCancelled(), c.option == 9);
        delete window.data();
    }
}

// A button index the unzip kind does not know says so, then lists the target and shows the
// result view; nothing is unzipped.
TEST_F(MoveCopyWindowTest, AnUnknownUnzipButtonSaysSoAndShowsTheTarget) {
    cZipWork zip;
    ScopedPublish<cZipWork> published(ProcessContext::zipWork() ? ProcessContext::zipWork() : &zip);
    cZipWork::loadZipMessages();
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("z.zip"), {{"one.txt", "one"}}));
    TestDir target;
    target.file("here.txt", "here");
    openUnzip(dir.path() + QLatin1Char('/'), QStringLiteral("z.zip"));
    frmMoveCopy& w = *window;
    w.EX_OnAfterNodeSelect(target.path());
    DialogService::instance().clearHistory();
    TestEnv::answer(QStringLiteral("Not Programmed"), QStringLiteral("OK"));
    w.CommandCtl_Click(4);
    ASSERT_EQ(DialogService::instance().history().size(), 1);
    EXPECT_EQ(DialogService::instance().history().front().section(QLatin1Char('\t'), 3, 3).toStdString(),
              "frmMoveCopy>Select Target Folder for Unzip Operation<CommandCtl_Click4 Not ProgrammedIndex=4");
    EXPECT_FALSE(target.exists("one.txt"));
    EXPECT_TRUE(w.Grid[0]->isHidden());
    EXPECT_EQ(w.CommandCtl[1]->Caption(), QStringLiteral("Close"));
    EXPECT_EQ(w.Grid[1]->Rows(), 2);  // header and the target's one file
    EXPECT_EQ(w.Grid[1]->TextMatrix(1, 1), QStringLiteral("here.txt"));
}

// One large member unzipped: its extraction is one call of the zip engine, during which the
// dialog gets its passes; Escape or the title bar's close stops it at once, leaving nothing under
// the member's name, not even a part.
TEST_F(MoveCopyWindowTest, ALargeMemberUnzipsInPassesAndStopsAtTheClose) {
    cZipWork zip;
    ScopedPublish<cZipWork> published(ProcessContext::zipWork() ? ProcessContext::zipWork() : &zip);
    cZipWork::loadZipMessages();
    DoEventsSliceOverride everyCall(0);
    const QByteArray content = incompressible(4 << 20);
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("z.zip"), {{"big.bin", content}}));
    for (const char* stop : {"", "Escape", "close"}) {
        SCOPED_TRACE(stop);
        TestDir target;
        openUnzip(dir.path() + QLatin1Char('/'), QStringLiteral("z.zip"));
        window->EX_OnAfterNodeSelect(target.path());
        const auto userStops = [&, stop = QLatin1String(stop)] {
            if (stop == QLatin1String("close")) return void(window->close());
            QTest::mouseClick(window->Grid[1]->viewport(), Qt::LeftButton);
            ASSERT_TRUE(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        };
        const bool stops = *stop != '\0';
        PassesWhile run([&] { return win->QdUnZip->busy(); }, 4, stops ? std::function<void()>(userStops) : std::function<void()>());
        if (stops) TestEnv::answer(QStringLiteral("Error: Application cancelled operation"), QStringLiteral("OK"));
        ASSERT_TRUE(press(*window, QStringLiteral("Process Unzip")));
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
        EXPECT_GE(run.passes, 4);
        if (!stops) {
            EXPECT_EQ(target.read("big.bin"), content);
        } else {
            EXPECT_TRUE(run.stopped);
            EXPECT_EQ(run.passesFromStop, 1);
            EXPECT_EQ(QDir(target.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
        }
        QApplication::processEvents();
        if (window) delete window.data();
    }
}

TEST_F(MoveCopyWindowTest, ResizeKeepsTheSplitAndADragReDividesThePanel) {
    frmMoveCopy& w = open(QStringLiteral("MoveCopy"), {QStringLiteral("src/a.txt")});
    // A first resize lays the window out once from its shown captions.
    w.resize(twipsToPixels(13000), twipsToPixels(6000));
    QApplication::processEvents();
    w.resize(twipsToPixels(14000), twipsToPixels(7000));
    QApplication::processEvents();
    const int existing = widthTw(w.Grid[1]);
    const int selected = widthTw(w.Grid[0]);
    w.resize(twipsToPixels(16000), twipsToPixels(8000));
    QApplication::processEvents();
    EXPECT_EQ(widthTw(w.Grid[1]), existing);
    EXPECT_EQ(leftTw(w.QSplitBar), leftTw(w.Grid[1]) + widthTw(w.Grid[1]));
    EXPECT_NEAR(widthTw(w.Grid[0]), selected + 2000, 60);
    // The process button centred 760 under the panel, the cancel button 200 from the right edge;
    // in a window too narrow for both the process button goes to the left, at 100.
    for (const int wide : {16000, 7000}) {
        SCOPED_TRACE(wide);
        w.resize(twipsToPixels(wide), twipsToPixels(8000));
        QApplication::processEvents();
        const int inner = pixelsToTwips(w.width());
        PowerButton* process = w.CommandCtl[0];
        PowerButton* cancel = w.CommandCtl[1];
        EXPECT_NEAR(topTw(process), topTw(w.pic[3]) + heightTw(w.pic[3]) + 760, 15);
        EXPECT_NEAR(leftTw(cancel), inner - (widthTw(cancel) + 200), 15);
        EXPECT_EQ(topTw(cancel), topTw(process));
        EXPECT_NEAR(leftTw(process), wide == 16000 ? (inner - widthTw(process)) / 2 : 100, 15);
    }
    w.resize(twipsToPixels(16000), twipsToPixels(8000));
    QApplication::processEvents();
    // Under the tree: the two option boxes at 200, 100 apart, "Delete Files After Archiving"
    // shown once "Archive (Zip)" is chosen; the create-folder button 500 right of the first box,
    // the instructions 500 further right, 100 under the panel.
    QTest::mouseClick(w.Opt[3], Qt::LeftButton, {}, QPoint(8, w.Opt[3]->height() / 2));
    ASSERT_TRUE(w.Check1[1]->isVisible());
    EXPECT_NEAR(leftTw(w.Check1[0]), 200, 15);
    EXPECT_NEAR(topTw(w.Check1[0]), topTw(w.ex) + heightTw(w.ex) + 100, 15);
    EXPECT_NEAR(leftTw(w.Check1[1]), 200, 15);
    EXPECT_NEAR(topTw(w.Check1[1]), topTw(w.Check1[0]) + heightTw(w.Check1[0]) + 100, 15);
    EXPECT_NEAR(leftTw(w.CommandCtl[2]), leftTw(w.Check1[0]) + widthTw(w.Check1[0]) + 500, 15);
    EXPECT_EQ(topTw(w.CommandCtl[2]), topTw(w.Check1[0]));
    EXPECT_NEAR(leftTw(w.Label[5]), leftTw(w.CommandCtl[2]) + widthTw(w.CommandCtl[2]) + 500, 15);
    EXPECT_NEAR(topTw(w.Label[5]), topTw(w.pic[3]) + heightTw(w.pic[3]) + 100, 15);
    QTest::mouseClick(w.Opt[1], Qt::LeftButton, {}, QPoint(8, w.Opt[1]->height() / 2));
    // Dragged right by 1500 twips; then dragged left of the function panel, it stops at its edge.
    w.splitMouseDown(0);
    w.splitMouseMove(1500);
    w.splitMouseUp();
    EXPECT_NEAR(widthTw(w.Grid[1]), existing + 1500, 30);
    EXPECT_NEAR(leftTw(w.Grid[0]), leftTw(w.QSplitBar) + 90, 30);
    w.splitMouseDown(0);
    w.splitMouseMove(-(leftTw(w.QSplitBar) - 200));
    w.splitMouseUp();
    EXPECT_NEAR(leftTw(w.QSplitBar), leftTw(w.pic[1]) + widthTw(w.pic[1]), 30);
}

TEST_F(MoveCopyWindowTest, ClosingDuringACollisionPromptOrCancellingARunStopsTheWork) {
    // Closed while a copy waits for the collision choice: nothing more is written.
    frmMoveCopy& w = open(QStringLiteral("MoveCopy"), {QStringLiteral("src/a.txt"), QStringLiteral("src/b.txt"), QStringLiteral("src/c.txt")});
    dir.file("out/b.txt", "old");
    w.EX_OnAfterNodeSelect(dir.path("out"));
    onNextWait(w, [](frmMoveCopy& d) { d.close(); });
    w.CommandCtl_Click(0);
    QApplication::processEvents();
    EXPECT_EQ(dir.read("out/a.txt"), "src/a.txt");
    EXPECT_EQ(dir.read("out/b.txt"), "old");
    EXPECT_FALSE(dir.exists("out/c.txt"));
    EXPECT_TRUE(dir.exists("src/b.txt") && dir.exists("src/c.txt"));
    // Cancel Operation during a run stops it before its next file and closes the window.
    frmMoveCopy& x = open(QStringLiteral("MoveCopy"), {QStringLiteral("src2/a.txt"), QStringLiteral("src2/b.txt")});
    x.EX_OnAfterNodeSelect(dir.folder("out2"));
    dir.file("out2/a.txt", "old");
    onNextWait(x, [](frmMoveCopy& d) { d.CommandCtl_Click(1); });
    x.CommandCtl_Click(0);
    EXPECT_FALSE(dir.exists("out2/b.txt"));
    EXPECT_EQ(dir.read("out2/a.txt"), "old");
}

// The media-player, pending-deletes and generic windows closing while a copy waits for its
// collision choice stop the dialog's real run: it leaves the wait and writes nothing more, yet a
// later existing target is still asked about in the dialog that stays open.
TEST_F(MoveCopyWindowTest, OtherWindowsClosingDuringAPromptCancelTheRun) {
    const std::function<void()> closers[] = {
        [] {
            QPointer<frmMediaPlayer> player = new frmMediaPlayer;
            player->Tag(QStringLiteral("Media Player"));
            player->noShowMe(true);
            player->Unload();
        },
        [] {
            QPointer<frmPending> pending = new frmPending;
            pending->close();
        },
        [] {
            QPointer<frmGeneric> generic = new frmGeneric;
            generic->Unload();
        },
    };
    int n = 0;
    for (const std::function<void()>& closeOther : closers) {
        SCOPED_TRACE(n);
        const QString src = QStringLiteral("src%1/").arg(++n), out = QStringLiteral("out%1").arg(n);
        frmMoveCopy& w = open(QStringLiteral("MoveCopy"),
                              {src + QStringLiteral("a.txt"), src + QStringLiteral("b.txt"), src + QStringLiteral("c.txt"), src + QStringLiteral("d.txt")});
        dir.file(out + QStringLiteral("/b.txt"), "old");
        dir.file(out + QStringLiteral("/c.txt"), "old");
        w.EX_OnAfterNodeSelect(dir.path(out));
        bool closed = false, askedAgain = false;
        onNextWait(w, [&](frmMoveCopy& d) {
            closeOther();
            closed = true;
            // The next existing target is still asked about, while the dialog stays open.
            auto* poll = new QTimer(&d);
            poll->setInterval(10);
            QObject::connect(poll, &QTimer::timeout, &d, [&, poll, shown = QPointer<frmMoveCopy>(&d)] {
                if (!shown || shown->pic[4]->isHidden() || !shown->Opt[5]->text().contains(QStringLiteral("c.txt"))) return;
                poll->stop();
                askedAgain = true;
                EXPECT_TRUE(trigger(*shown, QStringLiteral("Overwrite Existing File [ c.txt ]")));
                EXPECT_TRUE(press(*shown, QStringLiteral("Overwrite File")));
            });
            poll->start();
        });
        w.CommandCtl_Click(0);
        EXPECT_TRUE(closed);
        EXPECT_TRUE(askedAgain);
        EXPECT_EQ(dir.read(out + QStringLiteral("/a.txt")), src.toUtf8() + "a.txt");
        EXPECT_EQ(dir.read(out + QStringLiteral("/b.txt")), "old");
        EXPECT_EQ(dir.read(out + QStringLiteral("/c.txt")), "old");
        EXPECT_FALSE(dir.exists(out + QStringLiteral("/d.txt")));
        EXPECT_NE(w.Label[5]->Caption(), QStringLiteral("Operation Completed"));
        EXPECT_FALSE(frmGeneric::moveCopyRun());
        delete window.data();
    }
}

// What the user sees of the load: the session colours on panels, options and buttons, the banner
// picture, the main window's bar picture across both bands, the frame picture held out of sight,
// and the clouds behind both grids unless "NoClouds" is on.
TEST_F(MoveCopyWindowTest, TheDialogWearsTheSessionLookAndTheCloudsFollowNoClouds) {
    TestSettings settings;
    ScopedPublish<cCommon> publishedCommon(&settings.common);
    cSessionOptions options;
    ScopedPublish<cSessionOptions> publishedOptions(&options);
    cResource resources;
    ScopedPublish<cResource> publishedResources(&resources);
    options.backGroundColorRed(200), options.backGroundColorGreen(220), options.backGroundColorBlue(180);
    options.standardTextColor(0x804000);
    options.specialTextColor(0x0000C0);
    const QColor back(200, 220, 180), text = VbColor::toColor(0x804000);
    QPixmap bar(40, 6);
    bar.fill(Qt::darkYellow);
    FormHost::main()->QbarImage.at(0)->setPicture(bar);
    for (const char* noClouds : {"False", "True"}) {
        SCOPED_TRACE(noClouds);
        settings.common.RegDB_SetValue(QStringLiteral("NoClouds"), QLatin1String(noClouds));
        frmMoveCopy& w = open(QStringLiteral("MoveCopy"), {QStringLiteral("src/a.txt")});
        for (int i : {1, 5, 6}) EXPECT_EQ(w.pic[i]->backColor(), back) << i;
        EXPECT_EQ(w.pic[1]->palette().color(QPalette::WindowText), text);
        EXPECT_EQ(w.Opt[7]->palette().color(QPalette::Window), back);
        EXPECT_EQ(w.Check1[2]->palette().color(QPalette::WindowText), text);
        for (PowerButton* b : w.CommandCtl) {
            EXPECT_EQ(b->BackColor(), options.backgroundRGB());
            EXPECT_EQ(b->FrameColor(), 0x0000C0);
        }
        EXPECT_EQ(w.pic[2]->picture().size(), QSize(102, 104));
        ASSERT_EQ(w.QbarImage.size(), 2);
        for (ImageBox* band : w.QbarImage) {
            EXPECT_EQ(band->picture().toImage(), bar.toImage());
            EXPECT_EQ(band->geometry(), band->parentWidget()->rect());
        }
        EXPECT_FALSE(w.picFrame->picture().isNull());
        EXPECT_FALSE(w.picFrame->isVisibleTo(&w));
        // The progress bar in the session's colours with the band picture; a new placement puts
        // the pointer back.
        EXPECT_EQ(w.ProgressBar->palette().color(QPalette::Window), back);
        EXPECT_EQ(w.ProgressBar->palette().color(QPalette::WindowText), VbColor::toColor(0x0000C0));
        const QPixmap band = w.ProgressBar->property("Picture").value<QPixmap>();
        ASSERT_FALSE(band.isNull());
        {
            // The band is drawn over the part done, stretched to the bar; the rest shows the back colour.
            QProgressBar* progress = w.ProgressBar;
            progress->resize(200, 20);
            progress->setRange(0, 100);
            progress->setValue(50);
            progress->setTextVisible(false);
            const QImage drawn = progress->grab().toImage();
            const QImage stretched = band.toImage().scaled(198, 18);
            EXPECT_EQ(drawn.pixelColor(20, 10), stretched.pixelColor(19, 9));
            EXPECT_EQ(drawn.pixelColor(180, 10), back);
        }
        ScreenPointer::set(ScreenPointer::Shape::Hourglass);
        w.resize(w.width() + 30, w.height() + 20);
        QApplication::processEvents();
        EXPECT_EQ(ScreenPointer::current(), ScreenPointer::Shape::Default);
        EXPECT_EQ(w.Label[0]->font().pointSizeF(), 16);
        // A later status longer than the first is shown whole.
        w.QlblProgramStatus->Caption(QStringLiteral("Sending Files to Pending Deletes List"));
        EXPECT_GE(w.QlblProgramStatus->width(), w.QlblProgramStatus->sizeHint().width());
        for (GridView* g : w.Grid) {
            const QBrush base = g->palette().brush(QPalette::Base);
            EXPECT_EQ(base.texture().isNull(), QLatin1String(noClouds) == QLatin1String("True"));
            if (base.texture().isNull()) EXPECT_EQ(base.color(), back);
            EXPECT_EQ(g->palette().color(QPalette::Text), text);
        }
        delete window.data();
    }
}

// The archive-name panel shows its instructions, boxes and buttons whole, with the password box
// ticked too, at the window's designed size and at the narrow size a 1024-pixel screen gives it.
TEST_F(MoveCopyWindowTest, TheArchiveNamePanelShowsItsCaptionsWhole) {
    for (const int width : {14000, 9990}) {
        const QString src = QStringLiteral("src%1/").arg(width);
        frmMoveCopy& w = open(QStringLiteral("MoveCopy"), {src + QStringLiteral("a.txt")});
        tool->Move(1000, 1500, width, 7000);
        w.EX_OnAfterNodeSelect(dir.folder(QStringLiteral("out%1").arg(width)));
        ASSERT_TRUE(press(w, QStringLiteral("Archive (Zip)")));
        QStringList found;
        onNextWait(w, [&found](frmMoveCopy& d) {
            EXPECT_TRUE(trigger(d, QStringLiteral("Password Protect Archive File")));
            QStringList names;
            for (const QWidget* c : d.pic[6]->findChildren<QWidget*>()) names << c->objectName();
            for (const QString& o : LayoutCheck::offences(&d, QStringLiteral("name")))
                for (const QString& n : names)
                    if (!n.isEmpty() && o.startsWith(QStringLiteral("name: ") + n + QLatin1Char('('))) found << o;
            if (!press(d, QStringLiteral("Cancel"))) {
                ADD_FAILURE() << "no \"Cancel\" button";
                d.close();
            }
        });
        ASSERT_TRUE(press(w, QStringLiteral("Process Archive Files")));
        EXPECT_TRUE(found.isEmpty()) << width << ": " << found.join(QLatin1Char('\n')).toStdString();
        delete window.data();
    }
}

// The collision panel shows its message, options and button whole, at the window's designed size
// and at the narrow size a 1024-pixel screen gives it.
TEST_F(MoveCopyWindowTest, TheCollisionPanelShowsItsCaptionsWhole) {
    for (const int width : {14000, 9990}) {
        const QString src = QStringLiteral("src%1/").arg(width), out = QStringLiteral("out%1").arg(width);
        frmMoveCopy& w = open(QStringLiteral("MoveCopy"), {src + QStringLiteral("a.txt"), src + QStringLiteral("b.txt")});
        tool->Move(1000, 1500, width, 7000);
        dir.file(out + QStringLiteral("/a.txt"), "old");
        w.EX_OnAfterNodeSelect(dir.path(out));
        QStringList found;
        onNextWait(w, [&found](frmMoveCopy& d) {
            QStringList names;
            for (const QWidget* c : d.pic[4]->findChildren<QWidget*>()) names << c->objectName();
            for (const QString& o : LayoutCheck::offences(&d, QStringLiteral("collision")))
                for (const QString& n : names)
                    if (!n.isEmpty() && o.startsWith(QStringLiteral("collision: ") + n + QLatin1Char('('))) found << o;
            // The chosen answer names the button that sends it.
            EXPECT_TRUE(trigger(d, QStringLiteral("ByPass the File")));
            if (!press(d, QStringLiteral("Bypass File"))) {
                ADD_FAILURE() << "no \"Bypass File\" button";
                d.close();
            }
        });
        ASSERT_TRUE(press(w, QStringLiteral("Process File Copy")));
        EXPECT_TRUE(found.isEmpty()) << width << ": " << found.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(dir.read(out + QStringLiteral("/a.txt")), "old");
        delete window.data();
    }
}

// A file the run could not write is told in its own words: a move onto a full disk in one
// sentence naming the file, where it was to go and the system's reason, with nothing of an error
// report to send; a source that a FIFO took the place of is said to be no regular file, by a
// copy and by a move.
TEST_F(MoveCopyWindowTest, AFileThatCannotBeWrittenIsToldWhichAndWhy) {
    {
        frmMoveCopy& w = open(QStringLiteral("MoveCopy"), {QStringLiteral("full/a.txt")});
        w.EX_OnAfterNodeSelect(dir.folder("fullout"));
        FileTransfer::Calls full;
        full.renameNoReplace = [](const char*, const char*) {
            errno = EXDEV;
            return -1;
        };
        full.copyChunk = [](int, int, size_t) -> ssize_t {
            errno = ENOSPC;
            return -1;
        };
        FileTransfer::ScopedCalls calls(full);
        const QString told = QStringLiteral("Move operation failed: ") + dir.path("full/a.txt") + QStringLiteral(" could not be moved to ") +
                             dir.path("fullout/a.txt") + QStringLiteral(": No space left on device.");
        TestEnv::answer(told, QStringLiteral("Ignore"));
        ASSERT_TRUE(press(w, QStringLiteral("Move")));
        ASSERT_TRUE(press(w, QStringLiteral("Process Move Files")));
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty()) << DialogService::instance().history().join(QLatin1Char('\n')).toStdString();
        for (const QString& line : DialogService::instance().history())
            if (line.contains(QStringLiteral("Move operation failed"))) EXPECT_EQ(line.section(QLatin1Char('\t'), 3, 3), told);
        EXPECT_EQ(dir.read("full/a.txt"), "full/a.txt");
        EXPECT_FALSE(dir.exists("fullout/a.txt"));
        delete window.data();
    }
    frmMoveCopy& w = open(QStringLiteral("MoveCopy"), {QStringLiteral("fifo/a.txt"), QStringLiteral("fifo/b.txt")});
    w.EX_OnAfterNodeSelect(dir.folder("fifoout"));
    ASSERT_EQ(::unlink(dir.bytesPath("fifo/b.txt").constData()), 0);
    ASSERT_EQ(::mkfifo(dir.bytesPath("fifo/b.txt").constData(), 0644), 0);
    const QString told = QStringLiteral("File: \r\n\r\n") + dir.path("fifoout/b.txt") + QStringLiteral("\r\n\r\n Cannot be Copied.\r\n\r\nThe source file ") +
                         dir.path("fifo/b.txt") + QStringLiteral(" is not a regular file.\r\n\r\nSelect OK to bypass this file or Cancel to Cancel Operation.");
    TestEnv::answer(QStringLiteral("Cannot be Copied."), QStringLiteral("OK"));
    DialogService::instance().clearHistory();
    ASSERT_TRUE(press(w, QStringLiteral("Process File Copy")));
    ASSERT_EQ(DialogService::instance().history().size(), 1);
    EXPECT_EQ(DialogService::instance().history().front().section(QLatin1Char('\t'), 3, 3), QString(told).replace(QStringLiteral("\r\n"), QStringLiteral("\\n")));
    EXPECT_EQ(dir.read("fifoout/a.txt"), "fifo/a.txt");
    EXPECT_FALSE(dir.exists("fifoout/b.txt"));
    delete window.data();

    // A move of such a source says so in the move's sentence, and the FIFO stays where it was.
    frmMoveCopy& m = open(QStringLiteral("MoveCopy"), {QStringLiteral("fifomove/a.txt")});
    m.EX_OnAfterNodeSelect(dir.folder("fifomoveout"));
    ASSERT_EQ(::unlink(dir.bytesPath("fifomove/a.txt").constData()), 0);
    ASSERT_EQ(::mkfifo(dir.bytesPath("fifomove/a.txt").constData(), 0644), 0);
    const QString moveTold = QStringLiteral("Move operation failed: ") + dir.path("fifomove/a.txt") + QStringLiteral(" is not a regular file.");
    TestEnv::answer(moveTold, QStringLiteral("Ignore"));
    DialogService::instance().clearHistory();
    ASSERT_TRUE(press(m, QStringLiteral("Move")));
    ASSERT_TRUE(press(m, QStringLiteral("Process Move Files")));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty()) << DialogService::instance().history().join(QLatin1Char('\n')).toStdString();
    struct stat st {};
    ASSERT_EQ(::lstat(dir.bytesPath("fifomove/a.txt").constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_FALSE(dir.exists("fifomoveout/a.txt"));
}

// Every control a user clicks shows the hand, the split bar its sizing pointer; the status line
// has its single border.
TEST_F(MoveCopyWindowTest, ClickableControlsShowTheHandAndTheStatusLineItsBorder) {
    frmMoveCopy& w = open(QStringLiteral("MoveCopy"), {QStringLiteral("src/a.txt")});
    for (PowerButton* b : w.CommandCtl) EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor) << b->objectName().toStdString();
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(w.Opt[i]->cursor().shape(), Qt::PointingHandCursor) << i;
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(w.Check1[i]->cursor().shape(), Qt::PointingHandCursor) << i;
    EXPECT_EQ(w.QSplitBar->cursor().shape(), Qt::SizeHorCursor);
    EXPECT_EQ(w.QlblProgramStatus->borderStyle(), 1);
    EXPECT_NE(w.QlblProgramStatus->frameShape(), QFrame::NoFrame);
}

// The archive-name panel, 6400 x 4500 at 3900, 150: its text across the panel less 90 each side,
// the name and password boxes 1800 wide, 75 right of their captions, the check box 200 right of
// the name box, Proceed under the boxes and Cancel 150 right of it. It takes Tab in its order:
// name, "Password Protect Archive File", password, Proceed, Cancel.
TEST_F(MoveCopyWindowTest, TheArchiveNamePanelPlacesItsControlsAndTabsThroughThemInOrder) {
    frmMoveCopy& w = open(QStringLiteral("MoveCopy"), {QStringLiteral("src/a.txt")});
    w.EX_OnAfterNodeSelect(dir.folder("out"));
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(press(w, QStringLiteral("Archive (Zip)")));
    QStringList order;
    onNextWait(w, [&order](frmMoveCopy& d) {
        EXPECT_NEAR(leftTw(d.pic[6]), 3900, 15);
        EXPECT_NEAR(topTw(d.pic[6]), 150, 15);
        EXPECT_NEAR(widthTw(d.pic[6]), 6400, 15);
        EXPECT_NEAR(heightTw(d.pic[6]), 4500, 15);
        EXPECT_NEAR(leftTw(d.Label[7]), 90, 15);
        EXPECT_NEAR(topTw(d.Label[7]), 90, 15);
        EXPECT_NEAR(widthTw(d.Label[7]), 6400 - 180, 15);
        for (int i : {0, 1}) {
            SCOPED_TRACE(i);
            AutoLabel* caption = d.Label[8 + i];
            EXPECT_NEAR(leftTw(caption), 200, 15);
            EXPECT_NEAR(leftTw(d.TextCtl[i]), leftTw(caption) + widthTw(caption) + 75, 15);
            EXPECT_NEAR(topTw(d.TextCtl[i]), topTw(caption), 15);
            EXPECT_NEAR(widthTw(d.TextCtl[i]), 1800, 15);
        }
        EXPECT_NEAR(leftTw(d.Check1[2]), leftTw(d.TextCtl[0]) + widthTw(d.TextCtl[0]) + 200, 15);
        EXPECT_NEAR(topTw(d.Check1[2]), topTw(d.Label[8]), 15);
        EXPECT_NEAR(leftTw(d.CommandCtl[4]), leftTw(d.TextCtl[0]), 15);
        EXPECT_NEAR(topTw(d.CommandCtl[4]), topTw(d.TextCtl[1]) + heightTw(d.TextCtl[1]) + 200, 15);
        EXPECT_NEAR(leftTw(d.CommandCtl[5]), leftTw(d.CommandCtl[4]) + widthTw(d.CommandCtl[4]) + 150, 15);
        EXPECT_NEAR(topTw(d.CommandCtl[5]), topTw(d.CommandCtl[4]), 15);
        for (int i = 0; i < 5; ++i) {
            QWidget* focus = QApplication::focusWidget();
            order << (focus ? focus->objectName() : QStringLiteral("none"));
            if (focus) QTest::keyClick(focus, Qt::Key_Tab);
        }
        EXPECT_TRUE(press(d, QStringLiteral("Cancel")));
    });
    ASSERT_TRUE(press(w, QStringLiteral("Process Archive Files")));
    EXPECT_EQ(order, (QStringList{"TextCtl_0", "Check1_2", "TextCtl_1", "CommandCtl_4", "CommandCtl_5"}));
    EXPECT_TRUE(w.pic[6]->isHidden());
}

// After an archive from the pending list the existing-files grid lists every file of the target,
// the new archive with them; picking the folder before listed its zip files alone.
TEST_F(MoveCopyWindowTest, AnArchiveFromThePendingListShowsTheWholeTargetAfterwards) {
    cZipWork zip;
    ScopedPublish<cZipWork> published(ProcessContext::zipWork() ? ProcessContext::zipWork() : &zip);
    cZipWork::loadZipMessages();
    frmMoveCopy& w = open(QStringLiteral("Archive Pending"), {QStringLiteral("src/a.txt")});
    dir.file("out/old.zip", "z");
    dir.file("out/notes.txt", "n");
    w.EX_OnAfterNodeSelect(dir.path("out"));
    const auto listed = [&w] {
        QStringList names;
        for (int r = 1; r < w.Grid[1]->Rows(); ++r) names << w.Grid[1]->TextMatrix(r, 1);
        names.sort();
        return names;
    };
    EXPECT_EQ(listed(), QStringList{QStringLiteral("old.zip")});
    w.Check1[1]->setChecked(false);  // the sources stay
    onNextWait(w, [](frmMoveCopy& d) { EXPECT_TRUE(press(d, QStringLiteral("Proceed"))); });
    ASSERT_TRUE(press(w, QStringLiteral("Process Archive Files")));
    EXPECT_EQ(w.Label[5]->Caption(), QStringLiteral("Archive Operation Completed"));
    EXPECT_EQ(listed(), (QStringList{"Archive.zip", "notes.txt", "old.zip"}));
}

// Each kind opens its tree at the default folder, expanded there only when "folder expanded" is
// on; the instructions are 10 points high but for the backup's 8.
TEST_F(MoveCopyWindowTest, EachKindOpensTheDefaultFolderAsTheOptionsSay) {
    cSessionOptions options;
    ScopedPublish<cSessionOptions> publishedOptions(&options);
    cZipWork zip;
    ScopedPublish<cZipWork> published(ProcessContext::zipWork() ? ProcessContext::zipWork() : &zip);
    cZipWork::loadZipMessages();
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("z.zip"), {{"one.txt", "one"}}));
    const QString start = dir.folder("start");
    dir.folder("start/inner");
    options.defaultFolderPath(start);
    struct Case {
        const char* kind;
        double instructionPoints;
    };
    const Case cases[] = {{"MoveCopy", 10}, {"Backup", 8}, {"Select Target Folder for Unzip Operation", 10}};
    for (const Case& c : cases)
        for (const bool expanded : {false, true}) {
            SCOPED_TRACE(std::string(c.kind) + (expanded ? " expanded" : " not expanded"));
            options.folderexpanded(expanded);
            const QString kind = QLatin1String(c.kind);
            tool = std::dynamic_pointer_cast<frmMoveCopyTool>(FunctionFactory::make(QStringLiteral("frmMoveCopy")));
            ASSERT_TRUE(tool && tool->window());
            window = tool->window();
            tool->Tag(kind);
            tool->assignedPath(dir.path() + QLatin1Char('/'));
            tool->assignedFile(QStringLiteral("z.zip"));
            tool->DesignForm(kind);
            frmMoveCopy& w = *window;
            EXPECT_EQ(w.ex->selectedFolder(), start);
            EXPECT_EQ(w.ex->isExpanded(w.ex->currentIndex()), expanded);
            EXPECT_EQ(w.Label[5]->font().pointSizeF(), c.instructionPoints);
            delete window.data();
        }
}

// The unzip kind: its title 14 points high, its three choices and its button at their own places
// in a 6400 x 4500 panel, and no banner picture: the existing-files grid takes the empty picture
// box's width (1260) with the function panel's (1700) and 90 between, the split bar against it.
TEST_F(MoveCopyWindowTest, TheUnzipKindPlacesItsChoicesAndItsGridWithoutABanner) {
    cZipWork zip;
    ScopedPublish<cZipWork> published(ProcessContext::zipWork() ? ProcessContext::zipWork() : &zip);
    cZipWork::loadZipMessages();
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("z.zip"), {{"one.txt", "one"}}));
    openUnzip(dir.path() + QLatin1Char('/'), QStringLiteral("z.zip"));
    QApplication::processEvents();
    frmMoveCopy& w = *window;
    EXPECT_EQ(w.Label[0]->font().pointSizeF(), 14);
    EXPECT_NEAR(topTw(w.Opt[6]), 700, 15);
    EXPECT_NEAR(topTw(w.Opt[7]), topTw(w.Opt[6]) + heightTw(w.Opt[6]) + 90, 15);
    EXPECT_NEAR(topTw(w.Opt[9]), 1500, 15);
    EXPECT_NEAR(widthTw(w.pic[4]), 6400, 15);
    EXPECT_NEAR(heightTw(w.pic[4]), 4500, 15);
    // "Select Option": half of (the panel's inner width less 2500) from its left, 300 below the
    // frame (900 + 2500).
    EXPECT_NEAR(leftTw(w.CommandCtl[3]), (6400 - 2500) / 2, 30);
    EXPECT_NEAR(topTw(w.CommandCtl[3]), 900 + 2500 + 300, 15);
    EXPECT_FALSE(w.pic[2]->isVisibleTo(&w));
    EXPECT_NEAR(widthTw(w.Grid[1]), 1260 + 90 + 1700, 15);
    EXPECT_NEAR(leftTw(w.QSplitBar), 1260 + 90 + 1700, 15);
    EXPECT_NEAR(leftTw(w.Grid[0]), 1260 + 90 + 1700 + 90, 15);
}

// The target's disk fills up after five of thirty files, in a move to another file system and in
// a copy: the file that no longer fits is told in one box and the run ends there, not a box for
// each file after it. The five are done and whole, the other twenty-five stay as they were at
// their source, nothing partial or temporary is left, and the status line says how many of the
// thirty were done.
TEST_F(MoveCopyWindowTest, AFullDiskIsToldOnceAndEndsTheRun) {
    const struct {
        bool move;
        const char* box;
        const char* answer;
        const char* status;
    } cases[] = {
        {true, "Move operation failed: ", "Ignore", "5 of 30 files moved."},
        {false, " Cannot be Copied.", "OK", "5 of 30 files copied."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.move ? "move" : "copy");
        const QString from = c.move ? QStringLiteral("fullmove") : QStringLiteral("fullcopy");
        const QString to = from + QStringLiteral("out");
        QStringList names;
        for (int i = 0; i < 30; ++i) names << from + QStringLiteral("/f%1.txt").arg(i, 2, 10, QLatin1Char('0'));
        frmMoveCopy& w = open(QStringLiteral("MoveCopy"), names);
        w.EX_OnAfterNodeSelect(dir.folder(to.toUtf8()));
        int made = 0;
        FileTransfer::Calls full;
        full.renameNoReplace = [](const char*, const char*) {
            errno = EXDEV;
            return -1;
        };
        full.create = [&made](int folder, const char* path, int flags, mode_t mode) { return ++made, ::openat(folder, path, flags, mode); };
        full.copyChunk = [&made, real = FileTransfer::realCalls()](int in, int out, size_t length) -> ssize_t {
            if (made > 5) {
                errno = ENOSPC;
                return -1;
            }
            return real.copyChunk(in, out, length);
        };
        FileTransfer::ScopedCalls calls(full);
        TestEnv::answer(QString::fromLatin1(c.box), QString::fromLatin1(c.answer));
        DialogService::instance().clearHistory();
        if (c.move) ASSERT_TRUE(press(w, QStringLiteral("Move")));
        ASSERT_TRUE(press(w, c.move ? QStringLiteral("Process Move Files") : QStringLiteral("Process File Copy")));
        QStringList boxes;
        for (const QString& line : DialogService::instance().history())
            if (line.startsWith(QLatin1String("MSGBOX\t"))) boxes << line.section(QLatin1Char('\t'), 3, 3);
        ASSERT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('\n')).toStdString();
        // The sixth file: the move names it, the copy names its target.
        const QString sixth = c.move ? names[5] : to + names[5].mid(from.size());
        EXPECT_TRUE(boxes[0].contains(dir.path(sixth.toUtf8()))) << boxes[0].toStdString();
        EXPECT_TRUE(boxes[0].contains(QStringLiteral("No space left on device"))) << boxes[0].toStdString();
        for (int i = 0; i < 30; ++i) {
            const QByteArray name = names[i].toUtf8();
            const QByteArray written = (to + names[i].mid(from.size())).toUtf8();
            if (i < 5) EXPECT_EQ(dir.read(written), name) << written.constData();
            else EXPECT_FALSE(dir.exists(written)) << written.constData();
            if (i >= 5 || !c.move) EXPECT_EQ(dir.read(name), name) << name.constData();
            else EXPECT_FALSE(dir.exists(name)) << name.constData();
        }
        EXPECT_EQ(QDir(dir.path(to.toUtf8())).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 5);
        EXPECT_EQ(w.QlblProgramStatus->Caption().trimmed(), QString::fromLatin1(c.status));
        delete window.data();
    }
}

// Files that another program holds mapped for writing, moved to another file system: writes
// through a mapping change neither the modification nor the change time, so only the mapping
// itself tells. The one written through during its copy and the one only mapped are both copied
// and kept at their source with what they hold, each told in the source-not-removed box; the
// file no one writes is moved. The run ends as an incomplete move.
TEST_F(MoveCopyWindowTest, FilesMappedForWritingAreKeptBesideTheirCopies) {
    frmMoveCopy& w = open(QStringLiteral("MoveCopy"), {QStringLiteral("src/a.txt"), QStringLiteral("src/b.txt"), QStringLiteral("src/c.txt")});
    w.EX_OnAfterNodeSelect(dir.folder("out"));
    MappedWriter writesDuring(dir.bytesPath("src/a.txt"));
    MappedWriter onlyMaps(dir.bytesPath("src/b.txt"));
    ASSERT_TRUE(writesDuring.ready() && onlyMaps.ready());
    FileTransfer::Calls calls;
    calls.renameNoReplace = [](const char*, const char*) {
        errno = EXDEV;
        return -1;
    };
    bool written = false;
    calls.copyChunk = [&, real = FileTransfer::realCalls()](int in, int out, size_t length) {
        const ssize_t n = real.copyChunk(in, out, length);
        // The first file's bytes are copied: the other program writes to it.
        if (n > 0 && !written) written = writesDuring.write(0, "SRC");
        return n;
    };
    FileTransfer::ScopedCalls otherDevice(calls);
    TestEnv::answer(QStringLiteral("original source file could not be removed"), QStringLiteral("OK"));
    TestEnv::answer(QStringLiteral("original source file could not be removed"), QStringLiteral("OK"));
    DialogService::instance().clearHistory();
    ASSERT_TRUE(press(w, QStringLiteral("Move")));
    ASSERT_TRUE(press(w, QStringLiteral("Process Move Files")));
    EXPECT_TRUE(written);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty()) << DialogService::instance().history().join(QLatin1Char('\n')).toStdString();
    const QStringList history = DialogService::instance().history();
    ASSERT_EQ(history.size(), 2);
    const QString openForWriting = QStringLiteral(" - Source file was open for writing while it was copied occurred on file ");
    // The mapped file's times stay as they were unless its page was written back meanwhile;
    // either reason keeps it.
    const QString first = history[0].section(QLatin1Char('\t'), 3, 3);
    EXPECT_TRUE(first.contains(openForWriting) || first.contains(QStringLiteral(" - Source file changed while it was copied occurred on file ")))
        << first.toStdString();
    EXPECT_TRUE(history[1].section(QLatin1Char('\t'), 3, 3).contains(openForWriting)) << history[1].toStdString();
    EXPECT_EQ(dir.read("src/a.txt"), "SRC/a.txt");
    EXPECT_EQ(dir.read("out/a.txt"), "src/a.txt");
    EXPECT_EQ(dir.read("src/b.txt"), "src/b.txt");
    EXPECT_EQ(dir.read("out/b.txt"), "src/b.txt");
    EXPECT_FALSE(dir.exists("src/c.txt"));
    EXPECT_EQ(dir.read("out/c.txt"), "src/c.txt");
    EXPECT_EQ(w.Label[5]->Caption(), QStringLiteral("Operation completed. Empty source file folders have been removed"));
}

// "Delete Files After Archiving" with a file that another program holds mapped for writing: its
// times say nothing of what the mapping may write, so it is not deleted and the box says so; the
// other file goes, and the archive holds both.
TEST_F(MoveCopyWindowTest, AFileMappedForWritingIsNotDeletedAfterArchiving) {
    cZipWork zip;
    ScopedPublish<cZipWork> published(ProcessContext::zipWork() ? ProcessContext::zipWork() : &zip);
    cZipWork::loadZipMessages();
    frmMoveCopy& w = open(QStringLiteral("MoveCopy"), {QStringLiteral("src/a.txt"), QStringLiteral("src/b.txt")});
    w.EX_OnAfterNodeSelect(dir.folder("out"));
    MappedWriter writer(dir.bytesPath("src/a.txt"));
    ASSERT_TRUE(writer.ready());
    ASSERT_TRUE(press(w, QStringLiteral("Archive (Zip)")));
    ASSERT_TRUE(press(w, QStringLiteral("Delete Files After Archiving")));
    onNextWait(w, [](frmMoveCopy& d) {
        d.TextCtl[0]->setText(QStringLiteral("packed"));
        EXPECT_TRUE(press(d, QStringLiteral("Proceed")));
    });
    const QString said = QStringLiteral("Zip File: ") + dir.path("out/packed.zip") +
                         QStringLiteral("\r\n\r\nSource file changed while it was zipped.  It was not deleted:\r\n\r\n") + dir.path("src/a.txt") +
                         QStringLiteral("\r\n\r\nThe archive may hold what they were before; the files stay as they are now.");
    TestEnv::answer(said, QStringLiteral("OK"));
    DialogService::instance().clearHistory();
    ASSERT_TRUE(press(w, QStringLiteral("Process Archive Files")));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty()) << DialogService::instance().history().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(DialogService::instance().history().size(), 1);
    EXPECT_TRUE(writer.write(0, "SRC"));
    EXPECT_EQ(dir.read("src/a.txt"), "SRC/a.txt");
    EXPECT_FALSE(dir.exists("src/b.txt"));
    ZipEngine reader;
    ASSERT_EQ(reader.open(dir.path("out/packed.zip")), 0);
    EXPECT_EQ(reader.members().size(), 2u);
    EXPECT_EQ(w.Label[5]->Caption(), QStringLiteral("Archive Operation Completed"));
}
