// The delimited, comma-delimited and saved-duplicates writers of the export object.
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "files/export/ExportGrid.h"
#include "files/export/ExportHost.h"
#include "files/export/ExportOutput.h"
#include "files/export/ChunkBuffer.h"
#include "files/export/cExport.h"
#include "platform/DialogService.h"

namespace cExportTextParts {

QString exportsFile(const char* name) { return AppState::sub(QStringLiteral("Exports")) + QLatin1Char('/') + QLatin1String(name); }

enum class Written { Done, CancelledFirstPiece, CancelledAtEnd, Stopped };

}  // namespace cExportTextParts
using namespace cExportTextParts;

namespace {
// The header line of a form.
QString headerLine(const QStringList& names, bool csv, QChar delimiter) {
    if (csv) {
        QStringList quotedNames;
        for (const QString& n : names) quotedNames.append(QLatin1Char('"') + n + QLatin1Char('"'));
        return quotedNames.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return delimiter + names.join(delimiter) + QStringLiteral("\r\n");
}
}  // namespace

void cExport::outputASCII(QChar delimiter) {
    Proc p(className() + QStringLiteral("outputASCII"));
    const QString path = exportsFile("EXPORTED.TXT");
    bool written = false, finished = false;
    p.step(1, [&] {
        written = writeDelimited(path, Form::Delimited, delimiter, QString());
        finished = true;
    });
    if (written) {
        m_host->showTextFile(path);
        m_host->status(StringTable::text(586) + path);
    } else if (!finished) aborted(path);
}

void cExport::outputCSV() {
    Proc p(className() + QStringLiteral("outputCSV"));
    if (!m_doingDupSave) {
        const QString path = exportsFile("EXPORTED.CSV");
        bool written = false, finished = false;
        p.step(1, [&] {
            written = writeDelimited(path, Form::Csv, QLatin1Char(','), QString());
            finished = true;
        });
        if (written) m_host->showTextFile(path);
        else if (!finished) aborted(path);
        return;
    }
    const QString path = AppState::sub(QStringLiteral("DupSave")) + QStringLiteral("/DUPSAVE.DAT");
    const QString criterion = QString::number(AppState::savedDupCriterion) + QStringLiteral("\r\n");
    AppState::savedDupCriterion = -1;
    bool written = false;
    p.step(2, [&] { written = writeDelimited(path, Form::DupSave, QLatin1Char(','), criterion); });
    if (written)
        DialogService::instance().msgBox(
            QStringLiteral("Save Completed!  A button that reloads the results will be visible on the Search Criteria "
                           "Display on the Duplicate Files Tab."),
            Vb::vbInformation | Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
}

// Collects the lines in memory and writes them in pieces; the old file is replaced only once the
// whole export is written. True when the file was written.
bool cExport::writeDelimited(const QString& path, Form form, QChar delimiter, const QString& firstLine) {
    const bool dupSave = form == Form::DupSave;
    ExportOutput out(path);
    ChunkBuffer piece;
    // The saved-duplicates file keeps the names its reader knows.
    piece.add(firstLine + headerLine(dupSave ? m_fieldNames : shownFieldNames(), form != Form::Delimited, delimiter));
    const std::vector<int> rows = exportedRows();
    const bool selection = m_grid && m_grid->SelectedRows() >= 2;
    // The saved-duplicates file has no question before it: it is written whole, and a refused
    // write asks whether to try again.
    auto begin = [&] { return dupSave ? (out.begin(false), true) : mayReplace(path) && out.begin(false); };
    // The saved-duplicates form (its folder field) and a delimiter beyond ASCII keep the general
    // formatter.
    const bool fast = form != Form::DupSave && delimiter.unicode() < 0x80 && fastPath();
    const char fastDelimiter = static_cast<char>(delimiter.unicode());
    for (size_t k = 0; k < rows.size(); ++k) {
        if (runStopped()) return false;
        if (fast) appendFastRow(piece, rows[k], form, fastDelimiter);
        else piece.add(formatRow(rows[k], form, delimiter));
        progress(k, selection);
        // Once the file is begun, a block at a time: the lines are still in the cache when written.
        if (!dupSave && (piece.chars > m_pieceLimit || (out.started() && piece.bytes().size() >= ExportOutput::kBlock))) {
            if (!out.started() && !begin()) return false;
            out.write(piece.bytes());
            piece.clear();
        }
    }
    if (runStopped()) return false;
    piece.add(QStringLiteral("\r\n"));
    if (dupSave) {
        for (;;) {
            try {
                ExportOutput file(path);
                file.begin(false);
                file.write(piece.bytes());
                file.commit();
                return true;
            } catch (const AppError& e) {
                // A full or failing disk has its own reason; the question is for a file held open.
                if (ExportOutput::diskFailure(e)) throw;
                const int answer = DialogService::instance().msgBox(
                    QStringLiteral("The file: ") + path +
                        QStringLiteral(" is in use.  This operation cannot continue until it is closed."),
                    Vb::vbRetryCancel, QString::fromLatin1(AppState::appTitle));
                if (answer != Vb::vbRetry || runStopped()) return false;
            }
        }
    }
    if (!out.started() && !begin()) {
        aborted(exportsFile(form == Form::Delimited ? "EXPORTED.TXT" : "EXPORTED.CSV"));
        return false;
    }
    out.write(piece.bytes());
    out.commit();
    return true;
}
