// "Delete From Drive" on a fixture mount table: "/" and a mount "m" inside the searched folder,
// beside a plain folder "mx". Drives are compared whole, never as a text prefix.
#include "DuplicateToolsFixture.h"
#include "platform/PathText.h"

namespace DuplicateToolsDriveParts {
void mountTable(const QStringList& mountPoints) {
    QByteArray text;
    int id = 1;
    for (const QString& m : mountPoints) {
        text += QByteArray::number(id) + ' ' + QByteArray::number(id == 1 ? 0 : 1) + " 8:" + QByteArray::number(id) + " / " +
                m.toUtf8() + " rw - ext4 /dev/sd" + char('a' + id) + " rw\n";
        ++id;
    }
    MountTable::setSource([text] { return text; }, [](quint32, quint32) { return false; });
}
}
using DuplicateToolsDriveParts::mountTable;

// Discovery texts, the restricted sets grid, the list of the copies on "/", and the
// confirmation: only "/" copies are marked ("mx" is no part of the mount "m"), a set whose copy
// off the drive is pending already is skipped, the files stay, the panel closes.
TEST_F(DuplicateToolsDrive, RootDriveMarksOnlyItsCopies) {
    file("m/x.txt", "same one");
    const QString mx = file("mx/x.txt", "same one");
    const QString my = file("m/y.txt", "same two");
    const QString other = file("other/y.txt", "same two");
    file("a.txt", "same three");
    file("b/a.txt", "same three");
    mountTable({QStringLiteral("/"), root() + QStringLiteral("/m")});
    cDuplicates* pane = search();
    ASSERT_TRUE(pane);
    GridView* sets = pane->setsGrid();
    ASSERT_EQ(sets->Rows(), 4);

    menu(QStringLiteral("Delete From Drive"));
    EXPECT_TRUE(win->pic.at(3)->isVisible());
    EXPECT_FALSE(pane->isFileListVisible());
    EXPECT_EQ(label(8)->text(), QStringLiteral("Delete From Drive"));
    EXPECT_EQ(label(10)->text(), QStringLiteral("Found 2 drives - Select Target Drive"));
    EXPECT_EQ(label(11)->text(), StringTable::text(476) + "\n\n" + StringTable::text(477));
    QListWidget* drives = win->ListCtl.at(1);
    QStringList offered;
    for (int i = 0; i < drives->count(); ++i) offered << drives->item(i)->text();
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"/", root() + "/m"}));
    EXPECT_TRUE(drives->isVisible());
    EXPECT_EQ(sets->Rows(), 3);
    EXPECT_EQ(sets->Row(), 1);
    EXPECT_EQ(sets->SelectedRows(), 1);
    EXPECT_FALSE(button(2)->isEnabled());
    EXPECT_TRUE(button(2)->isVisible());

    for (int i = 0; i < drives->count(); ++i)
        if (drives->item(i)->text() == QLatin1String("/")) drives->setCurrentRow(i);
    ASSERT_EQ(drives->currentItem()->text(), QStringLiteral("/"));
    win->ListCtl_Click(1);
    EXPECT_TRUE(button(2)->isEnabled());
    EXPECT_TRUE(button(5)->isVisible() && button(4)->isVisible());
    sets->Select(1, 0, sets->Rows() - 1, sets->Cols() - 1);

    // What the confirmation would mark, in a list window.
    win->CommandCtl_Click(5);
    frmGeneric* list = pane->listWindow(cDuplicates::DupList::OnDrive);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Files that would be deleted on Selected Drive"));
    QStringList rows = rowsOf(list->Grid.at(0));
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"mx/x.txt", "other/y.txt"}));
    EXPECT_EQ(list->Grid.at(0)->TextMatrix(0, 1), QStringLiteral("File Name"));

    // The only copy of set "y" off "/" is pending already: its "/" copy stays off the list.
    ASSERT_TRUE(pending.zapFile(my, QStringLiteral("test"), QString()));
    pending.persistZappedFiles();
    TestEnv::answer(QStringLiteral("Selected items Processed."), QStringLiteral("OK"));
    win->CommandCtl_Click(2);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    const QByteArray expected = PathText::encode(my) + "\ttest|\r\n" + PathText::encode(mx) + "\tDuplicate: Delete From Drive|\r\n";
    EXPECT_EQ(pendingBytes(), expected);
    EXPECT_TRUE(QFile::exists(mx) && QFile::exists(other));
    EXPECT_FALSE(win->pic.at(3)->isVisible());
    EXPECT_FALSE(button(2)->isEnabled());
}

// Every set on one drive (also with a second drive mounted): the single-drive state.
TEST_F(DuplicateToolsDrive, SingleDriveState) {
    file("one/a.txt", "same");
    file("two/a.txt", "same");
    file("m/b.txt", "other");
    file("m/c/b.txt", "other");
    mountTable({QStringLiteral("/"), root() + QStringLiteral("/m")});
    cDuplicates* pane = search();
    ASSERT_TRUE(pane);
    menu(QStringLiteral("Delete From Drive"));
    EXPECT_EQ(label(10)->text(), QStringLiteral("Only one drive found."));
    EXPECT_EQ(label(9)->text(), StringTable::text(341) + "\n\n");
    EXPECT_TRUE(label(11)->text().endsWith(QStringLiteral("Press Close Duplicate Tools to Continue.")));
    EXPECT_TRUE(label(11)->isVisible());
    EXPECT_FALSE(win->ListCtl.at(1)->isVisible());
    for (int b : {2, 4, 5, 6, 7, 8, 10}) EXPECT_FALSE(button(b)->isVisible()) << b;
    EXPECT_TRUE(button(3)->isVisible() && button(3)->isEnabled());
    EXPECT_EQ(pane->setsGrid()->Rows(), 3);
    // Close Duplicate Tools: the full list, the files grid in view again.
    win->CommandCtl_Click(3);
    EXPECT_FALSE(win->pic.at(3)->isVisible());
    EXPECT_TRUE(pane->isFileListVisible());
    EXPECT_TRUE(button(3)->isEnabled());
}
