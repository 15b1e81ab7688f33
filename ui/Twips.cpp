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
    // A picture in the middle of a captioned button would be drawn over the caption: it goes to
    // the caption's left.
    auto* b = qobject_cast<PowerButton*>(w);
    if (b && !b->Picture().isNull() && !b->text().trimmed().isEmpty() && b->PictureHAlignment() == PowerButton::Centre)
        b->PictureHAlignment(PowerButton::Near);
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
