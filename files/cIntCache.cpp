#include "files/cIntCache.h"
#include "platform/PathText.h"
#include "core/DoEvents.h"
#include "core/FolderWalk.h"
#include "platform/BrowserCaches.h"
#include <QFile>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

namespace cIntCacheDetail {

// Every regular file below a cache folder, with its size.
class CacheFiles : public FolderWalk::Visitor {
public:
    std::vector<QByteArray>& urls;
    qint64& total;
    CacheFiles(std::vector<QByteArray>& u, qint64& t) : urls(u), total(t) {}
    bool file(const FolderWalk::Folder& folder, const SortedListing::Entry& e) override {
        struct statx st {};
        if (!folder.dir.statAt(e.name, STATX_TYPE | STATX_SIZE, st) || !S_ISREG(st.stx_mode)) return true;
        urls.push_back(folder.path + e.view().toByteArray());
        total += static_cast<qint64>(st.stx_size);
        return true;
    }
};

}

cIntCache::cIntCache() : cObject(QStringLiteral("cIntCache"), NoLines) { m_urls.reserve(25001); }

cIntCache::~cIntCache() = default;

void cIntCache::clearClass() {
    m_urls.clear();
    m_urls.shrink_to_fit();
}

void cIntCache::GetCacheURLList() {
    m_urls.clear();
    m_totalSize = 0;
    const QString home =
        m_cacheHome.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) : m_cacheHome;
    cIntCacheDetail::CacheFiles visitor(m_urls, m_totalSize);
    for (const QString& folder : BrowserCaches::folders(home)) {
        // The listing does not yield; a walk of its own per folder, since a walk remembers the
        // folders it entered.
        FolderWalk walk(visitor, {}, 1 << 30);
        walk.oneFileSystem(true);
        walk.walk(PathText::encode(folder));
    }
}

void cIntCache::deleteInternetCache() {
    for (const QByteArray& url : m_urls) {
        if (url.toLower().contains("cookie")) continue;
        struct stat st {};
        // unlink never removes a folder, and a link put in the file's place goes as a link.
        if (::lstat(url.constData(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(url.constData());
        DoEvents();
    }
}
