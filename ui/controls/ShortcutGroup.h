#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

class ShortcutBar;
class QWidget;

// One group of a shortcut bar: its key, header text and header picture key, its panel and
// whether it shows. Owned by its bar, which does the showing.
class ShortcutGroup : public QObject {
    Q_OBJECT
public:
    ShortcutGroup(ShortcutBar* bar, QString key, QString header, QString pictureKey);

    const QString& Key() const { return m_key; }
    const QString& Header() const { return m_header; }
    const QString& PictureKey() const { return m_pictureKey; }
    bool Visible() const { return m_visible; }
    void Visible(bool visible);
    // The group's content; null until it is given one.
    QWidget* Panel() const { return m_panel.data(); }
    void Panel(QWidget* panel);
    // Makes the group the selected one, whose panel shows.
    void Open();
    bool isOpen() const;

private:
    friend class ShortcutBar;
    ShortcutBar* m_bar;
    QString m_key;
    QString m_header;
    QString m_pictureKey;
    QPointer<QWidget> m_panel;
    QPointer<QWidget> m_placeholder;
    bool m_visible = true;
};
