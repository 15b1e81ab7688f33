/*
 * Reads switches from the settings store and turns their text into a Boolean, raising error 13 for
 * text that is neither.
 */
#include "shell/SettingFlags.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/cCommon.h"
#include <QLocale>
#include <cmath>
#include "core/ProcessContext.h"

namespace SettingFlags {

bool toBoolean(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    // "0.5" gives true and "0" false; "nan" and "inf" parse as numbers but are refused, as is an
    // empty text.
    if (!ok || !std::isfinite(v)) throw AppError::of(13);
    return v != 0;
}

bool isTrue(const QString& name) {
    const QString value = ProcessContext::common() ? ProcessContext::common()->RegDB_GetValue(name, QStringLiteral("False"))
                                           : QStringLiteral("False");
    return toBoolean(value);
}

}
