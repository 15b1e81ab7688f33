/*
 * Builds the date page as three columns, accessed, created and modified, each with an all-or-range
 * pair and a box of quick picks, date fields and buttons. buildKinds() has to run before
 * buildQuickPicks(), which reads the width the first one gave each column's frame. The index g
 * stands for the same kind in every array, so their orders must agree. The ranges set at the start
 * run from 30 days ago to today, taken from Clock.
 */
#include "ui/criteria/DatePageBuilder.h"
#include "core/Clock.h"
#include "core/DayCount.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "ui/criteria/CriteriaBuild.h"
#include "ui/criteria/SelectOpsControls.h"
#include "ui/controls/Twips.h"
#include <array>
#include <cmath>

QDate DatePageBuilder::today() { return Clock::now().date(); }

// Both days are taken at midnight, so the text depends on the dates alone.
QString DatePageBuilder::rangeCaption(const QDate& from, const QDate& to) {
    const auto text = [](const QDate& d) { return Format::generalDate(DayCount::fromDateTime(QDateTime(d, QTime(0, 0)))); };
    return text(from) + QStringLiteral(" - ") + text(to);
}

// Counts from midnight, dropping a time of day the picker may hold, so equal dates give equal
// counts.
double DatePageBuilder::dayCount(const QDateTimeEdit* picker) {
    return DayCount::fromDateTime(QDateTime(picker->date(), QTime(0, 0)));
}

void DatePageBuilder::buildKinds(CriteriaBuild& b) {
    SelectOpsControls& c = b.c;
    b.proc.step(24, [&] {
        c.picDates->setBorderStyle(1);
        c.picDates->show();
        for (size_t g = 0; g < 3; ++g) {
            PictureBox* frame = c.picDateKind[g];
            frame->setBorderStyle(0);
            // Frames stand side by side at 0, 3500 and 7000.
            moveTw(frame, static_cast<int>(g) * 3500, 0, 3500, 3500);
            frame->setParent(c.picDates);
            frame->show();
        }
    });
    QRadioButton* all[] = {c.optAccessedAll, c.optCreatedAll, c.optModifiedAll};
    QRadioButton* range[] = {c.optAccessedRange, c.optCreatedRange, c.optModifiedRange};
    for (size_t g = 0; g < 3; ++g) {
        b.proc.step([&] {
            all[g]->setText(QStringLiteral("All Dates"));
            moveTw(all[g], 145, 450, 2700);
            // Parent first, then the check: Qt groups radio buttons by parent, so each frame holds
            // its own pair and a choice for one kind leaves the others alone.
            all[g]->setParent(c.picDateKind[g]);
            all[g]->setChecked(true);
            all[g]->show();
            b.proc.location(25);
            range[g]->setText(QStringLiteral("Dates Within a Range..."));
            moveTw(range[g], 145, 850, 2700);
            range[g]->setParent(c.picDateKind[g]);
            range[g]->setChecked(false);
            range[g]->show();
        });
    }
    b.proc.step([&] {
        const char* headings[] = {"Accessed", "Created", "Modified"};
        for (size_t g = 0; g < 3; ++g) {
            AutoLabel* heading = c.lblDateKind[g];
            heading->setCaption(QString::fromLatin1(headings[g]));
            moveTw(heading, 175, 100, 800);
            heading->setBold(true);
            heading->setParent(c.picDateKind[g]);
            heading->show();
        }
    });
}

void DatePageBuilder::buildQuickPicks(CriteriaBuild& b) {
    SelectOpsControls& c = b.c;
    // Rows are kinds, columns are the picks in caption order; the last pick, "Within a Range...",
    // is index 3.
    const std::array<QRadioButton*, 4> quick[] = {
        {c.optAccessedQuick[0], c.optAccessedQuick[1], c.optAccessedQuick[2], c.optAccessedQuick[3]},
        {c.optCreatedQuick[0], c.optCreatedQuick[1], c.optCreatedQuick[2], c.optCreatedQuick[3]},
        {c.optModifiedQuick[0], c.optModifiedQuick[1], c.optModifiedQuick[2], c.optModifiedQuick[3]}};
    const char* captions[] = {"Today", "Last 7 Days", "Last 30 Days", "Within a Range..."};
    for (size_t g = 0; g < 3; ++g) {
        b.proc.step(36 + static_cast<int>(g), [&] {
            PictureBox* box = c.picQuickDates[g];
            PictureBox* frame = c.picDateKind[g];
            moveTw(box, 100, 1200, widthTw(frame) - 150, 2000);
            box->setBorderStyle(1);
            box->setParent(frame);
            box->show();
            for (size_t k = 0; k < 4; ++k) {
                QRadioButton* pick = quick[g][k];
                pick->setText(QString::fromLatin1(captions[k]));
                // Tops are 150, 450, 750 and 1050.
                moveTw(pick, 150, 150 + 300 * static_cast<int>(k), 1800);
                // Disabled while "All Dates" is chosen, with "Today" already checked for when they
                // are enabled. The box is their parent, so they do not join the pair above it.
                pick->setEnabled(false);
                pick->setParent(box);
                pick->setChecked(k == 0);
                pick->show();
            }
        });
        b.proc.step(39, [&] {
            PictureBox* box = c.picQuickDates[g];
            const QDate now = today();
            QPushButton* readOut = c.cmdDateRange[g];
            // The same 30-day span the two pickers get below; on the 31st it starts on the 1st of
            // that month.
            readOut->setText(rangeCaption(now.addDays(-30), now));
            moveTw(readOut, 600, 1400, 2200);
            readOut->setParent(box);
            readOut->setEnabled(false);
            readOut->hide();
            QPushButton* accept = c.cmdAcceptDates[g];
            accept->setText(QStringLiteral("Accept Date Values"));
            // Centred by the width the button had as cloned.
            const int inner = widthTw(c.picDateKind[g]);
            // With a cloned width of 1500 in a frame of 3500, left is 2000 / 2 = 1000.
            moveTw(accept, static_cast<int>(std::nearbyint(static_cast<double>(inner - widthTw(accept)))) / 2, 1470, 1700);
            accept->setParent(box);
            accept->hide();
            // Placed in their box, so that a date wider in our fonts than the field moves the
            // field after it along.
            QDateTimeEdit* from = c.dtpDateFrom[g];
            from->setParent(box);
            moveTw(from, 90, 1100, 1300);
            from->setDate(today().addDays(-30));
            QDateTimeEdit* to = c.dtpDateTo[g];
            to->setParent(box);
            // 1430 leaves 40 after the first field, which ends at 90 + 1300 = 1390.
            moveTw(to, 1430, 1100, 1300);
            to->setDate(today());
        });
    }
}
