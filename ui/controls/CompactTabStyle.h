#pragma once
#include <QProxyStyle>

// Draws a tab strip's tabs with a narrow margin around picture and caption, so that a strip of
// many captioned tabs shows them all in one row where the usual margins would push the last
// ones out of sight.
class CompactTabStyle : public QProxyStyle {
public:
    // The one instance, owned by the application.
    static CompactTabStyle* instance();
    // The room left and right of a tab's picture and caption together, in pixels.
    static constexpr int kTabMargin = 8;

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;

private:
    CompactTabStyle() = default;
};
