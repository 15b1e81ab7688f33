#include "ui/StatusBands.h"
#include "core/Proc.h"
#include "ui/controls/AutoLabel.h"
#include "ui/host/FormHost.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/Twips.h"
#include <QFont>
#include <QPixmap>
#include <algorithm>
#include <initializer_list>
#include <QWidget>

StatusBands StatusBands::make(QWidget* parent) { return make(parent, Line()); }

StatusBands StatusBands::make(QWidget* parent, const Line& line) {
    return build(new QWidget(parent), new QWidget(parent), nullptr, line);
}

StatusBands StatusBands::on(QWidget* top, QWidget* bottom, const QFont* font) { return build(top, bottom, font, Line()); }

StatusBands StatusBands::build(QWidget* top, QWidget* bottom, const QFont* font, const Line& line) {
    StatusBands b;
    b.top = top;
    b.top->setObjectName(QStringLiteral("QgoldTop"));
    b.bottom = bottom;
    b.bottom->setObjectName(QStringLiteral("QgoldBottom"));
    AutoLabel* status = new AutoLabel(b.bottom);
    b.status = status;
    status->setObjectName(QStringLiteral("QlblProgramStatus"));
    if (font) status->setFont(*font);
    if (line.framed) status->setBorderStyle(1);
    status->setBold(true);
    status->AutoSize(true);  // each status text is shown whole
    if (line.status) {
        status->Caption(QStringLiteral("Status Information"));
        QObject::connect(status, &AutoLabel::captionChanged, status, [status] {
            if (status->showPadded()) traceLine(QStringLiteral("Status Update: ") + status->Caption());
        });
    }
    status->move(twipsToPixels(240), twipsToPixels(line.topTwips));
    return b;
}

// Lays the main window's gold bar picture, stretched, under each band's own controls.
static void coverGoldBands(std::initializer_list<QWidget*> bands) {
    FormHost* main = FormHost::main();
    const QPixmap bar = main && main->QbarImage.count() > 0 ? main->QbarImage(0)->picture() : QPixmap();
    for (QWidget* band : bands) {
        ImageBox* image = ImageBox::bandPicture(band);
        image->setObjectName(QStringLiteral("QbarImage"));
        image->setPicture(bar);
        image->setGeometry(band->rect());
        image->show();
        image->lower();
    }
}

void StatusBands::cover() const {
    coverGoldBands({top, bottom});
    status->raise();
}

void StatusBands::cover(ControlArray<ImageBox>& bars) const {
    FormHost* main = FormHost::main();
    const ImageBox* mainBar = main ? main->QbarImage.at(0) : nullptr;
    const QPixmap picture = mainBar ? mainBar->picture() : QPixmap();
    ImageBox* images[] = {bars(0), bars.exists(1) ? bars(1) : bars.load(1)};
    QWidget* bands[] = {top, bottom};
    for (int i = 0; i < 2; ++i) {
        images[i]->setPicture(picture);
        images[i]->setParent(bands[i]);
        images[i]->setGeometry(bands[i]->rect());
        images[i]->show();
        images[i]->lower();
    }
    status->raise();
}

void StatusBands::layOut(int topTwips, int bottomTwips) const {
    const QWidget* parent = top->parentWidget();
    moveTw(top, 0, 0, widthTw(parent), topTwips);
    moveTw(bottom, 0, std::max(0, heightTw(parent) - bottomTwips), widthTw(parent), bottomTwips);
    for (QWidget* band : {top, bottom})
        for (ImageBox* image : band->findChildren<ImageBox*>(QString(), Qt::FindDirectChildrenOnly)) image->setGeometry(band->rect());
    status->move(twipsToPixels(240), status->y());
    status->raise();
}
