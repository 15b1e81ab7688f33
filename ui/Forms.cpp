/*
 * Keeps one process-wide list of loaded windows and answers for their names, tags, captions and
 * geometry in twips. The list holds guarded pointers, which turn null when a window is destroyed,
 * and such entries are dropped before the list is read. Move() stores on the window both the twips
 * it was asked for and the pixels they became; the getters use the twips only while those pixels
 * still match.
 */
#include "ui/Forms.h"
#include "ui/controls/Twips.h"
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QVariant>
#include <QWidget>

namespace FormsParts {

QList<QPointer<QWidget>>& loadedForms() {
    static QList<QPointer<QWidget>> forms;
    return forms;
}

void dropDestroyed() {
    loadedForms().removeIf([](const QPointer<QWidget>& p) { return p.isNull(); });
}

// The twips a window was last placed at, kept beside the pixels they became.
constexpr const char* kTwipsProperty = "kavrixTwipsGeometry";
constexpr const char* kPixelsProperty = "kavrixPixelGeometry";

// For a window, pos() includes the frame and size() does not. Both sides of the later comparison
// are built here, so they follow the same convention.
QRect pixelGeometry(const QWidget* w) { return QRect(w->pos(), w->size()); }

// The stored twips while the window still has the pixels they were converted to.
bool storedTwips(const QWidget* w, QRect* twips) {
    const QVariant t = w->property(kTwipsProperty);
    const QVariant p = w->property(kPixelsProperty);
    // A move or resize by the user makes the rectangles differ, and the getters then convert the
    // live pixels instead.
    if (!t.isValid() || !p.isValid() || p.toRect() != pixelGeometry(w)) return false;
    *twips = t.toRect();
    return true;
}

}

void Forms::load(QWidget* form) {
    if (!form) return;
    FormsParts::dropDestroyed();
    // Loading a window twice keeps its first place in the order.
    for (const QPointer<QWidget>& p : FormsParts::loadedForms())
        if (p == form) return;
    FormsParts::loadedForms().append(form);
}

void Forms::unload(QWidget* form) {
    FormsParts::loadedForms().removeIf([form](const QPointer<QWidget>& p) { return p.isNull() || p == form; });
}

int Forms::count() {
    FormsParts::dropDestroyed();
    return static_cast<int>(FormsParts::loadedForms().size());
}

QWidget* Forms::item(int index) {
    FormsParts::dropDestroyed();
    return index >= 0 && index < FormsParts::loadedForms().size() ? FormsParts::loadedForms().at(index).data() : nullptr;
}

// The result is a copy holding plain pointers: it does not follow windows that load or go later,
// so do not keep it across code that may destroy one.
QList<QWidget*> Forms::all() {
    FormsParts::dropDestroyed();
    QList<QWidget*> out;
    for (const QPointer<QWidget>& p : FormsParts::loadedForms()) out.append(p.data());
    return out;
}

QWidget* Forms::byName(const QString& name) {
    for (QWidget* w : all())
        if (w->objectName() == name) return w;
    return nullptr;
}

QString Forms::Name(const QWidget* form) { return form->objectName(); }

QString Forms::Tag(const QWidget* form) { return form->property("Tag").toString(); }

void Forms::Tag(QWidget* form, const QString& tag) { form->setProperty("Tag", tag); }

QString Forms::Caption(const QWidget* form) { return form->windowTitle(); }

int Forms::Left(const QWidget* form) {
    QRect t;
    return FormsParts::storedTwips(form, &t) ? t.left() : pixelsToTwips(form->pos().x());
}

int Forms::Top(const QWidget* form) {
    QRect t;
    return FormsParts::storedTwips(form, &t) ? t.top() : pixelsToTwips(form->pos().y());
}

int Forms::Width(const QWidget* form) {
    QRect t;
    return FormsParts::storedTwips(form, &t) ? t.width() : pixelsToTwips(form->width());
}

int Forms::Height(const QWidget* form) {
    QRect t;
    return FormsParts::storedTwips(form, &t) ? t.height() : pixelsToTwips(form->height());
}

void Forms::Move(QWidget* form, int left, int top, int width, int height) {
    // A negative size keeps the present one. It must be read before move(), while the stored twips
    // still match the pixels; afterwards it would be converted back from pixels and could lose a
    // few twips.
    const int w = width >= 0 ? width : Width(form);
    const int h = height >= 0 ? height : Height(form);
    form->move(twipsToPixels(left), twipsToPixels(top));
    if (width >= 0 || height >= 0) {
        const QSize size(twipsToPixels(w), twipsToPixels(h));
        // A window of a fixed border is sized by the program alone: the new size is its fixed one.
        if (form->isWindow() && form->minimumSize() == form->maximumSize()) form->setFixedSize(size);
        else form->resize(size);
    }
    // Twips are kept because pixels are coarser: at 15 twips to the pixel, 1400 becomes 93 pixels,
    // which would read back as 1395. The pixels are taken from the window itself after the move,
    // so a size it refused to take does not void the match.
    form->setProperty(FormsParts::kTwipsProperty, QRect(left, top, w, h));
    form->setProperty(FormsParts::kPixelsProperty, FormsParts::pixelGeometry(form));
}
