// What a result set's row click asks of the main window (the file menu and the thumbnail are in
// frmMainFileMenu.cpp).
#include "shell/frmMain.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/ShortcutGroup.h"
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>

QString frmMain::shortcutGroupKey() const {
    const ShortcutGroup* open = QShortcutBar ? QShortcutBar->openGroup() : nullptr;
    return open ? open->Key() : QString();
}

void frmMain::clearIconHolder() {
    if (!QiconHolder) return;
    QiconHolder->setPicture(QPixmap());
    QiconHolder->cls();
}

QIcon frmMain::fileIcon(const QString& path) const { return QFileIconProvider().icon(QFileInfo(path)); }
