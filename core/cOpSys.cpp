#include "core/cOpSys.h"
#include "core/AppState.h"
#include "platform/SystemInfo.h"
#include "platform/Toolbox.h"

// Made while the program is closing, the object stays blank: no name, no trace line, no facts.
cOpSys::cOpSys()
    : cObject(AppState::exitFlag ? QString() : QStringLiteral("cOpSys"),
              AppState::exitFlag ? TerminationLine : BothLines) {
    if (AppState::exitFlag) return;
    const SystemInfo::OsVersion v = SystemInfo::osVersion();
    m_majorVersion = v.majorVersion;
    m_minorVersion = v.minorVersion;
    m_buildNumber = v.buildNumber;
    m_platformId = v.platformId;
    m_csdVersion = stamCutAtNul(v.csdVersion);
    m_servicePackMajor = v.servicePackMajor;
    m_servicePackMinor = v.servicePackMinor;
    m_suiteMask = v.suiteMask;
    m_productType = v.productType;
    m_platform = v.platformName;
    // Fixed, never derived from the kernel: the program's styles were chosen by these.
    m_isWinNT = true;
    m_isWin2K = true;
    m_isWinXP = true;
    m_isVista = false;
}

QString cOpSys::CSDVersion() const { return stamTrim(m_csdVersion); }

QString cOpSys::ProductTypeName() const {
    switch (m_productType) {
    case 0: return QStringLiteral("Unknown");
    case 1: return QStringLiteral("NT Workstation");
    case 2: return QStringLiteral("Domain Controller");
    case 3: return QStringLiteral("NT Server");
    default: return QString();
    }
}

QString cOpSys::TrueVersion() const { return QStringLiteral("%1.%2").arg(m_majorVersion).arg(m_minorVersion); }

QString cOpSys::Version() const {
    return m_platform + QStringLiteral(" v") + TrueVersion() + QStringLiteral(", Build ") + QString::number(BuildNumber());
}
