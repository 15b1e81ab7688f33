// The folder map's file commands in the real main window: which file the commands on one file
// take after the user's own selection, the preview that lets queued events run first, and the
// comparison of many selected files.
#include "MapPaneFixture.h"
#include "shell/RealExportFixture.h"
#include "support/ToolsDialogDriver.h"
#include "ui/controls/AutoLabel.h"
#include "ui/tools/frmTools.h"
#include "support/EnvGuard.h"
#include "support/TestEnv.h"
#include "support/widgets/GridInput.h"
#include "support/widgets/PaintedTexts.h"
#include "support/widgets/Trigger.h"
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QTimer>

namespace MapFileCommandsParts {
// A program of that name on the PATH that does nothing, so the command that starts it finds it.
QString fakeProgram(TestDir& dir, const char* name) {
    const QString path = dir.file(QStringLiteral("bin/") + QString::fromLatin1(name), "#!/bin/sh\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}
}
using namespace MapFileCommandsParts;

class MapFileCommandsTest : public MapPaneTest {};

// The user clicks the third file and shift-clicks the first: the cursor is on the first row and
// the last selected row is the third. Printing the file and the quick view take the file the
// selection left current (the third); copying the name reads the cursor row (the first), and the
// quick view then takes that one.
TEST_F(MapFileCommandsTest, PrintAndQuickViewTakeTheLastSelectionCopyTheCursorRow) {
    EnvGuard path;
    const QString lp = fakeProgram(dir, "lp");
    const QString viewer = fakeProgram(dir, "sushi");
    path.set("PATH", dir.path("bin") + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    dir.file("searched/alpha.txt", "aaaa");
    dir.file("searched/beta.txt", "bb");
    dir.file("searched/gamma.txt", "gggggg");
    dir.file("searched/delta.txt", "ddd");
    cMapFiles* pane = folderMap();
    ASSERT_TRUE(pane);
    GridView* files = pane->grid();
    // The first list is by name, descending.
    ASSERT_EQ(mapCells(*files, QStringLiteral("File Name")), (QStringList{"gamma.txt", "delta.txt", "beta.txt", "alpha.txt"}));
    const QString first = dir.path("searched/gamma.txt");
    const QString third = dir.path("searched/beta.txt");

    GridInput::click(*files, 3);
    GridInput::click(*files, 1, 1, Qt::ShiftModifier);
    ASSERT_EQ(files->Row(), 1);
    ASSERT_EQ(files->SelectedRows(), 3);
    TestEnv::FakeProcessControl& processes = TestEnv::processes();
    const auto started = [&](const QString& caption) {
        const qsizetype before = processes.calls.size();
        EXPECT_TRUE(trigger(*win, caption)) << caption.toStdString();
        return processes.calls.size() == before + 1 ? processes.calls.last() : QStringList();
    };
    EXPECT_EQ(started(QStringLiteral("View File with QuikView Plus")), (QStringList{viewer, third}));
    EXPECT_EQ(started(QStringLiteral("Print File or Document")), (QStringList{lp, third}));
    EXPECT_TRUE(trigger(*win, QStringLiteral("Copy File Name to Clipboard")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), first);
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), QStringLiteral("File Name: ") + first + QStringLiteral(" Copied to clipboard"));
    // Copying moved the current entry to the cursor row: the quick view follows it now.
    EXPECT_EQ(started(QStringLiteral("View File with QuikView Plus")), (QStringList{viewer, first}));
    closeResults();
}

// The preview of a newly clicked file row lets the events queued meanwhile run before it
// refreshes: an event posted as the click moved the cursor runs before the preview does.
TEST_F(MapFileCommandsTest, ThePreviewLetsQueuedEventsRunFirst) {
    dir.file("searched/one.txt", "1");
    dir.file("searched/two.txt", "22");
    cMapFiles* pane = folderMap();
    ASSERT_TRUE(pane);
    GridView* files = pane->grid();
    ASSERT_EQ(files->Rows(), 3);
    int previewsWhenQueuedRan = -1;
    const QMetaObject::Connection posted = QObject::connect(files->selectionModel(), &QItemSelectionModel::currentChanged, [&] {
        QTimer::singleShot(0, [&] { previewsWhenQueuedRan = pane->previewCount(); });
    });
    const int before = pane->previewCount();
    GridInput::click(*files, 2);
    QObject::disconnect(posted);
    EXPECT_EQ(pane->previewCount(), before + 1);
    EXPECT_EQ(previewsWhenQueuedRan, before);
    closeResults();
}

// Comparing the selected files: one file compares nothing and asks nothing; 50 ask first; 1001
// show the warning and are compared all the same, each under the folder's path, with the spare
// empty entry last.
TEST_F(MapFileCommandsTest, CompareAsksAboveFiftyAndComparesAboveAThousandAfterTheWarning) {
    for (int i = 1; i <= 1001; ++i) dir.file(QStringLiteral("searched/c%1.txt").arg(i, 4, 10, QLatin1Char('0')), "x");
    registerTools({{"cCompareForm", "killCompare"}});
    cMapFiles* pane = folderMap();
    ASSERT_TRUE(pane);
    GridView* files = pane->grid();
    ASSERT_EQ(files->Rows(), 1002);

    GridInput::click(*files, 1);
    DialogService::instance().clearHistory();
    EXPECT_TRUE(trigger(*win, QStringLiteral("Compare Files bit by bit")));
    EXPECT_TRUE(DialogService::instance().history().isEmpty()) << DialogService::instance().history().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(made[QStringLiteral("cCompareForm")], 0);

    GridInput::click(*files, 50, 1, Qt::ShiftModifier);
    ASSERT_EQ(files->SelectedRows(), 50);
    TestEnv::answer(QStringLiteral("You have selected over 50 files to be compared."), QStringLiteral("No"));
    EXPECT_TRUE(trigger(*win, QStringLiteral("Compare Files bit by bit")));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_EQ(made[QStringLiteral("cCompareForm")], 0);

    GridInput::click(*files, 1001, 1, Qt::ShiftModifier);
    ASSERT_EQ(files->SelectedRows(), 1001);
    TestEnv::answer(QStringLiteral("You have selected over 1000 files to be compared.  This exceeds the abilities provided by this "
                                   "program.  Please reduce the number of files you wish to compare."),
                    QStringLiteral("OK"));
    EXPECT_TRUE(trigger(*win, QStringLiteral("Compare Files bit by bit")));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    ASSERT_EQ(made[QStringLiteral("cCompareForm")], 1);
    const QString call = QStringLiteral("cCompareForm#1.passFile:NEW:");
    const QStringList passed = log.filter(call);
    ASSERT_EQ(passed.size(), 1);
    QStringList names = passed[0].mid(call.size()).split(QLatin1Char('|'));
    ASSERT_EQ(names.size(), 1002);
    EXPECT_EQ(names.takeLast(), QString());
    QStringList listed;
    for (const QString& name : mapCells(*files, QStringLiteral("File Name"))) listed << dir.path("searched") + QLatin1Char('/') + name;
    EXPECT_EQ(names, listed);
    closeResults();
}

// "Export Selected Results" counts the rows selected in the grid the chooser named: three files
// selected read "Exporting: 3 Items" for the file list, and the folder map, where one folder is
// selected, reads "Exporting: ALL".
TEST_F(MapFileCommandsTest, ExportCountsTheSelectedRowsOfTheChosenGrid) {
    dir.file("searched/a.txt", "a");
    dir.file("searched/b.txt", "b");
    dir.file("searched/c.txt", "c");
    ScopedExportMaker maker([this] { return std::make_shared<RecordingExport>(&log); });
    cMapFiles* pane = folderMap();
    ASSERT_TRUE(pane);
    GridView* files = pane->grid();
    GridInput::click(*files, 1);
    GridInput::click(*files, 3, 1, Qt::ShiftModifier);
    ASSERT_EQ(files->SelectedRows(), 3);
    struct Case {
        int option;  // in the chooser: 0 the left side, 1 the right side
        const char* set;
        const char* shown;
    };
    for (const Case& c : {Case{1, "Files", "Exporting: 3 Items"}, Case{0, "Group", "Exporting: ALL"}}) {
        SCOPED_TRACE(c.shown);
        {
            ToolsDialogDriver driver([&](frmTools& d) {
                if (d.Tag() != QLatin1String("WhichGrid")) return;
                d.Opt(c.option)->click();
                d.CommandCtl(0)->click();
            });
            EXPECT_TRUE(trigger(*win, QStringLiteral("Export Selected Results")));
        }
        frmTools* dialog = pane->exportWindow();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->exportSelectionSet, QString::fromLatin1(c.set));
        EXPECT_EQ(dialog->Label(1)->Caption(), QString::fromLatin1(c.shown));
        dialog->close();
        QApplication::processEvents();
    }
    closeResults();
}

// "Select All Files" shows "Selecting Items" while it selects, then the number of rows selected.
TEST_F(MapFileCommandsTest, SelectAllFilesSaysSoThenCountsTheRows) {
    for (int i = 1; i <= 12; ++i) dir.file(QStringLiteral("searched/f%1.txt").arg(i, 2, 10, QLatin1Char('0')), QByteArray(i, 'f'));
    cMapFiles* pane = folderMap();
    ASSERT_TRUE(pane);
    GridView* files = pane->grid();
    GridInput::click(*files, 2);
    PaintedTexts painted(win->QlblProgramStatus);
    EXPECT_TRUE(trigger(*win, QStringLiteral("Select All Files")));
    EXPECT_TRUE(painted.texts.contains(QStringLiteral("Selecting Items"))) << painted.texts.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(files->SelectedRows(), 12);
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), QStringLiteral("12 Items Selected"));
    EXPECT_EQ(win->LabelCtl.at(3)->Caption(), QStringLiteral("12 Files\r\n78 Bytes"));
    closeResults();
}
