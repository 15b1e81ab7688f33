#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include "core/AppError.h"
#include "core/cObject.h"

class CabinetReader;
struct FileInCabinetInfo;
struct FilePaths;

// Reads the cabinet named by CabName: lists its members (FileFound), counts them, extracts one or
// all (BeforeExtract may veto a file, AfterExtract follows each written one) and renders the
// listing as XML. The walk runs on the caller's thread; one cabinet operation at a time in the
// process. Errors are raised as AppError with the source "CabFile" (and the operation's name).
class cCABFile : public cObject {
public:
    cCABFile();
    ~cCABFile() override;

    static constexpr qint32 kNoCabName = -2147219548;  // 0x800407A4
    // The text of an error number of the cabinet walk; "Unknown error." for any other.
    static QString errorDescription(qint32 number);

    const QString& CabName() const { return m_cabName; }
    void CabName(const QString& path) { m_cabName = path; }
    const QString& OutputPath() const { return m_outputPath; }
    const QString& OutputFile() const { return m_outputFile; }

    // Counts the members (a pass of its own each time).
    qint32 fileCount();
    // FileFound for every member, or only for the one whose stored name ("sub\name") matches.
    bool GetInfo(const QString& FileToInvestigate = QString());
    // Writes every member, or the one whose stored name matches, below OutputPath (empty: the
    // cabinet's folder), under OutputFile when given; stored folders are made under the target.
    // A member whose name would leave the target (absolute, "." or ".." parts) or whose folder
    // has a link or a file in the way is not written, nor is any folder made through the link;
    // the others are, and the run then raises one error that names the refused members.
    bool Extract(const QString& FileToExtract = QString(), const QString& OutputPath = QString(),
                 const QString& OutputFile = QString());
    // The listing as XML, or the entry of the member whose bare name matches.
    QString GetXML(const QString& FileToInvestigate = QString());

    // Events: name without folder, date-time (day count), size, folder part ("sub\" or "").
    std::function<void(const QString& name, double dateTime, qint32 size, const QString& folder)> FileFound;
    std::function<void(const QString& storedName, bool& Cancel)> BeforeExtract;
    std::function<void(const QString& path)> AfterExtract;

    // The notification handler of the walk; reached through CabFilesCallback::fCabCallback.
    qint32 CabCallBack(qint32 context, qint32 notification, void* param1, void* param2);

private:
    enum Operation : qint32 { Count = 0, List = 1, ExtractFiles = 2, Xml = 3 };
    void run(Operation operation);
    void walk(Operation operation);
    qint32 listStep(const FileInCabinetInfo& info);
    qint32 extractStep(FileInCabinetInfo& info);
    qint32 xmlStep(const FileInCabinetInfo& info);
    void writeMember(CabinetReader& reader, qsizetype index, const QString& target, FilePaths& result);
    static AppError raised(qint32 number);

    QString m_cabName;
    QString m_filter;
    QString m_outputPath;
    QString m_outputFile;
    QString m_xml;
    qint32 m_fileCount = 0;
    QString m_extractBase;
    // The folder the member of the extraction step goes to, open between the step and the write.
    int m_folderFd = -1;
    // Members not written, with the error number of the first.
    QStringList m_refused;
    qint32 m_refusedNumber = 0;
    void refuse(const QString& storedName, qint32 number);
    // An event handler's error: the walk stops and raises it once it has returned.
    std::optional<AppError> m_pending;
};
