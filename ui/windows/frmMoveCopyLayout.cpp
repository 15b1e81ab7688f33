/*
 * Builds and lays out the move, copy, archive, backup and unzip dialog, all from one shared set of
 * controls measured in twips. DesignForm picks a kind; each kind's design method runs buildCommon
 * first, then places its grids, captions and defaults from the geometry buildCommon left behind.
 * Once DesignForm has cleared m_noResize, resize events pass through to scaleCenter, which refits
 * everything to the window according to m_tag. The splitter handlers share the widths of the two
 * grids between them, and scaleCenter later reads those widths back, so a dragged split survives a
 * resize.
 */
#include "ui/windows/frmMoveCopy.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cSessionOptions.h"
#include "platform/widgets/FolderTreeView.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/GridView.h"
#include "ui/controls/HandPointer.h"
#include "ui/controls/expandSelectedNode.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/ProgressBand.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include "ui/cColWidth.h"
#include "ui/windows/frmBackup.h"
#include "ui/tools/frmTools.h"
#include "ui/controls/ScreenPointer.h"
#include <algorithm>
#include <QCheckBox>
#include <QDateTime>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>

namespace frmMoveCopyLayoutParts {
// Compared as a whole string, both with the kind given to DesignForm and with m_tag in
// scaleCenter, so a changed wording here must be matched wherever the kind is set.
const QString kUnzipKind = QStringLiteral("Select Target Folder for Unzip Operation");
const QString kMcCrLf2 = QStringLiteral("\r\n\r\n");

// Leaves the grid with the tabbed caption row as its sole row. FixedRows comes after AddItem
// because the row count was just set to zero and there would be no row to fix before it. The
// number of tab-separated captions should equal cols.
void mcHeader(GridView* g, const QString& tabbed, int cols) {
    g->Clear();
    g->FixedCols(1);
    g->Rows(0);
    g->Cols(cols);
    g->AddItem(tabbed);
    g->FixedRows(1);
    g->show();
}
}  // namespace frmMoveCopyLayoutParts
using namespace frmMoveCopyLayoutParts;

// Two pending kinds share designMoveCopy with the ordinary one and differ by the mode string. A
// kind that matches none of the names builds nothing, yet still gets the pointer and has resizing
// switched on.
void frmMoveCopy::DesignForm(const QString& kind) {
    if (kind == QLatin1String("MoveCopy")) designMoveCopy(QStringLiteral("NORMAL"));
    else if (kind == QLatin1String("Move Pending")) designMoveCopy(QStringLiteral("MOVE"));
    else if (kind == QLatin1String("Archive Pending")) designMoveCopy(QStringLiteral("ARCHIVE"));
    else if (kind == kUnzipKind) designUnZipTarget();
    else if (kind == QLatin1String("Backup")) designBackup();
    HandPointer::SetPointer(this);
    // Cleared last, so that resize events arriving while the controls are still being built are
    // ignored by resizeEvent.
    m_noResize = false;
}

// The regions every kind builds; the kinds differ in what they show afterwards.
void frmMoveCopy::buildCommon(bool unzip) {
    // The fonts are set before the title is measured below; measured earlier, the title's width
    // would belong to another font.
    for (int i : {0, 2, 6}) Label[i]->setPointSize(16);
    if (unzip) Label[0]->setPointSize(14);
    // The title at our fonts is wider than designed: it takes its caption's width and a margin, so
    // it is not widened past the window's edge; the tree below takes the same width.
    const QString title = QStringLiteral("Select Target Location");
    const int titleWidth = std::max(unzip ? 3500 : 3100, pixelsToTwips(Label[0]->fontMetrics().horizontalAdvance(title) + 16));
    moveTw(Label[0], 0, 405, titleWidth, 400);
    Label[0]->Caption(title);
    Label[0]->setAlignment(Qt::AlignCenter);
    Label[0]->show();
    // The tree copies the title's width, and scaleCenter does the same on later resizes, so the
    // title decides how wide the left side is.
    moveTw(ex, 90, 805, widthTw(Label[0]), unzip ? 4100 : 4500);
    ex->show();
    moveTw(pic[3], leftTw(ex) + widthTw(ex) + 90, topTw(ex), qMax(100, pixelsToTwips(width()) - (leftTw(ex) + widthTw(ex))), heightTw(ex));
    pic[3]->show();
    if (unzip) {
        // No picture: the banner keeps the empty picture box's size, which places the function
        // panel and the existing-files grid.
        moveTw(pic[2], 0, 0, 1260, 1020);
    } else {
        moveTw(pic[2], 0, 0, 1530, 1560);  // the banner picture's 102 x 104 pixels
        pic[2]->setAutoSize(true);
        pic[2]->setPicture(resourcePicture(QStringLiteral("MoveCopy")));
    }
    // Panels wear the session colours; the banner, the function panel and the two hidden
    // panels have a single border (the unzip kind's hidden banner and function panel none).
    const cSessionOptions* options = ProcessContext::sessionOptions();
    // These fallback colours serve when there are no session options, so the form can be built
    // without a session.
    const QColor back = VbColor::toColor(options ? options->backgroundRGB() : 0xCBF0F5);
    const QColor text = VbColor::toColor(options ? options->standardTextColor() : 0);
    for (int i : {1, 2, 4, 5, 6})
        if (!unzip || (i != 1 && i != 2)) pic[i]->setBorderStyle(1);
    for (int i : {1, 6})
        if (!unzip || i != 1) VbColor::setForeColor(pic[i], text);
    for (QWidget* w : {static_cast<QWidget*>(Opt[4]), static_cast<QWidget*>(Opt[5]), static_cast<QWidget*>(Opt[6]), static_cast<QWidget*>(Opt[7]),
                       static_cast<QWidget*>(Opt[8]), static_cast<QWidget*>(Opt[9]), static_cast<QWidget*>(Check1[2])}) {
        VbColor::setBackColor(w, back);
        VbColor::setForeColor(w, text);
    }
    for (int i : {1, 3, 5, 7, 8, 9}) Label[i]->setPointSize(10);
    for (int i : {1, 3, 7, 8, 9}) Label[i]->setBold(true);
    // The function panel hangs on the banner's size. With a 1530 wide banner it starts at 1620 and
    // ends at 3320; in the unzip kind, with 1260, it runs from 1350 to 3050. Grids and splitter
    // are placed from that right edge, even in kinds that hide both panels.
    moveTw(pic[1], leftTw(pic[2]) + widthTw(pic[2]) + 90, 0, 1700, heightTw(pic[2]));
    moveTw(Label[1], 0, 75, 1700, 300);
    Label[1]->Caption(QStringLiteral("Function"));
    Label[1]->setAlignment(Qt::AlignCenter);
    Label[1]->show();
    // The three choices stand 330 apart, at tops 375, 705 and 1035.
    for (int i = 1; i <= 3; ++i) {
        moveTw(Opt[i], 150, 375 + (i - 1) * 330, 1300, 300);
        Opt[i]->show();
    }
    Label[3]->Caption(QStringLiteral("Existing Files"));
    Label[3]->setAlignment(Qt::AlignCenter);
    Label[3]->setBold(true);
    Label[3]->show();
    Label[2]->Caption(QStringLiteral("Selected Files"));
    Label[2]->setAlignment(Qt::AlignCenter);
    // The heading starts right of the function panel, at 3050 + 490 = 3540 in the unzip kind. The
    // floor of 100 keeps its width positive in a narrow window.
    moveTw(Label[2], leftTw(pic[1]) + widthTw(pic[1]) + (unzip ? 490 : 90), 405,
           qMax(100, pixelsToTwips(width()) - (leftTw(pic[1]) + widthTw(pic[1]) + 680)), 400);
    Label[2]->show();
    CommandCtl[1]->Caption(QStringLiteral("Cancel Operation"));
    CommandCtl[2]->Caption(QStringLiteral("Create New Folder"));
    CommandCtl[2]->setToolTip(QStringLiteral("Create New Folder at the Currently Selected Location"));
    // All three buttons get the same left and top here; scaleCenter spreads them out, so this step
    // matters for their sizes and for showing them.
    for (int i = 0; i <= 2; ++i) {
        moveTw(CommandCtl[i], 200, topTw(ex) + heightTw(ex) + 100, i == 2 ? 1600 : 2500, 400);
        CommandCtl[i]->show();
    }
    Check1[0]->setToolTip(StringTable::text(463));
    Check1[1]->setText(QStringLiteral("Delete Files After Archiving"));
    Check1[1]->setToolTip(StringTable::text(464));
    Label[5]->setWordWrap(true);
    Label[5]->show();
    // The collision panel, hidden until a run meets an existing target.
    Label[6]->setWordWrap(true);
    Label[6]->show();
    moveTw(pic[5], 300, 900, 6000, 2500);
    pic[5]->show();
    const char* const captions[] = {"ByPass the File", "Overwrite Existing File", "ByPass All Existing Files", "Overwrite All Existing Files",
                                    "Apply Unique Suffix to File Names", "Undo Operation on Files Already Processed"};
    // Opt[4] takes the first caption, hence the i - 4. Tops run from 200 to 2150 in steps of 390,
    // so the last choice ends at 2450, within the frame's height of 2500.
    for (int i = 4; i <= 9; ++i) {
        Opt[i]->setText(QLatin1String(captions[i - 4]));
        moveTw(Opt[i], 200, 200 + (i - 4) * 390, i <= 5 ? 5000 : 4000, 300);
        // Unzip offers just bypass all, overwrite all and undo; designUnZipTarget later gives the
        // last one its own caption.
        Opt[i]->setVisible(!unzip || i == 6 || i == 7 || i == 9);
    }
    if (unzip) {
        // The unzip kind's three choices stand at their own places in the frame.
        moveTw(Opt[6], 200, 700);
        // With Opt[6] at 700 and 300 high, this lands at 1090 and ends at 1390, clear of Opt[9] at
        // 1500.
        moveTw(Opt[7], 200, topTw(Opt[6]) + heightTw(Opt[6]) + 90);
        moveTw(Opt[9], 200, 1500);
        // The panel must have its size before the message and the button below are placed, since
        // both are computed from its inner width.
        moveTw(pic[4], leftTw(pic[4]), topTw(pic[4]), 6400, 4500);
        // Its message goes over the panel's inner width less 200, as high as its wrapped lines.
        moveTw(Label[6], 100, 100, pixelsToTwips(pic[4]->innerSize().width()) - 200);
        Label[6]->AutoSize(true);
    }
    CommandCtl[3]->Caption(QStringLiteral("Select Option"));
    moveTw(CommandCtl[3], 2500, 3700, 1700, 400);
    // The unzip kind's panel has its size already: the button stands half of its inner width less
    // 2500 from its left, 300 below the frame.
    if (unzip)
        moveTw(CommandCtl[3], (pixelsToTwips(pic[4]->innerSize().width()) - 2500) / 2, topTw(pic[5]) + heightTw(pic[5]) + 300, 1700, 400);
    CommandCtl[3]->show();
    // The archive-name panel.
    moveTw(pic[6], 3900, 150, 6400, 4500);
    // The text sizes itself downward, from its top, and the rows below follow its bottom.
    Label[7]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label[7]->WordWrap(true);
    Label[7]->AutoSize(true);
    moveTw(Label[7], 90, 90, 6220);
    // The target folder is read once, at this moment. If the caption is set again for another
    // folder, placeArchiveNameRows has to run afterwards, because the text may wrap to a different
    // height.
    Label[7]->Caption(StringTable::text(162) + kMcCrLf2 + QStringLiteral("Target: ") + m_selectedTargetFolder + kMcCrLf2 + StringTable::text(161));
    Label[7]->show();
    Label[8]->Caption(QStringLiteral("File Name: "));
    Label[9]->Caption(QStringLiteral("Password: "));
    for (int i : {8, 9}) Label[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TextCtl[0]->setText(QStringLiteral("Archive.zip"));
    TextCtl[1]->setEchoMode(QLineEdit::Password);
    Check1[2]->setText(QStringLiteral("Password Protect Archive File"));
    CommandCtl[4]->Caption(QStringLiteral("Proceed"));
    CommandCtl[5]->Caption(QStringLiteral("Cancel"));
    // The width given here is kept: placeArchiveNameRows reads it back and sets the position and
    // height itself.
    moveTw(TextCtl[0], 1475, 1880, 1800, 300);
    placeArchiveNameRows();
    for (QWidget* w : {static_cast<QWidget*>(Label[8]), static_cast<QWidget*>(Label[9]), static_cast<QWidget*>(TextCtl[0]),
                       static_cast<QWidget*>(TextCtl[1]), static_cast<QWidget*>(Check1[2]), static_cast<QWidget*>(CommandCtl[4]),
                       static_cast<QWidget*>(CommandCtl[5])})
        w->show();
}

// The rows under the archive-name text, from its bottom as it is now wrapped; the panel grows
// down to hold them where a long target folder takes more lines.
void frmMoveCopy::placeArchiveNameRows() {
    auto bottom = [](const QWidget* w) { return topTw(w) + heightTw(w); };
    auto right = [](const QWidget* w) { return leftTw(w) + widthTw(w); };
    moveTw(Label[8], 200, bottom(Label[7]) + 290, 1200, 300);
    moveTw(Label[9], 200, bottom(Label[8]) + 290, 1200, 300);
    moveTw(TextCtl[0], right(Label[8]) + 75, topTw(Label[8]), widthTw(TextCtl[0]), 300);
    moveTw(TextCtl[1], right(Label[9]) + 75, topTw(Label[9]), 1800, 300);
    moveTw(Check1[2], right(TextCtl[0]) + 200, topTw(Label[8]), 2100, 500);
    moveTw(CommandCtl[4], leftTw(TextCtl[0]), bottom(TextCtl[1]) + 200, 900, 400);
    moveTw(CommandCtl[5], right(CommandCtl[4]) + 150, topTw(CommandCtl[4]), 900, 400);
    // The panel is never lower than 4500. The buttons end 1780 below the text, so with the 200
    // margin the panel starts to grow once the text's bottom passes 2520, and it shrinks back when
    // the text gets shorter.
    moveTw(pic[6], leftTw(pic[6]), topTw(pic[6]), widthTw(pic[6]), std::max(4500, bottom(CommandCtl[4]) + 200));
}

// The target folder tree opens at the default folder, expanded there when the options say so.
void frmMoveCopy::startTree() {
    const cSessionOptions* o = ProcessContext::sessionOptions();
    // Without session options there is no default folder to open, so the tree starts at the root,
    // unexpanded.
    if (!o) {
        ex->selectFolder(QStringLiteral("/"));
        return;
    }
    ex->selectFolder(o->defaultFolderPath());
    if (o->folderexpanded()) expandSelectedNode(ex, o->defaultFolderPath());
}

// Expects NORMAL, MOVE or ARCHIVE; whatever is neither of the first two gets the archive captions.
// The pending modes hide the banner and the function panel and start the existing files at the
// top.
void frmMoveCopy::designMoveCopy(const QString& mode) {
    Proc p(trace(QStringLiteral("designMoveCopy")));
    const bool normal = mode == QLatin1String("NORMAL");
    setWindowTitle(normal ? QStringLiteral("Move, Copy, or Archive Files")
                          : mode == QLatin1String("MOVE") ? QStringLiteral("Move Pending Delete Files") : QStringLiteral("Archive Pending Delete Files"));
    // Deleting the sources after archiving is on by default.
    Check1[1]->setChecked(true);
    buildCommon(false);
    pic[2]->setVisible(normal);
    pic[1]->setVisible(normal);
    // In normal mode the heading follows the function panel: with a 1560 high banner it stands at
    // 1650 and the grid at 2040. In the pending modes they stand at 90 and 480, while the hidden
    // panels still supply the width, 1530 + 1700 + 90 = 3320.
    moveTw(Label[3], 0, normal ? topTw(pic[1]) + heightTw(pic[1]) + 90 : 90, widthTw(pic[2]) + widthTw(pic[1]) + 90, 300);
    moveTw(Grid[1], 0, topTw(Label[3]) + 390, widthTw(pic[1]) + widthTw(pic[2]) + 90, qMax(300, heightTw(pic[3]) - 480));
    mcHeader(Grid[1], QStringLiteral("#\tFile Name\tSize\tFile Type\tModified\tAccessed\tCreated\tAttributes"), 8);
    cColWidth().SetColWidths(*Grid[1]);
    moveTw(QSplitBar, leftTw(pic[1]) + widthTw(pic[1]), 0, 90, heightTw(pic[3]));
    QSplitBar->show();
    // Of the 180 taken off, 90 is the splitter's width and 90 a margin at the right.
    moveTw(Grid[0], leftTw(QSplitBar) + 90, 0, qMax(100, widthTw(pic[3]) - (leftTw(QSplitBar) + 180)), heightTw(ex));
    mcHeader(Grid[0], QStringLiteral("#\tFile Name\tFolder Path\tSize\tFile Type\tModified\tAccessed\tCreated\tAttributes\tNot Shown"), 10);
    startTree();
    // The callback may be unset, in which case the grid shows its header alone. It has to run
    // after mcHeader, which clears the grid.
    if (mainServices().selectedFilesToGrid) mainServices().selectedFilesToGrid(*Grid[0]);
    // Column 9, counted from zero, is the tenth one, headed Not Shown.
    Grid[0]->ColHidden(9, true);
    CommandCtl[0]->Caption(normal ? QStringLiteral("Process File Copy")
                                  : mode == QLatin1String("MOVE") ? QStringLiteral("Process Move Files") : QStringLiteral("Process Archive Files"));
    Check1[0]->setText(QStringLiteral("Retain Source Path Information"));
    Check1[0]->show();
    Label[5]->Caption(StringTable::text(normal ? 465 : mode == QLatin1String("MOVE") ? 466 : 467));
    if (normal) {
        Opt[1]->setText(QStringLiteral("Copy"));
        Opt[2]->setText(QStringLiteral("Move"));
        Opt[3]->setText(QStringLiteral("Archive (Zip)"));
        Opt[1]->setChecked(true);
        // In Qt, setChecked does not emit clicked, so the handler is called directly to bring the
        // form into line with the preset choice.
        Opt_Click(1);
    }
    ex->setEnabled(true);
    QlblProgramStatus->Caption(QStringLiteral("Ready for Operations"));
}

// Needs backupSource to have been called beforehand if the file grid is to be filled.
void frmMoveCopy::designBackup() {
    Proc p(trace(QStringLiteral("designBackup")));
    setWindowTitle(QStringLiteral("Process Zipped Backup"));
    Check1[1]->setChecked(true);
    buildCommon(false);
    // The function panel takes no room in the heights here: the heading stands at 90 and the grid
    // at 480, as in the pending modes. Banner and panel still define the column's width.
    moveTw(Label[3], 0, 90, widthTw(pic[2]) + widthTw(pic[1]) + 90, 300);
    moveTw(Grid[1], 0, 480, widthTw(pic[1]) + widthTw(pic[2]) + 90, qMax(300, heightTw(pic[3]) - 450));
    mcHeader(Grid[1], QStringLiteral("#\tFile Name"), 2);
    cColWidth().SetColWidths(*Grid[1]);
    moveTw(QSplitBar, leftTw(pic[1]) + widthTw(pic[1]), 0, 90, heightTw(pic[3]));
    QSplitBar->show();
    moveTw(Grid[0], leftTw(QSplitBar) + 90, 0, qMax(100, widthTw(pic[3]) - (leftTw(QSplitBar) + 180)), heightTw(ex));
    Grid[0]->show();
    // No header is built for this grid here, unlike in designMoveCopy; filling it is left wholly
    // to the backup window, and without one this step is skipped.
    if (m_backup) m_backup->fillKeysArray(Grid[0]);
    startTree();
    CommandCtl[0]->Caption(QStringLiteral("Process Backup"));
    Check1[0]->setText(QStringLiteral("Retain Source Path Information"));
    // Checked and then hidden: a backup retains source paths and the user is given no box to
    // change that.
    Check1[0]->setChecked(true);
    Check1[0]->hide();
    Label[5]->setPointSize(8);
    // The stamp is appended to what m_backupName already holds, so this should run once per name.
    // Hours are on the 24-hour clock, so seven past two in the afternoon ends in 1407. The caption
    // below shows the name and therefore comes after.
    m_backupName += Clock::now().toString(QStringLiteral("yyyyMMdd_HHmm")) + QStringLiteral(".ZIP");
    Label[5]->Caption(QStringLiteral("Choose the Target Location and Press the Process Backup Button. All Selected files will be processed to the "
                                     "target location using the name: ") +
                      m_backupName);
    ex->setEnabled(true);
    QlblProgramStatus->Caption(QStringLiteral("Ready for Operations"));
}

// Both panels are hidden but keep their geometry, which gives the left column its width of 1260 +
// 1700 + 90 = 3050.
void frmMoveCopy::designUnZipTarget() {
    Proc p(trace(QStringLiteral("designUnZipTarget")));
    buildCommon(true);
    pic[2]->hide();
    pic[1]->hide();
    moveTw(Label[3], 0, 0, 1500, 300);
    // The grid sits directly under the 300 high heading and takes the rest of the panel, the same
    // split scaleCenter uses for this kind.
    moveTw(Grid[1], 0, 300, widthTw(pic[1]) + widthTw(pic[2]) + 90, qMax(300, heightTw(pic[3]) - 300));
    mcHeader(Grid[1], QStringLiteral("#\tFile Name\tSize\tFile Type\tModified\tAccessed\tCreated\tAttributes"), 8);
    moveTw(QSplitBar, leftTw(pic[1]) + widthTw(pic[1]), 0, 90, heightTw(pic[3]));
    moveTw(Grid[0], leftTw(QSplitBar) + 90, 0, qMax(100, widthTw(pic[3]) - (leftTw(QSplitBar) + 180)), heightTw(ex));
    Grid[0]->FixedCols(1);
    Grid[0]->Rows(0);
    Grid[0]->show();
    startTree();
    CommandCtl[0]->Caption(QStringLiteral("Process Unzip"));
    Check1[0]->setText(QStringLiteral("Use Zipped Path Information"));
    Check1[0]->setChecked(true);
    Check1[0]->show();
    Label[5]->Caption(StringTable::text(465));
    // Replaces the undo caption from buildCommon, so it must come after that call.
    Opt[9]->setText(QStringLiteral("Cancel Unzip Operation"));
    Opt[7]->setChecked(true);
    // Overwriting all existing files is the preset; as setChecked emits no clicked signal, the
    // handler is called by hand.
    Opt_Click(7);
    ex->setEnabled(true);
    loadDZipInfo();
    QlblProgramStatus->Caption(QStringLiteral("Ready for Operations"));
}

void frmMoveCopy::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Nothing is laid out while the form is being designed, is closing, or the program is exiting.
    if (m_closing || m_noResize || AppState::exitFlag) return;
    // The bands go first because scaleCenter compares the button row with the top of the bottom
    // band.
    m_bands.layOut();
    // The progress bar wears the session's colours and band picture, as the other dialogs' bars do.
    ProgressBand::dress(ProgressBar, frmTools::bandPicture());
    scaleCenter();
}

// Refits the form from top to bottom; most steps read positions set a few lines earlier, so they
// can't be reordered freely. An empty m_tag means no kind has been set yet and nothing is moved.
void frmMoveCopy::scaleCenter() {
    if (m_tag.isEmpty() || AppState::exitFlag) return;
    const int w = pixelsToTwips(width()), h = pixelsToTwips(height());
    // A window too low for a tree keeps the last placement.
    if (h - 2550 <= 0) return;
    // The 2550 covers the 805 above the tree and 1745 below it for check boxes, buttons and band.
    // A window 9000 high gets a tree of 6450, ending at 7255.
    moveTw(ex, leftTw(ex), topTw(ex), widthTw(Label[0]), h - 2550);
    // When no room is left beside the tree, moveTw is handed -1 in place of a zero or negative
    // width.
    if (w - (leftTw(ex) + widthTw(ex) + 90) > 0) moveTw(pic[3], leftTw(pic[3]), topTw(pic[3]), w - (leftTw(ex) + widthTw(ex) + 90), heightTw(ex));
    else moveTw(pic[3], leftTw(pic[3]), topTw(pic[3]), -1, heightTw(ex));
    const int ph = heightTw(pic[3]);
    // Splitter and drag line follow the right edge of Grid[1], so that grid's width is what
    // remembers where the user put the split.
    moveTw(QSplitBar, leftTw(Grid[1]) + widthTw(Grid[1]), 0, 90, ph);
    moveTw(QDragLine, leftTw(Grid[1]) + widthTw(Grid[1]), 0, 90, ph);
    if (widthTw(pic[3]) - (leftTw(Grid[0]) + 90) > 0) moveTw(Grid[0], leftTw(Grid[0]), topTw(Grid[0]), widthTw(pic[3]) - (leftTw(Grid[0]) + 90), ph);
    if (ph - (heightTw(pic[1]) + heightTw(Label[3]) + 180) > 0) {
        // Stays at -1 for an unknown tag, and the grid is then left alone. With a panel 6450 high,
        // a function panel of 1560 and a heading of 300, MoveCopy gives 4410, the pending kinds
        // and backup 5970, and unzip 6150.
        int gh = -1;
        if (m_tag == QLatin1String("MoveCopy")) gh = ph - (heightTw(pic[1]) + heightTw(Label[3]) + 180);
        else if (m_tag == QLatin1String("Move Pending") || m_tag == QLatin1String("Archive Pending") || m_tag == QLatin1String("Backup"))
            gh = ph - (heightTw(Label[3]) + 180);
        else if (m_tag == kUnzipKind) gh = ph - heightTw(Label[3]);
        if (gh > 0) moveTw(Grid[1], leftTw(Grid[1]), topTw(Grid[1]), -1, gh);
    }
    moveTw(Check1[0], 200, topTw(ex) + heightTw(ex) + 100, 2900, 300);
    moveTw(Check1[1], 200, topTw(Check1[0]) + heightTw(Check1[0]) + 100, 2500, 300);
    const int panelBottom = topTw(pic[3]) + ph;
    moveTw(CommandCtl[0], (w - widthTw(CommandCtl[0])) / 2, panelBottom + 760);
    // If the centred button would come within the space of Cancel at the right, it goes to the
    // left edge instead. With both buttons 2500 wide this happens in windows narrower than 7900.
    if (leftTw(CommandCtl[0]) + widthTw(CommandCtl[0]) > w - (widthTw(CommandCtl[1]) + 200)) moveTw(CommandCtl[0], 100, topTw(CommandCtl[0]));
    // Takes its top from the process button, which must already be placed.
    moveTw(CommandCtl[1], w - (widthTw(CommandCtl[1]) + 200), topTw(CommandCtl[0]));
    moveTw(CommandCtl[2], leftTw(Check1[0]) + widthTw(Check1[0]) + 500, topTw(Check1[0]));
    // The bar shares its place with the Create New Folder button, and each layout pass hides it
    // again.
    moveTw(ProgressBar, leftTw(CommandCtl[2]), topTw(CommandCtl[2]), w - (leftTw(CommandCtl[2]) + 200) > 0 ? w - (leftTw(CommandCtl[2]) + 200) : -1, 300);
    ProgressBar->hide();
    bool show = w - (leftTw(Label[5]) + 500) > 0;
    if (show) {
        const int left = leftTw(CommandCtl[2]) + widthTw(CommandCtl[2]) + 500;
        // The label starts 500 after the folder button and keeps 500 free at the right. With that
        // button at 3600 and 1600 wide, the label starts at 5700 and is 5800 wide in a window of
        // 12000.
        const int labelWidth = qMax(0, w - (left + 500));
        moveTw(Label[5], left, panelBottom + 100, labelWidth, 600);
        // The label is as high as its wrapped lines. Our fonts wrap it to more lines than the
        // form was drawn for: where they reach the button row, the row moves down under them
        // while it stays above the bottom band; else the label is hidden, as where it has no room.
        const int lines = pixelsToTwips(Label[5]->heightForWidth(Label[5]->width()));
        const int bottom = topTw(Label[5]) + lines;
        // The text starts 100 below the panel and the buttons 760 below it, so the row has to move
        // once the text is higher than 660.
        if (labelWidth > 0 && bottom > topTw(CommandCtl[0]) &&
            bottom + qMax(heightTw(CommandCtl[0]), heightTw(CommandCtl[1])) <= pixelsToTwips(QgoldBottom->y())) {
            moveTw(CommandCtl[0], leftTw(CommandCtl[0]), bottom);
            moveTw(CommandCtl[1], leftTw(CommandCtl[1]), bottom);
        }
        show = labelWidth > 0 && topTw(CommandCtl[0]) >= bottom;
        if (show) moveTw(Label[5], left, panelBottom + 100, labelWidth, lines);
        // Checked again in pixels against the height the label really received, since converting
        // to twips and back can round it below what the text needs.
        show = show && Label[5]->heightForWidth(Label[5]->width()) <= Label[5]->height();
    }
    // While an operation is busy the label's visibility is left as it is, and an empty label is
    // never switched on here.
    if (!Label[5]->Caption().isEmpty() && !m_busy) Label[5]->setVisible(show);
    // The selected-files heading is placed from the right-hand panel's coordinates though it lies on
    // the window: it ends inside the window.
    if (Label[2]->geometry().right() >= width() && Label[2]->x() < width())
        Label[2]->resize(width() - Label[2]->x(), Label[2]->height());
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

// x is an offset from the splitter's left edge, in twips. Just the drag line moves during a drag;
// the grids are resized on release.
void frmMoveCopy::splitMouseDown(int x) {
    m_splitDragging = true;
    QDragLine->show();
    QDragLine->raise();
    moveTw(QDragLine, leftTw(QSplitBar) + x, 0, 90, heightTw(Grid[0]));
}

void frmMoveCopy::splitMouseMove(int x) {
    if (!m_splitDragging) return;
    const int p = leftTw(QSplitBar) + x;
    const int inner = widthTw(pic[3]);
    // Left of 90 the line jumps back to the splitter's present place, and at the right it stops 90
    // short of the edge. In a panel 9000 wide, a position of 60 returns to the splitter and 8950
    // becomes 8910.
    moveTw(QDragLine, p < 90 ? leftTw(QSplitBar) : p > inner - 90 ? inner - 90 : p, 0);
}

void frmMoveCopy::splitMouseUp() {
    m_splitDragging = false;
    // Applies the drag line's position to the splitter and both grids, so the line has to be in
    // place before this is called.
    auto adjust = [this] {
        const int inner = widthTw(pic[3]);
        if (leftTw(QSplitBar) + widthTw(QSplitBar) > inner) return;
        moveTw(QSplitBar, leftTw(QDragLine), topTw(QSplitBar));
        moveTw(Grid[1], leftTw(Grid[1]), topTw(Grid[1]), leftTw(QSplitBar));
        const int left = leftTw(QSplitBar) + 90;
        // With the splitter at 4000 in a panel 9000 wide, Grid[1] becomes 4000 wide and Grid[0]
        // starts at 4090 with 4910. Past the edge a token width of 10 avoids a negative one.
        moveTw(Grid[0], left, topTw(Grid[1]), left > inner ? 10 : inner - left);
        QDragLine->hide();
    };
    adjust();
    moveTw(Grid[0], leftTw(Grid[0]), topTw(pic[2]));
    const int edge = leftTw(pic[1]) + widthTw(pic[1]);
    // The left column may not become narrower than the function panel's right edge. With that edge
    // at 3320, a release at 2000 puts the splitter back to 3320 and the grids are fitted a second
    // time.
    if (edge > leftTw(QSplitBar)) {
        moveTw(QDragLine, edge, topTw(QDragLine));
        moveTw(QSplitBar, edge, topTw(QSplitBar));
        adjust();
    }
    if (Grid[1]->isVisible()) Grid[1]->setFocus();
}

// Keeps the pointer for designBackup, so it must be set before DesignForm runs the Backup kind.
// Null is accepted and leaves the grid unfilled.
void frmMoveCopy::backupSource(frmBackup* window) { m_backup = window; }
