#include "support/GenericCommandsFixture.h"
#include "support/EnvGuard.h"
#include "support/WaitFor.h"
#include "ui/cPrintFunctions.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QPrinter>
#include <QTextEdit>

namespace GenericCommandsPrintTestParts {

// Every print of the commands goes to one PDF file (the file named by KAVRIX_GENERIC_PDF when
// `keepable` and it is set, so a run can keep the printed grid to look at).
struct GenericCommandsPdf {
    explicit GenericCommandsPdf(const QString& folder, bool keepable = false) {
        cPrintFunctions::overridePrinters(cPrintFunctions::Printers{});
        const QString wanted = qEnvironmentVariable("KAVRIX_GENERIC_PDF");
        file = keepable && !wanted.isEmpty() ? wanted : folder + QStringLiteral("/print.pdf");
        QFile::remove(file);
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(file);
        p->setPageSize(QPageSize(QPageSize::A4));
        printing.usePrinter(std::move(p), QStringLiteral("Test PDF"));
        printing.deviceCheck([](const QString&) { return true; });
        frmGeneric::printService(&printing);
    }
    ~GenericCommandsPdf() {
        frmGeneric::printService(nullptr);
        cPrintFunctions::overridePrinters(std::nullopt);
    }
    qint64 printed() const { return QFileInfo(file).size(); }
    void forget() const { QFile::remove(file); }
    cPrintFunctions printing;
    QString file;
};

const QStringList kListing = {
    QStringLiteral("#\tFile Name\tFolder Path\tExtension\tFile Type\tSize\tModified\tAccessed\tCreated\tAttributes"),
    QStringLiteral("1\ta.txt\t/data\t.txt\tText\t1,234\t\t\t\tA"),
    QStringLiteral("2\tb.txt\t/data\t.txt\tText\t10\t\t\t\tA"),
};

}  // namespace GenericCommandsPrintTestParts
using namespace GenericCommandsPrintTestParts;

// The current file goes to the clipboard and the status line, to the desktop's opener and to the
// print spooler; a size of 0 (a missing file counts so) prints and shows nothing, but launches.
TEST(GenericCommandsCurrentFile, ClipboardLaunchPrintAndZeroSize) {
    GenericCommandsEnv env;
    EnvGuard path;
    const QString bin = env.dir.folder("bin");
    const QString lp = env.dir.file("bin/lp", "#!/bin/sh\n");
    QFile::setPermissions(lp, QFile::permissions(lp) | QFileDevice::ExeOwner);
    path.set("PATH", bin + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    QPointer<GenericShellWindow> w = genericCommandsList(QStringLiteral("Listing of Files"), kListing);
    const QString file = env.dir.file("docs/read me.lnk", "x");
    w->frmCurrentFile = file;
    w->currentFileBytes = 1;

    w->genericMenuClick(QStringLiteral("Copy File Name to Clipboard"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), file);
    EXPECT_TRUE(w->QlblProgramStatus->Caption().contains(QStringLiteral("File Name: ") + file + QStringLiteral(" Copied to clipboard")));

    const qsizetype before = TestEnv::processes().calls.size();
    w->genericMenuClick(QStringLiteral("Launch File or Program"));
    w->genericMenuClick(QStringLiteral("Print File or Document"));
    const QList<QStringList> calls = TestEnv::processes().calls.mid(before);
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0], (QStringList{QStringLiteral("xdg-open"), file}));
    EXPECT_EQ(calls[1], (QStringList{lp, file}));

    // A file of no bytes, and a listed file that is gone: nothing is printed or shown; the launch
    // has no size test and still hands the file over.
    const QString zero = QStringLiteral("File is zero bytes in length therefore it cannot be");
    const QString empty = env.dir.file("docs/empty.txt");
    for (const QString& none : {empty, env.dir.path("docs/gone.txt")}) {
        w->frmCurrentFile = none;
        TestEnv::answer(zero + QStringLiteral(" Printed."), QStringLiteral("OK"));
        TestEnv::answer(zero + QStringLiteral(" Displayed."), QStringLiteral("OK"));
        w->genericMenuClick(QStringLiteral("Print File or Document"));
        w->genericMenuClick(QStringLiteral("View File with QuikView Plus"));
        EXPECT_EQ(TestEnv::processes().calls.size(), before + 2) << none.toStdString();
    }
    w->frmCurrentFile = empty;
    w->genericMenuClick(QStringLiteral("Launch File or Program"));
    ASSERT_EQ(TestEnv::processes().calls.size(), before + 3);
    EXPECT_EQ(TestEnv::processes().calls.last().last(), empty);
    w->frmCurrentFile = file;
    TestEnv::answer(QStringLiteral("No quick viewer program can be found"), QStringLiteral("OK"));
    w->genericMenuClick(QStringLiteral("View File with QuikView Plus"));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    delete w.data();
}

// "Print Grid" prints the list and names the printer in the main window's status line;
// "PRINTFOLDER" names it in the window's own; without a printer only the service's message shows.
TEST(GenericCommandsPrint, GridToPdfStatusLinesAndNoPrinter) {
    GenericCommandsEnv env;
    QPointer<GenericShellWindow> w = genericCommandsList(QStringLiteral("Listing of Files"), kListing);
    {
        GenericCommandsPdf pdf(env.dir.path(), true);
        w->genericMenuClick(QStringLiteral("Print Grid"));
        EXPECT_GT(pdf.printed(), 0);
        EXPECT_EQ(env.main.statusText, QStringLiteral("Report Sent to: Test PDF"));
        // A grid kept for a look is not printed over.
        if (pdf.file == env.dir.path() + QStringLiteral("/print.pdf")) {
            pdf.forget();
            w->genericMenuClick(QStringLiteral("PRINTFOLDER"));
            EXPECT_GT(pdf.printed(), 0);
            EXPECT_TRUE(w->QlblProgramStatus->Caption().contains(QStringLiteral("The Information has been sent to Test PDF")));
        }
    }
    cPrintFunctions::overridePrinters(cPrintFunctions::Printers{});
    env.main.statusText.clear();
    TestEnv::answer(QStringLiteral("There are no printers installed."), QStringLiteral("OK"));
    w->genericMenuClick(QStringLiteral("Print Grid"));
    cPrintFunctions::overridePrinters(std::nullopt);
    EXPECT_TRUE(env.main.statusText.isEmpty());
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    delete w.data();
}

// The hex dump's prints: No prints nothing, Yes prints with text 460; selected lines with none
// selected hide every data row for the print and show them all again; the text box prints too.
TEST(GenericCommandsPrint, HexDumpSelectedLinesAndText) {
    GenericCommandsEnv env;
    QStringList rows{QStringLiteral("Offset\tHex\tText")};
    for (int i = 0; i < 1025; ++i) rows << QStringLiteral("%1\t00 01\t..").arg(i * 16);
    QPointer<GenericShellWindow> w = genericCommandsList(QStringLiteral("Hex Dump"), rows);
    GenericCommandsPdf pdf(env.dir.path());
    const QString ask = QStringLiteral("Are you sure you want to print the complete hex dump?  There are ") +
                        QStringLiteral("1,026 Lines of Text.");
    TestEnv::answer(ask, QStringLiteral("No"));
    w->genericMenuClick(QStringLiteral("Print Hex Dump"));
    EXPECT_EQ(pdf.printed(), 0);
    EXPECT_TRUE(env.main.statusText.isEmpty());
    TestEnv::answer(ask, QStringLiteral("Yes"));
    w->genericMenuClick(QStringLiteral("Print Hex Dump"));
    EXPECT_GT(pdf.printed(), 0);
    EXPECT_EQ(env.main.statusText, QStringLiteral("Report Sent to: ") + QStringLiteral("Test PDF"));

    pdf.forget();
    GridView* g = w->Grid(0);
    QList<int> hiddenWhilePrinting;
    QObject::connect(g, &GridView::BeforePageBreak, g, [&](int, bool*) {
        if (hiddenWhilePrinting.isEmpty())
            for (int r = 1; r < g->Rows(); ++r)
                if (g->RowHidden(r)) hiddenWhilePrinting << r;
    });
    g->clearSelection();
    w->genericMenuClick(QStringLiteral("Print Selected Lines from Hex Dump"));
    EXPECT_GT(pdf.printed(), 0);
    for (int r = 1; r < g->Rows(); ++r) ASSERT_FALSE(g->RowHidden(r)) << r;
    EXPECT_EQ(g->Redraw(), 2);
    if (!hiddenWhilePrinting.isEmpty()) EXPECT_EQ(hiddenWhilePrinting.size(), 1025);

    pdf.forget();
    w->RTF(0)->setPlainText(QStringLiteral("an analysis"));
    w->genericMenuClick(QStringLiteral("Print Text"));
    EXPECT_GT(pdf.printed(), 0);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    delete w.data();
}

// The left bar shown on a window that loaded without it switches the session option on for the
// run; hidden again it leaves the option on; the window's close puts it back.
TEST(GenericCommandsPrint, LeftMenuShownHiddenRestored) {
    GenericCommandsEnv env(false);
    QPointer<GenericShellWindow> w = genericCommandsList(QStringLiteral("Listing of Files"), kListing);
    ASSERT_EQ(w->leftMenuWidth(), 0);
    w->genericMenuClick(QStringLiteral("Hide/Show Left Side Menu"));
    EXPECT_EQ(w->leftMenuWidth(), 2360);
    EXPECT_TRUE(w->barVisible());
    EXPECT_TRUE(env.options.ShowExplorerMenu());
    EXPECT_TRUE(w->explorerMenuForced());
    w->genericMenuClick(QStringLiteral("Hide/Show Left Side Menu"));
    EXPECT_EQ(w->leftMenuWidth(), 0);
    EXPECT_FALSE(w->QShortcutBar->isVisibleTo(w));
    EXPECT_TRUE(env.options.ShowExplorerMenu());
    w->Unload();
    EXPECT_FALSE(env.options.ShowExplorerMenu());
    EXPECT_TRUE(waitFor([&] { return w.isNull(); }));
}

// The display font: applied to the text box in "Text Display" and "Current Search Criteria";
// stored under "Hex Dump" and then not programmed there; a cancelled pick changes nothing; a
// size that is no number is an error, and after Ignore the other stored values still apply.
TEST(GenericCommandsPrint, DisplayFontByMode) {
    GenericCommandsEnv env;
    QPointer<GenericShellWindow> text = genericCommandsList(QStringLiteral("Text Display"), {QStringLiteral("x")});
    TestEnv::answer(QStringLiteral("Font"), QStringLiteral("DejaVu Serif,14,bold"));
    text->genericMenuClick(QStringLiteral("Set Display Font"));
    EXPECT_EQ(text->RTF(0)->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(text->RTF(0)->font().pointSize(), 14);
    EXPECT_TRUE(text->RTF(0)->font().bold());
    TestEnv::answer(QStringLiteral("Font"), QStringLiteral("Cancel"));
    text->genericMenuClick(QStringLiteral("Set Display Font"));
    EXPECT_EQ(text->RTF(0)->font().pointSize(), 14);

    env.settings.common.RegDB_SetValue(QStringLiteral("Text DisplayFontName"), QStringLiteral("DejaVu Sans"));
    env.settings.common.RegDB_SetValue(QStringLiteral("Text DisplayFontSize"), QStringLiteral("big"));
    env.settings.common.RegDB_SetValue(QStringLiteral("Text DisplayFontItalic"), QStringLiteral("True"));
    // The picker's own read of the size fails first, then the window's.
    TestEnv::answer(QStringLiteral("An error has occurred"), QStringLiteral("Ignore"));
    TestEnv::answer(QStringLiteral("Font"), QStringLiteral("Cancel"));
    TestEnv::answer(QStringLiteral("An error has occurred"), QStringLiteral("Ignore"));
    text->genericMenuClick(QStringLiteral("Set Display Font"));
    EXPECT_FALSE(text->menuClickBusy());
    EXPECT_EQ(text->RTF(0)->font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(text->RTF(0)->font().pointSize(), 14);
    EXPECT_TRUE(text->RTF(0)->font().bold());
    EXPECT_TRUE(text->RTF(0)->font().italic());

    QPointer<GenericShellWindow> criteria = genericCommandsList(QStringLiteral("Current Search Criteria"), {QStringLiteral("x")});
    TestEnv::answer(QStringLiteral("Font"), QStringLiteral("DejaVu Sans Mono,11"));
    criteria->genericMenuClick(QStringLiteral("Set Display Font"));
    EXPECT_EQ(criteria->RTF(0)->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(criteria->RTF(0)->font().pointSize(), 11);
    EXPECT_EQ(env.settings.common.RegDB_GetValue(QStringLiteral("Current Search CriteriaFontSize"), QString()), QStringLiteral("11"));
    delete criteria.data();

    QPointer<GenericShellWindow> hex = genericCommandsList(QStringLiteral("Hex Dump"), {QStringLiteral("x")});
    TestEnv::answer(QStringLiteral("Font"), QStringLiteral("DejaVu Sans,11"));
    TestEnv::answer(QStringLiteral("Not Programmed: Hex Dump"), QStringLiteral("OK"));
    hex->genericMenuClick(QStringLiteral("Set Display Font"));
    EXPECT_EQ(env.settings.common.RegDB_GetValue(QStringLiteral("Hex DumpFontName"), QString()), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    delete text.data();
    delete hex.data();
}

// Next and previous go to the owner's list by name; an owner without the member gets the error
// box, and Ignore ends the command normally. "Select All Files" takes every data row.
TEST(GenericCommandsPrint, NavigateSelectAllAndHelp) {
    GenericCommandsEnv env;
    GenericCommandsOwner owner;
    QPointer<GenericShellWindow> w = genericCommandsList(QStringLiteral("Listing of Files"), kListing);
    w->myDaddy(&owner);
    w->genericMenuClick(QStringLiteral("Select Next Item"));
    w->genericMenuClick(QStringLiteral("Select Previous Item"));
    EXPECT_EQ(owner.moves, (QStringList{QStringLiteral("DOWNGRID"), QStringLiteral("UPGRID")}));
    GenericShellOwner plain;
    w->myDaddy(&plain);
    TestEnv::answer(QStringLiteral("gridNavigate"), QStringLiteral("Ignore"));
    w->genericMenuClick(QStringLiteral("Select Next Item"));
    EXPECT_FALSE(w->menuClickBusy());

    w->genericMenuClick(QStringLiteral("Select All Files"));
    EXPECT_EQ(w->Grid(0)->SelectedRows(), 2);
    EXPECT_EQ(w->Grid(0)->Redraw(), 2);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    delete w.data();
}

// "Print Sample" prints the font display's samples, fitted to the page.
TEST(GenericCommandsPrint, SamplesPrintAsAPicture) {
    GenericCommandsEnv env;
    QPointer<GenericShellWindow> w = genericCommandsList(QStringLiteral("Image Display"), {QStringLiteral("x")});
    QImage& canvas = w->pic(0)->canvas();
    canvas.fill(Qt::black);
    GenericCommandsPdf pdf(env.dir.path());
    w->genericMenuClick(QStringLiteral("Print Sample"));
    EXPECT_GT(pdf.printed(), 0);
    delete w.data();
}
