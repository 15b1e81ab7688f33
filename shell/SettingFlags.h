#pragma once
#include <QString>

// Switches kept in the settings store as "True"/"False" texts.
namespace SettingFlags {
// The setting read with the default "False" (written when missing), as a Boolean: "True" or
// "False" in any case, or a number (0 is False). Any other text raises error 13 (type mismatch).
bool isTrue(const QString& name);
bool toBoolean(const QString& text);
}
