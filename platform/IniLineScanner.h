#pragma once
#include <QByteArray>
#include <algorithm>
#include <cstring>

// One line splitter for the settings file and the INI outline: CR, LF and CR LF end a line.
// Walks the lines of a file's bytes: each line's start, length and break. The next CR and the
// next LF are remembered, so each byte is searched once.
class IniLineScanner {
public:
    IniLineScanner(const QByteArray& bytes, qsizetype from)
        : m_d(bytes.constData()), m_n(bytes.size()), m_pos(from), m_cr(-1), m_lf(-1) {}
    template <typename Eol>
    bool next(qsizetype* start, qsizetype* length, Eol* eol, Eol none, Eol cr, Eol lf, Eol crlf) {
        if (m_pos >= m_n) return false;
        if (m_cr < m_pos) m_cr = find('\r');
        if (m_lf < m_pos) m_lf = find('\n');
        const qsizetype end = std::min(m_cr, m_lf);
        *start = m_pos;
        *length = end - m_pos;
        if (end >= m_n) {
            *eol = none;
            m_pos = m_n;
        } else if (end == m_cr && m_lf == end + 1) {
            *eol = crlf;
            m_pos = end + 2;
        } else {
            *eol = end == m_cr ? cr : lf;
            m_pos = end + 1;
        }
        return true;
    }

private:
    qsizetype find(char c) const {
        const void* at = std::memchr(m_d + m_pos, c, static_cast<size_t>(m_n - m_pos));
        return at ? static_cast<const char*>(at) - m_d : m_n;
    }
    const char* m_d;
    qsizetype m_n, m_pos, m_cr, m_lf;
};
