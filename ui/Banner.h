#pragma once
#include "ui/controls/AutoLabel.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/Twips.h"
#include <QFont>
#include <QLabel>
#include <QString>
#include <type_traits>

class QWidget;

// The banner under a tool window's top band (`QpicBanner`): a strip in the session's background
// colour holding the shown file's icon (`QFileIcon`) and its name in bold (`QlblSelected`).
namespace Banner {

// The name's face: Tahoma 9.75 points, bold.
QFont nameFont();

// The icon on `strip`: stretched over its box, 375 twips square at its left.
template <class Icon>
Icon* icon(QWidget* strip) {
    auto* i = new Icon(strip);
    i->setObjectName(QStringLiteral("QFileIcon"));
    if constexpr (std::is_base_of_v<ImageBox, Icon>) i->setStretch(true);
    else i->setScaledContents(true);
    moveTw(i, 60, 0, 375, 375);
    return i;
}

// The name on `strip`, `left` twips in from its left (beside the icon where there is one); a
// label of ours draws no background of its own.
template <class Name>
Name* name(QWidget* strip, int left = 480) {
    auto* n = new Name(strip);
    n->setObjectName(QStringLiteral("QlblSelected"));
    n->setFont(nameFont());
    if constexpr (std::is_base_of_v<AutoLabel, Name>) n->setTransparentBack(true);
    moveTw(n, left, 60, 8100, 255);
    return n;
}

// The session's colours: the strip's background, and the standard text colour on the strip and
// on `name` when given. Nothing without session options.
void dress(QWidget* strip, QWidget* name = nullptr);

}  // namespace Banner
