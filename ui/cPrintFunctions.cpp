#include "ui/cPrintFunctions.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/ErrorNumbers.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "platform/DialogService.h"
#include "ui/controls/GridView.h"
#include "ui/controls/Twips.h"
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextEdit>
#include <cmath>

namespace cPrintFunctionsDetail {
std::optional<cPrintFunctions::Printers>& printersOverride() {
    static std::optional<cPrintFunctions::Printers> o;
    return o;
}

cPrintFunctions::Printers installedPrinters() {
    if (printersOverride()) return *printersOverride();
    cPrintFunctions::Printers p;
    p.defaultName = QPrinterInfo::defaultPrinterName();
    p.installed = QPrinterInfo::availablePrinterNames();
    return p;
}

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kPropertyNotSettable = 383;
constexpr int kInvalidPropertyValue = 380;

// Halves a margin, rounding halves to even.
int halved(int margin) { return static_cast<int>(std::nearbyint(margin / 2.0)); }

void setLandscape(QPrinter& printer) {
    if (!printer.setPageOrientation(QPageLayout::Landscape))
        throw AppError(kPropertyNotSettable, QStringLiteral("Property not settable"));
}

// The printer errors that get their own box: the box and true; false for any other error.
bool printerErrorBox(const AppError& e) {
    int first = 0, second = 0;
    switch (e.number()) {
    case ErrorNumbers::DeviceIO: first = 310; second = 309; break;
    case kInvalidPropertyValue: first = 110; second = 104; break;
    case ErrorNumbers::PrinterError: first = 308; second = 309; break;
    default: return false;
    }
    DialogService::instance().msgBox(StringTable::text(first) + kCrLf + kCrLf + StringTable::text(second), Vb::vbInformation,
                                     QString::fromLatin1(AppState::appTitle));
    return true;
}

// Printer errors are answered by their box and end the procedure; a property the printer will
// not take is passed over; automation errors are only traced.
Proc::Trap printerTrap() {
    return [](const AppError& e) -> std::optional<Proc::Outcome> {
        if (e.number() == kPropertyNotSettable) return Proc::Outcome::Continue;
        if (printerErrorBox(e)) return Proc::Outcome::Leave;
        return std::nullopt;
    };
}

ErrorPreset printerPreset() {
    ErrorPreset p = ErrorPreset::standard();
    p.quietNegative = true;
    return p;
}
}
using namespace cPrintFunctionsDetail;

void cPrintFunctions::overridePrinters(std::optional<Printers> printers) { printersOverride() = std::move(printers); }

cPrintFunctions::cPrintFunctions() : cObject(QStringLiteral("cPrintFunctions")) { m_heldDevice = GetDefaultPrinter(); }

cPrintFunctions::~cPrintFunctions() = default;

QString cPrintFunctions::GetDefaultPrinter() {
    Proc p(className() + QStringLiteral("GetDefaultPrinter"));
    QString found;
    p.step(1, [&] {
        const Printers printers = installedPrinters();
        // The device name is the first comma-separated field of the default printer's entry.
        const QString device = printers.defaultName.section(QLatin1Char(','), 0, 0);
        if (device.isEmpty()) return;
        for (const QString& name : printers.installed) {
            if (name != device) continue;
            m_canPrint = true;
            traceLine(QStringLiteral("Default Printer: ") + name);
            found = name;
            return;
        }
    });
    return found;
}

bool cPrintFunctions::testForPrinter() {
    Proc p(className() + QStringLiteral("testForPrinter"));
    bool opens = false;
    p.step(1, [&] {
        if (m_deviceCheck) {
            opens = m_deviceCheck(m_heldDevice);
            return;
        }
        const QPrinterInfo info = QPrinterInfo::printerInfo(m_heldDevice);
        opens = !info.isNull() && info.state() != QPrinter::Error;
    });
    return opens;
}

QString cPrintFunctions::defaultPrinterName() {
    Proc p(className() + QStringLiteral("defaultPrinterName"));
    QString name = m_heldDevice;
    if (name.isEmpty()) {
        name = QStringLiteral("No Printer Attached");
        m_canPrint = false;
    } else {
        m_canPrint = testForPrinter();
        if (!m_canPrint) name += QStringLiteral(": Not Available");
    }
    traceLine(name);
    return name;
}

void cPrintFunctions::noPrinterMsg() {
    traceLine(QStringLiteral("No Printers Available"));
    DialogService::instance().msgBox(QStringLiteral("There are no printers installed."), Vb::vbOKOnly, QString());
}

QPrinter& cPrintFunctions::printer() {
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!m_heldDevice.isEmpty()) m_printer->setPrinterName(m_heldDevice);
    }
    return *m_printer;
}

void cPrintFunctions::usePrinter(std::unique_ptr<QPrinter> printer, const QString& deviceName) {
    m_printer = std::move(printer);
    m_heldDevice = deviceName;
    m_canPrint = !deviceName.isEmpty();
}

void cPrintFunctions::clearClass() {
    m_printer.reset();
    m_heldDevice.clear();
}

int cPrintFunctions::scaleWidth(const QPrinter& printer) {
    return static_cast<int>(std::lround(printer.pageLayout().paintRect(QPageLayout::Point).width() * 20));
}

int cPrintFunctions::scaleHeight(const QPrinter& printer) {
    return static_cast<int>(std::lround(printer.pageLayout().paintRect(QPageLayout::Point).height() * 20));
}

bool cPrintFunctions::printGrid(GridView& grid, const QString& callerTrace) {
    Proc p(className() + QStringLiteral("printGrid: Called By: ") + callerTrace, printerPreset());
    p.trap(printerTrap());
    p.skipRestOnceLeft();
    p.location(0);
    QPrinter& pr = printer();
    const QPageLayout::Orientation original = pr.pageLayout().orientation();
    bool sent = false;
    p.step(0, [&] {
        const int gridWidth = widthTw(&grid);
        const int pageHeight = scaleHeight(pr);
        int margin = scaleWidth(pr) - (gridWidth + 200);
        margin = margin >= 0 ? 100 : halved(margin);
        bool print = margin >= 0;
        if (!print) {
            margin = pageHeight - (gridWidth + 200);
            if (margin >= 0) {
                setLandscape(pr);
                margin = halved(scaleWidth(pr) - (gridWidth + 200));
                print = true;
            }
        }
        if (!print) {
            const QString text = QStringLiteral(
                "Printing this grid cannot be done without spanning multiple pages wide.  You can avoid this by resizing some "
                "of the grid columns to reduce the width of the printout.");
            const QString title = QString::fromLatin1(AppState::appTitle);
            if (original == QPageLayout::Landscape) {
                const int answer = DialogService::instance().msgBox(
                    text + kCrLf + kCrLf + QStringLiteral("Select OK to allow printing to continue in Landscape Mode.  "),
                    Vb::vbOKCancel | Vb::vbCritical, title);
                if (answer == Vb::vbOK) {
                    setLandscape(pr);
                    margin = halved(scaleWidth(pr) - (gridWidth + 2880));
                    print = true;
                }
            } else {
                const int answer = DialogService::instance().msgBox(
                    text + kCrLf + kCrLf + QStringLiteral("Select Yes to allow printing to continue in Landscape Mode.  ") + kCrLf +
                        kCrLf + QStringLiteral("Select No to allow printing to continue in Portrait Mode.  ") + kCrLf + kCrLf +
                        QStringLiteral("Select Cancel to cancel printing so that you can change column width sizes."),
                    Vb::vbYesNoCancel | Vb::vbCritical, title);
                if (answer == Vb::vbYes) {
                    setLandscape(pr);
                    margin = halved(scaleWidth(pr) - (gridWidth + 200));
                    print = true;
                } else if (answer == Vb::vbNo) {
                    print = true;
                }
            }
        }
        if (!print) return;
        // The too-wide answers leave a negative margin: the report starts at the page's edge.
        grid.PrintGrid(pr, QStringLiteral("ZE4_Report"), std::max(margin, 0), 100);
        sent = true;
    });
    // The printer goes back to its orientation whatever happened, a handled printer error included.
    pr.setPageOrientation(original);
    return sent;
}

void cPrintFunctions::PrintRTF(QTextEdit& box, int leftMargin, int topMargin, int rightMargin, int bottomMargin,
                               const QString& callerTrace) {
    Proc p(className() + QStringLiteral("PrintRTF:") + callerTrace, printerPreset());
    p.trap(printerTrap());
    p.skipRestOnceLeft();
    QPrinter& pr = printer();
    const QMarginsF before = pr.pageLayout().margins(QPageLayout::Point);
    p.step(1, [&] {
        // Margins are measured from the paper's edge, as the page layout's are.
        const QMarginsF margins(std::max(leftMargin, 0) / 20.0, std::max(topMargin, 0) / 20.0, std::max(rightMargin, 0) / 20.0,
                                std::max(bottomMargin, 0) / 20.0);
        if (!pr.setPageMargins(margins, QPageLayout::Point)) throw AppError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
    });
    p.step(2, [&] {
        if (!pr.isValid()) throw AppError::of(ErrorNumbers::PrinterError, className());
        // The text is laid out on pages of the printable size (at the box's resolution) and
        // printed page by page; no margins or page numbers of the document's own are added.
        std::unique_ptr<QTextDocument> doc(box.document()->clone());
        QTextFrameFormat frame = doc->rootFrame()->frameFormat();
        frame.setMargin(0);
        doc->rootFrame()->setFrameFormat(frame);
        const QSizeF inches = pr.pageLayout().paintRect(QPageLayout::Inch).size();
        doc->setPageSize(QSizeF(inches.width() * box.logicalDpiX(), inches.height() * box.logicalDpiY()));
        doc->print(&pr);
        if (pr.printerState() == QPrinter::Error) throw AppError::of(ErrorNumbers::DeviceIO, className());
    });
    pr.setPageMargins(before, QPageLayout::Point);
}
