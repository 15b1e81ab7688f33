#include "search/cFFUtil.h"

cFFUtil::cFFUtil() : cObject(QStringLiteral("cFFUtil")) {}

QString cFFUtil::alterDisplayedFileName(const QString& name, bool deleted, bool moved, bool renamed) {
    if (deleted) return QStringLiteral("Deleted: ") + name;
    if (moved) return QStringLiteral("Moved: ") + name;
    if (renamed) return QStringLiteral("Renamed to: ") + name;
    return name;
}
