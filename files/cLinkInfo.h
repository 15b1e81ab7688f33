#pragma once
#include "core/cObject.h"
#include <QString>
#include <cstdint>

// The facts of one shortcut file as texts, read through the toolbox's shortcut routines:
// setting fileName reads the shortcut and tests its target; every failure is told in linkError
// or LinkTestResult, never raised. A second read keeps the texts it does not write.
class cLinkInfo : public cObject {
public:
    cLinkInfo();
    ~cLinkInfo() override;

    const QString& Arguments() const { return m_arguments; }
    const QString& Description() const { return m_description; }
    void fileName(const QString& path);
    const QString& hotKey() const { return m_hotKey; }
    const QString& Icon() const { return m_icon; }
    const QString& linkError() const { return m_linkError; }
    const QString& LinkTestResult() const { return m_linkTestResult; }
    const QString& linkType() const { return m_linkType; }
    const QString& PIDL() const { return m_pidl; }
    const QString& ShortPath() const { return m_shortPath; }
    QString ShowWindowMethod() const;
    const QString& StartDir() const { return m_startDir; }
    const QString& UNCPath() const { return m_uncPath; }

private:
    void readShortcut();
    // Where a missing target may lie: a network path, a removable or network drive.
    QString missingTargetHint(int32_t recordedDriveType) const;

    QString m_fileName, m_linkError, m_linkType, m_uncPath, m_shortPath, m_startDir, m_arguments, m_description, m_icon,
        m_hotKey, m_pidl, m_linkTestResult;
    int16_t m_showCommand = 0;
};
