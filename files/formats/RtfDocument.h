#pragma once
#include <QByteArray>

class QTextDocument;

// The formatted reader of RTF for the text viewer: character formats (bold, italic, underline,
// strike, size, font and colours from the document's tables), paragraphs and their alignment,
// \uN with \ucN, \'hh in the \ansicpg code page and field results. Destinations, pictures and
// objects are skipped; field instructions are never followed; \binN data is skipped by its count.
// Nothing in the file is run or fetched. A truncated file shows what was read; groups nested
// past 1,000 go on in the format of the deepest kept group.
class RtfDocument {
public:
    static constexpr int kMaxDepth = 1000;
    // Fills the document (cleared first) from the RTF bytes.
    static void read(const QByteArray& bytes, QTextDocument& doc);
};
