// The image library's GIF (giflib) and TIFF (libtiff) writers, both into memory.
#include "platform/ImageLibrary.h"
#include <QBuffer>
#include <cstdarg>
#include <cstdio>
#include <gif_lib.h>
#include <tiffio.h>
#include <vector>

namespace ImageLibraryWriterDetail {

// EGifOpen gets this as its sink, with the output QByteArray as UserData. The full length is
// returned because giflib takes a smaller count as a failed write.
int gifOutput(GifFileType* gif, const GifByteType* bytes, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

// libtiff reports through process-wide handlers: the last error of this thread's write.
thread_local QString t_tiffError;

// Only stores the text; writeTiff turns it into a failure afterwards. Messages over 511 bytes are
// cut, and a later error replaces an earlier one.
void tiffError(const char* module, const char* format, va_list args) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    t_tiffError = QString::fromLocal8Bit(text);
    if (module && *module) t_tiffError = QString::fromLocal8Bit(module) + QStringLiteral(": ") + t_tiffError;
}

// Warnings are dropped, because writeTiff takes a non-empty t_tiffError after closing as a
// failure.
void tiffWarning(const char*, const char*, va_list) {}

tsize_t tiffRead(thandle_t h, tdata_t data, tsize_t size) { return static_cast<QBuffer*>(h)->read(static_cast<char*>(data), size); }

tsize_t tiffWrite(thandle_t h, tdata_t data, tsize_t size) {
    return static_cast<QBuffer*>(h)->write(static_cast<const char*>(data), size);
}

// libtiff's offset type is unsigned, so a backward step arrives as a huge number that the cast to
// qint64 makes negative again. With 100 bytes in the buffer, SEEK_END and offset 8 give 108, and
// the buffer grows to that size before the seek.
toff_t tiffSeek(thandle_t h, toff_t offset, int whence) {
    auto* b = static_cast<QBuffer*>(h);
    const qint64 base = whence == SEEK_CUR ? b->pos() : (whence == SEEK_END ? b->size() : 0);
    const qint64 pos = base + static_cast<qint64>(offset);
    if (pos < 0) return static_cast<toff_t>(-1);
    if (pos > b->size()) b->buffer().resize(pos);
    b->seek(pos);
    return static_cast<toff_t>(pos);
}

// Nothing is closed here, since the QBuffer belongs to writeTiff.
int tiffClose(thandle_t) { return 0; }
toff_t tiffSize(thandle_t h) { return static_cast<toff_t>(static_cast<QBuffer*>(h)->size()); }
// 0 tells libtiff that mapping is not available, so it uses the read callback.
int tiffMap(thandle_t, tdata_t*, toff_t*) { return 0; }
void tiffUnmap(thandle_t, tdata_t, toff_t) {}

// The compression of an option value, as the dialog labels them.
int tiffCompression(int option, bool oneBit) {
    // `oneBit` matters only for a value not listed: 0, for instance, gives CCITT Group 4 for a
    // one-bit image and PackBits for others.
    switch (option) {
    case 256: return COMPRESSION_PACKBITS;
    case 512: return COMPRESSION_DEFLATE;
    case 1024: return COMPRESSION_NONE;
    case 2048: return COMPRESSION_ADOBE_DEFLATE;
    case 4096: return COMPRESSION_CCITTFAX3;
    case 8192: return COMPRESSION_CCITTFAX4;
    case 16384: return COMPRESSION_LZW;
    default: return oneBit ? COMPRESSION_CCITTFAX4 : COMPRESSION_PACKBITS;
    }
}

// Closes the TIFF however the write ends.
struct TiffHandle {
    TIFF* tif;
    ~TiffHandle() {
        if (tif) TIFFClose(tif);
    }
};

}

bool ImageLibrary::writeGif(const QImage& image, QByteArray& out) {
    using namespace ImageLibraryWriterDetail;
    // An indexed image keeps its own colour table; Qt reduces others to at most 256 colours. GIF
    // stores sizes in 16 bits, so 65535 is the longest side accepted.
    QImage indexed = image.format() == QImage::Format_Indexed8 ? image : image.convertToFormat(QImage::Format_Indexed8);
    if (indexed.isNull() || indexed.width() > 0xFFFF || indexed.height() > 0xFFFF) return fail(QStringLiteral("The image cannot be written as GIF"));
    // giflib accepts only colour maps whose size is a power of two: 17 colours need 5 bits and a
    // table of 32, the 15 spare entries black.
    const int colours = std::max(2, int(indexed.colorCount()));
    int bits = 1;
    while ((1 << bits) < colours) ++bits;
    std::vector<GifColorType> table(size_t(1) << bits, GifColorType{0, 0, 0});
    for (int i = 0; i < indexed.colorCount(); ++i) {
        const QRgb c = indexed.color(i);
        table[size_t(i)] = GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
    }
    int err = 0;
    GifFileType* gif = EGifOpen(&out, gifOutput, &err);
    if (!gif) return fail(QString::fromLatin1(GifErrorString(err)));
    ColorMapObject* map = GifMakeMapObject(1 << bits, table.data());
    bool ok = map && EGifPutScreenDesc(gif, indexed.width(), indexed.height(), bits, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < indexed.height(); ++y)
        ok = EGifPutLine(gif, const_cast<GifPixelType*>(indexed.constScanLine(y)), indexed.width()) == GIF_OK;
    // Read before the close, which frees the GifFileType. Our map can be freed as well, since
    // giflib keeps its own copy.
    const int writeError = gif->Error;
    GifFreeMapObject(map);
    // Runs after a failed line too, to release `gif`. Closing writes the end of the file, so it
    // can fail even when the lines went well.
    const bool closed = EGifCloseFile(gif, &err) == GIF_OK;
    if (!ok) return fail(QString::fromLatin1(GifErrorString(writeError)));
    if (!closed) return fail(QString::fromLatin1(GifErrorString(err)));
    return true;
}

bool ImageLibrary::writeTiff(const QImage& image, QByteArray& out, int option) {
    using namespace ImageLibraryWriterDetail;
    TIFFSetErrorHandler(tiffError);
    TIFFSetWarningHandler(tiffWarning);
    // Otherwise the text of an earlier failed write on this thread would fail this one.
    t_tiffError.clear();
    QBuffer buffer(&out);
    buffer.open(QIODevice::ReadWrite);
    // `h` is declared after `buffer` and so destroyed first: the close on an early return still
    // finds a living buffer.
    TiffHandle h{TIFFClientOpen("KX_Export", "w", &buffer, tiffRead, tiffWrite, tiffSeek, tiffClose, tiffSize, tiffMap, tiffUnmap)};
    if (!h.tif) return fail(t_tiffError.isEmpty() ? QStringLiteral("The TIFF writer could not start") : t_tiffError);
    const bool oneBit = image.depth() == 1;
    const bool indexed = image.format() == QImage::Format_Indexed8;
    const bool alpha = !oneBit && !indexed && image.hasAlphaChannel();
    QImage rows;
    TIFF* tif = h.tif;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(image.width()));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(image.height()));
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, tiffCompression(option, oneBit));
    std::vector<uint16_t> red, green, blue;
    if (oneBit) {
        // White is 1: the threshold's white pixels read as white whatever the colour table's order.
        rows = QImage(image.size(), QImage::Format_Mono);
        rows.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) rows.setPixel(x, y, qGray(image.pixel(x, y)) >= 128 ? 1 : 0);
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    } else if (indexed) {
        rows = image;
        // At 8 bits per sample libtiff reads 256 entries from each array, however few colours the
        // image has. TIFF colour maps are 16 bits wide: times 257 takes 255 to 65535 and 128 to
        // 32896.
        red.assign(256, 0), green.assign(256, 0), blue.assign(256, 0);
        for (int i = 0; i < image.colorCount() && i < 256; ++i) {
            const QRgb c = image.color(i);
            red[size_t(i)] = uint16_t(qRed(c) * 257), green[size_t(i)] = uint16_t(qGreen(c) * 257), blue[size_t(i)] = uint16_t(qBlue(c) * 257);
        }
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
        TIFFSetField(tif, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    } else {
        // RGBA8888 is not premultiplied, which is what EXTRASAMPLE_UNASSALPHA tells readers.
        rows = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, alpha ? 4 : 3);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        if (alpha) {
            const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
            TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra);
        }
    }
    // Must follow the size, depth and sample tags, from which libtiff works out the bytes of a
    // row.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
    for (int y = 0; y < rows.height(); ++y)
        if (TIFFWriteScanline(tif, const_cast<uchar*>(rows.constScanLine(y)), uint32_t(y), 0) < 0)
            return fail(t_tiffError.isEmpty() ? QStringLiteral("The TIFF image could not be written") : t_tiffError);
    if (!TIFFWriteDirectory(tif)) return fail(t_tiffError.isEmpty() ? QStringLiteral("The TIFF directory could not be written") : t_tiffError);
    // TIFFClose returns nothing, so an error in its last writes shows only in t_tiffError, tested
    // below. Clearing `h.tif` keeps the destructor from closing again.
    TIFFClose(h.tif);
    h.tif = nullptr;
    if (!t_tiffError.isEmpty()) return fail(t_tiffError);
    return true;
}
