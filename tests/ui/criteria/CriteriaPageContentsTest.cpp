/*
 * Opens the search panel through the main window's menu, clicks a tab and compares what stands
 * there with the expected captions, places and states. The fixture's open sets the panel that
 * clickTab works on, so it comes first in each test. Places are written in twips and converted to
 * pixels before comparing, while controls are found among the direct children of a page or frame.
 * Visibility checks depend on the right tab being in front, since Qt calls a control visible only
 * when its parents are shown too. Clicks that change a page come after the checks of its first
 * state.
 */
#include "shell/PanelFixture.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/Twips.h"
#include "ui/criteria/cSelectOps.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <algorithm>

// The attribute, date, compressed-file and text pages as a user finds them on the shown panel:
// captions, places and first states as the pages give them, looked up by the caption on screen.
namespace CriteriaPageContentsTestParts {

// One empty line between two paragraphs of a note, with the line ends the captions use.
const QString kBreak = QStringLiteral("\r\n\r\n");

// Converts each coordinate on its own, at 15 twips to a pixel and without the fraction: (570, 890)
// becomes (38, 59), as 890 / 15 is 59.33.
QPoint placeOf(int leftTwips, int topTwips) { return {twipsToPixels(leftTwips), twipsToPixels(topTwips)}; }

// The one button or box directly on `box` that shows `caption`.
template <typename T = QAbstractButton>
T* captioned(const QWidget* box, const QString& caption) {
    // Keeps looking after the first match so that a second control with the same caption is
    // reported. Hidden controls are found as well, which the date page relies on.
    T* found = nullptr;
    for (T* b : box->findChildren<T*>(Qt::FindDirectChildrenOnly)) {
        if (b->text() != caption) continue;
        EXPECT_FALSE(found) << "two controls read " << caption.toStdString();
        found = b;
    }
    // Only an EXPECT, because the ASSERT macros cannot be used in a function that returns a value.
    // The caller gets null when nothing matches and has to assert on it before using the pointer.
    EXPECT_TRUE(found) << "nothing reads " << caption.toStdString();
    return found;
}

// What the visible labels directly on `box` read, top to bottom.
QStringList visibleCaptions(const QWidget* box) {
    QList<const AutoLabel*> labels;
    for (const AutoLabel* l : box->findChildren<AutoLabel*>(Qt::FindDirectChildrenOnly))
        if (l->isVisible()) labels << l;
    // Labels at the same height keep the order in which they were found, so the result does not
    // vary between runs.
    std::stable_sort(labels.begin(), labels.end(), [](const AutoLabel* a, const AutoLabel* b) { return a->y() < b->y(); });
    QStringList out;
    for (const AutoLabel* l : labels) out << l->caption();
    return out;
}

// Adds each visibility as 0 or 1. On a page that is not in front the result is 0 whatever the page
// holds, so a check for 0 means something only after the tab was clicked.
template <typename T>
int visibleCount(const QWidget* box) {
    int n = 0;
    for (const T* w : box->findChildren<T*>(Qt::FindDirectChildrenOnly)) n += w->isVisible();
    return n;
}

}
using namespace CriteriaPageContentsTestParts;

class CriteriaPageContentsTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        sessionOptions();
        // Common starting size; tests that look at other widths call this again.
        showWithClient(900, 640);
    }
    // Chooses the search by its menu caption, then takes the panel from the window. The returned
    // controls belong to that panel, so after a second call they should be read through `panel`
    // and not through an older reference.
    const SelectOpsControls& open(const char* caption) {
        win->allowNoMenuClick(false);
        win->menuProcess(QString::fromLatin1(caption));
        panel = dynamic_cast<cSelectOps*>(win->cSelectOps.get());
        return panel->controls();
    }
    // A click on the tab that reads `caption`.
    void clickTab(const char* caption) {
        QTabBar* strip = panel->controls().tabCriteria;
        for (int i = 0; i < strip->count(); ++i)
            if (strip->tabText(i) == QLatin1String(caption)) return QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(i).center());
        // Reached only when no tab matched. It records a failure without stopping the test, so the
        // checks that follow run on whichever page is in front.
        ADD_FAILURE() << "no tab " << caption;
    }
    static void click(QAbstractButton* b) {
        // A failed ASSERT leaves this helper only, not the test that called it.
        ASSERT_TRUE(b && b->isVisible() && b->isEnabled());
        // Six pixels in from the left is where a radio button or check box draws its mark. The
        // middle of a wide control could lie beyond a short caption.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    // Null until open has run; the window keeps the ownership.
    cSelectOps* panel = nullptr;
};

// The text search page: five boxes 400 apart joined by "OR", the AND row with its choice, the
// advice note, and the red note on archives 100 below the fifth box; a term stops at 35
// characters.
TEST_F(CriteriaPageContentsTest, TextSearchPageStandsWhereItsTextSays) {
    const SelectOpsControls& k = open("File Finder");
    clickTab("Text Search");
    PictureBox* page = k.picTextSearch;
    ASSERT_TRUE(page->isVisible());
    QList<QLineEdit*> boxes;
    for (QLineEdit* box : page->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        if (box->isVisible()) boxes << box;
    // Sorting by x and then y puts the five "OR" boxes, which share x 570, at indexes 0 to 4 from
    // top to bottom. The two boxes of the AND row follow as 5 and 6, at 3170 and 6300.
    std::sort(boxes.begin(), boxes.end(), [](const QLineEdit* a, const QLineEdit* b) {
        return std::pair(a->x(), a->y()) < std::pair(b->x(), b->y());
    });
    // An assertion, because the fixed indexes below would run past the end of a shorter list.
    ASSERT_EQ(boxes.size(), 7);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(boxes[i]->pos(), placeOf(570, 890 + 400 * i)) << i;
    EXPECT_EQ(boxes[5]->pos(), placeOf(3170, 890));
    EXPECT_EQ(boxes[6]->pos(), placeOf(6300, 890));
    for (const QLineEdit* box : boxes) {
        EXPECT_EQ(box->width(), twipsToPixels(2000));
        EXPECT_TRUE(box->text().isEmpty());
    }

    const QString intro = QStringLiteral(
        "You can search using any of the search terms (the OR option), or limit the results to files containing all of the "
        "words or phrases (the AND Option).");
    const QString advice =
        QStringLiteral("Text searches can take a very long time.  This can be reduced by making some smart choices on other file "
                       "selection options.") +
        kBreak +
        QStringLiteral("For example, you might want to exclude certain types of files such as MP3s or image files such as BMPs, "
                       "GIFs, etc.") +
        kBreak +
        QStringLiteral("Another good idea is to try to limit the search to smaller files for the first pass and then limit it to "
                       "files larger than your previous maximum if you decide to make a second pass.");
    const QString warning =
        QStringLiteral("Note: If you include files stored within Zip and Cab files, text searches can be extremely slow.");
    // Top to bottom the labels stand at 45, 820 and 1240, the advice at 1460, then the other three
    // "OR" at 1640, 2040 and 2440. That is why the advice comes between the first and second "OR".
    EXPECT_EQ(visibleCaptions(page), (QStringList{intro, "AND", "OR", advice, "OR", "OR", "OR", warning}));
    QList<const AutoLabel*> joiners;
    for (const AutoLabel* l : page->findChildren<AutoLabel*>(Qt::FindDirectChildrenOnly))
        if (l->caption() == QLatin1String("OR")) joiners << l;
    std::sort(joiners.begin(), joiners.end(), [](const AutoLabel* a, const AutoLabel* b) { return a->y() < b->y(); });
    ASSERT_EQ(joiners.size(), 4);
    // Each "OR" starts 350 below the top of its box and 50 above the next: 1240 lies between the
    // boxes at 890 and 1290.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(joiners[i]->pos(), placeOf(200, 1240 + 400 * i)) << i;
    // Goes over hidden labels too, since "Characters" is placed but not shown. The caption list
    // above has already proved that the visible ones are there.
    for (const AutoLabel* l : page->findChildren<AutoLabel*>(Qt::FindDirectChildrenOnly)) {
        if (l->caption() == intro) EXPECT_EQ(l->pos(), placeOf(270, 45));
        if (l->caption() == QLatin1String("AND")) EXPECT_EQ(l->pos(), placeOf(2740, 820));
        if (l->caption() == advice) EXPECT_EQ(l->pos(), placeOf(2740, 1460));
        if (l->caption() == QLatin1String("Characters")) {
            EXPECT_EQ(l->pos(), placeOf(8375, 860));
            EXPECT_TRUE(l->isHidden());
        }
        if (l->caption() == warning) {
            const QLineEdit* fifth = boxes[4];
            // Worked out from the fifth box's own top and height, so the check holds whatever
            // height the box takes.
            EXPECT_EQ(l->pos(), QPoint(twipsToPixels(90), twipsToPixels(topTw(fifth) + heightTw(fifth) + 100)));
            EXPECT_EQ(l->width(), twipsToPixels(2400));
            EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        }
    }
    // The type matters here: a label on the same page also reads "AND", and only the radio button
    // is wanted.
    QRadioButton* all = captioned<QRadioButton>(page, QStringLiteral("AND"));
    QRadioButton* within = captioned<QRadioButton>(page, QStringLiteral("Within"));
    ASSERT_TRUE(all && within);
    EXPECT_EQ(all->pos(), placeOf(5320, 700));
    EXPECT_EQ(within->pos(), placeOf(5320, 1000));
    EXPECT_TRUE(all->isChecked());
    EXPECT_FALSE(within->isChecked());

    QTest::mouseClick(boxes[3], Qt::LeftButton);
    // The keys go to whichever widget has the focus, so the test stops here if the click did not
    // move it to the fourth box.
    ASSERT_EQ(QApplication::focusWidget(), boxes[3]);
    // One character more than the box takes: 36 typed, 35 kept.
    QTest::keyClicks(QApplication::focusWidget(), QString(36, QLatin1Char('w')));
    EXPECT_EQ(boxes[3]->text(), QString(35, QLatin1Char('w')));
}

// The folder-name search shows on the same page only its own: its introduction, the five boxes
// joined by "OR", the example and the exact-match box; the AND row, its choice and the red note on
// archives stay hidden after every pass of the layout.
TEST_F(CriteriaPageContentsTest, FolderNamePageShowsOnlyItsOwnControls) {
    const SelectOpsControls& k = open("Folder Name Search");
    clickTab("Folder Name");
    PictureBox* page = k.picTextSearch;
    ASSERT_TRUE(page->isVisible());
    const QString intro = QStringLiteral("You can search for folder names that contain the search characters entered below. ");
    const QString example =
        QStringLiteral("Example: If you use the value of INDOW then folders such as WINDOWS will be found.\r\n\r\n");
    // Each new width lays the page out again, which is when a control of the text search could
    // come back into view.
    for (const int width : {900, 1100}) {
        SCOPED_TRACE(width);
        showWithClient(width, 640);
        EXPECT_EQ(visibleCaptions(page), (QStringList{intro, "OR", example, "OR", "OR", "OR"}));
        // The text search shows seven boxes on this same page; the two of the AND row must be
        // gone.
        EXPECT_EQ(visibleCount<QLineEdit>(page), 5);
        EXPECT_EQ(visibleCount<QRadioButton>(page), 0);
        QCheckBox* exact = captioned<QCheckBox>(page, QStringLiteral("Search for only Exact Matches on Folder Names"));
        ASSERT_TRUE(exact);
        EXPECT_TRUE(exact->isVisible());
        EXPECT_FALSE(exact->isChecked());
        EXPECT_EQ(exact->x(), twipsToPixels(2870));
    }
    // No other search shows the exact-match box on its text page.
    open("File Finder");
    clickTab("Text Search");
    // Read through `panel`, which the second open has just set, and not through `k` from the
    // first.
    EXPECT_EQ(visibleCount<QCheckBox>(panel->controls().picTextSearch), 0);
}

// The attribute page: "All Files" chosen above "Select Specific Attributes...", the nine boxes in
// their disabled frame 350 apart, the note beside the frame and the picture 300 in from the inner
// right edge of its box, at every size.
TEST_F(CriteriaPageContentsTest, AttributePageAsBuilt) {
    const SelectOpsControls& k = open("File Finder");
    // clickTab compares the whole text, so the caption is given letter for letter as the tab shows
    // it.
    clickTab("By Attributtes");
    PictureBox* page = k.picAttributes;
    QRadioButton* all = captioned<QRadioButton>(page, QStringLiteral("All Files"));
    QRadioButton* select = captioned<QRadioButton>(page, QStringLiteral("Select Specific Attributes..."));
    ASSERT_TRUE(all && select);
    EXPECT_TRUE(all->isChecked());
    EXPECT_FALSE(select->isChecked());
    EXPECT_EQ(all->pos(), placeOf(145, 125));
    // The option above may be as tall as its font needs; this one starts 200 below its bottom
    // edge.
    EXPECT_EQ(select->pos(), placeOf(145, topTw(all) + heightTw(all) + 200));
    EXPECT_EQ(all->width(), twipsToPixels(2350));
    EXPECT_EQ(select->width(), twipsToPixels(2350));
    const PictureBox* frame = k.picAttributeChecks;
    EXPECT_EQ(frame->parentWidget(), page);
    EXPECT_EQ(frame->geometry(), QRect(placeOf(90, topTw(select) + 300), QSize(twipsToPixels(2200), twipsToPixels(3400))));
    // With "All Files" chosen the frame is disabled as a whole, and Qt disables the boxes inside
    // it along with it.
    EXPECT_FALSE(frame->isEnabled());
    const QStringList captions = {"Normal", "Hidden", "System", "Read Only", "Archive", "Compressed", "Temporary (tmpfs)",
                                  "Encrypted (fscrypt)", "Sparce File"};
    for (int i = 0; i < captions.size(); ++i) {
        const QCheckBox* box = captioned<QCheckBox>(frame, captions[i]);
        ASSERT_TRUE(box);
        // Tops run from 90 to 90 + 350 * 8 = 2890, inside the frame's height of 3400.
        EXPECT_EQ(box->geometry().topLeft(), placeOf(75, 90 + 350 * i)) << i;
        EXPECT_EQ(box->width(), twipsToPixels(2100)) << i;
        EXPECT_FALSE(box->isChecked());
    }
    const QString note =
        QStringLiteral("A frequent usage for file attributes is to hide their presence from less sophisticated users who might "
                       "accidentally move or delete them.") +
        kBreak +
        QStringLiteral("Hidden and System files should usually be left alone.  However, if is a good practice to review hidden "
                       "and read only files to look for possible virus and trojan files.") +
        kBreak + QStringLiteral("Another function is to identify which files have changed since they were last backed up.") + kBreak;
    // Only the beginning is compared, so the caption may go on after these paragraphs.
    EXPECT_TRUE(k.lblAttributesNote->caption().startsWith(note));
    EXPECT_EQ(k.lblAttributesNote->pos(), placeOf(leftTw(frame) + widthTw(frame) + 500, 75));
    EXPECT_EQ(k.lblAttributesNote->width(), twipsToPixels(5200));

    const ImageBox* picture = k.imgAttributes;
    EXPECT_EQ(picture->size(), QSize(206, 208));
    // The picture is tied to the right edge, so its x must move with the width while its y stays
    // at 200 twips, 13 pixels.
    for (const int width : {900, 1200}) {
        SCOPED_TRACE(width);
        showWithClient(width, 640);
        // Inside the box's one-pixel border: 300 twips and the picture short of the inner width.
        EXPECT_EQ(picture->x(), page->innerSize().width() - 206 - twipsToPixels(300));
        EXPECT_EQ(picture->y(), twipsToPixels(200));
    }
    // Left to the end because it changes the state that the checks above describe.
    click(select);
    EXPECT_TRUE(frame->isEnabled());
}

// The compressed-files page: "Don't Search Within" chosen, the four boxes disabled below the
// two options, the note beside their frame.
TEST_F(CriteriaPageContentsTest, CompressedPageAsBuilt) {
    const SelectOpsControls& k = open("File Finder");
    clickTab("Use Compressed");
    const PictureBox* frame = k.picCompressedChoices;
    EXPECT_EQ(frame->geometry(), QRect(placeOf(90, 250), QSize(twipsToPixels(3000), twipsToPixels(2200))));
    QRadioButton* keepOut = captioned<QRadioButton>(frame, QStringLiteral("Don't Search Within"));
    QRadioButton* within = captioned<QRadioButton>(frame, QStringLiteral("Search Within"));
    ASSERT_TRUE(keepOut && within);
    EXPECT_EQ(keepOut->pos(), placeOf(75, 90));
    EXPECT_EQ(within->pos(), placeOf(75, 440));
    EXPECT_TRUE(keepOut->isChecked());
    const QStringList captions = {"Include Zip (Archive) Files", "Include Exe (Setup) Files", "Include Cab (Installation) Files",
                                  "Exclude non-Compressed Files"};
    for (int i = 0; i < captions.size(); ++i) {
        QCheckBox* box = captioned<QCheckBox>(frame, captions[i]);
        ASSERT_TRUE(box);
        // Derived from the option's top: a pixel off at most, as each step rounds to whole pixels.
        EXPECT_EQ(box->x(), twipsToPixels(375));
        EXPECT_NEAR(box->y(), twipsToPixels(790 + 350 * i), 1) << i;
        // Disabled as long as "Don't Search Within" is chosen; the click at the end of the test
        // enables them.
        EXPECT_FALSE(box->isEnabled());
    }
    const QString note =
        QStringLiteral("When you include compressed files in your search, it shows the container file as part of the file path.") +
        kBreak +
        QStringLiteral("Compressed file searching can have a large impact on search times.  This is especially true when text "
                       "searches are part of the search criteria.") +
        kBreak +
        QStringLiteral("Note: Use the check box to indicate that only Zip and/or Cab files are to be searched.  Use the file "
                       "patterns option to restrict the types of files within the compressed files that are selected.");
    EXPECT_EQ(k.lblCompressedNote->caption(), note);
    // The frame ends at 90 + 3000 = 3090, which leaves a gap of 700 before the note.
    EXPECT_EQ(k.lblCompressedNote->pos(), placeOf(3790, 75));
    click(within);
    EXPECT_TRUE(captioned<QCheckBox>(frame, captions[0])->isEnabled());
}

// The date page: three columns side by side, each with its heading, "All Dates" chosen, and a
// box of four disabled quick picks with "Today" chosen; the range controls hidden.
TEST_F(CriteriaPageContentsTest, DatePageAsBuilt) {
    const SelectOpsControls& k = open("File Finder");
    clickTab("Select Dates");
    const char* headings[] = {"Accessed", "Created", "Modified"};
    for (size_t g = 0; g < 3; ++g) {
        SCOPED_TRACE(headings[g]);
        const PictureBox* column = k.picDateKind[g];
        // Columns start at 0, 3500 and 7000 and are 3500 wide, so they touch without overlapping:
        // 233 pixels each, at 0, 233 and 466.
        EXPECT_EQ(column->geometry(), QRect(placeOf(3500 * static_cast<int>(g), 0), QSize(twipsToPixels(3500), twipsToPixels(3500))));
        const AutoLabel* heading = k.lblDateKind[g];
        EXPECT_EQ(heading->caption(), QString::fromLatin1(headings[g]));
        EXPECT_EQ(heading->pos(), placeOf(175, 100));
        EXPECT_TRUE(heading->font().bold());
        QRadioButton* all = captioned<QRadioButton>(column, QStringLiteral("All Dates"));
        QRadioButton* range = captioned<QRadioButton>(column, QStringLiteral("Dates Within a Range..."));
        ASSERT_TRUE(all && range);
        EXPECT_EQ(all->pos(), placeOf(145, 450));
        EXPECT_EQ(range->pos(), placeOf(145, 850));
        EXPECT_TRUE(all->isChecked());
        const PictureBox* quick = k.picQuickDates[g];
        EXPECT_EQ(quick->geometry(), QRect(placeOf(100, 1200), QSize(twipsToPixels(3350), twipsToPixels(2000))));
        // The last pick reads almost like the column's "Dates Within a Range...", but it stands in
        // the inner box, and each lookup covers only the direct children of the box it is given.
        const QStringList picks = {"Today", "Last 7 Days", "Last 30 Days", "Within a Range..."};
        for (int i = 0; i < picks.size(); ++i) {
            const QRadioButton* pick = captioned<QRadioButton>(quick, picks[i]);
            ASSERT_TRUE(pick);
            EXPECT_EQ(pick->pos(), placeOf(150, 150 + 300 * i)) << i;
            // Only the first pick, "Today", is chosen, even though none of them can be used yet.
            EXPECT_EQ(pick->isChecked(), i == 0) << i;
            EXPECT_FALSE(pick->isEnabled()) << i;
        }
        const QAbstractButton* accept = captioned(quick, QStringLiteral("Accept Date Values"));
        ASSERT_TRUE(accept);
        // The button's own height is put into the expected rectangle, so only its place and width
        // are fixed here.
        EXPECT_EQ(accept->geometry(), QRect(placeOf(1142, 1470), QSize(twipsToPixels(1700), accept->height())));
        // isHidden asks for the button's own flag, so it does not pass merely because a parent is
        // out of view.
        EXPECT_TRUE(accept->isHidden());
        EXPECT_EQ(k.cmdDateRange[g]->geometry().topLeft(), placeOf(600, 1400));
        EXPECT_TRUE(k.cmdDateRange[g]->isHidden());
        // The first date field ends at 90 + 1300 = 1390, 40 short of the second at 1430. Both keep
        // their places while hidden.
        EXPECT_EQ(k.dtpDateFrom[g]->geometry().topLeft(), placeOf(90, 1100));
        EXPECT_EQ(k.dtpDateTo[g]->geometry().topLeft(), placeOf(1430, 1100));
        EXPECT_EQ(k.dtpDateFrom[g]->width(), twipsToPixels(1300));
        EXPECT_EQ(k.dtpDateTo[g]->width(), twipsToPixels(1300));
        EXPECT_TRUE(k.dtpDateFrom[g]->isHidden());
        EXPECT_TRUE(k.dtpDateTo[g]->isHidden());
    }
}

// The panel's title stands at the top of the first page in 14 points, 10000 by 475.
TEST_F(CriteriaPageContentsTest, TitleAtTheTopOfTheFirstPage) {
    // No tab is clicked: parent, place, size and font can be read whether or not the page is in
    // front.
    const SelectOpsControls& k = open("File Finder");
    const AutoLabel* title = k.lblPanelTitle;
    // The title repeats the menu caption the panel was opened with.
    EXPECT_EQ(title->caption(), QStringLiteral("File Finder"));
    EXPECT_EQ(title->parentWidget(), k.picPage[1].data());
    EXPECT_EQ(title->pos(), placeOf(100, 30));
    EXPECT_EQ(title->size(), QSize(twipsToPixels(10000), twipsToPixels(475)));
    EXPECT_EQ(title->font().pointSizeF(), 14);
}
