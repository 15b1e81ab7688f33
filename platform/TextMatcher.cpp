#include "platform/TextMatcher.h"
#include "platform/UniqueFd.h"
#include "platform/PathText.h"
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace TextMatcherDetail {

inline unsigned char folded(unsigned char c) { return static_cast<unsigned char>(c + (static_cast<unsigned char>(c - 'A') < 26u ? 32 : 0)); }

// A word as the scan looks for it: its first and last bytes pick the candidates, the bytes
// between confirm them. With `fold`, the word is folded and the content's bytes are compared as
// folded, so the content itself is never rewritten.
struct Needle {
    const unsigned char* w;
    size_t length;
    bool fold;
    unsigned char head, tail;
    // A folded lower-case letter also meets its upper case: the byte with bit 0x20 set.
    unsigned char headBit, tailBit;

    Needle(const char* word, size_t n, bool folding)
        : w(reinterpret_cast<const unsigned char*>(word)), length(n), fold(folding), head(w[0]), tail(w[n - 1]),
          headBit(caseBit(head)), tailBit(caseBit(tail)) {}
    unsigned char caseBit(unsigned char c) const { return fold && static_cast<unsigned char>(c - 'a') < 26u ? 0x20 : 0; }
    bool fits(const unsigned char* at) const {
        if ((at[0] | headBit) != head || (at[length - 1] | tailBit) != tail) return false;
        return inner(at);
    }
    bool inner(const unsigned char* at) const {
        for (size_t j = 1; j + 1 < length; ++j)
            if ((fold ? folded(at[j]) : at[j]) != w[j]) return false;
        return true;
    }
};

#if defined(__x86_64__) && defined(__GNUC__)
// Thirty-two places a step where the processor has AVX2; `i` is left at the first place not
// looked at.
__attribute__((target("avx2"))) const unsigned char* findWide(const unsigned char* h, size_t starts, size_t& i, const Needle& n) {
    const __m256i headV = _mm256_set1_epi8(static_cast<char>(n.head)), tailV = _mm256_set1_epi8(static_cast<char>(n.tail));
    const __m256i headBitV = _mm256_set1_epi8(static_cast<char>(n.headBit)), tailBitV = _mm256_set1_epi8(static_cast<char>(n.tailBit));
    for (; i + 32 <= starts; i += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(h + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(h + i + n.length - 1));
        auto fits = static_cast<unsigned int>(_mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(a, headBitV), headV),
                                                                                    _mm256_cmpeq_epi8(_mm256_or_si256(b, tailBitV), tailV))));
        for (; fits != 0; fits &= fits - 1) {
            const unsigned char* at = h + i + static_cast<size_t>(__builtin_ctz(fits));
            if (n.inner(at)) return at;
        }
    }
    return nullptr;
}

bool hasWide() {
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
}
#endif

// The first start in `hay` of `word` (folded, with `fold`). Candidates are the places where the
// word's first and last bytes both fit, many places a step where the processor can.
const char* find(const char* hay, size_t size, const char* word, size_t length, bool fold) {
    if (length == 0) return hay;
    if (length > size) return nullptr;
    const auto* h = reinterpret_cast<const unsigned char*>(hay);
    const Needle n(word, length, fold);
    const size_t starts = size - length + 1;
    size_t i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    if (starts >= 32 && hasWide())
        if (const unsigned char* at = findWide(h, starts, i, n)) return reinterpret_cast<const char*>(at);
#endif
#ifdef __SSE2__
    const __m128i headV = _mm_set1_epi8(static_cast<char>(n.head)), tailV = _mm_set1_epi8(static_cast<char>(n.tail));
    const __m128i headBitV = _mm_set1_epi8(static_cast<char>(n.headBit)), tailBitV = _mm_set1_epi8(static_cast<char>(n.tailBit));
    for (; i + 16 <= starts; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i + length - 1));
        auto fits = static_cast<unsigned int>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, headBitV), headV),
                                                                               _mm_cmpeq_epi8(_mm_or_si128(b, tailBitV), tailV))));
        for (; fits != 0; fits &= fits - 1) {
            const unsigned char* at = h + i + static_cast<size_t>(__builtin_ctz(fits));
            if (n.inner(at)) return reinterpret_cast<const char*>(at);
        }
    }
#endif
    for (; i < starts; ++i)
        if (n.fits(h + i)) return hay + i;
    return nullptr;
}

}

TextMatcher::TextMatcher(const QStringList& words, bool ignoreAsciiCase, bool utf16) : m_fold(ignoreAsciiCase) {
    for (const QString& w : words) {
        QByteArray bytes = w.toUtf8();
        fold(bytes.data(), bytes.size());
        m_keep = std::max(m_keep, bytes.size() - 1);
        m_words.append(bytes);
        QList<QByteArray> forms{bytes};
        if (utf16 && !w.isEmpty()) {
            QByteArray wide;
            for (const QChar c : w) {
                wide.append(static_cast<char>(c.unicode() & 0xFF));
                wide.append(static_cast<char>(c.unicode() >> 8));
            }
            fold(wide.data(), wide.size());
            m_keep = std::max(m_keep, wide.size() - 1);
            forms.append(wide);
        }
        m_forms.append(forms);
    }
    m_first.assign(static_cast<size_t>(m_words.size()), 0);
}

void TextMatcher::fold(char* data, qsizetype size) const {
    if (!m_fold) return;
    for (qsizetype i = 0; i < size; ++i) data[i] = static_cast<char>(TextMatcherDetail::folded(static_cast<unsigned char>(data[i])));
}

void TextMatcher::begin(Goal goal, qint64 start, qint64 distance) {
    m_goal = goal;
    m_distance = distance;
    m_windowSize = 0;  // the room stays for the next scan
    m_windowAt = std::max<qint64>(start, 1) - 1;
    std::fill(m_first.begin(), m_first.end(), 0);
    m_found = 0;
    m_last[0] = m_last[1] = 0;
    m_near = false;
    m_settled = m_words.isEmpty() || ((goal == Goal::Proximity || goal == Goal::ProximityToFirst) && m_words.size() < 2);
    for (const QByteArray& w : m_words)
        if (w.isEmpty()) m_settled = true;  // an empty word is never found
}

bool TextMatcher::met() const {
    switch (m_goal) {
    case Goal::Any: return m_found > 0;
    case Goal::Proximity:
    case Goal::ProximityToFirst: return m_near;
    case Goal::First:
    case Goal::All: return !m_words.isEmpty() && m_found == m_words.size();
    }
    return false;
}

void TextMatcher::scan(const char* w, qsizetype size, qsizetype bound) {
    if (m_goal == Goal::Proximity || m_goal == Goal::ProximityToFirst) {
        for (int k = 0; k < 2; ++k) {
            std::vector<qint64>& hits = m_hits[k];
            hits.clear();
            for (const QByteArray& word : m_forms[k]) {
                const qsizetype len = word.size();
                const qsizetype end = std::min(size, bound + len - 1);
                for (qsizetype from = 0; from + len <= end;) {
                    const char* at = TextMatcherDetail::find(w + from, static_cast<size_t>(end - from), word.constData(),
                                                             static_cast<size_t>(len), m_fold);
                    if (!at) break;
                    const qsizetype s = at - w;
                    hits.push_back(m_windowAt + s + 1);
                    from = s + 1;  // occurrences may overlap
                }
            }
            if (m_forms[k].size() > 1) std::sort(hits.begin(), hits.end());
        }
        // Both lists are in order: one merge pass, each hit compared with the nearest earlier
        // hit of the other word.
        size_t i = 0, j = 0;
        while (!m_near && (i < m_hits[0].size() || j < m_hits[1].size())) {
            const bool takeFirst = j >= m_hits[1].size() || (i < m_hits[0].size() && m_hits[0][i] <= m_hits[1][j]);
            const int k = takeFirst ? 0 : 1;
            const qint64 pos = takeFirst ? m_hits[0][i++] : m_hits[1][j++];
            const bool firstOfWord = m_first[static_cast<size_t>(k)] == 0;
            if (firstOfWord) {
                m_first[static_cast<size_t>(k)] = pos;
                ++m_found;
            }
            if (m_goal == Goal::ProximityToFirst) {
                // Word 1 counts at its first place only: the nearest earlier hit of word 0 is
                // measured against it, and then each later hit of word 0 until one lies too far.
                if (k == 1 && firstOfWord) {
                    if (m_last[0] > 0 && pos - m_last[0] <= m_distance) m_near = true;
                } else if (k == 0 && m_first[1] > 0) {
                    if (pos - m_first[1] <= m_distance) m_near = true;
                    else m_settled = true;  // every later hit lies farther still
                } else if (k == 0) {
                    m_last[0] = pos;
                }
                if (m_settled) break;
                continue;
            }
            const qint64 other = m_last[1 - k];
            if (other > 0 && pos - other <= m_distance) m_near = true;
            m_last[k] = pos;
        }
        if (m_near) m_settled = true;
        return;
    }
    for (int k = 0; k < m_words.size(); ++k) {
        if (m_first[static_cast<size_t>(k)] != 0) continue;
        qint64 best = 0;
        for (const QByteArray& word : m_forms[k]) {
            const qsizetype len = word.size();
            const qsizetype end = std::min(size, bound + len - 1);
            if (end < len) continue;
            const char* at = TextMatcherDetail::find(w, static_cast<size_t>(end), word.constData(), static_cast<size_t>(len), m_fold);
            if (!at) continue;
            const qint64 pos = m_windowAt + (at - w) + 1;
            if (best == 0 || pos < best) best = pos;
        }
        if (best == 0) continue;
        m_first[static_cast<size_t>(k)] = best;
        ++m_found;
        if (m_goal == Goal::Any) {
            m_settled = true;
            return;
        }
    }
    if (m_found == m_words.size()) m_settled = true;
}

bool TextMatcher::feed(const char* data, qsizetype size) {
    if (m_settled || size <= 0) return !m_settled;
    if (size <= 2 * m_keep) {
        std::memcpy(room(size), data, static_cast<size_t>(size));
        m_windowSize += size;
        return scanAppended();
    }
    // A larger block is scanned where it lies: only its seam with the kept tail is copied, and
    // its own last `keep` bytes kept.
    const qsizetype tail = m_windowSize;
    // No seam for a one-byte word: the window may then have no storage at all.
    if (m_keep > 0) std::memcpy(room(m_keep), data, static_cast<size_t>(m_keep));
    m_windowSize += m_keep;
    if (tail > 0) scan(m_window.data(), m_windowSize, tail);
    if (m_settled) return false;
    m_windowAt += tail;
    scan(data, size, size - m_keep);
    if (m_settled) return false;
    m_windowAt += size - m_keep;
    if (m_keep > 0) std::memcpy(m_window.data(), data + size - m_keep, static_cast<size_t>(m_keep));
    m_windowSize = m_keep;
    return true;
}

char* TextMatcher::room(qsizetype size) {
    // Grown, never shrunk: one matcher reads file after file into the same storage.
    if (static_cast<size_t>(m_windowSize + size) > m_window.size()) m_window.resize(static_cast<size_t>(m_windowSize + size));
    return m_window.data() + m_windowSize;
}

bool TextMatcher::scanAppended() {
    // Hits starting in the last `keep` bytes may run on into the next block: they wait for it.
    const qsizetype bound = m_windowSize - m_keep;
    if (bound <= 0) return true;
    scan(m_window.data(), m_windowSize, bound);
    if (m_settled) return false;
    m_windowAt += bound;
    m_windowSize -= bound;
    std::memmove(m_window.data(), m_window.data() + bound, static_cast<size_t>(m_windowSize));
    return true;
}

void TextMatcher::finish() {
    if (m_settled || m_windowSize == 0) return;
    scan(m_window.data(), m_windowSize, m_windowSize);
    m_windowAt += m_windowSize;
    m_windowSize = 0;
}

void TextMatcher::skip(qint64 size) {
    if (m_settled || size <= 0) return;
    finish();
    m_windowAt += size;
}

int TextMatcher::scanFile(const QString& path) { return scanFile(PathText::encode(path)); }

int TextMatcher::scanFile(const QByteArray& path) { return scanFileAt(AT_FDCWD, path.constData()); }

int TextMatcher::scanFileAt(int dirFd, const char* name, struct stat* seen) {
    // Opening never blocks (a FIFO swapped in for the file) and fstat refuses anything but a
    // regular file before a byte is read. No mapping: a file cut short meanwhile would fault.
    UniqueFd fd(::openat(dirFd, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) return errno;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return errno;
    if (seen) *seen = st;
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISREG(st.st_mode)) return EINVAL;
    // Blocks are read straight into the window behind the kept tail: no copy of the block.
    qint64 at = m_windowAt;
    const bool sparse = st.st_blocks * 512 < st.st_size;
    auto readRange = [&](qint64 end) -> int {
        while (at < end && !m_settled) {
            const qsizetype want = static_cast<qsizetype>(std::min<qint64>(kBlock, end - at));
            const ssize_t n = ::pread(fd.get(), room(want), static_cast<size_t>(want), at);
            if (n < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            if (n == 0) return -1;  // the file ended early
            at += n;
            m_windowSize += n;
            scanAppended();
            // A short read ending just at the size seen on opening is the end: no further read
            // to learn it (a file that grew, or a pseudo-file of no size, is read on to the end).
            if (n < want && at == st.st_size) return -1;
        }
        return 0;
    };
    if (!sparse) {
        const int r = readRange(std::numeric_limits<qint64>::max());
        if (r > 0) return r;
    } else {
        while (!m_settled) {
            const off_t data = ::lseek(fd.get(), at, SEEK_DATA);
            if (data < 0) break;  // nothing but a hole to the end
            skip(data - at);
            at = data;
            const off_t hole = ::lseek(fd.get(), data, SEEK_HOLE);
            const int r = readRange(hole < 0 ? std::numeric_limits<qint64>::max() : static_cast<qint64>(hole));
            if (r > 0) return r;
            if (r < 0) break;
        }
    }
    finish();
    return 0;
}

qint64 TextMatcher::findInFile(const QString& path, const QString& text, qint64 start, bool ignoreAsciiCase, int& error) {
    error = 0;
    if (text.isEmpty()) return 0;
    TextMatcher matcher(QStringList{text}, ignoreAsciiCase);
    matcher.begin(Goal::First, start);
    error = matcher.scanFile(path);
    if (error != 0) return -1;
    return matcher.first(0);
}
