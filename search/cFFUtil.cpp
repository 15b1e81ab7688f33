#include "search/cFFUtil.h"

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
