/*
 * Builds the export window and runs the export that its choices describe. designExport lays the
 * controls out from the top down, gives the export object its field grid and selects the first
 * format; edits in that grid then pass through the Grid_ handlers. exportClick or doExportSave
 * hands the field grid back to the export object, starts createExport and closes the form.
 * m_export must be set before the design runs, and a separate shared reference keeps it alive
 * during an export.
 */
#include "ui/tools/frmTools.h"
#include "core/AppError.h"
#include "core/ProcessContext.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "core/WorkGuard.h"
#include "core/cSessionOptions.h"
#include "files/ExportObject.h"
#include "ui/tools/ExportFieldGrid.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include "ui/cColWidth.h"

namespace frmToolsExportParts {

// The format options with the key each hands to the export object.
struct Format {
    const char* caption;
    const char* key;
};
// The position in this table is also the index of the radio button, so Opt(2) yields TAB. The
// loops that fill and read the buttons count to a fixed 8, so a new entry needs both of them
// changed as well.
constexpr Format kFormats[] = {
    {"Standard Comma Delimited Ascii Format", "CSV"}, {"Pipe Symbol Delimited", "PIPE"}, {"Tab Delimited", "TAB"},
    {"XML Format", "XML"},                            {"Excel", "EXCEL"},                {"Microsoft Word", "WORD"},
    {"Special Operations Grid", "GRID"},              {"Microsoft Access Database", "DATABASE"},
};

void dressLabel(AutoLabel* l, double points, bool bold) {
    QFont f = l->font();
    f.setPointSizeF(points);
    f.setBold(bold);
    l->setFont(f);
    l->setFrameStyle(QFrame::NoFrame);
}

int bottomTw(const QWidget* w) { return topTw(w) + heightTw(w); }

int rightTw(const QWidget* w) { return leftTw(w) + widthTw(w); }

// Turns a missing export object into error 91 in place of a null dereference.
ExportObject& exporterOf(ExportObject* exporter) {
    if (!exporter) throw AppError(91, QStringLiteral("Object variable or With block variable not set"));
    return *exporter;
}

}

void frmTools::designExport() {
    using namespace frmToolsExportParts;
    const cSessionOptions* options = ProcessContext::sessionOptions();
    const QColor blue = VbColor::toColor(0x00FF0000);
    const int innerWidth = pixelsToTwips(width());
    const int innerHeight = pixelsToTwips(height());

    QpicBanner->hide();
    pic(0)->hide();
    setWindowTitle(QStringLiteral("Select Export Options"));
    for (int i = 1; i <= 4; ++i) Label.load(i);
    AutoLabel* from = Label(0);
    dressLabel(from, 10, true);
    from->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    from->Caption(QStringLiteral("Exporting From: ") + exportFrom);
    moveTw(from, 100, 805, 5900, 300);
    from->show();
    AutoLabel* selection = Label(1);
    dressLabel(selection, 10, true);
    selection->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    selection->Caption(exportSelection);
    moveTw(selection, 100, bottomTw(from) + 40, 4700, 300);
    selection->show();
    AutoLabel* choose = Label(2);
    dressLabel(choose, 10, true);
    choose->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    VbColor::setForeColor(choose, blue);
    moveTw(choose, 100, bottomTw(selection) + 40, innerWidth - 200, 300);
    choose->WordWrap(true);
    choose->AutoSize(true);
    // The caption comes after wrapping and automatic sizing are on, and the grid's top is taken
    // from this label's bottom afterwards, so longer text pushes the grid down.
    choose->Caption(StringTable::text(522));
    choose->show();

    // The field list: ticked in place, so its cells are editable (only the Include column is).
    GridView* fields = Grid(0);
    if (options) {
        VbColor::setBackColor(fields, VbColor::toColor(options->backgroundRGB()));
        VbColor::setForeColor(fields, VbColor::toColor(options->standardTextColor()));
    }
    fields->setFrameStyle(QFrame::Box | QFrame::Plain);
    const int gridTop = bottomTw(choose) + 300;
    // Leaves 1005 twips under the grid for the buttons: with an inner height of 8000 and gridTop
    // at 2500, the height is 8000 - 3505 = 4495 and the grid ends at 6995.
    moveTw(fields, 170, gridTop, 3500, innerHeight - (gridTop + 150 + 405 + 450));
    fields->show();
    fields->Cols(2);
    // Emptying the grid first makes the heading line row 0, which FixedRows(1) then fixes;
    // FixedCols(0) leaves the Include column free for ticking.
    fields->Rows(0);
    fields->AddItem(QStringLiteral("Include\tField Name"));
    fields->FixedCols(0);
    fields->FixedRows(1);
    fields->Editable(2);

    if (!CommandCtl.exists(1)) CommandCtl.load(1);
    PowerButton* process = CommandCtl(0);
    process->Caption(QStringLiteral("Process Export"));
    moveTw(process, 4000, bottomTw(fields) + 140, 1500);
    process->show();
    PowerButton* cancel = CommandCtl(1);
    cancel->Caption(QStringLiteral("Cancel"));
    moveTw(cancel, rightTw(process) + 200, topTw(process));
    cancel->show();
    setTabOrder(process, cancel);

    // The selection set word first: with "Files" the export object offers its whole catalogue.
    ExportObject& exporter = exporterOf(m_export.get());
    exporter.typeOfExport(exportSelectionSet);
    {
        cColWidth widths;
        widths.regClass(QStringLiteral("cColWidth"), Tag());
        widths.SetColWidths(*fields);
    }
    m_fields = std::make_unique<ExportFieldGrid>(fields);
    exporter.fieldGrid(*m_fields);

    AutoLabel* heading = Label(3);
    dressLabel(heading, 10, true);
    heading->setAlignment(Qt::AlignCenter);
    VbColor::setForeColor(heading, blue);
    moveTw(heading, rightTw(fields) + 300, gridTop + 100, 1500, 300);
    heading->AutoSize(true);
    heading->Caption(QStringLiteral("Export Options"));
    heading->show();
    int below = bottomTw(heading) + 100;
    for (int i = 0; i < 8; ++i) {
        QRadioButton* option = i == 0 ? Opt(0) : Opt.exists(i) ? Opt(i) : Opt.load(i);
        option->setText(StringTable::shown(QString::fromLatin1(kFormats[i].caption)));
        moveTw(option, leftTw(heading) + 45, below, 4000, 255);
        option->show();
        below = bottomTw(option);
    }
    // With a default choice, exportClick finds a key even if the user picks nothing: CSV.
    Opt(0)->setChecked(true);

    AutoLabel* note = Label(4);
    dressLabel(note, 8, false);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note->setFrameStyle(QFrame::Box | QFrame::Plain);
    note->setTransparentBack(false);
    if (options) {
        VbColor::setBackColor(note, VbColor::toColor(options->backgroundRGB()));
        VbColor::setForeColor(note, VbColor::toColor(options->standardTextColor()));
    }
    const int noteLeft = rightTw(fields) + 100;
    // The width runs from 100 twips right of the grid to 90 short of the form's edge: a noteLeft
    // of 3770 in a width of 10000 gives 6140.
    moveTw(note, noteLeft, below + 100, innerWidth - (noteLeft + 90), 300);
    note->WordWrap(true);
    note->AutoSize(true);
    note->Caption(StringTable::text(462) + QStringLiteral("\r\n\r\n") +
                  QStringLiteral("Also, some of the field types are unavailable unless a particular file type has data "
                                 "associated with the field.") +
                  QStringLiteral("\r\n\r\n") +
                  QStringLiteral("For Example: Author is not avilable unless it is a Microsoft Office Document."));
    note->show();

    QlblProgramStatus->Caption(QStringLiteral("Ready for Export Field Selection"));
}

void frmTools::exportClick(int index) {
    using namespace frmToolsExportParts;
    // Both buttons go dead first, so a second click cannot start another export while this one
    // yields to the message loop.
    CommandCtl(0)->setEnabled(false);
    CommandCtl(1)->setEnabled(false);
    QString key;
    for (int i = 0; i < 8; ++i)
        if (Opt.at(i) && Opt.at(i)->isChecked()) {
            key = QString::fromLatin1(kFormats[i].key);
            break;
        }
    QlblProgramStatus->Caption(QStringLiteral("Exporting to ") + key + QStringLiteral("  Please Wait..."));
    if (index == 0) {
        // A reference of our own for the export's length: it may yield to the message loop, and
        // a close of this window meanwhile stops it (nothing is written then).
        const WorkGuard work(this);
        std::shared_ptr<ExportObject> exporter = m_export;
        exporterOf(exporter.get()).selectedCols(*m_fields);
        exporter->createExport(key);
    }
    selfClose();
}

void frmTools::doExportSave(const QString& exportType) {
    using namespace frmToolsExportParts;
    const WorkGuard work(this);
    std::shared_ptr<ExportObject> exporter = m_export;
    // Made here if designExport has not done so, since selectedCols needs a field grid.
    if (!m_fields) m_fields = std::make_unique<ExportFieldGrid>(Grid(0));
    exporterOf(exporter.get()).selectedCols(*m_fields);
    exporter->createExport(exportType);
    selfClose();
}

// Only the Include column of the export field list takes edits.
void frmTools::Grid_BeforeEdit(int, int, int col, bool* cancel) {
    // Other forms built from this class keep their own editing rules, as the tag test fails for
    // them.
    if (Tag() == QLatin1String("Export") && col > 0) *cancel = true;
}

// Ticking a group heading ticks every field of its group, whatever the heading's own new value;
// the tick box's -1 and 0 are written back as the texts the export object reads.
void frmTools::Grid_AfterEdit(int index, int row, int col) {
    Proc p(QStringLiteral("frmToolsGrid_AfterEdit"));
    p.step(1, [&] {
        if (Tag() != QLatin1String("Export") || col != 0) return;
        GridView* grid = Grid(index);
        ExportFieldGrid fields(grid);
        // With headings in rows 1 and 5, an edit in row 1 sets rows 2 to 4 to True and stops at 5;
        // the last group ends with the grid.
        if (fields.isHeading(row))
            for (int r = row + 1; r < grid->Rows() && !fields.isHeading(r); ++r) grid->TextMatrix(r, 0, QStringLiteral("True"));
        bool numeric = false;
        // Text that is already True or False does not parse as a number and is left alone; -1
        // becomes True and 0 becomes False.
        const double value = grid->TextMatrix(row, 0).trimmed().toDouble(&numeric);
        if (numeric) grid->TextMatrix(row, 0, value == -1 ? QStringLiteral("True") : QStringLiteral("False"));
    });
}

void frmTools::Grid_AfterUserResize(int index, int, int col) {
    // A negative column means there is no column width to remember.
    if (col < 0) return;
    cColWidth::rememberWidth(*Grid(index), col);
}
