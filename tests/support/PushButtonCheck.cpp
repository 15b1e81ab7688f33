#include "PushButtonCheck.h"
#include "ui/controls/PowerButton.h"
#include <QImage>
#include <QPushButton>

QString PushButtonCheck::faults(QPushButton* button) {
    QStringList out;
    const QString name = QLatin1Char('"') + button->text().trimmed() + QLatin1Char('"');
    if (!button->isVisible()) out << QStringLiteral("not shown");
    if (!button->isEnabled()) out << QStringLiteral("disabled");
    if (button->isFlat()) out << QStringLiteral("flat");
    if (auto* power = qobject_cast<PowerButton*>(button); power && power->HotTrack()) out << QStringLiteral("flat until hovered");
    // A frame: the edge is drawn in another colour than the face just inside it.
    const QImage face = button->grab().toImage();
    const int y = face.height() / 2;
    if (face.width() < 5 || face.pixel(0, y) == face.pixel(4, y)) out << QStringLiteral("no frame");
    // The focus is not moved here: a window's default button stops being one once it has had it.
    if ((button->focusPolicy() & Qt::StrongFocus) != Qt::StrongFocus) out << QStringLiteral("does not take the focus");
    // The default button answers Enter as an auto-default one does.
    if (!button->autoDefault() && !button->isDefault()) out << QStringLiteral("does not answer Enter");
    return out.isEmpty() ? QString() : name + QStringLiteral(": ") + out.join(QStringLiteral(", "));
}
