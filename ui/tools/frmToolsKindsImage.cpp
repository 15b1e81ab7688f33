/*
 * Lets the user choose an output image format, a JPEG quality or TIFF compression where the format
 * has one, and a colour depth. One control array, Opt, carries all three choices: 0 to 18 are
 * formats, 19 to 26 are the format's own options and 27 to 32 are depths. designImageFormat builds
 * the controls and selects the defaults through selectImageOption, so the three choice fields are
 * filled before the user clicks anything. imageOptionClick keeps these fields current and adapts
 * the other controls to the format. imageFormatClick turns the fields into codes, calls the owner
 * with them and closes the dialog.
 */
#include "ui/tools/frmTools.h"
#include "core/AppError.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cSessionOptions.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"

namespace frmToolsImageParts {

// The top is in twips inside the picture that holds the button. Among the formats a step of 300
// keeps variants of one format together and a step of 500 starts the next: JPG 1500, JPEG 1800,
// JPE 2100, then GIF 2600.
struct Choice {
    const char* caption;
    int top;
};
// The formats, in pic(0); the format code is the position + 1.
constexpr Choice kFormats[] = {
    {"[BMP] Windows or OS/2 Bitmap", 0},
    {"[RLE] Bitmap with run-length encoding", 500},
    {"[EMF] Enhanced Metafile", 1000},
    {"[JPG] Joint Photographic Experts Group", 1500},
    {"[JPEG]", 1800},
    {"[JPE]", 2100},
    {"[GIF] Graphics Interchange Format", 2600},
    {"[PNG] Portable Network Graphics", 3100},
    {"[TIF] Tag Image File Format", 3600},
    {"[TIFF]", 3900},
    {"[TGA] Tagged Image File Format", 4400},
    {"[TARGA]", 4700},
    {"[WBMP] Wireless Bitmap", 5200},
    {"[PBM] Portable Bitmap", 5700},
    {"[PBMRAW]", 6000},
    {"[PGM] Portable Greymap", 6500},
    {"[PGMRAW]", 6800},
    {"[PPM] Portable Pixmap", 7300},
    {"[PPMRAW]", 7600},
};
// The colour depths, in pic(1), options 27 to 32.
constexpr Choice kDepths[] = {
    {"1 bit (Monochrome)", 100},   {"4 bit (16 color)", 500},       {"8 bit (256 color)", 900},
    {"16 bit (65536 color)", 1300}, {"24 bit (true color) ", 1700}, {"24 bit (true color [With Alpha]) Not currently available", 2100},
};
// The string-table texts of the format options 19 to 23 (JPEG quality) and 19 to 26 (TIFF compression).
constexpr int kQualityTexts[] = {505, 506, 507, 508, 509};
// The position decides the code handed over, not the text number: text 518 stands fifth, so it
// belongs to option 23 and leaves as 5.
constexpr int kCompressionTexts[] = {510, 511, 512, 513, 518, 514, 515, 516};

// Positions in kFormats, not format codes. A reordered table needs these and the range in isJpeg
// changed with it.
constexpr int kGif = 6, kWbmp = 12, kTif = 8;

bool isJpeg(int format) { return format >= 3 && format <= 5; }

// A radio button made unselected even where it is the selected one of its group.
void clearSelection(QRadioButton* option) {
    // Qt ignores setChecked(false) on the checked button of an auto-exclusive group, so the
    // exclusivity has to be off for that one call.
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

void backColor(QWidget* w) {
    // Without session options the widget keeps the colour it has.
    if (const cSessionOptions* options = ProcessContext::sessionOptions())
        VbColor::setBackColor(w, VbColor::toColor(options->backgroundRGB()));
}

}

void frmTools::designImageFormat() {
    using namespace frmToolsImageParts;
    const int bands = heightTw(QgoldTop) + heightTw(QgoldBottom) + heightTw(QpicBanner);
    QLabel* formats = pic(0);
    moveTw(formats, 0, heightTw(QgoldTop) + heightTw(QpicBanner), 3500, pixelsToTwips(height()) - bands);
    backColor(formats);
    formats->show();
    // Loaded while element 0 is not yet in pic(0), so that options 19 to 26 stay outside that
    // picture; they are later placed at 3700, beyond its width of 3500. The selection of option 0
    // further down hides these eight, so they must exist by then.
    for (int i = 19; i <= 32; ++i) Opt.load(i);

    QRadioButton* first = Opt(0);
    first->setParent(formats);
    first->setText(QString::fromLatin1(kFormats[0].caption));
    backColor(first);
    moveTw(first, 100, kFormats[0].top, 3400, 325);
    QFont selected = QlblSelected->font();
    selected.setPointSizeF(10);
    QlblSelected->setFont(selected);
    for (int i = 1; i <= 18; ++i) {
        QRadioButton* option = Opt.load(i);  // in pic(0), where element 0 now is
        option->setText(QString::fromLatin1(kFormats[i].caption));
        backColor(option);
        moveTw(option, 100, kFormats[i].top, 3400, 325);
        option->show();
    }
    // Needs options 19 to 26 and Label(0), because the click it runs works on them.
    selectImageOption(0);
    first->show();

    QLabel* depths = pic.load(1);
    depths->setFrameStyle(QFrame::Box | QFrame::Plain);
    backColor(depths);
    moveTw(depths, 3700, 5800, 4000, 2700);
    depths->show();
    for (int i = 27; i <= 32; ++i) {
        QRadioButton* option = Opt(i);
        // Auto-exclusive buttons exclude each other only under the same parent. Moving the depths
        // into their own picture lets a depth stay selected beside a format and a quality or
        // compression.
        option->setParent(depths);
        option->setText(QString::fromLatin1(kDepths[i - 27].caption));
        backColor(option);
        moveTw(option, 100, kDepths[i - 27].top, 2800, 325);
        option->show();
    }
    // 31 - 27 = 4, the "24 bit (true color)" entry, is the depth at the start.
    selectImageOption(31);
    Opt(32)->setEnabled(false);

    PowerButton* go = CommandCtl(0);
    go->Caption(QStringLiteral("Continue"));
    moveTw(go, 3700, 8600, 1300, 375);
    go->show();
    PowerButton* cancel = CommandCtl.exists(1) ? CommandCtl(1) : CommandCtl.load(1);
    cancel->Caption(QStringLiteral("Cancel"));
    moveTw(cancel, 5400, 8600, 1300, 375);
    cancel->show();
    QlblProgramStatus->Caption(QStringLiteral("Select Output Format Desired"));
    unsetCursor();
}

// Selecting an option from code runs its click too, which records it.
void frmTools::selectImageOption(int index) {
    Opt(index)->setChecked(true);
    Opt_Click(index);
}

// Selecting a format can run this method again from inside: GIF selects depth 29, JPEG selects
// quality 21. The inner run goes no deeper, since only indexes up to 18 select a further option.
void frmTools::imageOptionClick(int index) {
    using namespace frmToolsImageParts;
    AutoLabel* notice = Label(0);
    notice->Caption(StringTable::text(517));
    QFont f = notice->font();
    f.setPointSizeF(14);
    notice->setFont(f);
    notice->setFrameStyle(QFrame::Box | QFrame::Plain);
    moveTw(notice, 4200, 5000, 4000);
    backColor(notice);
    notice->setTransparentBack(false);
    notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    notice->AutoSize(true);
    // Hidden on each click and shown again at the end only for a format without options of its
    // own.
    notice->hide();

    if (index >= 0 && index <= 18)
        for (int i = 19; i <= 26; ++i) {
            // All eight go, not just those last shown: after TIFF, a change to JPEG reuses only 19
            // to 23, and 24 to 26 would stay on screen.
            Opt(i)->hide();
            clearSelection(Opt(i));
        }
    if (index <= 18)
        imageFormatChoice = static_cast<qint16>(index);
    else if (index <= 26)
        imageOptionChoice = static_cast<qint16>(index);
    else
        imageDepthChoice = static_cast<qint16>(index);

    // GIF and WBMP take one depth only; nothing enables the others again while the dialog is open.
    if (index == kGif || index == kWbmp) {
        for (int i = 27; i <= 32; ++i) Opt(i)->setEnabled(false);
        // 29 is the 8 bit entry and 27 the 1 bit entry of kDepths.
        const int only = index == kGif ? 29 : 27;
        Opt(only)->setEnabled(true);
        // The inner click hides the notice, so this has to come before the notice is shown below.
        selectImageOption(only);
    }

    if (isJpeg(index) || index == kTif) {
        const int* texts = isJpeg(index) ? kQualityTexts : kCompressionTexts;
        const int shown = isJpeg(index) ? 5 : 8;
        for (int i = 0; i < shown; ++i) {
            QRadioButton* option = Opt(19 + i);
            option->setText(StringTable::text(texts[i]));
            // The eighth compression starts at 1500 + 500 * 7 = 5000 and ends at 5600, just above
            // the depth picture at 5800.
            moveTw(option, 3700, 1500 + 500 * i, i == 0 && index == kTif ? 3900 : 3500, 600);
            option->show();
        }
        // Records a default at once, quality code 21 - 18 = 3 or compression code 19 - 18 = 1, so
        // a choice left over from another format is never handed over.
        selectImageOption(isJpeg(index) ? 21 : 19);
    } else if (index <= 18) {
        notice->show();
    }
}

// Both buttons answer the owner, by name, and close: the three codes of the choice, or -1 three
// times for Cancel.
void frmTools::imageFormatClick(int index) {
    using namespace frmToolsImageParts;
    if (index > 1) {
        notProgrammed(QStringLiteral("Not Programmed"), QStringLiteral("frmToolsCommandCtl_Click") + QString::number(index));
        return;
    }
    int format = -1, option = -1, depth = -1;
    if (index == 0) {
        format = imageFormatChoice + 1;
        // Only a format that shows options answers one: "[TIFF]" says it has none, so a
        // compression chosen earlier for "[TIF]" no longer counts.
        option = isJpeg(imageFormatChoice) || imageFormatChoice == kTif ? imageOptionChoice - 18 : 0;
        // The depth goes out as the plain option index, 27 to 32, unlike the format and the
        // option, which are renumbered from 1.
        depth = imageDepthChoice;
    }
    QWidget* owner = myDaddy();
    if (!owner) throw AppError(91, QStringLiteral("Object variable or With block variable not set"));
    // The call goes by name, so the owner must offer this method to Qt's meta-object system with
    // three int parameters; otherwise it returns false. The direct connection makes the owner
    // finish before the dialog closes, and a failure leaves the dialog open.
    if (!QMetaObject::invokeMethod(owner, "acceptImageFileSaveSpecs", Qt::DirectConnection, Q_ARG(int, format),
                                   Q_ARG(int, option), Q_ARG(int, depth)))
        throw AppError(438, QStringLiteral("Object doesn't support this property or method"),
                       QStringLiteral("acceptImageFileSaveSpecs"));
    selfClose();
}
