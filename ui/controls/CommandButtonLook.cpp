#include "ui/controls/CommandButtonLook.h"
#include "ui/controls/PowerButton.h"
#include <QPushButton>

void CommandButtonLook::framed(QPushButton* button) {
    button->setFlat(false);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoDefault(true);
    // A picture button is flat until the pointer is over it only with hot tracking.
    if (auto* power = qobject_cast<PowerButton*>(button)) power->HotTrack(false);
}
