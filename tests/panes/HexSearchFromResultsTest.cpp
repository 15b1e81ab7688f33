// The hex dump of a found file, opened from the real main window's menu, searched through its
// own Operations menu: the values reach the main window and come back as the selected rows.
#include "FoundFilesFixture.h"
#include "support/ToolsDialogDriver.h"
#include "support/widgets/GridInput.h"
#include "support/widgets/Trigger.h"
#include "core/cFormUtil.h"
#include "core/cUtil.h"
#include "support/ProcessContextOverride.h"
#include "ui/Forms.h"
#include "ui/FormsDirectory.h"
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

// A found file of 100 bytes in its hex dump from the real main window: 8 rows (100 / 16 = 6.25,
// rounded to 6, and two more); the seventh holds the last 4 bytes followed by 12 zero bytes,
// shown as "00" and ".", the eighth zeros only. 8 and 24 bytes give 2 and 4 rows.
TEST_F(FoundFilesPaneTest, HexDumpRowsPastTheDataShowZeroBytes) {
    const QByteArray bytes = QByteArray("0123456789ABCDEF").repeated(6) + "wxyz";
    dir.file("searched/a.bin", bytes);
    dir.file("searched/b8.bin", QByteArray(8, 'b'));
    dir.file("searched/c24.bin", QByteArray(24, 'c'));
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    // The row text as the dump writes it: the offset, three blanks, the 16 bytes as pairs (a
    // "- " after the eighth), two blanks and their characters.
    const auto row = [](const char* offset, const QByteArray& sixteen) {
        QString hex, chars;
        for (int i = 0; i < 16; ++i) {
            if (i == 8) hex += QStringLiteral("- ");
            hex += QStringLiteral("%1 ").arg(uchar(sixteen[i]), 2, 16, QLatin1Char('0')).toUpper();
            chars += uchar(sixteen[i]) >= 32 && uchar(sixteen[i]) <= 126 ? QChar(sixteen[i]) : QChar('.');
        }
        return QString::fromLatin1(offset) + QStringLiteral("   ") + hex + QStringLiteral("  ") + chars;
    };
    const struct {
        const char* name;
        qint64 rows;
    } files[] = {{"a.bin", 8}, {"b8.bin", 2}, {"c24.bin", 4}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        GridView* grid = pane->grid();
        int r = 0;
        for (int k = 1; k < grid->Rows(); ++k)
            if (grid->TextMatrix(k, 1) == QLatin1String(f.name)) r = k;
        ASSERT_GT(r, 0);
        GridInput::click(*grid, r);
        ASSERT_TRUE(trigger(*win, QStringLiteral("View Hex Dump")));
        QPointer<frmGeneric> hex;
        for (QWidget* w : Forms::all())
            if (Forms::Caption(w) == QLatin1String("Hex Dump")) hex = dynamic_cast<frmGeneric*>(w);
        ASSERT_TRUE(hex);
        auto* view = dynamic_cast<HexDumpView*>(hex->hexDumpView.data());
        ASSERT_TRUE(view && view->source());
        EXPECT_EQ(view->rowCount(), f.rows);
        if (f.rows == 8) {
            EXPECT_EQ(view->source()->GetData(1, 5), row("0000:0050", bytes.mid(80, 16)));
            EXPECT_EQ(view->source()->GetData(1, 6), row("0000:0060", QByteArray("wxyz") + QByteArray(12, '\0')));
            EXPECT_EQ(view->source()->GetData(1, 7), row("0000:0070", QByteArray(16, '\0')));
            EXPECT_EQ(view->source()->GetData(0, 7), QStringLiteral("8"));
        }
        hex->Unload();
        QApplication::processEvents();
    }
}

// A hex dump opened while two generic windows stand at the same top: it cascades 500 twips right
// of and below the first of them in load order (a later window counts only where it stands lower).
TEST_F(FoundFilesPaneTest, HexDumpCascadesFromTheFirstOfTwoWindowsAtTheSameTop) {
    // The program's window lookups, over the windows loaded, as start-up makes them.
    FormsDirectory directory;
    cUtil util{&directory};
    ScopedPublish<cUtil> publishUtil{&util};
    cFormUtil formUtil{&directory};
    ScopedPublish<cFormUtil> publishForms{&formUtil};
    dir.file("searched/a.txt", "some text");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridInput::click(*pane->grid(), 1);
    const auto opened = [](const char* caption) -> frmGeneric* {
        for (QWidget* w : Forms::all())
            if (Forms::Caption(w) == QLatin1String(caption)) return dynamic_cast<frmGeneric*>(w);
        return nullptr;
    };
    ASSERT_TRUE(trigger(*win, QStringLiteral("View Text")));
    QPointer<frmGeneric> first = opened("Text Display");
    ASSERT_TRUE(first);
    ASSERT_TRUE(trigger(*win, QStringLiteral("File Information")));
    QPointer<frmGeneric> second = opened("File Information");
    ASSERT_TRUE(second);
    Forms::Move(first, 1000, 3000);
    Forms::Move(second, 4000, 3000);
    ASSERT_TRUE(trigger(*win, QStringLiteral("View Hex Dump")));
    QPointer<frmGeneric> hex = opened("Hex Dump");
    ASSERT_TRUE(hex);
    EXPECT_EQ(Forms::Left(hex), 1500);
    EXPECT_EQ(Forms::Top(hex), 3500);
    for (frmGeneric* w : {hex.data(), second.data(), first.data()})
        if (w) w->Unload();
    QApplication::processEvents();
}
