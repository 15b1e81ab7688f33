// The grid-based exports: the rows as display text, handed to the special grid window, the XML
// file, the spreadsheet, the document table or the database.
#include <QDir>
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/EntryText.h"
#include "core/DoEvents.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "files/export/ExportGrid.h"
#include "files/export/cDatabase.h"
#include "files/export/ExportHost.h"
#include "files/export/ExportOutput.h"
#include "files/export/cExport.h"
#include "platform/DialogService.h"
#include "platform/PathText.h"

namespace cExportGridParts {

QString exportsPath(const char* name) { return AppState::sub(QStringLiteral("Exports")) + QLatin1Char('/') + QLatin1String(name); }

bool xmlNameChar(QChar c, bool first) {
    const ushort u = c.unicode();
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || (u > 0x7F && c.isLetter())) return true;
    if (first) return false;
    return (u >= '0' && u <= '9') || u == '.' || u == '-' || (u > 0x7F && c.isLetterOrNumber());
}

// The field name without its blanks; a character no XML name may hold becomes "_".
QString elementName(const QString& field) {
    QString n = field;
    n.remove(QLatin1Char(' '));
    n = n.trimmed();
    for (qsizetype i = 0; i < n.size(); ++i)
        if (!xmlNameChar(n[i], i == 0)) n[i] = QLatin1Char('_');
    return n.isEmpty() ? QStringLiteral("_") : n;
}

// A value trimmed of blanks, with the markup characters and line breaks as references and
// characters XML cannot carry as U+FFFD.
QString elementText(const QString& value) {
    qsizetype b = 0, e = value.size();
    while (b < e && value[b] == QLatin1Char(' ')) ++b;
    while (e > b && value[e - 1] == QLatin1Char(' ')) --e;
    QString out;
    out.reserve(e - b);
    for (qsizetype i = b; i < e; ++i) {
        const QChar c = value[i];
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '\t': out += QLatin1String("&#9;"); break;
        case '\n': out += QLatin1String("&#10;"); break;
        case '\r': out += QLatin1String("&#13;"); break;
        default: out += c.unicode() < 0x20 || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF ? QChar(0xFFFD) : c;
        }
    }
    return out;
}

// Names read from disk keep their bytes that are no UTF-8 as stand-in characters. The files
// written here must hold valid text, so such a name goes as the delimited forms write it (those
// bytes and "%" as %XX) and still names its file; a name that is valid text goes as it is. The
// special grid takes the names as they are: its hand-over keeps them, and its commands act on them.
QString validText(const QString& text) {
    if (!PathText::hasRawBytes(text)) return text;
    return EntryText::escapePath(text);
}

}  // namespace cExportGridParts
using namespace cExportGridParts;

void cExport::outputGrid(const QString& key) {
    Proc p(className() + QStringLiteral("outputGrid") + key);
    p.skipRestOnceLeft();
    const QString title = QString::fromLatin1(AppState::appTitle);
    std::vector<QStringList> data;
    p.step(1, [&] {
        QDir().mkpath(AppState::sub(QStringLiteral("Exports")));
        // The special grid window heads its columns itself, from the names it is handed.
        data.push_back(key == QLatin1String("ME") ? m_fieldNames : shownFieldNames());
        m_host->status(StringTable::text(587));
    });
    if (key == QLatin1String("EXCEL") && m_grid && m_grid->Rows() > kExcelRowLimit) {
        DialogService::instance().msgBox(
            QStringLiteral("The number of files selected for export [ ") + Format::thousands(m_grid->Rows()) +
                QStringLiteral(" ] exceeds the capacity of Excel.  Excel can only accept 65,536 rows of data.  This "
                               "operation will terminate."),
            Vb::vbCritical, title);
        return;
    }
    bool complete = false;
    p.step(401, [&] {
        const std::vector<int> rows = exportedRows();
        const bool selection = m_grid && m_grid->SelectedRows() >= 2;
        for (size_t k = 0; k < rows.size(); ++k) {
            if (runStopped()) return;
            data.push_back(rowTexts(rows[k], Form::Grid));
            if (key != QLatin1String("ME"))
                for (QString& cell : data.back()) cell = validText(cell);
            progress(k, selection);
        }
        complete = !runStopped();
    });
    if (!complete) return;
    if (key == QLatin1String("ME")) {
        p.step(410, [&] {
            m_host->passGrid(data);
        });
    } else if (key == QLatin1String("EXCEL")) {
        const QString path = exportsPath("Kavrix.xlsx");
        if (!mayReplace(path)) return aborted(path);
        bool written = false;
        p.step(411, [&] { written = XLDump(data, path); });
        if (!written) return aborted(path);
        m_host->status(StringTable::text(586) + path);
        m_host->launch(path);
    } else if (key == QLatin1String("DATABASE")) {
        p.step(412, [&] { exportDatabase(data); });
    } else if (key == QLatin1String("WORD")) {
        const QString path = exportsPath("Kavrix.doc");
        bool written = false;
        p.step(413, [&] { written = WordDump(data, path); });
        if (!written) return aborted(path);
        m_host->status(StringTable::text(586) + path);
        m_host->launch(path);
    } else if (key == QLatin1String("XML")) {
        const QString path = exportsPath("EXPORTED.XML");
        bool written = false;
        p.step(414, [&] { written = writeXml(path, data); });
        if (!written) return aborted(path);
        p.step(415, [&] {
            m_host->status(StringTable::text(586) + path);
            m_host->showXmlOutline(path);
        });
    }
}

bool cExport::writeXml(const QString& path, const std::vector<QStringList>& data) {
    ExportOutput out(path);
    if (!mayReplace(path) || !out.begin(false)) return false;
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("<?xml version='1.0'?>") + crlf + StringTable::text(588) + crlf +
                   QStringLiteral("<QueryResult>") + crlf;
    QStringList names;
    for (const QString& n : data.front()) names.append(elementName(n));
    for (size_t r = 1; r < data.size(); ++r) {
        text += QStringLiteral("     <Row>") + crlf;
        for (int c = 0; c < names.size(); ++c)
            text += QStringLiteral("          <") + names[c] + QLatin1Char('>') + elementText(data[r].value(c)) +
                    QStringLiteral("</") + names[c] + QLatin1Char('>') + crlf;
        text += QStringLiteral("     </Row>") + crlf;
        if (text.size() > m_pieceLimit) {
            out.write(text.toUtf8());
            text.clear();
        }
    }
    text += QStringLiteral("</QueryResult>") + crlf;
    out.write(text.toUtf8());
    out.commit();
    return true;
}

void cExport::exportDatabase(const std::vector<QStringList>& data) {
    const QString path = cDatabase::databasePath();
    m_host->status(QStringLiteral("Exporting to Database"));
    cDatabase db;
    db.regClass(QStringLiteral("cDatabase"), className());
    if (!db.createDatabase()) return aborted(path);
    // Its question about an existing database yields: a close meanwhile writes nothing.
    if (runStopped()) return;
    if (!db.passDataArray(data, data.front(), m_fieldTypes, [this](const QString& s) { m_host->status(s); })) return aborted(path);
    m_host->status(StringTable::shown(QStringLiteral("Launching MS Access")));
    DoEvents();
    if (runStopped()) return;
    m_host->status(StringTable::text(586) + path);
    m_host->launch(path);
}
