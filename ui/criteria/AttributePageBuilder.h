#pragma once

struct CriteriaBuild;

// The attribute page: "All Files" chosen, "Select Specific Attributes..." and the nine boxes
// "Normal" to "Sparce File (NTFS)" disabled and unticked in their frame, the picture about
// attributes and the note. For Word duplicates the duplicate information button moves to the
// folder page with its own caption first.
namespace AttributePageBuilder {
// The information button for Word duplicates; runs for every operation, before the
// synchronisation's load pass ends.
void buildWordDuplicatesButton(CriteriaBuild& b);
// Where that button stands on the folder page.
inline constexpr int kWordInfoLeft = 9200;
inline constexpr int kWordInfoTop = 3570;
void build(CriteriaBuild& b);
// The nine boxes' letters in box order.
inline constexpr const char* kLetters = "NHSRACTED";
}
