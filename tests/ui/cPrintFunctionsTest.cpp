#include "core/cStackTrace.h"
#include "core/AppState.h"
#include "platform/DialogService.h"
#include "support/TestEnv.h"
#include "ui/controls/GridView.h"
#include "ui/cPrintFunctions.h"
#include "ui/controls/Twips.h"
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace print_test {
// A PDF printer on A4 writing to `file`, in the given orientation.
std::unique_ptr<QPrinter> pdfPrinter(const QString& file, QPageLayout::Orientation orientation = QPageLayout::Portrait) {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(file);
    p->setPageSize(QPageSize(QPageSize::A4));
    p->setPageMargins(QMarginsF(0, 0, 0, 0));
    p->setPageOrientation(orientation);
    return p;
}

struct PdfFacts {
    int pages = 0;
    bool landscape = false;
};
PdfFacts readPdf(const QString& file) {
    QFile f(file);
    PdfFacts facts;
    if (!f.open(QIODevice::ReadOnly)) return facts;
    const QString pdf = QString::fromLatin1(f.readAll());
    facts.pages = static_cast<int>(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)")).match(pdf);
    facts.landscape = box.hasMatch() && box.captured(1).toDouble() > box.captured(2).toDouble();
    return facts;
}

// Where the report starts on its first page, in twips from the paper's left and top edges: the
// corner of the first cell drawn (the header's first, filled as a rectangle in the painter's
// twips). Qt's PDF writer deflates the page's drawing; qUncompress takes the zlib stream after a
// size hint.
QPoint firstCellCorner(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return QPoint(-1, -1);
    const QByteArray pdf = f.readAll();
    const qsizetype filter = pdf.indexOf("/Filter /FlateDecode");
    const qsizetype start = pdf.indexOf("stream\n", filter);
    const qsizetype end = pdf.indexOf("endstream", start);
    if (filter < 0 || start < 0 || end < 0) return QPoint(-1, -1);
    const QByteArray hint("\x01\x00\x00\x00", 4);
    const QString page = QString::fromLatin1(qUncompress(hint + pdf.mid(start + 7, end - start - 7)));
    const QRegularExpressionMatch cell =
        QRegularExpression(QStringLiteral("(-?[\\d.]+) (-?[\\d.]+) [\\d.]+ [\\d.]+ re")).match(page);
    if (!cell.hasMatch()) return QPoint(-1, -1);
    return QPoint(qRound(cell.captured(1).toDouble()), qRound(cell.captured(2).toDouble()));
}

// A grid of the given width in twips (on its window) with a header and five rows.
void fillGrid(GridView& g, int widthTw) {
    g.Cols(2);
    g.TextMatrix(0, 0, QStringLiteral("File Name"));
    g.TextMatrix(0, 1, QStringLiteral("Size"));
    for (int r = 1; r <= 5; ++r) g.AddItem(QStringLiteral("file%1\t%2").arg(r).arg(r * 100));
    g.ColWidth(0, 2000);
    g.ColWidth(1, 1100);
    g.resize(widthTw / 15, 200);
}

constexpr int kA4WidthTw = 11906;   // 595.3 points
constexpr int kA4HeightTw = 16838;  // 841.9 points

// No installed printer is asked for while the test runs.
struct NoInstalledPrinters {
    NoInstalledPrinters() { cPrintFunctions::overridePrinters(cPrintFunctions::Printers{}); }
    ~NoInstalledPrinters() { cPrintFunctions::overridePrinters(std::nullopt); }
};

struct PrintTest : ::testing::Test {
    TestEnv::Workspace ws;
    NoInstalledPrinters noPrinters;
    cPrintFunctions printing;
    QString file = ws.path() + QStringLiteral("/report.pdf");
    void use(QPageLayout::Orientation o = QPageLayout::Portrait) {
        printing.usePrinter(pdfPrinter(file, o), QStringLiteral("Test PDF"));
    }
};
}
using namespace print_test;

// The printer facts: none installed, a default printer found among the installed ones, and one
// that cannot be opened.
TEST(PrintFunctions, DefaultPrinterNameAndAvailability) {
    TestEnv::Workspace ws;
    cPrintFunctions::overridePrinters(cPrintFunctions::Printers{QString(), {}});
    {
        cPrintFunctions none;
        EXPECT_FALSE(none.weHavePrintCapabilities());
        EXPECT_EQ(none.defaultPrinterName(), QStringLiteral("No Printer Attached"));
        TestEnv::answer(QStringLiteral("There are no printers installed."), QStringLiteral("OK"));
        none.noPrinterMsg();
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    }
    cPrintFunctions::overridePrinters(cPrintFunctions::Printers{QStringLiteral("Office,winspool,Ne01:"), {"office", "Office"}});
    cPrintFunctions found;
    EXPECT_TRUE(found.weHavePrintCapabilities());
    EXPECT_TRUE(ws.trace().trace().contains(QStringLiteral("Default Printer: Office")));
    found.deviceCheck([](const QString& name) { return name == QLatin1String("Office"); });
    EXPECT_EQ(found.defaultPrinterName(), QStringLiteral("Office"));
    found.deviceCheck([](const QString&) { return false; });
    EXPECT_EQ(found.defaultPrinterName(), QStringLiteral("Office: Not Available"));
    EXPECT_FALSE(found.weHavePrintCapabilities());
    cPrintFunctions::overridePrinters(std::nullopt);
}

// A grid narrower than the page prints in portrait on one page with its header and rows.
TEST_F(PrintTest, NarrowGridPrintsInPortraitOnOnePage) {
    use();
    GridView g;
    fillGrid(g, 4500);
    const auto pages = g.printPages(kA4HeightTw, 100);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(printing.printGrid(g, QStringLiteral("TEST")));
    const PdfFacts pdf = readPdf(file);
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_FALSE(pdf.landscape);
    EXPECT_EQ(printing.printer().docName(), QStringLiteral("ZE4_Report"));
}

// The margins: a grid narrower than the page by 200 twips or more starts 100 twips from the left
// and top edges; one too wide for portrait but not for landscape is centred across the landscape
// page (half the spare width on each side) and still 100 twips from the top. The printer's A4
// page is 595 x 842 points: 11,900 x 16,840 twips.
TEST_F(PrintTest, MarginsOfTheReport) {
    struct Case {
        int gridWidth;  // twips, a whole number of pixels
        int left;
        bool landscape;
    };
    const Case cases[] = {
        {4500, 100, false},
        {11700, 100, false},  // exactly 200 twips narrower than the page
        {11715, 2462, true},  // a pixel too wide: (16,840 - 11,915) / 2 = 2,462.5, halves to even
        {13410, 1615, true},  // (16,840 - 13,610) / 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gridWidth);
        use();
        GridView g;
        fillGrid(g, c.gridWidth);
        ASSERT_EQ(widthTw(&g), c.gridWidth);
        EXPECT_TRUE(printing.printGrid(g, QStringLiteral("TEST")));
        EXPECT_EQ(readPdf(file).landscape, c.landscape);
        EXPECT_EQ(firstCellCorner(file), QPoint(c.left, 100));
        QFile::remove(file);
    }
}

// Too wide for portrait but not for landscape: printed in landscape, portrait afterwards.
TEST_F(PrintTest, TooWideForPortraitPrintsInLandscape) {
    use();
    GridView g;
    fillGrid(g, kA4WidthTw + 1500);
    EXPECT_TRUE(printing.printGrid(g, QStringLiteral("TEST")));
    EXPECT_TRUE(readPdf(file).landscape);
    EXPECT_EQ(printing.printer().pageLayout().orientation(), QPageLayout::Portrait);
}

// Too wide for both: Cancel prints nothing; No prints in portrait (from the page's edge); a
// printer already in landscape asks OK/Cancel instead, and keeps its orientation.
TEST_F(PrintTest, TooWideForBothAsks) {
    use();
    GridView g;
    fillGrid(g, kA4HeightTw + 1500);
    TestEnv::answer(QStringLiteral("Select Cancel to cancel printing"), QStringLiteral("Cancel"));
    EXPECT_FALSE(printing.printGrid(g, QStringLiteral("TEST")));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(printing.printer().pageLayout().orientation(), QPageLayout::Portrait);

    TestEnv::answer(QStringLiteral("Select No to allow printing to continue in Portrait Mode."), QStringLiteral("No"));
    EXPECT_TRUE(printing.printGrid(g, QStringLiteral("TEST")));
    EXPECT_FALSE(readPdf(file).landscape);
    QFile::remove(file);

    use(QPageLayout::Landscape);
    DialogService::instance().clearHistory();
    TestEnv::answer(QStringLiteral("Select OK to allow printing to continue in Landscape Mode."), QStringLiteral("Cancel"));
    EXPECT_FALSE(printing.printGrid(g, QStringLiteral("TEST")));
    EXPECT_FALSE(QFile::exists(file));
    ASSERT_EQ(DialogService::instance().history().size(), 1);
    EXPECT_TRUE(DialogService::instance().history().first().contains(QStringLiteral("\tOK|Cancel\t")));
    TestEnv::answer(QStringLiteral("Select OK to allow printing to continue in Landscape Mode."), QStringLiteral("OK"));
    EXPECT_TRUE(printing.printGrid(g, QStringLiteral("TEST")));
    EXPECT_TRUE(readPdf(file).landscape);
    EXPECT_EQ(printing.printer().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
}

// A grid of twelve 2,000-twip columns is too wide for both orientations: printed in portrait (No)
// or landscape (Yes), it goes on over pages across, as many columns on each as fit beside each
// other on A4 (11,906 twips across upright, 16,838 on its side), so no column is left out; a
// fixed column heads each page across.
TEST_F(PrintTest, TooWideGridSpansPagesAcross) {
    GridView g;
    g.Cols(12);
    for (int c = 0; c < 12; ++c) {
        g.TextMatrix(0, c, QStringLiteral("Column %1").arg(c));
        g.ColWidth(c, 2000);
    }
    for (int r = 1; r <= 3; ++r) {
        QStringList cells;
        for (int c = 0; c < 12; ++c) cells << QStringLiteral("r%1c%2").arg(r).arg(c);
        g.AddItem(cells.join(QLatin1Char('\t')));
    }
    g.resize(24000 / 15, 200);
    struct Case {
        const char* answer;
        bool landscape;
        int perPage;  // whole 2,000-twip columns across the page
    };
    for (const Case& c : {Case{"No", false, 5}, Case{"Yes", true, 8}}) {
        SCOPED_TRACE(c.answer);
        use();
        TestEnv::answer(QStringLiteral("Select Cancel to cancel printing"), QString::fromLatin1(c.answer));
        EXPECT_TRUE(printing.printGrid(g, QStringLiteral("TEST")));
        const PdfFacts pdf = readPdf(file);
        EXPECT_EQ(pdf.landscape, c.landscape);
        EXPECT_EQ(pdf.pages, (12 + c.perPage - 1) / c.perPage);
        QFile::remove(file);
    }
    g.FixedCols(1);
    EXPECT_EQ(g.printColumnBands(kA4WidthTw, 0), (std::vector<std::vector<int>>{{0, 1, 2, 3, 4}, {0, 5, 6, 7, 8}, {0, 9, 10, 11}}));
}

// A printer that cannot be written to: the printer-error box, nothing sent, orientation kept.
TEST_F(PrintTest, PrinterErrorShowsItsBox) {
    use();
    printing.printer().setOutputFileName(ws.path() + QStringLiteral("/no/such/folder/report.pdf"));
    GridView g;
    fillGrid(g, kA4WidthTw + 1500);
    TestEnv::answer(QStringLiteral("An error occurred at the printer"), QStringLiteral("OK"));
    EXPECT_FALSE(printing.printGrid(g, QStringLiteral("TEST")));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_EQ(printing.printer().pageLayout().orientation(), QPageLayout::Portrait);
}

// Rich text of three pages prints as three pages.
TEST_F(PrintTest, RichTextPrintsPageByPage) {
    use();
    QTextEdit box;
    QTextCursor c(box.document());
    c.insertText(QStringLiteral("First page"));
    for (const char* text : {"Second page", "Third page"}) {
        QTextBlockFormat f;
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        c.insertBlock(f);
        c.insertText(QString::fromLatin1(text));
    }
    printing.PrintRTF(box, 500, 500, 500, 500, QStringLiteral("TEST"));
    EXPECT_EQ(readPdf(file).pages, 3);
    EXPECT_EQ(printing.printer().pageLayout().margins(QPageLayout::Point), QMarginsF(0, 0, 0, 0));
}
