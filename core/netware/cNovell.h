#pragma once
#include "core/cObject.h"

// The search engine's NetWare drive test, which needs no client: the file-system name "NWFS".
class cNovell : public cObject {
public:
    cNovell();
    bool isNovellDrive(const QString& drive) const;
};
