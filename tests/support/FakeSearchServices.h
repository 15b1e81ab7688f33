#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include "search/SearchServices.h"

// Search services a test sets by hand and passes to the engine it makes. Each answer is read
// when the engine asks, so a test may change one between runs. The defaults are the program's
// without any process object: areas excluded, no folder excluded, owners not read, no word
// documents, no registered types, files with their name parts only.
class FakeSearchServices : public SearchServices {
public:
    bool excludeInternetcache = true;
    bool excludeWindows = true;
    bool excludeRecycleBin = true;
    bool ntOwnership = false;
    QString excludeFoldersAll;
    QString excludeFoldersDuplicates;
    QSet<QString> wordDocuments;  // full names
    // Type texts by extension, keyed in lower case with its dot and looked up without case;
    // an extension the table lacks takes `unlistedType`.
    QHash<QString, QString> registeredTypes;
    QHash<QString, QString> repeatedTypes;
    QHash<QString, QString> tableTypes;
    QString unlistedType = QStringLiteral("Unknown");
    // Facts by full name; a name not listed gives its name parts.
    QHash<QString, FileFacts> files;

    bool ExcludeInternetcache() const override { return excludeInternetcache; }
    bool ExcludeWindows() const override { return excludeWindows; }
    bool ExcludeRecycleBin() const override { return excludeRecycleBin; }
    bool showNTOwnership() const override { return ntOwnership; }
    bool novell = false;
    bool isNovellVersion() const override { return novell; }
    QString ExcludeFoldersAll() const override { return excludeFoldersAll; }
    QString ExcludeFoldersDuplicates() const override { return excludeFoldersDuplicates; }
    bool isWordDoc(const QString& fullName) const override { return wordDocuments.contains(fullName); }
    QString regId(const QString& ext) const override { return registeredTypes.value(ext.toLower()); }
    QString getAuxAsso(const QString& ext) const override { return repeatedTypes.value(ext.toLower()); }
    QString getAsso(const QString& ext) const override { return tableTypes.value(ext.toLower(), unlistedType); }
    bool doIcons = true;
    QHash<QString, QString> settings;  // by name
    bool boolDoIcons() const override { return doIcons; }
    QString settingValue(const QString& name, const QString& defaultValue) const override {
        return settings.value(name, defaultValue);
    }
    FileFacts fileFacts(const QString& fullName) const override {
        const auto it = files.constFind(fullName);
        return it != files.constEnd() ? *it : nameParts(fullName);
    }
};
