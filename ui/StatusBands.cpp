#include "ui/StatusBands.h"
#include "core/Proc.h"
#include "ui/AutoLabel.h"
#include "ui/FormHost.h"
#include "ui/ImageBox.h"
#include "ui/Twips.h"
#include <QFont>
#include <QPixmap>
#include <algorithm>
#include <QWidget>

StatusBands StatusBands::make(QWidget* parent) { return on(new QWidget(parent), new QWidget(parent)); }

StatusBands StatusBands::on(QWidget* top, QWidget* bottom, const QFont* font) {
    StatusBands b;
    b.top = top;
    b.top->setObjectName(QStringLiteral("QgoldTop"));
    b.bottom = bottom;
    b.bottom->setObjectName(QStringLiteral("QgoldBottom"));
    AutoLabel* status = new AutoLabel(b.bottom);
    b.status = status;
    status->setObjectName(QStringLiteral("QlblProgramStatus"));
    if (font) status->setFont(*font);
    status->setBorderStyle(1);
    status->setBold(true);
    status->AutoSize(true);  // each status text is shown whole
    status->Caption(QStringLiteral("Status Information"));
    status->move(twipsToPixels(240), twipsToPixels(120));
    QObject::connect(status, &AutoLabel::captionChanged, status, [status] {
        if (status->showPadded()) traceLine(QStringLiteral("Status Update: ") + status->Caption());
    });
    return b;
}

void StatusBands::cover() const {
    ImageBox::coverGoldBands({top, bottom});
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

void StatusBands::layOut() const {
    const QWidget* parent = top->parentWidget();
    moveTw(top, 0, 0, widthTw(parent), 405);
    moveTw(bottom, 0, std::max(0, heightTw(parent) - 450), widthTw(parent), 450);
    for (QWidget* band : {top, bottom})
        for (ImageBox* image : band->findChildren<ImageBox*>(QString(), Qt::FindDirectChildrenOnly)) image->setGeometry(band->rect());
    status->move(twipsToPixels(240), status->y());
    status->raise();
}
