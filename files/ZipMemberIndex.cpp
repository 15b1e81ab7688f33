#include "files/ZipMemberIndex.h"
#include "platform/PathText.h"

QString ZipMemberIndex::key(const QString& member) {
    QString k = member;
    k.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return k;
}

const ZipMember* ZipMemberIndex::find(const QByteArray& archive, const QString& member) {
    // Only a regular file is an archive here: a link, folder or device is never opened.
    const PinnedFile now = PinnedFile::of(archive);
    if (!now.isValid()) {
        m_archives.remove(archive);
        return nullptr;
    }
    auto it = m_archives.find(archive);
    if (it == m_archives.end() || !(it->file == now)) {
        Listing listing;
        listing.file = now;
        ZipEngine engine;
        listing.readable = engine.open(PathText::decode(archive)) == 0;
        if (listing.readable) {
            listing.members.reserve(static_cast<qsizetype>(engine.members().size()));
            // The first of equal names is the member, as a lookup by name gives it.
            for (const ZipMember& m : engine.members()) {
                const QString k = key(m.name);
                if (!listing.members.contains(k)) listing.members.insert(k, m);
            }
        }
        it = m_archives.insert(archive, std::move(listing));
    }
    if (!it->readable) return nullptr;
    const auto found = it->members.constFind(key(member));
    return found == it->members.cend() ? nullptr : &found.value();
}
