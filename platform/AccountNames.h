#pragma once
#include <QHash>
#include <QString>
#include <sys/types.h>

// Account names by user id, each looked up once: a walk reads the owner of many files that
// mostly share a few owners. Lives as long as its user (one search).
class AccountNames {
public:
    // The account name of a user id; empty when the system does not know the id.
    const QString& name(uid_t uid);
    // The system's answer without the cache.
    static QString lookup(uid_t uid);

private:
    QHash<uid_t, QString> m_names;
};
