#pragma once
// The user's hand on a date field: a click on a part of the date it shows.
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QStyle>
#include <QTest>

namespace DateFieldInput {

// A left click on the middle of the character at `at` of the shown date; false when the field
// shows no such character.
inline bool clickAt(QDateTimeEdit& field, qsizetype at) {
    auto* edit = field.findChild<QLineEdit*>();
    if (!edit || at < 0 || at >= edit->text().size()) return false;
    const QString shown = edit->text();
    const QRect text = edit->style()->subElementRect(QStyle::SE_LineEditContents, nullptr, edit);
    const int x = text.left() + 2 + edit->fontMetrics().horizontalAdvance(shown.left(at)) + edit->fontMetrics().horizontalAdvance(shown.at(at)) / 2;
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
    return true;
}

// A click on the middle of `part` (the day, month or year as shown, its first place).
inline bool clickPart(QDateTimeEdit& field, const QString& part) {
    const qsizetype at = field.text().indexOf(part);
    return at >= 0 && clickAt(field, at + (part.size() - 1) / 2);
}

}  // namespace DateFieldInput
