#pragma once
#include <QString>
#include "core/cObject.h"

// Splits a full file name into drive, folder, file name and extension and keeps the parts until
// the next split. Paths are native: no drive part, "/" between folders, no short names; a name
// that only begins with a dot (".bashrc") has no extension.
class cSplitFileName : public cObject {
public:
    cSplitFileName();

    const QString& splitDrive() const { return m_splitDrive; }
    const QString& splitFile() const { return m_splitFile; }
    const QString& splitFileExt() const { return m_splitFileExt; }
    const QString& splitFullFileName() const { return m_splitFullFileName; }
    // The name the next splitPath works on; no part changes until then.
    void splitFullName(const QString& fullName) { m_fullName = fullName; }
    const QString& splitfullPathName() const { return m_splitfullPathName; }
    const QString& splitPathName() const { return m_splitPathName; }
    void splitPath();

private:
    QString m_fullName;
    QString m_splitPathName;
    QString m_splitFile;
    QString m_splitFileExt;
    QString m_splitDrive;
    QString m_splitfullPathName;
    QString m_splitFullFileName;
};
