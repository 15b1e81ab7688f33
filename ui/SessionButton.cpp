#include "ui/SessionButton.h"
#include "core/ProcessContext.h"
#include "core/cSessionOptions.h"
#include "ui/controls/CommandButtonLook.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/VbColor.h"

void SessionButton::dress(PowerButton* button, qint32 background, qint32 specialText, Caption caption) {
    CommandButtonLook::framed(button);
    button->BackColor(background);
    button->LightColor(0xFFFFFF);
    button->FrameColor(specialText);
    if (caption == Caption::Special) VbColor::setForeColor(button, VbColor::toColor(specialText));
}

void SessionButton::dress(PowerButton* button, Caption caption) {
    if (const cSessionOptions* options = ProcessContext::sessionOptions())
        dress(button, options->backgroundRGB(), options->specialTextColor(), caption);
}
