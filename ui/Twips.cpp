#include "ui/Twips.h"
#include <QWidget>

void moveTw(QWidget* w, int left, int top, int width, int height) {
    const int wpx = width < 0 ? w->width() : twipsToPixels(width);
    const int hpx = height < 0 ? w->height() : twipsToPixels(height);
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), wpx, hpx);
}
int leftTw(const QWidget* w) { return pixelsToTwips(w->x()); }
int topTw(const QWidget* w) { return pixelsToTwips(w->y()); }
int widthTw(const QWidget* w) { return pixelsToTwips(w->width()); }
int heightTw(const QWidget* w) { return pixelsToTwips(w->height()); }

void backdrop(QWidget* w, bool on) { w->setProperty("backdrop", on); }
bool isBackdrop(const QWidget* w) { return w->property("backdrop").toBool(); }
