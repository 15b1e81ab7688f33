// A search and an export on the real main window while no file can be written (a full disk):
// each write that fails is told once, in one sentence with the file and the system's reason,
// and the settings the run asks for meanwhile read as their defaults.
#include "RealExportFixture.h"
#include "core/AppState.h"
#include "panes/FoundFilesFixture.h"
#include "platform/DialogService.h"
#include "support/FailingWrites.h"
#include "support/TestEnv.h"
#include "support/WaitFor.h"
#include "support/widgets/Trigger.h"
#include "support/widgets/TreeInput.h"
#include "ui/controls/GridView.h"
#include <QApplication>
#include <QHeaderView>

TEST_F(FoundFilesPaneTest, AFullDiskIsToldOnceAWriteAndTheSettingsReadAsTheirDefaults) {
    RealExportMaker maker;
    dir.file("searched/a.txt", "a");
    dir.file("searched/b.txt", "bb");
    AtomicFile::ScopedCalls full(failingWrites());
    const QString reason = QStringLiteral(": No space left on device.");
    TestEnv::answer(QStringLiteral("cannot be saved"), QStringLiteral("OK"));
    TestEnv::answer(QStringLiteral("lastSaved.ini could not be written"), QStringLiteral("OK"));
    // The export dialog's pictures go through a temporary file first.
    TestEnv::answer(QStringLiteral("~tmpRC.tmp could not be written"), QStringLiteral("Ignore"));
    TestEnv::answer(QStringLiteral("EXPORTED.CSV could not be written"), QStringLiteral("Ignore"));

    win->allowNoMenuClick(false);
    ASSERT_TRUE(trigger(*win, QStringLiteral("File Finder")));
    auto* panel = dynamic_cast<cSelectOps*>(win->cSelectOps.get());
    ASSERT_TRUE(panel);
    FolderTreeView* tree = panel->controls().folderTree1;
    ASSERT_TRUE(tree->selectFolder(dir.path("searched")));
    TreeInput::clickCheckBox(*tree, tree->currentIndex());
    ASSERT_EQ(tree->currentIndex().data(Qt::CheckStateRole).toInt(), Qt::Checked);
    ASSERT_TRUE(press(*win, QStringLiteral("          Process Search Criteria")));
    ASSERT_TRUE(waitFor([&] { return win->cFoundFiles != nullptr && !win->cSelectOps; }));
    auto* pane = dynamic_cast<cFoundFiles*>(win->cFoundFiles.get());
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    ASSERT_EQ(grid->Rows(), 3);
    // The widths come from the column table's defaults (twips), none left at nothing.
    const int name = headersOf(*grid).indexOf(QStringLiteral("File Name"));
    ASSERT_GE(name, 0);
    EXPECT_GT(grid->horizontalHeader()->sectionSize(name), 20);

    ASSERT_TRUE(trigger(*win, QStringLiteral("Export Selected Results")));
    frmTools* dialog = exportDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(press(*dialog, QStringLiteral("Process Export")));
    QApplication::processEvents();
    EXPECT_EQ(exportedCsv(), QByteArray("<missing>"));

    QStringList boxes;
    for (const QString& line : DialogService::instance().history())
        if (line.startsWith(QLatin1String("MSGBOX\t"))) boxes << line.section(QLatin1Char('\t'), 3, 3);
    const QString searches = AppState::workspaceFolder + QStringLiteral("/Searches/lastSaved.ini");
    const QString exports = AppState::workspaceFolder + QStringLiteral("/Exports/EXPORTED.CSV");
    ASSERT_EQ(boxes.size(), 4) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(boxes[0].endsWith(QStringLiteral("The settings file \"") + settings.path() + QStringLiteral("\" cannot be saved") + reason))
        << boxes[0].toStdString();
    EXPECT_EQ(boxes[1], QStringLiteral("The saved search file ") + searches + QStringLiteral(" could not be written") + reason);
    EXPECT_EQ(boxes[2], QStringLiteral("The temporary file ") + AppState::workspaceFolder + QStringLiteral("/Temp/~tmpRC.tmp could not be written") + reason);
    EXPECT_EQ(boxes[3], QStringLiteral("The file ") + exports + QStringLiteral(" could not be written") + reason);
}
