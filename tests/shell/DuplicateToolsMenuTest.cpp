// The pane's own commands by caption: the fallback, the selection moves, the pending-deletes
// window when the list is empty, and the Delete key on the files grid.
#include "DuplicateToolsFixture.h"
#include "platform/PathText.h"
#include <QTest>

TEST_F(DuplicateToolsMenu, FallbackSelectionMovesAndPendingDeletes) {
    file("one/a.txt", "same");
    file("two/a.txt", "same");
    file("three/a.txt", "same");
    cDuplicates* pane = search();
    ASSERT_TRUE(pane);
    GridView* files = pane->grid();
    ASSERT_EQ(files->Rows(), 4);
    ASSERT_EQ(files->Row(), 1);
    struct Case {
        const char* caption;
        int from, to;
    };
    for (const Case& c : {Case{"Select Previous Item", 1, 1}, Case{"Select Next Item", 1, 2}, Case{"Select Next Item", 3, 3},
                          Case{"Select Previous Item", 3, 2}}) {
        files->Select(c.from, 0, c.from, files->Cols() - 1);
        menu(QString::fromLatin1(c.caption));
        EXPECT_EQ(files->Row(), c.to) << c.caption << " from " << c.from;
    }
    for (const char* caption : {"Toggle Thumbnail Images", "Rename File"}) {
        TestEnv::answer(QStringLiteral("not programmed ") + QString::fromLatin1(caption), QStringLiteral("OK"));
        menu(QString::fromLatin1(caption));
    }
    TestEnv::answer(QStringLiteral("There are no Pending Deletes in the List"), QStringLiteral("OK"));
    menu(QStringLiteral("Show Pending Deletes"));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
}

// The Delete key on the files grid marks the row's file with the pane's reason; the file stays.
TEST_F(DuplicateToolsMenu, DeleteKeyMarksTheFile) {
    file("one/a.txt", "same");
    file("two/a.txt", "same");
    cDuplicates* pane = search();
    ASSERT_TRUE(pane);
    publishedCautions.emplace(&cautions);
    GridView* files = pane->grid();
    files->setFocus();
    files->Select(1, 0, 1, files->Cols() - 1);
    pane->engine()->filePointer(pane->engine()->usePointer(0));
    const QString name = pane->engine()->completeFileName();
    TestEnv::answer(QStringLiteral("Files are not physically deleted"), QStringLiteral("OK"));
    QTest::keyClick(files, Qt::Key_Delete);
    EXPECT_EQ(pendingBytes(), PathText::encode(name) + "\tManual Delete [ Duplicate Files ]|\r\n");
    EXPECT_TRUE(QFile::exists(name));
}
