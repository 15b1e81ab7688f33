/*
 * Drives the criteria panel in a shown window and checks what Process leaves behind: the
 * SearchSpec record, the queued timer, the message boxes and the state of the panel. A test opens
 * a panel through its menu caption, sets controls, lets process() fire the command and reads the
 * record back from the window's current search. The clock is pinned and the message history
 * cleared beforehand, so dates and boxes can be compared exactly. File Finder refuses to run
 * without a ticked folder, so the fixture ticks one unless told otherwise.
 */
#include "shell/PanelFixture.h"
#include "core/Clock.h"
#include "core/DayCount.h"
#include "core/StringTable.h"
#include "platform/DialogService.h"
#include "shell/FunctionFactory.h"
#include "support/TestDir.h"
#include "support/ToolsDialogDriver.h"
#include "support/widgets/Trigger.h"
#include "ui/controls/ControlTag.h"
#include "ui/criteria/DatePageBuilder.h"
#include "ui/controls/Twips.h"
#include "ui/criteria/cSelectOps.h"
#include <QDir>
#include <QSignalBlocker>
#include <QTest>
#include <functional>

namespace CriteriaProcessTestParts {

// Translates the operation number of a test case into the menu caption that opens it. Unlisted
// numbers fall through to "Folder Name Search", which is how 32 reaches it, so a mistyped number
// opens that panel instead of failing here.
const char* menuCaption(int op) {
    switch (op) {
    case 1: return "Find Duplicate Files";
    case 2: return "File Finder";
    case 9: return "Microsoft Word Duplicate Content Search";
    case 21: return "Create a Dependency List";
    case 22: return "Program and Application Files";
    case 23: return "Microsoft Office Files";
    case 25: return "Synchronize Folder Structures";
    case 27: return "Shortcut Links and Program Information Files";
    case 30: return "MP3 Duplicate Content Search";
    default: return "Folder Name Search";
    }
}

// A panel whose saves are recorded: the decision and the includes collected by then.
class SavingSelectOps : public cSelectOps {
public:
    // One entry per save: "NO:foo;bar;" after a save on its own, "YES:foo;bar;" when the save is
    // part of Process.
    QStringList saves;

protected:
    // The base version is not called, so the save ends here. collected() is read during the call
    // itself, which shows whether the includes had already been gathered at that point.
    void SaveINI(const QString& decision) override { saves << decision + QLatin1Char(':') + collected().includes; }
};

// The texts of the message boxes shown since the history was cleared.
QStringList shownMessages() {
    QStringList out;
    // History lines are tab-separated. Fields count from 0, so section 3 is the fourth field, the
    // message text, and lines of another kind are skipped.
    for (const QString& line : DialogService::instance().history())
        if (line.startsWith(QLatin1String("MSGBOX\t"))) out << line.section(QLatin1Char('\t'), 3, 3);
    return out;
}

// Sets a box's text as a saved search does, without the typing check.
void setQuietly(QLineEdit* box, const QString& text) {
    // With signals blocked, setText triggers no handler, so text such as "abc" stays in a size box
    // until Process examines it. The block ends when the function returns.
    const QSignalBlocker quiet(box);
    box->setText(text);
}

// The time of day matters: quick date ranges are expected to carry 10:30 along, while days picked
// by hand count from midnight.
const QDateTime kNow(QDate(2026, 3, 15), QTime(10, 30));
// The process button's caption: ten blanks, then its words.
const QString kProcessCaption = QStringLiteral("          Process Search Criteria");

}
using namespace CriteriaProcessTestParts;

// Fixture with a private folder tree and a fixed clock. The helpers work on the panel the window
// currently holds, so a test opens one before it calls process().
class CriteriaProcessTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        dir.folder("searched");
        dir.folder("other");
        sessionOptions().defaultFolderPath(dir.path());
        sessionOptions().showNTOwnership(true);
        showWithClient(900, 640);
        // Installed for the whole test, so that "today" and "last 7 days" have exact expected
        // values.
        Clock::set([] { return kNow; });
        DialogService::instance().clearHistory();
    }
    void TearDown() override {
        // The clock setting is static and outlives the fixture. Left in place, it would give later
        // tests in the same run a moment in March 2026.
        Clock::set({});
        PanelTest::TearDown();
    }
    // Returns the panel the window now holds, or null if it holds none of this type; the window
    // stays its owner. Operation 25 skips the ticking because synchronisation takes its folders
    // from the selection in two trees, which the test makes itself.
    cSelectOps* open(int op, bool tickFolder = true) {
        win->allowNoMenuClick(false);
        win->menuProcess(QString::fromLatin1(menuCaption(op)));
        auto* panel = dynamic_cast<cSelectOps*>(win->cSelectOps.get());
        if (panel && tickFolder && op != 25) {
            FolderTreeView* tree = panel->controls().folderTree1;
            EXPECT_TRUE(tree->selectFolder(dir.path("searched")));
            // Selecting a row does not tick it, so the check state is set through the model on the
            // row that selectFolder has just made current.
            EXPECT_TRUE(tree->model()->setData(tree->currentIndex(), Qt::Checked, Qt::CheckStateRole));
        }
        return panel;
    }
    // Presses Process; the search it queues is not run here. By hand: the shown button is
    // clicked where a user clicks it (a panel reused after a search had its buttons hidden).
    void process(bool byHand = false) {
        // The fatal assertion ends this helper alone, not the test that called it.
        if (byHand) ASSERT_TRUE(press(*win, kProcessCaption));
        else win->CommandCtl_Click(8);
        // Must be worked out before stop(), because a stopped timer no longer reports itself
        // active. The tag distinguishes the search start from other uses of the same timer.
        queued = win->QTimerCtl->isActive() && ControlTag::tag(win->QTimerCtl) == QLatin1String("BeginSearch") &&
                 win->QTimerCtl->interval() == 100;
        // Keeps the search from starting at the next turn of the event loop, which would release
        // the panel the test is still using.
        win->QTimerCtl->stop();
    }
    // With no current search this gives a default SearchSpec, so "nothing handed over" can be
    // tested by comparing with SearchSpec{}.
    SearchSpec record() const { return win->currentSearch() ? win->currentSearch()->spec() : SearchSpec{}; }
    // A click where a user clicks: on the indicator of a shown, enabled button.
    static void click(QAbstractButton* b) {
        ASSERT_TRUE(b->isVisible()) << b->text().toStdString();
        ASSERT_TRUE(b->isEnabled()) << b->text().toStdString();
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    void showTab(const QString& caption) {
        const QTabBar* strip = dynamic_cast<cSelectOps*>(win->cSelectOps.get())->controls().tabCriteria;
        for (int i = 0; i < strip->count(); ++i)
            if (strip->tabText(i) == caption) return win->tabxx_TabClick(1, i);
        ADD_FAILURE() << "no tab " << caption.toStdString();
    }
    // Registers an OK for every message expected, in order.
    static void expectMessages(const QList<int>& texts) {
        // A message that appears twice has to be listed twice, as {364, 364} does for two boxes
        // holding a pipe.
        for (int t : texts) TestEnv::answer(StringTable::text(t), QStringLiteral("OK"));
    }
    static QStringList messageTexts(const QList<int>& texts) {
        // The texts are looked up at run time, so the cases hold numbers and a reworded message
        // needs no change here.
        QStringList out;
        for (int t : texts) out << StringTable::text(t);
        return out;
    }

    TestDir dir;
    // Result of the latest process() call: timer running, tagged BeginSearch, interval 100.
    bool queued = false;
};

// Panel states and the record values Process hands over, with the search queued each time.
TEST_F(CriteriaProcessTest, PanelStatesBecomeRecordValues) {
    // Day counts are in days with the time as a fraction, so now - 7 is the same time of day one
    // week earlier.
    const double now = DayCount::fromDateTime(kNow);
    // Compared character by character. Presets end in a bare ";", whereas typed patterns each end
    // in "; " with a blank.
    const QString productFiles = QStringLiteral("*.EXE; *.DLL; *.OCX; *.DRV; *.CPL; *.SCR; *.COM;");
    // One row of the table: set changes the controls of the opened panel, then check examines the
    // record Process produced. An empty set leaves the result to the starting values or to the
    // operation's own preset.
    struct Case {
        const char* name;
        int op;
        std::function<void(const SelectOpsControls&)> set;
        std::function<void(const SearchSpec&)> check;
    };
    // The rows run in turn in one window and name just the controls that differ from a newly
    // opened panel, so they depend on open() bringing back the starting values.
    const QList<Case> cases = {
        {"fresh panel", 2, [](const SelectOpsControls&) {},
         [](const SearchSpec& s) {
             // Empty owner boxes keep their places.
             EXPECT_EQ(s, (SearchSpec{.sizeSmallest = -1, .sizeLargest = -1, .ntfsOwner = QStringLiteral("||")}));
         }},
        {"1.5 KBytes larger", 2,
         [](const SelectOpsControls& k) {
             // No unit is chosen, so the starting unit, KBytes, applies: 1.5 * 1024 = 1536. The
             // upper bound stays at -1, meaning no limit.
             k.optSizeRange[1]->setChecked(true);
             k.txtSizeFrom->setText(QStringLiteral("1.5"));
         },
         [](const SearchSpec& s) {
             EXPECT_EQ(s.sizeSmallest, 1536);
             EXPECT_EQ(s.sizeLargest, -1);
         }},
        {"2 MBytes smaller", 2,
         [](const SelectOpsControls& k) {
             // 2 * 1024 * 1024 = 2097152. "Smaller" reads the same first box as "larger" but fills
             // the upper bound.
             k.optSizeUnit[2]->setChecked(true);
             k.optSizeRange[2]->setChecked(true);
             k.txtSizeFrom->setText(QStringLiteral("2"));
         },
         [](const SearchSpec& s) {
             EXPECT_EQ(s.sizeSmallest, -1);
             EXPECT_EQ(s.sizeLargest, 2097152);
         }},
        {"larger with an empty box", 2, [](const SelectOpsControls& k) { k.optSizeRange[1]->setChecked(true); },
         [](const SearchSpec& s) {
             // An empty box counts as 0, neither as -1 for no limit nor as an error; letters in
             // the same box raise message 360 instead.
             EXPECT_EQ(s.sizeSmallest, 0);
             EXPECT_EQ(s.sizeLargest, -1);
         }},
        {"between in bytes, a fraction kept", 2,
         [](const SelectOpsControls& k) {
             // Bytes are taken as typed, and the bound is a floating value, so 10.25 is not cut
             // down to 10.
             k.optSizeUnit[0]->setChecked(true);
             k.optSizeRange[3]->setChecked(true);
             k.txtSizeFrom->setText(QStringLiteral("10.25"));
             k.txtSizeTo->setText(QStringLiteral("20"));
         },
         [](const SearchSpec& s) {
             EXPECT_EQ(s.sizeSmallest, 10.25);
             EXPECT_EQ(s.sizeLargest, 20);
         }},
        {"search within exe, exclude plain", 2,
         [](const SelectOpsControls& k) {
             // The ticks add up as bits 1, 2, 4 and 8 for boxes 0 to 3. Boxes 1 and 3 give 2 + 8 =
             // 10.
             k.optZipSearch[1]->setChecked(true);
             k.chkCompressed[1]->setChecked(true);
             k.chkCompressed[3]->setChecked(true);
         },
         [](const SearchSpec& s) { EXPECT_EQ(s.zips, 10); }},
        {"ticks kept while not searching within", 2,
         [](const SelectOpsControls& k) {
             // Searching within is switched on, box 0 ticked, then searching within switched off.
             // The option outranks the tick, so the record holds 0 and not 1.
             k.optZipSearch[1]->setChecked(true);
             k.chkCompressed[0]->setChecked(true);
             k.optZipSearch[0]->setChecked(true);
         },
         [](const SearchSpec& s) { EXPECT_EQ(s.zips, 0); }},
        {"one word", 2, [](const SelectOpsControls& k) { k.txtSearchText[0]->setText(QStringLiteral("w")); },
         [](const SearchSpec& s) { EXPECT_EQ(s.textSearch, QStringLiteral("O|w||||")); }},
        {"or words as typed", 2,
         [](const SelectOpsControls& k) {
             // The text record is a mode letter followed by places split by pipes. For O these are
             // boxes 0 to 4, empty ones included, and blanks are kept: " a " in box 0 and "d" in
             // box 3 give "O| a |||d|".
             k.txtSearchText[0]->setText(QStringLiteral(" a "));
             k.txtSearchText[3]->setText(QStringLiteral("d"));
         },
         [](const SearchSpec& s) { EXPECT_EQ(s.textSearch, QStringLiteral("O| a |||d|")); }},
        {"and", 2,
         [](const SelectOpsControls& k) {
             // Words in boxes 5 and 6 switch the letter to A, and the record then holds box 0 and
             // those two boxes.
             k.txtSearchText[0]->setText(QStringLiteral("a"));
             k.txtSearchText[5]->setText(QStringLiteral("b"));
             k.txtSearchText[6]->setText(QStringLiteral("c"));
         },
         [](const SearchSpec& s) { EXPECT_EQ(s.textSearch, QStringLiteral("A|a|b|c")); }},
        {"within", 2,
         [](const SelectOpsControls& k) {
             // The letter is P here and box 6 holds a distance instead of a word; the record
             // closes it with a bracket, so 12 becomes "12]".
             k.optTextWithin->setChecked(true);
             k.txtSearchText[0]->setText(QStringLiteral("a"));
             k.txtSearchText[5]->setText(QStringLiteral("b"));
             k.txtSearchText[6]->setText(QStringLiteral("12"));
         },
         [](const SearchSpec& s) { EXPECT_EQ(s.textSearch, QStringLiteral("P|a|b|12]")); }},
        {"one NTFS owner; NetWare names not collected", 2,
         [](const SelectOpsControls& k) {
             // Owner names are trimmed, unlike search words, and the two empty boxes after this
             // one still leave their pipes.
             k.txtNtfsOwner[0]->setText(QStringLiteral(" name "));
             k.txtNetwareOwner[0]->setText(QStringLiteral("novell"));
         },
         [](const SearchSpec& s) {
             EXPECT_EQ(s.ntfsOwner, QStringLiteral("name||"));
             EXPECT_TRUE(s.netwareOwner.isEmpty());
             EXPECT_TRUE(s.netwareAccessed.isEmpty());
         }},
        {"last 7 days modified, today accessed", 2,
         [](const SelectOpsControls& k) {
             k.optModifiedRange->setChecked(true);
             k.optModifiedQuick[1]->setChecked(true);
             k.optAccessedRange->setChecked(true);
         },
         [now](const SearchSpec& s) {
             // The six values are from/to pairs for accessed, created and modified. No quick
             // choice is set for accessed, so today applies and both ends equal now; the untouched
             // created pair stays 0, 0.
             EXPECT_EQ(s.dates, (std::array<double, 6>{now, now, 0, 0, now - 7, now}));
         }},
        {"created within a range", 2,
         [](const SelectOpsControls& k) {
             k.optCreatedRange->setChecked(true);
             // Quick choice 3 makes the two date pickers count. Picker 1 is the created pair, so
             // it fills dates[2] and dates[3], both at midnight of the picked day.
             k.optCreatedQuick[3]->setChecked(true);
             k.dtpDateFrom[1]->setDate(QDate(2025, 1, 2));
             k.dtpDateTo[1]->setDate(QDate(2025, 2, 3));
         },
         [](const SearchSpec& s) {
             EXPECT_EQ(s.dates[2], DayCount::fromDateTime(QDateTime(QDate(2025, 1, 2), QTime(0, 0))));
             EXPECT_EQ(s.dates[3], DayCount::fromDateTime(QDateTime(QDate(2025, 2, 3), QTime(0, 0))));
         }},
        {"patterns included", 2,
         [](const SelectOpsControls& k) {
             // Each pattern is trimmed and followed by "; ", the last one too, so " a*.b " ends
             // the text as "a*.b; ".
             k.grdPatterns->AddItem(QStringLiteral("*.txt"));
             k.grdPatterns->AddItem(QStringLiteral(" a*.b "));
         },
         [](const SearchSpec& s) {
             EXPECT_EQ(s.includes, QStringLiteral("*.txt; a*.b; "));
             EXPECT_TRUE(s.excludes.isEmpty());
         }},
        {"patterns excluded", 2,
         [](const SelectOpsControls& k) {
             k.grdPatterns->AddItem(QStringLiteral("*.txt"));
             // The tick sends the whole list to excludes instead of includes; one list never feeds
             // both.
             k.chkExcludePatterns->setChecked(true);
         },
         [](const SearchSpec& s) {
             EXPECT_EQ(s.excludes, QStringLiteral("*.txt; "));
             EXPECT_TRUE(s.includes.isEmpty());
         }},
        {"duplicates by content", 1, [](const SelectOpsControls& k) { k.optDupProtocol[2]->setChecked(true); },
         [](const SearchSpec& s) { EXPECT_EQ(s.dupOptions, 3); }},
        {"dependency list preset, no folder needed", 21, [](const SelectOpsControls&) {},
         [&](const SearchSpec& s) { EXPECT_EQ(s.includes, productFiles); }},
        {"program files preset over typed patterns", 22,
         [](const SelectOpsControls& k) { k.grdPatterns->AddItem(QStringLiteral("*.txt")); },
         [&](const SearchSpec& s) {
             // The preset replaces the typed "*.txt"; it is neither added to the preset nor moved
             // to the excludes.
             EXPECT_EQ(s.includes, productFiles);
             EXPECT_TRUE(s.excludes.isEmpty());
         }},
        {"office preset", 23, [](const SelectOpsControls&) {},
         [](const SearchSpec& s) { EXPECT_EQ(s.includes, QStringLiteral("*.DOC; *.XLS; *.XLA; *.PPT; *.XLW;")); }},
        {"links preset", 27, [](const SelectOpsControls&) {},
         [](const SearchSpec& s) { EXPECT_EQ(s.includes, QStringLiteral("*.LNK; *.PIF;")); }},
        {"Word duplicates", 9, [](const SelectOpsControls&) {},
         [](const SearchSpec& s) {
             EXPECT_EQ(s.includes, QStringLiteral("*.DOC;"));
             // No protocol is chosen in this row, yet the value equals the one the third protocol
             // button gives in a plain duplicate search.
             EXPECT_EQ(s.dupOptions, 3);
         }},
        {"MP3 duplicates", 30, [](const SelectOpsControls&) {},
         [](const SearchSpec& s) {
             EXPECT_EQ(s.includes, QStringLiteral("*.MP3;"));
             EXPECT_EQ(s.dupOptions, 3);
         }},
        {"folder names", 32,
         [](const SelectOpsControls& k) {
             // In this operation the search boxes hold folder names. They go to the includes, each
             // closed by ";" without a blank, and empty boxes are passed over, so the text search
             // stays empty.
             k.txtSearchText[0]->setText(QStringLiteral("foo"));
             k.txtSearchText[3]->setText(QStringLiteral("bar"));
             k.chkFolderNameExact->setChecked(true);
         },
         [](const SearchSpec& s) {
             EXPECT_EQ(s.includes, QStringLiteral("foo;bar;"));
             EXPECT_TRUE(s.textSearch.isEmpty());
             EXPECT_TRUE(s.folderNameExact);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cSelectOps* panel = open(c.op, c.op != 21);
        ASSERT_TRUE(panel);
        c.set(panel->controls());
        // Pressing the visible button also proves that open() brought it back, since the row
        // before left it hidden.
        process(true);
        EXPECT_TRUE(queued);
        c.check(record());
        EXPECT_FALSE(panel->controls().cmdProcessCriteria->isVisible());
        // The words have moved into the record by now, so the boxes they were typed in are
        // emptied.
        if (c.op == 32)
            for (const auto& box : panel->controls().txtSearchText) EXPECT_TRUE(box->text().isEmpty());
        // Operation 21 was opened without a ticked folder, so it has no folder content to ask
        // about.
        if (c.op != 21) EXPECT_TRUE(win->currentSearch()->searchFolderHasContent());
    }
    // Checked once after the loop: none of these rows may raise a message box.
    EXPECT_TRUE(shownMessages().isEmpty());
}

// The letters never keep an earlier run's: a second Process after unticking "Hidden" gives "A".
TEST_F(CriteriaProcessTest, AttributeLettersAreBuiltAfreshEachRun) {
    const SelectOpsControls& k = open(2)->controls();
    k.optAttributesSelect->setChecked(true);
    k.chkAttribute[1]->setChecked(true);
    k.chkAttribute[4]->setChecked(true);
    // The same panel is processed four times. The command is sent directly because an accepted run
    // hides the button, and the panel survives because process() stops the timer.
    process();
    // Letters follow the order of the boxes: box 1 gives H and box 4 gives A.
    EXPECT_EQ(record().attributes, QStringLiteral("HA"));
    k.chkAttribute[1]->setChecked(false);
    process();
    EXPECT_EQ(record().attributes, QStringLiteral("A"));
    for (QCheckBox* box : k.chkAttribute) box->setChecked(true);
    process();
    EXPECT_EQ(record().attributes, QStringLiteral("NHSRACTED"));
    // The nine boxes stay ticked, but with "all" chosen they no longer count and the record holds
    // no letters.
    k.optAttributesAll->setChecked(true);
    process();
    EXPECT_TRUE(record().attributes.isEmpty());
}

// Synchronisation: the five flags and the two trees' folders; no other page is read.
TEST_F(CriteriaProcessTest, SynchronisationHandsOverFlagsAndBothFolders) {
    const SelectOpsControls& k = open(25)->controls();
    // Here the folders are selected and not ticked; the selection in each tree is enough for the
    // record.
    ASSERT_TRUE(k.folderTree1->selectFolder(dir.path("searched")));
    ASSERT_TRUE(k.folderTree2->selectFolder(dir.path("other")));
    k.chkSyncSubFolders->setChecked(true);
    k.chkSyncOnlyIdentical->setChecked(true);  // ticks "compare content" too
    process();
    EXPECT_TRUE(queued);
    const SearchSpec s = record();
    EXPECT_TRUE(s.syncWithFolders);
    EXPECT_TRUE(s.syncCheckContent);
    EXPECT_FALSE(s.syncOnlyDiff);
    EXPECT_FALSE(s.syncOnlyMissing);
    EXPECT_TRUE(s.syncShowOnlyIdentical);
    EXPECT_EQ(s.sizeSmallest, -1);
    EXPECT_EQ(s.sizeLargest, -1);
    QStringList folders;
    // Each entry is flattened to "path=YES". The checks look for two entries without fixing their
    // order or the size of the list.
    for (const auto& e : *win->currentSearch()->provideFolderDictionary()) folders << e.key + QLatin1Char('=') + e.item;
    EXPECT_TRUE(folders.contains(dir.path("searched") + QStringLiteral("=YES"))) << folders.join(' ').toStdString();
    EXPECT_TRUE(folders.contains(dir.path("other") + QStringLiteral("=YES"))) << folders.join(' ').toStdString();
}

// Invalid criteria: every message of the run in turn, then the panel open for another try with
// nothing handed over and no search queued.
TEST_F(CriteriaProcessTest, InvalidStatesShowTheirMessagesAndLeaveThePanelOpen) {
    // As in the table above, with two additions: tick says whether open() ticks a folder, and
    // messages lists the expected string numbers in the order they appear.
    struct Case {
        const char* name;
        int op;
        bool tick;
        std::function<void(const SelectOpsControls&)> set;
        QList<int> messages;
    };
    const QList<Case> cases = {
        {"no folder", 2, false, [](const SelectOpsControls&) {}, {359}},
        {"letters in the size box, no attribute ticked", 2, true,
         [](const SelectOpsControls& k) {
             // Two faults in one run show that the checks go on after the first failure: 360 for
             // the size, then 363 for the attributes.
             k.optSizeRange[1]->setChecked(true);
             setQuietly(k.txtSizeFrom, QStringLiteral("abc"));
             k.optAttributesSelect->setChecked(true);
         },
         {360, 363}},
        {"letters in the upper size box", 2, true,
         [](const SelectOpsControls& k) {
             // The lower box is valid, so the upper one alone is reported, with its own number.
             k.optSizeRange[3]->setChecked(true);
             k.txtSizeFrom->setText(QStringLiteral("5"));
             setQuietly(k.txtSizeTo, QStringLiteral("x"));
         },
         {361}},
        {"more megabytes than a size holds", 2, true,
         [](const SelectOpsControls& k) {
             // The text is a proper number, but 9999999999 * 1048576 is about 1.05e16, which is
             // refused with the same message as letters.
             k.optSizeUnit[2]->setChecked(true);
             k.optSizeRange[2]->setChecked(true);
             k.txtSizeFrom->setText(QStringLiteral("9999999999"));
         },
         {360}},
        {"equal bounds", 2, true,
         [](const SelectOpsControls& k) {
             // The bounds have to differ: 10 to 10 is refused rather than read as "exactly 10".
             k.optSizeRange[3]->setChecked(true);
             k.txtSizeFrom->setText(QStringLiteral("10"));
             k.txtSizeTo->setText(QStringLiteral("10"));
         },
         {362}},
        {"a pipe in two boxes", 2, true,
         [](const SelectOpsControls& k) {
             // A pipe separates the words in the record, so one inside a word would shift the
             // places after it. Each offending box raises its own message.
             k.txtSearchText[1]->setText(QStringLiteral("a|b"));
             k.txtSearchText[2]->setText(QStringLiteral("|"));
         },
         {364, 364}},
        {"or and and words", 2, true,
         [](const SelectOpsControls& k) {
             // Box 2 belongs to the "or" words and box 5 to the "and" words; the record has a
             // single mode letter, so the two cannot be combined.
             k.txtSearchText[2]->setText(QStringLiteral("a"));
             k.txtSearchText[5]->setText(QStringLiteral("b"));
         },
         {365}},
        {"within a distance that is no number", 2, true,
         [](const SelectOpsControls& k) {
             k.optTextWithin->setChecked(true);
             k.txtSearchText[5]->setText(QStringLiteral("b"));
             k.txtSearchText[6]->setText(QStringLiteral("x"));
         },
         {366}},
        {"synchronising a folder with itself", 25, false, [](const SelectOpsControls&) {}, {367}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For operation 25 nothing is selected by the test, so both trees still stand on the same
        // folder, which is what message 367 refuses.
        cSelectOps* panel = open(c.op, c.tick);
        const SelectOpsControls& k = panel->controls();
        c.set(k);
        // Cleared after the panel is set up, so the comparison below covers the Process run alone.
        DialogService::instance().clearHistory();
        // The answers must be waiting before the press, because the boxes come up while it is
        // being handled.
        expectMessages(c.messages);
        process(true);
        EXPECT_EQ(shownMessages(), messageTexts(c.messages));
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
        EXPECT_FALSE(queued);
        // Equal to a default record, because a refused run hands no search to the window.
        EXPECT_EQ(record(), SearchSpec{});
        EXPECT_TRUE(k.cmdProcessCriteria->isEnabled());
        // An accepted run hides the Process button; after a refused one the whole row of buttons
        // must still be there.
        for (const QPushButton* b : {k.cmdLoadCriteria.data(), k.cmdSaveCriteria.data(), k.cmdProcessCriteria.data(),
                                     k.cmdCancelSearch.data()})
            EXPECT_TRUE(b->isVisible()) << b->text().toStdString();
    }
}

// A folder-name search keeps the typed words when it only saves or when a check fails, so a
// later Process still finds them; the save holds the words all the same.
TEST_F(CriteriaProcessTest, FolderNameWordsComeBackWhenThePanelStaysOpen) {
    // Held outside the factory so that the recorded saves can be read through it while the window
    // uses the same panel.
    std::shared_ptr<SavingSelectOps> made;
    // While this object lives, the window gets the recording panel whenever it asks for
    // "cSelectOps", so it has to exist before open().
    FunctionFactory::Scoped panels(QStringLiteral("cSelectOps"), [&] {
        made = std::make_shared<SavingSelectOps>();
        return made;
    });
    const SelectOpsControls& k = open(32)->controls();
    k.txtSearchText[0]->setText(QStringLiteral("foo"));
    k.txtSearchText[3]->setText(QStringLiteral("bar"));
    {
        // The driver has to exist before the click, since its callback answers the dialog that the
        // click opens.
        ToolsDialogDriver driver([&](frmTools& d) {
            win->passVariable(QStringLiteral("Mine"));
            d.close();
        });
        win->CommandCtl_Click(14);
    }
    EXPECT_EQ(made->saves, QStringList{"NO:foo;bar;"});
    EXPECT_EQ(k.txtSearchText[0]->text(), QStringLiteral("foo"));
    EXPECT_EQ(k.txtSearchText[3]->text(), QStringLiteral("bar"));
    // Saving alone hands over no record and starts no timer.
    EXPECT_EQ(record(), SearchSpec{});
    EXPECT_FALSE(win->QTimerCtl->isActive());
    EXPECT_TRUE(k.cmdProcessCriteria->isVisible());

    // Choosing "select" with no letter ticked fails the attribute check, giving a refused run on a
    // panel that holds folder names.
    k.optAttributesSelect->setChecked(true);
    expectMessages({363});
    process();
    EXPECT_FALSE(queued);
    EXPECT_EQ(k.txtSearchText[0]->text(), QStringLiteral("foo"));
    EXPECT_EQ(k.txtSearchText[3]->text(), QStringLiteral("bar"));
    // Still the one save from before: a refused run does not reach SaveINI.
    EXPECT_EQ(made->saves.size(), 1);

    k.optAttributesAll->setChecked(true);
    process();
    EXPECT_TRUE(queued);
    // The save inside Process sees the same includes as the record, even though the boxes are
    // empty once the run is over.
    EXPECT_EQ(made->saves.last(), QStringLiteral("YES:foo;bar;"));
    EXPECT_EQ(record().includes, QStringLiteral("foo;bar;"));
    EXPECT_TRUE(k.txtSearchText[0]->text().isEmpty());
}

// Through the real window: File Finder with a folder ticked hands the record over, queues the
// search, and the search start releases the panel (no pane is registered for it here).
TEST_F(CriteriaProcessTest, FileFinderProcessQueuesTheSearch) {
    // Created so that the later check looks at a folder that exists and finds nothing written into
    // it.
    QDir(ws->path()).mkpath(QStringLiteral("Temp"));
    cSelectOps* panel = open(2);
    panel->controls().optSizeRange[1]->setChecked(true);
    panel->controls().txtSizeFrom->setText(QStringLiteral("3"));
    // Pressed directly because process() would stop the timer, and this test needs the search to
    // start.
    ASSERT_TRUE(press(*win, kProcessCaption));
    ASSERT_TRUE(win->currentSearch());
    QStringList folders;
    for (const auto& e : *win->currentSearch()->provideFolderDictionary()) folders << e.key + QLatin1Char('=') + e.item;
    // The whole list is compared, so the ticked folder has to be its sole entry.
    EXPECT_EQ(folders, QStringList{dir.path("searched") + QStringLiteral("=YES")});
    // 3 in the starting unit KBytes: 3 * 1024 = 3072.
    EXPECT_EQ(record().sizeSmallest, 3072);
    EXPECT_EQ(ControlTag::tag(win->QTimerCtl), QStringLiteral("BeginSearch"));
    EXPECT_TRUE(win->QTimerCtl->isActive());
    EXPECT_EQ(win->QTimerCtl->interval(), 100);
    EXPECT_TRUE(QDir(ws->path() + QStringLiteral("/Temp")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    // The folder holds nothing: the search runs and finds nothing.
    TestEnv::answer(QStringLiteral("No files were found"), QStringLiteral("OK"));
    // Waiting lets the timer fire. Once the window has let go of the panel, the local pointer must
    // not be used again.
    ASSERT_TRUE(waitFor([&] { return !win->cSelectOps; }));
    // An empty list shows that the "No files were found" box really came up and used its answer.
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
}
