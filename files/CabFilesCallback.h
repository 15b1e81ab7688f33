#pragma once
#include <QString>

class cCABFile;

// The cabinet walk's notifications and their records, as the reader's handler receives them.
namespace CabNotify {
constexpr qint32 FileInCabinet = 17;
constexpr qint32 NeedNewCabinet = 18;
constexpr qint32 FileExtracted = 19;
// Answers to a file-in-cabinet notification.
constexpr qint32 Abort = 0, DoIt = 1, Skip = 2;
}

// A member offered by the walk (read), and where the handler wants it written (written).
struct FileInCabinetInfo {
    QString NameInCabinet;   // the stored name, folders separated by "\"
    qint64 FileSize = 0;
    double DateTime = 0;     // the stored date and time as a day count; 0 for an impossible one
    QString FullTargetName;  // set by the handler that answers DoIt
};

// A member just written (or not): its target and the error number of the write, 0 for none.
struct FilePaths {
    QString Target;
    qint32 Win32Error = 0;
};

// The plain procedures of the cabinet walk: the walk calls fCabCallback, which hands every
// notification to the reader whose operation runs (one at a time in the process), and the path
// helpers of the extraction.
namespace CabFilesCallback {
// What the current reader's handler answers; 0 when there is none.
qint32 fCabCallback(qint32 context, qint32 notification, void* param1, void* param2);
void fSetCabObject(cCABFile* reader);
void fClearCabObject();
cCABFile* currentCabObject();
// Makes every missing folder of the path; true when the folder exists afterwards. Removes one
// trailing separator from the caller's text.
bool fMakePath(QString& path);
// The path with a separator ("/") added when it does not end in one.
QString fAddBackslash(const QString& path);
// Splits at the last "\" or "/": the folder up to and including it, and the rest.
void fSplitPath(const QString& name, QString& folder, QString& file);
}
