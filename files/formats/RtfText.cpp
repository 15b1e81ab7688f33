#include "files/formats/RtfText.h"
#include "files/formats/AnsiText.h"
#include <QSet>
#include <algorithm>
#include <cctype>
#include <vector>

namespace {
struct RtfState {
    bool skip = false;
    bool pict = false;
    int uc = 1;
};

bool isSkippedDestination(const QByteArray& word) {
    static const QSet<QByteArray> names{"fonttbl", "colortbl", "stylesheet", "info", "header", "headerl", "headerr",
                                        "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "annotation",
                                        "fldinst", "filetbl", "listtable", "listoverridetable", "rsidtbl", "generator",
                                        "xmlnstbl", "themedata", "colorschememapping", "datastore", "latentstyles",
                                        "pgdsctbl", "objdata", "nonshppict", "revtbl", "bkmkstart", "bkmkend",
                                        "atnid", "atnauthor", "template", "userprops", "txe", "sp"};
    return names.contains(word);
}
}  // namespace

bool RtfText::looksLikeRtf(const QByteArray& bytes) { return bytes.startsWith("{\\rtf"); }

RtfText RtfText::parse(const QByteArray& bytes) {
    constexpr size_t kMaxDepth = 512;
    RtfText out;
    std::vector<RtfState> stack{RtfState{}};
    int codePage = 1252;
    QByteArray pending;  // bytes of the code page, decoded at the next other event
    int skipChars = 0;   // characters still to skip after a \u
    double pictH = 0, pictW = 0, scaleX = 100, scaleY = 100;
    auto flush = [&] {
        if (!pending.isEmpty()) out.text += AnsiText::decode(pending, codePage);
        pending.clear();
    };
    auto put = [&](const QString& s) {
        if (stack.back().skip) return;
        flush();
        out.text += s;
    };
    auto byte = [&](char c) {
        if (skipChars > 0) {
            --skipChars;
            return;
        }
        if (!stack.back().skip) pending += c;
    };
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const char c = bytes[i];
        if (c == '{') {
            if (stack.size() < kMaxDepth) stack.push_back(stack.back());
            ++i;
            continue;
        }
        if (c == '}') {
            if (stack.size() > 1) {
                const RtfState closed = stack.back();
                stack.pop_back();
                // The picture's group closes: its size counts unless a skipped group holds it.
                if (closed.pict && !stack.back().pict && !stack.back().skip)
                    out.pictures.append({pictH / 20.0 * scaleY / 100.0, pictW / 20.0 * scaleX / 100.0});
            }
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            byte(c);
            ++i;
            continue;
        }
        // A control symbol or word.
        if (i + 1 >= n) break;
        const char s = bytes[i + 1];
        if (!std::isalpha(static_cast<unsigned char>(s))) {
            i += 2;
            switch (s) {
            case '\\': case '{': case '}': byte(s); break;
            case '\'': {
                bool ok = false;
                const int v = bytes.mid(i, 2).toInt(&ok, 16);
                if (ok) byte(char(v));
                i += 2;
                break;
            }
            case '*': stack.back().skip = true; break;
            case '~': put(QString(QChar(0xA0))); break;
            case '_': put(QStringLiteral("-")); break;
            case '\r': case '\n': put(QStringLiteral("\r\n")); break;
            default: break;
            }
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && std::isalpha(static_cast<unsigned char>(bytes[j])) && j - i < 32) ++j;
        const QByteArray word = bytes.mid(i + 1, j - i - 1);
        bool hasParam = false;
        qint64 param = 0;
        qsizetype k = j;
        if (k < n && (bytes[k] == '-' || std::isdigit(static_cast<unsigned char>(bytes[k])))) {
            const bool negative = bytes[k] == '-';
            if (negative) ++k;
            while (k < n && std::isdigit(static_cast<unsigned char>(bytes[k])) && k - j < 12) param = param * 10 + (bytes[k++] - '0');
            if (negative) param = -param;
            hasParam = true;
        }
        if (k < n && bytes[k] == ' ') ++k;
        i = k;
        RtfState& st = stack.back();
        if (skipChars > 0 && word != "u") {
            --skipChars;  // a control word counts as one skipped character
            continue;
        }
        if (isSkippedDestination(word)) {
            flush();
            st.skip = true;
        } else if (word == "pict") {
            flush();
            st.pict = true;
            st.skip = true;
            pictH = pictW = 0;
            scaleX = scaleY = 100;
        } else if (word == "pichgoal") {
            pictH = double(param);
        } else if (word == "picwgoal") {
            pictW = double(param);
        } else if (word == "picscalex") {
            scaleX = double(param);
        } else if (word == "picscaley") {
            scaleY = double(param);
        } else if (word == "ansicpg" && hasParam) {
            flush();
            codePage = int(param);
        } else if (word == "uc" && hasParam) {
            st.uc = int(std::clamp<qint64>(param, 0, 16));
        } else if (word == "u" && hasParam) {
            put(QString(QChar(char16_t(param < 0 ? param + 65536 : param))));
            skipChars = st.skip ? 0 : st.uc;
        } else if (word == "par" || word == "sect" || word == "row") {
            put(QStringLiteral("\r\n"));
        } else if (word == "line") {
            put(QStringLiteral("\n"));
        } else if (word == "tab" || word == "cell") {
            put(QStringLiteral("\t"));
        } else if (word == "emdash") {
            put(QString(QChar(0x2014)));
        } else if (word == "endash") {
            put(QString(QChar(0x2013)));
        } else if (word == "bullet") {
            put(QString(QChar(0x2022)));
        } else if (word == "lquote") {
            put(QString(QChar(0x2018)));
        } else if (word == "rquote") {
            put(QString(QChar(0x2019)));
        } else if (word == "ldblquote") {
            put(QString(QChar(0x201C)));
        } else if (word == "rdblquote") {
            put(QString(QChar(0x201D)));
        }
    }
    flush();
    return out;
}
