// The combined list and the saved results' hidden list: which sets, their numbers, the columns,
// the hidden window and the program-wide values around the save.
#include "DuplicateToolsFixture.h"
#include <QItemSelectionModel>

namespace DuplicateToolsListsParts {
// The copies of a sets-grid row as "folder/name@number" below `root`.
QStringList setCopies(cDuplicates* pane, int row, const QString& number, const QString& root) {
    GridView* sets = pane->setsGrid();
    cFindFiles* r = pane->results();
    QStringList out;
    const qint32 lo = sets->TextMatrix(row, sets->Cols() - 2).toInt();
    const qint32 hi = sets->TextMatrix(row, sets->Cols() - 1).toInt();
    for (qint32 q = lo; q <= hi; ++q) {
        r->filePointer(r->usePointer(q));
        QString f = r->FilePath();
        f.remove(root + QLatin1Char('/'));
        if (!f.endsWith(QLatin1Char('/'))) f += QLatin1Char('/');
        out << f + r->fileName() + QLatin1Char('@') + number;
    }
    return out;
}
}
using DuplicateToolsListsParts::setCopies;

// One selected set lists every set, numbered by row; the 2nd and 4th of five list only theirs,
// numbered 0 and 1.
TEST_F(DuplicateToolsSave, CombinedListSetsAndNumbers) {
    cDuplicates* pane = fiveSets();
    ASSERT_TRUE(pane);
    GridView* sets = pane->setsGrid();
    QStringList all;
    for (int r = 1; r <= 5; ++r) all += setCopies(pane, r, QString::number(r), root());

    menu(QStringLiteral("Use Combined List"));
    win->CommandCtl_Click(8);
    frmGeneric* w = pane->listWindow(cDuplicates::DupList::Combined);
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Combined List of Duplicate Sets"));
    EXPECT_EQ(w->QlblProgramStatus->text().trimmed(), QStringLiteral("Combined List"));
    GridView* g = w->Grid.at(0);
    QStringList headers;
    for (int c = 0; c < g->Cols(); ++c) headers << g->TextMatrix(0, c);
    EXPECT_EQ(headers.join(QLatin1Char('|')), QStringLiteral("#|Dup Set|File Name|Folder Path|Size|File Type|Modified|Accessed|Created|Attributes"));
    EXPECT_EQ(sorted(rowsOf(g, QStringLiteral("Dup Set"))), sorted(all));
    EXPECT_TRUE(win->isEnabled());
    EXPECT_TRUE(win->QlblProgramStatus->text().isEmpty());

    sets->Select(2, 0, 2, sets->Cols() - 1);
    sets->selectionModel()->select(sets->model()->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(sets->SelectedRows(), 2);
    std::vector<int> picked{sets->SelectedRow(0), sets->SelectedRow(1)};
    std::sort(picked.begin(), picked.end());
    ASSERT_EQ(picked[0], 2);
    const QStringList second = setCopies(pane, 2, QStringLiteral("0"), root()) + setCopies(pane, picked[1], QStringLiteral("1"), root());
    win->CommandCtl_Click(8);
    frmGeneric* again = pane->listWindow(cDuplicates::DupList::Combined);
    ASSERT_TRUE(again);
    EXPECT_EQ(sorted(rowsOf(again->Grid.at(0), QStringLiteral("Dup Set"))), sorted(second));
}

// The save builds its list in a window never shown, with the saved columns, all sets for one
// selected set; no caution on the way; the program-wide values are back afterwards; the export
// writes the file and says so.
TEST_F(DuplicateToolsSave, SaveListIsHiddenAndComplete) {
    cDuplicates* pane = fiveSets();
    ASSERT_TRUE(pane);
    QStringList all;
    for (int r = 1; r <= 5; ++r) all += setCopies(pane, r, QString::number(r), root());
    menu(QStringLiteral("Save Search Results"));
    EXPECT_TRUE(button(10)->isVisible() && button(10)->isEnabled());
    TestEnv::answer(QStringLiteral("Save Completed!"), QStringLiteral("OK"));
    win->CommandCtl_Click(10);
    frmGeneric* w = pane->listWindow(cDuplicates::DupList::Saved);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->isVisible());
    GridView* g = w->Grid.at(0);
    QStringList headers;
    for (int c = 0; c < g->Cols(); ++c) headers << g->TextMatrix(0, c);
    EXPECT_EQ(headers.join(QLatin1Char('|')), QStringLiteral("#|Dup Set|File Name|Folder Path|ZipHolder"));
    // The saved form writes each folder followed by the member field's separator.
    EXPECT_EQ(sorted(rowsOf(g, QStringLiteral("Dup Set")).replaceInStrings(QStringLiteral("/,"), QStringLiteral("/"))), sorted(all));
    EXPECT_FALSE(DialogService::instance().history().join(QLatin1Char('\n')).contains(StringTable::text(686).left(30)));
    EXPECT_EQ(AppState::savedDupCriterion, -1);
    EXPECT_FALSE(frmGeneric::noCombinedListTip);
    EXPECT_TRUE(win->isEnabled());
    EXPECT_TRUE(button(10)->isEnabled());
    // A second save replaces the hidden window.
    QPointer<frmGeneric> first = w;
    TestEnv::answer(QStringLiteral("Save Completed!"), QStringLiteral("OK"));
    win->CommandCtl_Click(10);
    QApplication::processEvents();
    EXPECT_TRUE(!first || first->closing());
    EXPECT_NE(pane->listWindow(cDuplicates::DupList::Saved), first.data());
}
