#include "ui/OfficeMenu.h"
#include "ui/VbColor.h"
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

OfficeMenu::OfficeMenu(QMenuBar* bar, QObject* parent) : QObject(parent), m_bar(bar) {}

void OfficeMenu::setting(const QString& name, const QVariant& value) { m_settings.insert(name.toLower(), value); }

QVariant OfficeMenu::setting(const QString& name) const { return m_settings.value(name.toLower()); }

void OfficeMenu::setItemPicture(QAction* item, const QPixmap& picture) {
    if (item) item->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
}

QString OfficeMenu::colour(const char* name, const QString& fallback) const {
    const QVariant v = setting(QString::fromLatin1(name));
    return v.isValid() ? VbColor::toColor(v.toInt()).name() : fallback;
}

// The menu bar and its menus: the bar's own colours; menus on the background colour with a
// border; the highlighted item filled, or in a gradient where the gradient style asks for one;
// the picture column as a side band.
QString OfficeMenu::styleSheet() const {
    const QString back = colour("backgroundcolor", QStringLiteral("palette(window)"));
    const QString barBack = colour("menubarbackgroundcolor", back);
    const QString barText = colour("menubartextcolor", QStringLiteral("palette(window-text)"));
    const QString fill = colour("selectedmenufillcolor", QStringLiteral("palette(highlight)"));
    const QString selText = colour("selectedmenutextcolor", QStringLiteral("palette(highlighted-text)"));
    const QString border = colour("bordercolor", QStringLiteral("palette(mid)"));
    const QString separator = colour("separatorcolor", border);
    const int borderSize = setting(QStringLiteral("bordersize")).isValid() ? setting(QStringLiteral("bordersize")).toInt() : 1;
    QString topFill = fill;
    if (setting(QStringLiteral("gradientstyle")).toInt() == 1)
        topFill = QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
                      .arg(colour("toplevelgradientcolor1", fill), colour("toplevelgradientcolor2", fill));
    QString side;
    if (setting(QStringLiteral("sidebarstyle")).toInt() != 0)
        side = QStringLiteral("QMenu::icon { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2); }\n")
                   .arg(colour("sidebargradientcolor1", back), colour("sidebargradientcolor2", back));
    return QStringLiteral("QMenuBar { background: %1; color: %2; }\n"
                          "QMenuBar::item:selected { background: %3; color: %4; }\n"
                          "QMenu { background: %5; color: %2; border: %6px solid %7; }\n"
                          "QMenu::item:selected { background: %8; color: %4; }\n"
                          "QMenu::separator { height: 1px; background: %9; }\n")
               .arg(barBack, barText, topFill, selText, back, QString::number(borderSize), border, fill, separator) +
           side;
}

void OfficeMenu::Refresh() {
    if (!m_bar) return;
    const QString sheet = styleSheet();
    m_bar->setStyleSheet(sheet);
    for (QMenu* menu : m_bar->findChildren<QMenu*>()) menu->setStyleSheet(sheet);
}
