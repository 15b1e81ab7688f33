#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

// File names as text without loss. Linux names are bytes; most are UTF-8, but any byte but "/"
// and NUL may stand in one. Qt's own conversion turns a byte that is no UTF-8 into U+FFFD, so
// two names can become one text and the text names a third file. Here each such byte becomes
// the lone surrogate U+DC80 + (byte - 0x80) and comes back as that byte, so every name round-trips.
namespace PathText {
QString decode(QByteArrayView bytes);
QByteArray encode(QStringView text);
// encode(text) appended to `out`.
void appendEncoded(QByteArray& out, QStringView text);
// True when the text holds a byte kept as a surrogate (Qt's file classes cannot name it).
bool hasRawBytes(QStringView text);
// The text as one line of a display shows it: each control character (TAB, CR, LF, the rest
// below a blank, DEL, the C1 controls) and each line or paragraph separator as its UTF-8 bytes,
// "%" and two hex digits each ("%0A", "%E2%80%A8"), so a name never breaks its line and every
// grid shows it alike.
QString shown(QStringView text);
// shown() in pieces: runs of the text as it stands, and each stand-in alone. A name may hold
// "%0A" itself, so a display that must tell the two apart draws the stand-ins differently.
struct ShownPiece {
    QString text;
    bool standIn = false;
};
std::vector<ShownPiece> shownPieces(QStringView text);
// True when shown() puts a stand-in in the text.
bool hasStandIns(QStringView text);
}  // namespace PathText
