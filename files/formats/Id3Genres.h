#pragma once
#include <QString>

// The two genre tables of MP3 tags: the genre name table shared by both tag classes and the MP3
// reader's own list, which spells 18 of the same numbers differently. Numbers above 147 have no name.
namespace Id3Genres {
constexpr int kCount = 148;
QString tagName(int genre);
QString mp3ListName(int genre);
}  // namespace Id3Genres
