// "Save Image to Disk": the picture of pic(0), converted to the chosen depth and written as
// "KX_Export." + the format's extension on the desktop.
#include "ui/generic/frmGeneric.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cSplitFileName.h"
#include "platform/DialogService.h"
#include "platform/ImageLibrary.h"
#include "ui/controls/AutoLabel.h"
#include "ui/Forms.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/tools/ToolsDialogWait.h"
#include "ui/controls/Twips.h"
#include "ui/tools/frmTools.h"
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStandardPaths>

namespace frmGenericImageSaveParts {

// Says how the option picked in the dialog becomes the library's save option: None passes 0,
// RunLength passes 1, Jpeg and Tiff go through their own mapping methods.
enum class SaveOption { None, RunLength, Jpeg, Tiff };

struct SaveFormat {
    const char* extension;
    // The library's format constant, handed to saveImage; several extensions can share one, as
    // jpg, jpeg and jpe do.
    int code;
    SaveOption option;
};

// By the dialog's format number, from 1.
constexpr SaveFormat kSaveFormats[19] = {
    {"bmp", ImageLibrary::Bmp, SaveOption::None},      {"bmp", ImageLibrary::Bmp, SaveOption::RunLength},
    {"emf", ImageLibrary::Emf, SaveOption::None},      {"jpg", ImageLibrary::Jpeg, SaveOption::Jpeg},
    {"jpeg", ImageLibrary::Jpeg, SaveOption::Jpeg},    {"jpe", ImageLibrary::Jpeg, SaveOption::Jpeg},
    {"gif", ImageLibrary::Gif, SaveOption::None},      {"png", ImageLibrary::Png, SaveOption::None},
    {"tif", ImageLibrary::Tiff, SaveOption::Tiff},     {"tiff", ImageLibrary::Tiff, SaveOption::Tiff},
    {"tga", ImageLibrary::Targa, SaveOption::None},    {"targa", ImageLibrary::Targa, SaveOption::None},
    {"wbmp", ImageLibrary::Wbmp, SaveOption::None},    {"pbm", ImageLibrary::Pbm, SaveOption::None},
    {"pbmraw", ImageLibrary::PbmRaw, SaveOption::None}, {"pgm", ImageLibrary::Pgm, SaveOption::None},
    {"pgmraw", ImageLibrary::PgmRaw, SaveOption::None}, {"ppm", ImageLibrary::Ppm, SaveOption::None},
    {"ppmraw", ImageLibrary::PpmRaw, SaveOption::None},
};

// One text serves as the dialog's tag, its window title, the argument of DesignForm and the kind
// passed to the wait.
const char* const kSaveKind = "Save Image: Format and Option Selection";

class SaveHourglass {
public:
    SaveHourglass() { ScreenPointer::set(ScreenPointer::Shape::Hourglass); }
    ~SaveHourglass() { ScreenPointer::set(ScreenPointer::Shape::Default); }
    SaveHourglass(const SaveHourglass&) = delete;  // restores once
    SaveHourglass& operator=(const SaveHourglass&) = delete;
};

// Turns the dialog's depth number into a conversion: 27 to 32 stand for 1, 4, 8, 16, 24 and 32
// bits. The new handle comes back in result, and source stays a separate handle that the caller
// frees too.
bool convertToDepth(ImageLibrary& library, qint32 depth, qint32 source, qint32& result) {
    switch (depth) {
    case 27: return library.convertTo1Bit(source, result, 2, 128);
    case 28: return library.convertTo4Bits(source, result, 4);
    case 29: return library.convertTo8Bits(source, result, 4);
    case 30: return library.convertTo16Bits(source, result, 0);
    case 31: return library.convertTo24Bits(source, result);
    case 32: return library.convertTo32Bits(source, result);
    // An unknown depth converts nothing and leaves result as it was, so the caller reports a
    // failed conversion and saves nothing.
    default: return false;
    }
}

}  // namespace frmGenericImageSaveParts

// Options 1 to 5 give 128 doubled for each further option, so option 3 gives 512; other numbers
// give 0.
qint16 frmGeneric::jpegQualityOption(qint16 option) {
    switch (option) {
    case 1: return 128;
    case 2: return 256;
    case 3: return 512;
    case 4: return 1024;
    case 5: return 2048;
    default: return 0;
    }
}

// Options 2 to 8 give 256 doubled for each further option, so option 5 gives 2048. Option 1 has no
// case and gives 0 like an unknown number. The largest value, 16384, still fits in a qint16.
qint16 frmGeneric::tiffCompressionOption(qint16 option) {
    switch (option) {
    case 2: return 256;
    case 3: return 512;
    case 4: return 1024;
    case 5: return 2048;
    case 6: return 4096;
    case 7: return 8192;
    case 8: return 16384;
    default: return 0;
    }
}

// Stores the choice for saveImageToDisk, which reads these three fields once getOutputImageSpecs
// has returned. The values are not checked here; the reader tests the type's range, and
// convertToDepth rejects unknown depths.
void frmGeneric::acceptImageFileSaveSpecs(int fileType, int optionDesired, int optionDepth) {
    imageFileType = fileType;
    imageFileOption = optionDesired;
    imageFileDepth = optionDepth;
}

// Captures the drawn box as a library image, asks for format and depth, converts the capture and
// writes the result. The capture is taken before the dialog opens, so what happens to the box
// meanwhile does not change the export.
void frmGeneric::saveImageToDisk() {
    using namespace frmGenericImageSaveParts;
    traceLine(traceName(QStringLiteral("saveImageToDisk")));
    SaveHourglass wait;
    DialogService& boxes = DialogService::instance();
    const QString title = QString::fromLatin1(AppState::appTitle);
    ImageLibrary* library = ProcessContext::imageLibrary();
    if (!library) {
        boxes.msgBox(QStringLiteral("Graphics functionality Currently not Available"), Vb::vbInformation, title);
        return;
    }
    // Without a loaded picture there is nothing to export, and the method ends without a message.
    if (library->imageHandle == 0) return;
    // Both handles start at 0 so that the frees at the end get a defined value even when no
    // conversion took place.
    qint32 source = 0, result = 0;
    // What is saved is what is shown: the box's kept drawing, background included.
    if (!library->imageFromPicture(pic(0)->canvas().convertToFormat(QImage::Format_RGB32), source, 0)) {
        boxes.msgBox(QStringLiteral("An error occured while saving image"), Vb::vbInformation, title);
        return;
    }
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    getOutputImageSpecs(frmCurrentFile);
    // Type 0 means that no format was accepted, and the save is skipped. Types count from 1 while
    // the table counts from 0: type 8 reads entry 7, the png row.
    if (imageFileType > 0 && imageFileType <= 19) {
        const SaveFormat& format = kSaveFormats[imageFileType - 1];
        const QString extension = QString::fromLatin1(format.extension);
        int option = 0;
        if (format.option == SaveOption::RunLength) option = 1;
        if (format.option == SaveOption::Jpeg) option = jpegQualityOption(static_cast<qint16>(imageFileOption));
        if (format.option == SaveOption::Tiff) option = tiffCompressionOption(static_cast<qint16>(imageFileOption));
        // The compatibility test looks at the captured image, before any depth conversion, and
        // applies to this one format.
        if (format.code == ImageLibrary::Wbmp && !library->isWbmpCompatible(source)) {
            boxes.msgBox(QStringLiteral("This image cannot be saved in the specified format"), Vb::vbCritical, title);
        } else if (!convertToDepth(*library, imageFileDepth, source, result)) {
            boxes.msgBox(QStringLiteral("Image conversion to selected color depth was not successful: ") + library->errorText(),
                         Vb::vbCritical, title);
        } else {
            QDir().mkpath(desktop);
            // The name is fixed apart from the extension, so type 4 writes KX_Export.jpg and a
            // later export of that type goes to the same path.
            if (library->saveImage(result, desktop + QStringLiteral("/KX_Export.") + extension, format.code, option, -1))
                boxes.msgBox(QStringLiteral("Image saved to Desktop as KX_Export.") + extension, Vb::vbInformation, title);
            else
                boxes.msgBox(QStringLiteral("Image save was not successful: ") + library->errorText(), Vb::vbCritical, title);
        }
    }
    // Reached after a cancelled dialog, a failed conversion and a failed save as well, so the
    // capture is released in each of these cases.
    library->freeImage(source);
    library->freeImage(result);
}

// Opens the format dialog, waits for it to go and leaves the choice in the image file fields. The
// caller relies on those fields being final when this returns.
void frmGeneric::getOutputImageSpecs(const QString& fileName) {
    using namespace frmGenericImageSaveParts;
    const QString kind = QString::fromLatin1(kSaveKind);
    auto* dialog = new frmTools;
    // The name registered here must be the one the wait condition looks up below, since the wait
    // ends when no child window is found under it.
    childWindow("imageFormatDialog", dialog);
    // Cleared before the dialog opens, so closing it without a choice leaves type 0 and an earlier
    // export's format is not used again. The depth needs no reset because type 0 skips the
    // conversion.
    imageFileType = 0;
    imageFileOption = 0;
    // The window's own controls wait; the dialog (a child window of it) stays usable.
    QList<QWidget*> waiting{client};
    if (menuBar()) waiting << menuBar();
    for (QWidget* w : waiting) w->setEnabled(false);
    cSplitFileName split;
    split.regClass(QStringLiteral("cSplit"), traceName(QStringLiteral("getOutputImageSpecs")));
    split.splitFullName(fileName);
    split.splitPath();
    dialog->Tag(kind);
    dialog->setWindowTitle(kind);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize s = screen ? screen->geometry().size() : QSize(1024, 768);
    // Centres the 8000 by 10000 twip dialog on the primary screen. At 15 twips a pixel the 1024 by
    // 768 fallback gives left (15360 - 8000) / 2 = 3680 and top (11520 - 10000) / 2 = 760.
    Forms::Move(dialog, (pixelsToTwips(s.width()) - 8000) / 2, (pixelsToTwips(s.height()) - 10000) / 2, 8000, 10000);
    QlblProgramStatus->Caption(QStringLiteral("Select Output Image Specifications"));
    // Becomes null if the dialog is destroyed while DesignForm runs; the test below then skips all
    // further use of it.
    QPointer<frmTools> self(dialog);
    dialog->DesignForm(kind);
    if (self) {
        dialog->assignedPath = split.splitfullPathName();
        dialog->assignedFile = split.splitFullFileName();
        if (dialog->QlblSelected) dialog->QlblSelected->setText(fileName);
        dialog->myDaddy(this);
        dialog->Show(this);
        ToolsDialogWait::wait(dialog, [this] { return childWindow("imageFormatDialog") == nullptr; }, waiting, kind);
    }
    // Stands outside the test on the dialog, so the controls are enabled again even when the
    // dialog vanished during its design.
    for (QWidget* w : waiting) w->setEnabled(true);
}
