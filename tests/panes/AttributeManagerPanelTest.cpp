// The attribute manager through the real main window: its panel as built, the listing of the
// folder chosen in the tree, the two modes, commit runs that really change mode bits, and closing.
#include "shell/PanelFixture.h"
#include "support/widgets/Trigger.h"
#include "platform/AttributeFlags.h"
#include "platform/DialogService.h"
#include "platform/widgets/FolderTreeModel.h"
#include "platform/widgets/FolderTreeView.h"
#include "platform/widgets/HelpWindow.h"
#include "support/TestDir.h"
#include "support/widgets/GridInput.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/Twips.h"
#include "panes/attributes/cAttributes.h"
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <cerrno>
#include <new>
#include <sys/stat.h>

namespace AttributeManagerPanelParts {
mode_t modeBits(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 0777;
}

class AttributeManagerPanelTest : public PanelTest {
protected:
    void TearDown() override {
        AttributeFlags::failureHook(nullptr);
        panel.reset();
        PanelTest::TearDown();
    }
    // Opens the panel on `folder`, the session's and the stored default folder alike.
    void open(const QString& folder, QSize client = QSize(1100, 760)) {
        sessionOptions().defaultFolderPath(folder);
        common.RegDB_SetValue(QStringLiteral("DefaultFolderPath"), folder);
        showWithClient(client.width(), client.height());
        win->startUpInProgress(false);
        win->allowNoMenuClick(false);
        ASSERT_TRUE(trigger(*win, QStringLiteral("Manage File Attributes")));
        ASSERT_TRUE(waitFor([this] { return win->cAttributes != nullptr; }));
        panel = std::dynamic_pointer_cast<cAttributes>(win->cAttributes);
        ASSERT_TRUE(panel);
        ASSERT_TRUE(waitFor([this] { return !win->allowNoMenuClick(); }));
    }
    QStringList names() const {
        QStringList out;
        GridView* g = panel->grid();
        for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, 1);
        return out;
    }
    int rowOf(const QString& name) const {
        GridView* g = panel->grid();
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 1) == name) return r;
        return -1;
    }
    // Read Only marked On or Off in the given scope, then "Commit Changes" with its closing box.
    // The scope and the commit are chosen by the captions a user reads.
    void commitReadOnly(int scope, bool on, int expectedCount) {
        const char* const scopes[] = {"", "Selected Files", "Current Folder", "Current Folder & Sub-Folders"};
        ASSERT_TRUE(trigger(*win, QString::fromLatin1(scopes[scope])));
        ASSERT_TRUE(panel->option(scope)->isChecked());
        ASSERT_EQ(panel->attributeBox(1)->text(), QStringLiteral("Read Only"));
        panel->attributeBox(1)->setChecked(true);
        ASSERT_EQ(panel->option(on ? 11 : 12)->text(), on ? QStringLiteral("On") : QStringLiteral("Off"));
        panel->option(on ? 11 : 12)->click();
        TestEnv::answer(QStringLiteral("Attributes Changed on ") + QString::number(expectedCount) + QStringLiteral(" Files."),
                        QStringLiteral("OK"));
        ASSERT_TRUE(press(*win, QStringLiteral("Commit Changes")));
    }
    QStringList boxTexts() const {
        QStringList out;
        for (const QString& line : DialogService::instance().history()) out << line.section(QLatin1Char('\t'), 3, 3);
        return out;
    }

    TestDir dir;
    std::shared_ptr<cAttributes> panel;
};

struct Columns {
    bool novell;
    bool ntOwner;
    int count;
    QStringList lastTitles;  // the construction titles after "Attributes"
};
class AttributeManagerColumnsTest : public AttributeManagerPanelTest, public ::testing::WithParamInterface<Columns> {};
}
using namespace AttributeManagerPanelParts;

// The panel as built: examination mode, nothing chosen, the commit button and the On/Off holders
// hidden; a default folder that does not exist leaves the construction titles alone, one fewer
// than the columns. A folder chosen in the tree then names the listing's own columns.
TEST_P(AttributeManagerColumnsTest, ConstructionStateAndTitles) {
    const Columns c = GetParam();
    common.RegDB_SetValue(QStringLiteral("UseNovell"), c.novell ? QStringLiteral("True") : QStringLiteral("False"));
    sessionOptions().showNTOwnership(c.ntOwner);
    dir.file("files/a.txt", "abc");
    open(dir.path("missing"));
    GridView* g = panel->grid();
    ASSERT_EQ(g->Cols(), c.count);
    EXPECT_EQ(g->Rows(), 1);
    QStringList titles;
    for (int col = 0; col < g->Cols(); ++col) titles << g->TextMatrix(0, col);
    EXPECT_EQ(titles.mid(0, 8), (QStringList{"#", "File Name", "Size", "File Type", "Modified", "Accessed", "Created", "Attributes"}));
    EXPECT_EQ(titles.mid(8), c.lastTitles + QStringList{QString()});

    EXPECT_TRUE(panel->option(4)->isChecked());
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(panel->option(i)->isChecked()) << i;
    for (int i = 5; i <= 12; ++i) EXPECT_FALSE(panel->option(i)->isChecked()) << i;
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(panel->attributeBox(i)->isChecked()) << i;
        EXPECT_FALSE(panel->holder(i)->isVisible()) << i;
    }
    EXPECT_FALSE(panel->button(3)->isVisible());
    EXPECT_TRUE(panel->button(1)->isVisible());
    EXPECT_TRUE(panel->button(2)->isVisible());
    EXPECT_EQ(panel->button(1)->text(), QStringLiteral("Close Manage Attributes"));
    EXPECT_FALSE(panel->attributesFrame()->isEnabled());
    EXPECT_EQ(panel->label(4)->Caption(), QStringLiteral("Current Attributes"));
    EXPECT_EQ(panel->label(1)->Caption(), QStringLiteral("Manage File Attributes"));
    EXPECT_FALSE(panel->progressFrame()->isVisible());
    // The stored caption keeps its doubled ampersand; the option shows one.
    EXPECT_EQ(panel->option(3)->text(), QStringLiteral("Current Folder && Sub-Folders"));

    win->EX_OnAfterNodeSelect(1, dir.path("files"));
    titles.clear();
    for (int col = 0; col < g->Cols(); ++col) titles << g->TextMatrix(0, col);
    QStringList listing{"#", "File Name", "Extension", "File Type", "Size", "Modified", "Accessed", "Created", "Attributes"};
    if (c.novell) listing << "Owner" << "Accessed By";
    if (c.ntOwner) listing << "NT Owner";
    EXPECT_EQ(titles, listing);
    EXPECT_EQ(names(), QStringList{"a.txt"});
}

INSTANTIATE_TEST_SUITE_P(FourLayouts, AttributeManagerColumnsTest,
                         ::testing::Values(Columns{false, false, 9, {}}, Columns{false, true, 10, {"NT Owner"}},
                                           Columns{true, false, 11, {"Owner", "Accessed By"}},
                                           Columns{true, true, 12, {"Owner", "Accessed By", "NT Owner"}}));

// A settings store without "UseNovell" or "DefaultFolderPath" gets them written as "False" and "/"
// (the root in place of "C:\\"); the tree ends on the stored folder while the grid lists the
// session's folder, as an option applied for the session only leaves them.
TEST_F(AttributeManagerPanelTest, MissingSettingsAreWrittenAndTheTreeEndsOnTheStoredFolder) {
    dir.file("session/a.txt", "a");
    sessionOptions().defaultFolderPath(dir.path("session"));
    showWithClient(1100, 760);
    win->startUpInProgress(false);
    win->allowNoMenuClick(false);
    ASSERT_TRUE(trigger(*win, QStringLiteral("Manage File Attributes")));
    ASSERT_TRUE(waitFor([this] { return win->cAttributes != nullptr; }));
    panel = std::dynamic_pointer_cast<cAttributes>(win->cAttributes);
    ASSERT_TRUE(panel);
    EXPECT_EQ(common.RegDB_GetValue(QStringLiteral("UseNovell"), QStringLiteral("unset")), QStringLiteral("False"));
    EXPECT_EQ(common.RegDB_GetValue(QStringLiteral("DefaultFolderPath"), QStringLiteral("unset")), QStringLiteral("/"));
    EXPECT_EQ(panel->grid()->Cols(), 9 + (sessionOptions().showNTOwnership() ? 1 : 0));
    EXPECT_EQ(panel->tree()->selectedFolder(), QStringLiteral("/"));
    EXPECT_EQ(names(), QStringList{"a.txt"});
    EXPECT_EQ(panel->selectedFolder(), dir.path("session"));
}

// The panel as laid out, in twips from the construction's own numbers: the title, the notes
// button, the two frames below the work area with their headings and boxes, the commit and close
// buttons beside them, each attribute's On and Off in its own holder, the progress frame centred.
TEST_F(AttributeManagerPanelTest, PanelAsLaidOut) {
    dir.file("l/a.txt", "a");
    open(dir.path("l"));
    struct Place {
        const char* what;
        const QWidget* w;
        int left, top, width, height;  // -1: not fixed here
    };
    const AutoLabel* title = panel->label(1);
    const PictureBox* work = panel->workArea();
    QWidget* scope = panel->option(1)->parentWidget();
    const PictureBox* attrs = panel->attributesFrame();
    const QPushButton* commit = panel->button(3);
    const Place places[] = {
        {"title", title, 3200, 100, -1, -1},
        {"notes", panel->button(2), 7000, 100, 2200, 500},
        {"work area", work, 3200, topTw(title) + heightTw(title) + 200, -1, -1},
        {"scope frame", scope, leftTw(work), topTw(work) + heightTw(work) + 100, 2900, 2000},
        {"attributes frame", attrs, leftTw(scope) + widthTw(scope) + 90, topTw(scope), 3000, 2000},
        {"commit", commit, leftTw(attrs) + widthTw(attrs) + 500, topTw(attrs) + 500, 1200, 1000},
        {"close", panel->button(1), leftTw(commit) + widthTw(commit) + 500, topTw(commit), 1200, 1000},
        {"Scope", panel->label(2), 370, 60, -1, -1},
        {"View Only", panel->label(3), 370, topTw(panel->option(3)) + heightTw(panel->option(3)) + 75, -1, -1},
        {"Current Attributes", panel->label(4), 370, 60, -1, -1},
        {"Selected Files", panel->option(1), 75, 300, -1, -1},
        {"Examination Mode", panel->option(4), 75, topTw(panel->option(3)) + heightTw(panel->option(3)) + 300, 2500, -1},
        {"Read Only", panel->attributeBox(1), 75, 300, 1350, -1},
        {"progress", panel->progressFrame(), (pixelsToTwips(win->QWinChild->contentsRect().width()) - 8000) / 2,
         (pixelsToTwips(win->QWinChild->contentsRect().height()) - 1500) / 2, 8000, 1500},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.what);
        ASSERT_TRUE(p.w);
        EXPECT_NEAR(leftTw(p.w), p.left, 15);
        EXPECT_NEAR(topTw(p.w), p.top, 15);
        if (p.width >= 0) EXPECT_NEAR(widthTw(p.w), p.width, 15);
        if (p.height >= 0) EXPECT_NEAR(heightTw(p.w), p.height, 15);
    }
    EXPECT_EQ(panel->label(2)->parentWidget(), scope);
    EXPECT_EQ(panel->label(4)->parentWidget(), attrs);

    // The boxes in their order, each with its holder beside it holding its "On" and "Off".
    const char* const boxes[] = {"Read Only", "Archive", "System", "Hidden"};
    const int onOff[4][2] = {{11, 12}, {5, 6}, {7, 8}, {9, 10}};
    for (int a = 0; a < 4; ++a) {
        SCOPED_TRACE(boxes[a]);
        const QCheckBox* box = panel->attributeBox(a + 1);
        EXPECT_EQ(box->text(), QString::fromLatin1(boxes[a]));
        EXPECT_EQ(box->parentWidget(), attrs);
        if (a > 0) EXPECT_NEAR(topTw(box), topTw(panel->attributeBox(a)) + heightTw(panel->attributeBox(a)) + 90, 15);
        const PictureBox* holder = panel->holder(a + 1);
        EXPECT_EQ(holder->parentWidget(), attrs);
        EXPECT_NEAR(leftTw(holder), 1400, 15);
        EXPECT_NEAR(topTw(holder), topTw(box), 15);
        const QRadioButton* on = panel->option(onOff[a][0]);
        const QRadioButton* off = panel->option(onOff[a][1]);
        EXPECT_EQ(on->parentWidget(), holder);
        EXPECT_EQ(off->parentWidget(), holder);
        EXPECT_EQ(on->text(), QStringLiteral("On"));
        EXPECT_EQ(off->text(), QStringLiteral("Off"));
        EXPECT_NEAR(leftTw(on), 0, 15);
        EXPECT_NEAR(leftTw(off), 700, 15);
    }
    const char* const scopes[] = {"Selected Files", "Current Folder", "Current Folder && Sub-Folders", "Examination Mode"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(panel->option(i + 1)->text(), QString::fromLatin1(scopes[i])) << i;
        EXPECT_EQ(panel->option(i + 1)->parentWidget(), scope) << i;
    }
    EXPECT_EQ(panel->button(2)->text(), QStringLiteral("        Attribute Notes"));
    EXPECT_EQ(panel->label(5)->Caption(), QStringLiteral("Attribute Change Progress"));
    EXPECT_EQ(panel->label(6)->Caption(), QStringLiteral("Files Changed: "));
    EXPECT_EQ(panel->label(7)->Caption(), QStringLiteral("File: "));
}

// Opening lists the default folder (its files only, dot files too); the same folder again lists
// nothing new; a missing folder leaves the title row; another folder is listed at once.
TEST_F(AttributeManagerPanelTest, ListingFollowsTheTree) {
    dir.file("top/a.txt", "abc");
    dir.file("top/b.txt", "b");
    dir.file("top/.hidden", "h");
    dir.file("top/sub/c.txt", "c");
    open(dir.path("top"));
    GridView* g = panel->grid();
    QStringList listed = names();
    listed.sort();
    EXPECT_EQ(listed, (QStringList{".hidden", "a.txt", "b.txt"}));
    EXPECT_EQ(g->Row(), 1);
    // The attribute letters as read by the listing: hidden by the leading dot.
    EXPECT_EQ(g->TextMatrix(0, 8), QStringLiteral("Attributes"));
    EXPECT_EQ(g->TextMatrix(rowOf(QStringLiteral(".hidden")), 8).mid(0, 2), QStringLiteral(".h"));
    EXPECT_EQ(g->TextMatrix(rowOf(QStringLiteral("a.txt")), 8).mid(0, 2), QStringLiteral(".."));
    const GridDataSource* first = g->FlexDataSource();
    ASSERT_TRUE(first);

    win->EX_OnAfterNodeSelect(1, dir.path("top"));
    EXPECT_EQ(g->FlexDataSource(), first);

    win->EX_OnAfterNodeSelect(1, dir.path("gone"));
    EXPECT_EQ(g->Rows(), 1);

    ASSERT_TRUE(panel->tree()->selectFolder(dir.path("top/sub")));
    EXPECT_EQ(names(), QStringList{"c.txt"});
    EXPECT_EQ(panel->selectedFolder(), dir.path("top/sub"));
    EXPECT_EQ(panel->currentFile(), dir.path("top/sub/c.txt"));
}

// Folders whose names differ only in letter case are two folders: a click on "Docs" in the tree
// after "docs" lists the files of "Docs".
TEST_F(AttributeManagerPanelTest, AClickOnAFolderDifferingOnlyInCaseListsIt) {
    dir.file("top/docs/lower.txt", "l");
    dir.file("top/Docs/upper.txt", "u");
    open(dir.path("top/docs"));
    EXPECT_EQ(names(), QStringList{"lower.txt"});
    FolderTreeView* tree = panel->tree();
    const QString other = dir.path("top/Docs");
    ASSERT_TRUE(tree->makeVisible(other));
    const QModelIndexList found =
        tree->model()->match(tree->model()->index(0, 0), FolderTreeModel::PathRole, other, 1, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    // On the start of the name: the narrow tree shows no more of a long row.
    const QRect row = tree->visualRect(found.first());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 6, row.center().y()));
    ASSERT_TRUE(waitFor([&] { return panel->selectedFolder() == other; })) << panel->selectedFolder().toStdString();
    EXPECT_EQ(names(), QStringList{"upper.txt"});
    EXPECT_EQ(panel->currentFile(), dir.path("top/Docs/upper.txt"));
}

// Examination mode shows the current file's attributes; a scope opens the change mode; the
// On/Off choices survive a change of scope and go with a row selection, which returns to
// examination; a file deleted after the listing is reported when shown.
TEST_F(AttributeManagerPanelTest, ModesFollowOptionsAndRows) {
    const QString a = dir.file("m/a.txt", "a");
    ::chmod(QFile::encodeName(dir.file("m/b.txt", "b")).constData(), 0644);
    const QString c = dir.file("m/c.txt", "c");
    ::chmod(QFile::encodeName(a).constData(), 0444);
    open(dir.path("m"));
    GridView* g = panel->grid();
    ASSERT_EQ(g->TextMatrix(1, 1), QStringLiteral("a.txt"));
    EXPECT_TRUE(panel->attributeBox(1)->isChecked());   // read-only
    EXPECT_TRUE(panel->attributeBox(2)->isChecked());   // archive: no-dump clear
    EXPECT_FALSE(panel->attributeBox(4)->isChecked());  // hidden

    panel->option(1)->click();
    EXPECT_FALSE(panel->option(4)->isChecked());
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(panel->holder(i)->isVisible()) << i;
        EXPECT_FALSE(panel->attributeBox(i)->isChecked()) << i;
    }
    EXPECT_TRUE(panel->button(3)->isVisible());
    EXPECT_TRUE(panel->button(3)->isEnabled());
    EXPECT_TRUE(panel->attributesFrame()->isEnabled());
    EXPECT_EQ(panel->label(4)->Caption(), QStringLiteral("Desired Attributes"));

    panel->option(11)->click();
    panel->option(6)->click();
    panel->attributeBox(1)->setChecked(true);
    panel->option(3)->click();
    EXPECT_TRUE(panel->option(11)->isChecked());
    EXPECT_TRUE(panel->option(6)->isChecked());
    EXPECT_FALSE(panel->attributeBox(1)->isChecked());

    g->Select(2, 1, 2, 1);
    EXPECT_TRUE(panel->option(4)->isChecked());
    EXPECT_FALSE(panel->option(11)->isChecked());
    EXPECT_FALSE(panel->option(6)->isChecked());
    EXPECT_FALSE(panel->button(3)->isVisible());
    EXPECT_EQ(panel->currentFile(), dir.path("m/b.txt"));
    EXPECT_FALSE(panel->attributeBox(1)->isChecked());
    EXPECT_FALSE(panel->attributesFrame()->isEnabled());
    EXPECT_EQ(panel->label(4)->Caption(), QStringLiteral("Current Attributes"));

    // A choice in every holder, the other half of each pair: a row selection clears all eight.
    panel->option(2)->click();
    for (int i : {12, 5, 8, 9}) panel->option(i)->click();
    g->Select(1, 1, 1, 1);
    for (int i = 5; i <= 12; ++i) EXPECT_FALSE(panel->option(i)->isChecked()) << i;
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(panel->holder(i)->isVisible()) << i;

    ASSERT_TRUE(QFile::remove(c));
    TestEnv::answer(QStringLiteral("does not exists."), QStringLiteral("OK"));
    g->Select(3, 1, 3, 1);
    EXPECT_TRUE(boxTexts().contains(QStringLiteral("The file: ") + c +
                                    QStringLiteral(" does not exists.  It may have been deleted since this program initially found it.")));
    // One click, one box: the file is read once for the row, not again by the mode it returns to.
    EXPECT_EQ(boxTexts().filter(QStringLiteral("does not exists.")).size(), 1);
    EXPECT_TRUE(panel->option(4)->isChecked());
    // Looking and switching modes wrote nothing.
    EXPECT_EQ(modeBits(a), 0444u);
    EXPECT_EQ(modeBits(dir.path("m/b.txt")), 0644u);
}

// A row clicked with the mouse while "Current Folder" is chosen: back to Examination Mode, the
// On/Off choices cleared, the boxes showing the clicked file's own attributes.
TEST_F(AttributeManagerPanelTest, ARowClickedReturnsToExaminationWithThatFilesAttributes) {
    const QString a = dir.file("k/a.txt", "a");
    const QString b = dir.file("k/b.txt", "b");
    ::chmod(QFile::encodeName(a).constData(), 0444);
    ::chmod(QFile::encodeName(b).constData(), 0644);
    open(dir.path("k"));
    GridView* g = panel->grid();
    const int rowA = rowOf(QStringLiteral("a.txt")), rowB = rowOf(QStringLiteral("b.txt"));
    ASSERT_GT(rowA, 0);
    ASSERT_GT(rowB, 0);
    QRadioButton* current = panel->option(2);
    ASSERT_EQ(current->text(), QStringLiteral("Current Folder"));
    QTest::mouseClick(current, Qt::LeftButton, {}, QPoint(8, current->height() / 2));
    ASSERT_TRUE(current->isChecked());
    QTest::mouseClick(panel->option(12), Qt::LeftButton, {}, QPoint(8, panel->option(12)->height() / 2));
    ASSERT_TRUE(panel->option(12)->isChecked());
    for (const auto& [row, readOnly] : {std::pair{rowB, false}, std::pair{rowA, true}}) {
        SCOPED_TRACE(row);
        GridInput::click(*g, row, 1);
        EXPECT_TRUE(panel->option(4)->isChecked());
        EXPECT_FALSE(current->isChecked());
        for (int i = 5; i <= 12; ++i) EXPECT_FALSE(panel->option(i)->isChecked()) << i;
        EXPECT_FALSE(panel->button(3)->isVisible());
        EXPECT_EQ(panel->currentFile(), row == rowA ? a : b);
        EXPECT_EQ(panel->attributeBox(1)->isChecked(), readOnly);
        QTest::mouseClick(current, Qt::LeftButton, {}, QPoint(8, current->height() / 2));
        QTest::mouseClick(panel->option(12), Qt::LeftButton, {}, QPoint(8, panel->option(12)->height() / 2));
    }
}

// Read Only On and then Off over each scope, with the exact mode bits: On takes every write bit,
// Off gives the owner's back. The selected rows, the folder's own files, or the whole tree with
// its dot folder; a link in the tree is left alone and so is its target.
TEST_F(AttributeManagerPanelTest, CommitsOverTheThreeScopes) {
    const QString outside = dir.file("outside.txt", "o");
    const QStringList files{dir.file("t/.z", "z"), dir.file("t/a.txt", "a"), dir.file("t/b.txt", "b"),
                            dir.file("t/c.txt", "c"), dir.file("t/.cache/d.txt", "d"), dir.file("t/sub/e.txt", "e")};
    dir.symLink(QFile::encodeName(outside), "t/link.txt");
    auto reset = [&] {
        for (const QString& f : files + QStringList{outside}) ::chmod(QFile::encodeName(f).constData(), 0664);
    };
    reset();
    open(dir.path("t"));
    GridView* g = panel->grid();
    struct Case {
        int scope;
        int count;
        QStringList changed;  // relative to t/
    };
    const Case cases[] = {
        {1, 2, {"a.txt", "b.txt"}},
        {2, 4, {".z", "a.txt", "b.txt", "c.txt"}},
        {3, 6, {".z", "a.txt", "b.txt", "c.txt", ".cache/d.txt", "sub/e.txt"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.scope);
        reset();
        const int a = rowOf(QStringLiteral("a.txt")), b = rowOf(QStringLiteral("b.txt"));
        ASSERT_EQ(b, a + 1);
        g->Select(a, 0, b, g->Cols() - 1);
        commitReadOnly(k.scope, true, k.count);
        for (const QString& f : files) {
            const bool changed = k.changed.contains(f.mid(dir.path("t/").size()));
            EXPECT_EQ(modeBits(f), changed ? 0444u : 0664u) << f.toStdString();
        }
        EXPECT_EQ(modeBits(outside), 0664u);
        EXPECT_TRUE(panel->option(4)->isChecked());
        EXPECT_FALSE(panel->button(3)->isVisible());
        EXPECT_FALSE(panel->progressFrame()->isVisible());
        EXPECT_EQ(win->QlblProgramStatus->Caption().trimmed(), QStringLiteral("File Attribute Change Completed"));
        // The progress frame counts the folder scopes only.
        EXPECT_EQ(panel->label(8)->Caption(), k.scope == 1 ? QString() : QString::number(k.count));

        g->Select(a, 0, b, g->Cols() - 1);
        commitReadOnly(k.scope, false, k.count);
        for (const QString& f : k.changed) EXPECT_EQ(modeBits(dir.path("t/" + f)), 0644u) << f.toStdString();
    }

    // A selected row whose file went after the listing: nothing written, nothing said, counted.
    ASSERT_TRUE(QFile::remove(dir.path("t/c.txt")));
    const int b = rowOf(QStringLiteral("b.txt"));
    g->Select(b, 0, b + 1, g->Cols() - 1);
    commitReadOnly(1, true, 2);
    EXPECT_EQ(modeBits(dir.path("t/b.txt")), 0444u);
}

// Nothing checked and no On or Off chosen: the checks pass, each scope changes nothing and the
// closing message counts no file.
TEST_F(AttributeManagerPanelTest, NothingCheckedChangesNothingAndCountsNone) {
    const QStringList files{dir.file("n/a.txt", "a"), dir.file("n/b.txt", "b"), dir.file("n/sub/c.txt", "c")};
    for (const QString& f : files) ::chmod(QFile::encodeName(f).constData(), 0644);
    open(dir.path("n"));
    GridView* g = panel->grid();
    ASSERT_EQ(g->Rows(), 3);
    for (const char* scope : {"Selected Files", "Current Folder", "Current Folder & Sub-Folders"}) {
        SCOPED_TRACE(scope);
        g->Select(1, 0, 2, g->Cols() - 1);
        ASSERT_TRUE(trigger(*win, QString::fromLatin1(scope)));
        for (int i = 1; i <= 4; ++i) ASSERT_FALSE(panel->attributeBox(i)->isChecked()) << i;
        TestEnv::answer(QStringLiteral("Attributes Changed on "), QStringLiteral("OK"));
        ASSERT_TRUE(press(*win, QStringLiteral("Commit Changes")));
        EXPECT_EQ(boxTexts().constLast(), QStringLiteral("Attributes Changed on 0 Files."));
        EXPECT_TRUE(panel->option(4)->isChecked());
        for (const QString& f : files) EXPECT_EQ(modeBits(f), 0644u) << f.toStdString();
    }
}

// The closing message groups the count by thousands.
TEST_F(AttributeManagerPanelTest, ClosingCountIsGrouped) {
    for (int i = 0; i < 1234; ++i) dir.file("many/f" + QByteArray::number(i), QByteArray());
    open(dir.path("many"));
    TestEnv::answer(QStringLiteral("Attributes Changed on 1,234 Files."), QStringLiteral("OK"));
    panel->option(2)->click();
    panel->attributeBox(1)->setChecked(true);
    panel->option(11)->click();
    win->CommandCtl.at(3)->click();
    EXPECT_TRUE(boxTexts().contains(QStringLiteral("Attributes Changed on 1,234 Files.")));
    EXPECT_EQ(panel->label(8)->Caption(), QStringLiteral("1,234"));
}

// A choice without its box: the problem list, nothing written, the button usable again (System
// asked for beside it is no problem). A write that fails asks: OK passes the file over, which
// still counts, Cancel stops. Memory running out ends the run with its message, shown once for
// the panel's life.
TEST_F(AttributeManagerPanelTest, ProblemsFailuresAndMemory) {
    const QString a = dir.file("p/a.txt", "a");
    const QString b = dir.file("p/b.txt", "b");
    const QString c = dir.file("p/c.txt", "c");
    for (const QString& f : {a, b, c}) ::chmod(QFile::encodeName(f).constData(), 0644);
    open(dir.path("p"));

    panel->option(2)->click();
    panel->option(12)->click();
    panel->attributeBox(3)->setChecked(true);
    panel->option(7)->click();
    TestEnv::answer(QStringLiteral("Selection problems!"), QStringLiteral("OK"));
    win->CommandCtl.at(3)->click();
    ASSERT_FALSE(boxTexts().isEmpty());
    // The box log writes each line break as "\n".
    EXPECT_EQ(boxTexts().constLast(),
              QStringLiteral("Selection problems!  Correct and retry Commit Changes.\\n\\nRead Only On/Off status indicated but Read "
                             "Only not checked."));
    EXPECT_TRUE(panel->button(3)->isEnabled());
    EXPECT_TRUE(panel->button(3)->isVisible());
    EXPECT_EQ(modeBits(a), 0644u);

    AttributeFlags::failureHook([&](const QByteArray& path) { return path.endsWith("b.txt") ? EPERM : 0; });
    panel->option(4)->click();
    panel->attributeBox(3)->setChecked(false);
    TestEnv::answer(QStringLiteral("p/b.txt cannot be changed at the moment."), QStringLiteral("OK"));
    commitReadOnly(2, true, 3);
    EXPECT_EQ(modeBits(a), 0444u);
    EXPECT_EQ(modeBits(b), 0644u);
    EXPECT_EQ(modeBits(c), 0444u);

    for (const QString& f : {a, b, c}) ::chmod(QFile::encodeName(f).constData(), 0644);
    TestEnv::answer(QStringLiteral("p/b.txt cannot be changed at the moment."), QStringLiteral("Cancel"));
    commitReadOnly(2, true, 1);
    EXPECT_EQ(modeBits(a), 0444u);
    EXPECT_EQ(modeBits(c), 0644u);

    AttributeFlags::failureHook([](const QByteArray&) -> int { throw std::bad_alloc(); });
    for (int run = 0; run < 2; ++run) {
        ::chmod(QFile::encodeName(a).constData(), 0644);
        if (run == 0) TestEnv::answer(QStringLiteral("insufficent meomory"), QStringLiteral("OK"));
        commitReadOnly(2, true, 0);
    }
    EXPECT_EQ(boxTexts().filter(QStringLiteral("insufficent meomory")).size(), 1);
    EXPECT_EQ(win->QlblProgramStatus->Caption().trimmed(), QStringLiteral("File Attribute Change Completed"));
    EXPECT_FALSE(panel->progressFrame()->isVisible());
}

// The notes open help topic 1009; the split bar stops short of both edges; Close releases the
// panel and its controls.
TEST_F(AttributeManagerPanelTest, HelpSplitAndClose) {
    dir.file("h/a.txt", "a");
    open(dir.path("h"));
    win->CommandCtl.at(2)->click();
    EXPECT_TRUE(DialogService::instance().history().contains(QStringLiteral("LAUNCH\t") + HelpWindow::programHelpFile() +
                                                             QStringLiteral("#1009")));
    EXPECT_TRUE(panel->button(2)->isEnabled());

    const int inner = pixelsToTwips(panel->workArea()->contentsRect().width());
    struct Drag {
        double x;      // from the bar's left
        int expected;  // the border afterwards; -1: where it was
    };
    for (const Drag& d : {Drag{-2950, -1}, Drag{1000, 4000}, Drag{1.0e6, inner - 90}}) {
        SCOPED_TRACE(d.x);
        const int bar = leftTw(panel->splitBar());
        win->SplitBar_MouseDown(1, 1, 0, d.x, 0);
        EXPECT_TRUE(panel->dragLine()->isVisible());
        win->SplitBar_MouseMove(1, 1, 0, d.x, 0);
        win->SplitBar_MouseUp(1, 1, 0, d.x, 0);
        const int want = d.expected < 0 ? bar : d.expected;
        EXPECT_NEAR(leftTw(panel->splitBar()), want, 15);
        EXPECT_NEAR(widthTw(panel->tree()), want, 15);
        EXPECT_NEAR(leftTw(panel->grid()), want + 90, 15);
        EXPECT_FALSE(panel->dragLine()->isVisible());
    }

    std::weak_ptr<cAttributes> gone = panel;
    panel.reset();
    win->CommandCtl.at(1)->click();
    EXPECT_EQ(win->cAttributes, nullptr);
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(win->Grid.at(1), nullptr);
    EXPECT_EQ(win->Opt.at(4), nullptr);
}

// System and Hidden beside Read Only: Read Only is applied to every file; a file that already has
// the asked System or Hidden state needs nothing, and each file Linux cannot give it is named in
// the closing message; every file counts.
TEST_F(AttributeManagerPanelTest, SystemAndHiddenApplyWhatLinuxCanAndNameTheRest) {
    const QString plain = dir.file("s/a.txt", "a");
    const QString dotted = dir.file("s/.h", "h");
    for (const QString& f : {plain, dotted}) ::chmod(QFile::encodeName(f).constData(), 0644);
    open(dir.path("s"));
    panel->option(2)->click();
    panel->attributeBox(1)->setChecked(true);
    panel->option(11)->click();
    panel->attributeBox(3)->setChecked(true);
    panel->option(8)->click();  // System Off: the test's own files are no system files
    panel->attributeBox(4)->setChecked(true);
    panel->option(9)->click();  // Hidden On: only the dot file is hidden
    TestEnv::answer(QStringLiteral("Attributes Changed on 2 Files."), QStringLiteral("OK"));
    win->CommandCtl.at(3)->click();
    EXPECT_EQ(boxTexts().constLast(), QStringLiteral("Attributes Changed on 2 Files.\\n\\n") + AttributeChanges::notAppliedText() +
                                          QStringLiteral("\\n") + plain + QStringLiteral(": Hidden On"));
    EXPECT_EQ(modeBits(plain), 0444u);
    EXPECT_EQ(modeBits(dotted), 0444u);
    EXPECT_TRUE(QFile::exists(plain));
}

// A maximised window on a wide screen: the work area reaches across the panel to 100 twips short
// of its edge, and the listing shows every column, its dates whole, with no need to scroll.
TEST_F(AttributeManagerPanelTest, WideScreenShowsTheWholeListing) {
    dir.file("w/a file with a name of ordinary length.txt", QByteArray(4321, 'a'));
    dir.file("w/b.txt", "b");
    open(dir.path("w"), QSize(1900, 1000));
    GridView* g = panel->grid();
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(GridInput::cutColumns(*g).join(QStringLiteral(", ")).toStdString(), "");
    const int last = g->Cols() - 1;
    EXPECT_LE(g->columnViewportPosition(last) + g->columnWidth(last), g->viewport()->width());
    EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
    PictureBox* work = panel->workArea();
    EXPECT_NEAR(leftTw(work) + widthTw(work), pixelsToTwips(win->QWinChild->contentsRect().width()) - 100, 15);
}
