/*
 * Prints what a display window shows, be it grid, hex dump, rich text, image or sample picture,
 * and carries out a few small commands on the same window. Print commands reach the printer
 * through PrintService, which hides whether the service is shared or made for the one command.
 * Pointer and grid states are changed through guard objects, so early returns and exceptions
 * restore them too. The other methods select rows, move the owner's list, toggle the left bar,
 * apply stored font settings and restart the choice of a comparison base.
 */
#include "ui/generic/frmGeneric.h"
#include "ui/controls/HexDumpView.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/ErrorNumbers.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/VbConvert.h"
#include "core/cCommon.h"
#include "core/cSessionOptions.h"
#include "platform/DialogService.h"
#include "ui/controls/CallByName.h"
#include "ui/controls/Twips.h"
#include "ui/host/FormHost.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/cFontDialog.h"
#include "ui/cPrintFunctions.h"
#include "platform/ImageLibrary.h"
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QSet>
#include <QTextEdit>
#include <functional>

namespace frmGenericPrintParts {

// Hands out the static pointer by reference, so the setter can assign through it. It starts as
// null, which means that no service is set.
cPrintFunctions*& printOverride() {
    static cPrintFunctions* service = nullptr;
    return service;
}

// The print service of one command: the one set for the process, else a new one.
class PrintService {
public:
    // The choice is made once: a service made here stays in use even if one is set for the process
    // afterwards.
    PrintService() {
        if (!printOverride()) m_own = std::make_unique<cPrintFunctions>();
    }
    // Without a service of its own, the process pointer is read again at each access, so it must
    // stay set for as long as this object lives.
    cPrintFunctions& operator*() const { return m_own ? *m_own : *printOverride(); }
    cPrintFunctions* operator->() const { return &**this; }

private:
    std::unique_ptr<cPrintFunctions> m_own;
};

// The hourglass while a step runs; the default pointer on every way out.
class Hourglass {
public:
    // Guards do not nest: the end of an inner one brings back the default pointer while the outer
    // step still runs.
    Hourglass() { ScreenPointer::set(ScreenPointer::Shape::Hourglass); }
    ~Hourglass() { ScreenPointer::set(ScreenPointer::Shape::Default); }
    Hourglass(const Hourglass&) = delete;  // restores once
    Hourglass& operator=(const Hourglass&) = delete;
};

// A grid not repainting while a step runs, and its hidden rows shown again, on every way out.
class QuietGrid {
public:
    // The grid is held by reference and must outlive the guard.
    explicit QuietGrid(GridView& grid, bool showRowsAfter) : m_grid(grid), m_showRows(showRowsAfter) { grid.Redraw(0); }
    ~QuietGrid() {
        // Rows are shown before repainting is turned on again, so the grid does not flicker
        // through them. This unhides each row, also one that was hidden before the guard was made.
        if (m_showRows)
            for (int r = 0; r < m_grid.Rows(); ++r) m_grid.RowHidden(r, false);
        m_grid.Redraw(2);
    }
    QuietGrid(const QuietGrid&) = delete;  // restores once
    QuietGrid& operator=(const QuietGrid&) = delete;

private:
    GridView& m_grid;
    bool m_showRows;
};

void printMainStatus(const QString& text) {
    if (FormHost* main = FormHost::main()) main->status(text);
}

}  // namespace frmGenericPrintParts
using namespace frmGenericPrintParts;

// The service is borrowed, not owned: the caller keeps it alive while it is set. Passing null goes
// back to a new service for each command.
void frmGeneric::printService(cPrintFunctions* service) { printOverride() = service; }

// Chooses the print path by the command's caption. The file information and folder grids go first,
// then a hex dump with its own view; what remains prints from Grid(0), including a hex dump when
// there is no such view.
void frmGeneric::printFamily(Dispatch& d) {
    const QString& c = d.caption;
    GridView& grid = *Grid(0);
    PrintService printing;
    const QString title = QString::fromLatin1(AppState::appTitle);
    if (c == QLatin1String("PRINTGRIDFILEINFO") || c == QLatin1String("PRINTFOLDER")) {
        Hourglass wait;
        printing->printGrid(grid, d.trace);
        QlblProgramStatus->Caption(QStringLiteral("The Information has been sent to ") + printing->defaultPrinterName());
        return;
    }
    // The hex dump prints from its own view, the selected rows or all of them.
    if (auto* hex = dynamic_cast<HexDumpView*>(hexDumpView.data());
        hex && (c == QLatin1String("Print Hex Dump") || c == QLatin1String("Print Selected Lines from Hex Dump"))) {
        // The condition above lets in just two captions, so any caption but the full dump's means
        // the selected rows.
        const bool selectedOnly = c != QLatin1String("Print Hex Dump");
        if (!selectedOnly) {
            const QString ask = StringTable::text(459) + Format::thousands(hex->rowCount()) + QStringLiteral(" Lines of Text.");
            if (DialogService::instance().msgBox(ask, Vb::vbYesNo | Vb::vbInformation, title) != Vb::vbYes) return;
        }
        if (!printing->weHavePrintCapabilities()) {
            printing->noPrinterMsg();
            return;
        }
        // Made after the question and the printer message, so that those dialogs are not shown
        // under an hourglass.
        Hourglass wait;
        const qint64 printed = hex->print(printing->printer(), selectedOnly);
        // A print that could not start names no printer.
        if (printed < 0) throw AppError::of(ErrorNumbers::PrinterError, QStringLiteral("printHexDump"));
        if (printed == 0 && !selectedOnly) return;
        printMainStatus(StringTable::text(460) + printing->defaultPrinterName());
        return;
    }
    if (c == QLatin1String("Print Hex Dump")) {
        const QString ask = StringTable::text(459) + Format::thousands(grid.Rows()) + QStringLiteral(" Lines of Text.");
        if (DialogService::instance().msgBox(ask, Vb::vbYesNo | Vb::vbInformation, title) != Vb::vbYes) return;
    }
    // Declared outside the condition so that the guard lasts until the method returns: the
    // unselected rows must stay hidden while printGrid runs. For other captions it stays empty.
    std::unique_ptr<QuietGrid> quiet;
    if (c == QLatin1String("Print Selected Lines from Hex Dump")) {
        QSet<int> selected;
        for (int i = 0; i < grid.SelectedRows(); ++i) selected.insert(grid.SelectedRow(i));
        quiet = std::make_unique<QuietGrid>(grid, true);
        // Row 0 is never hidden, so it prints above the selection. With six rows and rows 2 and 4
        // selected, rows 1, 3 and 5 are hidden.
        for (int r = 1; r < grid.Rows(); ++r)
            if (!selected.contains(r)) grid.RowHidden(r, true);
    }
    if (!printing->weHavePrintCapabilities()) {
        printing->noPrinterMsg();
        return;
    }
    // A print that reports failure leaves the main window's status as it was.
    if (!printing->printGrid(grid, d.trace)) return;
    const QString sent = c == QLatin1String("Print Grid") ? QStringLiteral("Report Sent to: ") : StringTable::text(460);
    printMainStatus(sent + printing->defaultPrinterName());
}

void frmGeneric::printRtf(const Dispatch& d) {
    PrintService printing;
    printing->PrintRTF(*RTF(0), 500, 500, 500, 500, d.trace);
}

// The displayed file, through a bitmap in the workspace, at its own size (96 pixels an inch) from
// the page's top-left corner. The library holds no image afterwards.
void frmGeneric::print_an_Image() {
    const QString title = QString::fromLatin1(AppState::appTitle);
    ImageLibrary* library = ProcessContext::imageLibrary();
    if (!library) {
        DialogService::instance().msgBox(QStringLiteral("Graphics functionality Currently not Available"), Vb::vbInformation, title);
        return;
    }
    // An image still held from earlier use is freed first, before loadImage puts a new handle in
    // its place.
    if (library->imageHandle != 0) library->freeImage(library->imageHandle);
    const QString temp = AppState::workspaceFolder + QStringLiteral("/~temp.image");
    // The name is fixed, so a bitmap left by an earlier run must go; otherwise it would be printed
    // when the current file no longer exists.
    QFile::remove(temp);
    if (QFileInfo(frmCurrentFile).isFile()) {
        if (!library->loadImage(frmCurrentFile, library->imageHandle, -1, 0)) return;
        library->saveImage(library->imageHandle, temp, ImageLibrary::Bmp, 0, -1);
        library->freeImage(library->imageHandle);
    }
    // The bitmap is read into memory, so the temporary file can be deleted on each way out from
    // here on.
    QImage holder;
    if (!holder.load(temp, "BMP")) {
        // A file gone since it was shown: no job is started.
        QFile::remove(temp);
        DialogService::instance().msgBox(QStringLiteral("Sorry, this is an invalid picture and the program cannot print it."),
                                         Vb::vbOKOnly, title);
        return;
    }
    PrintService printing;
    if (!printing->weHavePrintCapabilities()) {
        QFile::remove(temp);
        printing->noPrinterMsg();
        return;
    }
    QPrinter& printer = printing->printer();
    QPainter painter;
    // The file is removed before the throw, because the normal cleanup below is then not reached.
    if (!painter.begin(&printer)) {
        QFile::remove(temp);
        throw AppError(482, QStringLiteral("Printer error"), QStringLiteral("print_an_Image"));
    }
    // At 600 dots an inch the scale is 6.25, so an image 96 pixels wide covers 600 dots, which is
    // one inch.
    const double scale = printer.resolution() / 96.0;
    painter.scale(scale, scale);
    painter.drawImage(0, 0, holder);
    // The job is finished before the message says that the image was sent.
    painter.end();
    QFile::remove(temp);
    DialogService::instance().msgBox(QStringLiteral("Image file: \r\n\r\n") + frmCurrentFile +
                                         QStringLiteral("\r\n\r\nSent to Default Printer"),
                                     Vb::vbInformation, title);
}

// Prints the picture set in the box or, if none is set, a snapshot of the box as drawn.
void frmGeneric::printSamples() {
    PictureBox* box = pic(0);
    const QPixmap shown = box->picture().isNull() ? box->grab() : box->picture();
    if (shown.isNull()) return;
    PrintService printing;
    if (!printing->weHavePrintCapabilities()) {
        printing->noPrinterMsg();
        return;
    }
    QPrinter& printer = printing->printer();
    QPainter painter;
    if (!painter.begin(&printer)) throw AppError(482, QStringLiteral("Printer error"), QStringLiteral("printSamples"));
    const QRect page = painter.viewport();
    // Scaling to the page would also enlarge a small picture, so the fitted size is used just when
    // the picture is wider or higher than the page. On a page of 4800 by 6400, a picture of 9600
    // by 3200 becomes 4800 by 1600, while one of 800 by 600 keeps its size.
    const QSize fitted = shown.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), shown.width() > page.width() || shown.height() > page.height() ? fitted : shown.size()),
                       shown);
    painter.end();
}

void frmGeneric::selectAllFiles() {
    Hourglass wait;
    GridView& grid = *Grid(0);
    QuietGrid quiet(grid, false);
    // Row 0 is left out. A grid of 5 rows and 3 columns selects from row 1, column 0 to row 4,
    // column 2; a grid with row 0 alone is not touched.
    if (grid.Rows() > 1) grid.Select(1, 0, grid.Rows() - 1, grid.Cols() - 1);
}

// The owner moves its own list; an owner without the member raises 438 into the error box.
void frmGeneric::navigate(const Dispatch& d) {
    Hourglass wait;
    // Any caption other than the one for the next item moves up.
    const QString direction = d.caption == QLatin1String("Select Next Item") ? QStringLiteral("DOWNGRID") : QStringLiteral("UPGRID");
    callByNameWith(myDaddy(), "gridNavigate", direction);
}

// The width is the state of the bar: 2360 means open, and any other value opens it.
void frmGeneric::toggleLeftMenu(const Dispatch& d) {
    if (m_leftMenuWidth == 2360) {
        m_leftMenuWidth = 0;
        barVisible(false);
    } else {
        m_leftMenuWidth = 2360;
        barVisible(true);
        if (cSessionOptions* options = ProcessContext::sessionOptions()) options->ShowExplorerMenu(true);
        // Remembered so that Form_QueryUnload turns the explorer menu option off again when this
        // window closes.
        m_explorerMenuForced = true;
    }
    barPlace(0, 405, m_leftMenuWidth, twipsOf(QShortcutBar).height());
    SetFormMenu();
    scaleCenter(d.trace);
}

void frmGeneric::setDisplayFont(Dispatch& d) {
    const QString mode = Tag();
    {
        // The inner block destroys the picker before the stored values are read below.
        cFontDialog picker;
        picker.regClass(QStringLiteral("cFontDialog"), objectName());
        picker.PickFonts(mode);
    }
    if (mode != QLatin1String("Text Display") && mode != QLatin1String("Current Search Criteria")) {
        DialogService::instance().msgBox(QStringLiteral("Not Programmed: ") + mode, Vb::vbOKOnly);
        return;
    }
    cCommon* common = ProcessContext::common();
    if (!common) return;
    // Each property goes to the text box on its own: a value that does not convert (a size that is
    // no number raises error 13 into the dispatcher's box) leaves the others applied after Ignore.
    QTextEdit* box = RTF(0);
    // Starts from the box's current font each time, so one call changes one property and keeps
    // those already applied. If the conversion throws, setFont is not reached and that property
    // stays as it was.
    auto apply = [&](const std::function<void(QFont&)>& set) {
        d.p.step([&] {
            QFont font = box->font();
            set(font);
            box->setFont(font);
        });
    };
    // The mode is the prefix of each key, as in "Text DisplayFontName"; the second argument stands
    // in for a value that was never stored.
    apply([&](QFont& f) { f.setFamily(common->RegDB_GetValue(mode + QStringLiteral("FontName"), QStringLiteral("Tahoma"))); });
    apply([&](QFont& f) { f.setBold(VbConvert::CBool(common->RegDB_GetValue(mode + QStringLiteral("FontBold"), QStringLiteral("False")))); });
    apply([&](QFont& f) { f.setPointSize(VbConvert::CInt(common->RegDB_GetValue(mode + QStringLiteral("FontSize"), QStringLiteral("8")))); });
    apply([&](QFont& f) { f.setItalic(VbConvert::CBool(common->RegDB_GetValue(mode + QStringLiteral("FontItalic"), QStringLiteral("False")))); });
}

// The comparison base is asked anew: the list's later selections start no base pick meanwhile.
void frmGeneric::setBaseForContent() {
    compareReady = false;
    if (FormHost* main = FormHost::main()) main->handBackByName(QStringLiteral("askForbase"));
}
