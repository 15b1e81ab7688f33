#include "search/DigestColumn.h"
#include <QLatin1Char>
#include <algorithm>

QString DigestColumn::classText(qint64 number) {
    return QLatin1Char('=') + QString::number(number).rightJustified(10, QLatin1Char('0'));
}

QString DigestColumn::get(qint32 i) const {
    const quint32 c = classOf(i);
    return c != 0 ? classText(c) : m_texts.get(i);
}

void DigestColumn::set(qint32 i, const QString& text) {
    if (classOf(i) != 0) m_classes[static_cast<size_t>(i)] = 0;
    m_texts.set(i, text);
}

void DigestColumn::setClass(qint32 i, qint64 number) {
    // A number past 32 bits keeps its text (no search makes that many classes).
    if (i < 0 || number < 1 || number > 0xFFFFFFFFll) {
        set(i, classText(number));
        return;
    }
    m_texts.set(i, QString());
    if (static_cast<size_t>(i) >= m_classes.size()) m_classes.resize(static_cast<size_t>(i) + 1);
    m_classes[static_cast<size_t>(i)] = static_cast<quint32>(number);
}

bool DigestColumn::same(qint32 a, qint32 b) const {
    const quint32 ca = classOf(a), cb = classOf(b);
    if (ca != 0 && cb != 0) return ca == cb;
    return get(a) == get(b);
}

void DigestColumn::truncate(qint32 upper) {
    m_texts.truncate(upper);
    const size_t keep = static_cast<size_t>(std::max(upper, -1) + 1);
    if (m_classes.size() > keep) {
        m_classes.resize(keep);
        m_classes.shrink_to_fit();
    }
}

void DigestColumn::clear() {
    m_texts.clear();
    m_classes.clear();
}

size_t DigestColumn::bytesUsed() const {
    // A filled text is counted at a typical 64 bytes with its hash node, as the other columns.
    return static_cast<size_t>(m_texts.filled()) * 64 + m_classes.size() * sizeof(quint32);
}
