// The synchronise options chooser of the pane in the real main window: the options offered by
// selection and study, Cancel, one run per chooser whatever is clicked while it goes, and the
// analysis window.
#include "SyncPaneFixture.h"
#include "shell/RealExportFixture.h"
#include "ui/controls/AutoLabel.h"
#include "ui/Forms.h"
#include "support/LayoutCheck.h"
#include "support/PushButtonCheck.h"
#include "support/ProcessContextOverride.h"
#include "support/TestSettings.h"
#include "core/AppState.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/Twips.h"
#include "support/widgets/Trigger.h"
#include "platform/widgets/HelpWindow.h"
#include <QDateTime>
#include <QFileInfo>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <unistd.h>

namespace SyncChooserTestParts {
QStringList optionsOf(frmTools& d) {
    QStringList out;
    for (int i = 0; i <= d.Opt.UBound(); ++i) out << d.Opt(i)->text();
    return out;
}
}
using namespace SyncChooserTestParts;

// Options 0-5 with no row or one row selected in the left grid; 6 and 7 with two; 8 and 9 only
// after a study of identical files only. Continue waits for an option; Cancel starts nothing.
TEST_F(SyncPaneTest, ChooserOffersByStudyAndSelection) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        side(QStringLiteral("L/") + QLatin1String(name), "same");
        side(QStringLiteral("R/") + QLatin1String(name), "same");
    }
    struct Case {
        bool onlyIdentical;
        int selected;
        int offered;
    };
    for (const Case& c : {Case{false, 0, 6}, Case{false, 1, 6}, Case{false, 2, 8}, Case{true, 1, 6}, Case{true, 3, 10}}) {
        SCOPED_TRACE(c.offered);
        cSynchronize* pane = synchronize({.content = true, .onlyIdentical = c.onlyIdentical});
        ASSERT_TRUE(pane);
        GridView* left = pane->leftGrid();
        ASSERT_EQ(left->Rows(), 4);
        if (c.selected > 0) click(left, 1);
        for (int r = 2; r <= c.selected; ++r) ctrlClick(left, r);
        if (c.selected == 0) left->clearSelection();
        ASSERT_EQ(left->SelectedRows(), c.selected);
        QStringList offered;
        bool continueDisabled = false;
        bool workAreaDisabled = false;
        QRect placed;
        SyncDialogs dialogs;
        dialogs.act = [&](frmTools& d) {
            placed = QRect(Forms::Left(&d), Forms::Top(&d), Forms::Width(&d), Forms::Height(&d));
            offered = optionsOf(d);
            continueDisabled = !d.CommandCtl(0)->isEnabled();
            workAreaDisabled = !win->Qmatte->isEnabled();
            // Each option 100 twips below the control above it, the first below the instruction.
            EXPECT_EQ(d.Label(0)->Caption(), QStringLiteral("Select Desired Option and press Continue."));
            EXPECT_NEAR(topTw(d.Label(0)), 1000, 15);
            QWidget* above = d.Label(0);
            for (int i = 0; i < offered.size(); ++i) {
                EXPECT_NEAR(leftTw(d.Opt(i)), 800, 15) << i;
                EXPECT_NEAR(topTw(d.Opt(i)), topTw(above) + heightTw(above) + 100, 15) << i;
                above = d.Opt(i);
            }
            EXPECT_NEAR(leftTw(d.CommandCtl(0)), 3500, 15);
            EXPECT_NEAR(topTw(d.CommandCtl(0)), 5400, 15);
            EXPECT_NEAR(leftTw(d.CommandCtl(1)), 5000, 15);
            EXPECT_NEAR(topTw(d.CommandCtl(1)), 6000, 15);
            d.Opt(0)->click();
            EXPECT_TRUE(d.CommandCtl(0)->isEnabled());
            d.CommandCtl(1)->click();  // Cancel
        };
        {
            DialogService::BackendOverride over(dialogs);
            pane->MenuClick(QStringLiteral("Synchronize"));
        }
        EXPECT_EQ(dialogs.windows, QStringList{QStringLiteral("Synchronization Options")});
        // Across the middle of the main window's inner area, at its own size.
        EXPECT_EQ(placed.left(), (win->ScaleWidth() - 6500) / 2);
        EXPECT_EQ(placed.size(), QSize(6500, 8200));
        ASSERT_EQ(offered.size(), c.offered);
        EXPECT_EQ(offered.first(), QStringLiteral("Copy Missing Files from Left Side to Right Side"));
        if (c.offered == 10) EXPECT_EQ(offered.last(), QStringLiteral("Delete Selected Files from Right Side"));
        EXPECT_TRUE(continueDisabled);
        EXPECT_TRUE(workAreaDisabled);
        EXPECT_EQ(pane->runCount(), 0);
        EXPECT_FALSE(pane->optionsForm());
        EXPECT_TRUE(win->Qmatte->isEnabled());
        closeResults();
    }
}

// "Help with Synchronization" opens help topic 1010, on the pane (its button usable again at once)
// and on the chooser (the dialog stays open with its choice).
TEST_F(SyncPaneTest, HelpWithSynchronizationOpensTopic1010) {
    side("L/a.txt", "a");
    side("R/a.txt", "b");
    cSynchronize* pane = synchronize({.content = true});
    ASSERT_TRUE(pane);
    const QString topic = QStringLiteral("LAUNCH\t") + HelpWindow::programHelpFile() + QStringLiteral("#1010");
    ASSERT_TRUE(press(*win, QStringLiteral("Help with Synchronization")));
    EXPECT_EQ(DialogService::instance().history().filter(topic).size(), 1);
    EXPECT_TRUE(win->CommandCtl.at(3)->isEnabled());

    SyncDialogs dialogs;
    bool open = false, chosen = false;
    dialogs.act = [&](frmTools& d) {
        d.Opt(3)->click();
        EXPECT_TRUE(trigger(d, QStringLiteral("Help with Synchronization")));
        QApplication::processEvents();
        open = pane->optionsForm() != nullptr;
        chosen = d.Opt(3)->isChecked() && d.CommandCtl(0)->isEnabled();
        EXPECT_TRUE(trigger(d, QStringLiteral("Cancel")));
    };
    {
        DialogService::BackendOverride over(dialogs);
        pane->MenuClick(QStringLiteral("Synchronize"));
    }
    EXPECT_EQ(DialogService::instance().history().filter(topic).size(), 2);
    EXPECT_TRUE(open);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(pane->runCount(), 0);
    closeResults();
}

// Continue runs the chosen option once, inside the chooser's wait: a Continue clicked again while
// the run still shows its boxes starts nothing. The run ends the chooser and copies what the
// option says; the study's rows stay as they were.
TEST_F(SyncPaneTest, ContinueRunsOneOptionOnce) {
    side("L/only left.txt", "from the left");
    side("L/deep/also left.txt", "deep");
    side("R/only right.txt", "from the right");
    cSynchronize* pane = synchronize({.content = true});
    ASSERT_TRUE(pane);
    ASSERT_EQ(pane->leftGrid()->Rows(), 4);
    SyncDialogs dialogs;
    QPointer<frmTools> chooser;
    dialogs.act = [&](frmTools& d) {
        chooser = &d;
        d.Opt(0)->click();
        d.CommandCtl(0)->click();
    };
    int reentered = 0;
    dialogs.reply = [&](const DialogRequest& request) {
        // The closing message comes while the run is still under way.
        if (chooser && request.text.startsWith(QLatin1String("Synchronization Process Has Completed!"))) {
            ++reentered;
            chooser->Opt(1)->click();
            chooser->CommandCtl(0)->click();
        }
        return QStringLiteral("OK");
    };
    {
        DialogService::BackendOverride over(dialogs);
        pane->MenuClick(QStringLiteral("Synchronize"));
    }
    EXPECT_EQ(reentered, 1);
    EXPECT_EQ(pane->runCount(), 1);
    EXPECT_FALSE(pane->optionsForm());
    EXPECT_TRUE(win->Qmatte->isEnabled());
    EXPECT_EQ(dir.read("R/only left.txt"), "from the left");
    EXPECT_EQ(dir.read("R/deep/also left.txt"), "deep");
    EXPECT_FALSE(dir.exists("L/only right.txt"));
    EXPECT_TRUE(dialogs.boxes.join(QLatin1Char('\n')).contains(QStringLiteral("Synchronization Process Has Completed!")));
    EXPECT_EQ(pane->leftGrid()->Rows(), 4);
    closeResults();
}

// Option 3, "Replace Right Side Files when Left Side is Newer [*]", on a pair of 100 bytes with
// equal last-write dates: neither side carries the newer mark, so the left file is copied over
// the right one and counted: the counter "12,3456" becomes "13,3556", stored in "CopiedStuff".
TEST_F(SyncPaneTest, OptionThreeCopiesEqualDatesAndCountsTheBytes) {
    TestSettings settings;
    ScopedPublish<cCommon> publishedCommon(&settings.common);
    settings.common.RegDB_SetValue(QStringLiteral("CopiedStuff"), QStringLiteral("12,3456"));
    AppState::copiedStuff.clear();
    side("L/same date.txt", QByteArray(100, 'l'));
    side("R/same date.txt", QByteArray(100, 'r'));
    cSynchronize* pane = synchronize();
    ASSERT_TRUE(pane);
    ASSERT_EQ(pane->leftGrid()->TextMatrix(1, 1), QStringLiteral("same date.txt"));
    ASSERT_EQ(pane->rightGrid()->TextMatrix(1, 1), QStringLiteral("same date.txt"));
    SyncDialogs dialogs;
    dialogs.act = [&](frmTools& d) {
        d.Opt(3)->click();
        d.CommandCtl(0)->click();
    };
    {
        DialogService::BackendOverride over(dialogs);
        pane->MenuClick(QStringLiteral("Synchronize"));
    }
    EXPECT_EQ(dir.read("R/same date.txt"), QByteArray(100, 'l'));
    EXPECT_EQ(dir.read("L/same date.txt"), QByteArray(100, 'l'));
    EXPECT_EQ(settings.common.RegDB_GetValue(QStringLiteral("CopiedStuff"), QStringLiteral("x")), QStringLiteral("13,3556"));
    EXPECT_EQ(AppState::copiedStuff, QStringLiteral("13,3556"));
    EXPECT_EQ(dialogs.boxes, QStringList{QStringLiteral("Synchronization Process Has Completed! Press Re-Process to Refresh the "
                                                        "Display with the Current Results.")});
    AppState::copiedStuff.clear();
    closeResults();
}

// The chooser's close box during a run stops it after the file being copied: the later rows are
// left alone and the run still ends with its closing message.
TEST_F(SyncPaneTest, ClosingTheChooserStopsTheRun) {
    side("L/a/0.txt", "zero");  // its folder "a" is a file on the right: the copy fails
    side("R/a", "a file");
    side("L/b.txt", "b");
    side("L/c.txt", "c");
    cSynchronize* pane = synchronize({.content = true});
    ASSERT_TRUE(pane);
    ASSERT_EQ(pane->leftGrid()->Rows(), 5);
    SyncDialogs dialogs;
    QPointer<frmTools> chooser;
    bool optionsDisabled = false;
    dialogs.act = [&](frmTools& d) {
        chooser = &d;
        d.Opt(0)->click();
        d.CommandCtl(0)->click();
    };
    dialogs.reply = [&](const DialogRequest& request) {
        if (chooser && request.text.startsWith(QLatin1String("Copy of "))) {
            optionsDisabled = !chooser->Opt(1)->isEnabled() && !chooser->CommandCtl(0)->isEnabled();
            chooser->close();
        }
        return QStringLiteral("OK");
    };
    {
        DialogService::BackendOverride over(dialogs);
        pane->MenuClick(QStringLiteral("Synchronize"));
    }
    const QString boxes = dialogs.boxes.join(QLatin1Char('\n'));
    EXPECT_TRUE(boxes.contains(QStringLiteral("Copy of ") + dir.path("L/a/0.txt") + QStringLiteral(" Failed.  Error Message was ")))
        << boxes.toStdString();
    EXPECT_TRUE(optionsDisabled);
    EXPECT_FALSE(dir.exists("R/b.txt"));
    EXPECT_FALSE(dir.exists("R/c.txt"));
    EXPECT_TRUE(boxes.contains(QStringLiteral("Synchronization Process Has Completed!")));
    EXPECT_EQ(pane->runCount(), 1);
    EXPECT_FALSE(pane->optionsForm());
    EXPECT_TRUE(win->Qmatte->isEnabled());
    closeResults();
}

// "Analysis": the nine sentences of the study's counts in labels 0 to 8; its closing enables the
// work area again.
TEST_F(SyncPaneTest, AnalysisShowsTheNineSentences) {
    side("L/a.txt", "a");
    side("R/a.txt", "aa");
    side("L/b.txt", "b");
    cSynchronize* pane = synchronize({.content = true});
    ASSERT_TRUE(pane);
    QStringList shown;
    QString caption;
    SyncDialogs dialogs;
    dialogs.act = [&](frmTools& d) {
        caption = d.windowTitle();
        EXPECT_FALSE(win->Qmatte->isEnabled());
        // Nine lines 400 twips apart from 1000, and the close button below them.
        for (int k = 0; k < 9; ++k) {
            shown << d.Label(k)->Caption();
            EXPECT_NEAR(leftTw(d.Label(k)), 500, 15) << k;
            EXPECT_NEAR(topTw(d.Label(k)), 1000 + 400 * k, 15) << k;
        }
        EXPECT_EQ(d.CommandCtl(0)->text(), QStringLiteral("Close Analysis"));
        EXPECT_NEAR(leftTw(d.CommandCtl(0)), 7000, 15);
        EXPECT_NEAR(topTw(d.CommandCtl(0)), 5000, 15);
    };
    {
        DialogService::BackendOverride over(dialogs);
        pane->MenuClick(QStringLiteral("Analysis"));
    }
    EXPECT_EQ(caption, QStringLiteral("Synchronization Analysis"));
    // a.txt on both sides with other sizes and the same time, b.txt on the left only.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("There are 2 Files on the left"), QStringLiteral("There are 1 File on the right"),
                                  QStringLiteral("The Left side is missing 0 Files "), QStringLiteral("The Right side is missing 1 File "),
                                  QStringLiteral("1 File exist on both sides"),
                                  QStringLiteral("1 File found on both sides have size differences"),
                                  QStringLiteral("0 Files of equal size have content differences"),
                                  QStringLiteral("0 Files on the left are newer than their right side counterparts"),
                                  QStringLiteral("0 Files on the right are newer than their left side counterparts")}));
    EXPECT_FALSE(pane->analysisForm());
    EXPECT_TRUE(win->Qmatte->isEnabled());
    closeResults();
}

// During a run the chooser's progress bar, captioned "Progress", lies clear of the option texts,
// with six options and with ten, and every caption shows whole.
TEST_F(SyncPaneTest, TheRunsProgressBarStandsClearOfTheOptions) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        side(QStringLiteral("L/") + QLatin1String(name), "same");
        side(QStringLiteral("R/") + QLatin1String(name), "same");
    }
    for (const bool ten : {false, true}) {
        SCOPED_TRACE(ten ? "ten options" : "six options");
        cSynchronize* pane = synchronize({.content = true, .onlyIdentical = ten});
        ASSERT_TRUE(pane);
        GridView* left = pane->leftGrid();
        if (ten) {
            click(left, 1);
            ctrlClick(left, 2);
        }
        SyncDialogs dialogs;
        QPointer<frmTools> chooser;
        QStringList found;
        bool barShown = false;
        QString barText;
        int options = 0;
        dialogs.act = [&](frmTools& d) {
            chooser = &d;
            d.show();  // the dialog service shows nothing here
            options = d.Opt.count();
            // The run yields after each row: its first yield with the bar up is looked at.
            QTimer look;
            QObject::connect(&look, &QTimer::timeout, [&] {
                if (barShown || !chooser || !chooser->ProgressBar(0)->isVisible()) return;
                barShown = true;
                barText = chooser->ProgressBar(0)->isTextVisible() ? chooser->ProgressBar(0)->text() : QString();
                found = LayoutCheck::offences(chooser, QStringLiteral("chooser"));
            });
            look.start(0);
            d.Opt(5)->click();
            d.CommandCtl(0)->click();
        };
        {
            DialogService::BackendOverride over(dialogs);
            pane->MenuClick(QStringLiteral("Synchronize"));
        }
        EXPECT_EQ(options, ten ? 10 : 6);
        EXPECT_TRUE(barShown);
        EXPECT_EQ(barText, QStringLiteral("Progress"));
        EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
        closeResults();
    }
}

// The chooser's Continue, Cancel and Help are framed push buttons that take the focus, not faces
// that stay flat until the pointer is over them and read as labels.
TEST_F(SyncPaneTest, ChooserCommandsAreFramedPushButtons) {
    side("L/a.txt", "left");
    side("R/a.txt", "right");
    cSynchronize* pane = synchronize({.content = true});
    ASSERT_TRUE(pane);
    QStringList faults;
    auto check = [&](QPushButton* b) {
        faults << PushButtonCheck::faults(b);
        b->setFocus(Qt::TabFocusReason);
        if (b->window()->focusWidget() != b) faults << b->text() + QStringLiteral(": does not take the focus");
    };
    SyncDialogs dialogs;
    dialogs.act = [&](frmTools& d) {
        d.show();  // the dialog service shows nothing here
        d.Opt(0)->click();  // Continue waits for an option
        for (int i = 0; i <= 2; ++i) check(d.CommandCtl(i));
        d.CommandCtl(1)->click();
    };
    {
        DialogService::BackendOverride over(dialogs);
        pane->MenuClick(QStringLiteral("Synchronize"));
    }
    EXPECT_EQ(dialogs.windows, QStringList{QStringLiteral("Synchronization Options")});
    faults.removeAll(QString());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    closeResults();
}

// The export of a side names the synchronisation tool and counts that side's selected rows; the
// row's folder is read from the grid's folder column and its name from the name column.
TEST_F(SyncPaneTest, ExportNamesTheToolAndTheSidesSelection) {
    side("L/a.txt", "a");
    side("L/b.txt", "b");
    side("L/c.txt", "c");
    cSynchronize* pane = synchronize({.content = true});
    ASSERT_TRUE(pane);
    GridView* left = pane->leftGrid();
    ASSERT_EQ(left->Rows(), 4);
    std::shared_ptr<RecordingExport> made;
    ScopedExportMaker maker([&] { return made = std::make_shared<RecordingExport>(&log); });
    for (const auto& [rows, label] : {std::pair{1, "Exporting: ALL"}, std::pair{3, "Exporting: 3 Items"}}) {
        SCOPED_TRACE(rows);
        click(left, 1);
        for (int r = 2; r <= rows; ++r) ctrlClick(left, r);
        TestEnv::answer(QStringLiteral("Exports are created using the files that are selected"), QStringLiteral("OK"));
        pane->MenuClick(QStringLiteral("Export Selected Results"));  // the right side has none: no question
        ASSERT_TRUE(pane->exportWindow());
        EXPECT_EQ(pane->activeGrid(), 0);
        EXPECT_EQ(pane->exportWindow()->exportFrom, QStringLiteral("Kavrix Folder Synchronization Tool"));
        EXPECT_EQ(pane->exportWindow()->exportSelectionSet, QStringLiteral("Files"));
        EXPECT_EQ(pane->exportWindow()->exportSelection, QString::fromLatin1(label));
        ASSERT_TRUE(made);
        EXPECT_EQ(made->folderColumn, 0);
        EXPECT_EQ(made->nameColumn, 1);
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
        pane->exportWindow()->close();
        QApplication::processEvents();
    }
    closeResults();
}

// A file on the pending-deletes list is left out of the study, so its row shows "<NO ENTRY>" and
// "Missing" though the file is there. A copy onto it is skipped, and the box says why: the target
// is on the pending-deletes list, not made after the study. The run leaves the rows as they were;
// "Re-Process" shows what it copied.
TEST_F(SyncPaneTest, PendingTargetIsSkippedAndSaidToBePending) {
    side("L/same.txt", "same");
    side("R/same.txt", "same");
    side("L/only left.txt", "left");
    ASSERT_TRUE(pending.zapFile(dir.path("R/same.txt"), QStringLiteral("Manual Delete"), QString()));
    const QDateTime kept = QFileInfo(dir.path("R/same.txt")).lastModified();
    cSynchronize* pane = synchronize({.content = true});
    ASSERT_TRUE(pane);
    GridView* left = pane->leftGrid();
    GridView* right = pane->rightGrid();
    ASSERT_EQ(left->Rows(), 3);
    int sameRow = 0;
    for (int r = 1; r < left->Rows(); ++r)
        if (left->TextMatrix(r, 1) == QLatin1String("same.txt")) sameRow = r;
    ASSERT_GT(sameRow, 0);
    EXPECT_EQ(right->TextMatrix(sameRow, 1), QStringLiteral("<NO ENTRY>"));
    EXPECT_EQ(pane->differenceGrid()->TextMatrix(sameRow, 0), QStringLiteral("Missing"));

    SyncDialogs dialogs;
    dialogs.act = [&](frmTools& d) {
        d.Opt(0)->click();  // "Copy Missing Files from Left Side to Right Side"
        d.CommandCtl(0)->click();
    };
    {
        DialogService::BackendOverride over(dialogs);
        pane->MenuClick(QStringLiteral("Synchronize"));
    }
    EXPECT_EQ(dialogs.boxes.join(QLatin1Char('\n')).toStdString(),
              (QStringList{QStringLiteral("Copy of ") + dir.path("L/same.txt") +
                               QStringLiteral(" Skipped.  The target is on the pending-deletes list, which the study leaves out: ") +
                               dir.path("R/same.txt"),
                           QStringLiteral("Synchronization Process Has Completed! Press Re-Process to Refresh the Display "
                                          "with the Current Results.\r\n\r\nCopied: 1  Failed: 0  Skipped: 1")})
                  .join(QLatin1Char('\n'))
                  .toStdString());
    EXPECT_EQ(dir.read("R/only left.txt"), "left");
    EXPECT_EQ(QFileInfo(dir.path("R/same.txt")).lastModified(), kept);
    // The display stays as the study left it until Re-Process.
    EXPECT_EQ(right->TextMatrix(sameRow, 1), QStringLiteral("<NO ENTRY>"));
    EXPECT_EQ(right->TextMatrix(3 - sameRow, 1), QStringLiteral("<NO ENTRY>"));

    ASSERT_TRUE(press(*win, QStringLiteral("Re-Process")));
    cSynchronize* again = afterReProcess();
    ASSERT_TRUE(again && again->leftGrid());
    ASSERT_EQ(again->leftGrid()->Rows(), 3);
    for (int r = 1; r < again->leftGrid()->Rows(); ++r) {
        SCOPED_TRACE(r);
        const bool same = again->leftGrid()->TextMatrix(r, 1) == QLatin1String("same.txt");
        EXPECT_EQ(again->rightGrid()->TextMatrix(r, 1), same ? QStringLiteral("<NO ENTRY>") : QStringLiteral("only left.txt"));
        EXPECT_EQ(again->differenceGrid()->TextMatrix(r, 0), same ? QStringLiteral("Missing") : QString());
    }
    closeResults();
}

// "Copy Missing Files from both sides" over trees where names clash: a folder on one side is a
// file on the other, and a symbolic link on the right stands where the left has a file (the
// study lists regular files only, so those rows show "<NO ENTRY>"). One failure raises one box,
// not one a row: the folders that cannot be made fail five copies with one box, and each kind of
// target left alone is told once, saying what stands there; the closing message counts them all.
// The files that fit are copied, and nothing that stood there is touched.
TEST_F(SyncPaneTest, CopyMissingFromBothSidesTellsEachFailureOnce) {
    for (const char* name : {"L/12/clash1/a.txt", "L/12/clash1/b.txt", "L/12/clash1/c.txt"}) side(QString::fromLatin1(name), name);
    side("R/12/clash1", "a file where the left has a folder");
    side("L/12/clash2", "a file where the right has a folder");
    side("R/12/clash2/d.txt", "d");
    side("R/12/clash2/e.txt", "e");
    side("L/12/clash3", "a file where the right has a link");
    side("R/12/elsewhere.txt", "linked");
    ASSERT_EQ(::symlink("elsewhere.txt", dir.bytesPath("R/12/clash3").constData()), 0);
    side("L/only left.txt", "left");
    side("R/only right.txt", "right");
    cSynchronize* pane = synchronize();
    ASSERT_TRUE(pane);
    ASSERT_EQ(pane->leftGrid()->Rows(), 12);
    SyncDialogs dialogs;
    dialogs.act = [&](frmTools& d) {
        d.Opt(2)->click();  // "Copy Missing Files from both sides"
        d.CommandCtl(0)->click();
    };
    {
        DialogService::BackendOverride over(dialogs);
        pane->MenuClick(QStringLiteral("Synchronize"));
    }
    EXPECT_EQ(dialogs.boxes.join(QLatin1Char('\n')).toStdString(),
              (QStringList{QStringLiteral("Copy of ") + dir.path("L/12/clash1/a.txt") + QStringLiteral(" Failed.  Error Message was Not a directory"),
                           QStringLiteral("Copy of ") + dir.path("L/12/clash2") + QStringLiteral(" Skipped.  The target is a folder: ") +
                               dir.path("R/12/clash2"),
                           QStringLiteral("Copy of ") + dir.path("L/12/clash3") + QStringLiteral(" Skipped.  The target is a symbolic link: ") +
                               dir.path("R/12/clash3"),
                           QStringLiteral("Synchronization Process Has Completed! Press Re-Process to Refresh the Display with the Current "
                                          "Results.\r\n\r\nCopied: 3  Failed: 5  Skipped: 3")})
                  .join(QLatin1Char('\n'))
                  .toStdString());
    EXPECT_EQ(dir.read("R/only left.txt"), "left");
    EXPECT_EQ(dir.read("L/only right.txt"), "right");
    EXPECT_EQ(dir.read("L/12/elsewhere.txt"), "linked");
    EXPECT_EQ(dir.read("R/12/clash1"), "a file where the left has a folder");
    EXPECT_EQ(dir.read("L/12/clash2"), "a file where the right has a folder");
    char link[64] = {};
    EXPECT_EQ(::readlink(dir.bytesPath("R/12/clash3").constData(), link, sizeof link - 1), 13);
    EXPECT_STREQ(link, "elsewhere.txt");
    EXPECT_FALSE(pane->optionsForm());
    closeResults();
}
