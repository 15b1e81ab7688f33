#pragma once
#include <QString>
#include <QStringList>
#include <array>

class cFindFiles;

// The analysis summary of a shown study: nine counts over every data row, hidden or not, and
// the sentence of each.
class SyncAnalysis {
public:
    using Counts = std::array<qint64, 9>;

    // Counts `rows` data rows of the two sets (pair k in row k + 1 of both).
    static Counts count(cFindFiles& leftSet, cFindFiles& rightSet, qint32 rows);
    // The sentence of counter k (0-8) for the count n.
    static QString sentence(int k, qint64 n);
    // The nine sentences, labels 0 to 8.
    static QStringList sentences(const Counts& counts);
};
