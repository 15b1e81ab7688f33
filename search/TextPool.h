#pragma once
#include <QHash>
#include <QString>
#include <vector>

// Interned texts: a result set holds few distinct extensions and owners among many entries, so
// each entry keeps a 32-bit id. Id 0 is the empty text. Texts are kept exactly as given.
class TextPool {
public:
    TextPool();
    quint32 intern(const QString& text);
    const QString& text(quint32 id) const { return m_texts[id]; }
    quint32 size() const { return static_cast<quint32>(m_texts.size()); }
    void clear();
    size_t bytesUsed() const;

private:
    std::vector<QString> m_texts;
    QHash<QString, quint32> m_ids;
};
