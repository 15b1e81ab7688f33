/*
 * Paints a push button entirely by itself from stored settings, most of whose setters just store a
 * value and ask for a repaint. The layout methods build on each other: textRect reserves room for
 * a picture at one side, shownText drops the blanks that room replaces, and captionFont shrinks
 * the font until that text fits that rectangle. paintEvent then draws face, bevel, picture,
 * caption and focus frame in that order, each over the last.
 */
#include "ui/controls/PowerButton.h"
#include "core/StringTable.h"
#include "ui/controls/VbColor.h"
#include <QEnterEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace PowerButtonDetail {
// As an unsigned number this is too large for an int, so the cast gives the negative value that
// the int colour members can hold.
constexpr qint32 kButtonFace = static_cast<qint32>(0x8000000Fu);
constexpr int kPad = 4;
constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextWordWrap;
}
using namespace PowerButtonDetail;

// The button text holds the shown wording, so reading the caption translates it back; use text()
// for what the user sees.
QString PowerButton::Caption() const { return StringTable::original(text()); }

void PowerButton::Caption(const QString& caption) { setText(StringTable::shown(caption)); }

PowerButton::PowerButton(QWidget* parent)
    : QPushButton(parent), m_backColor(kButtonFace), m_frameColor(VbColor::kWindowBackground) {
    setAttribute(Qt::WA_Hover);
}

void PowerButton::Picture(const QPixmap& picture) {
    m_picture = picture;
    setIcon(picture.isNull() ? QIcon() : QIcon(picture));
    if (!picture.isNull()) setIconSize(picture.size());
    update();
}

void PowerButton::BackColor(int colour) {
    m_backColor = colour;
    update();
}
void PowerButton::LightColor(int colour) {
    m_lightColor = colour;
    update();
}
void PowerButton::FrameColor(int colour) {
    m_frameColor = colour;
    update();
}
void PowerButton::HotTrack(bool on) {
    m_hotTrack = on;
    update();
}
void PowerButton::ShowFocus(bool on) {
    m_showFocus = on;
    update();
}
void PowerButton::PictureHAlignment(int a) {
    m_pictureH = a;
    update();
}
void PowerButton::PictureVAlignment(int a) {
    m_pictureV = a;
    update();
}
void PowerButton::ButtonStyle(int style) {
    m_style = style;
    update();
}

QSize PowerButton::sizeHint() const {
    // The picture's width is added even when it is centred behind the caption. A 50 by 13 caption
    // with a 16 by 16 picture asks for 50 + 16 + 16 = 82 by 16 + 8 = 24.
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, shownText());
    return QSize(text.width() + m_picture.width() + 4 * kPad, std::max(text.height(), m_picture.height()) + 2 * kPad);
}

void PowerButton::enterEvent(QEnterEvent* e) {
    m_hovered = true;
    update();
    QPushButton::enterEvent(e);
}

void PowerButton::leaveEvent(QEvent* e) {
    m_hovered = false;
    update();
    QPushButton::leaveEvent(e);
}

// A flat face until the pointer is over it (with hot tracking), a raised bevel otherwise and a
// sunken one while pressed; the picture at its alignment and the caption centred over it.
// A picture at one side leaves the caption the rest of the face, wrapped to its width.
QRect PowerButton::textRect() const {
    QRect inner = rect().adjusted(kPad, 1, -kPad, -1);
    if (m_picture.isNull()) return inner;
    // On a button 100 wide the face runs from 4 to 95. A 16-pixel picture at the near side takes
    // 20, so the caption gets 24 to 95, a width of 72.
    const int taken = m_picture.width() + kPad;
    if (m_pictureH == Near) inner.setLeft(inner.left() + taken);
    else if (m_pictureH == Far) inner.setRight(inner.right() - taken);
    return inner;
}

QString PowerButton::shownText() const {
    // With no picture, or a centred one, no room is set aside beside the caption, so its leading
    // blanks stay.
    if (m_picture.isNull() || m_pictureH == Centre) return text();
    QString shown = text();
    qsizetype blanks = 0;
    while (blanks < shown.size() && shown.at(blanks) == QLatin1Char(' ')) ++blanks;
    return shown.mid(blanks);
}

int PowerButton::oneLineWidth() const {
    QString caption = shownText();
    caption.remove(QLatin1Char('&'));
    // Subtracting the text width from the button width leaves just the margins and picture room,
    // 28 in the case of a 100-pixel button with 72 for text, so the result does not depend on the
    // present width.
    return fontMetrics().horizontalAdvance(caption) + width() - textRect().width() + 1;
}

// The button's font, made smaller (down to 6 points) until the whole caption fits its place.
QFont PowerButton::captionFont() const {
    QFont f = font();
    const QRect r = textRect();
    const QString caption = shownText();
    if (caption.isEmpty() || r.width() <= 0 || r.height() <= 0) return f;
    // An 8.25-point font steps through 7.75, 7.25, 6.75 and 6.25 and ends at 6, which is returned
    // without measuring, so a very long caption can still overflow. A font already at or below 6
    // points is left as it is. The measuring uses the flags and rectangle that paintEvent draws
    // with; other ones would make the fit wrong.
    while (f.pointSizeF() > 6.0) {
        const QRect need = QFontMetrics(f).boundingRect(r, kCaptionFlags, caption);
        if (need.width() <= r.width() && need.height() <= r.height()) break;
        f.setPointSizeF(std::max(6.0, f.pointSizeF() - 0.5));
    }
    return f;
}

void PowerButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    const QColor face = VbColor::toColor(m_backColor);
    p.fillRect(r, face);
    // When this is false, the frame and both edges are skipped and only the plain face shows. A
    // checked button counts as pressed, so it stays sunken after the pointer leaves.
    const bool raised = !m_hotTrack || m_hovered || isDown() || isChecked();
    if (raised) {
        const QColor light = VbColor::toColor(m_lightColor);
        const QColor dark = face.darker(150);
        const bool sunken = isDown() || isChecked();
        p.setPen(VbColor::toColor(m_frameColor));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        // Swapping light and dark between the top-left and bottom-right edges is what makes the
        // face look pressed in.
        p.setPen(sunken ? dark : light);
        p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
        p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
        p.setPen(sunken ? light : dark);
        p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
        p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
    }
    const QRect inner = r.adjusted(kPad, kPad, -kPad, -kPad);
    if (!m_picture.isNull()) {
        const QSize s = m_picture.size();
        // QRect::right() is the last pixel inside, hence the + 1: with the inner face ending at
        // 95, a 16-pixel picture starts at 80 and covers 80 to 95.
        const int x = m_pictureH == Near ? inner.left() : m_pictureH == Far ? inner.right() - s.width() + 1 : inner.center().x() - s.width() / 2;
        const int y = m_pictureV == Near ? inner.top() : m_pictureV == Far ? inner.bottom() - s.height() + 1 : inner.center().y() - s.height() / 2;
        if (isEnabled()) p.drawPixmap(x, y, m_picture);
        else p.drawPixmap(x, y, QIcon(m_picture).pixmap(s, QIcon::Disabled));
    }
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.setFont(captionFont());
    p.drawText(textRect(), kCaptionFlags, shownText());
    if (m_showFocus && hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = r.adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}
