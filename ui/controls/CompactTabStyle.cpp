/*
 * Answers one pixel metric itself and passes the others to QProxyStyle.
 */
#include "ui/controls/CompactTabStyle.h"
#include <QApplication>

CompactTabStyle* CompactTabStyle::instance() {
    static CompactTabStyle* style = nullptr;
    if (!style) {
        style = new CompactTabStyle;
        // Ownership goes to qApp, so the application object has to exist before the first call.
        style->setParent(qApp);
    }
    return style;
}

int CompactTabStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    if (metric == PM_TabBarTabHSpace) return kTabMargin;
    return QProxyStyle::pixelMetric(metric, option, widget);
}
