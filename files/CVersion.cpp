#include "files/CVersion.h"

CVersion::CVersion() : cObject(QStringLiteral("cVersion")) {}

CVersion::~CVersion() = default;
