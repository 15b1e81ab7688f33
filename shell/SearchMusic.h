#pragma once
#include <QString>

// The tune that plays once while a search runs, when the user asked for music: one player for
// the process, as the multimedia command's "music" alias was. Where no player can play the
// file (no decoder, no audio device) the search goes on in silence.
namespace SearchMusic {
// Opens the file and plays it once; a tune already playing is closed first.
void play(const QString& fullPath);
// Stops the tune and lets the file go; nothing when none plays.
void close();
// Whether a tune is open.
bool open();
}
