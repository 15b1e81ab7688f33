#include "ui/criteria/OwnerPageBuilder.h"
#include "core/Proc.h"
#include "ui/criteria/CriteriaBuild.h"
#include "ui/criteria/SelectOpsControls.h"
#include "ui/controls/Twips.h"
#include "platform/NetWareClient.h"
#include "ui/controls/AutoLabel.h"

namespace OwnerPageBuilderParts {
constexpr char kNoClientNote[] = "lblNoNetWareClient";

void rightLabel(AutoLabel* label, const QString& caption, QWidget* container) {
    label->setPointSize(8);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->setCaption(caption);
    label->setParent(container);
    label->show();
}

void nameBox(QLineEdit* box, int top, QWidget* container) {
    box->clear();
    moveTw(box, 1645, top, 3000, 300);
    box->setMaxLength(75);
    CriteriaBuild::fontSize(box, 10);
    box->setParent(container);
    box->show();
}
}
using namespace OwnerPageBuilderParts;

void OwnerPageBuilder::build(CriteriaBuild& b) {
    SelectOpsControls& c = b.c;
    b.proc.step(28, [&] {
        for (PictureBox* box : {c.picNetware.data(), c.picNtfs.data()}) {
            box->setBorderStyle(1);
            box->show();
        }
    });
    b.proc.step([&] {
        rightLabel(c.lblNetwareOwner[0], QStringLiteral("File Owned By: "), c.picNetware);
        moveTw(c.lblNetwareOwner[0], 150, 300, 1500, 300);
        rightLabel(c.lblNetwareOwner[1], QStringLiteral("Last Accessed By: "), c.picNetware);
        moveTw(c.lblNetwareOwner[1], 150, 1800, 1500, 300);
        for (size_t i = 2; i <= 5; ++i) rightLabel(c.lblNetwareOwner[i], QStringLiteral(" OR "), c.picNetware);
    });
    b.proc.step(29, [&] {
        // The " OR " rows are as high as a name box is before it is sized.
        const int h = heightTw(c.txtNetwareOwner[0]);
        const std::pair<size_t, size_t> below[] = {{2, 0}, {3, 2}, {4, 1}, {5, 4}};
        for (const auto& [label, above] : below)
            moveTw(c.lblNetwareOwner[label], 150, topTw(c.lblNetwareOwner[above]) + 400, 1500, h);
        // Box k sits 45 above the label of its row.
        const size_t rowLabel[] = {0, 2, 3, 1, 4, 5};
        for (size_t k = 0; k < c.txtNetwareOwner.size(); ++k)
            nameBox(c.txtNetwareOwner[k], k == 0 ? 255 : topTw(c.lblNetwareOwner[rowLabel[k]]) - 45, c.picNetware);
    });
    b.proc.step([&] {
        // Without a NetWare client no file has a NetWare owner: the page says so and takes no names.
        const bool client = NetWareClient::instance().present();
        for (const auto& box : c.txtNetwareOwner) box->setEnabled(client);
        auto* note = c.picNetware->findChild<AutoLabel*>(QString::fromLatin1(kNoClientNote), Qt::FindDirectChildrenOnly);
        if (!note) {
            note = new AutoLabel(c.picNetware);
            note->setObjectName(QString::fromLatin1(kNoClientNote));
        }
        note->setPointSize(8);
        note->setWordWrapOn(true);
        note->setCaption(QStringLiteral("This system has no NetWare client: files cannot be selected by their NetWare owner or by the "
                                        "user who last accessed them, and these fields are not used."));
        moveTw(note, 150, topTw(c.txtNetwareOwner[5]) + heightTw(c.txtNetwareOwner[5]) + 300, 4500, 700);
        note->setVisible(!client);
    });
    b.proc.step([&] {
        rightLabel(c.lblNtfsOwner[0], QStringLiteral("Owned By: "), c.picNtfs);
        moveTw(c.lblNtfsOwner[0], 150, 400, 1500, 300);
        const int h = heightTw(c.txtNtfsOwner[0]);
        rightLabel(c.lblNtfsOwner[2], QStringLiteral(" OR "), c.picNtfs);
        moveTw(c.lblNtfsOwner[2], 150, topTw(c.lblNtfsOwner[0]) + 400, 1500, h);
        nameBox(c.txtNtfsOwner[0], 255, c.picNtfs);
        nameBox(c.txtNtfsOwner[1], topTw(c.lblNtfsOwner[2]) - 45, c.picNtfs);
        nameBox(c.txtNtfsOwner[2], topTw(c.txtNtfsOwner[1]) + 425, c.picNtfs);
    });
}
