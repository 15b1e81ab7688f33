#include "ui/StatusBands.h"
#include "core/Proc.h"
#include "ui/AutoLabel.h"
#include "ui/ImageBox.h"
#include "ui/Twips.h"
#include <QWidget>

StatusBands StatusBands::make(QWidget* parent) {
    StatusBands b;
    b.top = new QWidget(parent);
    b.top->setObjectName(QStringLiteral("QgoldTop"));
    b.bottom = new QWidget(parent);
    b.bottom->setObjectName(QStringLiteral("QgoldBottom"));
    AutoLabel* status = new AutoLabel(b.bottom);
    b.status = status;
    status->setObjectName(QStringLiteral("QlblProgramStatus"));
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

void StatusBands::layOut() const {
    const QWidget* parent = top->parentWidget();
    moveTw(top, 0, 0, widthTw(parent), 405);
    moveTw(bottom, 0, heightTw(parent) - 450, widthTw(parent), 450);
    for (QWidget* band : {top, bottom})
        for (ImageBox* image : band->findChildren<ImageBox*>(QString(), Qt::FindDirectChildrenOnly)) image->setGeometry(band->rect());
    status->move(twipsToPixels(240), status->y());
    status->raise();
}
