#include "core/cString.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/ErrorNumbers.h"
#include "platform/Toolbox.h"
#include <limits>
#include "core/ProcessContext.h"

cString::cString() : cObject(QStringLiteral("cString"), NoLines) { reinitialize(); }

cString::~cString() {
    if (ProcessContext::trace()) m_buffer = QString();
}

void cString::restart(qint32 capacity) {
    m_buffer = QString(capacity, QLatin1Char(' '));
    m_stringSize = 1;
}

qint64 cString::growthStep(qint64 capacity) {
    if (capacity < 200000) return 16000;
    if (capacity <= 1000000) return 100000;
    if (capacity <= 15000000) return 1000000;
    if (capacity <= 30000000) return 10000000;
    return 20000000;
}

void cString::append(const QString& chunk) {
    const qint64 w = m_stringSize;
    const qint64 len = chunk.size();
    const qint64 capacity = m_buffer.size();
    // Grows also when the chunk would end on the last character, as the write position may
    // then stand one past the end.
    if (w + len > capacity) {
        const qint64 newSize = w + len + growthStep(capacity);
        if (newSize > std::numeric_limits<qint32>::max())
            throw AppError::of(ErrorNumbers::OutOfMemory, className());
        m_buffer.resize(newSize, QLatin1Char(' '));
    }
    stamPutText(m_buffer, m_stringSize, chunk);
    m_stringSize = static_cast<qint32>(w + len);
}

void cString::backOne() {
    if (m_stringSize > 1) --m_stringSize;
}

QString cString::finalString() const { return stamTrimRight(m_buffer); }
