#pragma once
#include "search/PodVector.h"
#include "search/SparseColumn.h"
#include <QString>
#include <QtGlobal>

// The digest text of each entry. A duplicate search gives most files a content class, whose
// text is "=" and the class number in ten digits: those keep the number alone (four bytes an
// entry instead of a text each) and their text is made when it is read. Other texts (real
// digests, placeholders of files set aside) are kept as they are.
class DigestColumn {
public:
    QString get(qint32 i) const;
    void set(qint32 i, const QString& text);
    // The class text of `number` (1 and above).
    void setClass(qint32 i, qint64 number);
    // Whether two entries have the same text, without making class texts.
    bool same(qint32 a, qint32 b) const;
    // Drops the values of entries beyond a new upper bound.
    void truncate(qint32 upper);
    void clear();
    size_t bytesUsed() const;

    static QString classText(qint64 number);

private:
    quint32 classOf(qint32 i) const {
        return i >= 0 && static_cast<size_t>(i) < m_classes.size() ? m_classes[static_cast<size_t>(i)] : 0;
    }
    SparseColumn<QString> m_texts;
    PodVector<quint32> m_classes;  // 0: no class
};
