#include "search/SearchServices.h"
#include "core/AppState.h"
#include "core/cFile.h"
#include "core/cFileAssociations.h"
#include "core/cSessionOptions.h"
#include "core/ProcessContext.h"

bool SearchServices::excludeInternetcache() {
    if (ExcludeInternetcache) return ExcludeInternetcache();
    return ProcessContext::sessionOptions() ? ProcessContext::sessionOptions()->ExcludeInternetcache() : true;
}

bool SearchServices::excludeWindows() {
    if (ExcludeWindows) return ExcludeWindows();
    return ProcessContext::sessionOptions() ? ProcessContext::sessionOptions()->ExcludeWindows() : true;
}

bool SearchServices::excludeRecycleBin() {
    if (ExcludeRecycleBin) return ExcludeRecycleBin();
    return ProcessContext::sessionOptions() ? ProcessContext::sessionOptions()->ExcludeRecycleBin() : true;
}

bool SearchServices::ntOwnership() {
    if (showNTOwnership) return showNTOwnership();
    return ProcessContext::sessionOptions() && ProcessContext::sessionOptions()->showNTOwnership();
}

QString SearchServices::excludeFoldersAll() {
    if (ExcludeFoldersAll) return ExcludeFoldersAll();
    return ProcessContext::sessionOptions() ? ProcessContext::sessionOptions()->ExcludeFoldersAll() : QString();
}

QString SearchServices::excludeFoldersDuplicates() {
    if (ExcludeFoldersDuplicates) return ExcludeFoldersDuplicates();
    return ProcessContext::sessionOptions() ? ProcessContext::sessionOptions()->ExcludeFoldersDuplicates() : QString();
}

bool SearchServices::wordDocument(const QString& fullName) { return isWordDoc ? isWordDoc(fullName) : false; }

QString SearchServices::typeText(const QString& ext, bool trimRepeated) {
    const cFileAssociations* fa = ProcessContext::fileAssociations();
    QString t = regId ? regId(ext) : fa ? fa->regId(ext) : QString();
    if (t.isEmpty()) {
        t = getAuxAsso ? getAuxAsso(ext) : fa ? fa->getAuxAsso(ext) : QString();
        if (trimRepeated) t = t.trimmed();
    }
    if (t.isEmpty()) t = getAsso ? getAsso(ext) : fa ? fa->getAsso(ext) : QStringLiteral("Unknown");
    return t;
}

SearchServices::FileFacts SearchServices::nameParts(const QString& fullName) {
    FileFacts f;
    const qsizetype slash = fullName.lastIndexOf(QLatin1Char('/'));
    f.fileNameOnly = fullName.mid(slash + 1);
    f.path = slash >= 0 ? fullName.left(slash + 1) : QString();
    const qsizetype dot = f.fileNameOnly.lastIndexOf(QLatin1Char('.'));
    // A leading dot alone marks a hidden file, not an extension.
    if (dot > 0) f.Ext = f.fileNameOnly.mid(dot).toLower();
    return f;
}

SearchServices::FileFacts SearchServices::facts(const QString& fullName) {
    if (fileFacts) return fileFacts(fullName);
    cFile* file = ProcessContext::file();
    if (!file) return nameParts(fullName);
    file->fileName(fullName);
    FileFacts f;
    f.fileNameOnly = file->fileNameOnly();
    f.path = file->path();
    f.Ext = file->Ext();
    f.LastWriteTime = file->LastWriteTime();
    f.LastAccessTime = file->LastAccessTime();
    f.CreationTime = file->CreationTime();
    f.fileSize = file->fileSize();
    f.attributes = static_cast<qint32>(file->attributes());
    return f;
}

void SearchServices::reset() {
    ExcludeInternetcache = nullptr;
    ExcludeWindows = nullptr;
    ExcludeRecycleBin = nullptr;
    showNTOwnership = nullptr;
    ExcludeFoldersAll = nullptr;
    ExcludeFoldersDuplicates = nullptr;
    isWordDoc = nullptr;
    regId = nullptr;
    getAuxAsso = nullptr;
    getAsso = nullptr;
    fileFacts = nullptr;
}
