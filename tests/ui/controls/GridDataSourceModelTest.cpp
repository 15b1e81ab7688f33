#include "core/AppState.h"
#include "search/PlainSearchHost.h"
#include "support/FakeSearchServices.h"
#include "search/cFindFiles.h"
#include "support/TestEnv.h"
#include "ui/controls/GridDataSourceModel.h"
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
    f->redimArray(2);
    f->convertFolderDict();
    f->SortFile(1);
    f->colHeaders(QStringLiteral("#|File Name|Folder Path|Size"));

    GridDataSourceModel model(f.get());
    QTableView view;
    view.setModel(&model);
    view.resize(600, 200);
    view.show();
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

namespace {

// A source of two rows that counts every question asked of it, in a counter that outlives it.
class AskCountingSource : public GridDataSource {
public:
    explicit AskCountingSource(int* asked) : m_asked(asked) {}
    qint32 GetFieldCount() override { return asked(2); }
    qint32 GetRecordCount() override { return asked(2); }
    QString GetFieldName(qint32 field) override { return asked(QStringLiteral("F%1").arg(field)); }
    QString GetData(qint32 field, qint32 record) override { return asked(QStringLiteral("%1,%2").arg(record).arg(field)); }
    void SetData(qint32, qint32, const QString&) override { asked(0); }
    void clear() { rowsGone(); }

private:
    template <typename T>
    T asked(T answer) {
        ++*m_asked;
        return answer;
    }
    int* m_asked;
};

}

// A source that goes away while a view shows it: the model lets go of it in a reset and shows no
// rows; painting afterwards asks nothing of it. A model that goes first is forgotten by the source.
TEST(GridDataSourceModel, LetsGoOfASourceThatGoesAway) {
    enum class Gone { Destroyed, Cleared, ModelFirst };
    for (const Gone gone : {Gone::Destroyed, Gone::Cleared, Gone::ModelFirst}) {
        SCOPED_TRACE(static_cast<int>(gone));
        int asked = 0;
        auto source = std::make_unique<AskCountingSource>(&asked);
        auto model = std::make_unique<GridDataSourceModel>(source.get());
        GridDataSourceModel other(source.get());  // a second grid on the same rows
        QTableView view;
        view.setModel(model.get());
        view.resize(300, 150);
        view.show();
        view.grab();
        ASSERT_GT(asked, 0);
        ASSERT_EQ(view.model()->index(1, 1).data().toString(), QStringLiteral("1,1"));
        int resets = 0;
        QObject::connect(model.get(), &QAbstractItemModel::modelReset, [&] { ++resets; });

        switch (gone) {
        case Gone::Destroyed: source.reset(); break;
        case Gone::Cleared: source->clear(); break;
        case Gone::ModelFirst:
            view.setModel(nullptr);
            model.reset();
            source.reset();  // tells only the model still there
            break;
        }
        asked = 0;
        EXPECT_EQ(other.source(), nullptr);
        EXPECT_EQ(other.rowCount(), 0);
        if (model) {
            EXPECT_EQ(resets, 1);
            EXPECT_EQ(model->source(), nullptr);
            view.grab();
            EXPECT_EQ(model->rowCount(), 0);
            EXPECT_EQ(model->columnCount(), 0);
            EXPECT_EQ(model->headerData(0, Qt::Horizontal), QVariant());
        }
        EXPECT_EQ(asked, 0);
        if (source) {
            // A cleared source is shown again only when set again.
            model->setSource(source.get());
            EXPECT_EQ(model->rowCount(), 2);
        }
    }
}
