#pragma once
#include <array>

// The arithmetic of the criteria panel's layout pass, in twips, apart from any widget: the
// pass reads sizes from the controls, asks these functions and moves the controls. Widths and
// heights that a very small window would make negative are clamped at 0.
namespace CriteriaLayout {
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

// A size that cannot go below 0.
int size(int twips);
// A width the pass keeps at 25 or more.
int atLeast25(int twips);

// The four bottom-bar buttons for the work area's inner width: load and save at fixed places,
// process centred but never left of 5050 (then 5150), cancel at the right unless that would
// put it over the process button.
struct BottomButtons {
    Rect load, save, process, cancel;
};
BottomButtons bottomButtons(int workAreaWidth);

// The height of the tab strip: its one row of tabs, the pages below it.
constexpr int kTabRow = 400;
// A page in the work area below the row of tabs: kTabRow below its top, as wide as the area,
// `shorterBy` less high (400 when placed with the strip, 600 for the page shown when the window
// is resized).
Rect page(const Rect& workArea, int shorterBy);
// The heading of a page and the content box in it, from the page's inner size.
Rect heading(int pageWidth);
Rect contentBox(int pageWidth, int pageHeight);

// The folder page from its content box: the tree (two trees side by side for synchronisation),
// the comments beside them, for synchronisation the five option boxes in a column and the help
// button under them, else the "Deselect All" button under the comments.
struct FolderPage {
    Rect tree1, tree2, comments;
    std::array<Rect, 5> syncBoxes;
    Rect syncHelp;
    int deselectLeft = 0;
    int deselectTop = 0;
};
// `boxHeights` and `commentsHeight` are the controls' current heights, which the pass keeps.
FolderPage folderPage(int boxWidth, int boxInnerWidth, int boxInnerHeight, bool synchronisation,
                      const std::array<int, 5>& boxHeights, int commentsHeight);

// The file-type grid and the notes above it on a pattern page `boxWidth` wide: moved into the
// right-hand part only on a page wider than 11000, the grid's width following the page always.
struct TypeGrid {
    bool moved = false;
    int note2Width = 0;
    Rect note3;
    Rect grid;
};
TypeGrid typeGrid(int boxWidth, int boxHeight, const Rect& note3, const Rect& grid);

// The compressed-files note's width and the attribute picture's left, kept at 25 or more.
int compressedNoteWidth(int boxWidth, int noteLeft);
int attributePictureLeft(int boxInnerWidth, int pictureWidth);
}
