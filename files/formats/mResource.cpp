#include "files/formats/mResource.h"
#include "files/formats/PeResources.h"
#include "files/formats/cSysRes.h"
#include <cerrno>
#include <cstring>

int32_t mResource::GetResourceTypes(cSysRes& lister) {
    if (!lister.module()) return errno = ENOEXEC, 0;
    const PeResources tree(*lister.module());
    const QList<PeResources::Entry> types = tree.entries();
    if (types.isEmpty()) return errno = ENODATA, 0;
    for (const PeResources::Entry& e : types) lister.AddResourceType(e.named ? 0 : e.id, e.name);
    return 1;
}

int32_t mResource::GetResourceNames(cSysRes& lister, const QVariant& type) {
    if (!lister.module()) return errno = ENOEXEC, 0;
    const PeResources tree(*lister.module());
    const bool byName = type.typeId() == QMetaType::QString;
    for (const PeResources::Entry& e : tree.entries()) {
        const bool match = byName ? e.named && e.name.compare(type.toString(), Qt::CaseInsensitive) == 0
                                  : !e.named && e.id == type.toInt();
        if (!match) continue;
        // The root's own offset would list the types again: such a tree is damaged.
        if (!e.isDirectory || e.offset == 0) break;
        const QList<PeResources::Entry> names = tree.entries(e.offset);
        if (names.isEmpty()) break;
        for (const PeResources::Entry& n : names) lister.AddResourceName(n.named ? 0 : n.id, n.name);
        return 1;
    }
    return errno = ENODATA, 0;
}

QString mResource::WinError(int32_t code) {
    return QString::fromLocal8Bit(std::strerror(code)) + QStringLiteral("\r\n");
}
