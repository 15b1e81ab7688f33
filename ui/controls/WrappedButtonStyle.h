#pragma once
#include <QProxyStyle>

// Draws a push button's caption wrapped over as many lines as the button is tall, its picture to
// the caption's left, as the forms' command buttons do; a caption that fits one line looks the same.
// A check box or option button given this style wraps its caption beside its box the same way.
class WrappedButtonStyle : public QProxyStyle {
public:
    // The one instance, owned by the application.
    static WrappedButtonStyle* instance();
    // Where the caption goes on a button drawn by this style, and the flags it is drawn with.
    static QRect captionRect(const QRect& contents, const QSize& iconSize, bool hasIcon);
    static constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override;

private:
    WrappedButtonStyle() = default;
};
