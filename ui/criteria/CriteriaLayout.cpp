/*
 * Computes positions and sizes in twips as pure functions: results depend on the arguments alone,
 * with no widget or stored state. Where a small window could make a size negative, a clamp holds
 * it at 0 or 25. Later rectangles are derived from earlier ones, so a changed gap moves what
 * follows.
 */
#include "ui/criteria/CriteriaLayout.h"
#include <algorithm>
#include <cmath>

int CriteriaLayout::size(int twips) { return std::max(0, twips); }

int CriteriaLayout::atLeast25(int twips) { return std::max(25, twips); }

CriteriaLayout::BottomButtons CriteriaLayout::bottomButtons(int workAreaWidth) {
    BottomButtons b;
    b.load = {200, 100, 2950, 400};
    b.save = {3250, 100, 1800, 400};
    int processLeft = (workAreaWidth - 2700) / 2;
    // Save ends at 3250 + 1800 = 5050, so process may not start left of that; it then takes 5150,
    // leaving a gap of 100.
    if (processLeft < 5050) processLeft = 5150;
    b.process = {processLeft, 100, 3000, 400};
    // For an area 10000 wide, process is at 5150 and cancel would be at 7300; 7650 is past that,
    // so cancel goes to 7750.
    int cancelLeft = workAreaWidth - 2700;
    // The cancel button may overlap the process button by up to 500 twips, never more.
    if (processLeft + 2500 > cancelLeft) cancelLeft = processLeft + 2600;
    b.cancel = {cancelLeft, 100, 2500, 400};
    return b;
}

CriteriaLayout::Rect CriteriaLayout::page(const Rect& workArea, int shorterBy) {
    return {workArea.left, workArea.top + kTabRow, size(workArea.width), size(workArea.height - shorterBy)};
}

CriteriaLayout::Rect CriteriaLayout::heading(int pageWidth) { return {150, 150, size(pageWidth - 300), 500}; }

// A page 9000 by 6000 gives a box at 150, 650 sized 8700 by 5200, a margin of 150 at the bottom.
CriteriaLayout::Rect CriteriaLayout::contentBox(int pageWidth, int pageHeight) {
    return {150, 650, size(pageWidth - 300), size(pageHeight - 800)};
}

CriteriaLayout::FolderPage CriteriaLayout::folderPage(int boxWidth, int boxInnerWidth, int boxInnerHeight,
                                                      bool synchronisation, const std::array<int, 5>& boxHeights,
                                                      int commentsHeight) {
    FolderPage f;
    const int height = size(boxInnerHeight);
    f.tree1 = {0, 0, boxWidth > 8000 ? boxWidth / 2 : 5000, height};
    if (!synchronisation) {
        f.comments = {f.tree1.width + 100, 0, atLeast25(boxInnerWidth - (f.tree1.width + 100)), commentsHeight};
        f.deselectLeft = f.comments.left;
        f.deselectTop = 6600;
        return f;
    }
    // Two trees replace one: 5000 becomes 3150, and the second tree starts at 3300.
    f.tree1.width = static_cast<int>(std::lround(f.tree1.width * 0.63));
    f.tree2 = {f.tree1.width + f.tree1.left + 150, 0, f.tree1.width, height};
    const int trees = f.tree2.width + f.tree1.width;
    f.comments = {trees + 250, 0, size(boxInnerWidth - (trees + 100)), commentsHeight};
    f.syncBoxes[0] = {f.comments.left + 100, 3500, 3000, boxHeights[0]};
    for (size_t i = 1; i < f.syncBoxes.size(); ++i) {
        // Stacked by real heights: a first box 500 high puts the next at 3500 + 500 + 100 = 4100.
        const Rect& above = f.syncBoxes[i - 1];
        f.syncBoxes[i] = {above.left, above.top + above.height + 100, i == 4 ? 5000 : 4500, boxHeights[i]};
    }
    f.syncHelp = {f.syncBoxes[4].left + 600, f.syncBoxes[4].top + 500, 2800, 500};
    return f;
}

// note2Width stays 0 unless moved is set, so a caller has to test moved before using it.
CriteriaLayout::TypeGrid CriteriaLayout::typeGrid(int boxWidth, int boxHeight, const Rect& note3, const Rect& grid) {
    TypeGrid t;
    t.note3 = note3;
    t.grid = grid;
    if (boxWidth > 11000) {
        t.moved = true;
        t.note2Width = 4000;
        t.note3 = {7000, 500, boxWidth - 7300, note3.height};
        // The height comes from the grid's top before the move, so it settles on the second pass.
        t.grid = {7000, t.note3.top + t.note3.height + 75, boxWidth - 7300, size(boxHeight - (grid.top + 75))};
    }
    // Only zero or less becomes 25; a width of 10 stays 10, unlike with atLeast25.
    const int width = boxWidth - (t.grid.left + 300);
    t.grid.width = width > 0 ? width : 25;
    return t;
}

int CriteriaLayout::compressedNoteWidth(int boxWidth, int noteLeft) { return atLeast25(boxWidth - (noteLeft + 300)); }

int CriteriaLayout::attributePictureLeft(int boxInnerWidth, int pictureWidth) {
    return atLeast25(boxInnerWidth - (pictureWidth + 300));
}
