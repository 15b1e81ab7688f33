#pragma once
#include <QString>
#include "core/cObject.h"

// Operating-system facts, read once when the object is made and never changed. On Linux the
// numbers come from the kernel release and the texts from os-release; the Windows family tests
// are fixed (NT, 2000 and XP true, Vista false) so the program keeps its XP-era styles.
// One process-wide instance ("cOSVer") lives from start-up to shutdown, reached through
// ProcessContext::opSys().
class cOpSys : public cObject {
public:
    cOpSys();

    qint16 BuildNumber() const { return static_cast<qint16>(m_buildNumber & 0xFFFF); }
    QString CSDVersion() const;
    bool HasAS() const { return suite(0x2); }
    bool HasBO() const { return suite(0x4); }
    bool HasDC() const { return suite(0x80); }
    bool HasSBS() const { return suite(0x1); }
    bool HasSBSr() const { return suite(0x20); }
    bool HasTS() const { return suite(0x10); }
    bool isVista() const { return m_isVista; }
    bool IsWin2K() const { return m_isWin2K; }
    bool IsWinNT() const { return m_isWinNT; }
    bool IsWinXP() const { return m_isWinXP; }
    qint32 MajorVersion() const { return m_majorVersion; }
    qint32 MinorVersion() const { return m_minorVersion; }
    // The distribution's name in place of "Windows XP" / "Windows 2000".
    QString Platform() const { return m_platform; }
    qint32 PlatformID() const { return m_platformId; }
    qint32 ProductType() const { return m_productType; }
    QString ProductTypeName() const;
    quint16 ServicePackMajor() const { return m_servicePackMajor; }
    quint16 ServicePackMinor() const { return m_servicePackMinor; }
    quint16 SuiteMask() const { return m_suiteMask; }
    QString TrueVersion() const;
    QString Version() const;

private:
    bool suite(int bit) const { return (m_suiteMask & 0xFF & bit) != 0; }

    qint32 m_majorVersion = 0;
    qint32 m_minorVersion = 0;
    qint32 m_buildNumber = 0;
    qint32 m_platformId = 0;
    QString m_csdVersion;
    quint16 m_servicePackMajor = 0;
    quint16 m_servicePackMinor = 0;
    quint16 m_suiteMask = 0;
    quint8 m_productType = 0;
    bool m_isWinNT = false;
    bool m_isWin2K = false;
    bool m_isWinXP = false;
    bool m_isVista = false;
    QString m_platform;
};
