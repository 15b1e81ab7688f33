#pragma once
#include <QString>

// A grid column's display format in number-pattern syntax ("#,##0", "#,###", "####"). Only text
// that reads as a plain number is formatted: anything else ("1,536", a name, a date) shows as
// it stands, so a format never hides what a cell holds.
class GridFormat {
public:
    // The text as a column with `format` shows it; an empty format shows the text unchanged.
    static QString apply(const QString& text, const QString& format);
    // Whether the text is a plain number: optional sign, digits, at most one decimal point.
    static bool isPlainNumber(const QString& text);
};
