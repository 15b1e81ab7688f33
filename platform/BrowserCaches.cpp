#include "platform/BrowserCaches.h"
#include <QDir>
#include <QFileInfo>

namespace BrowserCachesDetail {

// A browser's profiles folder below the cache home and the cache folders of each profile.
struct Entry {
    const char* profiles;  // "" when the browser keeps one cache folder itself
    QStringList caches;
};

const QList<Entry>& table() {
    static const QList<Entry> t = {
        {"mozilla/firefox", {QStringLiteral("cache2")}},
        {"chromium", {QStringLiteral("Cache"), QStringLiteral("Code Cache")}},
        {"google-chrome", {QStringLiteral("Cache"), QStringLiteral("Code Cache")}},
        {"BraveSoftware/Brave-Browser", {QStringLiteral("Cache"), QStringLiteral("Code Cache")}},
        {"microsoft-edge", {QStringLiteral("Cache"), QStringLiteral("Code Cache")}},
        {"", {QStringLiteral("epiphany")}},
    };
    return t;
}

bool realFolder(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

}

namespace BrowserCaches {

QStringList folders(const QString& cacheHome) {
    using namespace BrowserCachesDetail;
    QStringList out;
    if (cacheHome.isEmpty()) return out;
    for (const Entry& e : table()) {
        if (*e.profiles == '\0') {
            for (const QString& c : e.caches)
                if (realFolder(cacheHome + QLatin1Char('/') + c)) out << cacheHome + QLatin1Char('/') + c;
            continue;
        }
        const QString base = cacheHome + QLatin1Char('/') + QLatin1String(e.profiles);
        if (!realFolder(base)) continue;
        const QStringList profiles = QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
        for (const QString& profile : profiles)
            for (const QString& c : e.caches) {
                const QString folder = base + QLatin1Char('/') + profile + QLatin1Char('/') + c;
                if (realFolder(folder)) out << folder;
            }
    }
    return out;
}

}
