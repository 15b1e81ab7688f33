#include "core/VbConvert.h"
#include "core/AppError.h"
#include <QLocale>
#include <cmath>
#include <limits>

namespace VbConvert {

namespace {
double vbNumber(const QString& text, const QString& source) {
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v)) throw AppError::of(13, source);
    return v;
}

template <typename T>
T vbWhole(const QString& text, const QString& source) {
    const double r = std::nearbyint(vbNumber(text, source));
    if (r < std::numeric_limits<T>::min() || r > std::numeric_limits<T>::max())
        throw AppError::of(6, source);
    return static_cast<T>(r);
}
}

bool CBool(const QString& text, const QString& source) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    return vbNumber(t, source) != 0;
}

qint16 CInt(const QString& text, const QString& source) { return vbWhole<qint16>(text, source); }

qint32 CLng(const QString& text, const QString& source) { return vbWhole<qint32>(text, source); }

}
