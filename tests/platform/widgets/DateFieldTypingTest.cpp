// A date field in the numeric short date forms of other locales: a click marks the part under the
// pointer, and the typed day, month or year replaces it.
#include "platform/widgets/DateFieldTyping.h"
#include "support/widgets/DateFieldInput.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QDateTimeEdit>
#include <QTest>

TEST(DateFieldTyping, AClickedPartTakesWhatIsTyped) {
    const struct {
        const char* format;
        const char* part;  // the text clicked, as the date 1/31/2025 shows it
        const char* typed;
        QDate date;
    } cases[] = {{"M/d/yyyy", "2025", "1999", QDate(1999, 1, 31)}, {"M/d/yyyy", "1", "12", QDate(2025, 12, 31)},
                 {"dd.MM.yyyy", "01", "4", QDate(2025, 4, 30)},   {"dd.MM.yyyy", "31", "07", QDate(2025, 1, 7)},
                 {"d MMM yyyy", "Jan", "3", QDate(2025, 3, 31)},  {"d MMM yyyy", "Jan", "10", QDate(2025, 10, 31)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.part + " " + c.typed);
        QDateTimeEdit field;
        field.setDisplayFormat(QString::fromLatin1(c.format));
        field.setCalendarPopup(true);
        field.setDate(QDate(2025, 1, 31));
        DateFieldTyping::install(&field);
        field.resize(200, 28);
        field.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
        ASSERT_TRUE(DateFieldInput::clickPart(field, QString::fromLatin1(c.part))) << field.text().toStdString();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClicks(focus ? focus : &field, QString::fromLatin1(c.typed));
        EXPECT_EQ(field.date(), c.date) << field.text().toStdString();
    }
}
