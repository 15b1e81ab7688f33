#pragma once
#include <QString>
#include <QVariant>
#include <cstdint>

class cSysRes;

// The enumeration behind cSysRes: walks the lister's module's resource tree in stored order and
// adds each type, or each name of one type (a number or a text), to that lister.
namespace mResource {
// 1 on success; 0 with errno set (ENOEXEC: no module, ENODATA: no resources).
int32_t GetResourceTypes(cSysRes& lister);
int32_t GetResourceNames(cSysRes& lister, const QVariant& type);
// The system's message text for an errno value, with its line end.
QString WinError(int32_t code);
}
