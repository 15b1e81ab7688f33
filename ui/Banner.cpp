/*
 * The name font is built afresh on each call, and the colours are read from the session options at
 * the time of the call, so changed options show on a strip only after another dress().
 */
#include "ui/Banner.h"
#include "core/ProcessContext.h"
#include "core/cSessionOptions.h"
#include "ui/controls/VbColor.h"
#include <QWidget>

QFont Banner::nameFont() {
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    return f;
}

void Banner::dress(QWidget* strip, QWidget* name) {
    const cSessionOptions* options = ProcessContext::sessionOptions();
    if (!options) return;
    VbColor::setBackColor(strip, VbColor::toColor(options->backgroundRGB()));
    const QColor text = VbColor::toColor(options->standardTextColor());
    VbColor::setForeColor(strip, text);
    if (name) VbColor::setForeColor(name, text);
    strip->update();
}
