#include "ui/cColWidth.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/VbConvert.h"
#include "core/GridColumn.h"
#include "core/cCommon.h"
#include "platform/DialogService.h"
#include "ui/controls/GridView.h"
#include "core/ProcessContext.h"

namespace cColWidthDetail {
// The lettered groups; everything else (G, S to Z, digits, punctuation, the empty header) is
// the last group, where an unknown header is reported.
bool inLetteredGroup(const QString& header) {
    if (header.isEmpty()) return false;
    const QChar g = header.left(1).toUpper().at(0);
    const char16_t c = g.unicode();
    return (c >= u'A' && c <= u'C') || c == u'D' || (c >= u'E' && c <= u'F') || (c >= u'H' && c <= u'L') ||
           (c >= u'M' && c <= u'O') || (c >= u'P' && c <= u'R');
}

const QString kValuePrefix = QStringLiteral("colWidth:");

// Dates and numbers have one form a column was designed to hold; our fonts draw them wider, and
// one cut reads as another number ("5,8…").
bool oneForm(int dataType) {
    return dataType == GridView::TypeLong || dataType == GridView::TypeDate || dataType == GridView::TypeDecimal ||
           dataType == GridView::TypeInt64;
}
}
using namespace cColWidthDetail;

cColWidth::cColWidth() : cObject(QStringLiteral("cColWidth"), InstanciationLine) {}

cColWidth::~cColWidth() = default;

void cColWidth::SetColWidths(GridView& grid) {
    ErrorPreset preset = ErrorPreset::standard();
    preset.quietNegative = true;
    Proc p(className() + QStringLiteral("SetColWidths"), preset);
    p.skipRestOnceLeft();
    p.step(0, [&] { grid.Redraw(0); });
    int cols = 0;
    p.step(0, [&] { cols = grid.Cols(); });
    for (int i = 0; i < cols && !p.left(); ++i) {
        p.keys(QStringLiteral("i=") + QString::number(i) + QStringLiteral("GridCols=") + QString::number(cols));
        QString header;
        if (!p.step(0, [&] { header = grid.TextMatrix(0, i); })) break;
        const GridColumn* row = GridColumn::find(header);
        if (!row || row->layout == GridColumn::Layout::Unlisted) {
            if (!inLetteredGroup(header))
                p.step(0, [&] {
                    DialogService::instance().msgBox(QStringLiteral("ColWidth: ") + header + QStringLiteral(" Not Programmed"),
                                                     Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
                });
            continue;
        }
        if (row->layout == GridColumn::Layout::Nothing) continue;
        if (row->layout == GridColumn::Layout::Hide) {
            p.step(0, [&] { grid.ColHidden(i, true); });
            continue;
        }
        bool designed = false, widthSet = false;
        if (row->width >= 0) {
            p.step(0, [&] {
                const QString fallback = QString::number(row->width);
                const QString stored = ProcessContext::common() ? ProcessContext::common()->RegDB_GetValue(kValuePrefix + header, fallback) : fallback;
                const int width = VbConvert::CLng(stored, className());
                designed = width == row->width;
                grid.ColWidth(i, width);
                widthSet = true;
            });
        }
        if (row->alignment) p.step(0, [&] { grid.ColAlignment(i, row->alignment); });
        if (row->dataType) p.step(0, [&] { grid.ColDataType(i, row->dataType); });
        if (row->format) p.step(0, [&] { grid.ColFormat(i, QString::fromUtf16(row->format)); });
        // The width set is what the settings keep; on screen the column follows its rows, measured
        // as shown, in its format: at its designed width it widens to its heading, and to its cells
        // where our fonts draw them wider (a text column into the room the grid has, and to half
        // its width at most, so one long name does not push the other columns out of sight);
        // dates and numbers show whole at any width, and a text column the user sized keeps the
        // user's width.
        if (widthSet) {
            const bool text = designed && row->dataType == GridView::TypeText;
            const bool whole = oneForm(row->dataType);
            if (designed || whole) p.step(0, [&] { grid.fitColumn(i, designed, whole || text, text && !whole); });
        }
    }
    // Drawing comes back on whatever way the walk ended, the quiet automation-error exit included.
    grid.Redraw(2);
}

void cColWidth::rememberWidth(const GridView& grid, int col) {
    if (col < 0 || !ProcessContext::common()) return;
    ProcessContext::common()->RegDB_SetValue(kValuePrefix + grid.TextMatrix(0, col), QString::number(grid.ColWidth(col)));
}

void cColWidth::afterUserResize(GridView& grid, int row, int col, const QString& ownerName) {
    (void)row;
    Proc p(ownerName + QStringLiteral("Grid_AfterUserResize"));
    p.step(1, [&] { grid.Redraw(2); });
    if (col < 0) return;
    p.step(2, [&] { rememberWidth(grid, col); });
    p.step(3, [&] {
        cColWidth layout;
        layout.regClass(QStringLiteral("cColWidth"), ownerName);
        layout.SetColWidths(grid);
    });
}
