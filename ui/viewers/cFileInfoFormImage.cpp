/*
 * Adds the image part of the report: size, resolution and pixel format first, then one question to
 * the reader for each entry of a fixed tag table. The order of the table is the order of the rows,
 * and a tag whose value comes back empty leaves no row, because addToGrid drops it. The reader
 * lives for a single call: it is opened, questioned and closed again in a last step. Between tags
 * the loop looks at the exit flag and at the window, since fetching a value may let other events
 * run.
 */
#include "core/AppState.h"
#include "core/Proc.h"
#include "files/formats/ImageProperties.h"
#include "ui/viewers/cFileInfoForm.h"
#include <QLocale>
#include <cstdint>
#include <iterator>

namespace {
// One entry of the tag table: what the reader is asked for and what the answer is called on
// screen. Plain members keep the type usable in a constexpr array, so the table is built by the
// compiler and costs nothing at start-up. A member that allocates, such as a filled QString, would
// end that.
struct ImageTagRow {
    // The tag number goes to GetItem unchanged. It is no key: nothing looks an entry up by it, so
    // a number that stands in the table twice just gives its row twice.
    uint32_t id;
    // A string literal, so the pointer stays valid for the whole run. It is plain ASCII, as
    // fromLatin1 expects, and brings its own colon and blank because addToGrid writes the label as
    // it gets it. Labels may repeat: 0x0118 and 0x0154 both read "Min Sample Value: ".
    const char* label;
};

// The property tags the report asks for, in the published tag-list order: the artist, the EXIF
// and GPS pointers first, then TIFF, GDI+, EXIF and GPS tags. The artist is asked for twice.
constexpr ImageTagRow kImageTagRows[] = {
    {0x013B, "Artist: "},
    {0x8769, "Exif Tags: "},
    {0x8825, "Gps Tags: "},
    {0x00FE, "New Sub file Type: "},
    {0x00FF, "Sub file Type: "},
    {0x0100, "Image Width: "},
    {0x0101, "Image Height: "},
    {0x0102, "Bits per Sample: "},
    {0x0103, "Compression: "},
    {0x0106, "Photometric Interp: "},
    {0x0107, "ThreshHolding: "},
    {0x0108, "Cell Width: "},
    {0x0109, "Cell Height: "},
    {0x010A, "Fill Order: "},
    {0x010D, "Document Name: "},
    {0x010E, "Image Description: "},
    {0x010F, "Equipment Make: "},
    {0x0110, "Equipment Model: "},
    {0x0111, "Strip Offsets: "},
    {0x0112, "Tag Orientation: "},
    {0x0115, "Samples per Pixel: "},
    {0x0116, "Rows per Strip: "},
    {0x0117, "Strip Bytes Count: "},
    {0x0118, "Min Sample Value: "},
    {0x0119, "Max Sample Value: "},
    {0x011A, "X Resolution: "},
    {0x011B, "Y Resolution: "},
    {0x011C, "Planer Config: "},
    {0x011D, "Page Name: "},
    {0x011E, "X Position: "},
    {0x011F, "Y Position: "},
    {0x0120, "Free Offset: "},
    {0x0121, "Free Byte Counts: "},
    {0x0122, "Response Unit: "},
    {0x0123, "Response Curve: "},
    {0x0124, "T4 Option: "},
    {0x0125, "T6 Option: "},
    {0x0128, "Resolution Unit: "},
    {0x0129, "Page Number: "},
    {0x012D, "Transfer Function: "},
    {0x0131, "Software Used: "},
    {0x0132, "Date/Time: "},
    {0x013B, "Artist: "},
    {0x013C, "Host Computer: "},
    {0x013D, "Predictor: "},
    {0x013E, "White Point: "},
    {0x013F, "Primary Chromaticities: "},
    {0x0140, "Color Map: "},
    {0x0141, "Halftone Hints: "},
    {0x0142, "Tile Width: "},
    {0x0143, "Tile Length: "},
    {0x0144, "Tile Offset: "},
    {0x0145, "Tile Byte Counts: "},
    {0x014C, "Ink Set: "},
    {0x014D, "Ink Names: "},
    {0x014E, "Number Of Inks: "},
    {0x0150, "Dot Range: "},
    {0x0151, "Target Printer: "},
    {0x0152, "Extra Samples: "},
    {0x0153, "Sample Format: "},
    {0x0154, "Min Sample Value: "},
    {0x0155, "Max Sample Value: "},
    {0x0156, "Transfer Range: "},
    {0x0200, "JPEG Proc: "},
    {0x0201, "JPEG Inter Format: "},
    {0x0202, "JPEG Inter Length: "},
    {0x0203, "JPEG Restart Interval: "},
    {0x0205, "JPEG Lossless Predictors: "},
    {0x0206, "JPEG Point Transforms: "},
    {0x0207, "JPEG Q Tables: "},
    {0x0208, "JPEG DC Tables: "},
    {0x0209, "JPEG AC Tables: "},
    {0x0211, "YCbCr Coefficients: "},
    {0x0212, "YCbCr Subsampling: "},
    {0x0213, "YCbCr Positioning: "},
    {0x0214, "REF vbblack White: "},
    {0x8773, "ICC Profile: "},
    {0x0301, "Gamma: "},
    {0x0302, "Profile Descriptor: "},
    {0x0303, "RGB Rendering Intent: "},
    {0x0320, "Image Title: "},
    {0x8298, "Copyright: "},
    {0x5001, "Resolution X Unit: "},
    {0x5002, "Resolution Y Unit: "},
    {0x5003, "Resolution X Length Unit: "},
    {0x5004, "Resolution Y Length Unit: "},
    {0x5005, "Print Flags: "},
    {0x5006, "Print Flags Version: "},
    {0x5007, "Print Flags Crop: "},
    {0x5008, "Print Flags Bleed Width: "},
    {0x5009, "Print Flags Bleed Width Scale: "},
    {0x500A, "Halftone LPI: "},
    {0x500B, "Halftone LPI Unit: "},
    {0x500C, "Halftone Degree: "},
    {0x500D, "Halftone Shape: "},
    {0x500E, "Halftone Misc: "},
    {0x500F, "Halftone Screen: "},
    {0x5010, "JPEG Quality: "},
    {0x5011, "Grid Size: "},
    {0x5012, "Thumbnail Format: "},
    {0x5013, "Thumbnail Width: "},
    {0x5014, "Thumbnail Height: "},
    {0x5015, "Thumbnail Color Depth: "},
    {0x5016, "Thumbnail Planes: "},
    {0x5017, "Thumbnail Raw Bytes: "},
    {0x5018, "Thumbnail Size: "},
    {0x5019, "Thumbnail Compressed Size: "},
    {0x501A, "Color Transfer Function: "},
    {0x501B, "Thumbnail Data: "},
    {0x5020, "Thumbnail Image Width: "},
    {0x5021, "Thumbnail Image Height: "},
    {0x5022, "Thumbnail Bits Per Sample: "},
    {0x5023, "Thumbnail Compression: "},
    {0x5024, "Thumbnail Photometric Interp: "},
    {0x5025, "Thumbnail Image Description: "},
    {0x5026, "Thumbnail Equipment Make: "},
    {0x5027, "Thumbnail Equipment Model: "},
    {0x5028, "Thumbnail Strip Offsets: "},
    {0x5029, "Thumbnail Orientation: "},
    {0x502A, "Thumbnail Samples Per Pixel: "},
    {0x502B, "Thumbnail Rows Per Strip: "},
    {0x502C, "Thumbnail Strip Bytes Count: "},
    {0x502D, "Thumbnail Resolution X: "},
    {0x502E, "Thumbnail Resolution Y: "},
    {0x502F, "Thumbnail Planar Config: "},
    {0x5030, "Thumbnail Resolution Unit: "},
    {0x5031, "Thumbnail Transfer Function: "},
    {0x5032, "Thumbnail Software Used: "},
    {0x5033, "Thumbnail Date Time: "},
    {0x5034, "Thumbnail Artist: "},
    {0x5035, "Thumbnail White Point: "},
    {0x5036, "Thumbnail PrimaryChromaticities: "},
    {0x5037, "Thumbnail YCbCr Coefficients: "},
    {0x5038, "Thumbnail YCbCr Subsampling: "},
    {0x5039, "Thumbnail YCbCr Positioning: "},
    {0x503A, "Thumbnail Ref vbblack White: "},
    {0x503B, "Thumbnail CopyRight: "},
    {0x5090, "Luminance Table: "},
    {0x5091, "Chrominance Table: "},
    {0x5100, "Frame Delay: "},
    {0x5101, "Loop Count: "},
    {0x5110, "Pixel Unit: "},
    {0x5111, "Pixel Unit X: "},
    {0x5112, "Pixel Unit Y "},
    {0x5113, "Palette Histogram: "},
    {0x829A, "Exposure Time: "},
    {0x829D, "F Number: "},
    {0x8822, "Exposure Program: "},
    {0x8824, "Exif Spectral Sense: "},
    {0x8827, "Exif ISO Speed: "},
    {0x8828, "Exif OE CF: "},
    {0x9000, "Exif Ver: "},
    {0x9003, "Exif DT Orig: "},
    {0x9004, "Exif DT Digitized: "},
    {0x9101, "Exif Comp Config: "},
    {0x9102, "Exif Comp BPP: "},
    {0x9201, "Exif Shutter Speed: "},
    {0x9202, "Exif Aperture: "},
    {0x9203, "Exif Brightness: "},
    {0x9204, "Exif Exposure Bias: "},
    {0x9205, "Exif Max Aperture: "},
    {0x9206, "Exif Subject Dist: "},
    {0x9207, "Exif Metering Mode: "},
    {0x9208, "Exif Light Source: "},
    {0x9209, "Exif Flash: "},
    {0x920A, "Exif Focal Length: "},
    {0x927C, "Exif Maker Note: "},
    {0x9286, "Exif User Comment: "},
    {0x9290, "Exif DT Subsec: "},
    {0x9291, "Exif DT Orig SS: "},
    {0x9292, "Exif DT Dig SS: "},
    {0xA000, "Exif FPX Ver: "},
    {0xA001, "Exif Color Space: "},
    {0xA002, "Exif Pix X Dim: "},
    {0xA003, "Exif Pix Y Dim: "},
    {0xA004, "Exif Related Wav: "},
    {0xA005, "Exif Interop: "},
    {0xA20B, "Exif Flash Energy: "},
    {0xA20C, "Exif Spatial FR: "},
    {0xA20E, "Exif Focal X Res: "},
    {0xA20F, "Exif Focal Y Res: "},
    {0xA210, "Exif Focal Res Unit: "},
    {0xA214, "Exif Subject Loc: "},
    {0xA215, "Exif Exposure Index: "},
    {0xA217, "Exif Sensing Method: "},
    {0xA300, "Exif File Source: "},
    {0xA301, "Exif Scene Type: "},
    {0xA302, "Exif Cfa Pattern: "},
    {0x0000, "Gps Ver: "},
    {0x0001, "Gps Latitude Ref: "},
    {0x0002, "Gps Latitude: "},
    {0x0003, "Gps Longitude Ref: "},
    {0x0004, "Gps Longitude: "},
    {0x0005, "Gps Altitude Ref: "},
    {0x0006, "Tag Gps Altitude: "},
    {0x0007, "Gps Time: "},
    {0x0008, "Gps Satellites: "},
    {0x0009, "Gps Status: "},
    {0x000A, "Gps Measure Mode: "},
    {0x000B, "Gps Dop: "},
    {0x000C, "Gps Speed Ref: "},
    {0x000D, "Gps Speed: "},
    {0x000E, "Gps Track Ref: "},
    {0x000F, "Gps Track: "},
    {0x0010, "Gps Img Dir Ref: "},
    {0x0011, "Gps Img Dir: "},
    {0x0012, "Gps Map Datum: "},
    {0x0013, "Gps Dest Lat Ref: "},
    {0x0014, "Gps Dest Lat: "},
    {0x0015, "Gps Dest Long Ref: "},
    {0x0016, "Gps Dest Long: "},
    {0x0017, "Gps Dest Bear Ref: "},
    {0x0018, "Gps Dest Bear: "},
    {0x0019, "Gps Dest Dist Ref: "},
    {0x001A, "Gps Dest Dist: "},
};
// Stops the build when an entry is lost or doubled by accident while the table is edited; a wanted
// change has to change this number too. It guards the count alone: a swapped order or a wrong
// label passes unnoticed.
static_assert(std::size(kImageTagRows) == 215);

// Single precision as the user's locale writes it: 72, 96.5.
QString resolutionText(float value) {
    // A default-constructed QLocale follows the program's default locale, so the decimal sign is
    // the user's: 96.5 becomes "96,5" under a German one.
    QLocale loc;
    // Without this option a resolution of 1200 would read "1,200" in an English locale.
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    // Seven significant digits are about what a float holds. More would bring out the noise of the
    // widening to double: 71.9998 would show as 71.99980164. The 'g' format also drops trailing
    // zeros, so 300 stays "300", and it turns to exponent form from ten million upwards.
    return loc.toString(double(value), 'g', 7);
}
}  // namespace

// Section 7 of runSections calls this for files of whatever extension, so the content decides: a
// file the reader cannot make out adds no rows. The fixed facts are written first, then the tags,
// and the reader is closed on both the readable and the unreadable path.
void cFileInfoForm::extractImageFileInfo() {
    const QString path = m_file.fullPath();
    Proc p(className() + QStringLiteral("extractImageFileInfo") + path);
    // Owned by this call, so the early return below frees the reader too.
    auto reader = std::make_unique<ImageProperties>();
    p.step(1, [&] { reader->regClass(QStringLiteral("cImageProps"), className()); });
    if (AppState::exitFlag) return;
    // The outcome of the step is not looked at. The isReadable test that follows answers for an
    // open that failed as well as for a file that is no image.
    p.step(4, [&] { reader->OpenImage(path); });
    if (reader->isReadable()) {
        // The const reference keeps the row code to the reader's const queries, so writing rows
        // cannot reopen or clear it by mistake.
        const ImageProperties& r = *reader;
        // The 20 equals signs make addToGrid set this row in bold as the heading of the block.
        addToGrid(QStringLiteral("Image Properties: "), QString(20, QLatin1Char('=')));
        // A number is never an empty text, so a height of 0 still gets its row, unlike a tag
        // without a value.
        addToGrid(QStringLiteral("Height: "), QString::number(r.Height()));
        addToGrid(QStringLiteral("Width: "), QString::number(r.Width()));
        addToGrid(QStringLiteral("Horizontal Resolution: "), resolutionText(r.HorizontalResolution()));
        addToGrid(QStringLiteral("Vertical Resolution: "), resolutionText(r.VerticalResolution()));
        addToGrid(QStringLiteral("Pixel Format: "), r.GetPixelFormat());
        // Walks the whole table whatever the image holds. If GetItem has a value for 0x0110 alone,
        // the loop still makes 215 rounds and shows one tag row, "Equipment Model: ".
        for (const ImageTagRow& tag : kImageTagRows) {
            // Leaves the loop but not the method, as the closing step below still has to run.
            if (AppState::exitFlag) break;
            // The value is fetched before the window is tested, not after: the window may go away
            // during this very call, and a test made earlier would miss it.
            const QString value = r.GetItem(tag.id);
            // A single number yields: a report closed meanwhile takes no more rows.
            if (!m_window) break;
            // The label is converted here, at the moment of use, since the table holds plain
            // characters.
            addToGrid(QString::fromLatin1(tag.label), value);
        }
    }
    // Reached after a full walk, after either break and after a file that was not readable. Both
    // calls share one step, so clearAll runs only once CloseImage has returned.
    p.step(6, [&] {
        reader->CloseImage();
        reader->clearAll();
    });
}
