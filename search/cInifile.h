#pragma once
#include "core/cObject.h"
#include "platform/IniFile.h"
#include <QString>
#include <memory>

// One saved search: the INI file that records what the criteria panel needs to show a search
// again. One object per reading or writing pass. A writing pass is built in memory from an
// empty file (killLastSet) and written once by commit(), so an older file of that name is
// replaced only by a complete new one. Folder paths are stored with the record escapes, so no
// name can break a line; every value is read back whole.
class cInifile : public cObject {
public:
    cInifile();
    ~cInifile() override;

    // The file's full path; drops anything read before.
    void nameINI(const QString& path);
    const QString& nameINI() const { return m_path; }
    bool iniExists() const;
    // Starts a new file in memory; the one on disk stays until commit().
    void killLastSet();
    // Nothing to wait for: the file is written by commit().
    void fileReady() {}
    // Writes the file; false with the system's error text in lastErrorText() when it failed.
    bool commit();
    QString lastErrorText() const { return m_errorText; }

    // ---- writers ----
    void saveSearchtype(const QString& code);
    void recordSearchpath(const QString& path, bool include);
    void recordSearchCntrs();
    void excludes(const QString& list);
    void includes(const QString& list);
    void sizeInBytes(int unit);
    void sizeOp(int op);
    void sizeLargest(const QString& v);
    void sizeSmallest(const QString& v);
    void attributes(const QString& letters);
    void compressedFilesOpt(const QString& v);
    void dates(const QString& key, const QString& value);
    void dupSearchType(int type);
    void useNovellAnd(const QString& v);
    void useNovellOr(const QString& v);
    void useNTFSAnd(const QString& v);
    void useNTFSOr(const QString& v);
    void syncWithFolders(bool on);
    void syncCheckContent(bool on);
    void syncOnlyDiff(bool on);
    void syncOnlyMissing(bool on);
    void syncShowOnlyIdentical(bool on);
    void folderNameSearchExact(bool on);
    void recordTextSearch(const QString& text);
    void textSearch(const QString& text);
    void textSearchOption(int option);
    void recordNovellSearch(const QString& text);
    void recordNTFSSearch(const QString& text);
    void dupOption(int method);
    void saveSessionOptions();

    // ---- readers (missing keys give the fallbacks of the file's definition) ----
    QString saveSearchtype();
    QString searchPathsYes(int n);
    QString searchPathsNo(int n);
    QString searchPathsYesCount();
    QString searchPathsNoCount();
    QString excludes();
    QString includes();
    QString excludesPattern(int n);
    QString includesPattern(int n);
    int sizeInBytes();
    int sizeOp();
    QString sizeLargest();
    QString sizeSmallest();
    QString attributes();
    QString compressedFilesOpt();
    QString getDates(const QString& key);
    // These raise error 13 for a stored text that is neither a boolean nor a number.
    bool syncWithFolders();
    bool syncCheckContent();
    bool syncOnlyDiff();
    bool syncOnlyMissing();
    bool syncShowOnlyIdentical();
    bool folderNameSearchExact();
    QString loadTextSearch(int n);
    QString loadNovellSearch(int n);
    QString loadNTFSSearch(int n);
    int textSearchOption();
    // Error 13 for a missing or non-numeric "Method".
    qint16 dupOption();
    void loadSessionOptions();

    // Writes the readable summary "LastSearch.txt" next to the file, from what the file holds;
    // the main window's operation numbers the folders.
    void createFriendlySpecs(int currentOperation);

    QString readINIValue(const QString& section, const QString& key);
    // Dates are stored in one form ("M/d/yyyy") whatever the locale, so a file written under one
    // locale reads back the same days under another; read: the stored form, then ISO, then the
    // locale's short form.
    static QString dateText(double days);
    static bool parseDateText(const QString& text, double* days);
    // Decimal text of a currency amount.
    static QString currencyText(double v);

private:
    IniFile& file();
    void write(const QString& section, const QString& key, const QString& value);
    bool flag(const QString& section, const QString& key);
    QString listCount(const QString& section, const QString& key);
    QString unwrapField(const QString& section, int n);
    void writeList(const QString& section, const QString& list);
    static bool returnBoolean(const QString& text);

    QString m_path;
    std::unique_ptr<IniFile> m_file;
    QString m_errorText;
    qint16 m_textCounter = 0, m_novellCounter = 0, m_ntfsCounter = 0;
    qint32 m_yesCounter = 0, m_noCounter = 0;
};
