// A found file renamed from the real main window's menu: the rename dialog shown for real, the
// new name typed into the box that has the focus, its buttons pressed by their captions.
#include "FoundFilesFixture.h"
#include "support/DialogModeGuard.h"
#include "support/LayoutCheck.h"
#include "support/ToolsDialogDriver.h"
#include "support/widgets/Trigger.h"
#include "ui/controls/Twips.h"
#include <QApplication>
#include <QFileInfo>
#include <QTest>

namespace RenameFromResultsTestParts {

// What the dialog shows as its labels, in the order they were loaded.
QStringList labelsOf(frmTools& d) {
    QStringList shown;
    for (int i = 0; i <= 3; ++i)
        if (d.Label.at(i) && d.Label(i)->isVisible()) shown << d.Label(i)->Caption();
    return shown;
}

// Types `text` as a user does once the dialog is up: into the widget with the focus, which is
// the name box with its whole text selected, so the typing replaces it.
void typeName(frmTools& d, const QString& text) {
    QCoreApplication::processEvents();  // the window system's news of the dialog's showing
    QApplication::setActiveWindow(&d);
    QCoreApplication::processEvents();  // the box selects its whole text as it takes the focus
    QWidget* focus = QApplication::focusWidget();
    EXPECT_EQ(focus, d.TextCtl(0));
    EXPECT_EQ(d.TextCtl(0)->selectedText(), d.TextCtl(0)->text());
    if (focus) QTest::keyClicks(focus, text);
}

}

// The dialog names the file and asks for the new name; the typed name loses its outer blanks,
// keeps the inner one, and the file and its row take it. A rename to another extension is asked
// about first, and Cancel there leaves the file as it is.
TEST_F(FoundFilesPaneTest, RenameFileTypedIntoTheDialog) {
    using namespace RenameFromResultsTestParts;
    const QString old = dir.file("searched/a.txt", "a");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    ASSERT_EQ(pane->grid()->TextMatrix(1, 1), QStringLiteral("a.txt"));
    {
        QStringList layout;
        ToolsDialogDriver driver([&](frmTools& d) {
            EXPECT_EQ(labelsOf(d), (QStringList{"Current name: ", "Desired name: ", "a.txt"}));
            EXPECT_EQ(d.TextCtl(0)->text(), QStringLiteral("a.txt"));
            // Each label stands on the line of what it names: the current name, the name box.
            EXPECT_EQ(d.Label(0)->y(), d.Label(2)->y());
            EXPECT_NEAR(d.TextCtl(0)->y() - d.Label(1)->y(), twipsToPixels(-30), 1);
            layout = LayoutCheck::offences(&d, QStringLiteral("Rename File"));
            typeName(d, QStringLiteral("  b c.txt "));
            // A box the button raises is the test's script's: an unexpected one fails the test.
            DialogModeGuard scripted(DialogService::Mode::Scripted);
            EXPECT_TRUE(::press(d, QStringLiteral("Rename File")));
        });
        ASSERT_TRUE(trigger(*win, QStringLiteral("Rename File")));
        EXPECT_EQ(driver.captions, QStringList{QStringLiteral("Rename File")});
        EXPECT_EQ(layout.join(QLatin1Char('\n')).toStdString(), "");
    }
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_TRUE(QFileInfo::exists(dir.path("searched/b c.txt")));
    EXPECT_EQ(pane->grid()->TextMatrix(1, 1), QStringLiteral("Renamed to: b c.txt"));
    {
        ToolsDialogDriver driver([&](frmTools& d) {
            EXPECT_EQ(labelsOf(d), (QStringList{"Current name: ", "Desired name: ", "b c.txt"}));
            typeName(d, QStringLiteral("b c.doc"));
            DialogModeGuard scripted(DialogService::Mode::Scripted);
            EXPECT_TRUE(::press(d, QStringLiteral("Rename File")));
        });
        TestEnv::answer(QStringLiteral("If you change the file extension type, the file may become unusable."),
                        QStringLiteral("Cancel"));
        ASSERT_TRUE(trigger(*win, QStringLiteral("Rename File")));
        EXPECT_EQ(driver.captions, QStringList{QStringLiteral("Rename File")});
    }
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(dir.path("searched/b c.txt")));
    EXPECT_FALSE(QFileInfo::exists(dir.path("searched/b c.doc")));
    EXPECT_EQ(pane->grid()->TextMatrix(1, 1), QStringLiteral("Renamed to: b c.txt"));
}
