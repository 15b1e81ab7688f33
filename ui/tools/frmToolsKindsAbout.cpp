/*
 * Lays out the about box as a picture panel with two labels placed inside it. The panel is sized
 * from the bitmap and centred first, because both labels become its children and are positioned
 * from its inner size. Text colour follows the same parchment choice that selects the bitmap.
 */
#include "ui/tools/frmTools.h"
#include "core/AppState.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cResource.h"
#include "core/cSessionOptions.h"
#include "ui/Forms.h"
#include "ui/tools/Parchment.h"
#include "ui/controls/Twips.h"

// The about box: the session's parchment in the middle, the product, maker and version centred on
// it and the copyright notice along its foot.
void frmTools::designAboutForm() {
    // Without session options the choice falls back to 0, which takes black ink; only 3 and 4 take
    // white.
    const int choice = ProcessContext::sessionOptions() ? ProcessContext::sessionOptions()->parchmentImage() : 0;
    const QColor ink = choice == 3 || choice == 4 ? QColor(255, 255, 255) : QColor(0, 0, 0);
    QLabel* panel = pic(0);
    const QString bitmap = Parchment::name(choice);
    if (!bitmap.isEmpty() && ProcessContext::res()) {
        const QPixmap picture = ProcessContext::res()->resourceBMP(bitmap);
        panel->setPixmap(picture);
        panel->resize(picture.size());
    }
    panel->move(static_cast<int>((width() - panel->width()) / 2.0), static_cast<int>((height() - panel->height()) / 2.0));
    panel->show();

    auto dress = [&](AutoLabel* l, double points) {
        QFont f = l->font();
        f.setBold(true);
        f.setPointSizeF(points);
        l->setFont(f);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, ink);
        l->setPalette(pal);
        l->setFrameStyle(QFrame::NoFrame);
        // setParent hides a widget and makes its coordinates relative to the new parent, so each
        // label is placed and shown after dress.
        l->setParent(panel);
    };
    const int innerW = pixelsToTwips(panel->width()), innerH = pixelsToTwips(panel->height());

    AutoLabel* notice = Label(0);
    dress(notice, 8);
    notice->AutoSize(true);
    notice->Caption(StringTable::text(105));
    // Font and caption are set before the width is read, since centring uses the size the text
    // gives: with 6000 twips inside and a 2000 twip notice, the left edge is 2000.
    moveTw(notice, (innerW - pixelsToTwips(notice->width())) / 2, innerH - 300);
    notice->show();

    QlblProgramStatus->Caption(QStringLiteral("About Kavrix 4"));

    AutoLabel* product = Label.load(1);
    dress(product, 12);
    product->setAlignment(Qt::AlignCenter);
    product->AutoSize(true);
    product->Caption(QStringLiteral("K A V R I X   4\nBRELLUM SYSTEMS\n\nVersion: %1.%2.%3")
                         .arg(AppState::versionMajor)
                         .arg(AppState::versionMinor)
                         .arg(AppState::versionRevision));
    moveTw(product, (innerW - pixelsToTwips(product->width())) / 2, (innerH - pixelsToTwips(product->height())) / 2);
    product->show();

    QpicBanner->hide();
    if (QWidget* main = Forms::byName(QStringLiteral("frmMain"))) setWindowIcon(main->windowIcon());
}
