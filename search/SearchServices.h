#pragma once
#include <QString>

// What the search engine reads outside its result set: the session settings (cSessionOptions),
// the extension-to-type tables (cFileAssociations) and the file facts (cFile). The engine gets
// one when it is made; the program's answers come from its process objects
// (ProcessSearchServices), a test passes an object of its own.
class SearchServices {
public:
    struct FileFacts {
        QString fileNameOnly;  // name with extension
        QString path;          // folder ending in "/"
        QString Ext;           // extension with its dot, lower case; "" when none
        double LastWriteTime = 0;
        double LastAccessTime = 0;
        double CreationTime = 0;
        qint64 fileSize = 0;
        qint32 attributes = 0;
    };

    virtual ~SearchServices() = default;

    // The areas a search leaves out unless asked to search everything.
    virtual bool ExcludeInternetcache() const = 0;
    virtual bool ExcludeWindows() const = 0;
    virtual bool ExcludeRecycleBin() const = 0;
    // Whether owners are read and shown.
    virtual bool showNTOwnership() const = 0;
    // The excluded folders of the run, each path followed by "|".
    virtual QString ExcludeFoldersAll() const = 0;
    virtual QString ExcludeFoldersDuplicates() const = 0;
    // Whether a file is a word-processor document.
    virtual bool isWordDoc(const QString& fullName) const = 0;
    // The type tables: the registered name, the repeated descriptions, the table description.
    virtual QString regId(const QString& ext) const = 0;
    virtual QString getAuxAsso(const QString& ext) const = 0;
    virtual QString getAsso(const QString& ext) const = 0;
    // The facts of a file (a missing file gives its name parts).
    virtual FileFacts fileFacts(const QString& fullName) const = 0;
    // Whether file icons are looked up (the settings object's icon option).
    virtual bool boolDoIcons() const { return false; }
    // True while the NetWare features are on (never without a client).
    virtual bool isNovellVersion() const { return false; }
    // A settings value, created with its default when missing.
    virtual QString settingValue(const QString& name, const QString& defaultValue) const { (void)name; return defaultValue; }

    // The type lookup: registered name, else the repeated descriptions (trimmed when asked),
    // else the table description.
    QString typeText(const QString& ext, bool trimRepeated = false) const;
    // Name and folder parts of a full name, as the file facts give them for a missing file.
    static FileFacts nameParts(const QString& fullName);
};
