#pragma once
#include <QByteArray>
#include <QtGlobal>

class QFile;

// Reads up to a bound from an open file, in steps. A single read of the bound asks for a buffer
// of the whole bound however short the file is, and kernel files report no size to size it by.
class BoundedRead {
public:
    static QByteArray upTo(QFile& file, qint64 limit);
};
