#include "platform/widgets/DateFieldTyping.h"
#include <QCoreApplication>
#include <QDate>
#include <QDateTimeEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>
#include <utility>

namespace {
// The separators of the short date forms: each moves typing to the next part.
const QString kSeparators = QStringLiteral(" /.-,");
}

DateFieldTyping::DateFieldTyping(QDateTimeEdit* field) : QObject(field), m_field(field), m_edit(field->findChild<QLineEdit*>()) {
    field->installEventFilter(this);
    if (m_edit) m_edit->installEventFilter(this);
    // A date set otherwise (by the program, the calendar, the wheel) is the one meant.
    connect(field, &QDateTimeEdit::dateChanged, this, [this] {
        if (!m_passing && !m_setting) m_wantedDay = 0;
    });
}

void DateFieldTyping::install(QDateTimeEdit* field) {
    if (field) new DateFieldTyping(field);
}

void DateFieldTyping::restart() {
    m_typed.clear();
    m_movedOn = false;
}

void DateFieldTyping::passOn(QEvent* event) {
    m_passing = true;
    QCoreApplication::sendEvent(m_field, event);
    m_passing = false;
}

void DateFieldTyping::setDay(int year, int month) {
    const int day = m_wantedDay > 0 ? m_wantedDay : m_field->date().day();
    const QDate first(year, month, 1);
    if (!first.isValid()) return;
    const QDateTimeEdit::Section part = m_field->currentSection();
    m_setting = true;
    m_field->setDate(QDate(year, month, std::min(day, first.daysInMonth())));
    m_setting = false;
    m_field->setSelectedSection(part);
}

void DateFieldTyping::nextPart() {
    m_typed.clear();
    const int at = m_field->currentSectionIndex();
    if (at < 0 || at + 1 >= m_field->sectionCount()) return;
    m_field->setCurrentSectionIndex(at + 1);
    m_field->setSelectedSection(m_field->currentSection());
}

// A digit typed into the day or the month (by number or by name).
bool DateFieldTyping::typeDigit(int digit) {
    const QDateTimeEdit::Section part = m_field->currentSection();
    const int most = part == QDateTimeEdit::DaySection ? 31 : 12;
    QString typed = m_typed + QString::number(digit);
    int value = typed.toInt();
    // Two digits that make no day or month: the second starts the part again.
    if (value > most || (typed.size() == 2 && value == 0)) {
        typed = QString::number(digit);
        value = digit;
    }
    m_typed = typed;
    m_movedOn = false;
    const QDate was = m_field->date();
    if (value >= 1) {
        if (part == QDateTimeEdit::DaySection) {
            m_wantedDay = value;
            setDay(was.year(), was.month());
        } else {
            setDay(was.year(), value);
        }
    }
    // Complete when no further digit could belong to it.
    if (typed.size() == 2 || value * 10 > most) {
        nextPart();
        m_movedOn = true;
    }
    return true;
}

bool DateFieldTyping::typeKey(QKeyEvent* key) {
    const QString text = key->text();
    const bool plain = text.size() == 1 && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const bool digit = plain && text.at(0).isDigit();
    const bool letter = plain && text.at(0).isLetter();
    const QDateTimeEdit::Section part = m_field->currentSection();
    if (digit && (part == QDateTimeEdit::DaySection || part == QDateTimeEdit::MonthSection)) return typeDigit(text.at(0).digitValue());
    if (plain && kSeparators.contains(text.at(0))) {
        // Typing has just moved on by itself: the separator the user types after the part is that move.
        if (!std::exchange(m_movedOn, false)) nextPart();
        return true;
    }
    if (!digit && !letter) {
        // Arrows, deletions and the like, as the field takes them; a step up or down or a
        // deletion makes the date shown the one meant.
        restart();
        const int k = key->key();
        if (k != Qt::Key_Left && k != Qt::Key_Right && k != Qt::Key_Tab && k != Qt::Key_Backtab) m_wantedDay = 0;
        return false;
    }
    // The year and a month's name as the field takes them, then where typing stands after them.
    const int before = m_field->currentSectionIndex();
    passOn(key);
    key->accept();  // delivered, to a parent too where the field left it
    const bool moved = m_field->currentSectionIndex() != before;
    if (digit && part == QDateTimeEdit::YearSection) {
        m_typed += text;
        // The whole year typed: the day typed before comes back where the month has it.
        if ((m_typed.size() >= 4 || moved) && m_wantedDay > 0) setDay(m_field->date().year(), m_field->date().month());
    } else if (letter && part == QDateTimeEdit::MonthSection && moved && m_wantedDay > 0) {
        setDay(m_field->date().year(), m_field->date().month());
    }
    if (moved) {
        m_typed.clear();
        m_movedOn = true;
    }
    return true;
}

bool DateFieldTyping::eventFilter(QObject* watched, QEvent* event) {
    if (m_passing) return false;
    if (watched == m_edit && event->type() == QEvent::MouseButtonRelease) {
        // The press has placed the cursor in a part; a drag that marked text keeps its marking.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        restart();
        if (mouse->button() == Qt::LeftButton && m_edit && !m_edit->hasSelectedText() && m_field->currentSection() != QDateTimeEdit::NoSection)
            m_field->setSelectedSection(m_field->currentSection());
        return false;
    }
    if (watched != m_field) return false;
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn) {
        restart();
        m_wantedDay = 0;
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    return typeKey(static_cast<QKeyEvent*>(event));
}
