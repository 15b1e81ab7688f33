#include "search/cFFUtil.h"
#include "platform/TextMatcher.h"

cFFUtil::cFFUtil() : cObject(QStringLiteral("cFFUtil")) {}

QString cFFUtil::alterDisplayedFileName(const QString& name, bool deleted, bool moved, bool renamed) {
    if (deleted) return QStringLiteral("Deleted: ") + name;
    if (moved) return QStringLiteral("Moved: ") + name;
    if (renamed) return QStringLiteral("Renamed to: ") + name;
    return name;
}

bool cFFUtil::MatchSpec(const QString& fileName, const QString& spec, qint32 findOrExclude) {
    if (spec.isEmpty()) return true;
    if (m_lastSpec.spec() != spec) m_lastSpec = NamePatterns(spec);
    return (m_lastSpec.matches(fileName) ? 1 : 0) == findOrExclude;
}

bool cFFUtil::proximitySearch(const QString& fileName, const QString& word1, const QString& word2, qint32 distance) {
    if (word1.isEmpty() || word2.isEmpty()) return false;
    TextMatcher matcher(QStringList{word1, word2}, true);
    matcher.begin(TextMatcher::Goal::Proximity, 1, distance);
    if (matcher.scanFile(fileName) != 0) return false;
    return matcher.met();
}
