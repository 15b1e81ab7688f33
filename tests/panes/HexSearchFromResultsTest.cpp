// The hex dump of a found file, opened from the real main window's menu, searched through its
// own Operations menu: the values reach the main window and come back as the selected rows.
#include "FoundFilesFixture.h"
#include "support/ToolsDialogDriver.h"
#include "support/widgets/Trigger.h"
#include "ui/Forms.h"
#include "ui/controls/HexDumpView.h"
#include "ui/generic/frmGeneric.h"
#include <QApplication>
#include <QPointer>
#include <QTest>

TEST_F(FoundFilesPaneTest, HexDumpSearchSelectsTheRowsFound) {
    QByteArray bytes(100, '\x11');
    bytes.replace(46, 4, QByteArray("\xDE\xAD\xBE\xEF", 4));
    dir.file("searched/s.bin", bytes);
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    ASSERT_TRUE(trigger(*win, QStringLiteral("View Hex Dump")));
    QPointer<frmGeneric> hex;
    for (QWidget* w : Forms::all())
        if (Forms::Caption(w) == QLatin1String("Hex Dump")) hex = dynamic_cast<frmGeneric*>(w);
    ASSERT_TRUE(hex);
    ASSERT_TRUE(hex->isVisible());
    auto* view = dynamic_cast<HexDumpView*>(hex->hexDumpView.data());
    ASSERT_TRUE(view);
    ToolsDialogDriver driver([&](frmTools& d) {
        QApplication::setActiveWindow(&d);
        QTest::mouseClick(d.TextCtl(0), Qt::LeftButton);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus, d.TextCtl(0));
        if (focus) QTest::keyClicks(focus, QStringLiteral("DE AD BE EF"));
        EXPECT_TRUE(::press(d, QStringLiteral("Continue")));
    });
    ASSERT_TRUE(trigger(*hex, QStringLiteral("Search Hex Dump")));
    EXPECT_EQ(driver.captions, QStringList{QStringLiteral("Enter hex Dump Search values")});
    // Bytes 46 to 49: the end of the third row and the start of the fourth.
    QList<qint64> selected;
    for (qint64 r = 0; r < view->rowCount(); ++r)
        if (view->isSelected(r)) selected << r;
    EXPECT_EQ(selected, (QList<qint64>{2, 3}));
    hex->Unload();
}
