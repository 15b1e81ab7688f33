#pragma once
#include "core/cObject.h"
#include <QString>

// The version-resource reader: one process-wide object from start-up to shutdown. Its class
// name is "cVersion". Create reads one file's version block and replaces what the call before
// read; the getters answer for that file. Files without a version block (ELF programs,
// documents) answer empty texts and a zero time stamp.
class CVersion : public cObject {
public:
    CVersion();
    ~CVersion() override;

    void Create(const QString& fullPath);

    const QString& Description() const { return m_texts[0]; }
    const QString& FullFileVersion() const { return m_texts[1]; }
    const QString& Company() const { return m_texts[2]; }
    const QString& Copyright() const { return m_texts[3]; }
    const QString& Trademarks() const { return m_texts[4]; }
    const QString& Environment() const { return m_texts[5]; }
    const QString& ExeName() const { return m_texts[6]; }
    const QString& ExeType() const { return m_texts[7]; }
    const QString& InternalName() const { return m_texts[8]; }
    const QString& OriginalFilename() const { return m_texts[9]; }
    const QString& PrivateBuild() const { return m_texts[10]; }
    const QString& ProductName() const { return m_texts[11]; }
    const QString& ProductVersion() const { return m_texts[12]; }
    const QString& SpecialBuild() const { return m_texts[13]; }
    const QString& Comments() const { return m_texts[14]; }
    // Day count; 0 when unknown.
    double TimeStamp() const { return m_timeStamp; }

private:
    QString m_texts[15];
    double m_timeStamp = 0;
};
