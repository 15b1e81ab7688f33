#pragma once
#include "core/cObject.h"
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class ZipCallbacks;
class ZipEngine;
class cString;

// The zip helper: one process-wide object from start-up to shutdown through which the program
// lists, extracts, searches, digests, archives and deletes zip members. A caller sets the
// properties an operation needs, calls it and reads the results. The work runs on the two faces
// of the zip engine that the main window carries (one for reading, one for writing); without a
// main window the helper makes its own. Every operation resets its face first.
class cZipWork : public cObject {
public:
    // One listed member (folder entries are not listed).
    struct Member {
        double lastWriteTime = 0;   // always 0
        double lastAccessTime = 0;  // always 0
        double creationTime = 0;    // the member's date; 0 when unknown or impossible
        qint64 size = 0;
        quint32 attributes = 0;
        QString name;     // file name with extension
        QString folder;   // inside the archive, "\" between folders, no trailing "\"
        QString ext;      // lower case with its dot
        QString compressionFlag = QStringLiteral("Z");
        QString method;
        qint64 compressedSize = 0;
        double percentSaved = 0;  // 4 decimals, never below 0
        qint32 itemNumber = 0;    // number inside the archive, from 0
    };

    // What the member grid needs of the grid that shows it; row 0 is the header.
    class Grid {
    public:
        virtual ~Grid() = default;
        virtual void Redraw(int mode) = 0;
        virtual int Rows() const = 0;
        virtual void Rows(int rows) = 0;
        virtual void Cols(int cols) = 0;
        virtual void FixedRows(int rows) = 0;
        virtual void FixedCols(int cols) = 0;
        virtual void AddItem(const QString& tabSeparated) = 0;
        virtual void AutoSize(int first, int last) = 0;
        virtual void Select(int row, int col, int rowSel, int colSel) = 0;
    };

    cZipWork();
    ~cZipWork() override;

    // The message tables (kept here for the start and shutdown procedures).
    static void loadZipMessages();
    static void clearZipMessages();
    static const QStringList& unzipMessages();
    static const QStringList& zipMessages();

    // The callbacks the helper's own faces report to; nullptr for none.
    static void installCallbacks(ZipCallbacks* callbacks);
    static ZipCallbacks* installedCallbacks();
    // The main window's two faces; nullptr for both lets each helper use its own.
    static void installEngines(ZipEngine* unzip, ZipEngine* zip);
    static bool unzipEngine_is(const ZipEngine* face);
    ZipEngine& unzipEngine();
    ZipEngine& zipEngine();

    // ---- properties ----
    void deleteAfter(bool on) { m_deleteAfter = on; }
    void FileSpec(const QString& member) { m_fileSpec = member; }
    const QString& FileSpec() const { return m_fileSpec; }
    void fileToUnzip(const QString& path) { m_fileToUnzip = path; }
    void foundZipIndex(qint32 index) { m_foundIndex = index; }
    // Element 0 the option "O", "A" or "P", then the terms (for "P" the distance third).
    void FP(const QStringList& terms) { m_terms = terms; }
    double getBaseCreationTime() const { return selected().creationTime; }
    QString getBaseExt() const { return selected().ext; }
    quint32 getBaseFileAttributes() const { return selected().attributes; }
    double getBaseFileSize() const { return static_cast<double>(selected().size); }
    double getBaseLastAccessTime() const { return selected().lastAccessTime; }
    double getBaseLastWriteTime() const { return selected().lastWriteTime; }
    QString getBaseName() const { return selected().name; }
    void noFolders(bool on) { m_noFolders = on; }
    void overWriteOption(bool on) { m_overwrite = on; }
    // The archive password of the next archive run; never traced or stored.
    void Password(const QString& text) { m_password = text; }
    // Stores "/ZipWorkArea/" followed by the sub-folder with a trailing "/".
    void strZipWorkArea(const QString& subFolder);
    const QString& strZipWorkArea() const { return m_workArea; }
    qint32 uboundFoundFiles() const { return static_cast<qint32>(m_members.size()) - 1; }
    // True: the extraction folder becomes the system's temporary folder; False: empty.
    void unZipToTemp(bool on);
    void unZipToWhere(const QString& folder) { m_unzipTo = folder; }
    const QString& unZipToWhere() const { return m_unzipTo; }
    void ZIPFile(const QString& path) { m_zipFile = path; }
    const QString& ZIPFile() const { return m_zipFile; }
    quint32 zippedAttributes() const { return m_zippedAttributes; }
    qint32 zippedCount() const { return m_zippedCount; }
    double zippedDate() const { return m_zippedDate; }
    qint64 zippedSize() const { return m_zippedSize; }
    const std::vector<Member>& members() const { return m_members; }

    // ---- small members ----
    // Equal lengths (strict: and equal bytes); False when either file is missing.
    static bool AreTheyTheSame(const QString& first, const QString& second, bool strict);
    void clearClass();
    void clearZipWorkString();
    void initString() {}
    // The text up to and including the last backslash, and the text after it (all of it when
    // there is none).
    static QString extractBaseFile(const QString& fullName);
    static QString extractFileSpec(const QString& fullName);

    // ---- listing ----
    bool investigateZipFile();
    // The members' paths ("\" between folders), each in the escaped field form and followed by "|".
    QString returnStringOfFiles() const;
    bool loadGrid(Grid& grid);

    // ---- extraction ----
    // FileSpec of fileToUnzip into the workspace's work area; the extracted file's full name, or
    // "" when nothing was extracted.
    QString unzipFileSpec();
    // FileSpec of ZIPFile below `target`; the extracted file's full name or "".
    QString unzipFile(QString& target);
    qint32 seeIfExistingFiles(QString& target) const;
    bool loopForUnzipProcess(QString& target);

    // ---- facts ----
    bool unzipFileAttributes(const QString& mode);
    void countZipMembers();
    bool doesZippedContentExists(QString& member, QString& archive);

    // ---- writing ----
    // flush 0 adds fileName to the name list; otherwise the list is zipped into ZIPFile.
    bool Perform_Zip(const QString& fileName, int flush);
    // Why the last archive write failed: the message its error box gave, with the system's reason
    // where there is one; empty after a write that succeeded.
    const QString& zipFailure() const { return m_zipFailure; }
    bool deleteItemInZip();

    // ---- content ----
    bool textSearchZipFiles();
    QString unZipToMD5(QString& member, QString& zipFile, qint32 size);

    // The table codes of the engine's error numbers, for extraction and for writing.
    static int unzipCode(int err);
    static int zipCode(int err);
    // The error box of a failing zip operation: the archive, the message, the member when
    // given, and the ending.
    static void errorBox(const QString& archive, const QString& message, const QString& member, const QString& ending);

private:
    // The one box after an archive write that kept sources it was to delete: they changed meanwhile.
    void tellKeptSources(const QStringList& kept) const;
    void initUNZIPCmdStruct(ZipEngine& engine);
    void initZIPCmdStruct(ZipEngine& engine);
    QString unzipErrorText(int code, int& show);
    QString zipErrorText(int code, int& show);
    // Opens `archive` on the reading face: 0 or the table code of the failure.
    int openForReading(ZipEngine& engine, const QString& archive);
    const Member& selected() const;
    // `item`: the member's number in the listing when known (-1: found by FileSpec).
    QString extractOne(const QString& archive, const QString& target, bool overwrite, const QString& traceName, qint32 item = -1);

    QString m_password;
    QString m_zipFile;
    QString m_fileSpec;
    QString m_fileToUnzip;
    QString m_unzipTo;
    bool m_noFolders = false;
    bool m_deleteAfter = false;
    std::vector<Member> m_members;
    QStringList m_terms;
    quint32 m_zippedAttributes = 0;
    qint64 m_zippedSize = 0;
    double m_zippedDate = 0;
    qint32 m_zippedCount = 0;
    bool m_overwrite = false;
    QString m_workArea;
    std::unique_ptr<cString> m_nameList;
    std::vector<QByteArray> m_names;  // the names of the list, raw
    qint32 m_foundIndex = 0;
    int m_lastCode = 0;  // the table code of the last extraction
    // True while a grid listing selects its first row: what that selection extracts is never an
    // encrypted member, so a listing asks for no password.
    bool m_listingSelects = false;
    QString m_zipFailure;
    std::unique_ptr<ZipEngine> m_ownUnzip;
    std::unique_ptr<ZipEngine> m_ownZip;
};
