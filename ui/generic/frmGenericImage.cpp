// "Image Display": the picture drawn into pic(0) through the process's image library.
#include "ui/generic/frmGeneric.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cSessionOptions.h"
#include "platform/DialogService.h"
#include "platform/ImageLibrary.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include <QFileInfo>
#include <cmath>

namespace frmGenericImageParts {

// The hourglass for one call; the default pointer on every way out.
class ImageHourglass {
public:
    ImageHourglass() { ScreenPointer::set(ScreenPointer::Shape::Hourglass); }
    ~ImageHourglass() { ScreenPointer::set(ScreenPointer::Shape::Default); }
    ImageHourglass(const ImageHourglass&) = delete;  // restores once
    ImageHourglass& operator=(const ImageHourglass&) = delete;
};

// Halves go to the even neighbour, as the fitted size is rounded.
int roundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace frmGenericImageParts

// Reloads the file on each call, fits it to the box and draws it. Both the layout (stepsI) and
// pic_Resize end up here, so it has to cope with a picture already being loaded.
void frmGeneric::refreshImage(const QString& callerTrace) {
    using namespace frmGenericImageParts;
    traceLine(traceName(QStringLiteral("refreshImage")) + QStringLiteral(" Called By: ") + callerTrace);
    ImageHourglass wait;
    ImageLibrary* library = ProcessContext::imageLibrary();
    if (!library) {
        DialogService::instance().msgBox(QStringLiteral("Graphics functionality Currently not Available"), Vb::vbInformation,
                                         QString::fromLatin1(AppState::appTitle));
        return;
    }
    // The handle lives in the shared library object and is about to be overwritten by loadImage,
    // so the earlier picture has to be released first or nothing would refer to it any more.
    if (library->imageHandle != 0) {
        traceLine(QStringLiteral("IMAGE HANDLE:") + QString::number(library->imageHandle));
        library->freeImage(library->imageHandle);
    }
    PictureBox* box = pic(0);
    if (const cSessionOptions* options = ProcessContext::sessionOptions()) {
        box->setBackColor(VbColor::toColor(options->backgroundRGB()));
        VbColor::setForeColor(box, VbColor::toColor(options->standardTextColor()));
    }
    box->cls();
    // From here on an early return leaves the box hidden; it is shown again at the end, after a
    // successful draw.
    box->hide();
    const QFileInfo file(frmCurrentFile);
    if (!file.isFile()) return;
    if (!library->loadImage(frmCurrentFile, library->imageHandle, -1, 0)) return;
    const int w = library->imageWidth(library->imageHandle);
    const int h = library->imageHeight(library->imageHandle);

    // The box keeps its place and takes the window's room, never under 15 by 15 twips.
    const QRect at = twipsOf(box);
    const int innerW = pixelsToTwips(client->width());
    const int innerH = pixelsToTwips(client->height());
    // With a 12000 twip window and a 2400 twip left menu the box is 12000 - 2520 = 9480 wide, the
    // same width imageBox gives.
    const int boxW = std::max(15, innerW - (m_leftMenuWidth + 120));
    const int boxH = std::max(15, innerH - 120 - (twipsOf(QpicBanner).height() + 450 + 405));
    // Moving the box can raise pic_Resize, which calls this method for image modes; the flag makes
    // that handler return and so prevents a nested reload.
    placingImage = true;
    moveTw(box, at.left(), at.top(), boxW, boxH);
    placingImage = false;
    box->cls();

    const QSize inner = box->innerSize();
    // An unusable size counts as square, which avoids a division by zero here and in the fitting
    // below.
    const double r = w > 0 && h > 0 ? double(w) / h : 1.0;
    const double b = inner.height() > 0 ? double(inner.width()) / inner.height() : 1.0;
    int fitW = 0, fitH = 0;
    // The side that limits the picture takes the full box. A 400 by 200 picture in a 300 by 300
    // box has r = 2 > b = 1 and becomes 300 by 150; a 200 by 400 picture becomes 150 by 300.
    if (r > b) {
        fitW = inner.width();
        fitH = roundEven(fitW / r);
    } else {
        fitH = inner.height();
        fitW = roundEven(fitH * r);
    }
    if (library->imageHandle == 0) return;
    // With the flag off, the fitted size goes unused and the picture is drawn unscaled from the
    // top left corner.
    if (fitImageToWindow) library->resizeImage(library->imageHandle, fitW, fitH, 1);
    if (!library->drawImage(library->imageHandle, &box->canvas(), 0, 0)) {
        // The wait object restores the pointer only on leaving the method, which is after the
        // message box call, so the pointer is reset by hand here.
        ScreenPointer::set(ScreenPointer::Shape::Default);
        DialogService::instance().msgBox(QStringLiteral("An error occured while trying to render the image: ") + library->errorText(),
                                         Vb::vbExclamation, QStringLiteral("  Error"));
        return;
    }
    box->show();
    box->update();
}
