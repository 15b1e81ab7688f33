// The duplicate tools panel: opening a tool, its texts and control states, the drive discovery
// of "Delete From Drive", the five layouts, and closing the panel with the full set list back.
#include "panes/cDuplicates.h"
#include "core/AppState.h"
#include "core/EntryText.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cFormUtil.h"
#include "core/cString.h"
#include "search/cDups.h"
#include "ui/controls/AutoLabel.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include <algorithm>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace cDuplicatesToolsDetail {

// Ends each paragraph of the panel's texts, leaving a blank line before the next one.
const QString kTwoBreaks = QStringLiteral("\n\n");

// A label given a place and width takes the height of its wrapped text at that width; a panel
// narrower than the margins gives a width of 0, never a negative one.
void placeLabel(AutoLabel* label, int left, int top, int width = -1) {
    if (!label) return;
    moveTw(label, left, top, width < 0 ? widthTw(label) : std::max(0, width));
    // Fitting comes after the move because the height of wrapped text depends on the new width.
    // The layouts then read that height through bottomTw to place the next control.
    if (label->AutoSize()) label->fit();
}

// Edges in twips, the unit of all the layouts below: a top of 100 and a height of 250 give a
// bottom of 350.
int bottomTw(const QWidget* w) { return topTw(w) + heightTw(w); }
int rightTw(const QWidget* w) { return leftTw(w) + widthTw(w); }

}  // namespace cDuplicatesToolsDetail
using namespace cDuplicatesToolsDetail;

// Gives each setup an empty panel to start from. Button 3, which closes the tools, is hidden as
// well, so every setup has to show it again.
void cDuplicates::hideAllDupTools() {
    for (int b : {2, 3, 4, 5, 6, 7, 8, 10})
        if (QPushButton* button = toolButton(b)) button->hide();
    for (int l = 8; l <= 11; ++l)
        if (AutoLabel* label = toolLabel(l)) label->hide();
    for (QRadioButton* o : m_dateOptions)
        if (o) o->hide();
    if (m_drives) m_drives->hide();
}

// Shared start of the five setups. The caption is more than a heading: showDupTools and layoutTool
// read it back to know which tool is open, so it must equal the texts they compare. The string
// numbers become paragraphs of the description, in the given order.
void cDuplicates::setupTool(const QString& caption, std::initializer_list<int> texts) {
    hideAllDupTools();
    if (AutoLabel* title = toolLabel(8)) title->Caption(caption);
    cString builder;
    builder.regClass(QStringLiteral("cString"), trace(QStringLiteral("setup")) + caption);
    for (int n : texts) builder.append(StringTable::text(n) + kTwoBreaks);
    if (AutoLabel* description = toolLabel(9)) description->Caption(builder.finalString());
    builder.clearClass();
}

namespace cDuplicatesToolsDetail {
// Without a text the label keeps its caption and wrapping and is merely shown.
void showLabel(AutoLabel* label, const QString* text = nullptr) {
    if (!label) return;
    if (text) {
        label->WordWrap(true);
        label->Caption(*text);
    }
    label->show();
}
// The status label with a tool's text and its two line breaks.
void showStatus(AutoLabel* label, int text) {
    const QString status = StringTable::text(text) + kTwoBreaks;
    showLabel(label, &status);
}
void setButton(QPushButton* b, bool enabled, bool shown) {
    if (!b) return;
    b->setEnabled(enabled);
    b->setVisible(shown);
}
// A tool's column of the panel's table: each button named, enabled or not, shown or not.
struct ButtonState {
    int button;
    bool enabled;
    bool shown;
};
// The button number is used directly as the index, so it must lie from 0 to 10.
void setButtons(const std::array<QPointer<QPushButton>, 11>& buttons, std::initializer_list<ButtonState> states) {
    for (const ButtonState& s : states) setButton(buttons[static_cast<size_t>(s.button)], s.enabled, s.shown);
}
}  // namespace cDuplicatesToolsDetail

// Close is shown but disabled here, and discoverDrives enables it when the search is over. Buttons
// 4 and 5 stay hidden, as they depend on a chosen drive.
void cDuplicates::setupDeleteFromDrive() {
    Proc p(trace(QStringLiteral("setupDeleteFromDrive")));
    p.step(1, [&] {
        setupTool(QStringLiteral("Delete From Drive"), {341, 342});
        // The status and instruction labels are still empty at this point; discoverDrives fills
        // them.
        for (int l = 8; l <= 11; ++l) showLabel(toolLabel(l));
        setButtons(m_toolButtons, {{2, false, true}, {3, false, true}, {5, false, false}, {4, false, false}});
    });
    showDupTools();
}

void cDuplicates::setupDeleteFromFolder() {
    Proc p(trace(QStringLiteral("setupDeleteFromFolder")));
    p.step(1, [&] {
        // A call through fileMenuClick arrives with the panel already closed; this covers a call
        // made while it is still open.
        if (m_tools && m_tools->isVisible()) ResetDupsList(trace(QStringLiteral("setupDeleteFromFolder")));
        setupTool(QStringLiteral("Delete From Folder"), {343, 344});
        showLabel(toolLabel(8));
        showLabel(toolLabel(9));
        showStatus(toolLabel(10), 480);
        if (AutoLabel* i = toolLabel(11)) i->hide();
        if (QPushButton* b = toolButton(6)) b->setText(QStringLiteral("Select By Folder"));
        setButtons(m_toolButtons, {{3, true, true}, {6, true, true}});
    });
    showDupTools();
}

// The description is filled here but shown later, by wrappedDescription in the layout.
void cDuplicates::setupDeleteOldFiles() {
    Proc p(trace(QStringLiteral("setupDeleteOldFiles")));
    p.step(1, [&] {
        setupTool(QStringLiteral("Delete Older Files"), {345, 346, 347, 348});
        showLabel(toolLabel(8));
        showStatus(toolLabel(10), 471);
        setButtons(m_toolButtons, {{2, false, false}, {3, true, true}, {7, true, true}, {8, false, false}, {10, false, false}});
        for (QRadioButton* o : m_dateOptions)
            if (o) o->show();
        // One date kind has to be chosen from the start, or dateKind would return an empty text.
        // The layout moves the choice to the created date when the results hold zip members.
        if (m_dateOptions[0]) m_dateOptions[0]->setChecked(true);
    });
    showDupTools();
}

// The status label gets no text here; the layout still shows it, empty, because the save button is
// placed below it.
void cDuplicates::setupSaveDuplicates() {
    Proc p(trace(QStringLiteral("setupSaveDuplicates")));
    p.step(1, [&] {
        setupTool(QStringLiteral("Save Search Results"), {687, 688});
        showLabel(toolLabel(8));
        setButtons(m_toolButtons, {{2, false, false}, {3, true, true}, {7, false, false}, {8, false, false}, {10, true, true}});
    });
    showDupTools();
}

// Button 8 builds the combined list, while button 10, its counterpart for saving, is kept hidden
// and disabled.
void cDuplicates::setupShowOneList() {
    Proc p(trace(QStringLiteral("setupShowOneList")));
    p.step(1, [&] {
        setupTool(QStringLiteral("Use Combined List"), {683, 684});
        showLabel(toolLabel(8));
        showStatus(toolLabel(10), 685);
        setButtons(m_toolButtons, {{2, false, false}, {3, true, true}, {7, false, false}, {8, true, true}, {10, false, false}});
    });
    showDupTools();
}

// Puts the panel over the files grid and then lays out the tool named by the title label. Without
// a panel or a files grid nothing happens, because the grid supplies the position and size.
void cDuplicates::showDupTools() {
    Proc p(trace(QStringLiteral("showDupTools")));
    GridView* files = grid();
    if (!m_tools || !files) return;
    p.step(1, [&] {
        // Marks the moves made here as the pane's own while the panel is placed and shown.
        m_placingTools = true;
        moveTw(m_tools, leftTw(files) - 30, topTw(files), widthTw(files), heightTw(files));
        m_tools->show();
        m_placingTools = false;
        m_tools->repaint();
        m_tools->raise();
    });
    // Cleared once more outside the step, so the flag cannot stay set if the step ended early.
    m_placingTools = false;
    const QString tool = toolLabel(8) ? toolLabel(8)->caption() : QString();
    if (tool == QLatin1String("Delete From Drive")) {
        // The drive tool cannot be laid out until its drives are known, so discoverDrives does the
        // search and calls the layout itself.
        p.step(3, [&] { discoverDrives(); });
    } else {
        p.step(2, [&] { layoutTool(); });
    }
}

// Chooses the layout by the title's text; an empty or unknown title leaves the controls where they
// are.
void cDuplicates::layoutTool() {
    const QString tool = toolLabel(8) ? toolLabel(8)->caption() : QString();
    if (tool == QLatin1String("Save Search Results")) Resize_Save_Duplicates();
    else if (tool == QLatin1String("Use Combined List")) Resize_Use_Combined_List();
    else if (tool == QLatin1String("Delete Older Files")) Resize_Delete_Old_Files();
    else if (tool == QLatin1String("Delete From Folder")) Resize_Delete_From_Folder();
    else if (tool == QLatin1String("Delete From Drive")) Resize_Delete_From_Drive();
}

// The list is unbound before it is bound again, so the grid takes its contents afresh. Drawing is
// off meanwhile, and the columns are hidden and the first set selected after the data is back.
// Unlike ResetDupsList, this does not sort.
void cDuplicates::rebindSets() {
    if (!setsGrid() || !m_results) return;
    setsGrid()->Redraw(0);
    setsGrid()->FlexDataSource(nullptr);
    setsGrid()->FlexDataSource(m_results->dupsList());
    setsGrid()->Redraw(2);
    setsGrid()->DataRefresh();
    hideSetColumns();
    setsGrid()->repaint();
    selectFirstSet();
}

// Searches the results for drives and sets the panel up for one of two outcomes: no choice to
// offer, with Close as the way on, or a list of drives to pick from. The layout runs last because
// label heights and the branch it takes depend on what is set here.
void cDuplicates::discoverDrives() {
    AutoLabel* status = toolLabel(10);
    AutoLabel* instruction = toolLabel(11);
    AutoLabel* description = toolLabel(9);
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    if (status) {
        status->Caption(QStringLiteral("Finding All Possible Drives"));
        // The search runs before control returns to the event loop, so the text has to be painted
        // at once to be seen.
        status->repaint();
    }
    // The heading row is no set: 13 rows mean 12 sets, and an empty grid gives 0 instead of -1.
    const int sets = setsGrid() ? std::max(0, setsGrid()->Rows() - 1) : 0;
    const QString found = m_results ? m_results->findAllDrives(sets) : QString();
    QStringList drives = found.split(QLatin1Char('|'));
    drives.removeLast();  // every drive ends with "|"; the empty text gives none
    // Unescaping waits until after the split, so a character it brings back cannot be taken for a
    // separator.
    for (QString& d : drives) d = EntryText::unescapePath(d);
    auto instructionText = [&](const QString& text) {
        if (!instruction) return;
        instruction->WordWrap(true);
        instruction->Caption(text);
        VbColor::setForeColor(instruction, QColor(255, 0, 0));
        instruction->setBold(true);
        instruction->show();
    };
    if (drives.isEmpty()) {
        if (status) status->Caption(QStringLiteral("Only one drive found."));
        // Each button keeps its enabled state and is just hidden; a missing button is passed over
        // by setButton.
        for (int b : {2, 4, 5, 6, 8, 10}) setButton(toolButton(b), toolButton(b) && toolButton(b)->isEnabled(), false);
        if (description) description->Caption(StringTable::text(341) + kTwoBreaks);
        instructionText(StringTable::text(475) + kTwoBreaks + QStringLiteral("Press Close Duplicate Tools to Continue."));
        // Close was disabled during the search and must be usable now, since it is the one action
        // left.
        setButton(toolButton(3), true, true);
    } else {
        if (status)
            status->Caption(QStringLiteral("Found ") + Format::thousands(drives.size()) + QStringLiteral(" drives - Select Target Drive"));
        instructionText(StringTable::text(476) + kTwoBreaks + StringTable::text(477));
        if (QPushButton* b = toolButton(2)) b->setEnabled(false);
        if (QPushButton* b = toolButton(3)) b->setEnabled(true);
        for (int b : {4, 5, 6, 8, 10})
            if (QPushButton* button = toolButton(b)) button->setEnabled(false);
        if (m_drives) {
            // The list may still hold the drives of an earlier opening.
            m_drives->clear();
            m_drives->addItems(drives);
            // No drive is chosen in advance. Resize_Delete_From_Drive tests currentRow() and
            // places buttons 4 and 5 just when a drive is selected.
            m_drives->setCurrentRow(-1);
            m_drives->clearSelection();
            m_drives->show();
        }
        rebindSets();
    }
    Resize_Delete_From_Drive();
    ScreenPointer::set(ScreenPointer::Shape::Default);
    if (status) status->repaint();
}

// Closes the tools panel and brings the set list back in its former sort. The order matters:
// unbind both grids, sort, bind the sets grid, select the first set, and trigger the update last,
// when the grid is enabled again.
void cDuplicates::ResetDupsList(const QString& callerTrace) {
    const QString t = callerTrace + QStringLiteral("ResetDupsList:");
    Proc p(t);
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    // Read while the grid is still bound: the column a first sort falls back on.
    const QString firstColumn = setsGrid() ? setsGrid()->TextMatrix(0, 1) : QString();
    p.step(2, [&] {
        if (m_tools) m_tools->hide();
        if (m_results) m_results->MultipleDriveSearch(false);
    });
    p.step(3, [&] {
        // Neither grid may read from the results while they are being sorted below.
        if (GridView* files = grid()) files->FlexDataSource(nullptr);
        if (setsGrid()) setsGrid()->FlexDataSource(nullptr);
    });
    // Without a grid or results there is nothing to sort or bind; the pointer is restored here
    // because this return skips the end of the method.
    if (!setsGrid() || !m_results) {
        ScreenPointer::set(ScreenPointer::Shape::Default);
        return;
    }
    p.step(4, [&] {
        setsGrid()->setEnabled(false);
        setsGrid()->Redraw(0);
    });
    // Before any sort of either grid the pane remembers the sets grid's first column.
    const bool unsorted = m_paneSortCol.isEmpty();
    p.step(5, [&] {
        if (unsorted) m_paneSortCol = firstColumn;
    });
    p.step(6, [&] {
        // The set list comes back in the sort it last had by one of its own columns (a sort of
        // the files grid is no column of this list); asked twice so the order is the user's.
        // Until the user sorted, that is the remembered first column, ascending.
        cDups* list = m_results->dupsList();
        if (!list) return;
        QString column = unsorted ? firstColumn : list->lastSortColumn();
        const qint16 order = static_cast<qint16>(list->lastSortOrder());
        if (column.isEmpty()) column = firstColumn;
        // A column other than the last one, or no order so far, needs a single sort: there is no
        // earlier order to bring back.
        if (column != list->lastSortColumn() || order == 0) {
            m_results->processDupSort(column, 0);
            return;
        }
        // The same column and order flips the order: asked twice, it comes back as it was.
        m_results->processDupSort(column, order);
        // The order has to be read again, since the first call changed it. A descending list turns
        // ascending in the first call and descending again in this one.
        m_results->processDupSort(column, static_cast<qint16>(list->lastSortOrder()));
    });
    p.step(7, [&] {
        setsGrid()->FlexDataSource(m_results->dupsList());
        setsGrid()->DataRefresh();
        hideSetColumns();
    });
    p.step(8, [&] { selectFirstSet(); });
    p.step(9, [&] {
        setsGrid()->repaint();
        setsGrid()->Redraw(2);
        setsGrid()->setEnabled(true);
    });
    p.step(10, [&] { triggerUpdate(t); });
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

// ---- layouts ----

namespace cDuplicatesToolsDetail {

// The tools panel's controls as one layout sees them, with the panel's inner width (W) and the
// title's left, which every layout measures from; `ready` is false while any is missing.
struct ToolPanel {
    // Label places 0 to 3 answer to toolLabel numbers 8 to 11, while the buttons are indexed by
    // their own numbers. The controls are held as plain pointers, so each layout builds its own
    // ToolPanel and does not keep it.
    ToolPanel(PictureBox* box, const std::array<QPointer<AutoLabel>, 4>& labels,
              const std::array<QPointer<QPushButton>, 11>& buttons, const std::array<QPointer<QRadioButton>, 3>& dates)
        : panel(box), title(labels[0]), description(labels[1]), status(labels[2]), instruction(labels[3]),
          confirm(buttons[2]), closeTools(buttons[3]), modified(dates[0]), accessed(dates[1]), created(dates[2]) {
        ready = panel && title && description && status && instruction && confirm && closeTools && modified && accessed && created;
        // `w` and `left` stay 0 in this case, so a layout must test `ready` before it measures or
        // uses any control.
        if (!ready) return;
        // The widget reports pixels, whereas everything placed here is in twips.
        w = pixelsToTwips(panel->contentsRect().width());
        left = leftTw(title);
    }
    // The description under the title, word-wrapped and shown, `margin` short of the right edge.
    void wrappedDescription(int margin) const {
        description->WordWrap(true);
        placeLabel(description, left, bottomTw(title) + 100, w - margin);
        description->show();
    }
    // The status label under the "Date Modified" option, which the older-files tool last placed
    // (hidden in the other tools, it keeps that place), and never over a description that our
    // fonts make taller: the buttons under it must stay clickable.
    void statusUnderDates() const {
        status->WordWrap(true);
        // isHidden tells whether the description itself was hidden, even when the panel around it
        // is not on screen. With the option ending at 1800 and the description at 2600, the status
        // label starts at 2800.
        const int above = !description->isHidden() ? std::max(bottomTw(modified), bottomTw(description)) : bottomTw(modified);
        placeLabel(status, left, above + 200, w - (left + 200));
        status->show();
    }
    // A tool's button under the status label and "Close Duplicate Tools" beside it.
    void actionUnderStatus(QPushButton* action, int width) const {
        // The status label must be placed first, as both positions derive from it. With its left
        // at 200 and a width of 2900, the action ends at 3100 and Close starts at 3400.
        moveTw(action, leftTw(status), bottomTw(status) + 100, width);
        moveTw(closeTools, rightTw(action) + 300, topTw(action));
    }

    PictureBox* panel;
    AutoLabel *title, *description, *status, *instruction;
    QPushButton *confirm, *closeTools;
    QRadioButton *modified, *accessed, *created;
    bool ready = false;
    int w = 0;
    int left = 0;
};

}  // namespace cDuplicatesToolsDetail

// Stacks the controls from top to bottom, each measured from the one before, so the steps cannot
// change places.
void cDuplicates::Resize_Delete_From_Drive() {
    Proc p(trace(QStringLiteral("Resize_Delete_From_Drive")));
    const ToolPanel t(m_tools, m_toolLabels, m_toolButtons, m_dateOptions);
    if (!t.ready) return;
    p.step(1, [&] { placeLabel(t.description, t.left, bottomTw(t.title) + 100, t.w - (t.left + 400)); });
    p.step(2, [&] {
        t.status->WordWrap(true);
        placeLabel(t.status, t.left, bottomTw(t.description) + 100);
    });
    // isVisibleTo asks whether the drive list would show with the panel, so the right branch is
    // taken even while the panel itself is hidden.
    if (m_drives && m_drives->isVisibleTo(m_tools)) {
        p.step(3, [&] {
            moveTw(m_drives, leftTw(t.status) + 200, bottomTw(t.status) + 200);
            // Buttons 4 and 5 act on a chosen drive; they are lined up with the top of the list
            // once there is one, and keep their left edge.
            if (m_drives->currentRow() >= 0) {
                QPushButton* inList = toolButton(5);
                QPushButton* byFolder = toolButton(4);
                if (inList) moveTw(inList, leftTw(inList), topTw(m_drives));
                if (inList && byFolder) moveTw(byFolder, leftTw(byFolder), bottomTw(inList) + 50);
            }
            placeLabel(t.instruction, t.left, bottomTw(m_drives) + 100, t.w - (t.left + 400));
            moveTw(t.confirm, leftTw(t.instruction), bottomTw(t.instruction) + 200);
            moveTw(t.closeTools, rightTw(t.confirm) + 200, topTw(t.confirm));
        });
    } else {
        // With no drive list the instruction follows the status directly and Close takes the place
        // below it. The confirm button is not moved, because discoverDrives has hidden it.
        p.step(4, [&] {
            placeLabel(t.instruction, t.left, bottomTw(t.status) + 100, t.w - (t.left + 400));
            moveTw(t.closeTools, leftTw(t.instruction), bottomTw(t.instruction) + 200);
        });
    }
    t.closeTools->show();
}

// The instruction and the confirm button are placed although this tool keeps them hidden. The
// visible buttons are measured from the status label, so the hidden ones leave no gap.
void cDuplicates::Resize_Delete_From_Folder() {
    Proc p(trace(QStringLiteral("Resize_Delete_From_Folder")));
    const ToolPanel t(m_tools, m_toolLabels, m_toolButtons, m_dateOptions);
    QPushButton* byFolder = toolButton(6);
    if (!t.ready || !byFolder) return;
    p.step(1, [&] {
        const int width = t.w - (t.left + 400);
        placeLabel(t.description, t.left, bottomTw(t.title) + 100, width);
        placeLabel(t.status, t.left, bottomTw(t.description) + 100, width);
        placeLabel(t.instruction, t.left, bottomTw(t.status) + 100, width);
        moveTw(t.confirm, t.left + 300, bottomTw(t.instruction) + 200);
        moveTw(byFolder, leftTw(t.status), bottomTw(t.status) + 200, 2500);
        byFolder->setText(QStringLiteral("Select By Folder"));
        // Measured from the button just placed: a left of 200 and a width of 2500 end at 2700, so
        // Close starts at 3000.
        moveTw(t.closeTools, rightTw(byFolder) + 300, topTw(byFolder));
    });
}

void cDuplicates::Resize_Delete_Old_Files() {
    Proc p(trace(QStringLiteral("Resize_Delete_Old_Files")));
    const ToolPanel t(m_tools, m_toolLabels, m_toolButtons, m_dateOptions);
    QPushButton* showOld = toolButton(7);
    if (!t.ready || !showOld) return;
    p.step(1, [&] {
        t.wrappedDescription(700);
        t.status->WordWrap(true);
        t.status->show();
        // The three options form one row under the description, each 1600 wide and 200 apart. With
        // the title's left at 100 they start at 450, 2250 and 4050.
        moveTw(t.modified, t.left + 350, bottomTw(t.description), 1600);
        moveTw(t.accessed, rightTw(t.modified) + 200, topTw(t.modified), 1600);
        moveTw(t.created, rightTw(t.accessed) + 200, topTw(t.modified), 1600);
        // Placed after the options because it starts below them; the buttons that follow are
        // measured from it in turn.
        placeLabel(t.status, t.left, bottomTw(t.modified) + 200, t.w - (t.left + 200));
        moveTw(t.confirm, t.left + 300, bottomTw(t.status) + 100);
        moveTw(showOld, leftTw(t.status), bottomTw(t.status) + 100, 2500);
        moveTw(t.closeTools, rightTw(showOld) + 300, topTw(showOld));
    });
    p.step(10, [&] {
        // With zip members in the results, the created date is the one choice left, and dateKind
        // then gives "C". This overrides the modified date checked by setupDeleteOldFiles.
        if (m_engine && m_engine->oneOrMoreZips()) {
            if (cFormUtil* f = ProcessContext::formUtil()) f->showMessage(11);
            t.modified->setEnabled(false);
            t.accessed->setEnabled(false);
            t.created->setChecked(true);
        } else {
            // Undoes the disabling left by earlier results with zip members. The options need no
            // null test here, because `ready` has covered all three.
            for (QRadioButton* o : m_dateOptions) o->setEnabled(true);
        }
    });
}

void cDuplicates::Resize_Save_Duplicates() {
    Proc p(trace(QStringLiteral("Resize_Save_Duplicates")));
    const ToolPanel t(m_tools, m_toolLabels, m_toolButtons, m_dateOptions);
    QPushButton* save = toolButton(10);
    if (!t.ready || !save) return;
    p.step(1, [&] {
        t.wrappedDescription(700);
        // Must follow the description, whose fitted bottom decides how far down the status label
        // goes, and precede the button, which hangs below the status.
        t.statusUnderDates();
        t.actionUnderStatus(save, 2900);
    });
}

// Same stacking as the save layout, with button 8 as the action.
void cDuplicates::Resize_Use_Combined_List() {
    Proc p(trace(QStringLiteral("Resize_Use_Combined_List")));
    const ToolPanel t(m_tools, m_toolLabels, m_toolButtons, m_dateOptions);
    QPushButton* combined = toolButton(8);
    if (!t.ready || !combined) return;
    p.step(1, [&] {
        t.wrappedDescription(700);
        t.statusUnderDates();
        moveTw(t.confirm, t.left + 300, bottomTw(t.status) + 100);
        t.actionUnderStatus(combined, 2900);
    });
    p.step(6, [&] {
        // Zip members lead to a message here and change no control, unlike in the older-files
        // layout.
        if (m_engine && m_engine->oneOrMoreZips())
            if (cFormUtil* f = ProcessContext::formUtil()) f->showMessage(11);
    });
}
