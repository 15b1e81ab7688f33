/*
 * Arranges an information tip from a red heading, a wrapping body text, a close button and a check
 * box. The heading is the anchor: body and button take its left edge, and the check box takes the
 * button's, so moving the heading sideways shifts them all. The body's text is not set here.
 */
#include "ui/tools/frmTools.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/Twips.h"

void frmTools::designCautionForm() {
    QpicBanner->hide();
    pic(0)->hide();
    setWindowTitle(QStringLiteral("Information Tip"));
    Label.load(1);
    Label.load(2);

    AutoLabel* heading = Label(0);
    heading->Caption(QStringLiteral("Information... "));
    QFont hf = heading->font();
    hf.setPointSizeF(16);
    heading->setFont(hf);
    heading->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    moveTw(heading, 500, 805, 1700, 400);
    QPalette red = heading->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    heading->setPalette(red);
    heading->setFrameStyle(QFrame::NoFrame);
    heading->show();

    AutoLabel* body = Label(1);
    QFont bf = body->font();
    bf.setPointSizeF(10);
    body->setFont(bf);
    // 1305 twips down: the heading's top of 805, its height of 400 and a gap of 100.
    body->move(heading->x(), twipsToPixels(805 + 400 + 100));
    body->setFrameStyle(QFrame::NoFrame);
    body->AutoSize(true);
    body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    body->WordWrap(true);
    body->show();

    PowerButton* close = CommandCtl(0);
    close->setText(QStringLiteral("Close Information Message"));
    close->Picture(mainListPicture(16, QStringLiteral("redx")));
    close->PictureHAlignment(PowerButton::Near);
    // Measured up from the form's present height, so the form needs its final size before this
    // layout runs; the check box then sits 620 twips above the button.
    close->setGeometry(heading->x(), height() - twipsToPixels(1000), twipsToPixels(2700), close->height());
    close->show();
    setTabOrder(close, Check1(0));

    QCheckBox* box = Check1(0);
    box->setGeometry(close->x(), close->y() - twipsToPixels(620), twipsToPixels(3400), box->height());
    box->setText(QStringLiteral("Don't show this information again"));
    box->show();
}
