/*
 * Answers the search engine's questions by fetching one process-wide object from ProcessContext in
 * each call and passing the question on to it. No pointer is kept between calls, so every method
 * tests for null afresh and has its own fallback. The fallbacks are not uniform: area exclusions
 * become true, other yes-or-no questions false, and most texts empty.
 */
#include "search/ProcessSearchServices.h"
#include "core/ProcessContext.h"
#include "core/cCommon.h"
#include "core/cFile.h"
#include "core/cFileAssociations.h"
#include "core/cSessionOptions.h"
#include "core/cUtil.h"
#include "files/cOfficeDoc.h"

ProcessSearchServices& ProcessSearchServices::instance() {
    // Made on the first call, and once only even when several threads arrive together.
    static ProcessSearchServices services;
    return services;
}

bool ProcessSearchServices::ExcludeInternetcache() const {
    const cSessionOptions* o = ProcessContext::sessionOptions();
    // Written with a conditional, not "o &&", because the answer without settings must be true:
    // the area is then left out of the search.
    return o ? o->ExcludeInternetcache() : true;
}

bool ProcessSearchServices::ExcludeWindows() const {
    const cSessionOptions* o = ProcessContext::sessionOptions();
    return o ? o->ExcludeWindows() : true;
}

bool ProcessSearchServices::ExcludeRecycleBin() const {
    const cSessionOptions* o = ProcessContext::sessionOptions();
    return o ? o->ExcludeRecycleBin() : true;
}

bool ProcessSearchServices::showNTOwnership() const {
    const cSessionOptions* o = ProcessContext::sessionOptions();
    // Here a missing object means false, the opposite of the exclusion methods above.
    return o && o->showNTOwnership();
}

bool ProcessSearchServices::isNovellVersion() const {
    const cUtil* u = ProcessContext::util();
    return u && u->isNovellVersion();
}

QString ProcessSearchServices::ExcludeFoldersAll() const {
    const cSessionOptions* o = ProcessContext::sessionOptions();
    return o ? o->ExcludeFoldersAll() : QString();
}

QString ProcessSearchServices::ExcludeFoldersDuplicates() const {
    const cSessionOptions* o = ProcessContext::sessionOptions();
    return o ? o->ExcludeFoldersDuplicates() : QString();
}

bool ProcessSearchServices::isWordDoc(const QString& fullName) const {
    cOfficeDoc* o = ProcessContext::officeDoc();
    return o && o->isWordDoc(fullName);
}

QString ProcessSearchServices::regId(const QString& ext) const {
    const cFileAssociations* fa = ProcessContext::fileAssociations();
    return fa ? fa->regId(ext) : QString();
}

QString ProcessSearchServices::getAuxAsso(const QString& ext) const {
    const cFileAssociations* fa = ProcessContext::fileAssociations();
    return fa ? fa->getAuxAsso(ext) : QString();
}

QString ProcessSearchServices::getAsso(const QString& ext) const {
    const cFileAssociations* fa = ProcessContext::fileAssociations();
    // The fallback is the word "Unknown", whereas regId and getAuxAsso give an empty text, so a
    // test for emptiness does not detect this one.
    return fa ? fa->getAsso(ext) : QStringLiteral("Unknown");
}

SearchServices::FileFacts ProcessSearchServices::fileFacts(const QString& fullName) const {
    cFile* file = ProcessContext::file();
    // Without the object the result comes from nameParts, so callers cannot count on times, size
    // or attributes being filled.
    if (!file) return nameParts(fullName);
    // Points the process's file object at this name; the getters below then describe it. This call
    // must come first, and nothing may set another name on the object until the last field is
    // copied.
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

bool ProcessSearchServices::boolDoIcons() const {
    const cSessionOptions* o = ProcessContext::sessionOptions();
    return o && o->boolDoIcons();
}

QString ProcessSearchServices::settingValue(const QString& name, const QString& defaultValue) const {
    cCommon* common = ProcessContext::common();
    // The default is used on both paths: handed to the lookup, or returned as it is when there is
    // no common object.
    return common ? common->RegDB_GetValue(name, defaultValue) : defaultValue;
}
