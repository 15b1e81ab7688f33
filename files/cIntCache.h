#pragma once
#include "core/cObject.h"
#include <QByteArray>
#include <QString>
#include <vector>

// The internet cache's list: the regular files of the browsers' cache folders, each entry's
// "URL" its path. Lists, totals and deletes them; a path naming a cookie is never deleted.
// Made for one listing (or one clean-up) and dropped after. The object records no trace lines.
class cIntCache : public cObject {
public:
    cIntCache();
    ~cIntCache() override;
    // Erases the list; the counts are not read after it.
    void clearClass() override;

    // Lists the cache folders below the cache home (empty: $XDG_CACHE_HOME).
    void GetCacheURLList();
    qint32 cacheCount() const { return static_cast<qint32>(m_urls.size()); }
    qint64 cacheCountSize() const { return m_totalSize; }
    // Deletes the listed entries still regular files, except those whose path holds "Cookie" in
    // any letter case. Failures leave the entry; the list is not changed.
    void deleteInternetCache();
    const std::vector<QByteArray>& urls() const { return m_urls; }
    // Tests: the cache home to list in place of the standard one.
    void cacheHome(const QString& folder) { m_cacheHome = folder; }

private:
    std::vector<QByteArray> m_urls;
    qint64 m_totalSize = 0;
    QString m_cacheHome;
};
