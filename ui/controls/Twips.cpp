#include "ui/controls/Twips.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/WrappedButtonStyle.h"
#include <QRegularExpression>
#include <algorithm>
#include <QCoreApplication>
#include <cmath>
#include <limits>
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDynamicPropertyChangeEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace TwipsDetail {

// Captions are often given after a control is placed: a placed control is fitted again each
// time it is shown, and a placed label each time its caption is set.
class Fitter : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType() && o->property("twipsPlaced").toBool()) {
            auto* w = static_cast<QWidget*>(o);
            fitCaption(w);
            refitCaptionsUnder(w, w->geometry());
        } else if (e->type() == QEvent::DynamicPropertyChange && o->isWidgetType() &&
                   static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == "twipsHeight") {
            track(static_cast<QWidget*>(o));
        }
        return false;
    }
    void captionChanged() {
        if (auto* w = qobject_cast<QWidget*>(sender())) fitCaption(w);
    }
    // The picture buttons that hold room they lengthened into, whoever marked them (a clone
    // copies its template's mark): placing a control looks at these, not at every sibling.
    QList<QPointer<QWidget>> lengthened;

private:
    void track(QWidget* w) {
        lengthened.removeIf([](const QPointer<QWidget>& p) { return p.isNull(); });
        const bool holds = w->property("twipsHeight").isValid();
        if (holds == lengthened.contains(w)) return;
        if (holds) lengthened << w;
        else lengthened.removeOne(w);
    }
};

Fitter* fitter() {
    static Fitter* fitter = nullptr;
    if (fitter || !QCoreApplication::instance()) return fitter;
    fitter = new Fitter;
    fitter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(fitter);
    return fitter;
}

// Marks the ground of a cover as backdrops while the cover shows.
class CoverWatch : public QObject {
public:
    CoverWatch(QWidget* cover, const QList<QWidget*>& ground) : QObject(cover) {
        for (QWidget* g : ground)
            if (g) m_ground << g;
        cover->installEventFilter(this);
        mark(cover->isVisible());
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show || e->type() == QEvent::Hide) mark(e->type() == QEvent::Show);
        return false;
    }

private:
    void mark(bool on) {
        for (const QPointer<QWidget>& g : m_ground)
            if (g) backdrop(g, on);
    }
    QList<QPointer<QWidget>> m_ground;
};

bool overlaps(int low, int high, int otherLow, int otherHigh) { return low < otherHigh && otherLow < high; }

// The siblings a control must not cover: shown or still to be shown, and no backdrop.
QList<QWidget*> standing(const QWidget* w) {
    QList<QWidget*> out;
    for (QObject* o : w->parentWidget()->children()) {
        auto* s = qobject_cast<QWidget*>(o);
        if (!s || s == w || s->isWindow() || isBackdrop(s) || (s->isHidden() && s->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            continue;
        out << s;
    }
    return out;
}

int spareWidth(const QWidget* s);

// The free room on the row of a control at `was`: to its left (inside the container) and to its
// right, up to the next control (a container still being designed has no final width yet). A
// neighbour whose one-line caption leaves part of its box empty gives that part up when it is
// fitted in turn.
std::pair<int, int> freeRoom(QWidget* w, const QRect& was) {
    int left = was.left(), right = std::numeric_limits<int>::max();
    for (QWidget* s : standing(w)) {
        const QRect g = s->geometry();
        if (!overlaps(g.top(), g.bottom() + 1, was.top(), was.bottom() + 1)) continue;
        if (g.right() < was.left()) left = std::min(left, was.left() - (g.right() + 1) + spareWidth(s));
        if (g.left() > was.right()) right = std::min(right, g.left() - (was.right() + 1) + spareWidth(s));
    }
    return {std::max(0, left), std::max(0, right)};
}

bool plainLabel(const QLabel* l) {
    return l->pixmap().isNull() && l->textFormat() != Qt::RichText && !(l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
}
bool oneLine(const QLabel* l) { return !l->wordWrap() && !l->text().contains(QLatin1Char('\n')); }

// Labels, check boxes and option buttons: their caption is what they show, and they are fitted
// from where they were placed.
bool fittedFromPlace(const QWidget* w) {
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
}
bool captioned(const QWidget* w) {
    auto* l = qobject_cast<const QLabel*>(w);
    return l ? plainLabel(l) : fittedFromPlace(w);
}

QString captionOf(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    QString text = static_cast<const QAbstractButton*>(w)->text();
    text.remove(QLatin1Char('&'));
    return text;
}

// The room a caption has when its control is `r`.
QRect captionRoom(const QWidget* w, const QRect& r) {
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        const QRect c = l->contentsRect();
        const int m = l->margin();
        return QRect(0, 0, r.width() - (l->width() - c.width()) - 2 * m, r.height() - (l->height() - c.height()) - 2 * m);
    }
    auto* b = static_cast<const QAbstractButton*>(w);
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.rect = QRect(QPoint(0, 0), r.size());
    opt.text = b->text();
    return b->style()->subElementRect(qobject_cast<const QCheckBox*>(w) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                                      &opt, b);
}

// What the caption needs: one line, or wrapped in `width`. Line breaks that end the caption of a
// label written from its top draw nothing below its last line: they need no room.
QSize captionNeed(const QWidget* w, int width) {
    const QFontMetrics& fm = w->fontMetrics();
    QString text = captionOf(w);
    auto* l = qobject_cast<const QLabel*>(w);
    if (!l || oneLine(l)) return QSize(fm.horizontalAdvance(text), fm.height());
    if (l->alignment() & Qt::AlignTop)
        while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))) text.chop(1);
    return fm.boundingRect(QRect(0, 0, width, 100000), l->wordWrap() ? Qt::TextWordWrap : Qt::TextExpandTabs, text).size();
}

// The part of a one-line label's, check box's or option button's box its caption leaves empty.
int spareWidth(const QWidget* s) {
    if (!captioned(s) || !fittedFromPlace(s) || captionOf(s).trimmed().isEmpty()) return 0;
    if (auto* l = qobject_cast<const QLabel*>(s); l && !oneLine(l)) return 0;
    return std::max(0, captionRoom(s, s->geometry()).width() - captionNeed(s, 0).width());
}

// The whole caption shows when the control is `r`.
bool captionFits(const QWidget* w, const QRect& r) {
    const QRect room = captionRoom(w, r);
    const QSize need = captionNeed(w, room.width());
    return need.width() <= room.width() && need.height() <= room.height() + 1;
}

// A captioned control placed at `r` gives up the part of its box outside its container and the
// part each sibling stands on (below it, else right of it a little apart, else above it, else
// left of it) where its whole caption still fits.
QRect clearOfSiblings(const QWidget* w, QRect r) {
    // The container may itself reach past its window's edge: what lies beyond shows nowhere.
    const QWidget* parent = w->parentWidget();
    const QWidget* window = w->window();
    const QRect bounds = QRect(QPoint(0, 0), parent->size()) & QRect(parent->mapFrom(window, QPoint(0, 0)), window->size());
    const QRect inside = r & bounds;
    if (inside.isValid() && inside.topLeft() == r.topLeft() && captionFits(w, inside)) r = inside;
    if (captionOf(w).trimmed().isEmpty()) return r;
    const int gap = twipsToPixels(100);
    for (QWidget* s : standing(w)) {
        const QRect g = s->geometry();
        if (!g.intersects(r)) continue;
        QRect shorter = r, narrower = r, touching = r, lower = r, later = r;
        shorter.setBottom(g.top() - 1);
        narrower.setRight(g.left() - gap - 1);
        touching.setRight(g.left() - 1);
        lower.setTop(g.bottom() + 1);
        later.setLeft(g.right() + 1);
        if (g.top() > r.top() && captionFits(w, shorter)) r = shorter;
        else if (g.left() > r.left() + gap && captionFits(w, narrower)) r = narrower;
        else if (g.left() > r.left() && captionFits(w, touching)) r = touching;
        else if (g.top() <= r.top() && g.bottom() < r.bottom() && captionFits(w, lower)) r = lower;
        else if (g.left() <= r.left() && g.right() < r.right() && captionFits(w, later)) r = later;
    }
    return r;
}

// Where a control was placed: a captioned one keeps the room it was placed in, whatever it was
// fitted to; one moved by other code since its last fitting is placed where it is. A wrapped
// label that sized itself to a new caption or font kept the width it was fitted to, not the one
// it was placed at: it stays placed where it was, as tall as its caption is at that width.
QRect placedRect(const QWidget* w) {
    const QVariant fitted = w->property("twipsFitted"), placed = w->property("twipsRect");
    if (!fitted.isValid() || !placed.isValid()) return w->geometry();
    const QRect f = fitted.toRect(), g = w->geometry(), p = placed.toRect();
    if (f == g) return p;
    auto* l = qobject_cast<const AutoLabel*>(w);
    if (l && l->autoSize() && l->wordWrap() && g.topLeft() == f.topLeft() && g.width() == f.width())
        return QRect(p.topLeft(), QSize(p.width(), l->fittedHeight(p.width())));
    return g;
}

// Nothing else stands on `strip`.
bool freeStrip(const QWidget* w, const QRect& strip) {
    for (QWidget* s : standing(w))
        if (s->geometry().intersects(strip)) return false;
    return true;
}

// A check box or option button lower than its caption's line grows to it, downward into free
// room, else upward.
QRect tallEnough(const QWidget* w, const QRect& r) {
    const int dy = w->fontMetrics().height() - captionRoom(w, r).height();
    if (dy <= 1 || captionOf(w).isEmpty()) return r;
    if (freeStrip(w, QRect(r.left(), r.bottom() + 1, r.width(), dy))) return r.adjusted(0, 0, 0, dy);
    if (r.top() >= dy && freeStrip(w, QRect(r.left(), r.top() - dy, r.width(), dy))) return r.adjusted(0, -dy, 0, 0);
    return r;
}

// The room right of a control up to its container's inner edge: what lies over the container's
// frame or past it is not seen whole.
int roomToContainerEdge(const QWidget* w, const QRect& at) {
    const QWidget* parent = w->parentWidget();
    // A picture box draws its single border inside its own edge.
    const int border = parent->property("borderStyle").toInt() != 0 ? 1 : 0;
    return std::max(0, parent->contentsRect().right() - border - at.right());
}

// A check box or option button that cannot widen to its caption's line wraps the caption over
// its height, as the forms' do, where the wrapped lines fit it.
bool wrapWithin(QAbstractButton* b, const QRect& r) {
    if (!qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b)) return false;
    const QRect room = captionRoom(b, r);
    const QSize need = b->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, captionOf(b)).size();
    if (need.width() > room.width() || need.height() > room.height() + 1) return false;
    if (b->style() != WrappedButtonStyle::instance()) b->setStyle(WrappedButtonStyle::instance());
    return true;
}

// How much wider a one-line label, check box or option button must be for its whole caption.
int missingWidth(const QWidget* w, const QRect& at) {
    if (!captioned(w) || captionOf(w).isEmpty()) return 0;
    if (auto* l = qobject_cast<const QLabel*>(w); l && !oneLine(l)) return 0;
    return std::max(0, captionNeed(w, 0).width() - captionRoom(w, at).width());
}

// A command button wraps its caption between words, never inside one: a word wider than the
// button widens it, to both sides, into the free room on its row.
void widenToLongestWord(QPushButton* b) {
    QString text = b->text();
    text.remove(QLatin1Char('&'));
    // Words are laid out in fractions of a pixel: a word in whole pixels can lack one.
    int longest = 0;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QFontMetricsF metrics(b->font());
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts))
        longest = std::max(longest, static_cast<int>(std::ceil(metrics.horizontalAdvance(word))));
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    const int dx = longest - WrappedButtonStyle::captionRect(contents, b->iconSize(), !b->icon().isNull()).width();
    if (dx <= 0) return;
    const auto [left, right] = freeRoom(b, b->geometry());
    const int toLeft = std::min(left, dx / 2);
    const int toRight = std::min(right, dx - toLeft);
    const int more = std::min(left - toLeft, dx - toLeft - toRight);
    b->setGeometry(b->geometry().adjusted(-(toLeft + more), 0, toRight, 0));
}

// The widest text a date field shows in its form: the longest month and weekday names, two-digit
// days. A number field's text as it stands.
QString widestText(const QAbstractSpinBox* b, const QLineEdit* edit) {
    auto* d = qobject_cast<const QDateTimeEdit*>(b);
    if (!d) return edit->text();
    const QFontMetrics& fm = edit->fontMetrics();
    QString widest = edit->text();
    const int year = d->date().isValid() ? d->date().year() : 2000;
    for (int month = 1; month <= 12; ++month)
        for (int day = 22; day <= 28; ++day) {
            const QString t = d->locale().toString(QDateTime(QDate(year, month, day), d->time()), d->displayFormat());
            if (fm.horizontalAdvance(t) > fm.horizontalAdvance(widest)) widest = t;
        }
    return widest;
}

// A date or number field shows its widest text beside its buttons: it widens into the free room
// on its row, and where that is short moves the fields after it on its row along, as far as their
// container holds them, else widens to its left.
void widenToText(QAbstractSpinBox* b) {
    // Its edit field has its size once it is on screen.
    const QLineEdit* edit = b->findChild<QLineEdit*>();
    if (!b->isVisible() || !edit) return;
    // The field's own margins on each side of its text.
    const int need = edit->fontMetrics().horizontalAdvance(widestText(b, edit)) + 2 * 2 + (b->width() - edit->width());
    const int dx = need - b->width();
    if (dx <= 0) return;
    const QRect at = b->geometry();
    auto [left, right] = freeRoom(b, at);
    right = std::min(right, roomToContainerEdge(b, at));
    // The fields after it on its row, shown or still to be shown (a range's two dates).
    QList<QWidget*> after;
    int room = std::numeric_limits<int>::max();
    for (QAbstractSpinBox* s : b->parentWidget()->findChildren<QAbstractSpinBox*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QRect g = s->geometry();
        if (s == b || !overlaps(g.top(), g.bottom() + 1, at.top(), at.bottom() + 1) || g.left() <= at.right()) continue;
        after << s;
        right = std::min(right, g.left() - (at.right() + 1));
        room = std::min(room, roomToContainerEdge(s, g));
    }
    int toRight = std::min(right, dx);
    if (toRight < dx && !after.isEmpty()) {
        const int along = std::min(room, dx - toRight);
        for (QWidget* s : after) s->move(s->x() + along, s->y());
        toRight += along;
    }
    const int toLeft = std::min(left, dx - toRight);
    b->setGeometry(at.adjusted(-toLeft, 0, toRight, 0));
}

}  // namespace TwipsDetail
using namespace TwipsDetail;

void fitCaption(QWidget* w) {
    QWidget* parent = w->parentWidget();
    if (!parent || w->isWindow()) return;
    if (auto* field = qobject_cast<QAbstractSpinBox*>(w)) {
        widenToText(field);
        return;
    }
    w->ensurePolished();  // a style sheet's font counts
    const bool fromPlace = fittedFromPlace(w);
    // A label, check box or option is fitted from where it was placed, so a new caption finds the
    // placed room again.
    const QRect at = placedRect(w);
    // A one-line caption widens its control into the free room on its row; a centred label to both sides.
    QRect fitted = at;
    if (const int dx = missingWidth(w, at); dx > 0) {
        auto [left, right] = freeRoom(w, at);
        // On screen its container has its size: the caption stops at the container's inner edge.
        if (w->isVisible()) right = std::min(right, roomToContainerEdge(w, at));
        auto* l = qobject_cast<QLabel*>(w);
        const int toLeft = l && (l->alignment() & Qt::AlignHCenter) ? std::min(left, dx / 2) : 0;
        const int toRight = std::min(right, dx - toLeft);
        fitted = at.adjusted(-toLeft, 0, toRight, 0);
        if (toLeft + toRight < dx && !l) wrapWithin(static_cast<QAbstractButton*>(w), fitted);
    } else if (captioned(w) && w->isVisible()) {
        // What it stands clear of is settled on screen (it is fitted again when it shows).
        fitted = clearOfSiblings(w, at);
    }
    if (fromPlace && !qobject_cast<QLabel*>(w)) fitted = tallEnough(w, fitted);
    if (fitted != w->geometry()) w->setGeometry(fitted);
    if (fromPlace) {
        w->setProperty("twipsRect", at);
        w->setProperty("twipsFitted", fitted);
        return;
    }
    auto* b = qobject_cast<PowerButton*>(w);
    // A command button's caption wider than one line wraps over the button's height.
    if (auto* push = qobject_cast<QPushButton*>(w); push && !b) {
        if (push->style() != WrappedButtonStyle::instance()) push->setStyle(WrappedButtonStyle::instance());
        widenToLongestWord(push);
    }
    if (!b || !parent || b->text().trimmed().isEmpty()) return;
    // A picture in the middle of a captioned button would be drawn over the caption: it goes to
    // the caption's left.
    if (!b->Picture().isNull() && b->PictureHAlignment() == PowerButton::Centre) b->PictureHAlignment(PowerButton::Near);
    // The caption wrapped beside it is as tall as it needs, where the room below is free.
    const QRect room = b->textRect();
    const int need = b->fontMetrics().boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, b->shownText()).height();
    if (need <= room.height()) return;
    const QRect longer = b->geometry().adjusted(0, 0, 0, need - room.height());
    const QRect strip(longer.left(), b->geometry().bottom() + 1, longer.width(), longer.height() - b->height());
    if (!freeStrip(b, strip)) return;
    fitter();  // it keeps the list of lengthened buttons
    if (!b->property("twipsHeight").isValid()) b->setProperty("twipsHeight", b->height());
    b->setGeometry(longer);
}

namespace TwipsDetail {
// The room below a picture button that it lengthened into was free only until the layout placed
// the next control there: the button gives it back.
void giveBackRoom(QWidget* placed) {
    Fitter* f = fitter();
    if (!f) return;
    // Giving back clears the mark, which takes the button off the list.
    const QList<QPointer<QWidget>> marked = f->lengthened;
    for (const QPointer<QWidget>& o : marked) {
        auto* b = qobject_cast<PowerButton*>(o.data());
        if (!b || b == placed || b->parentWidget() != placed->parentWidget()) continue;
        const QVariant h = b->property("twipsHeight");
        if (!h.isValid() || !b->geometry().intersects(placed->geometry())) continue;
        const QRect g = b->geometry();
        if (placed->geometry().top() <= g.top() + h.toInt()) continue;  // not in the room it took
        b->setGeometry(QRect(g.topLeft(), QSize(g.width(), h.toInt())));
        b->setProperty("twipsHeight", QVariant());
        // Its place read back in twips is the place it was given.
        if (b->property("twipsPx").toRect() == g) b->setProperty("twipsPx", b->geometry());
    }
}
}  // namespace TwipsDetail

QRect twipsOf(const QWidget* w) {
    const QRect px = w->geometry();
    QRect tw(pixelsToTwips(px.x()), pixelsToTwips(px.y()), pixelsToTwips(px.width()), pixelsToTwips(px.height()));
    const QVariant kept = w->property("twips");
    if (!kept.isValid()) return tw;
    const QRect was = w->property("twipsPx").toRect();
    const QRect k = kept.toRect();
    // Each edge that has not moved since it was set in twips reads back as set.
    if (was.x() == px.x()) tw.moveLeft(k.left());
    if (was.y() == px.y()) tw.moveTop(k.top());
    if (was.width() == px.width()) tw.setWidth(k.width());
    if (was.height() == px.height()) tw.setHeight(k.height());
    return tw;
}

void keepTw(QWidget* w, const QRect& twips) {
    w->setProperty("twips", twips);
    w->setProperty("twipsPx", w->geometry());
}

namespace TwipsDetail {
// The size a control is placed at, in twips and in pixels, for one edge: the one given; left out
// (negative), the one last given in twips while the control still has it in pixels, else the one
// it was placed at (a label's, not the one it was fitted to).
struct Extent {
    int twips;
    int pixels;
};
Extent extentOf(int given, bool keptInTwips, int keptTwips, int placedPixels) {
    if (given >= 0) return {given, twipsToPixels(given)};
    if (keptInTwips) return {keptTwips, twipsToPixels(std::max(0, keptTwips))};
    return {pixelsToTwips(placedPixels), placedPixels};
}
}  // namespace TwipsDetail

void moveTw(QWidget* w, int left, int top, int width, int height) {
    const QSize placed = placedRect(w).size();
    const QVariant given = w->property("twips");
    const QRect was = w->property("twipsPx").toRect();
    const QRect kept = given.toRect();
    const Extent across = extentOf(width, given.isValid() && was.width() == w->width(), kept.width(), placed.width());
    Extent down = extentOf(height, given.isValid() && was.height() == w->height(), kept.height(), placed.height());
    // A wrapping label that sizes itself takes the height its caption needs at its new width.
    if (auto* l = qobject_cast<AutoLabel*>(w); l && height < 0 && l->autoSize() && l->wordWrap() && across.pixels != placed.width()) {
        down.pixels = l->fittedHeight(across.pixels);
        down.twips = pixelsToTwips(down.pixels);
    }
    const int wpx = across.pixels;
    const int hpx = down.pixels;
    const QRect before = w->geometry();
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), wpx, hpx);
    w->setProperty("twipsPlaced", true);
    if (qobject_cast<PowerButton*>(w)) w->setProperty("twipsHeight", QVariant());  // placed anew
    if (w->parentWidget() && !w->isWindow()) giveBackRoom(w);
    if (fittedFromPlace(w)) {
        // Fitted from here from now on.
        w->setProperty("twipsRect", w->geometry());
        w->setProperty("twipsFitted", w->geometry());
    }
    // A label's caption given after the placing is fitted at once, before what is laid out from it
    // (a control copied from a placed one carries its marks, not its connections).
    if (Fitter* f = fitter(); f && qobject_cast<AutoLabel*>(w))
        QObject::connect(static_cast<AutoLabel*>(w), &AutoLabel::captionChanged, f, &Fitter::captionChanged, Qt::UniqueConnection);
    fitCaption(w);
    refitCaptionsUnder(w, before);
    keepTw(w, QRect(left, top, across.twips, down.twips));
}

void refitCaptionsUnder(QWidget* w, const QRect& was) {
    QWidget* parent = w->parentWidget();
    if (!parent || w->isWindow()) return;
    for (QObject* o : parent->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        // One not on screen is fitted when it shows.
        if (!c || c == w || !c->isVisible() || !fittedFromPlace(c) || !c->property("twipsPlaced").toBool()) continue;
        const QRect placed = placedRect(c);
        if (placed.intersects(w->geometry()) || placed.intersects(was)) fitCaption(c);
    }
}
// The forms' arithmetic goes on from where a label was placed; its fitting only changes how it shows.
int leftTw(const QWidget* w) { return pixelsToTwips(placedRect(w).x()); }
int topTw(const QWidget* w) { return pixelsToTwips(placedRect(w).y()); }
int widthTw(const QWidget* w) { return pixelsToTwips(placedRect(w).width()); }
int heightTw(const QWidget* w) { return pixelsToTwips(placedRect(w).height()); }

void backdrop(QWidget* w, bool on) { w->setProperty("backdrop", on); }
void laidOver(QWidget* cover, const QList<QWidget*>& ground) { new CoverWatch(cover, ground); }
bool isBackdrop(const QWidget* w) { return w->property("backdrop").toBool(); }
