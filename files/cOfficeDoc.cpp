#include "files/cOfficeDoc.h"

cOfficeDoc::cOfficeDoc() : cObject(QStringLiteral("cOfficeDoc")) {}

cOfficeDoc::~cOfficeDoc() = default;
