/*
 * Checks saved searches in both directions: Process and Save write a file from the controls, and
 * LoadINI sets the controls from a file. The workspace is redirected into a private directory, so
 * the tests can read the written bytes, plant damaged or hand-written files and compare the
 * results. Loading goes either through the command-line path, which shows no picker, or through
 * the real dialog, answered by a driver. Message boxes are counted in nearly all tests, because a
 * load or save that ends well has to be silent.
 */
#include "shell/PanelFixture.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/StringTable.h"
#include "platform/DialogService.h"
#include "support/TestDir.h"
#include "support/TestEnv.h"
#include "support/ToolsDialogDriver.h"
#include <QAbstractButton>
#include <QFileInfo>
#include <QLocale>
#include <QTest>
#include "ui/controls/ControlTag.h"
#include "ui/criteria/cSelectOps.h"
#include "support/BoxTexts.h"

namespace SavedSearchPanelTestParts {
const QDateTime kSavedNow(QDate(2026, 3, 15), QTime(10, 30));

}
using namespace SavedSearchPanelTestParts;

// Fixture that lends the program its own workspace and a fixed clock. Both are global settings, so
// whatever SetUp changes there, TearDown has to put back.
class SavedSearchPanelTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // Remembered before it is replaced, since the next line overwrites the global path.
        oldWorkspace = AppState::workspaceFolder;
        AppState::workspaceFolder = dir.folder("ws");
        for (const char* sub : {"ws/Searches", "ws/Temp", "ws/Logs"}) dir.folder(sub);
        dir.folder("searched");
        sessionOptions().defaultFolderPath(dir.path());
        // Ownership is off in this fixture.
        sessionOptions().showNTOwnership(false);
        showWithClient(900, 640);
        Clock::set([] { return kSavedNow; });
        DialogService::instance().clearHistory();
    }
    void TearDown() override {
        Clock::set({});
        // load() sets this text and LoadINI is expected to clear it; clearing it here as well
        // keeps a failed test from affecting the next one.
        AppState::commandLineSearch.clear();
        AppState::workspaceFolder = oldWorkspace;
        PanelTest::TearDown();
    }
    // Opens a panel by its menu caption and returns it, or null if the window holds none. Pass
    // false for tick when the folder has to come from a loaded file or does not matter.
    cSelectOps* open(const char* caption, bool tick = true) {
        win->allowNoMenuClick(false);
        win->menuProcess(QString::fromLatin1(caption));
        auto* panel = dynamic_cast<cSelectOps*>(win->cSelectOps.get());
        if (panel && tick) {
            FolderTreeView* tree = panel->controls().folderTree1;
            EXPECT_TRUE(tree->selectFolder(dir.path("searched")));
            EXPECT_TRUE(tree->model()->setData(tree->currentIndex(), Qt::Checked, Qt::CheckStateRole));
        }
        return panel;
    }
    // Runs Process and tells whether a search was queued. The timer is read first and stopped
    // afterwards; the files are already written when this returns, so a test can read them
    // straight away.
    bool process() {
        win->CommandCtl_Click(8);
        const bool queued = win->QTimerCtl->isActive() && ControlTag::tag(win->QTimerCtl) == QLatin1String("BeginSearch");
        win->QTimerCtl->stop();
        return queued;
    }
    // Loads a file into the open panel as a command-line start does (no picker).
    void load(cSelectOps* panel, const QString& path) {
        // A command-line search being set is what makes LoadINI take the path given to INIFile
        // instead of showing the picker. Both must be in place before the call.
        AppState::commandLineSearch = QStringLiteral("x");
        win->INIFile(path);
        panel->LoadINI();
    }
    QString saved(const QString& name) { return dir.path("ws/Searches/" + name); }

    TestDir dir;
    QString oldWorkspace;
};

TEST_F(SavedSearchPanelTest, ProcessSavesAndALoadedSearchSavesTheSameBytes) {
    // holds is a run of bytes the first saved file must contain, with its line ends, so it also
    // fixes the order of the entries.
    const struct {
        const char* caption;
        std::function<void(const SelectOpsControls&)> set;
        QByteArray holds;
    } cases[] = {
        {"File Finder", [](const SelectOpsControls&) {}, "[SearchPathsNo]\r\nCounter=000\r\n[SizeInBytes]"},
        {"Find Duplicate Files",
         [](const SelectOpsControls& k) {
             // Bounds are stored in bytes whatever the unit: 2 * 1024 = 2048 and 10 * 1024 =
             // 10240.
             k.optDupProtocol[2]->setChecked(true);
             k.optSizeUnit[1]->setChecked(true);
             k.optSizeRange[3]->setChecked(true);
             k.txtSizeFrom->setText(QStringLiteral("2"));
             k.txtSizeTo->setText(QStringLiteral("10"));
         },
         "Largest=10240\r\nSmallest=2048\r\n"},
        {"File Finder",
         [](const SelectOpsControls& k) {
             // Quick choice 3 stores the picked days, month first and without leading zeros: 2
             // January 2025 becomes 1/2/2025.
             k.optModifiedRange->setChecked(true);
             k.optModifiedQuick[3]->setChecked(true);
             k.dtpDateFrom[2]->setDate(QDate(2025, 1, 2));
             k.dtpDateTo[2]->setDate(QDate(2025, 2, 3));
             k.optAttributesSelect->setChecked(true);
             k.chkAttribute[1]->setChecked(true);
             k.optZipSearch[1]->setChecked(true);
             k.chkCompressed[0]->setChecked(true);
             // Fields are numbered from 1, so box 0 is stored as Field1.
             k.txtSearchText[0]->setText(QStringLiteral("alpha"));
             k.txtNetwareOwner[4]->setText(QStringLiteral("bob"));
         },
         "Created=All\r\nModifiedDateFrom=1/2/2025\r\nModifiedDateTo=2/3/2025\r\n[TextSearch]\r\nField1=|alpha|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        cSelectOps* panel = open(c.caption);
        ASSERT_TRUE(panel);
        c.set(panel->controls());
        ASSERT_TRUE(process());
        // Both files are read now because the second Process writes them again.
        const QByteArray first = dir.read("ws/Searches/lastSaved.ini");
        const QByteArray summary = dir.read("ws/Searches/LastSearch.txt");
        EXPECT_TRUE(first.contains(c.holds)) << first.toStdString();
        ASSERT_TRUE(summary.startsWith("Specifications for Current Search\r\n"));
        // Copied under another name, so the file being loaded is not the one the next Process
        // overwrites.
        dir.file("ws/Searches/again.ini", first);

        // Opened without a ticked folder: the tick has to come out of the file, as part of what is
        // being proved.
        panel = open(c.caption, false);
        ASSERT_TRUE(panel);
        load(panel, saved("again.ini"));
        EXPECT_TRUE(AppState::commandLineSearch.isEmpty());
        ASSERT_TRUE(process());
        // Compared as text so that a mismatch prints readably; equality means that saving, loading
        // and saving again loses nothing.
        EXPECT_EQ(QString::fromUtf8(dir.read("ws/Searches/lastSaved.ini")), QString::fromUtf8(first));
        EXPECT_EQ(dir.read("ws/Searches/LastSearch.txt"), summary);
    }
    EXPECT_EQ(boxTexts(), QStringList());
}

TEST_F(SavedSearchPanelTest, StoredValuesComeBackInTheControls) {
    cSelectOps* panel = open("File Finder", false);
    ASSERT_TRUE(panel);
    const SelectOpsControls& k = panel->controls();
    // A hand-written file that sets one value for most groups of controls, so each can be checked
    // on its own below.
    load(panel, dir.file("ws/Searches/s.ini",
                         "[SizeInBytes]\r\nSize=KBytes\r\n[SizeOp]\r\nSize=Option3\r\n[Size]\r\nLargest=10240\r\nSmallest=2000\r\n"
                         "[CompressedFiles]\r\nOption=11\r\n[DateRange]\r\nAccessed=All\r\nCreated=Last 7 Days\r\n"
                         "ModifiedDateFrom=1/2/2025\r\nModifiedDateTo=2/3/2025\r\n[Excludes]\r\nExcludesCount=1\r\nExcludes0001=*.tmp\r\n"
                         "[TextSearch]\r\nField1=|w|\r\n"));
    // The stored 2000 bytes are 1.95 KBytes and show as 2; 10240 bytes give exactly 10.
    EXPECT_EQ(k.txtSizeFrom->text(), QStringLiteral("2"));
    EXPECT_EQ(k.txtSizeTo->text(), QStringLiteral("10"));
    EXPECT_TRUE(k.optSizeUnit[1]->isChecked());
    EXPECT_TRUE(k.optZipSearch[1]->isChecked());
    // 11 = 1 + 2 + 8, the bits of boxes 0, 1 and 3; the 4 of box 2 is absent.
    const bool ticks11[] = {true, true, false, true};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(k.chkCompressed[i]->isChecked(), ticks11[i]) << i;
    EXPECT_TRUE(k.optAccessedAll->isChecked());
    // A stored period name sets two controls: the range option and the quick choice of that name.
    EXPECT_TRUE(k.optCreatedRange->isChecked());
    EXPECT_TRUE(k.optCreatedQuick[1]->isChecked());
    // For the modified date two days are stored instead of a name, which selects quick choice 3
    // and fills the pickers.
    EXPECT_TRUE(k.optModifiedQuick[3]->isChecked());
    EXPECT_EQ(k.dtpDateFrom[2]->date(), QDate(2025, 1, 2));
    EXPECT_EQ(k.dtpDateTo[2]->date(), QDate(2025, 2, 3));
    EXPECT_TRUE(k.chkExcludePatterns->isChecked());
    // One stored pattern gives two rows, so one row of the grid is not a pattern.
    EXPECT_EQ(k.grdPatterns->Rows(), 2);
    EXPECT_EQ(k.txtSearchText[0]->text(), QStringLiteral("w"));

    // 12: cab and exclude; a bound of 0 or less leaves its box empty; no dates stored: a range
    // from 30 days before the program's clock to it.
    load(panel, dir.file("ws/Searches/t.ini", "[CompressedFiles]\r\nOption=12\r\n[SizeOp]\r\nSize=Option1\r\n[Size]\r\nSmallest=-1\r\n"));
    // 12 = 4 + 8. The same panel is loaded again, so boxes 0 and 1, ticked by the 11 before, must
    // be cleared as well.
    const bool ticks12[] = {false, false, true, true};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(k.chkCompressed[i]->isChecked(), ticks12[i]) << i;
    EXPECT_EQ(k.txtSizeFrom->text(), QString());
    // The first file had set accessed to "all", so this shows that the missing entry changes the
    // choice and does not leave the old one standing.
    EXPECT_TRUE(k.optAccessedRange->isChecked());
    EXPECT_TRUE(k.optAccessedQuick[3]->isChecked());
    // 30 days back from 15 March 2026 crosses a February of 28 days and ends on 13 February.
    EXPECT_EQ(k.dtpDateFrom[0]->date(), QDate(2026, 2, 13));
    EXPECT_EQ(k.dtpDateTo[0]->date(), QDate(2026, 3, 15));

    // "Files Larger Than: " shows the lower bound, "Files Smaller Than: " the upper, in the unit;
    // each stored attribute letter ticks its own box.
    const struct {
        // unit and choice are the positions of the option buttons expected to be on, and from is
        // the text expected in the first size box.
        QByteArray file;
        size_t unit, choice;
        const char* from;
    } sizes[] = {
        {"[SizeInBytes]\r\nSize=KBytes\r\n[SizeOp]\r\nSize=Option1\r\n[Size]\r\nLargest=-1\r\nSmallest=5120\r\n", 1, 1, "5"},
        {"[SizeInBytes]\r\nSize=MBytes\r\n[SizeOp]\r\nSize=Option2\r\n[Size]\r\nLargest=3145728\r\nSmallest=-1\r\n", 2, 2, "3"},
    };
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.from);
        // The file is rewritten for each row and loaded into the same panel. The letters are
        // stored as "EH", not in box order, so they have to be matched by letter and not by
        // position.
        load(panel, dir.file("ws/Searches/u.ini", s.file + "[CompressedFiles]\r\nOption=0\r\n[Attributes]\r\nAttributes=EH\r\n"));
        EXPECT_TRUE(k.optSizeUnit[s.unit]->isChecked());
        EXPECT_TRUE(k.optSizeRange[s.choice]->isChecked());
        EXPECT_EQ(k.txtSizeFrom->text(), QString::fromLatin1(s.from));
        // isVisibleTo asks whether the box would show if its page did, so the size page need not
        // be the current one.
        EXPECT_TRUE(k.txtSizeFrom->isVisibleTo(k.picSize));
        EXPECT_TRUE(k.optAttributesSelect->isChecked());
        // N H S R A C T E D
        const bool ticked[] = {false, true, false, false, false, false, false, true, false};
        for (size_t i = 0; i < 9; ++i) EXPECT_EQ(k.chkAttribute[i]->isChecked(), ticked[i]) << i;
    }
    EXPECT_EQ(boxTexts(), QStringList());
}

// A range is stored in one form whatever the locale, so a search saved under one locale brings
// back the same days under another; the read-out shows them in the locale of the moment.
TEST_F(SavedSearchPanelTest, RangeDatesReadBackTheSameDaysInAnotherLocale) {
    // The locale of the rest of the tests comes back however the test ends.
    const struct Kept {
        // A default-constructed QLocale is a copy of the current default, so this must be built
        // before setDefault is first called.
        QLocale before;
        ~Kept() { QLocale::setDefault(before); }
    } kept;
    // This locale puts the day first, the opposite of the stored order, so a mix-up of day and
    // month would show.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    cSelectOps* panel = open("File Finder");
    ASSERT_TRUE(panel);
    const SelectOpsControls& saving = panel->controls();
    saving.optModifiedRange->setChecked(true);
    saving.optModifiedQuick[3]->setChecked(true);
    saving.dtpDateFrom[2]->setDate(QDate(2025, 1, 2));
    saving.dtpDateTo[2]->setDate(QDate(2025, 2, 3));
    EXPECT_EQ(saving.cmdDateRange[2]->text(), QStringLiteral("02/01/2025 - 03/02/2025"));
    ASSERT_TRUE(process());
    const QByteArray file = dir.read("ws/Searches/lastSaved.ini");
    // The button reads 02/01/2025 while the file says 1/2/2025: the file does not follow the
    // locale.
    EXPECT_TRUE(file.contains("\r\nModifiedDateFrom=1/2/2025\r\nModifiedDateTo=2/3/2025\r\n")) << file.toStdString();

    // Changed before the second panel is opened, so both loading and showing happen under the
    // German locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    panel = open("File Finder", false);
    ASSERT_TRUE(panel);
    load(panel, saved("lastSaved.ini"));
    const SelectOpsControls& k = panel->controls();
    // If the stored 1/2/2025 were read with the day first, this would be 1 February.
    EXPECT_EQ(k.dtpDateFrom[2]->date(), QDate(2025, 1, 2));
    EXPECT_EQ(k.dtpDateTo[2]->date(), QDate(2025, 2, 3));
    EXPECT_EQ(k.cmdDateRange[2]->text(), QStringLiteral("02.01.2025 - 03.02.2025"));
    EXPECT_EQ(boxTexts(), QStringList());
}

TEST_F(SavedSearchPanelTest, ADamagedValueRaisesOneBoxAndTheLoadGoesOn) {
    // Each row damages one value. Three put letters where a number belongs and expect 13; a method
    // of 9 expects 9.
    const struct {
        const char* name;
        const char* caption;
        QByteArray damage;
        const char* error;
    } cases[] = {
        {"option", "File Finder", "[CompressedFiles]\r\nOption=abc\r\n", "Err=13 "},
        {"method", "Find Duplicate Files", "[CompressedFiles]\r\nOption=0\r\n[DuplicateOption]\r\nMethod=9\r\n", "Err=9 "},
        {"size", "File Finder", "[CompressedFiles]\r\nOption=0\r\n[SizeOp]\r\nSize=Option1\r\n[Size]\r\nSmallest=x\r\n", "Err=13 "},
        {"counter", "File Finder", "[CompressedFiles]\r\nOption=0\r\n[SearchPathsYes]\r\nCounter=x\r\n", "Err=13 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cSelectOps* panel = open(c.caption, false);
        ASSERT_TRUE(panel);
        DialogService::instance().clearHistory();
        // The answer is matched by part of the message. The blank after the number keeps "Err=9 "
        // from matching a longer number, and "Ignore" lets the load carry on.
        TestEnv::answer(QString::fromLatin1(c.error), QStringLiteral("Ignore"));
        // Field7 belongs to box 6, the last of the search boxes, so finding its word proves that
        // loading went on beyond the damaged value.
        load(panel, dir.file("ws/Searches/bad.ini", c.damage + "[TextSearch]\r\nField7=|last|\r\n"));
        const QStringList boxes = boxTexts();
        ASSERT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('\n')).toStdString();
        // The last control was still loaded.
        EXPECT_EQ(panel->controls().txtSearchText[6]->text(), QStringLiteral("last"));
    }
}

TEST_F(SavedSearchPanelTest, MissingFileAndUnwritableFile) {
    cSelectOps* panel = open("File Finder");
    ASSERT_TRUE(panel);
    // Registered before the load, as the box comes up during it.
    TestEnv::answer(QStringLiteral("Search Requested Not Found"), QStringLiteral("OK"));
    load(panel, saved("none.ini"));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Search Requested Not Found")});

    // A folder where the file goes: the message names the file and the reason, and the search
    // still starts.
    dir.folder("ws/Searches/lastSaved.ini");
    // Drops the box from the missing file, so the count below covers the failed save alone.
    DialogService::instance().clearHistory();
    TestEnv::answer(QStringLiteral("lastSaved.ini"), QStringLiteral("OK"));
    EXPECT_TRUE(process());
    const QStringList boxes = boxTexts();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.first(), QStringLiteral("The saved search file ") + saved("lastSaved.ini") +
                                 QStringLiteral(" could not be written: Is a directory."));
    // The failed save must leave the folder as it was and not replace it with a file.
    EXPECT_TRUE(QFileInfo(saved("lastSaved.ini")).isDir());
}

TEST_F(SavedSearchPanelTest, ASynchronisationSearchLoadedElsewhereWarnsOnce) {
    cSelectOps* panel = open("File Finder", false);
    ASSERT_TRUE(panel);
    // One answer for two loads: the first file stores type 25 and the panel is a File Finder, so
    // it warns; the second stores type 2, which fits, and must stay silent.
    TestEnv::answer(StringTable::text(470), QStringLiteral("OK"));
    load(panel, dir.file("ws/Searches/sync.ini", "[TypeSearch]\r\nType=25\r\n[CompressedFiles]\r\nOption=0\r\n"));
    load(panel, dir.file("ws/Searches/find.ini", "[TypeSearch]\r\nType=2\r\n[CompressedFiles]\r\nOption=0\r\n"));
    EXPECT_EQ(boxTexts(), QStringList{StringTable::text(470)});
}

// Processing again runs "lastSaved" through the command-line path; without it, the home screen.
TEST_F(SavedSearchPanelTest, ProcessingAgainRunsTheLastSavedSearch) {
    win->noShowAppWaiting(true);
    // Nothing has been saved in this workspace yet, so the first start has to end in this message.
    TestEnv::answer(QStringLiteral("is missing"), QStringLiteral("OK"));
    win->callStart();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Saved Search Specification: lastSaved.ini is missing.  It may have been deleted.")});
    EXPECT_NE(win->cAppWaiting, nullptr);
    EXPECT_EQ(win->cSelectOps, nullptr);

    cSelectOps* panel = open("File Finder");
    ASSERT_TRUE(panel);
    ASSERT_TRUE(process());
    // Kept for comparison, because the repeated search saves to the same file again.
    const QByteArray first = dir.read("ws/Searches/lastSaved.ini");
    DialogService::instance().clearHistory();
    // The search has run and its pane asks for it again.
    win->ClearAllObjects(QStringLiteral("TEST"));
    win->noShowAppWaiting(true);
    win->callStart();
    // callStart goes all the way by itself: it opens a panel, loads the file and processes it up
    // to the queued timer.
    EXPECT_TRUE(win->QTimerCtl->isActive() && ControlTag::tag(win->QTimerCtl) == QLatin1String("BeginSearch"));
    win->QTimerCtl->stop();
    EXPECT_TRUE(AppState::commandLineSearch.isEmpty());
    // Running the saved search again must not change it.
    EXPECT_EQ(dir.read("ws/Searches/lastSaved.ini"), first);
    EXPECT_EQ(boxTexts(), QStringList());
}

// The panel's Save and Load buttons through the saver and the picker as a user answers them.
TEST_F(SavedSearchPanelTest, SaveUnderANameAndLoadItThroughThePicker) {
    cSelectOps* panel = open("File Finder");
    ASSERT_TRUE(panel);
    panel->controls().txtSearchText[0]->setText(QStringLiteral("needle"));
    {
        ToolsDialogDriver driver([&](frmTools& d) {
            // The blanks around the name are trimmed, so the file is called myfind.ini.
            d.TextCtl(0)->setText(QStringLiteral("  myfind  "));
            d.CommandCtl_Click(0);
        });
        win->CommandCtl_Click(14);
    }
    EXPECT_TRUE(QFileInfo::exists(saved("myfind.ini")));
    // Saving under a name leaves lastSaved.ini alone, though the summary in LastSearch.txt is
    // written just the same.
    EXPECT_FALSE(QFileInfo::exists(saved("lastSaved.ini")));
    EXPECT_TRUE(dir.read("ws/Searches/LastSearch.txt").contains("Text Search: needle\r\n"));
    EXPECT_EQ(win->cSelectOps.get(), panel);

    // Emptied so that "needle" can come back only from the file.
    panel->controls().txtSearchText[0]->clear();
    {
        ToolsDialogDriver driver([&](frmTools& d) {
            // The saver and the picker share one dialog class, and the tag shows which of them was
            // opened.
            EXPECT_EQ(d.Tag(), QStringLiteral("SelectINI"));
            d.Opt(1)->click();
            // The list shows names without the .ini ending.
            const auto found = d.List1(0)->findItems(QStringLiteral("myfind"), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            d.List1(0)->setCurrentItem(found.first());
            d.CommandCtl_Click(0);
        });
        win->CommandCtl_Click(7);
    }
    EXPECT_EQ(panel->controls().txtSearchText[0]->text(), QStringLiteral("needle"));
    EXPECT_TRUE(win->Qmatte->isEnabled());
    EXPECT_EQ(boxTexts(), QStringList());

    // A second picker starts from nothing: its Cancel loads nothing, not the file chosen before.
    // While it is open the work area is disabled; it is centred by its 6500 x 5500 twips and its
    // list wears the session's colours.
    panel->controls().txtSearchText[0]->clear();
    // The low byte is red in this colour value, so 0x0000C0 must reach the list as QColor(0xC0, 0,
    // 0).
    sessionOptions().standardTextColor(0x0000C0);
    // Starts as true, so the check below fails if the driver never gets to look at the window.
    bool matteWhileOpen = true;
    QColor listText;
    {
        ToolsDialogDriver driver([&](frmTools& d) {
            matteWhileOpen = win->Qmatte->isEnabled();
            listText = d.List1(0)->palette().color(QPalette::Text);
            // Found by caption and visibility, so a hidden button with the same caption is passed
            // over.
            for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
                if (b->text() == QLatin1String("Cancel") && b->isVisible()) QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
        });
        win->CommandCtl_Click(7);
        ASSERT_EQ(driver.placed.size(), 1);
        // Half of what the window leaves over on each side, in twips: (width - 6500) / 2 and
        // (height - 5500) / 2.
        EXPECT_EQ(driver.placed.first(), QRect((win->ScaleWidth() - 6500) / 2, (win->ScaleHeight() - 5500) / 2, 6500, 5500));
    }
    EXPECT_FALSE(matteWhileOpen);
    EXPECT_EQ(listText, QColor(0xC0, 0, 0));
    // Empty after Cancel: the path chosen in the first picker must not linger, or it would be
    // loaded again.
    EXPECT_TRUE(win->INIFile().isEmpty());
    EXPECT_TRUE(panel->controls().txtSearchText[0]->text().isEmpty());
    EXPECT_TRUE(win->Qmatte->isEnabled());
    EXPECT_EQ(boxTexts(), QStringList());
}

TEST_F(SavedSearchPanelTest, TheDependencyListSavesNothing) {
    // Opened without a ticked folder, as this operation needs none to be processed.
    ASSERT_TRUE(open("Create a Dependency List", false));
    EXPECT_TRUE(process());
    // Neither lastSaved.ini nor LastSearch.txt may appear, although the search itself is queued.
    EXPECT_TRUE(QDir(dir.path("ws/Searches")).isEmpty());
}
