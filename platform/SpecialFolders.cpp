#include "platform/SpecialFolders.h"
#include <QStandardPaths>

namespace {
QString specialFolderLoc(QStandardPaths::StandardLocation l) { return QStandardPaths::writableLocation(l); }
}

QString SpecialFolders::path(int folderId) {
    using S = QStandardPaths;
    switch (folderId) {
    case 0:   // desktop
    case 16:  // desktop folder
        return specialFolderLoc(S::DesktopLocation);
    case 2: return specialFolderLoc(S::GenericDataLocation) + QStringLiteral("/applications");  // programs
    // The documents folder is the personal one (5). The desktop's documents item (12) is a view of
    // that same folder with no path of its own, as the virtual items here have none.
    case 5: return specialFolderLoc(S::DocumentsLocation);
    case 7: return specialFolderLoc(S::GenericConfigLocation) + QStringLiteral("/autostart");
    case 10: return specialFolderLoc(S::GenericDataLocation) + QStringLiteral("/Trash/files");
    case 11: return specialFolderLoc(S::GenericConfigLocation) + QStringLiteral("/menus");  // start menu
    case 13: return specialFolderLoc(S::MusicLocation);
    case 14: return specialFolderLoc(S::MoviesLocation);
    case 20: return specialFolderLoc(S::FontsLocation);
    case 21: return specialFolderLoc(S::TemplatesLocation);
    case 22: return QStringLiteral("/etc/xdg/menus");
    case 23: return QStringLiteral("/usr/share/applications");
    case 24: return QStringLiteral("/etc/xdg/autostart");
    case 26: return specialFolderLoc(S::GenericConfigLocation);  // application data
    case 28: return specialFolderLoc(S::GenericDataLocation);    // local application data
    case 32: return specialFolderLoc(S::GenericCacheLocation);   // internet cache
    case 35: return QStringLiteral("/var/lib");                  // common application data
    case 36: return QStringLiteral("/usr");                      // Windows folder
    case 37: return QStringLiteral("/usr/lib");                  // system folder
    case 38: return QStringLiteral("/opt");                      // program files
    case 39: return specialFolderLoc(S::PicturesLocation);
    case 40: return specialFolderLoc(S::HomeLocation);
    case 43: return QStringLiteral("/usr/local");                // common program files
    case 56: return QStringLiteral("/usr/share");                // resources
    case 57: return QStringLiteral("/usr/share/locale");         // localized resources
    default: return QString();
    }
}
