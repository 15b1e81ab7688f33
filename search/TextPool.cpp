/*
 * Stores each distinct text once in a vector and uses its position there as its id, with a hash
 * leading from the text back to the id.
 */
#include "search/TextPool.h"

TextPool::TextPool() { clear(); }

quint32 TextPool::intern(const QString& text) {
    if (text.isEmpty()) return 0;
    auto it = m_ids.constFind(text);
    if (it != m_ids.constEnd()) return *it;
    const auto id = static_cast<quint32>(m_texts.size());
    m_texts.push_back(text);
    m_ids.insert(text, id);
    return id;
}

void TextPool::clear() {
    // Slot 0 holds the empty text, so the first text interned gets id 1; ids given out before a
    // clear no longer hold.
    m_texts.assign(1, QString());
    m_ids.clear();
}

size_t TextPool::bytesUsed() const {
    size_t n = m_texts.capacity() * sizeof(QString);
    for (const QString& t : m_texts) n += static_cast<size_t>(t.capacity()) * 2 * 2;  // text plus its hash key
    return n;
}
