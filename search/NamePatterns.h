#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <vector>

// A list of file-name patterns compiled once for the many names of a walk. The list is written
// as the criteria write it ("*.DOC; *.XLS;"): patterns separated by ";", blanks around each
// dropped; "*" stands for any run of characters, "?" for one character, letter case is ignored,
// and a pattern ending in ".*" also matches a name without a dot (so "*.*" matches every name).
// Names are matched as raw bytes; a name or pattern with non-ASCII characters is compared by
// characters with Unicode case folding.
class NamePatterns {
public:
    NamePatterns() = default;
    explicit NamePatterns(const QString& spec);

    const QString& spec() const { return m_spec; }
    // True when the list holds no pattern (an empty text, or only separators and blanks).
    bool isEmpty() const { return m_patterns.empty(); }
    // True when at least one pattern matches the name.
    bool matches(QByteArrayView name) const;
    bool matches(const QString& name) const;

private:
    enum class Kind { All, Exact, Suffix, Prefix, General };
    struct Pattern {
        Kind kind = Kind::General;
        bool ascii = true;
        QByteArray folded;          // ASCII patterns: lower-cased bytes (without "*" for Suffix/Prefix)
        QList<uint> chars;          // the case-folded characters of the whole pattern
        bool dotStarTail = false;   // ends in ".*": a name without a dot may match without it
    };

    static Pattern compile(const QString& text);
    static bool matchAscii(const Pattern& p, QByteArrayView lowerName, bool nameHasDot);
    static bool matchChars(const Pattern& p, const QList<uint>& name, bool nameHasDot);
    // The answer of one pattern read off the name's bytes where they settle it alone.
    enum class Quick { No, Yes, Unsure };
    static Quick quickMatch(const Pattern& p, QByteArrayView name);

    QString m_spec;
    std::vector<Pattern> m_patterns;
};
