/*
 * Resolves user ids to account names through the reentrant passwd lookup, caching each answer,
 * empty ones included.
 */
#include "platform/AccountNames.h"
#include "platform/PathText.h"
#include <QFile>
#include <pwd.h>
#include <unistd.h>
#include <vector>

const QString& AccountNames::name(uid_t uid) {
    auto it = m_names.constFind(uid);
    // An insert may rehash the table, which invalidates references returned earlier.
    if (it == m_names.constEnd()) it = m_names.insert(uid, lookup(uid));
    return *it;
}

QString AccountNames::lookup(uid_t uid) {
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no size to suggest.
    std::vector<char> buf(static_cast<size_t>(size > 0 ? size : 16384));
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(uid, &pw, buf.data(), buf.size(), &found) != 0 || !found) return QString();
    return PathText::decode(found->pw_name).trimmed();
}
