#include "ui/cColWidth.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/VbConvert.h"
#include "core/cCommon.h"
#include "platform/DialogService.h"
#include "ui/GridView.h"
#include "ui/Twips.h"
#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QStyle>
#include <algorithm>
#include <vector>
#include "core/ProcessContext.h"

namespace cColWidthDetail {
// What a table row does with its column.
enum class Kind { Apply, Nothing, Hide };

struct Layout {
    const char16_t* headers[9];  // up to the first null
    int width;  // twips; -1 leaves the width and reads no stored width
    int alignment;  // 0 leaves it
    int dataType;   // 0 leaves it
    const char16_t* format;
    Kind kind;
};

// Each header lies in the group of its own upper-cased first character; the first row holding
// a header wins.
const Layout kTable[] = {
    {{u"Accessed"}, 1800, 1, 7, nullptr, Kind::Apply},
    {{u"Accessed By"}, 800, 1, 8, nullptr, Kind::Apply},
    {{u"All"}, 800, 4, 11, nullptr, Kind::Apply},
    {{u"Actual Size"}, 1100, 7, 20, u"#,##0", Kind::Apply},
    {{u"Application Functions"}, 4800, 1, 8, nullptr, Kind::Apply},
    {{u"Associated With"}, 3500, 1, 8, nullptr, Kind::Apply},
    {{u"Attributes"}, 900, 1, 8, nullptr, Kind::Apply},
    {{u"Average File"}, 1100, 7, 20, u"#,##0", Kind::Apply},
    {{u"Base Name", u"Cautions"}, 1400, 1, 8, nullptr, Kind::Apply},
    {{u"Comments", u"Company", u"Command Line"}, 1800, 1, 8, nullptr, Kind::Apply},
    {{u"Compressed"}, 900, 1, 8, nullptr, Kind::Apply},
    {{u"Copyright"}, 1800, 1, 8, nullptr, Kind::Apply},
    {{u"Count"}, 1100, 7, 3, u"#,##0", Kind::Apply},
    {{u"Created"}, 1800, 1, 7, nullptr, Kind::Apply},
    {{u"Date Created"}, 1200, 1, 7, nullptr, Kind::Apply},
    {{u"Dependent"}, 1100, 1, 8, nullptr, Kind::Apply},
    {{u"Description"}, 1800, 1, 8, nullptr, Kind::Apply},
    {{u"Display Name"}, 2500, 1, 8, nullptr, Kind::Apply},
    {{u"Display Version"}, 1500, 1, 8, nullptr, Kind::Apply},
    {{u"Doc App Name", u"Doc Name", u"Doc Title", u"Doc Author", u"Doc Comments", u"Doc Subject"}, 1800, 1, 8, nullptr, Kind::Apply},
    {{u"Doc Category"}, 1800, 7, 8, nullptr, Kind::Apply},
    {{u"Doc Date Created", u"Doc Last Printed", u"Doc Last Save"}, 1800, 1, 7, nullptr, Kind::Apply},
    {{u"Doc Editing Time"}, 1800, 7, 3, u"#,##0", Kind::Apply},
    {{u"Doc Version"}, 1800, 1, 8, nullptr, Kind::Apply},
    {{u"Doc Revision"}, 1800, 7, 3, u"#,##0", Kind::Apply},
    {{u"Doc Company", u"Doc Manager", u"Doc CLSID", u"Doc Program ID"}, 1800, 1, 8, nullptr, Kind::Apply},
    {{u"Doc Word Count", u"Doc Page Count", u"Doc Para Count", u"Doc Line Count", u"Doc Char Count", u"Doc Count/w Spaces", u"Doc Byte Count", u"Doc Slide Count", u"Doc Presentation Notes"}, 1800, 7, 3, u"#,##0", Kind::Apply},
    {{u"Doc Presentation Format"}, 1800, 1, 8, nullptr, Kind::Apply},
    {{u"Doc Hidden Slides", u"Doc Media Clips"}, 1800, 7, 3, u"#,##0", Kind::Apply},
    {{u"Doc Edited By", u"Doc Template Name"}, 1800, 1, 8, nullptr, Kind::Apply},
    {{u"Duplicate"}, 900, 4, 11, nullptr, Kind::Apply},
    {{u"Dup Set"}, 900, 7, 3, u"#,##0", Kind::Apply},
    {{u"Each File"}, 1100, 7, 20, u"#,##0", Kind::Apply},
    {{u"Enabled"}, 800, 4, 11, nullptr, Kind::Apply},
    {{u"Environment", u"EXE Name", u"EXE Type"}, 1800, 1, 8, nullptr, Kind::Apply},
    {{u"Executable"}, 2500, 1, 8, nullptr, Kind::Apply},
    {{u"Extension"}, 900, 1, 8, nullptr, Kind::Apply},
    {{u"Field Name"}, 1800, 1, 8, nullptr, Kind::Apply},
    {{u"File Array"}, -1, 0, 0, nullptr, Kind::Nothing},
    {{u"File Count"}, 900, 7, 3, u"#,##0", Kind::Apply},
    {{u"File Date"}, 1200, 1, 7, nullptr, Kind::Apply},
    {{u"File Exists"}, 1100, 1, 8, nullptr, Kind::Apply},
    {{u"File Name", u"File Type"}, 2000, 1, 8, nullptr, Kind::Apply},
    {{u"File Version"}, 1800, 1, 8, nullptr, Kind::Apply},
    {{u"Files"}, 900, 7, 3, u"#,##0", Kind::Apply},
    {{u"Files Size", u"Files Affected"}, 1100, 7, 3, u"#,##0", Kind::Apply},
    {{u"Folder"}, 1800, 1, 8, nullptr, Kind::Apply},
    {{u"Folder Name (Note: Sub Folders Are Not Excluded Unless Listed)"}, 3800, 1, 8, nullptr, Kind::Apply},
    {{u"Folder Path"}, 4000, 1, 8, nullptr, Kind::Apply},
    {{u"Folders"}, 3500, 1, 8, nullptr, Kind::Apply},
    {{u"Function"}, 1500, 7, 8, nullptr, Kind::Apply},
    {{u"HIDDENFILENAME"}, -1, 0, 0, nullptr, Kind::Hide},
    {{u"H E X   V A L U E S"}, 2000, 1, 8, nullptr, Kind::Apply},
    {{u"hiBound"}, 900, 0, 3, u"#,##0", Kind::Apply},
    {{u"hiItem"}, -1, 0, 0, nullptr, Kind::Nothing},
    {{u"Hot Key", u"Icon File"}, 1800, 1, 8, nullptr, Kind::Apply},
    {{u"Include"}, 900, 4, 11, nullptr, Kind::Apply},
    {{u"Install Path"}, 2000, 1, 8, nullptr, Kind::Apply},
    {{u"Internal Name"}, 1800, 1, 8, nullptr, Kind::Apply},
    {{u"Item"}, 900, 7, 3, u"#,##0", Kind::Apply},
    {{u"Launched"}, 1100, 4, 3, u"#,##0", Kind::Apply},
    {{u"Link Type", u"Link Description"}, 1800, 1, 8, nullptr, Kind::Apply},
    {{u"loBound"}, 900, 0, 3, u"#,##0", Kind::Apply},
    {{u"loItem"}, -1, 0, 0, nullptr, Kind::Nothing},
    {{u"Macros"}, 800, 4, 11, nullptr, Kind::Apply},
    {{u"Map Path"}, -1, 0, 0, nullptr, Kind::Nothing},
    {{u"Memory Usage (kBytes)"}, 1800, 7, 3, u"#,###", Kind::Apply},
    {{u"Method"}, 1000, 1, 8, nullptr, Kind::Apply},
    {{u"Modified"}, 1800, 1, 7, nullptr, Kind::Apply},
    {{u"Modules"}, 900, 7, 3, u"#,###", Kind::Apply},
    {{u"Nested Files", u"Nested Size"}, 1800, 7, 3, u"#,##0", Kind::Apply},
    {{u"New File Name"}, 2000, 1, 8, nullptr, Kind::Apply},
    {{u"Not Shown"}, -1, 0, 0, nullptr, Kind::Nothing},
    {{u"NT Owner"}, 1300, 1, 8, nullptr, Kind::Apply},
    {{u"Orig. File Name"}, 1800, 1, 8, nullptr, Kind::Apply},
    {{u"Owner"}, 800, 1, 8, nullptr, Kind::Apply},
    {{u"Percent"}, 1100, 7, 14, nullptr, Kind::Apply},
    {{u"PIDL", u"Private Build"}, 1800, 1, 8, nullptr, Kind::Apply},
    {{u"Process ID"}, 1200, 4, 3, u"####", Kind::Apply},
    {{u"Product Name", u"Product Version"}, 1800, 1, 8, nullptr, Kind::Apply},
    {{u"Physical Location"}, -1, 1, 8, nullptr, Kind::Apply},
    {{u"Reason", u"Registered Shared DLLs"}, 2000, 1, 8, nullptr, Kind::Apply},
    {{u"Registry Entry"}, 1500, 1, 8, nullptr, Kind::Apply},
    {{u"Resolved"}, 1800, 1, 8, nullptr, Kind::Apply},
    {{u"Row #"}, 2000, 4, 3, u"#,##0", Kind::Apply},
    {{u"Select"}, 800, 4, 11, nullptr, Kind::Apply},
    {{u"Size"}, 1100, 7, 20, u"#,##0", Kind::Apply},
    {{u"Special Build"}, 1800, 1, 8, nullptr, Kind::Apply},
    {{u"Special Folder"}, 3500, 7, 8, nullptr, Kind::Apply},
    {{u"Starting Folder", u"Target", u"Target Type"}, 1800, 1, 8, nullptr, Kind::Apply},
    {{u"Time Stamp"}, 1800, 1, 7, nullptr, Kind::Apply},
    {{u"Total Bytes"}, 1100, 7, 20, u"#,##0", Kind::Apply},
    {{u"Trademarks"}, 1800, 1, 8, nullptr, Kind::Apply},
    {{u"Type"}, 2000, 1, 8, nullptr, Kind::Apply},
    {{u"Uninstallable"}, 1100, 4, 11, nullptr, Kind::Apply},
    {{u"Usage"}, 1100, 7, 3, u"#,##0", Kind::Apply},
    {{u"Usage Count"}, 1800, 7, 3, u"#,##0", Kind::Apply},
    {{u"Version", u"Window Style"}, 1800, 1, 8, nullptr, Kind::Apply},
    {{u"Zipped Size"}, 1100, 7, 20, u"#,##0", Kind::Apply},
    {{u"ZIPPED"}, -1, 0, 0, nullptr, Kind::Nothing},
    {{u"#"}, 500, 4, 3, u"#,##0", Kind::Apply},
    {{u""}, -1, 0, 0, nullptr, Kind::Nothing},
};

// The lettered groups; everything else (G, S to Z, digits, punctuation, the empty header) is
// the last group, where an unknown header is reported.
bool inLetteredGroup(const QString& header) {
    if (header.isEmpty()) return false;
    const QChar g = header.left(1).toUpper().at(0);
    const char16_t c = g.unicode();
    return (c >= u'A' && c <= u'C') || c == u'D' || (c >= u'E' && c <= u'F') || (c >= u'H' && c <= u'L') ||
           (c >= u'M' && c <= u'O') || (c >= u'P' && c <= u'R');
}

const Layout* layoutOf(const QString& header) {
    static const QHash<QString, const Layout*> index = [] {
        QHash<QString, const Layout*> h;
        for (const Layout& row : kTable)
            for (const char16_t* text : row.headers) {
                if (!text) break;
                const QString key = QString::fromUtf16(text);
                if (!h.contains(key)) h.insert(key, &row);
            }
        return h;
    }();
    return index.value(header, nullptr);
}

const QString kValuePrefix = QStringLiteral("colWidth:");
}
using namespace cColWidthDetail;

cColWidth::cColWidth() : cObject(QStringLiteral("cColWidth")) {}

cColWidth::~cColWidth() = default;

namespace {
// The width a column needs for its whole heading, in twips.
int headingTwips(const GridView& grid, const QString& header) {
    // The heading's font until the grid is shown, or the one the application gives headings then.
    const QHeaderView* h = grid.horizontalHeader();
    const int margin = grid.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    const int text = std::max(QFontMetrics(h->font()).horizontalAdvance(header), QFontMetrics(QApplication::font(h)).horizontalAdvance(header));
    return pixelsToTwips(text + 2 * margin + 1);
}
}  // namespace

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
        const Layout* row = layoutOf(header);
        if (!row) {
            if (!inLetteredGroup(header))
                p.step(0, [&] {
                    DialogService::instance().msgBox(QStringLiteral("ColWidth: ") + header + QStringLiteral(" Not Programmed"),
                                                     Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
                });
            continue;
        }
        if (row->kind == Kind::Nothing) continue;
        if (row->kind == Kind::Hide) {
            p.step(0, [&] { grid.ColHidden(i, true); });
            continue;
        }
        if (row->width >= 0) {
            p.step(0, [&] {
                // The designed width is what the settings keep; on screen it widens to the heading where
                // our fonts draw it wider. A width the user gave stays as the user left it.
                const QString fallback = QString::number(row->width);
                const QString stored = ProcessContext::common() ? ProcessContext::common()->RegDB_GetValue(kValuePrefix + header, fallback) : fallback;
                int width = VbConvert::CLng(stored, className());
                if (width == row->width) width = std::max(width, headingTwips(grid, header));
                grid.ColWidth(i, width);
            });
        }
        if (row->alignment) p.step(0, [&] { grid.ColAlignment(i, row->alignment); });
        if (row->dataType) p.step(0, [&] { grid.ColDataType(i, row->dataType); });
        if (row->format) p.step(0, [&] { grid.ColFormat(i, QString::fromUtf16(row->format)); });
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
