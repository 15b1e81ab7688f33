#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include "core/cObject.h"

class GridView;
class QPrinter;
class QTextEdit;

// Printing of grids and rich text: one process-wide object from start-up to shutdown. It finds
// the system's default printer when it is made, tells callers whether printing is possible and
// under what name, and prints to the printer object it holds (made on first use, released by
// clearClass). Measures are twips; Qt's points are twips / 20.
class cPrintFunctions : public cObject {
public:
    // The installed printers as the system reports them; a test replaces them for its run.
    struct Printers {
        QString defaultName;
        QStringList installed;
    };
    static void overridePrinters(std::optional<Printers> printers);

    cPrintFunctions();
    ~cPrintFunctions() override;

    // The installed printer whose name equals the default printer's exactly; "" when none.
    QString GetDefaultPrinter();
    bool weHavePrintCapabilities() const { return m_canPrint; }
    // The held printer's name, or "No Printer Attached"; ": Not Available" is added when it
    // cannot be opened. Refreshes the print-capability flag.
    QString defaultPrinterName();
    bool testForPrinter();
    void noPrinterMsg();
    // Prints a grid as the report "ZE4_Report" fitted to the page width, switching to landscape
    // or asking when it is too wide; true when the grid was sent to the printer.
    bool printGrid(GridView& grid, const QString& callerTrace);
    // Prints the whole text of a rich-text box within the four margins (twips), page by page.
    void PrintRTF(QTextEdit& box, int leftMargin, int topMargin, int rightMargin, int bottomMargin,
                  const QString& callerTrace);

    // The printer printed to: the held default printer's, made on first use.
    QPrinter& printer();
    // Prints to `printer` from now on, held as the default printer named `deviceName`
    // (an empty name means none is attached). Tests give a PDF printer.
    void usePrinter(std::unique_ptr<QPrinter> printer, const QString& deviceName);
    // Replaces the test whether the named printer can be opened.
    void deviceCheck(std::function<bool(const QString& deviceName)> check) { m_deviceCheck = std::move(check); }
    void clearClass() override;

private:
    // The printer's printable width and height in twips in its current orientation.
    static int scaleWidth(const QPrinter& printer);
    static int scaleHeight(const QPrinter& printer);

    std::unique_ptr<QPrinter> m_printer;
    QString m_heldDevice;
    bool m_canPrint = false;
    std::function<bool(const QString&)> m_deviceCheck;
};
