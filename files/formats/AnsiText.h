#pragma once
#include <QByteArrayView>
#include <QString>

// Texts that Windows files store in "the ANSI code page": UTF-8 when the bytes are valid UTF-8,
// else Windows-1252 (the code page of nearly every such file met in practice).
namespace AnsiText {
QString decode(QByteArrayView bytes);
// Texts of a named Windows code page (1200 UTF-16LE, 65001 UTF-8, 1252, 932, 10000 ...), through
// iconv; a code page iconv does not know falls back to decode() above.
QString decode(QByteArrayView bytes, int codePage);
}
