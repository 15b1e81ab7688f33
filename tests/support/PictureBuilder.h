#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>

// Picture files that Qt's writers do not make, byte for byte: GIF files (one frame or an
// animation) of palette pictures, a CMYK JPEG, PNG files of any sample depth and colour type,
// and PNG files with extra chunks, also ones whose declared length is not what they hold.
namespace PictureBuilder {
// A GIF of the 8-bit palette frames given (all of the first frame's size, its palette the
// global one); more than one frame makes an animation that loops.
QByteArray gif(const QList<QImage>& frames);
// A baseline JPEG of four components (cyan, magenta, yellow, black; Adobe's marker without a
// transform), every pixel of one grey.
QByteArray cmykJpeg(int width, int height);
// One PNG chunk: its length (or `declared` instead), type, data and the CRC.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data, qint64 declared = -1);
// A PNG of zero samples at the bit depth and colour type given (a palette of 2^depth greys for
// type 3), with `extra` chunks right after the header chunk.
QByteArray png(int width, int height, int depth, int colourType, const QByteArray& extra = QByteArray());
}  // namespace PictureBuilder
