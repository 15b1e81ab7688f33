#include "core/VbConvert.h"
#include "core/AppError.h"
#include <QLocale>
#include <cmath>
#include <limits>

namespace VbConvert {

namespace {
double vbNumber(const QString& text) {
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v)) throw AppError(13, QStringLiteral("Type mismatch"));
    return v;
}
}

bool CBool(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    return vbNumber(t) != 0;
}

qint32 CLng(const QString& text) {
    const double r = std::nearbyint(vbNumber(text));
    if (r < std::numeric_limits<qint32>::min() || r > std::numeric_limits<qint32>::max())
        throw AppError(6, QStringLiteral("Overflow"));
    return static_cast<qint32>(r);
}

}
