#pragma once
#include <QtGlobal>
#include "core/cObject.h"

// Colours for readable text on a chosen background. Colours are 0x00BBGGRR; a value with the
// top bit set names a system colour.
class cColorContrast : public cObject {
public:
    cColorContrast();

    // The bitwise complement in the low 24 bits; a system colour is complemented as it stands.
    static qint32 contrasting(qint32 colour);
    // 255 minus each of red, green and blue, a system colour being resolved first.
    static qint32 InverseRGB(qint32 colour);
};
