// Captions and messages that would name a Windows facility the program does not use here show
// their Linux wording, while the commands behind them keep working under their original text.
#include "LeftBarFixture.h"
#include "core/StringTable.h"
#include "core/cUtil.h"
#include "platform/DialogService.h"
#include "support/TestDir.h"
#include <QFile>
#include <QTest>

// The File Tools command, as a menu item and as a bar button of the real window: the Linux
// wording shown, the original command dispatched.
TEST_F(LeftBarTest, QuickViewerCommandShowsItsLinuxWording) {
    TestDir dir;
    dir.file("m.txt", "plain words of a text\n");
    load(true);
    home();
    win->currentOperation(Operation::FileFinder);
    win->setFileMenu(false, QStringLiteral(".txt"), dir.path() + QLatin1Char('/'), QStringLiteral("m.txt"), QStringLiteral("t"), 1, false, false);
    const QString command = QStringLiteral("View File with QuikView Plus");
    const QString shown = QStringLiteral("View File with a Quick Viewer");
    QAction* item = win->Qmenu1g[23];
    ASSERT_TRUE(item->isVisible());
    EXPECT_EQ(item->text(), shown);
    PowerButton* button = nullptr;
    for (int i : win->QBarButton.indices())
        if (win->QBarButton(i)->parentWidget() == win->QOutlookContainer(6) && win->QBarButton(i)->text() == shown) button = win->QBarButton(i);
    ASSERT_TRUE(button) << panelButtons(6).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(button->Caption(), command);
    item->trigger();
    group("FILEFILETOOLS")->Open();
    QApplication::processEvents();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(rec().received, (QStringList{command, command}));
}

// The printer box no longer points at a Windows facility.
TEST(LinuxWording, PrinterBox) {
    DialogService::instance().clearHistory();
    TestEnv::answer(QStringLiteral("There is some problem that prevents printing."), QStringLiteral("OK"));
    cUtil util;
    util.ShowPrinterError(0, QStringLiteral("test"));
    ASSERT_EQ(DialogService::instance().history().size(), 1);
    const QString box = DialogService::instance().history().first();
    EXPECT_TRUE(box.contains(QStringLiteral("You don't have a default printer set in the system's printer settings."))) << box.toStdString();
    EXPECT_FALSE(box.contains(QStringLiteral("Windows"))) << box.toStdString();
}
