#pragma once
#include "core/cObject.h"
#include "search/NamePatterns.h"
#include <QString>

// The small helper every cFindFiles owns (made at its construction, released by its
// clearClass): the displayed-name rule, the name patterns, and later the proximity search and
// the dependency-file lookup.
class cFFUtil : public cObject {
public:
    cFFUtil();
    // The name with the one status prefix that applies: deleted before moved before renamed.
    static QString alterDisplayedFileName(const QString& name, bool deleted, bool moved, bool renamed);

    // True when the answer of the pattern match (1 a match, 0 none) equals findOrExclude
    // (1 find, 0 exclude); an empty spec is True. The last spec stays compiled.
    bool MatchSpec(const QString& fileName, const QString& spec, qint32 findOrExclude);
    // The same for a raw name against compiled patterns, as the walk calls it per file.
    static bool MatchSpec(QByteArrayView fileName, const NamePatterns& spec, qint32 findOrExclude) {
        if (spec.spec().isEmpty()) return true;
        return (spec.matches(fileName) ? 1 : 0) == findOrExclude;
    }

    // True when the two words start at most `distance` bytes apart at some occurrence in the file
    // (either order, ASCII letters without case); False when a word is missing or the file cannot
    // be read. The hits of both words are merged in one pass over the file.
    bool proximitySearch(const QString& fileName, const QString& word1, const QString& word2, qint32 distance);

private:
    NamePatterns m_lastSpec;
};
