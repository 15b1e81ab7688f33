#include "core/netware/cNovell.h"
#include "core/netware/NetWare.h"
#include "platform/Toolbox.h"

cNovell::cNovell() : cObject(QStringLiteral("cNovell"), cObject::NoLines) {}

bool cNovell::isNovellDrive(const QString& drive) const {
    VolumeRecord record;
    NETWARE::readVolume(drive, record);  // a failed query leaves the name empty
    return record.fileSystemName == QLatin1String("NWFS");
}
