#include "ui/Twips.h"
#include "ui/AutoLabel.h"
#include "ui/PowerButton.h"
#include "ui/WrappedButtonStyle.h"
#include <QCoreApplication>
#include <limits>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPoint>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace TwipsDetail {

// Captions are often given after a control is placed: a placed control is fitted again each
// time it is shown.
class ShowFitter : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType() && o->property("twipsPlaced").toBool())
            fitCaption(static_cast<QWidget*>(o));
        return false;
    }
};

void watchShows() {
    static ShowFitter* fitter = nullptr;
    if (fitter || !QCoreApplication::instance()) return;
    fitter = new ShowFitter;
    fitter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(fitter);
}

bool overlaps(int low, int high, int otherLow, int otherHigh) { return low < otherHigh && otherLow < high; }

// The free room on the control's row: to its left (inside the container) and to its right, up to
// the next control (a container still being designed has no final width yet).
std::pair<int, int> freeRoom(QWidget* w) {
    const QRect was = w->geometry();
    int left = was.left(), right = std::numeric_limits<int>::max();
    for (QObject* o : w->parentWidget()->children()) {
        auto* s = qobject_cast<QWidget*>(o);
        if (!s || s == w || s->isWindow() || isBackdrop(s) || (s->isHidden() && s->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            continue;
        const QRect g = s->geometry();
        if (!overlaps(g.top(), g.bottom() + 1, was.top(), was.bottom() + 1)) continue;
        if (g.right() < was.left()) left = std::min(left, was.left() - (g.right() + 1));
        if (g.left() > was.right()) right = std::min(right, g.left() - (was.right() + 1));
    }
    return {std::max(0, left), std::max(0, right)};
}

// How much wider a one-line label, check box or option button must be for its whole caption
// (negative: how much narrower it could be); 0 for other controls.
int shortfall(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->wordWrap() || !l->pixmap().isNull() || l->text().contains(QLatin1Char('\n')) || l->textFormat() == Qt::RichText ||
            (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
            return 0;
        return l->fontMetrics().horizontalAdvance(l->text()) - l->contentsRect().width();
    }
    auto* b = qobject_cast<QAbstractButton*>(w);
    const bool check = qobject_cast<QCheckBox*>(w), radio = qobject_cast<QRadioButton*>(w);
    if (!b || (!check && !radio) || b->text().isEmpty()) return 0;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    const QRect room = b->style()->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, b);
    QString text = b->text();
    text.remove(QLatin1Char('&'));
    return b->fontMetrics().horizontalAdvance(text) - room.width();
}

int missingWidth(QWidget* w) { return std::max(0, shortfall(w)); }

// Text drawn from the left: a left-aligned one-line label, a check box or an option button.
bool leftAligned(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w))
        return !(l->alignment() & (Qt::AlignHCenter | Qt::AlignRight)) && !l->wordWrap() && l->pixmap().isNull();
    return qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
}

}  // namespace TwipsDetail
using namespace TwipsDetail;

void fitCaption(QWidget* w) {
    QWidget* parent = w->parentWidget();
    if (!parent || w->isWindow()) return;
    w->ensurePolished();  // a style sheet's font counts
    // A one-line caption widens its control into the free room on its row; a centred one to both sides.
    const int dx = missingWidth(w);
    // A left-aligned one reaching past its container's or its window's right edge ends there where its caption still fits.
    const int edge = std::min(parent->width(), parent->mapFrom(w->window(), QPoint(w->window()->width(), 0)).x());
    if (const int over = w->geometry().right() + 1 - edge; dx == 0 && over > 0 && leftAligned(w) && w->x() < edge) {
        const int keep = std::max(w->width() - over, w->width() + shortfall(w));
        if (keep < w->width()) w->resize(keep, w->height());
        return;
    }
    if (dx > 0) {
        const auto [left, right] = freeRoom(w);
        auto* l = qobject_cast<QLabel*>(w);
        const int toLeft = l && (l->alignment() & Qt::AlignHCenter) ? std::min(left, dx / 2) : 0;
        const int toRight = std::min(right, dx - toLeft);
        w->setGeometry(w->geometry().adjusted(-toLeft, 0, toRight, 0));
        return;
    }
    auto* b = qobject_cast<PowerButton*>(w);
    // A command button's caption wider than one line wraps over the button's height.
    if (auto* push = qobject_cast<QPushButton*>(w); push && !b && push->style() != WrappedButtonStyle::instance())
        push->setStyle(WrappedButtonStyle::instance());
    if (!b || !parent || b->text().trimmed().isEmpty()) return;
    // A picture in the middle of a captioned button would be drawn over the caption: it goes to
    // the caption's left.
    if (!b->Picture().isNull() && b->PictureHAlignment() == PowerButton::Centre) b->PictureHAlignment(PowerButton::Near);
    // The caption wrapped beside it is as tall as it needs, where the room below is free.
    const QRect room = b->textRect();
    const int need = b->fontMetrics().boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, b->text()).height();
    if (need <= room.height()) return;
    const QRect longer = b->geometry().adjusted(0, 0, 0, need - room.height());
    const QRect strip(longer.left(), b->geometry().bottom() + 1, longer.width(), longer.height() - b->height());
    for (QObject* o : parent->children()) {
        auto* s = qobject_cast<QWidget*>(o);
        if (!s || s == b || s->isWindow() || isBackdrop(s) || (s->isHidden() && s->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            continue;
        if (s->geometry().intersects(strip)) return;
    }
    b->setGeometry(longer);
}

void moveTw(QWidget* w, int left, int top, int width, int height) {
    const int wpx = width < 0 ? w->width() : twipsToPixels(width);
    const int hpx = height < 0 ? w->height() : twipsToPixels(height);
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), wpx, hpx);
    if (!w->property("twipsPlaced").toBool()) {
        w->setProperty("twipsPlaced", true);
        // A label's caption given after the placing is fitted at once, before what is laid out from it.
        if (auto* l = qobject_cast<AutoLabel*>(w)) QObject::connect(l, &AutoLabel::captionChanged, l, [l] { fitCaption(l); });
    }
    watchShows();
    fitCaption(w);
}
void endBefore(QLabel* label, const QWidget* next) {
    const int room = leftTw(next) - leftTw(label) - 100;
    if (pixelsToTwips(label->fontMetrics().horizontalAdvance(label->text())) <= room) moveTw(label, leftTw(label), topTw(label), room);
}
int leftTw(const QWidget* w) { return pixelsToTwips(w->x()); }
int topTw(const QWidget* w) { return pixelsToTwips(w->y()); }
int widthTw(const QWidget* w) { return pixelsToTwips(w->width()); }
int heightTw(const QWidget* w) { return pixelsToTwips(w->height()); }

void backdrop(QWidget* w, bool on) { w->setProperty("backdrop", on); }
bool isBackdrop(const QWidget* w) { return w->property("backdrop").toBool(); }
