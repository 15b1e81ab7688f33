#pragma once
#include <QByteArray>
#include <QString>

// The display formats the program names after the forms run time: "General Date" for day
// counts and "#,##0" for whole numbers. Both follow the user's locale (QLocale()).
namespace Format {
// The locale's short date (with a four-digit year) and long time; the date is left out when the
// day count has no day part, the time when it has no time part. Seconds are rounded.
QString generalDate(double days);
// The same text appended to `out` as UTF-8.
void appendGeneralDate(double days, QByteArray& out);
// The locale's short date format with a four-digit year, as generalDate writes dates.
QString shortDateFormat();
// Reads a text written by generalDate (or a date alone, or a time alone) back as a day count;
// `ok` is false, and the result 0, when the text is no date.
double parseDate(const QString& text, bool* ok = nullptr);
// "#,##0": the number with the locale's group separator, even where the locale omits it by default.
QString thousands(qint64 value);
// The same text appended to `out` as UTF-8.
void appendThousands(qint64 value, QByteArray& out);

// While one lives on a thread, that thread's formats keep the locale and time zone they found at
// their first use in it, instead of looking them up again for every value: for work that writes
// many cells at once and changes neither.
class Batch {
public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
};
}
