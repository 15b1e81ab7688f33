/*
 * Loads three made-up files into a cFindFiles result set and reads them back through
 * GridDataSourceModel, both directly and through a QTableView. The result set stays the one store:
 * marking or sorting it changes what the model returns, and repaint() follows each such change.
 * The model is given a raw pointer to the set, so it is detached before the set is cleared.
 */
#include "core/AppState.h"
#include "search/PlainSearchHost.h"
#include "support/FakeSearchServices.h"
#include "search/cFindFiles.h"
#include "support/TestEnv.h"
#include "ui/GridDataSourceModel.h"
#include <gtest/gtest.h>
#include <QHeaderView>
#include <QTableView>

// A result set bound to a real view: the view asks for its cells while it paints.
TEST(GridDataSourceModel, BindsAResultSetToATableView) {
    TestEnv::Workspace ws;
    PlainSearchHost host;
    FakeSearchServices services;
    cFindFilesPtr f = cFindFiles::create(services, host);
    f->regClass(QStringLiteral("cFindFilesView"), QStringLiteral("TEST"));
    f->objectName(QStringLiteral("view"));
    f->createSubSet();
    f->createFolderDict(QStringLiteral("TEST"));
    const char* names[] = {"c.txt", "a.txt", "b.txt"};
    for (int i = 0; i < 3; ++i) {
        f->filePointer(i);
        f->passFile(QStringLiteral("|||%1|32|%2|/d/|.txt||||").arg(i * 100).arg(QLatin1String(names[i])));
    }
    // The argument is the highest index, not a count: 2 covers records 0 to 2, the three rows
    // expected below.
    f->redimArray(2);
    f->convertFolderDict();
    f->SortFile(1);
    f->colHeaders(QStringLiteral("#|File Name|Folder Path|Size"));

    GridDataSourceModel model(f.get());
    QTableView view;
    view.setModel(&model);
    view.resize(600, 200);
    view.show();
    // The file pointer is state shared with whoever uses the result set. Painting reads several
    // rows, so a paint must leave the pointer where it was put.
    f->filePointer(2);
    view.grab();  // paints every visible cell
    EXPECT_EQ(f->filePointer(), 2);

    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(view.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("File Name"));
    EXPECT_EQ(view.model()->index(0, 1).data().toString(), QStringLiteral("a.txt"));
    EXPECT_EQ(view.model()->index(2, 3).data().toString(), QStringLiteral("0"));

    // Marks and sorts show at the next paint; edits are discarded.
    f->filePointer(f->usePointer(0));
    // The mark lands on the record under the file pointer. Row 0 shows a.txt, which was loaded as
    // record 1, hence the step through usePointer(0) first.
    f->fileDeleted(true);
    model.repaint();
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("Deleted: a.txt"));
    EXPECT_TRUE(model.setData(model.index(0, 1), QStringLiteral("edited")));
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("Deleted: a.txt"));
    f->SortFile(-1);
    model.repaint();
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("c.txt"));

    model.setSource(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    clearObj(f, QStringLiteral("TEST"));
}
