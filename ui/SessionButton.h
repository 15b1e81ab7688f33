#pragma once
#include <QtGlobal>

class PowerButton;

// A command button on a tool window's session-coloured face (a close button, a dialog's
// commands): framed, as a flat face in the session colour reads as a label, with the background
// colour behind it, a white light and its frame in the special text colour.
namespace SessionButton {

// Where the caption's colour comes from: the special text colour, or the face it stands on.
enum class Caption { Special, Inherited };

// In the given colours (program colour values).
void dress(PowerButton* button, qint32 background, qint32 specialText, Caption caption);
// In the session's colours; nothing without session options.
void dress(PowerButton* button, Caption caption);

}  // namespace SessionButton
