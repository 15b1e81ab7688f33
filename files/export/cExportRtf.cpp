// The document-table export: an RTF table of its own, one column per field, the header row
// bold, shaded and repeated on every page.
#include "core/AppError.h"
#include "core/Proc.h"
#include "files/export/ExportOutput.h"
#include "files/export/cExport.h"

namespace cExportRtfParts {

// Text as RTF: the control characters escaped, anything beyond ASCII as \uN with "?" for readers
// without Unicode, tabs and line breaks as their controls.
QByteArray rtfText(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out.append('\\');
            out.append(static_cast<char>(u));
        } else if (u == '\t') out.append("\\tab ");
        else if (u == '\n') out.append("\\line ");
        else if (u == '\r') continue;
        else if (u < 0x20) out.append('?');
        else if (u < 0x80) out.append(static_cast<char>(u));
        else out.append("\\u" + QByteArray::number(static_cast<short>(u)) + '?');
    }
    return out;
}

QByteArray rowDefinition(int cols, bool header) {
    constexpr int kTableWidth = 9360;  // twips between the margins of a letter page
    QByteArray d = "\\trowd\\trgaph108\\trleft0";
    if (header) d += "\\trhdr";
    const int width = kTableWidth / std::max(cols, 1);
    for (int c = 0; c < cols; ++c) {
        d += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
        if (header) d += "\\clcbpat1\\clshdng10000";
        d += "\\cellx" + QByteArray::number(width * (c + 1));
    }
    return d + "\r\n";
}

}  // namespace cExportRtfParts

bool cExport::WordDump(const std::vector<QStringList>& data, const QString& path) {
    using namespace cExportRtfParts;
    traceLine(className() + QStringLiteral("WordDump") + path);
    ExportOutput out(path);
    if (!mayReplace(path) || !out.begin(false)) return false;
    const int cols = data.empty() ? 0 : static_cast<int>(data.front().size());
    QByteArray doc = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss Arial;}}"
                     "{\\colortbl;\\red217\\green217\\blue217;}\r\n\\f0\\fs20\r\n";
    for (size_t r = 0; r < data.size(); ++r) {
        const bool header = r == 0;
        doc += rowDefinition(cols, header);
        for (int c = 0; c < cols; ++c) {
            doc += "\\pard\\intbl ";
            if (header) doc += "\\b ";
            doc += rtfText(data[r].value(c));
            if (header) doc += "\\b0";
            doc += "\\cell\r\n";
        }
        doc += "\\row\r\n";
        if (doc.size() > m_pieceLimit) {
            out.write(doc);
            doc.clear();
        }
    }
    doc += "\\pard\\par\r\n}\r\n";
    out.write(doc);
    out.commit();
    return true;
}
