#pragma once
#include "core/cObject.h"
#include <QString>

// The small helper every cFindFiles owns (made at its construction, released by its
// clearClass): the displayed-name rule, and later the name patterns, the proximity search and
// the dependency-file lookup.
class cFFUtil : public cObject {
public:
    cFFUtil();
    // The name with the one status prefix that applies: deleted before moved before renamed.
    static QString alterDisplayedFileName(const QString& name, bool deleted, bool moved, bool renamed);
};
