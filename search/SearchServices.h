#pragma once
#include <QString>
#include <functional>

// The engine's reach into process-wide objects of the common runtime: the session settings
// (cSessionOptions), the extension-to-type tables (cFileAssociations), the file facts (cFile)
// and the attribute letters (cCommon). Start-up points each hook at its object; until then,
// and in tests, the defaults below answer.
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

    // cSessionOptions (defaults True: the areas are excluded, owners are read).
    static inline std::function<bool()> ExcludeInternetcache;
    static inline std::function<bool()> ExcludeWindows;
    static inline std::function<bool()> ExcludeRecycleBin;
    static inline std::function<bool()> showNTOwnership;
    // cFileAssociations: registered type name, joined repeated descriptions, table description.
    static inline std::function<QString(const QString& ext)> regId;
    static inline std::function<QString(const QString& ext)> getAuxAsso;
    static inline std::function<QString(const QString& ext)> getAsso;
    // cFile: assigns a full name and reads its facts (a missing file still gives its name parts).
    static inline std::function<FileFacts(const QString& fullName)> fileFacts;

    static bool excludeInternetcache() { return ExcludeInternetcache ? ExcludeInternetcache() : true; }
    static bool excludeWindows() { return ExcludeWindows ? ExcludeWindows() : true; }
    static bool excludeRecycleBin() { return ExcludeRecycleBin ? ExcludeRecycleBin() : true; }
    static bool ntOwnership() { return showNTOwnership ? showNTOwnership() : true; }

    // The type lookup: registered name, else the repeated descriptions (trimmed when asked),
    // else the table description ("Unknown" for an unlisted extension).
    static QString typeText(const QString& ext, bool trimRepeated = false);
    static FileFacts facts(const QString& fullName);
    // Name and folder parts of a full name, as the file facts give them for a missing file.
    static FileFacts nameParts(const QString& fullName);
    // The eight attribute letters "rhsacted", "." for each clear bit.
    static QString GetAttributes(qint32 attributes);
    // Restores every default.
    static void reset();
};
