#pragma once
#include <QByteArrayView>
#include <QString>

// Texts that Windows files store in "the ANSI code page": UTF-8 when the bytes are valid UTF-8,
// else Windows-1252 (the code page of nearly every such file met in practice).
namespace AnsiText {
QString decode(QByteArrayView bytes);
}
