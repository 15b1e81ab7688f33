// What a result set's row click asks of the main window. The file menu and the thumbnail are
// filled in with the menus and the left-side bar.
#include "shell/frmMain.h"
#include "ui/ShortcutBar.h"
#include "ui/ShortcutGroup.h"

void frmMain::setFileMenu(bool, const QString&, const QString&, const QString&, const QString&, qint32, bool, bool) {}

void frmMain::SetThumbImage(const QString&) {}

QString frmMain::shortcutGroupKey() const {
    const ShortcutGroup* open = QShortcutBar ? QShortcutBar->openGroup() : nullptr;
    return open ? open->Key() : QString();
}

void frmMain::clearIconHolder() {
    if (!QiconHolder) return;
    QiconHolder->setPicture(QPixmap());
    QiconHolder->cls();
}
