/*
 * Turns a list of name patterns into compiled records once, then tests many names against them.
 * Each pattern carries a kind that picks the cheapest test, plus a lower-cased byte form for ASCII
 * names and a case-folded character form for other names. A name first goes through a pass over
 * its raw bytes; only when a pattern stays unsure there is the name lower-cased as bytes or
 * decoded and folded. Matching changes no member.
 */
#include "search/NamePatterns.h"
#include "platform/PathText.h"
#include <QFile>
#include <QVarLengthArray>

namespace NamePatternsDetail {

inline char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool isAscii(QByteArrayView bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Wildcard match of a whole sequence: "*" any run, "?" one element. The last "*" is the only
// backtracking point, which is enough because a later "*" can absorb whatever an earlier
// one would have.
template <typename P, typename N>
bool wildcard(const P* pat, qsizetype plen, const N* name, qsizetype nlen) {
    qsizetype p = 0, n = 0, starP = -1, starN = 0;
    while (n < nlen) {
        // The star test comes before the literal one, so a "*" in the pattern stays a wildcard
        // even when the name holds a "*" at that place.
        if (p < plen && pat[p] == P('*')) {
            starP = p++;
            starN = n;
        } else if (p < plen && (pat[p] == P('?') || static_cast<uint>(pat[p]) == static_cast<uint>(name[n]))) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            // Lets the last star take one element more and retries behind it. "*ab" on "aab": "a"
            // matches, "b" meets the second "a", so the star takes the first "a" and "ab" then
            // fits the rest.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < plen && pat[p] == P('*')) ++p;
    return p == plen;
}

// UCS-4 gives one element per code point, so "?" takes one character even where QString holds a
// surrogate pair.
QList<uint> foldedChars(const QString& text) { return text.toCaseFolded().toUcs4(); }

}

NamePatterns::NamePatterns(const QString& spec) : m_spec(spec) {
    for (const QString& part : spec.split(QLatin1Char(';'))) {
        const QString t = part.trimmed();
        if (!t.isEmpty()) m_patterns.push_back(compile(t));
    }
}

NamePatterns::Pattern NamePatterns::compile(const QString& text) {
    using namespace NamePatternsDetail;
    Pattern p;
    // Filled for ASCII patterns too, since a non-ASCII name is compared with every pattern by
    // characters. This and dotStarTail must be set before the early return below.
    p.chars = foldedChars(text);
    p.dotStarTail = text.endsWith(QLatin1String(".*"));
    const QByteArray utf8 = text.toUtf8();
    p.ascii = isAscii(utf8);
    // A non-ASCII pattern stays General with empty folded bytes, so it may only be given to
    // matchChars.
    if (!p.ascii) return p;
    QByteArray lower(utf8.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < utf8.size(); ++i) lower[i] = lowerAscii(utf8[i]);
    const bool hasQuestion = lower.contains('?');
    const qsizetype stars = lower.count('*');
    // Relies on the constructor dropping empty texts: with no characters, zero stars would equal
    // the size and the pattern would match every name.
    if (stars == lower.size() || lower == "*.*") {
        p.kind = Kind::All;
    } else if (!hasQuestion && stars == 0) {
        p.kind = Kind::Exact;
        p.folded = lower;
    } else if (!hasQuestion && stars == 1 && lower.startsWith('*') && !p.dotStarTail) {
        p.kind = Kind::Suffix;
        p.folded = lower.mid(1);
    } else if (!hasQuestion && stars == 1 && lower.endsWith('*') && !p.dotStarTail) {
        // A ".*" tail is kept out of this kind: "readme.*" must also match "readme", which the
        // prefix "readme." would refuse, so it becomes General.
        p.kind = Kind::Prefix;
        p.folded = lower.left(lower.size() - 1);
    } else {
        p.kind = Kind::General;
        p.folded = lower;
    }
    return p;
}

// Needs an ASCII pattern and a name already lower-cased, because the bytes are compared as they
// are.
bool NamePatterns::matchAscii(const Pattern& p, QByteArrayView n, bool nameHasDot) {
    using namespace NamePatternsDetail;
    switch (p.kind) {
    case Kind::All: return true;
    case Kind::Exact: return n == QByteArrayView(p.folded);
    case Kind::Suffix: return n.endsWith(QByteArrayView(p.folded));
    case Kind::Prefix: return n.startsWith(QByteArrayView(p.folded));
    case Kind::General: break;
    }
    if (wildcard(p.folded.constData(), p.folded.size(), n.data(), n.size())) return true;
    // Second try without the last two bytes: "readme.*" is cut to "readme", and only for a name
    // without a dot.
    return p.dotStarTail && !nameHasDot && wildcard(p.folded.constData(), p.folded.size() - 2, n.data(), n.size());
}

bool NamePatterns::matchChars(const Pattern& p, const QList<uint>& n, bool nameHasDot) {
    using namespace NamePatternsDetail;
    if (p.kind == Kind::All) return true;
    if (wildcard(p.chars.constData(), p.chars.size(), n.constData(), n.size())) return true;
    return p.dotStarTail && !nameHasDot && wildcard(p.chars.constData(), p.chars.size() - 2, n.constData(), n.size());
}

// ASCII bytes are characters of their own and fold to their lower case whatever stands around
// them, so a fixed head or tail of ASCII bytes answers without folding the whole name. Other
// bytes there (one of a character that may fold to ASCII, say) leave it to the full test.
NamePatterns::Quick NamePatterns::quickMatch(const Pattern& p, QByteArrayView name) {
    using namespace NamePatternsDetail;
    if (!p.ascii) return Quick::Unsure;
    if (p.kind == Kind::All) return Quick::Yes;
    if (p.kind != Kind::Suffix && p.kind != Kind::Prefix) return Quick::Unsure;
    const qsizetype n = p.folded.size();
    // Also keeps the reads below inside the name, as the fixed text is laid over its first or last
    // n bytes.
    if (name.size() < n) return Quick::Unsure;
    const char* bytes = p.kind == Kind::Suffix ? name.data() + (name.size() - n) : name.data();
    // A mismatch does not end the loop, because a later non-ASCII byte must still turn the answer
    // into Unsure. The Kelvin sign folds to "k", so "*.bak" can match a name that ends in it.
    bool same = true;
    for (qsizetype i = 0; i < n; ++i) {
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) return Quick::Unsure;
        same = same && lowerAscii(bytes[i]) == p.folded[i];
    }
    return same ? Quick::Yes : Quick::No;
}

bool NamePatterns::matches(QByteArrayView name) const {
    using namespace NamePatternsDetail;
    if (m_patterns.empty()) return false;
    bool unsure = false;
    for (const Pattern& p : m_patterns) {
        const Quick q = quickMatch(p, name);
        if (q == Quick::Yes) return true;
        unsure = unsure || q == Quick::Unsure;
    }
    // When every pattern answered No from the bytes, the name is refused without being copied or
    // folded.
    if (!unsure) return false;
    const bool hasDot = name.contains('.');
    if (isAscii(name)) {
        QVarLengthArray<char, 256> lower(name.size());
        for (qsizetype i = 0; i < name.size(); ++i) lower[i] = lowerAscii(name[i]);
        const QByteArrayView n(lower.constData(), lower.size());
        for (const Pattern& p : m_patterns) {
            // A non-ASCII pattern can still match an ASCII name, since its characters may fold to
            // ASCII; Latin-1 decoding is exact for such a name.
            if (p.ascii ? matchAscii(p, n, hasDot) : matchChars(p, foldedChars(QString::fromLatin1(name)), hasDot))
                return true;
        }
        return false;
    }
    const QList<uint> chars = foldedChars(PathText::decode(name.toByteArray()));
    for (const Pattern& p : m_patterns)
        if (matchChars(p, chars, hasDot)) return true;
    return false;
}

// The encoded bytes are a temporary that lives until the call has returned, which is as long as
// the view is used.
bool NamePatterns::matches(const QString& name) const { return matches(QByteArrayView(PathText::encode(name))); }
