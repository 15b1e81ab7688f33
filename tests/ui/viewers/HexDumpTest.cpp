// The hex dump: row texts and counts, large and changing files read on demand, its messages and
// its one window, and the search request.
#include "ui/controls/ShortcutGroup.h"
#include "support/GenericShellFixture.h"
#include "core/cUtil.h"
#include "platform/DialogService.h"
#include "platform/FileBlockReader.h"
#include "support/SpawnedRun.h"
#include "support/ToolsDialogDriver.h"
#include "support/widgets/Trigger.h"
#include "ui/Forms.h"
#include "ui/FormsDirectory.h"
#include "ui/controls/HexDumpView.h"
#include "ui/controls/Twips.h"
#include "ui/viewers/cHexdump.h"
#include "ui/cPrintFunctions.h"
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFileInfo>
#include <functional>
#include <utility>
#include <QPrinter>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <sys/stat.h>
#include <unistd.h>

namespace HexDumpTestParts {

struct HexForms {
    FormsDirectory directory;
    cUtil util{&directory};
    ScopedPublish<cUtil> publishUtil{&util};
    cFormUtil forms{&directory};
    ScopedPublish<cFormUtil> publishForms{&forms};
};

// The main window writing down the search values it receives.
class HexSearchHost : public GenericShellHost {
public:
    using GenericShellHost::GenericShellHost;
    void hexFormValues(const QString& hex, const QString& text) override { got << hex + QLatin1Char('|') + text; }
    QStringList got;
};

QByteArray bytesUpTo(int n) {
    QByteArray b;
    for (int i = 0; i < n; ++i) b += char(i * 7 + 1);
    return b;
}

}  // namespace HexDumpTestParts
using namespace HexDumpTestParts;

TEST(HexDump, RowTexts) {
    const QByteArray hello("Hello, World!\r\n\0", 16);
    EXPECT_EQ(cHexdump::rowText(0, reinterpret_cast<const unsigned char*>(hello.constData())),
              QStringLiteral("0000:0000   48 65 6C 6C 6F 2C 20 57 - 6F 72 6C 64 21 0D 0A 00   Hello, World!..."));
    const unsigned char edge[16] = {0x20, 0x7E, 0x7F, 0x1F};
    EXPECT_EQ(cHexdump::rowText(0x1234, edge),
              QStringLiteral("0001:2340   20 7E 7F 1F 00 00 00 00 - 00 00 00 00 00 00 00 00    ~.............."));
    // Offsets above 4 GiB widen.
    EXPECT_EQ(cHexdump::rowText(0x13FFFFFF, edge).left(10), QStringLiteral("13FFF:FFF0"));
}

TEST(HexDump, RowCountsLastRowsAndMessages) {
    GenericShellEnv env;
    HexForms forms;
    // The size's sixteenths rounded half to even, and two rows more.
    for (const auto& [bytes, rows] : {std::pair{8, 2}, std::pair{24, 4}, std::pair{100, 8}}) {
        SCOPED_TRACE(bytes);
        const QByteArray content = bytesUpTo(bytes);
        const QString file = env.dir.file(QStringLiteral("f%1.bin").arg(bytes), content);
        cHexdump hex;
        ASSERT_TRUE(hex.fileName(file, QStringLiteral("NEW"), env.dir.path(), bytes));
        EXPECT_EQ(hex.GetRecordCount(), rows);
        // The last row is past the data: zero bytes.
        const unsigned char zeros[16] = {};
        EXPECT_EQ(hex.GetData(1, rows - 1), cHexdump::rowText(rows - 1, zeros));
        EXPECT_EQ(hex.GetData(1, rows), QString());
        EXPECT_EQ(hex.GetData(0, 0), QStringLiteral("1"));
        if (hex.genericWindow()) hex.genericWindow()->Unload();
    }
    cHexdump rows;
    EXPECT_EQ(rows.GetFieldName(0), QStringLiteral("Row #"));
    EXPECT_EQ(rows.GetFieldName(1), QStringLiteral("H E X   V A L U E S"));

    // The messages: nothing is shown and the answer is False.
    const QString empty = env.dir.file("empty.bin", QByteArray());
    const QString fifo = env.dir.path("pipe");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    struct Bad {
        QString file;
        qint64 size;
        const char* text;
    };
    const Bad bad[] = {
        {empty, 0, "File is zero bytes in length therefore it cannot be Displayed."},
        {env.dir.path("gone.bin"), 10, "Cannot be found.  It may have been deleted or moved."},
        {fifo, 10, "View Hex Error: "},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.text);
        DialogService::instance().clearHistory();
        DialogService::instance().addAnswer(QString::fromLatin1(b.text), QStringLiteral("OK"));
        cHexdump hex;
        EXPECT_FALSE(hex.fileName(b.file, QStringLiteral("NEW"), env.dir.path(), b.size));
        EXPECT_FALSE(hex.windowOpen());
        ASSERT_EQ(DialogService::instance().history().size(), 1);
    }
}

// A 5 GiB sparse file: its last row is read without reading the rest; a file that shrinks shows
// zero bytes past its new end, and a failed reload leaves the dump as it was.
TEST(HexDump, LargeAndChangingFiles) {
    GenericShellEnv env;
    HexForms forms;
    const QString big = env.dir.file("big.bin", QByteArray());
    const qint64 five = 5LL << 30;
    ASSERT_EQ(::truncate(big.toLocal8Bit().constData(), five), 0);
    cHexdump hex;
    ASSERT_TRUE(hex.fileName(big, QStringLiteral("NEW"), env.dir.path(), five));
    EXPECT_EQ(hex.GetRecordCount(), five / 16 + 2);
    EXPECT_EQ(hex.GetData(0, five / 16 - 1), QStringLiteral("335,544,320"));
    EXPECT_TRUE(hex.GetData(1, five / 16 - 1).startsWith(QStringLiteral("13FFF:FFF0   00 00")));
    HexDumpView* view = hex.view();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->rowCount(), five / 16 + 2);
    view->selectRow(five / 16 + 1);
    EXPECT_EQ(view->topRow() + view->visibleRows(), five / 16 + 2);

    const QString small = env.dir.file("small.bin", bytesUpTo(64));
    ASSERT_TRUE(hex.fileName(small, QStringLiteral("OLD"), env.dir.path(), 64));
    EXPECT_EQ(hex.GetRecordCount(), 6);
    ASSERT_EQ(::truncate(small.toLocal8Bit().constData(), 20), 0);
    hex.beforePaint();
    EXPECT_EQ(hex.GetData(1, 3).mid(12, 12), QStringLiteral("00 00 00 00 "));
    EXPECT_EQ(hex.GetData(1, 1).mid(12, 24), QStringLiteral("71 78 7F 86 00 00 00 00 "));

    DialogService::instance().addAnswer(QStringLiteral("Cannot be found"), QStringLiteral("OK"));
    EXPECT_FALSE(hex.fileName(env.dir.path("nothing.bin"), QStringLiteral("OLD"), env.dir.path(), 5));
    EXPECT_EQ(hex.fullFileName(), small);
    EXPECT_EQ(hex.GetRecordCount(), 6);
    hex.genericWindow()->Unload();
}

// One window captioned exactly "Hex Dump"; a modifier makes another caption.
TEST(HexDump, OneWindowCaptionsAndSearchRequest) {
    GenericShellEnv env;
    HexForms forms;
    const QString file = env.dir.file("a.bin", bytesUpTo(40));
    // A window with a modifier is no "Hex Dump" window: a plain one still opens, then no more.
    cHexdump modified;
    modified.titleModifier(QStringLiteral("abc"));
    ASSERT_TRUE(modified.fileName(file, QStringLiteral("NEW"), env.dir.path(), 40));
    ASSERT_TRUE(modified.genericWindow());
    EXPECT_EQ(modified.genericWindow()->Caption(), QStringLiteral("Hex Dump [ abc ]"));
    // Alone it takes its default place and height; the next goes 500 twips below it.
    EXPECT_EQ(Forms::Top(modified.genericWindow()), 2000);
    EXPECT_EQ(Forms::Height(modified.genericWindow()), 7000);
    auto first = std::make_shared<cHexdump>();
    ASSERT_TRUE(first->fileName(file, QStringLiteral("NEW"), env.dir.path(), 40));
    QPointer<frmGeneric> w = first->genericWindow();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Caption(), QStringLiteral("Hex Dump"));
    EXPECT_EQ(Forms::Top(w), 2500);
    EXPECT_EQ(w->QlblSelected->Caption().trimmed(), QStringLiteral("a.bin"));
    cHexdump second;
    second.titleModifier(QStringLiteral("xyz"));
    EXPECT_TRUE(second.fileName(file, QStringLiteral("NEW"), env.dir.path(), 40));
    EXPECT_FALSE(second.windowOpen());
    // Following a row without a window of its own says so, and opens none.
    DialogService::instance().addAnswer(QStringLiteral("IS NOTHING"), QStringLiteral("OK"));
    second.fileName(file, QStringLiteral("OLD"), env.dir.path(), 40);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_FALSE(second.windowOpen());
    modified.genericWindow()->Unload();

    // The search request, as a user meets it: the prompts over the two boxes, typing stops at 16
    // and 20 characters; "Continue" hands both values over trimmed, "Cancel" nothing; the work
    // area waits disabled.
    HexSearchHost host(env.dir);
    PictureBox matte;
    host.Qmatte = &matte;
    const QStringList handed = {QStringLiteral("0A 1B 2C 3D 4E|hello there, world")};
    for (const auto& [button, got] : {std::pair{"Continue", handed}, std::pair{"Cancel", QStringList{}}}) {
        SCOPED_TRACE(button);
        host.got.clear();
        ToolsDialogDriver driver([&](frmTools& d) {
            EXPECT_FALSE(matte.isEnabled());
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Enter hex Dump Search values"));
            EXPECT_EQ(d.Label(0)->Caption(), QStringLiteral("Please enter Hex Values or Text Values that you want to search for."));
            EXPECT_EQ(d.Label(1)->Caption(), QStringLiteral("Hex Values (00 to FF)"));
            EXPECT_EQ(d.Label(2)->Caption(), QStringLiteral("Text Values"));
            // Each prompt stands above its box.
            EXPECT_LT(d.Label(1)->y(), d.TextCtl(0)->y());
            EXPECT_LT(d.TextCtl(0)->y(), d.Label(2)->y());
            EXPECT_LT(d.Label(2)->y(), d.TextCtl(1)->y());
            QTest::keyClicks(d.TextCtl(0), QStringLiteral(" 0A 1B 2C 3D 4E 5F 60"));
            QTest::keyClicks(d.TextCtl(1), QStringLiteral("  hello there, world and more"));
            EXPECT_TRUE(::press(d, QString::fromLatin1(button)));
        });
        w->requestHexDumpSearchValues();
        EXPECT_TRUE(matte.isEnabled());
        EXPECT_FALSE(w->childWindow("hexSearchDialog"));
        EXPECT_EQ(host.got, got);
    }
    // The viewer ends: its window stays, no longer reading from it.
    first.reset();
    ASSERT_TRUE(w);
    w->Unload();
}

// The search through the window's Operations menu: the hexadecimal bytes (across a row's end),
// else the text, from the selected row on and, asked again, after the match; the rows of the
// match are selected. Not found, hexadecimal that is none, and Cancel change no selection.
TEST(HexDump, SearchFindsTheValuesInTheDump) {
    GenericShellEnv env;
    HexForms forms;
    QByteArray bytes(112, '\x11');
    bytes.replace(46, 4, QByteArray("\xDE\xAD\xBE\xEF", 4));
    bytes.replace(70, 5, "hello");
    bytes.replace(96, 5, "hello");  // the first byte of row 6
    const QString file = env.dir.file("s.bin", bytes);
    cHexdump hex;
    ASSERT_TRUE(hex.fileName(file, QStringLiteral("NEW"), env.dir.path(), bytes.size()));
    QPointer<frmGeneric> w = hex.genericWindow();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->isVisible());
    HexDumpView* view = hex.view();
    ASSERT_TRUE(view);
    // A click into a box of the dialog on top, then the keys to whatever took the focus.
    const auto typeInto = [](QWidget* box, const char* text) {
        QApplication::setActiveWindow(box->window());
        QTest::mouseClick(box, Qt::LeftButton);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus, box);
        if (focus) QTest::keyClicks(focus, QString::fromLatin1(text));
    };
    const auto selectedRows = [&] {
        QList<qint64> rows;
        for (qint64 r = 0; r < view->rowCount(); ++r)
            if (view->isSelected(r)) rows << r;
        return rows;
    };
    struct Case {
        const char* hex;
        const char* text;
        const char* button;
        const char* box;  // the message shown, if any
        QList<qint64> rows;  // selected afterwards
    };
    const Case cases[] = {
        {"de ad BEEF", "hello", "Continue", nullptr, {2, 3}},
        {"", " hello ", "Continue", nullptr, {4}},
        {"", "hello", "Continue", nullptr, {6}},
        {"", "hello", "Continue", "The search values were not found from the selected row to the end of the file.", {6}},
        {"0G", "", "Continue", "Hex Values must be pairs of the digits 0 to 9 and A to F (00 to FF).", {6}},
        {"11", "", "Cancel", nullptr, {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hex) + "|" + c.text + "|" + c.button);
        DialogService::instance().clearHistory();
        if (c.box) DialogService::instance().addAnswer(QString::fromLatin1(c.box), QStringLiteral("OK"));
        ToolsDialogDriver driver([&](frmTools& d) {
            typeInto(d.TextCtl(0), c.hex);
            typeInto(d.TextCtl(1), c.text);
            EXPECT_TRUE(::press(d, QString::fromLatin1(c.button)));
            // The search's own messages are answered by the script.
            DialogService::instance().setMode(DialogService::Mode::Scripted);
        });
        ASSERT_TRUE(trigger(*w, QStringLiteral("Search Hex Dump")));
        EXPECT_EQ(driver.captions, QStringList{QStringLiteral("Enter hex Dump Search values")});
        EXPECT_EQ(selectedRows(), c.rows);
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    }
    w->Unload();
}

// While the search dialog is up, the window's command waits for it asleep: idle for 600 ms it
// wakes for the events that come (the dialog's own timers), not on a clock of its own.
TEST(HexDump, TheSearchWaitSleepsUntilTheDialogCloses) {
    GenericShellEnv env;
    HexForms forms;
    const QString file = env.dir.file("w.bin", bytesUpTo(64));
    cHexdump hex;
    ASSERT_TRUE(hex.fileName(file, QStringLiteral("NEW"), env.dir.path(), 64));
    QPointer<frmGeneric> w = hex.genericWindow();
    ASSERT_TRUE(w);
    DialogModeGuard real(DialogService::Mode::Interactive);
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    QMetaObject::Connection counting;
    int wakes = -1;
    bool pressed = false;
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        frmTools* shown = nullptr;
        for (QWidget* f : Forms::all())
            if (auto* d = qobject_cast<frmTools*>(f); d && d->isVisible()) shown = d;
        if (!shown) return;
        look.stop();
        wakes = 0;
        counting = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&] { ++wakes; });
        QTimer::singleShot(600, shown, [&, dialog = QPointer<frmTools>(shown)] {
            QObject::disconnect(counting);
            if (dialog) pressed = ::press(*dialog, QStringLiteral("Cancel"));
        });
    });
    look.start();
    ASSERT_TRUE(trigger(*w, QStringLiteral("Search Hex Dump")));
    look.stop();
    QObject::disconnect(counting);
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(w->childWindow("hexSearchDialog"));
    EXPECT_GE(wakes, 0);
    EXPECT_LE(wakes, 10);
    w->Unload();
}

// The print commands print the dump's own rows: all of them after the question, or the selected.
TEST(HexDump, PrintsItsRows) {
    GenericShellEnv env;
    HexForms forms;
    const QString file = env.dir.file("p.bin", bytesUpTo(100));
    cHexdump hex;
    ASSERT_TRUE(hex.fileName(file, QStringLiteral("NEW"), env.dir.path(), 100));
    HexDumpView* view = hex.view();
    ASSERT_TRUE(view);
    QPrinter direct(QPrinter::HighResolution);
    direct.setOutputFormat(QPrinter::PdfFormat);
    direct.setOutputFileName(env.dir.path("direct.pdf"));
    EXPECT_EQ(view->print(direct, false), 8);
    view->selectRow(2);
    view->selectRow(3, true);
    QPrinter selected(QPrinter::HighResolution);
    selected.setOutputFormat(QPrinter::PdfFormat);
    selected.setOutputFileName(env.dir.path("selected.pdf"));
    EXPECT_EQ(view->print(selected, true), 2);

    cPrintFunctions::overridePrinters(cPrintFunctions::Printers{});
    cPrintFunctions printing;
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(env.dir.path("menu.pdf"));
    printing.usePrinter(std::move(p), QStringLiteral("Test PDF"));
    printing.deviceCheck([](const QString&) { return true; });
    frmGeneric::printService(&printing);
    DialogService::instance().addAnswer(QStringLiteral("8 Lines of Text."), QStringLiteral("Yes"));
    hex.genericWindow()->genericMenuClick(QStringLiteral("Print Hex Dump"));
    EXPECT_GT(QFileInfo(env.dir.path("menu.pdf")).size(), 0);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    frmGeneric::printService(nullptr);
    cPrintFunctions::overridePrinters(std::nullopt);
    hex.genericWindow()->Unload();
}

namespace HexDumpTestParts {
// The main window writing down its status line.
class HexStatusHost : public GenericShellHost {
public:
    using GenericShellHost::GenericShellHost;
    void status(const QString& text) override { statusText = text; }
    QString statusText;
};
}  // namespace HexDumpTestParts

// A print the printer cannot start names no printer: the failure goes to the error box and the
// main window's status line stays as it was, for the whole dump and for its selected lines.
TEST(HexDump, APrintThatCannotStartNamesNoPrinter) {
    GenericShellEnv env;
    HexForms forms;
    HexStatusHost host(env.dir);
    const QString file = env.dir.file("p.bin", bytesUpTo(100));
    cHexdump hex;
    ASSERT_TRUE(hex.fileName(file, QStringLiteral("NEW"), env.dir.path(), 100));
    ASSERT_TRUE(hex.view());
    hex.view()->selectRow(2);
    cPrintFunctions::overridePrinters(cPrintFunctions::Printers{});
    cPrintFunctions printing;
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    const QString unwritable = env.dir.path("no such folder/menu.pdf");
    p->setOutputFileName(unwritable);
    printing.usePrinter(std::move(p), QStringLiteral("Test PDF"));
    printing.deviceCheck([](const QString&) { return true; });
    frmGeneric::printService(&printing);
    for (const char* caption : {"Print Hex Dump", "Print Selected Lines from Hex Dump"}) {
        SCOPED_TRACE(caption);
        if (qstrcmp(caption, "Print Hex Dump") == 0) DialogService::instance().addAnswer(QStringLiteral("8 Lines of Text."), QStringLiteral("Yes"));
        DialogService::instance().addAnswer(QStringLiteral("An error has occurred"), QStringLiteral("Ignore"));
        hex.genericWindow()->genericMenuClick(QString::fromLatin1(caption));
        EXPECT_TRUE(host.statusText.isEmpty()) << host.statusText.toStdString();
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
        EXPECT_FALSE(hex.genericWindow()->menuClickBusy());
    }
    EXPECT_FALSE(QFileInfo::exists(unwritable));
    frmGeneric::printService(nullptr);
    cPrintFunctions::overridePrinters(std::nullopt);
    hex.genericWindow()->Unload();
}

namespace HexDumpTestParts {
// A new hex window of a 40-byte file, with the left menu switched on and then off, handed to
// `check` before it is closed.
void withEachLeftMenu(const std::function<void(bool leftMenu, cHexdump& hex, frmGeneric& w)>& check) {
    for (bool leftMenu : {true, false}) {
        SCOPED_TRACE(leftMenu);
        GenericShellEnv env(leftMenu);
        HexForms forms;
        const QString file = env.dir.file("a.bin", bytesUpTo(40));
        cHexdump hex;
        ASSERT_TRUE(hex.fileName(file, QStringLiteral("NEW"), env.dir.path(), 40));
        QPointer<frmGeneric> w = hex.genericWindow();
        ASSERT_TRUE(w);
        check(leftMenu, hex, *w);
        if (w) w->Unload();
    }
}
}  // namespace HexDumpTestParts

// The left bar of a new hex window: 2360 twips wide, its navigation group open, the display value
// set; with the left menu switched off the window has no bar at all.
TEST(HexDump, LeftBarFollowsTheMenuOption) {
    withEachLeftMenu([](bool leftMenu, cHexdump&, frmGeneric& w) {
        ShortcutBar* bar = w.QShortcutBar;
        EXPECT_EQ(w.barVisible(), leftMenu);
        EXPECT_EQ(bar->isVisibleTo(&w), leftMenu);
        if (!leftMenu) return;
        EXPECT_NEAR(twipsOf(bar).width(), 2360, 15);
        EXPECT_EQ(bar->Style(), 14);
        ASSERT_TRUE(bar->openGroup());
        EXPECT_EQ(bar->openGroup()->Key(), QStringLiteral("GENNAVIGATION"));
    });
}

// Run by the next test in a program of its own, on a screen as wide as a desktop's: beside the
// left bar or not, a new window shows whole rows (offset, 16 bytes and their characters) and
// stays on the screen.
TEST(HexDump, DISABLED_RowsWholeOnThisScreen) {
    withEachLeftMenu([](bool, cHexdump& hex, frmGeneric& w) {
        QApplication::processEvents();
        auto* v = dynamic_cast<HexDumpView*>(w.hexDumpView.data());
        ASSERT_TRUE(v);
        const QRect screen = w.screen()->availableGeometry();
        ASSERT_GE(screen.width(), 1900);
        const int row = v->firstColumnWidth() + 4 + v->fontMetrics().horizontalAdvance(hex.GetData(1, 0));
        EXPECT_LE(row, v->viewport()->width());
        EXPECT_TRUE(screen.contains(w.frameGeometry()));
    });
}

TEST(HexDump, WholeRowsOnAWideScreen) {
    const SpawnedRun run = rerunOnWideScreen("HexDump.DISABLED_RowsWholeOnThisScreen");
    EXPECT_TRUE(run.exitedWithZero) << run.output.toStdString();
}
