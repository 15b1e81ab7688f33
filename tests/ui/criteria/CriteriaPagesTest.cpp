/*
 * Drives the criteria panel through the main window, as a user would with menu captions, tabs and
 * mouse clicks, and checks the state, place and wording of its controls. A test first calls open,
 * which picks an operation, stores the panel and returns its controls; showTab and direct uses of
 * the panel depend on that. showTab then brings a page forward, because click insists on a
 * visible, enabled target. The clock is fixed for each test, so default dates are predictable.
 * Expected message boxes are answered before the action that raises them, then read back from the
 * dialog history.
 */
#include "shell/PanelFixture.h"
#include "core/Clock.h"
#include "core/StringTable.h"
#include "platform/DialogService.h"
#include "ui/controls/Twips.h"
#include "ui/criteria/cSelectOps.h"
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTest>
#include "support/BoxTexts.h"

namespace CriteriaPagesTestParts {

// Gives the caption that open hands to the menu. A number with no case of its own, such as 32,
// falls through to the folder-name search, so a mistyped number opens that search instead of
// failing here.
const char* operationCaption(int op) {
    switch (op) {
    case 1: return "Find Duplicate Files";
    case 2: return "File Finder";
    case 9: return "Microsoft Word Duplicate Content Search";
    case 25: return "Synchronize Folder Structures";
    default: return "Folder Name Search";
    }
}

// Whether a control would be enabled were its page's boxes enabled: its own state.
bool ownEnabled(const QWidget* w) { return w->isEnabledTo(w->parentWidget()); }

}
using namespace CriteriaPagesTestParts;

class CriteriaPagesTest : public PanelTest {
protected:
    // The base set-up comes first because the window and the session options are used straight
    // after it. The ownership option is set before a test opens a panel.
    void SetUp() override {
        PanelTest::SetUp();
        sessionOptions().showNTOwnership(true);
        showWithClient(900, 640);
        // Fixes today at 15 March 2026. The read-out tests count on it: 30 days back, across a
        // 28-day February, is 13 February 2026.
        Clock::set([] { return QDateTime(QDate(2026, 3, 15), QTime(10, 30)); });
        // Drops whatever the set-up may have recorded, so a test that compares the list of boxes
        // sees its own.
        DialogService::instance().clearHistory();
    }
    // The clock function is set through a static call and would outlive this test object, so it is
    // replaced by an empty one here.
    void TearDown() override {
        Clock::set({});
        PanelTest::TearDown();
    }
    // Goes through the menu, so the window makes its usual choice of panel. The panel pointer is
    // read again on each call and follows the latest operation; take the controls from the newest
    // call when a test opens more than one.
    const SelectOpsControls& open(int op) {
        win->allowNoMenuClick(false);
        win->menuProcess(QString::fromLatin1(operationCaption(op)));
        panel = dynamic_cast<cSelectOps*>(win->cSelectOps.get());
        return panel->controls();
    }
    // Finds the tab by its exact caption, since the index may differ between operations, and
    // passes the click to the window's own handler. A missing caption is recorded as a failure but
    // does not stop the test.
    void showTab(const char* caption) {
        const QTabBar* strip = panel->controls().tabCriteria;
        for (int i = 0; i < strip->count(); ++i)
            if (strip->tabText(i) == QLatin1String(caption)) return win->tabxx_TabClick(1, i);
        ADD_FAILURE() << "no tab " << caption;
    }
    // A user's click on the indicator of a shown, enabled button or box.
    static void click(QAbstractButton* b) {
        // A failed ASSERT leaves this helper, not the calling test: the test is marked as failed
        // and carries on without the click.
        ASSERT_TRUE(b->isVisible()) << b->text().toStdString();
        ASSERT_TRUE(b->isEnabled()) << b->text().toStdString();
        // Aims 6 pixels in from the left edge at mid height. The centre of a wide button with a
        // short text could lie outside the part that reacts to the mouse.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    // Converts a design position in twips to pixels, rounding each coordinate on its own.
    static QPoint placeOf(int leftTwips, int topTwips) { return {twipsToPixels(leftTwips), twipsToPixels(topTwips)}; }

    // Null until open is called. The window owns the panel; this is a borrowed pointer.
    cSelectOps* panel = nullptr;
};

// The size options show one box, or two joined by " to ", beside the option, with the unit word
// after the last; "All Files" hides them; a unit click changes the word, and focuses a shown box.
TEST_F(CriteriaPagesTest, SizeOptionsPlaceTheBoxesAndTheUnitWord) {
    const SelectOpsControls& k = open(2);
    showTab("Limit Size");
    QLineEdit* from = k.txtSizeFrom;
    QLineEdit* to = k.txtSizeTo;
    AutoLabel* unit = k.lblSizeUnit;
    AutoLabel* joiner = k.lblSizeTo;
    // Works out the expected place from the option's present geometry, 90 twips beyond its right
    // edge and level with its top, so it holds for any of the range options.
    const auto besideOption = [&](int option) {
        const QRadioButton* o = k.optSizeRange[static_cast<size_t>(option)];
        EXPECT_EQ(from->pos(), placeOf(leftTw(o) + widthTw(o) + 90, topTw(o)));
        EXPECT_EQ(from->size(), QSize(twipsToPixels(900), twipsToPixels(300)));
        EXPECT_TRUE(from->isVisible());
    };
    // A range option to click, and whether it needs the second box with its joiner.
    struct Step {
        int option;
        bool two;
    };
    // The order matters: going from 3 back to 1 proves that the second box and joiner are hidden
    // again and the unit word moves back, and the last step proves that they return.
    for (const Step& s : {Step{1, false}, Step{3, true}, Step{1, false}, Step{2, false}, Step{3, true}}) {
        SCOPED_TRACE(s.option);
        click(k.optSizeRange[static_cast<size_t>(s.option)]);
        besideOption(s.option);
        EXPECT_EQ(to->isVisible(), s.two);
        EXPECT_EQ(joiner->isVisible(), s.two);
        EXPECT_TRUE(unit->isVisible());
        // No unit has been clicked yet, so the starting word must survive every change of range.
        EXPECT_EQ(unit->caption(), QStringLiteral("KBytes"));
        // The unit word follows the last box in use: the second for a two-box range, otherwise the
        // first.
        const QWidget* last = s.two ? static_cast<QWidget*>(to) : from;
        EXPECT_EQ(unit->x(), twipsToPixels(leftTw(last) + widthTw(last) + 90));
        if (s.two) {
            EXPECT_EQ(joiner->x(), twipsToPixels(leftTw(from) + widthTw(from) + 75));
            EXPECT_EQ(to->x(), twipsToPixels(leftTw(joiner) + widthTw(joiner) + 75));
            EXPECT_EQ(to->y(), from->y());
        }
        // Placed at its design size; shown clear of the controls below it where its word fits.
        if (s.option == 2)
            EXPECT_EQ(QSize(twipsToPixels(widthTw(unit)), twipsToPixels(heightTw(unit))), QSize(twipsToPixels(1900), twipsToPixels(1000)));
    }
    // isHidden looks at the widget's own hidden state, so the check cannot pass merely because a
    // parent is out of sight.
    click(k.optSizeRange[0]);
    for (const QWidget* w : {static_cast<QWidget*>(from), static_cast<QWidget*>(to), static_cast<QWidget*>(unit),
                             static_cast<QWidget*>(joiner)})
        EXPECT_TRUE(w->isHidden());
    // Choosing a unit while the boxes are hidden must change the word without bringing anything
    // back into view.
    click(k.optSizeUnit[0]);
    EXPECT_EQ(unit->caption(), QStringLiteral("Bytes"));
    EXPECT_TRUE(unit->isHidden());
    EXPECT_TRUE(from->isHidden());

    // The word chosen while hidden is still in place once a range shows it.
    click(k.optSizeRange[1]);
    EXPECT_EQ(unit->caption(), QStringLiteral("Bytes"));
    // Focus is first put on the unit button, so finding it in the size box afterwards is the work
    // of the click and not left over from an earlier step.
    k.optSizeUnit[2]->setFocus();
    click(k.optSizeUnit[2]);
    EXPECT_EQ(unit->caption(), QStringLiteral("MBytes"));
    EXPECT_EQ(QApplication::focusWidget(), from);
}

// Each date column: the range enables the quick picks with "Today" chosen; a quick pick keeps
// the pickers and read-out hidden; "Within a Range..." shows the read-out; "All Dates"
// unchooses "Today" and disables the picks.
TEST_F(CriteriaPagesTest, DateColumnsAllRangeAndQuickPicks) {
    const SelectOpsControls& k = open(2);
    showTab("Select Dates");
    QRadioButton* all[] = {k.optAccessedAll, k.optCreatedAll, k.optModifiedAll};
    QRadioButton* range[] = {k.optAccessedRange, k.optCreatedRange, k.optModifiedRange};
    // The index g means the same column in all the arrays: 0 accessed, 1 created, 2 modified.
    for (size_t g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        const auto& picks = g == 0 ? k.optAccessedQuick : g == 1 ? k.optCreatedQuick : k.optModifiedQuick;
        const auto pickersAndButtonsHidden = [&] {
            for (const QWidget* w : {static_cast<QWidget*>(k.dtpDateFrom[g]), static_cast<QWidget*>(k.dtpDateTo[g]),
                                     static_cast<QWidget*>(k.cmdAcceptDates[g]), static_cast<QWidget*>(k.cmdDateRange[g])})
                EXPECT_TRUE(w->isHidden());
        };
        // At the start "Today" is chosen but disabled. This differs from the state after a return
        // to "All Dates", checked further down, where no pick is chosen.
        EXPECT_TRUE(all[g]->isChecked());
        EXPECT_TRUE(picks[0]->isChecked());
        for (const auto& pick : picks) EXPECT_FALSE(pick->isEnabled());

        click(range[g]);
        EXPECT_TRUE(k.picQuickDates[g]->isEnabled());
        for (const auto& pick : picks) EXPECT_TRUE(pick->isEnabled());
        // A resize lays the panel out again and shuts every column's box, the chosen range too;
        // the choices stay, and choosing the range again opens the box.
        showWithClient(g == 1 ? 950 : 900, 640);
        // Looks at all three columns, because the layout shuts the boxes of the columns not being
        // tested as well.
        for (const auto& quick : k.picQuickDates) {
            EXPECT_TRUE(quick->isVisible());
            EXPECT_FALSE(quick->isEnabled());
        }
        EXPECT_TRUE(range[g]->isChecked());
        EXPECT_TRUE(picks[0]->isChecked());
        // The range is still checked after the layout, so "All Dates" is clicked first to make
        // choosing the range a real change.
        click(all[g]);
        click(range[g]);
        EXPECT_TRUE(k.picQuickDates[g]->isEnabled());
        for (const auto& pick : picks) EXPECT_TRUE(pick->isEnabled());
        EXPECT_TRUE(picks[0]->isChecked());
        pickersAndButtonsHidden();

        // The read-out has to be shown by this pick first; otherwise the hidden check after the
        // next pick would prove nothing.
        click(picks[3]);
        EXPECT_TRUE(k.cmdDateRange[g]->isVisible());
        EXPECT_TRUE(k.cmdDateRange[g]->isEnabled());
        click(picks[1]);
        pickersAndButtonsHidden();
        // The read-out must be disabled in its own right as well as hidden; the state of its
        // parent does not count here.
        EXPECT_FALSE(ownEnabled(k.cmdDateRange[g]));
        EXPECT_TRUE(picks[3]->isVisible());

        // "Today" is chosen first, so that the loop below proves "All Dates" clears it.
        click(picks[0]);
        click(all[g]);
        for (const auto& pick : picks) {
            EXPECT_FALSE(pick->isChecked());
            EXPECT_FALSE(pick->isEnabled());
        }
        EXPECT_FALSE(k.picQuickDates[g]->isEnabled());
        pickersAndButtonsHidden();

        // Back to a range: "Today" is chosen again through its own event.
        click(range[g]);
        EXPECT_TRUE(picks[0]->isChecked());
        pickersAndButtonsHidden();
    }
}

// Attribute and compressed-file boxes follow their options; "Within" shows "Characters"; each
// duplicate protocol shows its note in the one place.
TEST_F(CriteriaPagesTest, AttributeArchiveTextAndDuplicateOptions) {
    // The duplicate search is opened because this test also needs the "Duplicate Files" page.
    const SelectOpsControls& k = open(1);
    // showTab compares captions exactly, so the spelling here has to match the tab's.
    showTab("By Attributtes");
    click(k.optAttributesSelect);
    EXPECT_TRUE(k.picAttributeChecks->isEnabled());
    for (const auto& box : k.chkAttribute) EXPECT_TRUE(box->isEnabled());
    click(k.optAttributesAll);
    EXPECT_FALSE(k.picAttributeChecks->isEnabled());
    // With their frame disabled, isEnabled would be false whatever the boxes' own state.
    // ownEnabled proves that the boxes were disabled themselves.
    for (const auto& box : k.chkAttribute) EXPECT_FALSE(ownEnabled(box));

    showTab("Use Compressed");
    click(k.optZipSearch[1]);
    for (const auto& box : k.chkCompressed) EXPECT_TRUE(box->isEnabled());
    click(k.optZipSearch[0]);
    for (const auto& box : k.chkCompressed) EXPECT_FALSE(box->isEnabled());

    showTab("Text Search");
    EXPECT_TRUE(k.lblTextSearch[8]->isHidden());
    click(k.optTextWithin);
    EXPECT_TRUE(k.lblTextSearch[8]->isVisible());
    EXPECT_EQ(k.lblTextSearch[8]->caption(), QStringLiteral("Characters"));
    click(k.optTextAnd);
    EXPECT_TRUE(k.lblTextSearch[8]->isHidden());

    showTab("Duplicate Files");
    // The note stays where it was placed, 75 right of the options' frame at the top, 7300 wide,
    // clear of the information button and its hint, whichever protocol it tells of.
    AutoLabel* note = k.lblDupNote[0];
    // Worked out once, before any protocol is clicked, so that a note which moves with its text is
    // caught.
    const QPoint notePlace = placeOf(leftTw(k.picDupProtocols) + widthTw(k.picDupProtocols) + 75, 90);
    // Each note: the protocol's caption and its two texts, each followed by two line breaks.
    const QString brk = QStringLiteral("\r\n\r\n");
    // Indexed like the protocol options: notes[i] is the text expected after clicking option i.
    const QString notes[] = {
        "Identical File Names" + brk + "This search is designed to find files which have the same file name and extension." + brk +
            "It is very fast and is useful for finding files which have multiple instances but may be different by virtue of "
            "having different lengths and different content." + brk,
        "Exact Duplicates" + brk +
            "This search is designed to find files which have the same file name and extension but are also guaranteed to be "
            "identical on content." + brk + "It is not as fast as a simple duplicate file name search." + brk,
        "Identical Content" + brk +
            "File names are not important in this search, the focus is on finding identical content regardless of what the "
            "file is called." + brk +
            "This search takes the longest and shouldn't be used until after common duplicates (by name or by name & content) "
            "has allowed you to eliminate most of your duplicate files." + brk,
        "non-Type Specific" + brk +
            "This is a special function search designed to find files where the file extension might have been changed (as in "
            ".DOC to .BAK)." + brk +
            "The content is not evaluated.  Extended caution should be used with this type of search.  Knowledge about the "
            "files on your system is extremely important." + brk,
    };
    // Each click goes to a different protocol from the one before, so a caption left over from the
    // previous step would fail the comparison.
    for (int i : {3, 1, 2, 0}) {
        click(k.optDupProtocol[static_cast<size_t>(i)]);
        EXPECT_EQ(note->caption(), notes[i]) << i;
        EXPECT_EQ(note->pos(), notePlace) << i;
        EXPECT_EQ(note->width(), twipsToPixels(7300)) << i;
        for (const QWidget* below : {static_cast<QWidget*>(k.cmdDupInfo), static_cast<QWidget*>(k.lblDupNote[1])})
            EXPECT_FALSE(note->geometry().intersects(below->geometry())) << i << " " << below->objectName().toStdString();
    }
}

// A click while the panel is laid out changes nothing; an option with no role says so; the
// window's template option is an error.
TEST_F(CriteriaPagesTest, ClicksDuringLayoutAndOptionsWithoutARole) {
    const SelectOpsControls& k = open(2);
    QRadioButton* larger = k.optSizeRange[1];
    // The queued click runs when events are next processed. No event loop is run here in between,
    // so the checked button after widgetsSet shows that the click arrived during the layout.
    QMetaObject::invokeMethod(win.get(), [larger] { larger->click(); }, Qt::QueuedConnection);
    panel->widgetsSet();
    EXPECT_TRUE(larger->isChecked());
    // The button took the click, but the panel did not act on it: this range would otherwise have
    // shown the size box and its unit.
    EXPECT_TRUE(k.txtSizeFrom->isHidden());
    EXPECT_TRUE(k.lblSizeUnit->isHidden());
    EXPECT_TRUE(panel->widgetsPlaced());

    QRadioButton* extra = win->Opt.load(36);
    // The caption becomes part of the message, between "useOptCtl" and "not programmed", so a
    // known text makes the whole box predictable.
    extra->setText(QStringLiteral("Extra"));
    TestEnv::answer(QStringLiteral("cSelectOpsuseOptCtlExtranot programmed"), QStringLiteral("OK"));
    win->Opt_Click(36);
    EXPECT_EQ(boxTexts(), QStringList{"cSelectOpsuseOptCtlExtranot programmed"});

    DialogService::instance().clearHistory();
    // The answer is keyed by the box's text. Finding no unused answers afterwards proves that the
    // box was raised.
    TestEnv::answer(StringTable::text(368), QStringLiteral("Ignore"));
    win->Opt_Click(0);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
}

// The synchronisation options keep each other consistent, whichever way the clicked box goes.
TEST_F(CriteriaPagesTest, SynchronisationBoxesKeepEachOtherConsistent) {
    // No tab is chosen here: the boxes are on the page in view when this operation opens, as click
    // demands.
    const SelectOpsControls& k = open(25);
    QCheckBox* boxes[] = {k.chkSyncSubFolders, k.chkSyncCompareContent, k.chkSyncOnlyDifferent, k.chkSyncOnlyMissing,
                          k.chkSyncOnlyIdentical};
    // Ticks of boxes 15 to 19 as "0"/"1".
    const auto ticks = [&] {
        QString out;
        for (QCheckBox* b : boxes) out += b->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    };
    // In both strings, position i stands for box 15 + i, while clicked holds the box number
    // itself.
    struct Case {
        const char* before;
        int clicked;
        const char* after;
    };
    // Two cases traced: from "00110", clicking 19 ticks it, clears 17 and 18 and ticks 16, giving
    // "01001". From "10001", clicking 19 unticks it, yet 16 is still ticked and 15 is left alone,
    // giving "11000".
    for (const Case& c : {Case{"00001", 16, "01000"}, Case{"01001", 16, "00000"}, Case{"00011", 17, "00100"},
                          Case{"00101", 18, "00010"}, Case{"00110", 19, "01001"}, Case{"10001", 19, "11000"},
                          Case{"00000", 15, "10000"}}) {
        SCOPED_TRACE(c.before);
        for (size_t i = 0; i < 5; ++i) {
            // Sets the starting ticks without running the consistency rules, which could otherwise
            // alter the pattern before the click. The blocker ends with each pass, so the click
            // itself signals normally.
            const QSignalBlocker quiet(boxes[i]);
            boxes[i]->setChecked(c.before[i] == '1');
        }
        click(boxes[c.clicked - 15]);
        EXPECT_EQ(ticks(), QString::fromLatin1(c.after)) << c.clicked;
    }
}

// The exact-match box shows and hides the folder-name example in turn.
TEST_F(CriteriaPagesTest, ExactMatchBoxTogglesTheExample) {
    const SelectOpsControls& k = open(32);
    showTab("Folder Name");
    AutoLabel* example = k.lblTextSearch[7];
    EXPECT_TRUE(example->isVisible());
    // The first click ticks the box and hides the example; the second unticks it and brings the
    // example back.
    click(k.chkFolderNameExact);
    EXPECT_TRUE(example->isHidden());
    click(k.chkFolderNameExact);
    EXPECT_TRUE(example->isVisible());
    EXPECT_FALSE(k.chkFolderNameExact->isChecked());
}

// The size boxes take numbers of at least 1: anything else is refused once and removed; a
// change in another box checks them too and finds nothing to say.
TEST_F(CriteriaPagesTest, SizeBoxesTakeNumbersOfAtLeastOne) {
    const SelectOpsControls& k = open(2);
    // The text entered, the box it should raise, and what should be left in the field.
    struct Case {
        const char* typed;
        const char* message;  // none when empty
        const char* kept;
    };
    // "0.5" is a number, so it gets past the numeric check and is refused for being below 1.
    // "1,000" and " 7 " are accepted and stay exactly as entered, with separator and spaces.
    const Case cases[] = {{"abc", "Numeric values only please.", ""}, {"0", "Invalid Size Selected", ""},
                          {"0.5", "Invalid Size Selected", ""},       {"12", "", "12"},
                          {"1,000", "", "1,000"},                      {" 7 ", "", " 7 "}};
    for (QLineEdit* box : {k.txtSizeFrom.data(), k.txtSizeTo.data()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            // Emptying the field is itself a change of text, so the history is cleared after it
            // and not before.
            box->clear();
            DialogService::instance().clearHistory();
            if (*c.message) TestEnv::answer(QString::fromLatin1(c.message), QStringLiteral("OK"));
            // Sets the text in one step. Typed key by key, "0.5" would be checked first as "0" and
            // refused before it was complete.
            box->setText(QString::fromLatin1(c.typed));
            // Compares the whole list, so a second box raised when the refused text is removed
            // would fail too.
            EXPECT_EQ(boxTexts(), *c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{});
            EXPECT_EQ(box->text(), QString::fromLatin1(c.kept));
        }
    }
    DialogService::instance().clearHistory();
    // Both size boxes still hold " 7 " from the last case, so this change elsewhere meets valid
    // sizes.
    k.txtSearchText[0]->setText(QStringLiteral("word"));
    EXPECT_TRUE(boxTexts().isEmpty());
}

// The read-outs start naming the last 30 days; a picker change rewrites its column's only.
TEST_F(CriteriaPagesTest, PickerChangeRewritesItsColumnsReadOut) {
    const SelectOpsControls& k = open(2);
    for (size_t g = 0; g < 3; ++g) {
        // The read-out gives the day without a leading zero, as "1 Apr 2026" below shows.
        EXPECT_EQ(k.cmdDateRange[g]->text(), QStringLiteral("13 Feb 2026 - 15 Mar 2026"));
        EXPECT_EQ(k.dtpDateFrom[g]->date(), QDate(2026, 2, 13));
        EXPECT_EQ(k.dtpDateTo[g]->date(), QDate(2026, 3, 15));
        EXPECT_TRUE(k.dtpDateFrom[g]->calendarPopup());
        EXPECT_EQ(k.dtpDateFrom[g]->text(), QStringLiteral("13 Feb 2026"));
    }
    // Both ends of the created column are changed, so its read-out has to combine the two new
    // dates while its neighbours keep the old ones.
    k.dtpDateTo[1]->setDate(QDate(2026, 4, 1));
    k.dtpDateFrom[1]->setDate(QDate(2025, 12, 24));
    EXPECT_EQ(k.cmdDateRange[1]->text(), QStringLiteral("24 Dec 2025 - 1 Apr 2026"));
    EXPECT_EQ(k.cmdDateRange[0]->text(), QStringLiteral("13 Feb 2026 - 15 Mar 2026"));
    EXPECT_EQ(k.cmdDateRange[2]->text(), QStringLiteral("13 Feb 2026 - 15 Mar 2026"));
    // An index beyond the three columns must leave the read-out as it was.
    panel->useDateTimeChange(7);
    EXPECT_EQ(k.cmdDateRange[1]->text(), QStringLiteral("24 Dec 2025 - 1 Apr 2026"));
}

// The owner pages: every box empty, 75 characters at most, in its row beside its label.
TEST_F(CriteriaPagesTest, OwnerPagesFirstState) {
    const SelectOpsControls& k = open(2);
    // The spaces around the captions are part of the expected text.
    const QStringList netwareLabels = {"File Owned By: ", "Last Accessed By: ", " OR ", " OR ", " OR ", " OR "};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(k.lblNetwareOwner[i]->caption(), netwareLabels[static_cast<qsizetype>(i)]);
        EXPECT_EQ(k.lblNetwareOwner[i]->parentWidget(), k.picNetware.data());
    }
    // Tops in twips: rows are 400 apart, except for a gap of 700 between the third and the fourth.
    const int netwareTops[] = {255, 655, 1055, 1755, 2155, 2555};
    for (size_t i = 0; i < 6; ++i) {
        QLineEdit* box = k.txtNetwareOwner[i];
        // Rows derived from rows are a pixel off at most: each step rounds to whole pixels.
        EXPECT_EQ(box->x(), twipsToPixels(1645));
        EXPECT_NEAR(box->y(), twipsToPixels(netwareTops[i]), 1) << i;
        EXPECT_EQ(box->maxLength(), 75);
        EXPECT_TRUE(box->text().isEmpty());
        EXPECT_EQ(box->parentWidget(), k.picNetware.data());
    }
    EXPECT_EQ(k.lblNtfsOwner[0]->caption(), QStringLiteral("Owned By: "));
    EXPECT_EQ(k.lblNtfsOwner[2]->caption(), QStringLiteral(" OR "));
    // The middle label exists but stays hidden, which is why captions are checked for the first
    // and third alone.
    EXPECT_TRUE(k.lblNtfsOwner[1]->isHidden());
    const int ntfsTops[] = {255, 755, 1180};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(k.txtNtfsOwner[i]->y(), twipsToPixels(ntfsTops[i]), 1) << i;
        EXPECT_EQ(k.txtNtfsOwner[i]->maxLength(), 75);
    }
    for (const auto& label : k.lblNetwareOwner) {
        EXPECT_EQ(label->font().pointSizeF(), 8);
        // Alignment is a set of flags, so the right-hand flag is tested by itself and a vertical
        // one may be set beside it.
        EXPECT_TRUE(label->alignment() & Qt::AlignRight);
    }
    for (const auto& box : k.txtNtfsOwner) EXPECT_EQ(box->font().pointSizeF(), 10);
    for (const auto& box : k.txtNetwareOwner) EXPECT_EQ(box->font().pointSizeF(), 10);
    // A 76th character typed into the clicked box is refused.
    showTab("Search Owner");
    QLineEdit* third = k.txtNtfsOwner[2];
    ASSERT_TRUE(third->isVisible());
    QTest::mouseClick(third, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), third);
    // The keys go to whatever holds the focus, so the limit is tested along the path a user's
    // typing takes. The ASSERT before it ensures that this is the clicked box.
    QTest::keyClicks(QApplication::focusWidget(), QString(76, QLatin1Char('n')));
    EXPECT_EQ(third->text().size(), 75);
}

// The attribute, compressed and text pages as built: nothing chosen that narrows the search.
TEST_F(CriteriaPagesTest, AttributeCompressedAndTextPagesFirstState) {
    // Made before the panel opens, so that the emptiness check below looks at a folder that exists
    // and shows that building the pages left nothing in it.
    QDir(ws->path()).mkpath(QStringLiteral("Temp"));
    const SelectOpsControls& k = open(2);
    EXPECT_TRUE(k.optAttributesAll->isChecked());
    EXPECT_FALSE(k.optAttributesSelect->isChecked());
    EXPECT_FALSE(k.picAttributeChecks->isEnabled());
    const QStringList captions = {"Normal",           "Hidden",           "System",           "Read Only",         "Archive",
                                  "Compressed", "Temporary (tmpfs)", "Encrypted (fscrypt)", "Sparce File"};
    for (size_t i = 0; i < 9; ++i) {
        const QCheckBox* box = k.chkAttribute[i];
        EXPECT_EQ(box->text(), captions[static_cast<qsizetype>(i)]);
        EXPECT_FALSE(box->isChecked());
        EXPECT_FALSE(ownEnabled(box));
        // One column of boxes, 350 twips apart: the first at 90, the last, with i = 8, at 90 +
        // 2800 = 2890.
        EXPECT_EQ(box->pos(), placeOf(75, 90 + 350 * static_cast<int>(i)));
    }
    EXPECT_EQ(k.imgAttributes->picture().size(), QSize(206, 208));
    EXPECT_TRUE(QDir(ws->path() + QStringLiteral("/Temp")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    const QString brk = QStringLiteral("\r\n\r\n");
    // Four texts from the string table, joined by blank lines with none after the last.
    EXPECT_EQ(k.lblAttributesNote->caption(), StringTable::text(318) + brk + StringTable::text(319) + brk + StringTable::text(320) +
                                                  brk + StringTable::text(321));

    EXPECT_TRUE(k.optZipSearch[0]->isChecked());
    EXPECT_EQ(k.optZipSearch[1]->text(), QStringLiteral("Search Within"));
    const QStringList zipBoxes = {"Include Zip (Archive) Files", "Include Exe (Setup) Files", "Include Cab (Installation) Files",
                                  "Exclude non-Compressed Files"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(k.chkCompressed[i]->text(), zipBoxes[static_cast<qsizetype>(i)]);
        EXPECT_FALSE(k.chkCompressed[i]->isChecked());
        // The boxes must be disabled themselves, since this page has not been brought into view
        // and its frame's state is not what is tested.
        EXPECT_FALSE(ownEnabled(k.chkCompressed[i]));
    }
    EXPECT_EQ(k.lblCompressedNote->caption(),
              StringTable::text(322) + brk + StringTable::text(323) + brk + StringTable::text(324));

    EXPECT_EQ(k.lblTextSearch[5]->caption(), StringTable::text(325));
    EXPECT_EQ(k.lblTextSearch[7]->caption(), StringTable::text(326) + brk + StringTable::text(327) + brk + StringTable::text(328));
    EXPECT_EQ(k.lblTextSearch[9]->caption(), StringTable::text(329));
    EXPECT_EQ(k.lblTextSearch[9]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(k.optTextAnd->isChecked());
    EXPECT_FALSE(k.optTextWithin->isChecked());
    EXPECT_TRUE(k.lblTextSearch[8]->isHidden());
    // Hidden for the file finder; the folder-name search shows the same box.
    EXPECT_TRUE(k.chkFolderNameExact->isHidden());
    for (const auto& box : k.txtSearchText) {
        EXPECT_EQ(box->maxLength(), 35);
        EXPECT_TRUE(box->text().isEmpty());
    }
    EXPECT_EQ(k.lblDateKind[1]->caption(), QStringLiteral("Created"));
    EXPECT_TRUE(panel->widgetsLoaded());
}

// Word duplicates move the information button to the folder page; synchronisation builds
// none of the pages after the owners; the folder-name search has its own texts and exact box.
TEST_F(CriteriaPagesTest, PagesByOperation) {
    const SelectOpsControls& word = open(9);
    // This reference is not used again once the next open call has changed the operation.
    EXPECT_EQ(word.cmdDupInfo->text(), QStringLiteral("About MS Word Duplicates"));
    EXPECT_EQ(word.cmdDupInfo->parentWidget(), word.picFolderSelection.data());
    EXPECT_TRUE(word.cmdDupInfo->isVisible());
    EXPECT_EQ(open(1).cmdDupInfo->text(), QStringLiteral("Duplicate File Information"));

    const SelectOpsControls& sync = open(25);
    EXPECT_TRUE(panel->widgetsLoaded());
    EXPECT_EQ(sync.txtNtfsOwner[0]->maxLength(), 75);
    // Controls of a page that was not built can still be read, but have no text and do not sit on
    // their page. That is how the test tells unbuilt from built.
    EXPECT_TRUE(sync.optAttributesAll->text().isEmpty());
    EXPECT_NE(sync.optAttributesAll->parentWidget(), sync.picAttributes.data());
    EXPECT_TRUE(sync.chkCompressed[0]->text().isEmpty());
    // 35 is the limit these fields have on a built text page, so any other value shows that this
    // page was not set up.
    EXPECT_NE(sync.txtSearchText[0]->maxLength(), 35);
    EXPECT_NE(sync.optModifiedQuick[0]->parentWidget(), sync.picQuickDates[2].data());
    // An exception among the unbuilt controls: this option has its caption although the quick
    // picks were not placed in their box.
    EXPECT_EQ(sync.optModifiedAll->text(), QStringLiteral("All Dates"));

    const SelectOpsControls& names = open(32);
    showTab("Folder Name");
    EXPECT_EQ(names.lblTextSearch[5]->caption(), StringTable::text(678));
    // The trailing space belongs to the text; this fails if the string table loses it.
    EXPECT_TRUE(names.lblTextSearch[5]->caption().endsWith(QLatin1Char(' ')));
    EXPECT_EQ(names.lblTextSearch[7]->caption(), StringTable::text(679) + QStringLiteral("\r\n\r\n"));
    EXPECT_TRUE(names.chkFolderNameExact->isVisible());
    EXPECT_FALSE(names.chkFolderNameExact->isChecked());
    // The "and" and "within" choices and the last two fields have no place in this search, while
    // the field before them, checked below, stays in view.
    for (const QWidget* w : {static_cast<QWidget*>(names.optTextAnd), static_cast<QWidget*>(names.optTextWithin),
                             static_cast<QWidget*>(names.txtSearchText[5]), static_cast<QWidget*>(names.txtSearchText[6])})
        EXPECT_TRUE(w->isHidden());
    EXPECT_TRUE(names.txtSearchText[4]->isVisible());
}
