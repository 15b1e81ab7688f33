/*
 * Handles the option, date and text events of the criteria panel. useOptCtl maps a button's index
 * to a size, date, attribute or text action, and for the date groups computes a group number g: 0
 * accessed, 1 created, 2 modified. The helpers then show, hide and enable that group's controls.
 * Setting a value from here can raise the same events again, so several handlers run nested and
 * depend on the order of their statements.
 */
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "core/VbConvert.h"
#include "platform/DialogService.h"
#include "ui/criteria/DatePageBuilder.h"
#include "ui/host/FormHost.h"
#include "ui/controls/Twips.h"
#include "ui/criteria/cSelectOps.h"

namespace cSelectOpsEventsParts {
// Accepts null, and leaves the focus where it is when the widget or one of its parents is hidden.
void focusIfVisible(QWidget* w) {
    if (w && w->isVisible()) w->setFocus();
}

QString appTitle() { return QString::fromLatin1(AppState::appTitle); }
}
using namespace cSelectOpsEventsParts;

// Acts on a chosen option by its index in the window's Opt array. The ranges follow the order in
// which the pages' options were cloned, so adding an option in the middle shifts the arithmetic of
// the branches after it.
void cSelectOps::useOptCtl(int index) {
    FormHost* h = host();
    QRadioButton* option = h ? h->Opt.at(index) : nullptr;
    const QString t = trace(QStringLiteral("useOptCtl")) + (option ? option->text() : QString());
    // Values that loading and laying out set from code cause nothing.
    if (!m_widgetsPlaced || m_cleared) return;
    Proc p(t);
    p.step(1, [&] {
        if (index == 0) throw AppError(99988, StringTable::text(368), t);
        if (index >= 1 && index <= 3) {
            focusIfVisible(c.txtSizeFrom);
            const char* units[] = {"Bytes", "KBytes", "MBytes"};
            c.lblSizeUnit->setCaption(QString::fromLatin1(units[index - 1]));
        } else if (index == 4) {
            // With all sizes accepted the boxes are only hidden; text already typed stays in them.
            for (QWidget* w : {static_cast<QWidget*>(c.txtSizeFrom), static_cast<QWidget*>(c.txtSizeTo),
                               static_cast<QWidget*>(c.lblSizeUnit), static_cast<QWidget*>(c.lblSizeTo)})
                w->hide();
        } else if (index >= 5 && index <= 7) {
            placeSizeBoxes(index);
        } else if (index >= 8 && index <= 13) {
            // Two options per group, even for all dates and odd for a range: index 11 gives g = 1
            // and rangeDates.
            const size_t g = static_cast<size_t>((index - 8) / 2);
            if (index % 2 == 0) allDates(g);
            else rangeDates(g);
        } else if (index >= 14 && index <= 25) {
            // Four options per group, the last of which uses the date range: index 21 gives g =
            // (21 - 14) / 4 = 1 with remainder 3, so the created group's read-out button is shown.
            const size_t g = static_cast<size_t>((index - 14) / 4);
            if ((index - 14) % 4 == 3) {
                QPushButton* readOut = c.cmdDateRange[g];
                readOut->show();
                readOut->setEnabled(true);
                focusIfVisible(readOut);
            } else {
                quickPick(g);
            }
        } else if (index == 26 || index == 27) {
            const bool on = index == 27;
            c.picAttributeChecks->setEnabled(on);
            // The boxes are switched along with their panel, because in Qt a widget that was
            // disabled itself stays disabled when its parent is enabled.
            for (QCheckBox* box : c.chkAttribute) box->setEnabled(on);
        } else if (index == 28 || index == 29) {
            for (QCheckBox* box : c.chkCompressed) box->setEnabled(index == 29);
        } else if (index == 30 || index == 31) {
            c.lblTextSearch[8]->setVisible(index == 31);
        } else if (index >= 32 && index <= 35) {
            c.lblDupNote[0]->setCaption(setDupLabelText(index - 32));
        } else {
            DialogService::instance().msgBox(t + QStringLiteral("not programmed"), Vb::vbOKOnly, appTitle());
        }
    });
}

// One size box beside "Files Larger Than: " or "Files Smaller Than: ", or two joined by " to "
// beside "Files Between: "; the unit word follows the last box.
void cSelectOps::placeSizeBoxes(int index) {
    // Indexes 5 to 7 map to entries 1 to 3; entry 0 is the option for all sizes, which has no
    // boxes.
    QRadioButton* option = c.optSizeRange[static_cast<size_t>(index - 4)];
    const int top = topTw(option);
    QLineEdit* from = c.txtSizeFrom;
    // Each control is placed from the actual edge of the one before it, so the order of the moves
    // matters. For "Files Larger Than: " the box starts near 145 + 1800 + 90 = 2035 and the unit
    // near 2035 + 900 + 90 = 3025; for "Files Between: " the first box starts near 1835.
    moveTw(from, leftTw(option) + widthTw(option) + 90, top, 900, 300);
    from->show();
    focusIfVisible(from);
    AutoLabel* unit = c.lblSizeUnit;
    QWidget* last = from;
    if (index == 7) {
        AutoLabel* to = c.lblSizeTo;
        to->show();
        moveTw(to, leftTw(from) + widthTw(from) + 75, top, 300);
        moveTw(c.txtSizeTo, leftTw(to) + widthTw(to) + 75, top, 900, 300);
        c.txtSizeTo->show();
        last = c.txtSizeTo;
    } else {
        // Needed when the choice changes from "Files Between: ", which left the second box
        // showing.
        c.lblSizeTo->hide();
        c.txtSizeTo->hide();
    }
    const int left = leftTw(last) + widthTw(last) + 90;
    if (index == 6) moveTw(unit, left, top, 1900, 1000);
    else moveTw(unit, left, top);
    const char* units[] = {"Bytes", "KBytes", "MBytes"};
    for (size_t i = 0; i < c.optSizeUnit.size(); ++i) {
        // Read from the chosen option instead of relying on the label: the default unit was chosen
        // while loading, when useOptCtl ignores events, so the label may not have been set yet.
        if (c.optSizeUnit[i]->isChecked()) {
            unit->setCaption(QString::fromLatin1(units[i]));
            break;
        }
    }
    unit->show();
}

namespace cSelectOpsEventsParts {
// Gives the four quick options of a group as plain pointers; any g other than 0 or 1 means the
// modified dates.
std::array<QRadioButton*, 4> quickPicks(const SelectOpsControls& c, size_t g) {
    const auto& picks = g == 0 ? c.optAccessedQuick : g == 1 ? c.optCreatedQuick : c.optModifiedQuick;
    return {picks[0], picks[1], picks[2], picks[3]};
}
}

// Shuts off the group's date limits: pickers and read-out button disappear, and the quick options
// are disabled.
void cSelectOps::allDates(size_t g) {
    c.picQuickDates[g]->setEnabled(false);
    const auto picks = quickPicks(c, g);
    // A chosen option of a group unchecks only with the group's exclusivity off.
    picks[0]->setAutoExclusive(false);
    picks[0]->setChecked(false);
    picks[0]->setAutoExclusive(true);
    c.dtpDateFrom[g]->hide();
    c.dtpDateTo[g]->hide();
    c.cmdDateRange[g]->hide();
    c.cmdDateRange[g]->setEnabled(false);
    // The options are disabled individually as well as through their frame, so rangeDates has to
    // enable both.
    for (QRadioButton* pick : picks) pick->setEnabled(false);
}

// Opens the group for a date limit and starts it on its first quick option. The options are
// enabled before one is chosen and given the focus, as a disabled widget cannot take it.
void cSelectOps::rangeDates(size_t g) {
    c.picQuickDates[g]->setEnabled(true);
    c.dtpDateFrom[g]->hide();
    c.dtpDateTo[g]->hide();
    const auto picks = quickPicks(c, g);
    for (QRadioButton* pick : picks) pick->setEnabled(true);
    // Choosing "Today" runs its own option event, nested.
    picks[0]->setChecked(true);
    picks[0]->show();
    focusIfVisible(picks[0]);
    c.cmdDateRange[g]->hide();
    c.cmdDateRange[g]->setEnabled(false);
}

// Returns the group to its quick options. The fourth one is shown again because useCommandControl
// hides it while the pickers are open.
void cSelectOps::quickPick(size_t g) {
    for (QWidget* w : {static_cast<QWidget*>(c.dtpDateFrom[g]), static_cast<QWidget*>(c.dtpDateTo[g]),
                       static_cast<QWidget*>(c.cmdAcceptDates[g])})
        w->hide();
    quickPicks(c, g)[3]->show();
    c.cmdDateRange[g]->hide();
    c.cmdDateRange[g]->setEnabled(false);
}

void cSelectOps::useDateTimeChange(int index) {
    Proc p(trace(QStringLiteral("useDateTimeChange")) + QString::number(index));
    if (index < 1 || index > 6) return;
    // The two pickers of a group lie three indexes apart: 2 and 5 both give g = 1, so a change in
    // either one refreshes the same read-out.
    const size_t g = static_cast<size_t>((index - 1) % 3);
    p.step(3, [&] {
        QPushButton* readOut = c.cmdDateRange[g];
        if (!readOut || !c.dtpDateFrom[g] || !c.dtpDateTo[g]) return;
        readOut->setText(DatePageBuilder::rangeCaption(c.dtpDateFrom[g]->date(), c.dtpDateTo[g]->date()));
    });
}

// The event does not say which box changed, so both are checked; an empty one passes at once.
void cSelectOps::useTextCtl_change() {
    checkSizeBox(c.txtSizeFrom);
    checkSizeBox(c.txtSizeTo);
}

// A size is a number of at least 1; anything else is refused and removed. Emptying the box
// comes back here, nested, and finds it empty. The box may go while a message is open.
void cSelectOps::checkSizeBox(QPointer<QLineEdit> box) {
    if (!box || box->text().isEmpty()) return;
    const QString text = box->text();
    // The numeric test comes first, so the lower limit is applied only to numeric text: "abc" gets
    // the first message, "0" the second, and "1" is accepted.
    if (!VbConvert::IsNumeric(text)) {
        DialogService::instance().msgBox(QStringLiteral("Numeric values only please."), Vb::vbOKOnly | Vb::vbInformation, appTitle());
        if (box) box->setText(QString());
    } else if (VbConvert::Val(text) < 1) {
        DialogService::instance().msgBox(QStringLiteral("Invalid Size Selected"), Vb::vbOKOnly | Vb::vbInformation, appTitle());
        if (box) box->setText(QString());
    }
}
