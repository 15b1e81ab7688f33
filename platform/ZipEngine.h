#pragma once
#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class PinnedFile;
class ZipCallbacks;
struct zip;

// One member of a zip archive as the listing gives it.
struct ZipMember {
    qint64 index = 0;
    QString name;            // path inside the archive with "/", decoded to UTF-8
    qint64 size = 0;         // uncompressed
    qint64 compressedSize = 0;
    quint32 crc = 0;         // CRC-32 of the content
    quint32 attributes = 0;  // the Windows attribute bits
    double lastWriteTime = 0;  // local day count of the member's time, as wall time; 0 unknown or invalid
    qint64 modified = 0;       // the same time in seconds since the epoch, what extraction gives the file
    bool hasModified = false;  // whether `modified` holds a time
    int method = 0;            // compression method number
    bool encrypted = false;
    bool isLink = false;
    bool isFolder = false;
    bool isSpecial = false;  // a device, FIFO or socket
};

// The program's zip engine on libzip: an archive opened read-only, its listing, one member to a
// folder or to memory, passwords, and progress, message and cancel callbacks through the
// owner's ZipCallbacks. Extraction stays inside its target folder. One archive at a time, kept
// open between actions while the file is unchanged; the archive is closed when the engine goes
// (not copyable: it owns the open archive). Writes (adds, deletes) go to a temporary file in the
// archive's folder renamed over it, so a failure or a cancel leaves the old archive as it was.
//
// Errors are errno values; besides the usual ones: EPERM a member refused (hostile name, link,
// not a regular file), EEXIST a file kept because it exists, ESRCH no such member, ECANCELED
// cancelled, ENOKEY an encrypted member bypassed, EKEYREJECTED a wrong password three times,
// EBUSY an action started while another runs (from a callback), EILSEQ a CRC error, EBADMSG a
// damaged archive, ENODATA nothing to do, ENOTUNIQ a stored name twice in one run.
class ZipEngine {
public:
    // A file to add: where it is read and the name it is stored under (raw bytes).
    struct AddItem {
        QByteArray source;
        QByteArray storedName;
    };

    explicit ZipEngine(ZipCallbacks* callbacks = nullptr);
    ~ZipEngine();
    ZipEngine(const ZipEngine&) = delete;
    ZipEngine& operator=(const ZipEngine&) = delete;

    // Whether a file's content is a zip archive: a local header at its start or an end record in
    // its last 64 KiB (a self-extracting program).
    static bool isZipContent(const QString& path);
    // Whether a file holds a zip end record in its last 64 KiB: a zip without one was cut short.
    static bool hasEndRecord(const QString& path);
    // The Windows attribute bits of a member: the DOS byte where a DOS or Windows system made the
    // archive, else the Unix mode.
    static quint32 attributesOf(const QString& name, quint8 madeBy, quint32 external);

    // Opens a regular file read-only and lists it; the archive already open stays open while its
    // file is unchanged (one stat). 0, or an error number (a damaged archive or one whose offsets
    // the library refuses gives EBADMSG); errorText() tells more.
    int open(const QString& path);
    void close();
    bool isOpen() const { return m_archive != nullptr; }
    const QString& archivePath() const { return m_path; }
    const std::vector<ZipMember>& members() const { return m_members; }
    // The index of a member by its path inside the archive ("\\" and "/" alike, the first of
    // equal names); -1 when there is none.
    qint64 indexOf(const QString& name) const;

    // The password tried for encrypted members; empty for none. Never written anywhere.
    void password(const QString& text) { m_password = text; }
    const QString& password() const { return m_password; }
    bool hasPassword() const { return !m_password.isEmpty(); }
    // Output to memory through the callbacks as pairs of hexadecimal digits.
    void hexOutput(bool on) { m_hexOutput = on; }
    bool hexOutput() const { return m_hexOutput; }
    void callbacks(ZipCallbacks* callbacks) { m_callbacks = callbacks; }

    // Streams a member's content to `sink` in blocks; the sink returns false to stop early.
    // An encrypted member is read only with a password and never asks for one here. 0, or an
    // error number (EACCES for an encrypted member without a usable password).
    int readMember(qint64 index, const std::function<bool(const char*, qsizetype)>& sink);
    // A member whole into memory (at most `limit` bytes); 0 or an error number.
    int readMember(qint64 index, QByteArray& content, qint64 limit = 256 * 1024 * 1024);
    // The MD5 digest of a member's exact bytes, streamed: 32 lower-case hexadecimal digits.
    int md5Member(qint64 index, QString& digest);
    // Extracts a member to memory through the callbacks' memory output (action 1 per block).
    int extractToMemory(const QString& name);
    // Extracts one member below `targetFolder` with its folders inside the archive, replacing an
    // earlier copy when `overwrite` (through a temporary name and a rename, so a failure keeps
    // it), and gives the extracted file's path. A member whose name is empty or absolute ("/",
    // "C:"), holds a ".." part or a NUL, or that is a link, a folder or no regular file is
    // refused (EPERM), as is a link or folder in its way; no link below the target is followed.
    // A file already there with the member's size and CRC-32 is kept as it is (nothing to write).
    // Asks for a password through the callbacks when the member is encrypted: a cancelled prompt
    // gives ENOKEY, a third wrong password EKEYREJECTED. 0 or an error number.
    // The extracted file (or the one kept) takes the member's modification time.
    int extractMember(const QString& name, const QString& targetFolder, bool overwrite, QString& extractedPath);
    // The same for the member at `index` of the listing: of two members of one name, the later
    // one is reached only so.
    int extractMember(qint64 index, const QString& targetFolder, bool overwrite, QString& extractedPath);

    // Adds regular files to `archive` (made when missing; a member of the same name is
    // replaced): deflate level 6, mtime and Unix mode kept, WinZip AES-256 for every added member
    // when `password` is set. Progress and cancel through the callbacks. 0 or an error number.
    // Each source is read under a read lease where one can be had (see ReadLease); `writers`,
    // when given, gets one flag per item: 1 when a process held that source open for writing
    // while it was read, so the archive may not hold what the file holds now.
    int addFiles(const QString& archive, const std::vector<AddItem>& items, const QString& password,
                 std::vector<char>* writers = nullptr);
    // Deletes one member (its path inside the archive with "/"). Deleting the last member leaves a
    // valid empty archive. 0, ESRCH when the archive holds no such member, or an error number.
    int deleteMember(const QString& archive, const QString& member);
    // The same on an archive that must still be the pinned regular file.
    int deleteMember(const QByteArray& archive, const PinnedFile& expected, const QString& member);

    const QString& errorText() const { return m_errorText; }
    // True while an action runs (callbacks included).
    bool busy() const { return m_busy; }

    // The face's properties known by number only: stored in order, never read by the engine.
    void setting(int number, const QVariant& value) { m_settings.insert(number, value); }
    QVariant setting(int number) const { return m_settings.value(number); }
    void callerLabel(const QString& text) { m_callerLabel = text; }
    const QString& callerLabel() const { return m_callerLabel; }

    // Tests: called before each write's rename with the temporary file's name; a non-zero errno
    // value fails the write with it, leaving the archive as it was.
    using WriteHook = std::function<int(const QByteArray& temporary)>;
    static void writeHook(WriteHook hook);

private:
    friend class ZipEngineBusy;
    // Writes `bytes` as the whole archive through a temporary file renamed over it.
    int replaceWith(const QByteArray& archive, const QByteArray& bytes);
    int fail(int err, const QString& text);
    bool cancelled();
    // Opens a member for reading, with the password where it is encrypted.
    struct zip_file* openMember(qint64 index, int& err);
    // Where an AE-2 member's data lies and how it is sealed: libzip checks such a member against
    // a CRC it does not carry, so it is read here, checked by its authentication code.
    struct Ae2Entry {
        qint64 localHeader = 0;
        qint64 stored = 0;  // salt, password check, data and authentication code
        int strength = 0;
        int method = 0;
    };
    int readAe2(qint64 index, const Ae2Entry& entry, const std::function<bool(const char*, qsizetype)>& sink);

    ZipCallbacks* m_callbacks;
    struct zip* m_archive = nullptr;
    QString m_path;
    std::vector<ZipMember> m_members;
    QString m_password;
    bool m_hexOutput = false;
    QString m_errorText;
    QHash<QString, qint64> m_byName;
    QHash<qint64, Ae2Entry> m_ae2;  // the AE-2 members by index
    int m_dataFd = -1;              // the open archive's file, for them
    bool m_busy = false;
    QMap<int, QVariant> m_settings;
    QString m_callerLabel;
    // The identity of the open archive's file: reopened when it changed.
    qint64 m_dev = 0, m_ino = 0, m_size = 0, m_mtimeNs = 0;
    // The folder the last member went to, kept open with its path and identity.
    int m_dirFd = -1;
    QByteArray m_dirPath;
    qint64 m_dirDev = 0, m_dirIno = 0;
};
