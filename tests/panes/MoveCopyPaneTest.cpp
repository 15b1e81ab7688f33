// The move, copy and archive dialog opened from the found-files pane's menu of the real main
// window, driven while it is shown modally: a move that meets an existing file, answered in the
// collision panel, tells the pane about each moved file.
#include "ResultPaneToolsFixture.h"
#include "core/DoEvents.h"
#include "core/ProcessContext.h"
#include "files/cZipWork.h"
#include "support/ProcessContextOverride.h"
#include "core/cStackTrace.h"
#include "platform/FileTransfer.h"
#include "shell/MoveCopyDriver.h"
#include "support/LayoutCheck.h"
#include "support/SpawnedRun.h"
#include "support/WaitFor.h"
#include "support/widgets/GridInput.h"
#include "support/widgets/Trigger.h"
#include "platform/DialogService.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/Twips.h"
#include "ui/windows/frmMoveCopy.h"
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QRect>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <unistd.h>

class MoveCopyPaneTest : public ResultPaneToolsTest {};

TEST_F(MoveCopyPaneTest, AMoveFromTheFoundFilesMenuAnswersItsCollisionAndMarksTheMovedRows) {
    dir.file("searched/a.txt", "new a");
    dir.file("searched/b.txt", "new b");
    dir.file("out/a.txt", "old a");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    pane->MenuClick(QStringLiteral("Select All Files"));
    MoveCopyDriver driver;
    QString caption, finalText;
    int prompts = 0;
    driver.act = [&](frmMoveCopy& w) {
        caption = w.windowTitle();
        w.EX_OnAfterNodeSelect(dir.path("out"));
        w.Opt[2]->click();
        // The collision panel is answered while the run waits for it.
        QTimer answerer;
        answerer.setInterval(10);
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            if (w.pic[4]->isHidden()) return;
            ++prompts;
            w.Opt[7]->click();
            w.CommandCtl_Click(3);
        });
        answerer.start();
        w.CommandCtl_Click(0);
        finalText = w.Label[5]->Caption();
    };
    {
        DialogService::BackendOverride over(driver);
        pane->MenuClick(QStringLiteral("Move, Copy, or Archive Selected File(s)"));
    }
    QApplication::processEvents();
    EXPECT_EQ(caption, QStringLiteral("Move, Copy, or Archive Files"));
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(finalText, QStringLiteral("Operation Completed"));
    EXPECT_EQ(dir.read("out/a.txt"), "new a");
    EXPECT_EQ(dir.read("out/b.txt"), "new b");
    EXPECT_FALSE(dir.exists("searched/a.txt"));
    EXPECT_FALSE(dir.exists("searched"));  // the move emptied it
    int moved = 0;
    for (int r = 1; r < grid->Rows(); ++r) moved += grid->TextMatrix(r, 1).startsWith(QStringLiteral("Moved: "));
    EXPECT_EQ(moved, 2);
}

// Three rows picked with the mouse and copied onto three existing files, each answered in the
// collision panel: the dialog's progress bar, with its caption while each question is up, stands
// at the index of the file last handled, out of the file count: one short of full once the third
// is copied.
TEST_F(MoveCopyPaneTest, TheProgressBarStandsAtTheFileHandledThroughTheCollisionPanel) {
    for (const char* n : {"a", "b", "c"}) {
        dir.file(QStringLiteral("searched/%1.txt").arg(QLatin1String(n)), "new");
        dir.file(QStringLiteral("out/%1.txt").arg(QLatin1String(n)), "old");
    }
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    for (int row = 1; row <= 3; ++row) {
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, row == 1 ? Qt::KeyboardModifiers{} : Qt::ControlModifier, cell.center());
    }
    QApplication::processEvents();
    MoveCopyDriver driver;
    QStringList bars;
    QString end;
    driver.act = [&](frmMoveCopy& w) {
        w.EX_OnAfterNodeSelect(dir.path("out"));
        QTimer answerer;
        answerer.setInterval(10);
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            if (w.pic[4]->isHidden()) return;
            bars << QStringLiteral("%1/%2 %3").arg(w.ProgressBar->value()).arg(w.ProgressBar->maximum()).arg(w.ProgressBar->text());
            w.Opt[5]->click();
            w.CommandCtl_Click(3);
        });
        answerer.start();
        w.CommandCtl_Click(0);
        end = QStringLiteral("%1/%2").arg(w.ProgressBar->value()).arg(w.ProgressBar->maximum());
    };
    {
        DialogService::BackendOverride over(driver);
        pane->MenuClick(QStringLiteral("Move, Copy, or Archive Selected File(s)"));
    }
    QApplication::processEvents();
    EXPECT_EQ(bars.join(QLatin1Char('|')).toStdString(), "0/3 Copying 3 Files|0/3 Copying 3 Files|1/3 Copying 3 Files");
    EXPECT_EQ(end.toStdString(), "2/3");
    for (const char* n : {"a", "b", "c"}) EXPECT_EQ(dir.read(QStringLiteral("out/%1.txt").arg(QLatin1String(n))), "new");
}

// A copy and a move onto a file the target holds, from the found files: the collision panel asks
// its run's question and names the file in "Overwrite Existing File [ a.txt ]"; a move keeps
// Cancel Operation disabled while it waits, a copy leaves it enabled. Clicking that option
// relabels the panel's button "Overwrite File", which delivers it; the option's caption is then
// plain again.
TEST_F(MoveCopyPaneTest, TheCollisionPanelAsksItsRunsQuestionAndNamesTheFile) {
    const struct {
        bool move;
        const char* question;
        bool cancelEnabled;
    } cases[] = {{false, "One or more files being copied already exist on the target", true},
                 {true, "One or more files being moved will result in a duplicate file name.", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.move ? "move" : "copy");
        dir.file("searched/a.txt", "new");
        const QString out = dir.folder(c.move ? "moved" : "copied");
        dir.file(c.move ? "moved/a.txt" : "copied/a.txt", "old");
        cFoundFiles* pane = search(2);
        ASSERT_TRUE(pane);
        pane->MenuClick(QStringLiteral("Select All Files"));
        MoveCopyDriver driver;
        QString question, named, afterwards;
        bool cancelEnabled = !c.cancelEnabled;
        driver.act = [&](frmMoveCopy& w) {
            w.show();
            QApplication::processEvents();
            w.EX_OnAfterNodeSelect(out);
            if (c.move) QTest::mouseClick(w.Opt[2], Qt::LeftButton);
            QTimer answerer;
            answerer.setInterval(10);
            QObject::connect(&answerer, &QTimer::timeout, [&] {
                if (w.pic[4]->isHidden()) return;
                answerer.stop();
                question = w.Label[6]->Caption();
                cancelEnabled = w.CommandCtl[1]->isEnabled();
                QRadioButton* overwrite = nullptr;
                for (QRadioButton* o : w.pic[4]->findChildren<QRadioButton*>())
                    if (o->isVisible() && o->text().startsWith(QLatin1String("Overwrite Existing File"))) overwrite = o;
                ASSERT_TRUE(overwrite);
                named = overwrite->text();
                QTest::mouseClick(overwrite, Qt::LeftButton, {}, QPoint(8, overwrite->height() / 2));
                PowerButton* deliver = nullptr;
                for (PowerButton* b : w.pic[4]->findChildren<PowerButton*>())
                    if (b->isVisible() && b->Caption() == QLatin1String("Overwrite File")) deliver = b;
                ASSERT_TRUE(deliver);
                QTest::mouseClick(deliver, Qt::LeftButton);
            });
            answerer.start();
            QTest::mouseClick(w.CommandCtl[0], Qt::LeftButton);
            afterwards = w.Opt[5]->text();
            w.close();
        };
        {
            DialogService::BackendOverride over(driver);
            pane->MenuClick(QStringLiteral("Move, Copy, or Archive Selected File(s)"));
        }
        QApplication::processEvents();
        EXPECT_EQ(question.toStdString(), c.question);
        EXPECT_EQ(cancelEnabled, c.cancelEnabled);
        EXPECT_EQ(named.toStdString(), "Overwrite Existing File [ a.txt ]");
        EXPECT_EQ(afterwards.toStdString(), "Overwrite Existing File");
        EXPECT_EQ(dir.read(c.move ? "moved/a.txt" : "copied/a.txt"), "new");
        EXPECT_EQ(dir.exists("searched/a.txt"), !c.move);
        closeResults();
    }
}

// While a copy waits in the collision panel, "Select Option" pressed with no option chosen asks
// for one; each option clicked names its answer on the panel's button, and the run keeps waiting; "Overwrite All Existing Files" delivered by "Overwrite All
// Files" overwrites both existing targets with the one question.
TEST_F(MoveCopyPaneTest, EachCollisionOptionNamesItsAnswerOnTheButton) {
    for (const char* n : {"a", "b"}) {
        dir.file(QStringLiteral("searched/%1.txt").arg(QLatin1String(n)), "new");
        dir.file(QStringLiteral("out/%1.txt").arg(QLatin1String(n)), "old");
    }
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    pane->MenuClick(QStringLiteral("Select All Files"));
    const QStringList options{QStringLiteral("ByPass the File"),
                              QStringLiteral("Overwrite Existing File [ a.txt ]"),
                              QStringLiteral("ByPass All Existing Files"),
                              QStringLiteral("Apply Unique Suffix to File Names"),
                              QStringLiteral("Undo Operation on Files Already Processed"),
                              QStringLiteral("Overwrite All Existing Files")};
    MoveCopyDriver driver;
    QStringList named;
    QString answered;
    int prompts = 0;
    bool stillWaiting = false, askedAgain = false;
    driver.act = [&](frmMoveCopy& w) {
        w.show();
        QApplication::processEvents();
        w.EX_OnAfterNodeSelect(dir.path("out"));
        QTimer answerer;
        answerer.setInterval(10);
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            if (w.pic[4]->isHidden()) return;
            ++prompts;
            // Pressed before any option is chosen, it only asks for one.
            answered = w.CommandCtl[3]->Caption();
            QTest::mouseClick(w.CommandCtl[3], Qt::LeftButton);
            askedAgain = w.pic[4]->isVisible() && w.CommandCtl[3]->isEnabled();
            for (const QString& caption : options) {
                QRadioButton* option = nullptr;
                for (QRadioButton* o : w.pic[4]->findChildren<QRadioButton*>())
                    if (o->isVisible() && o->text() == caption) option = o;
                ASSERT_TRUE(option) << caption.toStdString();
                QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
                QApplication::processEvents();
                named << w.CommandCtl[3]->Caption();
            }
            stillWaiting = w.pic[4]->isVisible() && dir.read("out/a.txt") == "old";
            QTest::mouseClick(w.CommandCtl[3], Qt::LeftButton);
        });
        answerer.start();
        QTest::mouseClick(w.CommandCtl[0], Qt::LeftButton);
        w.close();
    };
    {
        DialogService::BackendOverride over(driver);
        pane->MenuClick(QStringLiteral("Move, Copy, or Archive Selected File(s)"));
    }
    EXPECT_EQ(named, (QStringList{QStringLiteral("Bypass File"), QStringLiteral("Overwrite File"), QStringLiteral("Bypass All Files"),
                                  QStringLiteral("Apply Suffix"), QStringLiteral("Undo Operation"), QStringLiteral("Overwrite All Files")}));
    EXPECT_EQ(answered, QStringLiteral("Select Option"));
    EXPECT_TRUE(askedAgain);
    EXPECT_EQ(driver.texts.mid(1), QStringList{QStringLiteral("Please choose from one of the available options")});
    EXPECT_TRUE(stillWaiting);
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(dir.read("out/a.txt"), "new");
    EXPECT_EQ(dir.read("out/b.txt"), "new");
}

// A file copied or moved into the folder it lies in: its target is the file itself, so the
// collision panel asks first; "Overwrite Existing File" then meets the same-location message (two
// blanks after the copy's colon, one after the move's), OK passes the file over and the file stays
// whole where it was.
TEST_F(MoveCopyPaneTest, IntoItsOwnFolderAFileMeetsTheSameLocationMessageAndStays) {
    const struct {
        bool move;
        const char* message;
    } cases[] = {{false, "Processing Copy:  Error: Source File & Target Location is the same."},
                 {true, "Processing Copy: Error: Source File & Target Location is the same."}};
    dir.file("searched/a.txt", "mine");
    const QString folder = dir.path("searched");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.move ? "move" : "copy");
        cFoundFiles* pane = search(2);
        ASSERT_TRUE(pane);
        pane->MenuClick(QStringLiteral("Select All Files"));
        MoveCopyDriver driver;
        QString finalText;
        driver.act = [&](frmMoveCopy& w) {
            w.show();
            QApplication::processEvents();
            w.EX_OnAfterNodeSelect(folder);
            if (c.move) QTest::mouseClick(w.Opt[2], Qt::LeftButton);
            QTimer answerer;
            answerer.setInterval(10);
            QObject::connect(&answerer, &QTimer::timeout, [&] {
                if (w.pic[4]->isHidden()) return;
                answerer.stop();
                QTest::mouseClick(w.Opt[5], Qt::LeftButton, {}, QPoint(8, w.Opt[5]->height() / 2));
                ASSERT_EQ(w.CommandCtl[3]->Caption(), QStringLiteral("Overwrite File"));
                QTest::mouseClick(w.CommandCtl[3], Qt::LeftButton);
            });
            answerer.start();
            QTest::mouseClick(w.CommandCtl[0], Qt::LeftButton);
            finalText = w.Label[5]->Caption();
            w.close();
        };
        {
            DialogService::BackendOverride over(driver);
            pane->MenuClick(QStringLiteral("Move, Copy, or Archive Selected File(s)"));
        }
        QApplication::processEvents();
        const QString target = folder + QStringLiteral("/a.txt");
        EXPECT_EQ(driver.texts.mid(1).join(QLatin1Char('|')).toStdString(),
                  (QString::fromLatin1(c.message) + QStringLiteral("\r\n\r\n") + target +
                   QStringLiteral("\r\n\r\nSelect OK to bypass this file or Cancel to Cancel Operation."))
                      .toStdString());
        EXPECT_EQ(finalText, QStringLiteral("Operation Completed"));
        EXPECT_EQ(dir.read("searched/a.txt"), "mine");
        closeResults();
    }
}

// After a copy the target's files fill the window's right-hand panel: the names given up for the
// sizes in the narrow grid before show whole again.
TEST_F(MoveCopyPaneTest, AfterACopyTheTargetFilesShowWhole) {
    dir.file("searched/__init__.py", "x");
    dir.file("searched/setup_configuration_helpers.py", "y");
    dir.folder("out");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    pane->MenuClick(QStringLiteral("Select All Files"));
    MoveCopyDriver driver;
    QStringList cut{QStringLiteral("not copied")};
    int rows = 0;
    driver.act = [&](frmMoveCopy& w) {
        // A wide window, as on a large screen.
        w.show();
        w.resize(1600, 500);
        QApplication::processEvents();
        w.EX_OnAfterNodeSelect(dir.path("out"));
        w.CommandCtl_Click(0);
        rows = w.Grid[1]->Rows();
        cut = GridInput::cutColumns(*w.Grid[1]);
    };
    {
        DialogService::BackendOverride over(driver);
        pane->MenuClick(QStringLiteral("Move, Copy, or Archive Selected File(s)"));
    }
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(cut, QStringList{});
}

// Three files selected in the found files: the dialog's selected-files grid numbers them 1, 2, 3
// and shows their number, name, folder, size, type, modified and accessed times; the created time
// and the attributes are hidden, and no column holds the list's row pointer.
TEST_F(MoveCopyPaneTest, TheSelectedFilesGridShowsSevenColumnsOfTheSelectedFiles) {
    for (const char* n : {"a", "b", "c"}) dir.file(QStringLiteral("searched/%1.txt").arg(QLatin1String(n)), "x");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    pane->MenuClick(QStringLiteral("Select All Files"));
    MoveCopyDriver driver;
    QStringList shownHeaders, numbers;
    int columns = 0;
    driver.act = [&](frmMoveCopy& w) {
        w.show();
        QApplication::processEvents();
        const GridView& g = *w.Grid[0];
        columns = g.Cols();
        for (int c = 0; c < g.Cols(); ++c)
            if (!g.ColHidden(c)) shownHeaders << g.TextMatrix(0, c);
        for (int r = 1; r < g.Rows(); ++r) numbers << g.TextMatrix(r, 0);
        w.close();
    };
    {
        DialogService::BackendOverride over(driver);
        pane->MenuClick(QStringLiteral("Move, Copy, or Archive Selected File(s)"));
    }
    EXPECT_EQ(columns, 9);
    EXPECT_EQ(shownHeaders, (QStringList{QStringLiteral("#"), QStringLiteral("File Name"), QStringLiteral("Folder Path"), QStringLiteral("Size"),
                                         QStringLiteral("File Type"), QStringLiteral("Modified"), QStringLiteral("Accessed")}));
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

// The user drags the right edge of the selected-files grid's "File Name" header 20 pixels to the
// right: its new width in twips is stored under "colWidth:File Name", where every grid with that
// header takes it from. A row sized stores nothing.
TEST_F(MoveCopyPaneTest, AColumnTheUserSizesKeepsItsWidthUnderItsHeader) {
    dir.file("searched/a.txt", "x");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    pane->MenuClick(QStringLiteral("Select All Files"));
    common.RegDB_SetValue(QStringLiteral("colWidth:File Name"), QStringLiteral("2000"));
    const QString before = common.RegDB_GetValue(QStringLiteral("colWidth:File Name"), QString());
    MoveCopyDriver driver;
    QString stored;
    int widened = 0;
    bool rowStoredNothing = false;
    driver.act = [&](frmMoveCopy& w) {
        w.show();
        QApplication::processEvents();
        GridView& g = *w.Grid[0];
        ASSERT_EQ(g.TextMatrix(0, 1), QStringLiteral("File Name"));
        QHeaderView* header = g.horizontalHeader();
        const QPoint from(header->sectionViewportPosition(1) + header->sectionSize(1) - 1, header->height() / 2);
        widened = header->sectionSize(1) + 20;
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(20, 0)), header->viewport()->mapToGlobal(QPointF(from + QPoint(20, 0))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &move);
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, from + QPoint(20, 0));
        stored = common.RegDB_GetValue(QStringLiteral("colWidth:File Name"), QString());
        const QByteArray settingsBefore = settings.bytes();
        Q_EMIT g.AfterUserResize(1, -1);
        rowStoredNothing = settings.bytes() == settingsBefore;
        w.close();
    };
    {
        DialogService::BackendOverride over(driver);
        pane->MenuClick(QStringLiteral("Move, Copy, or Archive Selected File(s)"));
    }
    EXPECT_EQ(before, QStringLiteral("2000"));
    EXPECT_EQ(stored, QString::number(widened * 15));
    EXPECT_TRUE(rowStoredNothing);
}

// "Create New Folder" clicked three times: a nested name makes both levels and the tree selects
// the new folder; an empty answer and a name with a ".." part are told and make nothing. The
// button is ready again after each.
TEST_F(MoveCopyPaneTest, CreateNewFolderMakesNestedFoldersAndTellsAnEmptyOrInvalidName) {
    dir.file("searched/a.txt", "x");
    const QString out = dir.folder("out");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    pane->MenuClick(QStringLiteral("Select All Files"));
    // Types each name in turn into the input box; an empty one is its Cancel.
    struct TypingDriver : MoveCopyDriver {
        QStringList typed;
        std::optional<QString> answer(const DialogRequest& request) override {
            if (request.kind != DialogRequest::Kind::InputBox) return MoveCopyDriver::answer(request);
            texts << request.text;
            const QString name = typed.isEmpty() ? QString() : typed.takeFirst();
            if (name.isEmpty()) return std::nullopt;
            return name;
        }
    } driver;
    driver.typed = QStringList{QStringLiteral("New\\Sub"), QString(), QStringLiteral("..\\x")};
    QString selected;
    QList<bool> enabledAfter;
    bool changed = false;
    driver.act = [&](frmMoveCopy& w) {
        w.show();
        QApplication::processEvents();
        w.EX_OnAfterNodeSelect(out);
        PowerButton* create = nullptr;
        for (PowerButton* b : w.findChildren<PowerButton*>())
            if (b->isVisible() && b->Caption() == QLatin1String("Create New Folder")) create = b;
        ASSERT_TRUE(create);
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(create, Qt::LeftButton);
            if (i == 0) selected = w.ex->selectedFolder();
            enabledAfter << create->isEnabled();
        }
        changed = w.changed();
        w.close();
    };
    {
        DialogService::BackendOverride over(driver);
        pane->MenuClick(QStringLiteral("Move, Copy, or Archive Selected File(s)"));
    }
    const QString made = out + QStringLiteral("/New/Sub");
    EXPECT_TRUE(QFileInfo(made).isDir());
    EXPECT_EQ(selected, made);
    EXPECT_TRUE(changed);
    EXPECT_EQ(enabledAfter, (QList<bool>{true, true, true}));
    const QString prompt = QStringLiteral("Enter folder Name!  New folder will be sub-folder of %1.\r\n\r\n"
                                          "Note: You can create nested folders all at once (ex: Folder1\\Folder2\\Folder3)");
    EXPECT_EQ(driver.texts.mid(1).join(QLatin1Char('|')).toStdString(),
              QStringList({prompt.arg(out), prompt.arg(made), QStringLiteral("Folder Creation Cancelled"), prompt.arg(made),
                           QStringLiteral("Folder Name Invalid: ") + made + QStringLiteral("/../x")})
                  .join(QLatin1Char('|'))
                  .toStdString());
    EXPECT_FALSE(dir.exists("out/New/x"));
}

// "Archive (Zip)", then the process button: the archive-name panel shows its whole text, from its
// title down, however many lines the target folder takes, and every caption below it, inside the
// panel and none over another. Its Cancel gives the dialog back.
TEST_F(MoveCopyPaneTest, TheArchiveNamePanelShowsItsTextAndCaptionsWhole) {
    dir.file("searched/a.txt", "a");
    const QString shortTarget = dir.folder("out");
    const QString deepTarget = dir.folder("out/a folder with a rather long name/and another below it/and a third one further down");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    pane->MenuClick(QStringLiteral("Select All Files"));
    for (const QString& target : {shortTarget, deepTarget}) {
        SCOPED_TRACE(target.toStdString());
        MoveCopyDriver driver;
        QStringList offences{QStringLiteral("the panel did not show")};
        QString text;
        bool givenBack = false;
        driver.act = [&](frmMoveCopy& w) {
            w.show();
            w.resize(1200, 600);
            QApplication::processEvents();
            w.EX_OnAfterNodeSelect(target);
            ASSERT_TRUE(press(w, QStringLiteral("Archive (Zip)")));
            QTimer answerer;
            answerer.setInterval(10);
            QObject::connect(&answerer, &QTimer::timeout, [&] {
                if (w.pic[6]->isHidden()) return;
                answerer.stop();
                QApplication::processEvents();
                text = w.Label[7]->Caption();
                offences = LayoutCheck::offences(w.pic[6], QStringLiteral("archive name"));
                // Nothing runs into the panel's single border.
                const QRect inside = w.pic[6]->rect().adjusted(1, 1, -1, -1);
                for (QWidget* c : w.pic[6]->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (c->isVisible() && !inside.contains(c->geometry())) offences << c->objectName() + QStringLiteral(" on the border");
                EXPECT_TRUE(press(w, QStringLiteral("Cancel")));
            });
            answerer.start();
            ASSERT_TRUE(press(w, QStringLiteral("Process Archive Files")));
            givenBack = w.pic[6]->isHidden() && w.CommandCtl[0]->isEnabled();
        };
        {
            DialogService::BackendOverride over(driver);
            pane->MenuClick(QStringLiteral("Move, Copy, or Archive Selected File(s)"));
        }
        EXPECT_TRUE(text.startsWith(QStringLiteral("Kavrix 4 - Create Zip Archive\r\n\r\nTarget: ") + target)) << text.toStdString();
        EXPECT_EQ(offences.join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_TRUE(givenBack);
    }
}

// Cancel Operation clicked while the second of three files, a large one, is being copied (or moved
// to another file system): the run stops before its next file and the window closes, with no
// completion text and no box. The target holds the first file whole and nothing of the stopped
// one; every file not done is still at its source.
TEST_F(MoveCopyPaneTest, CancellingALargeCopyClosesTheWindowAndLeavesTheRestUntouched) {
    DoEventsSliceOverride everyCall(0);
    QByteArray big(2 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < big.size(); ++i) big[i] = char((i * 7919) >> 3);
    // Parts of 256 KiB, each a call of its own as on a slow disk; a rename meets another file system.
    qint64 copied = 0;  // of the large file
    FileTransfer::Calls calls;
    calls.copyChunk = [&](int in, int out, size_t length) {
        const bool large = copied > 0 || length > 1024;
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, std::min<size_t>(length, 256 << 10), 0);
        if (n > 0 && large) copied += n;
        return n;
    };
    calls.renameNoReplace = [](const char*, const char*) {
        errno = EXDEV;
        return -1;
    };
    FileTransfer::ScopedCalls parts(calls);
    const bool cases[] = {false, true};  // copy, move
    dir.file("searched/a.txt", "first");
    dir.file("searched/b.bin", big);
    dir.file("searched/c.txt", "third");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    for (const bool move : cases) {
        SCOPED_TRACE(move ? "move" : "copy");
        const QString out = dir.folder(move ? "moved" : "copied");
        pane->MenuClick(QStringLiteral("Select All Files"));
        MoveCopyDriver driver;
        bool closedByCancel = false;
        driver.act = [&](frmMoveCopy& w) {
            w.show();
            QApplication::processEvents();
            w.EX_OnAfterNodeSelect(out);
            if (move) QTest::mouseClick(w.Opt[2], Qt::LeftButton);
            QPointer<frmMoveCopy> shown(&w);
            QTimer canceller;
            canceller.setInterval(0);
            QObject::connect(&canceller, &QTimer::timeout, [&] {
                if (!shown || copied == 0 || copied >= big.size()) return;
                canceller.stop();
                EXPECT_EQ(shown->CommandCtl[1]->Caption(), QStringLiteral("Cancel Operation"));
                QTest::mouseClick(shown->CommandCtl[1], Qt::LeftButton);
            });
            copied = 0;
            canceller.start();
            EXPECT_EQ(w.CommandCtl[0]->Caption(), move ? QStringLiteral("Process Move Files") : QStringLiteral("Process File Copy"));
            QTest::mouseClick(w.CommandCtl[0], Qt::LeftButton);
            closedByCancel = waitFor([&] { return !shown || !shown->isVisible(); });
        };
        {
            DialogService::BackendOverride over(driver);
            pane->MenuClick(QStringLiteral("Move, Copy, or Archive Selected File(s)"));
        }
        QApplication::processEvents();
        EXPECT_TRUE(closedByCancel);
        EXPECT_GT(copied, 0);
        EXPECT_LT(copied, big.size());
        EXPECT_EQ(driver.texts.mid(1), QStringList());  // nothing shown after the dialog itself
        EXPECT_EQ(dir.read(move ? "moved/a.txt" : "copied/a.txt"), "first");
        EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("a.txt")});
        EXPECT_EQ(dir.exists("searched/a.txt"), !move);
        EXPECT_EQ(dir.read("searched/b.bin"), big);
        EXPECT_EQ(dir.read("searched/c.txt"), "third");
    }
}

// An archive made from the found-files pane: while the files are zipped, the dialog's status line
// reads "Zipping Files... please wait", padded as every status it shows and traced.
TEST_F(MoveCopyPaneTest, TheStatusLineSaysWhileTheFilesAreZipped) {
    cZipWork zip;
    ScopedPublish<cZipWork> published(ProcessContext::zipWork() ? ProcessContext::zipWork() : &zip);
    cZipWork::loadZipMessages();
    dir.file("searched/a.txt", "alpha");
    dir.file("searched/b.txt", "beta");
    const QString target = dir.folder("out");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    pane->MenuClick(QStringLiteral("Select All Files"));
    MoveCopyDriver driver;
    QStringList shown;
    QString completed;
    driver.act = [&](frmMoveCopy& w) {
        w.show();
        QApplication::processEvents();
        w.EX_OnAfterNodeSelect(target);
        ASSERT_TRUE(press(w, QStringLiteral("Archive (Zip)")));
        QObject::connect(w.QlblProgramStatus, &AutoLabel::captionChanged, &w, [&w, &shown] { shown << w.QlblProgramStatus->Caption(); });
        QTimer answerer;
        answerer.setInterval(10);
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            if (w.pic[6]->isHidden()) return;
            answerer.stop();
            w.TextCtl[0]->setText(QStringLiteral("packed"));
            EXPECT_TRUE(press(w, QStringLiteral("Proceed")));
        });
        answerer.start();
        ASSERT_TRUE(press(w, QStringLiteral("Process Archive Files")));
        completed = w.Label[5]->Caption();
    };
    {
        DialogService::BackendOverride over(driver);
        pane->MenuClick(QStringLiteral("Move, Copy, or Archive Selected File(s)"));
    }
    EXPECT_EQ(completed, QStringLiteral("Archive Operation Completed"));
    EXPECT_TRUE(dir.exists("out/packed.zip"));
    EXPECT_TRUE(shown.contains(QStringLiteral("  Zipping Files... please wait  "))) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ProcessContext::trace()->trace().contains(QStringLiteral("Status Update:   Zipping Files... please wait  ")));
}

// On a screen 1024 pixels wide the dialog the found-files menu opens is the screen's width less
// 2000 twips: its instructions show whole, wrapped to their width, above the process and cancel
// buttons, which stay whole above the bottom band; nothing on the dialog covers another control.
// Run on such a screen by MoveCopyPaneScreens.
TEST_F(MoveCopyPaneTest, DISABLED_InstructionsShowWholeOnThisScreen) {
    dir.file("searched/a.txt", "a");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    pane->MenuClick(QStringLiteral("Select All Files"));
    MoveCopyDriver driver;
    bool acted = false;
    driver.act = [&](frmMoveCopy& w) {
        acted = true;
        w.show();
        QApplication::processEvents();
        AutoLabel* instructions = w.Label[5];
        EXPECT_EQ(instructions->Caption(), QStringLiteral("Select either the Move, Copy, or Archive Function.  Choose the target location and "
                                                          "press the Process Button.  All Selected files will be processed to the target location."));
        ASSERT_TRUE(instructions->isVisible()) << w.width() << " px wide";
        EXPECT_LE(instructions->heightForWidth(instructions->width()), instructions->height());
        for (PowerButton* button : {w.CommandCtl[0], w.CommandCtl[1]}) {
            EXPECT_TRUE(button->isVisible());
            EXPECT_LE(instructions->geometry().bottom(), button->geometry().top());
            EXPECT_LE(button->geometry().bottom(), w.QgoldBottom->geometry().top());
        }
        EXPECT_EQ(LayoutCheck::offences(&w, QStringLiteral("Move, Copy, or Archive Files")), QStringList());
    };
    {
        DialogService::BackendOverride over(driver);
        ASSERT_TRUE(trigger(*win, QStringLiteral("Move, Copy, or Archive Selected File(s)")));
        QApplication::processEvents();
    }
    EXPECT_TRUE(acted);
    EXPECT_EQ(driver.place.width(), twipsToPixels(pixelsToTwips(1024) - 2000));
}

TEST(MoveCopyPaneScreens, InstructionsShowWholeOnA1024PixelScreen) {
    const SpawnedRun run = rerunOnScreen("MoveCopyPaneTest.DISABLED_InstructionsShowWholeOnThisScreen", 1024, 768);
    EXPECT_TRUE(run.exitedWithZero) << run.output.toStdString();
}
