/*
 * Holds one group's settings and passes changes of visibility or panel to the bar, which reads
 * this object's fields to place, remove or open its page.
 */
#include "ui/controls/ShortcutGroup.h"
#include "ui/controls/ShortcutBar.h"

ShortcutGroup::ShortcutGroup(ShortcutBar* bar, QString key, QString header, QString pictureKey)
    : QObject(bar), m_bar(bar), m_key(std::move(key)), m_header(std::move(header)), m_pictureKey(std::move(pictureKey)) {}

void ShortcutGroup::Visible(bool visible) {
    if (visible == m_visible) return;
    m_visible = visible;
    m_bar->placeGroup(this);
}

void ShortcutGroup::Panel(QWidget* panel) {
    if (panel == m_panel) return;
    // Must come before m_panel changes, because takeOut finds the page to remove through it.
    m_bar->takeOut(this);
    m_panel = panel;
    m_bar->placeGroup(this);
}

void ShortcutGroup::Open() { m_bar->open(this); }

bool ShortcutGroup::isOpen() const { return m_bar->openGroup() == this; }
