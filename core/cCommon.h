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
    QString RegDB_CheckVersion();
    void RegDB_Increment_Launches();
    QString RegDB_Get_Quikview();
    // Adds a file count and bytes to a "count,bytes" counter text, stores it and returns it.
    QString AddSize(qint64 bytes, qint32 fileCount, QString& counterText, const QString& valueName);
    qint64 OpenRegKey(qint64 root, const QString& subKey);
    // The settings file: $XDG_CONFIG_HOME/Brellum/ + ProductName + ".ini".
    QString settingsFilePath() const;

    // ---- utilities (cCommonUtil.cpp) ----
    const QString& WindowsDirectory() const { return m_windowsDirectory; }
    const QString& WindowsSystemDirectory() const { return m_windowsSystemDirectory; }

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
    // utilities
    QString m_windowsDirectory;
    QString m_windowsSystemDirectory;
    std::array<qint32, 16> m_customColors{};
    bool m_customColorsFilled = false;
};
