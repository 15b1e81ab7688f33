#pragma once
#include <QByteArray>

// A name's raw bytes as a field of the comparison bar's tab-separated lines: only "%", "|", TAB,
// CR and LF written as %XX, so bytes that are no UTF-8 reach the bar unchanged.
inline QByteArray barEscape(const QByteArray& raw) {
    QByteArray out;
    for (char c : raw) {
        if (c == '%' || c == '|' || c == '\t' || c == '\r' || c == '\n')
            out += '%' + QByteArray::number(static_cast<uchar>(c), 16).toUpper().rightJustified(2, '0');
        else
            out += c;
    }
    return out;
}
