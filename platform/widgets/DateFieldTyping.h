#pragma once
#include <QObject>
#include <QString>

class QDateTimeEdit;
class QEvent;
class QKeyEvent;
class QLineEdit;

// A date field takes typed dates part by part, as a date picker does: a click on the day, month
// or year marks that part whole, so what is typed replaces it (a click alone only places the text
// cursor, and digits typed beside the old ones make no date). A part is complete once no further
// digit could belong to it (a day of two digits or from 4 up, a month of two or from 2 up, a year
// of four), and typing goes on in the next part; a separator typed then (any of " /.-,") moves no
// further, and one typed in a part not yet complete moves to the next. A month shown by its name
// also takes its number. The day typed is the one kept: a day past the end of the month shown
// (31 typed while February shows) stands at the month's last day until the month or year typed
// after it has that day. Lives as the field's child.
class DateFieldTyping : public QObject {
public:
    static void install(QDateTimeEdit* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DateFieldTyping(QDateTimeEdit* field);
    bool typeKey(QKeyEvent* key);
    bool typeDigit(int digit);
    void passOn(QEvent* event);
    void setDay(int year, int month);
    void nextPart();
    void restart();

    QDateTimeEdit* m_field;
    QLineEdit* m_edit;
    // The digits typed into the current part since it was entered.
    QString m_typed;
    // The day typed last, kept past a shorter month; 0 when none.
    int m_wantedDay = 0;
    // Typing moved on to this part by itself: a separator next moves no further.
    bool m_movedOn = false;
    bool m_passing = false;
    bool m_setting = false;
};
