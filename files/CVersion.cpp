#include "files/CVersion.h"

CVersion::CVersion() : cObject(QStringLiteral("cVersion")) {}

CVersion::~CVersion() = default;

void CVersion::Create(const QString&) {
    // The readers of Windows program version blocks come with the executable readers; until
    // then every file answers as one without a block.
    for (QString& t : m_texts) t.clear();
    m_timeStamp = 0;
}
