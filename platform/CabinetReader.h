#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// One member of a cabinet as the listing gives it.
struct CabinetMember {
    QString name;            // path inside the cabinet, "\" made "/"
    qint64 size = 0;
    quint32 attributes = 0;  // read-only, hidden, system, archive (masked to 0x27); normal when none
    double lastWriteTime = 0;  // local day count
};

// A cabinet opened read-only on libmspack: its members in stored order and one member's content
// to memory. The library never writes a file here: its output goes to the caller's sink. Not
// copyable: it owns the open cabinet.
class CabinetReader {
public:
    CabinetReader();
    ~CabinetReader();
    CabinetReader(const CabinetReader&) = delete;
    CabinetReader& operator=(const CabinetReader&) = delete;

    // Whether a file starts with a cabinet header.
    static bool isCabinetContent(const QString& path);

    // Opens and lists a cabinet; 0 or an error number (EBADMSG for a damaged one, which also
    // holds no files), errorText() tells more.
    int open(const QString& path);
    const std::vector<CabinetMember>& members() const { return m_members; }
    // Streams member `index` to `sink`; the sink returns false to stop. 0 or an error number.
    int readMember(qsizetype index, const std::function<bool(const char*, qsizetype)>& sink);
    const QString& errorText() const { return m_errorText; }
    // The cabinet library's own code (MSPACK_ERR_...) of the last failure; 0 when it was not the library's.
    int libraryError() const { return m_libraryError; }

    struct Library;

private:
    int fail(int err, const QString& text);
    std::unique_ptr<Library> m_lib;
    std::vector<CabinetMember> m_members;
    std::vector<const void*> m_files;  // the library's file records, by member
    QString m_errorText;
    int m_libraryError = 0;
};
