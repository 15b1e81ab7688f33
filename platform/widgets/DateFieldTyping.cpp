#include "platform/widgets/DateFieldTyping.h"
#include <QDate>
#include <QDateTimeEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>

DateFieldTyping::DateFieldTyping(QDateTimeEdit* field) : QObject(field), m_field(field), m_edit(field->findChild<QLineEdit*>()) {
    field->installEventFilter(this);
    if (m_edit) m_edit->installEventFilter(this);
}

void DateFieldTyping::install(QDateTimeEdit* field) {
    if (field) new DateFieldTyping(field);
}

bool DateFieldTyping::typeMonthDigit(int digit) {
    int month = digit;
    if (m_monthOne && digit <= 2) month = 10 + digit;
    m_monthOne = month == 1;
    if (month < 1) return true;  // a month begins with 1 to 9
    const QDate was = m_field->date();
    // The day stays, or is the month's last where the month is shorter.
    const QDate first(was.year(), month, 1);
    m_field->setDate(QDate(was.year(), month, std::min(was.day(), first.daysInMonth())));
    m_field->setSelectedSection(QDateTimeEdit::MonthSection);
    return true;
}

bool DateFieldTyping::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit && event->type() == QEvent::MouseButtonRelease) {
        // The press has placed the cursor in a part; a drag that marked text keeps its marking.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        m_monthOne = false;
        if (mouse->button() == Qt::LeftButton && m_edit && !m_edit->hasSelectedText() && m_field->currentSection() != QDateTimeEdit::NoSection)
            m_field->setSelectedSection(m_field->currentSection());
        return false;
    }
    if (watched != m_field) return false;
    if (event->type() == QEvent::FocusOut) m_monthOne = false;
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    const bool digit = text.size() == 1 && text.at(0).isDigit() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // A month written by name ("Feb") takes no digit of its own.
    if (digit && m_field->currentSection() == QDateTimeEdit::MonthSection && m_field->displayFormat().contains(QLatin1String("MMM")))
        return typeMonthDigit(text.at(0).digitValue());
    m_monthOne = false;
    return false;
}
