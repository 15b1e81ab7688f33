// "Export Selected Results" on the real main window: the found-files pane's grid through the
// export dialog into "EXPORTED.CSV" and its text display.
#include <QApplication>
#include "FoundFilesFixture.h"
#include "core/AppState.h"
#include "support/TestEnv.h"
#include "files/export/cExport.h"
#include "shell/FunctionFactory.h"
#include "ui/ExportWindows.h"
#include "ui/frmGeneric.h"
#include "ui/frmTools.h"

namespace ExportMainWindowTestParts {
frmTools* exportDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<frmTools*>(w); t && t->Tag() == QLatin1String("Export") && t->isVisible()) return t;
    return nullptr;
}
frmGeneric* textDisplay() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<frmGeneric*>(w); g && g->Caption() == QLatin1String("Text Display") && g->isVisible()) return g;
    return nullptr;
}
// The program's export maker for one test, whatever an earlier test left in its place.
class RealExportMaker {
public:
    RealExportMaker() : m_previous(FunctionFactory::services().makeExport) {
        FunctionFactory::services().makeExport = [] { return std::make_shared<cExport>(std::make_unique<ExportWindows>()); };
    }
    ~RealExportMaker() { FunctionFactory::services().makeExport = m_previous; }
    RealExportMaker(const RealExportMaker&) = delete;  // restores once
    RealExportMaker& operator=(const RealExportMaker&) = delete;

private:
    std::function<std::shared_ptr<ExportObject>()> m_previous;
};

QByteArray exported() {
    QFile f(AppState::workspaceFolder + QStringLiteral("/Exports/EXPORTED.CSV"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
}  // namespace ExportMainWindowTestParts
using namespace ExportMainWindowTestParts;

TEST_F(FoundFilesPaneTest, ExportSelectedResultsWritesTheGridsRows) {
    RealExportMaker maker;
    dir.file("searched/b.txt", "bb");
    dir.file("searched/a,\"q\".txt", "a");
    dir.file("searched/c.txt", "ccc");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    int order = 2;
    pane->Grid_Sort(1, QStringLiteral("File Name"), order);
    QApplication::processEvents();
    ASSERT_EQ(grid->Rows(), 4);
    // The expected lines from the grid's own cells: texts quoted with quotes doubled, sizes bare.
    auto line = [&](int r) {
        QStringList f;
        for (int c = 1; c < grid->Cols(); ++c) {
            QString t = grid->TextMatrix(r, c);
            if (grid->TextMatrix(0, c) == QLatin1String("Size")) f << t.remove(QLatin1Char(','));
            else f << QLatin1Char('"') + t.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
        }
        return f.join(QLatin1Char(',')).toUtf8() + "\r\n";
    };
    const QByteArray head = "\"File Name\",\"Folder Path\",\"Extension\",\"File Type\",\"Size\",\"Modified\",\"Accessed\","
                            "\"Created\",\"Attributes\",\"NT Owner\"\r\n";
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("c.txt"));

    // One row selected: every row, in the grid's order.
    grid->Select(2, 0, 2, grid->Cols() - 1);
    pane->MenuClick(QStringLiteral("Export Selected Results"));
    frmTools* dialog = exportDialog();
    ASSERT_TRUE(dialog);
    dialog->doCommand();
    QApplication::processEvents();
    EXPECT_EQ(exported(), head + line(1) + line(2) + line(3) + "\r\n");
    frmGeneric* display = textDisplay();
    ASSERT_TRUE(display);
    EXPECT_EQ(display->RTF(0)->toPlainText().toUtf8(), QString::fromUtf8(exported()).toUtf8().replace("\r\n", "\n"));
    EXPECT_TRUE(display->RTF(0)->isReadOnly());
    EXPECT_EQ(frmGeneric::twips(display), QRect(2500, 2000, 8000, 8000));

    // Two rows selected: just those, the overwrite question answered first.
    grid->Select(1, 0, 2, grid->Cols() - 1);
    ASSERT_EQ(grid->SelectedRows(), 2);
    TestEnv::answer(QStringLiteral("Already Exists"), QStringLiteral("OK"));
    pane->MenuClick(QStringLiteral("Export Selected Results"));
    dialog = exportDialog();
    ASSERT_TRUE(dialog);
    dialog->doCommand();
    QApplication::processEvents();
    EXPECT_EQ(exported(), head + line(grid->SelectedRow(0)) + line(grid->SelectedRow(1)) + "\r\n");
    EXPECT_EQ(exported(), head + line(1) + line(2) + "\r\n");
}

// "Special Operations Grid": the rows go through the main window's hand-over to the special grid
// window, with the row numbers in front.
TEST_F(FoundFilesPaneTest, ExportToTheSpecialGridHandsTheRowsOver) {
    RealExportMaker maker;
    dir.file("searched/a.txt", "a");
    dir.file("searched/b.txt", "bb");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    pane->MenuClick(QStringLiteral("Export Selected Results"));
    frmTools* dialog = exportDialog();
    ASSERT_TRUE(dialog);
    dialog->Opt(6)->setChecked(true);
    dialog->doCommand();
    QApplication::processEvents();
    EXPECT_FALSE(win->Grid.exists(99));
    frmGeneric* special = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<frmGeneric*>(w); g && g->Tag() == QLatin1String("Special Grid of Exported Files") && !g->closing()) special = g;
    ASSERT_TRUE(special);
    GridView& g = *special->Grid(0);
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("#"));
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("File Name"));
    EXPECT_EQ(g.TextMatrix(2, 0), QStringLiteral("2"));
    EXPECT_EQ(g.TextMatrix(1, 1), pane->grid()->TextMatrix(1, 1));
    EXPECT_EQ(g.TextMatrix(2, 2), pane->grid()->TextMatrix(2, 2));
    // The hand-over file goes once the window has loaded it.
    EXPECT_FALSE(QFileInfo::exists(AppState::workspaceFolder + QStringLiteral("/~passGrid.dat")));
    delete special;
}

// The generic window's "Save Selected Results": the hidden save writes "DUPSAVE.DAT" from its list.
TEST_F(FoundFilesPaneTest, SaveSelectedResultsWritesTheSavedDuplicatesFile) {
    auto* w = new frmGeneric;
    const QString mode = QStringLiteral("Combined List of Duplicate Sets");
    w->Tag(mode);
    w->Caption(mode);
    w->noShowMe(true);
    w->DesignForm(mode);
    GridView* g = w->Grid(0);
    g->Rows(0);
    g->Cols(5);
    for (const char* row : {"#\tDup Set\tFile Name\tFolder Path\tZipHolder", "1\t3\ta.txt\t/d/,\t", "2\t3\ta.txt\t/e/,\t"})
        g->AddItem(QString::fromLatin1(row));
    g->FixedRows(1);
    AppState::savedDupCriterion = 1;
    TestEnv::answer(QStringLiteral("Save Completed!"), QStringLiteral("OK"));
    w->genericMenuClick(QStringLiteral("Save Selected Results"));
    QApplication::processEvents();
    QFile f(AppState::workspaceFolder + QStringLiteral("/DupSave/DUPSAVE.DAT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("1\r\n\"Dup Set\",\"File Name\",\"Folder Path\",\"ZipHolder\"\r\n"
                                      "3,\"a.txt\",\"/d/,\",\"\"\r\n3,\"a.txt\",\"/e/,\",\"\"\r\n\r\n"));
    w->Unload();
}
