/*
 * Computes contrasting colours in two ways: by flipping the low 24 bits, or by subtracting each
 * channel from 255 after a system colour is resolved.
 */
#include "core/cColorContrast.h"
#include "core/AppError.h"
#include "core/ErrorNumbers.h"
#include "platform/SystemColors.h"

cColorContrast::cColorContrast() : cObject(QStringLiteral("cColorContrast"), BothLines) {}

qint32 cColorContrast::contrasting(qint32 colour) { return ~colour & 0xFFFFFF; }

qint32 cColorContrast::InverseRGB(qint32 colour) {
    const qint64 c = SystemColors::translateColor(colour);
    const qint64 red = c % 256;
    const qint64 green = (c / 256) % 256;
    const qint64 blue = (c / 65536) % 65536;
    // Bits above the blue byte make the blue part larger than a channel can be.
    if (blue > 255)
        throw AppError(ErrorNumbers::InvalidCall, QStringLiteral("Invalid procedure call or argument"),
                       QStringLiteral("InverseRGB"));
    // 0x336699 has red 153, green 102 and blue 51; the result has 102, 153 and 204, which is
    // 0xCC9966.
    return static_cast<qint32>((255 - red) | ((255 - green) << 8) | ((255 - blue) << 16));
}
