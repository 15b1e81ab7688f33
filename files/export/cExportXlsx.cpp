// The spreadsheet export: one worksheet of string cells, the header row marked. libxlsxwriter
// makes the workbook in memory; it is then written like every export file, under a temporary
// name that replaces the old workbook only when complete, a failure reported with its reason.
#include <QByteArray>
#include <cstring>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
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
#include "files/export/ExportOutput.h"
#include "files/export/cExport.h"
#include "platform/DialogService.h"

namespace cExportXlsxParts {

// A column's width in the spreadsheet's character units, from the text as the default font draws it.
double columnWidth(const QFontMetricsF& metrics, double digit, const std::vector<QStringList>& data, int col) {
    double widest = 0;
    for (const QStringList& row : data) widest = std::max(widest, metrics.horizontalAdvance(row.value(col)));
    return std::min(255.0, widest / digit + 2);
}

// A file in memory that the library writes by name; closed with its owner.
class MemoryFile {
public:
    MemoryFile() : m_fd(::memfd_create("kavrix-workbook", MFD_CLOEXEC)) {}
    ~MemoryFile() {
        if (m_fd >= 0) ::close(m_fd);
    }
    MemoryFile(const MemoryFile&) = delete;  // owns its descriptor
    MemoryFile& operator=(const MemoryFile&) = delete;
    bool valid() const { return m_fd >= 0; }
    QByteArray name() const { return "/proc/self/fd/" + QByteArray::number(m_fd); }
    // Every byte written to it, or 0 and the errno.
    int readAll(QByteArray& out) const {
        struct stat st {};
        if (::fstat(m_fd, &st) != 0) return errno;
        out.resize(static_cast<qsizetype>(st.st_size));
        qsizetype done = 0;
        while (done < out.size()) {
            const ssize_t n = ::pread(m_fd, out.data() + done, static_cast<size_t>(out.size() - done), done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return n < 0 ? errno : EIO;
            done += n;
        }
        return 0;
    }

private:
    int m_fd;
};

}  // namespace cExportXlsxParts

bool cExport::XLDump(const std::vector<QStringList>& data, const QString& path) {
    using namespace cExportXlsxParts;
    const QString t = className() + QStringLiteral("XLDump") + path;
    traceLine(t);
    const QString title = QString::fromLatin1(AppState::appTitle);
    MemoryFile memory;
    if (!memory.valid()) {
        const int err = errno;
        quietErrorRecord(t, path, 3, AppError(-err, QString::fromLocal8Bit(std::strerror(err)), path));
        return false;
    }
    const QByteArray tempName = memory.name();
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
    QByteArray bytes;
    if (const int err = memory.readAll(bytes)) {
        quietErrorRecord(t, path, 11, AppError(-err, QString::fromLocal8Bit(std::strerror(err)), path));
        return false;
    }
    // Failures of writing the file carry their reason to the caller's error box; a workbook that
    // cannot take the old one's place (held by another program) has its own message.
    ExportOutput out(path);
    out.begin(false);
    out.write(bytes);
    try {
        out.commit();
    } catch (const AppError& e) {
        if (ExportOutput::diskFailure(e)) throw;
        DialogService::instance().msgBox(
            QStringLiteral("Excel Export cannot be saved because the default file name is in use.  Please close it and try again"));
        return false;
    }
    return true;
}
