#pragma once
#include <QByteArray>
#include <functional>

// Renames a file without ever replacing an existing target: renameat2 with RENAME_NOREPLACE, and
// where the file system refuses that flag, link then unlink (also atomic and never replacing).
// Where both are refused the rename is refused; nothing checks first and renames after.
namespace RenameNoReplace {
// 0 on success, else the errno of the refusal (EEXIST when the target exists).
int rename(const QByteArray& from, const QByteArray& to);

// The system calls, replaceable by tests (which may run as root and cannot provoke every errno).
struct Calls {
    std::function<int(const char*, const char*)> renameNoReplace;  // returns 0 or -1 with errno
    std::function<int(const char*, const char*)> link;
    std::function<int(const char*)> unlink;
};
// Installs replacements for the length of a scope; empty members keep the real call.
class ScopedCalls {
public:
    explicit ScopedCalls(Calls calls);
    ~ScopedCalls();
    ScopedCalls(const ScopedCalls&) = delete;  // restores once
    ScopedCalls& operator=(const ScopedCalls&) = delete;

private:
    Calls m_previous;
};
}
