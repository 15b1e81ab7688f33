#pragma once
#include <QString>
#include <array>
#include <memory>
#include "core/cObject.h"

class IniFile;

// Registry roots by the values the program passes; on Linux only the user's own settings exist.
enum RegRoot : qint64 {
    HKEY_CLASSES_ROOT = 0x80000000LL,
    HKEY_CURRENT_USER = 0x80000001LL,
    HKEY_LOCAL_MACHINE = 0x80000002LL,
    HKEY_USERS = 0x80000003LL,
};

// The common-functions object: the settings store with the version check, launch and usage
// counters, and the small name, path, file, system and colour utilities. One process-wide
// instance, made first at start-up and released last.
class cCommon : public cObject {
public:
    cCommon();
    ~cCommon() override;

    // ---- settings store, version check, counters (cCommon.cpp) ----
    qint32 launches() const { return m_launches; }
    void launches(qint32 v) { m_launches = v; }
    void major(const QString& v) { m_major = v; }
    void minor(const QString& v) { m_minor = v; }
    void revision(const QString& v) { m_revision = v; }
    void ProductName(const QString& v) { m_productName = v; }
    const QString& ProductName() const { return m_productName; }
    void Title(const QString& v) { m_title = v; }
    const QString& Title() const { return m_title; }

    QString RegDB_GetValue(const QString& name, const QString& defaultValue, const QString& subKey = QString(),
                           qint64 root = HKEY_CURRENT_USER, bool absolute = false);
    void RegDB_SetValue(const QString& name, const QString& value, const QString& subKey = QString());
    void RegDB_DeleteALL();
    void RegDB_DumpValues();
    // The names of the program's settings (the "Constants" values), in stored order.
    QStringList RegDB_ValueNames();
    QString RegDB_CheckVersion();
    void RegDB_Increment_Launches();
    // The quick viewer's program: the registered one, else the quick previewer this system has;
    // "" when there is none.
    QString RegDB_Get_Quikview();
    // The quick previewer installed here (GNOME's "sushi", "gloobus-preview"), found on the PATH;
    // "" when none is. The File Tools offer the quick view only when there is one.
    static QString quickViewer();
    // Adds a file count and bytes to a "count,bytes" counter text, stores it and returns it.
    QString AddSize(qint64 bytes, qint32 fileCount, QString& counterText, const QString& valueName);
    qint64 OpenRegKey(qint64 root, const QString& subKey);
    // The settings file: $XDG_CONFIG_HOME/Brellum/ + ProductName + ".ini".
    QString settingsFilePath() const;
    // Start-up asks for many settings: while held (calls nest), the defaults that reads write for
    // missing settings stay in memory and saveDefaults() saves them in one write. Explicit writes
    // are saved at once all the same, with the defaults held so far.
    void holdDefaults();
    void saveDefaults();

    // ---- utilities (cCommonUtil.cpp) ----
    // Stateless helpers are static; they may still be called through the instance.
    const QString& WindowsDirectory() const { return m_windowsDirectory; }
    const QString& WindowsSystemDirectory() const { return m_windowsSystemDirectory; }
    // Points the two folders elsewhere (tests).
    void windowsFolders(const QString& windows, const QString& system) {
        m_windowsDirectory = windows;
        m_windowsSystemDirectory = system;
    }

    // Name and path text. Paths use "/"; a zip member path keeps its own "/" form.
    static QString Wrap_Filename(const QString& fileName);
    static QString Castrate_Filename(const QString& fileName);
    static QString DropLast(const QString& text);
    static QString GetLast(const QString& text);
    static QString RemoveTrailingSlash(const QString& text);
    static QString SlashesToBackSlashes(QString& text);
    static QString SlashesToForwardSlashes(QString& text);
    static QString stripZipFile(const QString& memberPath);
    static QString stripZipPath(const QString& memberPath);
    static QString setExtension(const QString& fileName);
    // Returns the text before the first "." and leaves the rest after that dot in `text`.
    static QString GetTextBeforeDot(QString& text);
    // A dotted version text as one number that orders versions; shows a box for 4+ dots.
    double CountTheDots(const QString& versionText) const;
    static bool isPrintable(const QString& extension);
    static QString GetAttributes(qint32 attributes);
    // The same eight letters as bytes.
    static std::array<char, 8> attributeLetters(qint32 attributes);
    static QString DecodeBinaryString(const QString& hexText);
    static QString GetPointerToByteStringW(const char16_t* text);
    static QString GetStrFromPtrA(const char* text);

    // File facts.
    static qint64 getTrueFileSize(const QString& fileName, qint64& size);
    static qint64 getFileSize(const QString& fileName, qint64& size);
    static void clearReadOnly(const QString& fileName);
    static QString GetNTFileOwner(const QString& fileName);
    static bool isFileNameValid(const QString& fullFileName);
    // Asks before an existing output file is overwritten; false on Cancel. Deletes nothing.
    bool testOutputLocation(const QString& outputFileName) const;
    static qint32 GetIcons(const QString& programFileName);

    // System, shell and user facts.
    void SetWinDirs();
    static QString GetFolderPath(qint64 owner, qint32 folderId, qint32 flags);
    static QString PathFromPidl(const QString& item);
    static QString ExpandEnvironment(const QString& path);
    static QString sReadINI(const QString& section, const QString& key, const QString& iniFileName);
    static QString getNetUserID();
    static QString GetUNCPath(const QString& drive);
    static QString GetDefaultEmailAddress();
    static bool IsExcelInstalled();
    static bool IsWordInstalled();

    // Colour dialog and Quick View.
    bool VBChooseColor(qint32& colour, bool anyColor, bool fullOpen, bool preventFullOpen, qint64 owner);
    void InitColors();
    // Opens the file in the quick viewer, or says that there is none.
    void LaunchQuickView(const QString& fileName) const;

    void clearClass() override;

private:
    // settings store
    QString m_productName;
    QString m_title;
    QString m_major, m_minor, m_revision;
    qint32 m_launches = 0;
    // The parsed settings file, made on first use; it re-reads the file when it changes.
    std::unique_ptr<IniFile> m_settingsFile;
    IniFile& settingsFile();
    // Section of a registry path below the product key; false when the path lies outside it.
    bool sectionOf(qint64 root, const QString& path, QString* section) const;
    // False when the settings file cannot be read; the first time, one box names it and says why,
    // and from then on the run goes on with defaults and never writes over the file.
    bool storeUsable();
    void writeDefault(const QString& name, const QString& value, const QString& subKey);
    bool m_storeBroken = false;
    int m_defaultsHeld = 0;
    QString m_heldSubKey;  // sub key of the first default held, for the box of a failed save
    // The box of a failed save: the code and sub key, then the file and the system's reason.
    void saveFailed(const QString& subKey);
    int m_toldSaveError = 0;  // errno of the save failure last shown, 0 after a save
    // utilities
    QString m_windowsDirectory;
    QString m_windowsSystemDirectory;
    std::array<qint32, 16> m_customColors{};
    bool m_customColorsFilled = false;
};
