#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

class ZipCallbacks;
struct zip;

// One member of a zip archive as the listing gives it.
struct ZipMember {
    qint64 index = 0;
    QString name;            // path inside the archive with "/", decoded to UTF-8
    qint64 size = 0;         // uncompressed
    qint64 compressedSize = 0;
    quint32 attributes = 0;  // the Windows attribute bits
    double lastWriteTime = 0;  // local day count of the DOS time, as wall time; 0 unknown
    bool encrypted = false;
    bool isLink = false;
    bool isFolder = false;
};

// The program's zip engine on libzip: an archive opened read-only, its listing, one member to a
// folder or to memory, passwords, and progress, message and cancel callbacks through the
// owner's ZipCallbacks. Extraction stays inside its target folder. One archive at a time; the
// archive is closed when the engine goes (not copyable: it owns the open archive).
class ZipEngine {
public:
    explicit ZipEngine(ZipCallbacks* callbacks = nullptr);
    ~ZipEngine();
    ZipEngine(const ZipEngine&) = delete;
    ZipEngine& operator=(const ZipEngine&) = delete;

    // Whether a file's content is a zip archive: a local header at its start or an end record in
    // its last 64 KiB (a self-extracting program).
    static bool isZipContent(const QString& path);
    // The Windows attribute bits of a member: the DOS byte where a DOS or Windows system made the
    // archive, else the Unix mode.
    static quint32 attributesOf(const QString& name, quint8 madeBy, quint32 external);

    // Opens a regular file read-only and lists it. 0, or an error number (a damaged archive or
    // one whose offsets the library refuses gives EBADMSG); errorText() tells more.
    int open(const QString& path);
    void close();
    bool isOpen() const { return m_archive != nullptr; }
    const QString& archivePath() const { return m_path; }
    const std::vector<ZipMember>& members() const { return m_members; }
    // The index of a member by its path inside the archive; -1 when there is none.
    qint64 indexOf(const QString& name) const;

    // The password tried for encrypted members; empty for none. Never written anywhere.
    void password(const QString& text) { m_password = text; }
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
    // Extracts a member to memory through the callbacks' memory output (action 1 per block).
    int extractToMemory(const QString& name);
    // Extracts one member below `targetFolder` with its folders inside the archive, replacing an
    // earlier copy when `overwrite`, and gives the extracted file's path. A member whose name is
    // empty or absolute, holds a ".." part or a NUL, or that is a link is refused (EPERM); no
    // link below the target is followed. Asks for a password through the callbacks when the
    // member is encrypted. 0 or an error number; errorText() tells more.
    int extractMember(const QString& name, const QString& targetFolder, bool overwrite, QString& extractedPath);

    const QString& errorText() const { return m_errorText; }

private:
    int fail(int err, const QString& text);
    bool cancelled();
    // Opens a member for reading, with the password where it is encrypted.
    struct zip_file* openMember(qint64 index, int& err);

    ZipCallbacks* m_callbacks;
    struct zip* m_archive = nullptr;
    QString m_path;
    std::vector<ZipMember> m_members;
    QString m_password;
    bool m_hexOutput = false;
    QString m_errorText;
};
