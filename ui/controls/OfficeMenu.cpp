/*
 * Turns a table of named settings into Qt style sheet text. Settings are only stored as they come
 * in; styleSheet reads them through colour, which supplies a fallback for each one not set, and
 * Refresh puts the resulting text on the bar and its menus. A change therefore shows only after
 * Refresh is called again. The bar is held by a QPointer, so Refresh does nothing once the bar has
 * been destroyed.
 */
#include "ui/controls/OfficeMenu.h"
#include "ui/controls/VbColor.h"
#include <QAction>
#include <QFont>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

OfficeMenu::OfficeMenu(QMenuBar* bar, QObject* parent) : QObject(parent), m_bar(bar) {}

// Both overloads lower the name, so a setting written as "BorderColor" is found as "bordercolor";
// a second write replaces the first.
void OfficeMenu::setting(const QString& name, const QVariant& value) { m_settings.insert(name.toLower(), value); }

QVariant OfficeMenu::setting(const QString& name) const { return m_settings.value(name.toLower()); }

void OfficeMenu::designSettings() {
    static const struct {
        const char* name;
        int value;
    } kDesign[] = {
        {"arrowcolor", 0},
        {"backgroundcolor", 16448765},
        {"bordercolor", 8095626},
        {"checkfillcolor", 14806253},
        {"checkmarkcolor", 0},
        {"disabledicontintcolor", 10793397},
        {"iconshadowcolor", 9739930},
        {"menubarbackgroundcolor", 14215660},
        {"menubartextcolor", 0},
        {"selectedarrowcolor", 0},
        {"selectedcheckbordercolor", 7051660},
        {"selectedcheckfillcolor", 12112074},
        {"selectedmenubordercolor", 7381139},
        {"selectedmenufillcolor", 12964558},
        {"selectedmenutextcolor", 0},
        {"separatorcolor", 12108741},
        {"sidebargradientcolor1", 14612468},
        {"sidebargradientcolor2", 9553591},
        {"toplevelgradientcolor1", 16448765},
        {"toplevelgradientcolor2", 15660791},
        {"sidebarcolor", 0},
    };
    // These go through the ordinary setter, so they overwrite earlier values of the same names and
    // leave other settings alone. Neither "gradientstyle" nor "sidebarstyle" is in the table, so
    // the design alone gives flat fills and no side band.
    for (const auto& d : kDesign) setting(QString::fromLatin1(d.name), d.value);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    setting(QStringLiteral("font"), font);
}

void OfficeMenu::setItemPicture(QAction* item, const QPixmap& picture) {
    // A null picture takes the item's icon away.
    if (item) item->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
}

QString OfficeMenu::colour(const char* name, const QString& fallback) const {
    const QVariant v = setting(QString::fromLatin1(name));
    // The stored number has blue in its high byte, while the style sheet wants red first: 14215660
    // is 0x00D8E9EC, which comes out as "#ece9d8". A stored 0 is valid and gives black, not the
    // fallback; only a missing name does that.
    return v.isValid() ? VbColor::toColor(v.toInt()).name() : fallback;
}

// The menu bar and its menus: the bar's own colours; menus on the background colour with a
// border; the highlighted item filled, or in a gradient where the gradient style asks for one;
// the picture column as a side band.
QString OfficeMenu::styleSheet() const {
    // The order of these lines matters, since earlier results serve as fallbacks for later ones.
    // With only "backgroundcolor" set, the bar, the check fill and the selected check fill all
    // take that colour, while text and highlight come from the palette.
    const QString back = colour("backgroundcolor", QStringLiteral("palette(window)"));
    const QString barBack = colour("menubarbackgroundcolor", back);
    const QString barText = colour("menubartextcolor", QStringLiteral("palette(window-text)"));
    const QString fill = colour("selectedmenufillcolor", QStringLiteral("palette(highlight)"));
    const QString selText = colour("selectedmenutextcolor", QStringLiteral("palette(highlighted-text)"));
    const QString border = colour("bordercolor", QStringLiteral("palette(mid)"));
    const QString separator = colour("separatorcolor", border);
    const QString selBorder = colour("selectedmenubordercolor", fill);
    const QString checkFill = colour("checkfillcolor", back);
    const QString selCheckFill = colour("selectedcheckfillcolor", checkFill);
    const QString selCheckBorder = colour("selectedcheckbordercolor", selBorder);
    // Tested for presence, because a plain toInt would turn a missing setting into 0 and drop the
    // border; an explicit 0 still does so.
    const int borderSize = setting(QStringLiteral("bordersize")).isValid() ? setting(QStringLiteral("bordersize")).toInt() : 1;
    QString topFill = fill;
    // Only the bar's selected item gets the gradient; selected menu entries keep the plain fill. A
    // missing gradient colour falls back to that fill, so with both missing the gradient looks
    // flat.
    if (setting(QStringLiteral("gradientstyle")).toInt() == 1)
        topFill = QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
                      .arg(colour("toplevelgradientcolor1", fill), colour("toplevelgradientcolor2", fill));
    QString side;
    // A missing style reads as 0, which leaves this rule out of the sheet altogether.
    if (setting(QStringLiteral("sidebarstyle")).toInt() != 0)
        side = QStringLiteral("QMenu::icon { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2); }\n")
                   .arg(colour("sidebargradientcolor1", back), colour("sidebargradientcolor2", back));
    QString font;
    // Without a font setting no font rule is written, and the bar and menus keep the font they
    // have.
    if (const QVariant f = setting(QStringLiteral("font")); f.canConvert<QFont>()) {
        const QFont menuFont = f.value<QFont>();
        font = QStringLiteral("QMenuBar, QMenu { font-family: \"%1\"; font-size: %2pt; }\n")
                   .arg(menuFont.family(), QString::number(menuFont.pointSizeF()));
    }
    // Items keep a border of their own colour when not selected, so selecting one moves nothing.
    const QString items =
        QStringLiteral("QMenuBar::item { border: 1px solid transparent; }\n"
                       "QMenuBar::item:selected { border: 1px solid %1; }\n"
                       "QMenu::item { border: 1px solid transparent; }\n"
                       "QMenu::item:selected { border: 1px solid %1; }\n"
                       "QMenu::indicator { width: 14px; height: 14px; }\n"
                       "QMenu::indicator:checked { background: %2; border: 1px solid %1; image: url(:/icon/BLACKCHECK.png); }\n"
                       "QMenu::indicator:checked:selected { background: %3; border: 1px solid %4; }\n")
            .arg(selBorder, checkFill, selCheckFill, selCheckBorder);
    // All nine values go in through a single arg call, so a percent sign inside an inserted value
    // is not taken for another placeholder. The selected items' backgrounds are set here and their
    // borders in the items block; the two rules name different properties, so both apply.
    return QStringLiteral("QMenuBar { background: %1; color: %2; }\n"
                          "QMenuBar::item:selected { background: %3; color: %4; }\n"
                          "QMenu { background: %5; color: %2; border: %6px solid %7; }\n"
                          "QMenu::item:selected { background: %8; color: %4; }\n"
                          "QMenu::separator { height: 1px; background: %9; }\n")
               .arg(barBack, barText, topFill, selText, back, QString::number(borderSize), border, fill, separator) +
           items + side + font;
}

void OfficeMenu::Refresh() {
    if (!m_bar) return;
    const QString sheet = styleSheet();
    m_bar->setStyleSheet(sheet);
    // findChildren searches the whole tree below the bar, so submenus owned by other menus are
    // reached too.
    for (QMenu* menu : m_bar->findChildren<QMenu*>()) menu->setStyleSheet(sheet);
}
