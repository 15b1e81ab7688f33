#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The escaping of "|"-separated text forms. "%", "|", TAB, CR and LF inside a field are written
// as %25, %7C, %09, %0D, %0A so no name can break a record; raw name bytes that are not UTF-8
// are written as %XX too, so a name reads back byte for byte.
namespace EntryText {
QString escape(const QString& text);
// Whether an ASCII character is written as %XX inside a field.
inline bool escapes(char c) { return c == '%' || c == '|' || c == '\t' || c == '\r' || c == '\n'; }
QString escapeBytes(const QByteArray& raw);
// The field form of raw bytes written at `out`, which has room for 3 bytes each; returns the end.
char* escapeBytesTo(QByteArrayView raw, char* out);
QByteArray unescapeBytes(const QString& field);
QString unescape(const QString& field);
// A path held as PathText (raw bytes as surrogates) and its field form, byte for byte both ways.
QString escapePath(const QString& path);
QString unescapePath(const QString& field);
}
