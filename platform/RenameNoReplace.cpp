#include "platform/RenameNoReplace.h"
#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace RenameNoReplaceDetail {
RenameNoReplace::Calls& installed() {
    static RenameNoReplace::Calls calls;
    return calls;
}
}
using namespace RenameNoReplaceDetail;

int RenameNoReplace::rename(const QByteArray& from, const QByteArray& to) {
    const Calls& c = installed();
    const int r = c.renameNoReplace ? c.renameNoReplace(from.constData(), to.constData())
                                    : ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (r == 0) return 0;
    const int err = errno;
    // Only a refused flag falls back; every other refusal stands.
    if (err != EINVAL && err != ENOSYS && err != EOPNOTSUPP) return err;
    if ((c.link ? c.link(from.constData(), to.constData()) : ::link(from.constData(), to.constData())) != 0) return errno;
    if ((c.unlink ? c.unlink(from.constData()) : ::unlink(from.constData())) != 0) {
        const int unlinkErr = errno;
        // Both names now lead to the file: drop the new one so that nothing changed.
        ::unlink(to.constData());
        return unlinkErr;
    }
    return 0;
}

RenameNoReplace::ScopedCalls::ScopedCalls(Calls calls) : m_previous(installed()) { installed() = std::move(calls); }

RenameNoReplace::ScopedCalls::~ScopedCalls() { installed() = m_previous; }
