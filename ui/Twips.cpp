#include "ui/Twips.h"
#include "ui/PowerButton.h"
#include <QCoreApplication>
#include <QEvent>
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

}  // namespace TwipsDetail
using namespace TwipsDetail;

void fitCaption(QWidget* w) {
    auto* b = qobject_cast<PowerButton*>(w);
    QWidget* parent = w->parentWidget();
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
    w->setProperty("twipsPlaced", true);
    watchShows();
    fitCaption(w);
}
int leftTw(const QWidget* w) { return pixelsToTwips(w->x()); }
int topTw(const QWidget* w) { return pixelsToTwips(w->y()); }
int widthTw(const QWidget* w) { return pixelsToTwips(w->width()); }
int heightTw(const QWidget* w) { return pixelsToTwips(w->height()); }

void backdrop(QWidget* w, bool on) { w->setProperty("backdrop", on); }
bool isBackdrop(const QWidget* w) { return w->property("backdrop").toBool(); }
