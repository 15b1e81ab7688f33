// The spreadsheet export: one worksheet of string cells, the header row marked, written by
// libxlsxwriter under a temporary name and renamed over the old workbook when complete.
#include <QFile>
#include "platform/AtomicFile.h"
#include <cstring>
#include <QFont>
#include <QFontMetricsF>
#include <xlsxwriter.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "files/export/cExport.h"
#include "platform/DialogService.h"

namespace cExportXlsxParts {

// A column's width in the spreadsheet's character units, from the text as the default font draws it.
double columnWidth(const QFontMetricsF& metrics, double digit, const std::vector<QStringList>& data, int col) {
    double widest = 0;
    for (const QStringList& row : data) widest = std::max(widest, metrics.horizontalAdvance(row.value(col)));
    return std::min(255.0, widest / digit + 2);
}

}  // namespace cExportXlsxParts

bool cExport::XLDump(const std::vector<QStringList>& data, const QString& path) {
    using namespace cExportXlsxParts;
    const QString t = className() + QStringLiteral("XLDump") + path;
    traceLine(t);
    const QString title = QString::fromLatin1(AppState::appTitle);
    AtomicFile out(QFile::encodeName(path), true);
    if (const int err = out.create()) {
        quietErrorRecord(t, path, 3, AppError(-err, QString::fromLocal8Bit(std::strerror(err)), path));
        return false;
    }
    const QByteArray tempName = out.temporary();
    lxw_workbook* book = workbook_new(tempName.constData());
    lxw_error result = LXW_ERROR_MEMORY_MALLOC_FAILED;
    if (book) {
        lxw_worksheet* sheet = workbook_add_worksheet(book, "Results from Kavrix");
        lxw_format* header = workbook_add_format(book);
        format_set_bold(header);
        format_set_pattern(header, LXW_PATTERN_SOLID);
        format_set_bg_color(header, LXW_COLOR_YELLOW);
        format_set_bottom(header, LXW_BORDER_THIN);
        // One column past the fields, as the header band has always reached.
        const int cols = data.empty() ? 0 : static_cast<int>(data.front().size()) + 1;
        const QFont font(QStringLiteral("Calibri"), 11);
        const QFontMetricsF metrics(font);
        const double digit = std::max(1.0, metrics.horizontalAdvance(QLatin1Char('0')));
        for (size_t r = 0; r < data.size(); ++r)
            for (int c = 0; c < cols; ++c) {
                const QByteArray cell = data[r].value(c).toUtf8();
                if (r == 0) worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), cell.constData(), header);
                else if (!cell.isEmpty())
                    worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), cell.constData(), nullptr);
            }
        for (int c = 0; c + 1 < cols; ++c)
            worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), columnWidth(metrics, digit, data, c), nullptr);
        result = workbook_close(book);
    }
    if (result != LXW_NO_ERROR) {
        if (result == LXW_ERROR_MEMORY_MALLOC_FAILED) {
            DialogService::instance().msgBox(StringTable::text(206), Vb::vbInformation, title);
        } else {
            quietErrorRecord(t, path, 10, AppError(-static_cast<int>(result), QString::fromUtf8(lxw_strerror(result)), path));
        }
        return false;
    }
    if (out.commit() != 0) {
        DialogService::instance().msgBox(
            QStringLiteral("Excel Export cannot be saved because the default file name is in use.  Please close it and try again"));
        return false;
    }
    return true;
}
