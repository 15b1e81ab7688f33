#pragma once
#include <QString>
#include <functional>

// The engine's reach into process-wide objects of the common runtime: the session settings
// (cSessionOptions), the extension-to-type tables (cFileAssociations) and the file facts
// (cFile). Each answer comes from the object while it lives; a test may put a hook in its place.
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

    // Hooks that stand in for the objects (tests).
    static inline std::function<bool()> ExcludeInternetcache;
    static inline std::function<bool()> ExcludeWindows;
    static inline std::function<bool()> ExcludeRecycleBin;
    static inline std::function<bool()> showNTOwnership;
    static inline std::function<QString()> ExcludeFoldersAll;
    static inline std::function<QString()> ExcludeFoldersDuplicates;
    static inline std::function<bool(const QString& fullName)> isWordDoc;
    static inline std::function<QString(const QString& ext)> regId;
    static inline std::function<QString(const QString& ext)> getAuxAsso;
    static inline std::function<QString(const QString& ext)> getAsso;
    static inline std::function<FileFacts(const QString& fullName)> fileFacts;

    // The session settings; without them the areas are excluded and owners are not read.
    static bool excludeInternetcache();
    static bool excludeWindows();
    static bool excludeRecycleBin();
    static bool ntOwnership();
    // The excluded folders of the run, each path followed by "|"; empty without settings.
    static QString excludeFoldersAll();
    static QString excludeFoldersDuplicates();
    // Whether a file is a word-processor document; False until a reader is installed.
    static bool wordDocument(const QString& fullName);

    // The type lookup: registered name, else the repeated descriptions (trimmed when asked),
    // else the table description ("Unknown" for an unlisted extension).
    static QString typeText(const QString& ext, bool trimRepeated = false);
    // The facts of a file through the shared file-facts object (a missing file gives its name parts).
    static FileFacts facts(const QString& fullName);
    // Name and folder parts of a full name, as the file facts give them for a missing file.
    static FileFacts nameParts(const QString& fullName);
    // Restores every answer to the objects'.
    static void reset();
};
