#pragma once
#include <QString>
#include <QStringList>

// Where browsers keep their caches under the cache home ($XDG_CACHE_HOME): what stands for the
// internet cache. Cookies are no part of these folders, but a path naming one is kept anyway.
namespace BrowserCaches {
// The cache folders of the table that exist below `cacheHome`: Firefox profiles' "cache2";
// "Cache" and "Code Cache" of Chromium, Chrome, Brave and Edge profiles; Epiphany's cache.
QStringList folders(const QString& cacheHome);
}
