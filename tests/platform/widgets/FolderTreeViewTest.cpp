#include "platform/widgets/FolderTreeModel.h"
#include "platform/PathText.h"
#include "platform/widgets/FolderTreeView.h"
#include "support/TestDir.h"
#include "support/widgets/TreeInput.h"
#include "support/WaitFor.h"
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using FolderTicks = QList<QPair<QString, bool>>;

// The tree as a user meets it: clicks land on the painted check box.
class FolderTreeProbe : public FolderTreeView {
public:
    void clickCheckBox(const QModelIndex& index) { TreeInput::clickCheckBox(*this, index); }
    // The loaded node of a path, found the way a user reads the tree: row by row.
    QModelIndex nodeAt(const QString& path, const QModelIndex& parent = QModelIndex()) const {
        for (int r = 0; r < model()->rowCount(parent); ++r) {
            const QModelIndex i = model()->index(r, 0, parent);
            const QString p = i.data(FolderTreeModel::PathRole).toString();
            if (p == path) return i;
            if (path.startsWith(p.endsWith(u'/') ? p : p + u'/')) return nodeAt(path, i);
        }
        return {};
    }
    QStringList childPaths(const QString& path) const {
        const QModelIndex at = nodeAt(path);
        QStringList out;
        for (int r = 0; r < model()->rowCount(at); ++r) out << model()->index(r, 0, at).data(FolderTreeModel::PathRole).toString();
        return out;
    }
};

class FolderTreeViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.folder("data/old/deep");
        dir.folder("Data");
        dir.folder(".cache");
        dir.folder(QByteArray("new\nline"));
        dir.folder(QByteArray("caf\xe9/inner"));
        dir.file("notes.txt", "x");
        dir.symLink("data", "link");
        dir.symLink("notes.txt", "notelink");
        root = dir.path();
        data = at("data");
        old = at("data/old");
        deep = at("data/old/deep");
        odd = PathText::decode(dir.bytesPath(QByteArray("caf\xe9")));
        tree.setRootFolder(root);
        QObject::connect(&tree, &FolderTreeView::nodeCheckChanged, [this](const QString& p, bool on) { ticks.append({p, on}); });
        QObject::connect(&tree, &FolderTreeView::nodeSelected, [this](const QString& p) { selected.append(p); });
        tree.resize(500, 700);
        tree.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
        selected.clear();  // the view makes its first row current when it takes the focus
    }
    QString at(const char* relative) const { return dir.path(relative); }
    bool loaded(const QString& path) const { return tree.nodeAt(path).data(FolderTreeModel::LoadedRole).toBool(); }
    // Makes a folder current without a report, as the user's earlier click would have.
    void current(const QString& path) {
        ASSERT_TRUE(tree.selectFolder(path));
        selected.clear();
    }

    TestDir dir;
    QString root, data, old, deep, odd;
    FolderTreeProbe tree;
    FolderTicks ticks;
    QStringList selected;
};

// The root's folders arrive from the worker after the view asks; files and links stay out
// unless files are asked for, and even then links do.
TEST_F(FolderTreeViewTest, ListsFoldersAndHiddenOnesButNoLinks) {
    ASSERT_TRUE(waitFor([&] { return loaded(root); }));
    const QStringList folders{at(".cache"), odd, at("Data"), data, at("new\nline")};
    EXPECT_EQ(tree.childPaths(root), folders);
    EXPECT_EQ(tree.nodeAt(at("new\nline")).data().toString(), QStringLiteral("new?line"));
    EXPECT_EQ(tree.nodeAt(root).data().toString(), root);

    current(data);  // its sub-folders come when the user opens it
    ASSERT_FALSE(loaded(data));
    QTest::keyClick(&tree, Qt::Key_Right);
    ASSERT_TRUE(waitFor([&] { return loaded(data); }));
    EXPECT_EQ(tree.childPaths(data), QStringList{old});
    EXPECT_TRUE(tree.isExpanded(tree.nodeAt(data)));

    tree.setShowFiles(true);
    ASSERT_TRUE(waitFor([&] { return loaded(root); }));
    EXPECT_EQ(tree.childPaths(root), folders + QStringList{at("notes.txt")});
    EXPECT_TRUE(tree.model()->flags(tree.nodeAt(at("notes.txt"))) & Qt::ItemNeverHasChildren);
}

// The whole round of a user's ticks: a folder's tick reaches its sub-folders, an untick below
// excludes one, ticking it again leaves nothing of its own, and an explicit state below a
// folder that is not loaded is reported too when the user's tick changes what it shows.
TEST_F(FolderTreeViewTest, UserTicksReportEveryShownChangeParentFirst) {
    current(old);  // data is read, data/old is not
    ASSERT_FALSE(loaded(old));

    tree.clickCheckBox(tree.nodeAt(data));
    EXPECT_EQ(ticks, (FolderTicks{{data, true}, {old, true}}));
    EXPECT_EQ(tree.checkedFolders(), QStringList{data});
    EXPECT_TRUE(tree.isChecked(deep));
    EXPECT_FALSE(tree.isChecked(at("Data")));
    EXPECT_EQ(tree.nodeAt(old).data(Qt::CheckStateRole).toInt(), Qt::Checked);

    ticks.clear();
    current(old);
    QTest::keyClick(&tree, Qt::Key_Space);
    EXPECT_EQ(ticks, (FolderTicks{{old, false}}));
    EXPECT_EQ(tree.checkedFolders(), QStringList{data});
    EXPECT_FALSE(tree.isChecked(deep));
    QTest::keyClick(&tree, Qt::Key_Space);
    EXPECT_EQ(ticks, (FolderTicks{{old, false}, {old, true}}));
    EXPECT_EQ(tree.checkedFolders(), QStringList{data});
    QTest::keyClick(&tree, Qt::Key_Space);

    ticks.clear();
    ASSERT_TRUE(tree.setChecked(deep, true));
    EXPECT_EQ(tree.checkedFolders(), (QStringList{data, deep}));
    ASSERT_FALSE(loaded(old));
    tree.clickCheckBox(tree.nodeAt(data));
    EXPECT_EQ(ticks, (FolderTicks{{data, false}, {deep, false}}));
    EXPECT_TRUE(tree.checkedFolders().isEmpty());
    EXPECT_EQ(tree.nodeAt(data).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(selected.isEmpty() || selected == QStringList{data});  // the click may select

    ticks.clear();
    tree.clickCheckBox(tree.nodeAt(root));
    EXPECT_EQ(ticks, (FolderTicks{{root, true}, {at(".cache"), true}, {odd, true}, {at("Data"), true}, {data, true}, {old, true},
                                  {at("new\nline"), true}}));
    ticks.clear();
    tree.uncheckAll();
    EXPECT_TRUE(ticks.isEmpty());
    EXPECT_TRUE(tree.checkedFolders().isEmpty());
    EXPECT_FALSE(tree.isChecked(old));
    EXPECT_EQ(tree.nodeAt(old).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

// States set by code are silent, kept by exact path whatever is loaded, listed depth-first
// with siblings by name, and survive the rows being rebuilt.
TEST_F(FolderTreeViewTest, CodeStatesAreSilentExactAndDepthFirst) {
    for (const QString& p : {old, at(".cache"), at("Data"), odd, at("new\nline")}) EXPECT_TRUE(tree.setChecked(p, true));
    EXPECT_TRUE(tree.setChecked(at("new\nline"), false));
    EXPECT_TRUE(tree.setChecked(deep, false));
    EXPECT_TRUE(tree.setChecked(root + QStringLiteral("/data/old/deep/"), true));  // the same folder spelt otherwise
    EXPECT_TRUE(ticks.isEmpty());
    const QStringList expected{at(".cache"), odd, at("Data"), old};
    EXPECT_EQ(tree.checkedFolders(), expected);
    EXPECT_FALSE(tree.isChecked(data));
    EXPECT_TRUE(tree.isChecked(odd + QStringLiteral("/inner")));
    // A name that is no valid UTF-8 comes back in a form every call takes again.
    EXPECT_TRUE(tree.isChecked(tree.checkedFolders().at(1)));
    EXPECT_TRUE(tree.setChecked(tree.checkedFolders().at(1), false));
    EXPECT_FALSE(tree.isChecked(odd));

    tree.setShowFiles(true);
    EXPECT_EQ(tree.checkedFolders(), (QStringList{at(".cache"), at("Data"), old}));
    EXPECT_TRUE(tree.setChecked(at("notes.txt"), true));
    EXPECT_FALSE(tree.setChecked(at("notelink"), true));
    EXPECT_EQ(tree.checkedFolders(), (QStringList{at(".cache"), at("Data"), old, at("notes.txt")}));
    tree.setShowFiles(false);
    EXPECT_FALSE(tree.isChecked(at("notes.txt")));  // no longer in the tree
    EXPECT_TRUE(ticks.isEmpty());
}

// Selecting by code reads what it needs at once and reports before it returns; the user's
// own moves report too. Opening and showing a folder open its ancestors.
TEST_F(FolderTreeViewTest, SelectionByCodeIsSynchronousAndReports) {
    EXPECT_TRUE(tree.selectFolder(deep));
    EXPECT_EQ(selected, QStringList{deep});
    EXPECT_EQ(tree.selectedFolder(), deep);
    EXPECT_TRUE(tree.isExpanded(tree.nodeAt(old)));
    EXPECT_TRUE(tree.selectFolder(deep));
    EXPECT_EQ(selected, (QStringList{deep, deep}));
    QTest::keyClick(&tree, Qt::Key_Up);
    EXPECT_EQ(selected, (QStringList{deep, deep, old}));

    const QString inner = odd + QStringLiteral("/inner");
    const QString line = at("new\nline");
    for (const QString& p : {inner, line, root}) {
        EXPECT_TRUE(tree.selectFolder(p));
        EXPECT_EQ(tree.selectedFolder(), p);
        EXPECT_EQ(selected.last(), p);
    }
    EXPECT_TRUE(tree.expandFolder(at("Data")));
    EXPECT_TRUE(tree.isExpanded(tree.nodeAt(at("Data"))));
    tree.collapseAll();
    EXPECT_TRUE(tree.makeVisible(inner));
    EXPECT_TRUE(tree.isExpanded(tree.nodeAt(odd)));
    EXPECT_FALSE(tree.isExpanded(tree.nodeAt(inner)));

    // Made after its folder was read.
    dir.folder("late");
    EXPECT_TRUE(tree.selectFolder(at("late")));
    EXPECT_EQ(tree.selectedFolder(), at("late"));
}

// Paths the tree does not list, or that went since they were read, change nothing.
TEST_F(FolderTreeViewTest, UnlistedOrVanishedPathsDoNothing) {
    ASSERT_TRUE(tree.selectFolder(deep));
    ASSERT_TRUE(tree.setChecked(old, true));
    ASSERT_EQ(::rmdir(PathText::encode(deep).constData()), 0);
    selected.clear();
    const QString above = root.left(root.lastIndexOf(u'/'));
    const QString bad[] = {deep,      at("gone"), at("link"),           at("link/old"), at("notes.txt"),
                           at("notelink"), above,      QStringLiteral("/"), QStringLiteral("data"), QString()};
    for (const QString& p : bad) {
        SCOPED_TRACE(p.toStdString());
        EXPECT_FALSE(tree.selectFolder(p));
        EXPECT_FALSE(tree.expandFolder(p));
        EXPECT_FALSE(tree.makeVisible(p));
        EXPECT_FALSE(tree.setChecked(p, true));
        EXPECT_FALSE(tree.setChecked(p, false));
        EXPECT_FALSE(tree.isChecked(p));
    }
    EXPECT_TRUE(selected.isEmpty());
    EXPECT_TRUE(ticks.isEmpty());
    EXPECT_EQ(tree.selectedFolder(), deep);
    EXPECT_EQ(tree.checkedFolders(), QStringList{old});
}

// The synchronisation pair's trees: selection only, states kept for when boxes come back.
TEST_F(FolderTreeViewTest, WithoutCheckBoxesNothingTicks) {
    ASSERT_TRUE(tree.setChecked(data, true));
    tree.setCheckBoxes(false);
    EXPECT_FALSE(tree.checkBoxes());
    current(data);
    const QModelIndex node = tree.nodeAt(data);
    EXPECT_FALSE(tree.model()->flags(node) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(node.data(Qt::CheckStateRole).isValid());
    QTest::keyClick(&tree, Qt::Key_Space);
    EXPECT_FALSE(tree.model()->setData(node, Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_TRUE(ticks.isEmpty());
    QTest::keyClick(&tree, Qt::Key_Down);
    EXPECT_EQ(selected, QStringList{at("new\nline")});
    tree.setCheckBoxes(true);
    EXPECT_EQ(tree.nodeAt(data).data(Qt::CheckStateRole).toInt(), Qt::Checked);
}

// Qt's own model checker walks the tree (reading every folder it opens) and watches each
// insertion, removal and change: a folder read again after entries came and went, a rebuild
// for files, a user's tick over loaded nodes.
TEST_F(FolderTreeViewTest, ModelKeepsItsStructureThroughReadsAndRereads) {
    QAbstractItemModelTester checker(tree.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(waitFor([&] { return loaded(old) && loaded(odd); }));
    dir.folder("late/sub");
    ASSERT_EQ(::rmdir(PathText::encode(at(".cache")).constData()), 0);
    EXPECT_TRUE(tree.selectFolder(at("late/sub")));  // read again at once: the node is needed now
    EXPECT_EQ(tree.childPaths(root), (QStringList{odd, at("Data"), data, at("late"), at("new\nline")}));
    dir.folder("Zed");
    dir.folder("data/old/new");
    ASSERT_EQ(::rmdir(PathText::encode(at("Data")).constData()), 0);
    ASSERT_TRUE(tree.expandFolder(old));
    tree.refresh();
    const QStringList now{odd, data, at("late"), at("new\nline"), at("Zed")};
    ASSERT_TRUE(waitFor([&] { return tree.childPaths(root) == now && tree.childPaths(old).size() == 2; }));
    EXPECT_TRUE(tree.isExpanded(tree.nodeAt(old)));  // kept open through the reading
    EXPECT_EQ(tree.selectedFolder(), at("late/sub"));
    EXPECT_TRUE(tree.model()->setData(tree.nodeAt(root), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(ticks.size(), 11);  // the root and every node below it
    tree.setShowFiles(true);
    ASSERT_TRUE(waitFor([&] { return loaded(root); }));
    EXPECT_TRUE(tree.isChecked(at("notes.txt")));
}

}

namespace {
// The tree read again after its selected folder went outside the program, and its sibling
// selected by path before the readings came back (as a rename of the selected folder does): the
// gone row goes, the selection falls on the sibling and is reported once, after the rows are in
// place (the explorer's listing then yields), and a reading that comes meanwhile finds its
// folder read already.
TEST_F(FolderTreeViewTest, SelectionRightAfterARefreshThatLosesTheSelectedFolder) {
    QAbstractItemModelTester checker(tree.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    dir.folder("data/old/aaa");
    const QString aaa = at("data/old/aaa");
    ASSERT_TRUE(tree.selectFolder(deep));
    ASSERT_TRUE(waitFor([&] { return loaded(old); }));
    ASSERT_EQ(tree.childPaths(old), (QStringList{aaa, deep}));
    ASSERT_EQ(::rmdir(PathText::encode(deep).constData()), 0);
    QObject::connect(&tree, &FolderTreeView::nodeSelected, [] { QApplication::processEvents(); });
    // Another view of the model may yield as rows go, too.
    QObject::connect(tree.model(), &QAbstractItemModel::rowsAboutToBeRemoved, [] { QApplication::processEvents(); });
    tree.refresh();
    QThread::msleep(300);  // the readings are done and wait in the queue
    selected.clear();
    EXPECT_TRUE(tree.selectFolder(aaa));
    EXPECT_EQ(tree.selectedFolder(), aaa);
    QApplication::processEvents();
    EXPECT_EQ(tree.selectedFolder(), aaa);
    EXPECT_EQ(tree.childPaths(old), QStringList{aaa});
    // Reported once: the row that took the gone one's place is the one selected.
    EXPECT_EQ(selected, QStringList{aaa});
}
}

// A folder selected by code far down a short tree, among names wider than the tree: the names it
// brings into view widen the column and a sideways scroll bar comes; the folder still shows whole
// above that bar.
TEST(FolderTreeViewScroll, AFolderSelectedByCodeStaysInSightAboveTheSidewaysBar) {
    TestDir dir;
    for (int i = 0; i < 40; ++i) dir.folder(QStringLiteral("f%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8());
    const QString wide = QStringLiteral("f39/a folder whose name is far wider than the tree that shows it");
    dir.folder(wide.toUtf8());
    FolderTreeView tree;
    tree.setCheckBoxes(false);
    tree.setRootFolder(dir.path());
    tree.resize(220, 260);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    const QString target = dir.path(wide.toUtf8().constData());
    ASSERT_TRUE(tree.selectFolder(target));
    const QModelIndex node = tree.currentIndex();
    ASSERT_TRUE(waitFor([&] { return tree.horizontalScrollBar()->isVisible(); }));
    QApplication::processEvents();
    const QRect row = tree.visualRect(node);
    EXPECT_TRUE(tree.viewport()->rect().contains(QRect(tree.viewport()->rect().left(), row.top(), 1, row.height())))
        << row.top() << "+" << row.height() << " in " << tree.viewport()->height();
}
