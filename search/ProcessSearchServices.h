#pragma once
#include "search/SearchServices.h"

// The program's search services: every answer is read from the process object at the time of
// the call (ProcessContext), so an engine made before start-up finished, or living past the
// shutdown, sees what exists then. Without the session settings the areas are excluded, no
// folder is excluded and owners are not read; without the type tables a type is "Unknown";
// without the file-facts object a file gives its name parts. Holds nothing: one serves the process.
class ProcessSearchServices final : public SearchServices {
public:
    static ProcessSearchServices& instance();

    bool ExcludeInternetcache() const override;
    bool ExcludeWindows() const override;
    bool ExcludeRecycleBin() const override;
    bool showNTOwnership() const override;
    bool isNovellVersion() const override;
    QString ExcludeFoldersAll() const override;
    QString ExcludeFoldersDuplicates() const override;
    // The process-wide Office reader's answer; false without one.
    bool isWordDoc(const QString& fullName) const override;
    QString regId(const QString& ext) const override;
    QString getAuxAsso(const QString& ext) const override;
    QString getAsso(const QString& ext) const override;
    FileFacts fileFacts(const QString& fullName) const override;
    bool boolDoIcons() const override;
    QString settingValue(const QString& name, const QString& defaultValue) const override;
};
