/*
 * Looks a caption up by scanning one of the header's tables from the top; the captionOf overloads
 * let a single template serve rows that store their caption and rows that take it from their
 * operation's traits.
 */
#include "shell/CaptionTables.h"
#include "core/StringTable.h"

namespace CaptionTables {

QString StatusText::text() const {
    // A non-zero number wins over a literal; with neither, the result is a null string.
    if (number) return StringTable::text(number);
    return literal ? QString::fromLatin1(literal) : QString();
}

namespace {
const char* captionOf(const SearchCaption& row) { return traitsOf(row.operation).caption; }
const char* captionOf(const DirectDisplay& row) { return traitsOf(row.operation).caption; }
const char* captionOf(const PlainCaption& row) { return row.caption; }
}

// Ordinal comparison of the whole text: no case folding, trimming or removal of "&".
template <typename Row, size_t N>
const Row* findCaption(const Row (&rows)[N], const QString& caption) {
    for (const Row& r : rows)
        if (caption == QLatin1String(captionOf(r))) return &r;
    return nullptr;
}

const SearchCaption* searchCaption(const QString& caption) { return findCaption(kSearchCaptions, caption); }
const DirectDisplay* directDisplay(const QString& caption) { return findCaption(kDirectDisplays, caption); }
const PlainCaption* plainCaption(const QString& caption) { return findCaption(kPlainCaptions, caption); }

}
