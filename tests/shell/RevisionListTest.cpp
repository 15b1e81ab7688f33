#include "StartFixture.h"
#include <QPushButton>
#include <QRect>
#include <QTextEdit>
#include "core/cCommon.h"
#include "support/WaitFor.h"

namespace revision_list_test {
const QByteArray kNewerSecondLaunch =
    "[General]\r\nLaunches=1\r\n[CurrentVersion]\r\nMajorVersion=4\r\nMinorVersion=0\r\nSubMinorVersion=1000\r\n";
}
using namespace revision_list_test;

TEST_F(StartProcedureTest, RevisionListAtStartForANewerVersionThenClose) {
    seed(kNewerSecondLaunch);
    start();
    EXPECT_EQ(ProcessContext::common()->launches(), 2);
    ASSERT_TRUE(main->cRevisionList);
    EXPECT_EQ(main->cRevisionList->className(), QStringLiteral("cRevisionList"));
    EXPECT_FALSE(main->cAppWaiting);
    EXPECT_EQ(toNumber(main->currentOperation()), 17);
    QTextEdit* history = main->RTF.at(1);
    ASSERT_TRUE(history);
    EXPECT_TRUE(history->isReadOnly());
    EXPECT_TRUE(history->toPlainText().startsWith(QStringLiteral("What is New in Version 4.0.1979\n\nKavrix 4 - Revision History")));
    // Shown on its surface in the work area (the work area itself shows once the window has its size).
    EXPECT_TRUE(history->isVisibleTo(main->QWinChild));
    EXPECT_TRUE(main->QWinChild->isVisibleTo(main->Qmatte));
    EXPECT_EQ(main->CommandCtl.at(1)->text(), QStringLiteral("Close"));
    // Plain text, the Close button at the top left and the text below it, filling the surface.
    EXPECT_FALSE(history->acceptRichText());
    EXPECT_EQ(main->CommandCtl.at(1)->geometry(), QRect(20, 20, 100, 25));
    EXPECT_EQ(history->geometry().topLeft(), QPoint(20, 55));
    EXPECT_EQ(history->width(), qMax(0, main->QWinChild->width() - 40));
    EXPECT_TRUE(text().contains(QStringLiteral("Status Update:   Revision History Display Ready for Use")));
    EXPECT_FALSE(main->allowNoMenuClick());

    // Close: the panel clears its controls, the main window drops it and goes home.
    main->CommandCtl_Click(1);
    EXPECT_FALSE(main->cRevisionList);
    EXPECT_FALSE(main->RTF.at(1));
    EXPECT_FALSE(main->CommandCtl.at(1));
    ASSERT_TRUE(waitFor([this] { return main && main->cAppWaiting; }));
    EXPECT_EQ(trace->countActiveClasses(), 1);  // the idle panel only
}

TEST_F(StartProcedureTest, RevisionListOnRequestHasNoHeading) {
    seed();
    start();
    main->menuProcess(QStringLiteral("Revision History"));
    ASSERT_TRUE(main->cRevisionList);
    EXPECT_EQ(toNumber(main->currentOperation()), 17);
    ASSERT_TRUE(main->RTF.at(1));
    EXPECT_TRUE(main->RTF.at(1)->toPlainText().startsWith(QStringLiteral("Kavrix 4 - Revision History")));
    // Any other command releases it.
    main->menuProcess(QStringLiteral("Application Statistics"));
    EXPECT_FALSE(main->cRevisionList);
    EXPECT_FALSE(main->RTF.at(1));
}
