#include "files/formats/RtfDocument.h"
#include "files/formats/AnsiText.h"
#include <QColor>
#include <QList>
#include <QMap>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cctype>
#include <vector>

namespace RtfDocumentParts {

enum class Dest { Text, Skip, FontTable, ColorTable };

struct GroupState {
    Dest dest = Dest::Text;
    int uc = 1;
    bool bold = false, italic = false, underline = false, strike = false;
    int halfPoints = 24;
    int font = -1;
    int fg = 0, bg = 0;  // colour-table indexes; 0 is the default
    Qt::Alignment align = Qt::AlignLeft;
};

bool skippedDestination(const QByteArray& w) {
    static const QSet<QByteArray> names{"stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer",
                                        "footerl", "footerr", "footerf", "footnote", "annotation", "fldinst", "filetbl",
                                        "listtable", "listoverridetable", "rsidtbl", "generator", "xmlnstbl",
                                        "themedata", "colorschememapping", "datastore", "latentstyles", "pgdsctbl",
                                        "object", "objdata", "pict", "shppict", "nonshppict", "shp", "revtbl",
                                        "bkmkstart", "bkmkend", "atnid", "atnauthor", "template", "userprops", "txe",
                                        "sp", "field" /* handled below */};
    return w != "field" && names.contains(w);
}

class Reader {
public:
    Reader(const QByteArray& b, QTextDocument& doc) : m_b(b), m_cursor(&doc) {}

    void run() {
        m_stack.push_back(GroupState{});
        const qsizetype n = m_b.size();
        qsizetype i = 0;
        while (i < n) {
            const char c = m_b[i];
            if (c == '{') {
                flush();
                if (m_stack.size() < size_t(RtfDocument::kMaxDepth)) m_stack.push_back(m_stack.back());
                else ++m_overflow;
                ++i;
            } else if (c == '}') {
                flush();
                if (m_overflow > 0) --m_overflow;
                else if (m_stack.size() > 1) closeGroup();
                ++i;
            } else if (c == '\r' || c == '\n') {
                ++i;
            } else if (c == '\\') {
                i = control(i);
            } else {
                byte(c);
                ++i;
            }
        }
        flush();
    }

private:
    GroupState& st() { return m_stack.back(); }

    void closeGroup() {
        const GroupState closed = m_stack.back();
        m_stack.pop_back();
        if (closed.dest == Dest::FontTable && m_stack.back().dest != Dest::FontTable) m_fontName.clear();
        // The alignment of a paragraph lasts until its end even when its group closes first.
        if (closed.dest == Dest::Text && st().dest == Dest::Text) applyBlock(closed.align);
    }

    void byte(char c) {
        if (m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        if (st().dest == Dest::Skip) return;
        if (st().dest == Dest::FontTable) {
            if (c == ';') {
                m_fonts[m_fontIndex] = AnsiText::decode(m_fontName, m_codePage).trimmed();
                m_fontName.clear();
            } else {
                m_fontName += c;
            }
            return;
        }
        if (st().dest == Dest::ColorTable) {
            if (c == ';') {
                m_colors.append(m_colorSet ? QColor(m_r, m_g, m_b2) : QColor());
                m_r = m_g = m_b2 = 0;
                m_colorSet = false;
            }
            return;
        }
        m_pending += c;
    }

    void text(const QString& s) {
        if (st().dest != Dest::Text) return;
        flush();
        insert(s);
    }

    void flush() {
        if (m_pending.isEmpty()) return;
        const QByteArray bytes = m_pending;
        m_pending.clear();
        insert(AnsiText::decode(bytes, m_codePage));
    }

    void insert(const QString& s) {
        if (s.isEmpty()) return;
        const GroupState& g = st();
        QTextCharFormat f;
        f.setFontWeight(g.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(g.italic);
        f.setFontUnderline(g.underline);
        f.setFontStrikeOut(g.strike);
        f.setFontPointSize(std::clamp(g.halfPoints, 2, 3276) / 2.0);
        if (auto it = m_fonts.find(g.font); it != m_fonts.end() && !it->isEmpty()) f.setFontFamilies({*it});
        if (g.fg > 0 && g.fg < m_colors.size() && m_colors[g.fg].isValid()) f.setForeground(m_colors[g.fg]);
        if (g.bg > 0 && g.bg < m_colors.size() && m_colors[g.bg].isValid()) f.setBackground(m_colors[g.bg]);
        m_cursor.insertText(s, f);
        applyBlock(g.align);
    }

    void applyBlock(Qt::Alignment a) {
        QTextBlockFormat b = m_cursor.blockFormat();
        if (b.alignment() == a) return;
        b.setAlignment(a);
        m_cursor.setBlockFormat(b);
    }

    void paragraph() {
        if (st().dest != Dest::Text) return;
        flush();
        applyBlock(st().align);
        m_cursor.insertBlock();
    }

    // One control word or symbol at i; returns the index after it.
    qsizetype control(qsizetype i) {
        const qsizetype n = m_b.size();
        if (i + 1 >= n) return n;
        const char s = m_b[i + 1];
        if (!std::isalpha(static_cast<unsigned char>(s))) {
            i += 2;
            switch (s) {
            case '\\': case '{': case '}': byte(s); break;
            case '\'': {
                bool ok = false;
                const int v = m_b.mid(i, 2).toInt(&ok, 16);
                if (ok) byte(char(v));
                return i + 2;
            }
            case '*': flush(); st().dest = Dest::Skip; break;
            case '~': text(QString(QChar(0xA0))); break;
            case '_': text(QStringLiteral("-")); break;
            case '\r': case '\n': paragraph(); break;
            case 't': text(QStringLiteral("\t")); break;
            default: break;
            }
            return i;
        }
        qsizetype j = i + 1;
        while (j < n && std::isalpha(static_cast<unsigned char>(m_b[j])) && j - i < 32) ++j;
        const QByteArray word = m_b.mid(i + 1, j - i - 1);
        bool hasParam = false;
        qint64 param = 0;
        qsizetype k = j;
        if (k < n && (m_b[k] == '-' || std::isdigit(static_cast<unsigned char>(m_b[k])))) {
            const bool negative = m_b[k] == '-';
            if (negative) ++k;
            while (k < n && std::isdigit(static_cast<unsigned char>(m_b[k]))) {
                if (k - j < 12) param = param * 10 + (m_b[k] - '0');
                ++k;
            }
            if (negative) param = -param;
            hasParam = true;
        }
        if (k < n && m_b[k] == ' ') ++k;
        if (word == "bin") {
            // Binary data, skipped by its count whatever the destination.
            flush();
            return std::min<qint64>(n, k + std::max<qint64>(0, param));
        }
        if (m_skipChars > 0 && word != "u") {
            --m_skipChars;
            return k;
        }
        word_(word, hasParam, param);
        return k;
    }

    void word_(const QByteArray& w, bool hasParam, qint64 param) {
        GroupState& g = st();
        const int p = int(std::clamp<qint64>(param, -100000, 100000));
        const bool on = !hasParam || param != 0;
        if (w == "fonttbl") {
            flush();
            g.dest = Dest::FontTable;
        } else if (w == "colortbl") {
            flush();
            g.dest = Dest::ColorTable;
            m_colors.clear();
            m_colorSet = false;
        } else if (skippedDestination(w)) {
            flush();
            g.dest = Dest::Skip;
        } else if (w == "f") {
            if (g.dest == Dest::FontTable) m_fontIndex = p;
            else { flush(); g.font = p; }
        } else if (g.dest == Dest::ColorTable) {
            if (w == "red") m_r = std::clamp(p, 0, 255);
            else if (w == "green") m_g = std::clamp(p, 0, 255);
            else if (w == "blue") m_b2 = std::clamp(p, 0, 255);
            else return;
            m_colorSet = true;
        } else if (w == "ansicpg" && hasParam) {
            flush();
            m_codePage = p;
        } else if (w == "uc" && hasParam) {
            g.uc = std::clamp(p, 0, 16);
        } else if (w == "u" && hasParam) {
            text(QString(QChar(char16_t(param < 0 ? param + 65536 : param))));
            m_skipChars = g.uc;
        } else if (w == "par" || w == "sect" || w == "row" || w == "page") {
            paragraph();
        } else if (w == "line") {
            text(QString(QChar::LineSeparator));
        } else if (w == "tab" || w == "cell") {
            text(QStringLiteral("\t"));
        } else if (w == "pard") {
            flush();
            g.align = Qt::AlignLeft;
        } else if (w == "ql" || w == "qc" || w == "qr" || w == "qj") {
            flush();
            g.align = w == "qc" ? Qt::AlignHCenter : w == "qr" ? Qt::AlignRight : w == "qj" ? Qt::AlignJustify : Qt::AlignLeft;
        } else if (w == "plain") {
            flush();
            const Qt::Alignment a = g.align;
            const Dest d = g.dest;
            const int uc = g.uc;
            g = GroupState{};
            g.align = a, g.dest = d, g.uc = uc;
        } else if (w == "b" || w == "i" || w == "strike" || w == "ul" || w == "ulnone" || w == "fs" || w == "cf" ||
                   w == "cb" || w == "highlight") {
            flush();
            if (w == "b") g.bold = on;
            else if (w == "i") g.italic = on;
            else if (w == "strike") g.strike = on;
            else if (w == "ul") g.underline = on;
            else if (w == "ulnone") g.underline = false;
            else if (w == "fs" && hasParam) g.halfPoints = p;
            else if (w == "cf") g.fg = std::max(0, p);
            else g.bg = std::max(0, p);
        } else if (w == "emdash") text(QString(QChar(0x2014)));
        else if (w == "endash") text(QString(QChar(0x2013)));
        else if (w == "bullet") text(QString(QChar(0x2022)));
        else if (w == "lquote") text(QString(QChar(0x2018)));
        else if (w == "rquote") text(QString(QChar(0x2019)));
        else if (w == "ldblquote") text(QString(QChar(0x201C)));
        else if (w == "rdblquote") text(QString(QChar(0x201D)));
    }

    const QByteArray& m_b;
    QTextCursor m_cursor;
    std::vector<GroupState> m_stack;
    int m_overflow = 0;
    int m_codePage = 1252;
    int m_skipChars = 0;
    QByteArray m_pending;
    QMap<int, QString> m_fonts;
    int m_fontIndex = 0;
    QByteArray m_fontName;
    QList<QColor> m_colors;  // the table's entries; entry 0 is the default colour
    int m_r = 0, m_g = 0, m_b2 = 0;
    bool m_colorSet = false;
};

}  // namespace RtfDocumentParts

void RtfDocument::read(const QByteArray& bytes, QTextDocument& doc) {
    doc.clear();
    RtfDocumentParts::Reader r(bytes, doc);
    r.run();
}
