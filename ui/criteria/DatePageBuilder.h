#pragma once
#include <QDate>
#include <QString>

struct CriteriaBuild;
class QDateTimeEdit;

// The date page, built in two stages: first the three kinds (accessed, created, modified) with
// "All Dates" chosen; at the end of the load the quick picks ("Today" chosen, all disabled), the
// range read-out naming the last 30 days, the accept button and the two pickers, hidden.
namespace DatePageBuilder {
void buildKinds(CriteriaBuild& b);
void buildQuickPicks(CriteriaBuild& b);
// Today by the program's clock.
QDate today();
// A range read-out caption: start " - " end, each in the short date form.
QString rangeCaption(const QDate& from, const QDate& to);
// A picker's date as a day count (no time of day).
double dayCount(const QDateTimeEdit* picker);
}
