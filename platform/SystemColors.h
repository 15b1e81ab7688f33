#pragma once
#include <QtGlobal>

// The Windows system colours by index (COLOR_WINDOW = 5, COLOR_BTNFACE = 15, ...), read from
// the application palette. Colours are 0x00BBGGRR values.
namespace SystemColors {
// The colour of a system colour index; 0 for an index that names none.
qint32 sysColor(int index);
// A colour value with the top bit set names a system colour by its low bits; others stand as they are.
qint32 translateColor(qint32 colour);
}
