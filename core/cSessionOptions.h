/*
 * Holds the options as typed fields that the constructor fills and the rest of the program reads
 * through accessors. Reading and writing share one name: the overload without an argument reads
 * the field, the one with an argument replaces it. The setters store what they are given without
 * checking or converting it, so the corrections made while reading the settings do not apply to
 * them. The background colour is kept as three parts and put together on request.
 */
#pragma once
#include <QString>
#include "core/cObject.h"

// The options in force for this run: search exclusions, window colours and pictures, the
// pending-deletes warnings, the folder trees' start folder and a few switches. Read once from
// the settings store (defaults written for missing values) and from "Database/excluded.dat";
// a set accessor changes a value for this run only. One process-wide instance.
class cSessionOptions : public cObject {
public:
    // Can return early after a failed read; the fields not reached then keep the initial values
    // given below.
    cSessionOptions();

    bool ExcludeInternetcache() const { return m_ExcludeInternetcache; }
    void ExcludeInternetcache(bool v) { m_ExcludeInternetcache = v; }
    bool ExcludeWindows() const { return m_ExcludeWindows; }
    void ExcludeWindows(bool v) { m_ExcludeWindows = v; }
    // The Dups switches are fields of their own: changing one leaves its counterpart without the
    // suffix as it was.
    bool ExcludeInternetcacheDups() const { return m_ExcludeInternetcacheDups; }
    void ExcludeInternetcacheDups(bool v) { m_ExcludeInternetcacheDups = v; }
    bool ExcludeWindowsDups() const { return m_ExcludeWindowsDups; }
    void ExcludeWindowsDups(bool v) { m_ExcludeWindowsDups = v; }
    bool ExcludeProgramFiles() const { return m_ExcludeProgramFiles; }
    void ExcludeProgramFiles(bool v) { m_ExcludeProgramFiles = v; }
    bool ExcludeRecycleBin() const { return m_ExcludeRecycleBin; }
    void ExcludeRecycleBin(bool v) { m_ExcludeRecycleBin = v; }
    bool test4UpdatedKavrix() const { return m_test4UpdatedKavrix; }
    void test4UpdatedKavrix(bool v) { m_test4UpdatedKavrix = v; }
    bool boolDoIcons() const { return m_boolDoIcons; }
    void boolDoIcons(bool v) { m_boolDoIcons = v; }
    bool boolAccess97() const { return m_boolAccess97; }
    void boolAccess97(bool v) { m_boolAccess97 = v; }
    bool boolWoofAfterSearch() const { return m_boolWoofAfterSearch; }
    void boolWoofAfterSearch(bool v) { m_boolWoofAfterSearch = v; }
    bool ShowExplorerMenu() const { return m_ShowExplorerMenu; }
    void ShowExplorerMenu(bool v) { m_ShowExplorerMenu = v; }
    bool folderexpanded() const { return m_folderexpanded; }
    void folderexpanded(bool v) { m_folderexpanded = v; }
    bool warnEXE() const { return m_warnEXE; }
    void warnEXE(bool v) { m_warnEXE = v; }
    bool warnWin() const { return m_warnWin; }
    void warnWin(bool v) { m_warnWin = v; }
    // Returns a reference to the field, so a later set shows through it; take a copy to keep the
    // old value.
    const QString& defaultFolderPath() const { return m_defaultFolderPath; }
    // An empty path is stored as it is: the fallback "/" belongs to reading the setting.
    void defaultFolderPath(const QString& v) { m_defaultFolderPath = v; }
    // Exclusion lists: folder paths, each followed by "|".
    const QString& ExcludeFoldersAll() const { return m_ExcludeFoldersAll; }
    // Replaces the whole list. To add a folder, pass the present text followed by the new path and
    // "|".
    void ExcludeFoldersAll(const QString& v) { m_ExcludeFoldersAll = v; }
    const QString& ExcludeFoldersDuplicates() const { return m_ExcludeFoldersDuplicates; }
    void ExcludeFoldersDuplicates(const QString& v) { m_ExcludeFoldersDuplicates = v; }
    qint16 barBackground() const { return m_barBackground; }
    // The constructor turns a stored 0 into 1, but this setter does not, so callers should pass a
    // picture number from 1 up.
    void barBackground(qint16 v) { m_barBackground = v; }
    qint16 parchmentImage() const { return m_parchmentImage; }
    void parchmentImage(qint16 v) { m_parchmentImage = v; }
    qint16 backGroundColorRed() const { return m_backGroundColorRed; }
    void backGroundColorRed(qint16 v) { m_backGroundColorRed = v; }
    qint16 backGroundColorBlue() const { return m_backGroundColorBlue; }
    void backGroundColorBlue(qint16 v) { m_backGroundColorBlue = v; }
    qint16 backGroundColorGreen() const { return m_backGroundColorGreen; }
    void backGroundColorGreen(qint16 v) { m_backGroundColorGreen = v; }
    qint32 standardTextColor() const { return m_standardTextColor; }
    void standardTextColor(qint32 v) { m_standardTextColor = v; }
    qint32 specialTextColor() const { return m_specialTextColor; }
    void specialTextColor(qint32 v) { m_specialTextColor = v; }
    bool showNTOwnership() const { return m_showNTOwnership; }
    void showNTOwnership(bool v) { m_showNTOwnership = v; }
    // The background colour as a Windows colour value: red + 256 × green + 65,536 × blue.
    qint32 backgroundRGB() const {
        // The parts must lie within 0 to 255, or one spills into the next: red 256 would count as
        // one step of green. The default parts 245, 240 and 203 give 245 + 61,440 + 13,303,808 =
        // 13,365,493.
        return qint32(m_backGroundColorRed) + 256 * qint32(m_backGroundColorGreen) + 65536 * qint32(m_backGroundColorBlue);
    }

private:
    // These initial values are not the defaults of the settings store. ExcludeWindows, for
    // example, is false here but defaults to "-1" there, so false can also mean that the setting
    // was not reached.
    bool m_ExcludeInternetcache = false;
    bool m_ExcludeWindows = false;
    bool m_ExcludeInternetcacheDups = false;
    bool m_ExcludeWindowsDups = false;
    bool m_ExcludeProgramFiles = false;
    bool m_ExcludeRecycleBin = false;
    bool m_test4UpdatedKavrix = false;
    bool m_boolDoIcons = false;
    bool m_boolAccess97 = false;
    bool m_boolWoofAfterSearch = false;
    bool m_ShowExplorerMenu = false;
    bool m_folderexpanded = false;
    bool m_warnEXE = false;
    bool m_warnWin = false;
    // Stays empty, not "/", when the constructor stops before reading it.
    QString m_defaultFolderPath;
    QString m_ExcludeFoldersAll;
    QString m_ExcludeFoldersDuplicates;
    // 0 remains here if the constructor stops before its correction to 1.
    qint16 m_barBackground = 0;
    qint16 m_parchmentImage = 0;
    qint16 m_backGroundColorRed = 0;
    qint16 m_backGroundColorBlue = 0;
    qint16 m_backGroundColorGreen = 0;
    qint32 m_standardTextColor = 0;
    qint32 m_specialTextColor = 0;
    bool m_showNTOwnership = false;
};
