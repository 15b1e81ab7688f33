#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QAction;
#include <QMenuBar>
class QPixmap;

// Draws a window's menu bar and menus in the program's colours: named colour and style
// settings (as the window's design names them: "backgroundcolor", "selectedmenufillcolor", ...)
// become one style sheet for the bar and every menu under it, and menu items can carry a
// picture. Settings take effect at the next Refresh. Owned by its window.
class OfficeMenu : public QObject {
    Q_OBJECT
public:
    explicit OfficeMenu(QMenuBar* bar, QObject* parent = nullptr);

    QMenuBar* menuBar() const { return m_bar.data(); }
    // A setting by name, compared without case: colours as 0x00BBGGRR, switches as Booleans,
    // styles as numbers. Reading an unknown name gives an invalid value.
    void setting(const QString& name, const QVariant& value);
    QVariant setting(const QString& name) const;
    int settingCount() const { return static_cast<int>(m_settings.size()); }
    // The settings a window's menu control is designed with: the office look's colours and its
    // font, "Tahoma" at 8.25 points (the nearest family where that one is missing).
    void designSettings();
    // Puts a picture on a menu item.
    void setItemPicture(QAction* item, const QPixmap& picture);
    // Applies the settings to the bar and its menus.
    void Refresh();
    // The style sheet the settings give.
    QString styleSheet() const;

private:
    QString colour(const char* name, const QString& fallback) const;
    QPointer<QMenuBar> m_bar;
    QHash<QString, QVariant> m_settings;
};
