#pragma once
#include <QString>
#include "core/cObject.h"

// The facts of one file: assigning a full name to `fileName` looks the file up once and fills
// every fact; the getters then answer those facts until the next assignment. The shared
// instance holds one file at a time, so a caller assigns and reads in one sequence.
class cFile : public cObject {
public:
    cFile();

    quint32 attributes() const { return m_attributes; }
    double CreationTime() const { return m_creationTime; }
    const QString& drive() const { return m_drive; }
    const QString& Ext() const { return m_ext; }
    bool fileExists() const { return m_fileExists; }
    // Looks the file up (the name taken literally, links not followed) and fills every fact.
    void fileName(const QString& name);
    const QString& fileNameOnly() const { return m_fileNameOnly; }
    qint64 fileSize() const { return m_fileSize; }
    const QString& fType() const { return m_fType; }
    double LastAccessTime() const { return m_lastAccessTime; }
    double LastWriteTime() const { return m_lastWriteTime; }
    const QString& path() const { return m_path; }
    const QString& pathOnly() const { return m_pathOnly; }

private:
    QString m_fileName;
    qint64 m_fileSize = 0;
    double m_lastWriteTime = 0;
    double m_lastAccessTime = 0;
    double m_creationTime = 0;
    quint32 m_attributes = 0;
    QString m_fileNameOnly;
    QString m_path;
    QString m_ext;
    QString m_fType;
    QString m_pathOnly;
    bool m_fileExists = false;
    QString m_drive;
};
