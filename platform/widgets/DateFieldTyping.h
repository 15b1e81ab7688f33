#pragma once
#include <QObject>

class QDateTimeEdit;
class QEvent;
class QLineEdit;

// A date field takes typed dates part by part: a click on the day, month or year marks that part
// whole, so what is typed replaces it (a click alone only places the text cursor, and digits typed
// beside the old ones make no date). A month shown by its name also takes its number: 1 to 9, or
// 1 then 0 to 2. Lives as the field's child.
class DateFieldTyping : public QObject {
public:
    static void install(QDateTimeEdit* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DateFieldTyping(QDateTimeEdit* field);
    bool typeMonthDigit(int digit);

    QDateTimeEdit* m_field;
    QLineEdit* m_edit;
    // A "1" just typed into a month by name: a 0, 1 or 2 next makes October to December.
    bool m_monthOne = false;
};
