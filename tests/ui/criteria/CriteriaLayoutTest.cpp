#include "ui/criteria/CriteriaLayout.h"
#include <gtest/gtest.h>

using CriteriaLayout::Rect;

// The bottom bar by work-area width: the process button never left of 5050 (then 5150), the
// cancel button moved right when it would cover the process button by more than 500.
TEST(CriteriaLayout, BottomButtonsByWorkAreaWidth) {
    struct Case {
        int width, processLeft, cancelLeft;
    };
    for (const Case& c : {Case{12800, 5050, 10100}, Case{12700, 5150, 10000}, Case{10000, 5150, 7750}, Case{20000, 8650, 17300}}) {
        SCOPED_TRACE(c.width);
        const CriteriaLayout::BottomButtons b = CriteriaLayout::bottomButtons(c.width);
        EXPECT_EQ(b.process, (Rect{c.processLeft, 100, 3000, 400}));
        EXPECT_EQ(b.cancel, (Rect{c.cancelLeft, 100, 2500, 400}));
        EXPECT_EQ(b.load, (Rect{200, 100, 2950, 400}));
        EXPECT_EQ(b.save, (Rect{3250, 100, 1800, 400}));
    }
}

// Pages hang 400 below the work area's top, under the row of tabs; the page shown on a resize is
// 200 shorter than after a tab click; boxes and headings follow the page, never below 0 on a tiny
// window.
TEST(CriteriaLayout, PagesHeadingsAndContentBoxes) {
    const Rect area{0, 0, 12000, 6000};
    EXPECT_EQ(CriteriaLayout::page(area, 400), (Rect{0, 400, 12000, 5600}));
    EXPECT_EQ(CriteriaLayout::page(area, 400).height - CriteriaLayout::page(area, 600).height, 200);
    EXPECT_EQ(CriteriaLayout::heading(12000), (Rect{150, 150, 11700, 500}));
    EXPECT_EQ(CriteriaLayout::contentBox(12000, 5600), (Rect{150, 650, 11700, 4800}));
    EXPECT_EQ(CriteriaLayout::page({0, 0, 100, 300}, 400), (Rect{0, 400, 100, 0}));
    EXPECT_EQ(CriteriaLayout::contentBox(200, 500), (Rect{150, 650, 0, 0}));
    EXPECT_EQ(CriteriaLayout::heading(100).width, 0);
}

// One tree: 5000 wide up to a panel of 8000, half the panel beyond; the comments beside it,
// never narrower than 25, and "Deselect All" under them.
TEST(CriteriaLayout, FolderPageWithOneTree) {
    struct Case {
        int width, tree, commentsWidth;
    };
    for (const Case& c : {Case{8000, 5000, 2900}, Case{8001, 4000, 3901}, Case{5050, 5000, 25}}) {
        SCOPED_TRACE(c.width);
        const auto f = CriteriaLayout::folderPage(c.width, c.width, 4000, false, {}, 700);
        EXPECT_EQ(f.tree1, (Rect{0, 0, c.tree, 4000}));
        EXPECT_EQ(f.comments, (Rect{c.tree + 100, 0, c.commentsWidth, 700}));
        EXPECT_EQ(f.deselectLeft, c.tree + 100);
        EXPECT_EQ(f.deselectTop, 6600);
    }
}

// Synchronisation on a panel 10000 wide: two trees of 3150 with a gap of 150, the comments at
// 6550, the five boxes in a column 100 apart, the help button under the last.
TEST(CriteriaLayout, FolderPageForSynchronisation) {
    const auto f = CriteriaLayout::folderPage(10000, 10000, 5000, true, {300, 300, 300, 300, 300}, 900);
    EXPECT_EQ(f.tree1, (Rect{0, 0, 3150, 5000}));
    EXPECT_EQ(f.tree2, (Rect{3300, 0, 3150, 5000}));
    EXPECT_EQ(f.comments, (Rect{6550, 0, 3600, 900}));
    EXPECT_EQ(f.syncBoxes[0], (Rect{6650, 3500, 3000, 300}));
    EXPECT_EQ(f.syncBoxes[1], (Rect{6650, 3900, 4500, 300}));
    EXPECT_EQ(f.syncBoxes[4], (Rect{6650, 5100, 5000, 300}));
    EXPECT_EQ(f.syncHelp, (Rect{7250, 5600, 2800, 500}));
}

// The type grid moves right only on a page wider than 11000; its width follows the page
// always and is 25 only when the page leaves it nothing.
TEST(CriteriaLayout, TypeGridByPageWidth) {
    const Rect note{4500, 1800, 4300, 600};
    const Rect grid{4500, 2410, 4100, 1500};
    const auto narrow = CriteriaLayout::typeGrid(11000, 4000, note, grid);
    EXPECT_FALSE(narrow.moved);
    EXPECT_EQ(narrow.note3, note);
    EXPECT_EQ(narrow.grid, (Rect{4500, 2410, 6200, 1500}));
    const auto wide = CriteriaLayout::typeGrid(11001, 4000, note, grid);
    EXPECT_TRUE(wide.moved);
    EXPECT_EQ(wide.note2Width, 4000);
    EXPECT_EQ(wide.note3, (Rect{7000, 500, 3701, 600}));
    EXPECT_EQ(wide.grid, (Rect{7000, 1175, 3701, 4000 - (2410 + 75)}));
    EXPECT_EQ(CriteriaLayout::typeGrid(4700, 4000, note, grid).grid.width, 25);
    EXPECT_EQ(CriteriaLayout::typeGrid(4810, 4000, note, grid).grid.width, 10);
}

// The compressed-files note and the attribute picture keep 25 at least.
TEST(CriteriaLayout, NoteWidthAndPictureLeftKeepTwentyFive) {
    EXPECT_EQ(CriteriaLayout::compressedNoteWidth(8000, 200), 7500);
    EXPECT_EQ(CriteriaLayout::compressedNoteWidth(500, 200), 25);
    EXPECT_EQ(CriteriaLayout::attributePictureLeft(9000, 3000), 5700);
    EXPECT_EQ(CriteriaLayout::attributePictureLeft(3310, 3000), 25);
}
