#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Text conversions of MP3 tags. ID3v1 fields are single bytes: written in Windows-1252 when
// every character has a byte there, else in UTF-8 cut at a character boundary (and read back
// through the ANSI helper, which takes valid UTF-8 first). ID3v2 frames carry an encoding byte.
namespace Id3Text {
// At most `width` bytes of `text` (which ends before its first NUL).
QByteArray encodeField(QStringView text, int width);
// The text of an ID3v1 field: up to its first NUL.
QString decodeField(QByteArrayView bytes);

// The text of an ID3v2 frame's data: decoded by its encoding byte (Latin-1, UTF-16 with BOM,
// UTF-16BE, UTF-8); the language and description of COMM and USLT and the description of WXXX
// are skipped; other URL frames are Latin-1 without an encoding byte; NULs are dropped.
QString decodeFrame(QByteArrayView id, QByteArrayView data);
// True for frames whose data is text (the rest are kept as their bytes).
bool isTextFrame(QByteArrayView id);
// The data of a version 2.3 frame holding `text`: encoding 0 when Latin-1 holds it, else 1.
QByteArray encodeFrame(QByteArrayView id, const QString& text);
}  // namespace Id3Text
