#pragma once
#include <QString>
#include <QtGlobal>

class Proc;

// The file a report describes, read from one pipe record ("|"-separated fields, names escaped
// as %7C and the like). Owned by the report; refilled on every record it is handed.
class ReportedFile {
public:
    double modified = 0;
    double accessed = 0;
    double created = 0;
    qint64 size = 0;
    quint32 attributes = 0;
    QString name;
    QString folder;       // always ends in "/"
    QString ext;          // ".lnk", lower case with its dot, or empty
    QString archiveFlag;  // "Z" zip member, "C" cabinet member, else empty
    QString typeText;     // field 9 when the record has one
    QString archivePath;  // zip members: the archive path followed by the bracketed member folder

    // Reads `record` one field per step of `p`: a missing field is error 9, a field that does
    // not convert error 13, each through the error box; Ignore leaves that value empty.
    void read(const QString& record, Proc& p);

    // Archive members have no file of their own on disk: the sections that open the file skip them.
    bool isArchiveMember() const { return archiveFlag == QLatin1String("Z") || archiveFlag == QLatin1String("C"); }
    QString fullPath() const { return folder + name; }
};
