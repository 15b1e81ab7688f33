// The duplicate tools panel: opening a tool, its texts and control states, the drive discovery
// of "Delete From Drive", the five layouts, and closing the panel with the full set list back.
#include "panes/cDuplicates.h"
#include "core/AppState.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cFormUtil.h"
#include "core/cString.h"
#include "search/cDups.h"
#include "ui/AutoLabel.h"
#include "ui/FormHost.h"
#include "ui/GridView.h"
#include "ui/PictureBox.h"
#include "ui/ScreenPointer.h"
#include "ui/Twips.h"
#include "ui/VbColor.h"
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace cDuplicatesToolsDetail {

const QString kTwoBreaks = QStringLiteral("\n\n");

// A label given a place and width takes the height of its wrapped text at that width; a panel
// narrower than the margins gives a width of 0, never a negative one.
void placeLabel(AutoLabel* label, int left, int top, int width = -1) {
    if (!label) return;
    moveTw(label, left, top, width < 0 ? widthTw(label) : std::max(0, width));
    if (label->AutoSize()) label->fit();
}

int bottomTw(const QWidget* w) { return topTw(w) + heightTw(w); }
int rightTw(const QWidget* w) { return leftTw(w) + widthTw(w); }

}  // namespace cDuplicatesToolsDetail
using namespace cDuplicatesToolsDetail;

void cDuplicates::hideAllDupTools() {
    for (int b : {2, 3, 4, 5, 6, 7, 8, 10})
        if (QPushButton* button = toolButton(b)) button->hide();
    for (int l = 8; l <= 11; ++l)
        if (AutoLabel* label = toolLabel(l)) label->hide();
    for (QRadioButton* o : m_dateOptions)
        if (o) o->hide();
    if (m_drives) m_drives->hide();
}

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
void showLabel(AutoLabel* label, const QString* text = nullptr) {
    if (!label) return;
    if (text) {
        label->WordWrap(true);
        label->Caption(*text);
    }
    label->show();
}
void setButton(QPushButton* b, bool enabled, bool shown) {
    if (!b) return;
    b->setEnabled(enabled);
    b->setVisible(shown);
}
}  // namespace cDuplicatesToolsDetail

void cDuplicates::setupDeleteFromDrive() {
    Proc p(trace(QStringLiteral("setupDeleteFromDrive")));
    p.step(1, [&] {
        setupTool(QStringLiteral("Delete From Drive"), {341, 342});
        showLabel(toolLabel(8));
        showLabel(toolLabel(9));
        showLabel(toolLabel(10));
        showLabel(toolLabel(11));
        setButton(toolButton(2), false, true);
        setButton(toolButton(3), false, true);
        setButton(toolButton(5), false, false);
        setButton(toolButton(4), false, false);
    });
    showDupTools();
}

void cDuplicates::setupDeleteFromFolder() {
    Proc p(trace(QStringLiteral("setupDeleteFromFolder")));
    p.step(1, [&] {
        if (m_tools && m_tools->isVisible()) ResetDupsList(trace(QStringLiteral("setupDeleteFromFolder")));
        setupTool(QStringLiteral("Delete From Folder"), {343, 344});
        showLabel(toolLabel(8));
        showLabel(toolLabel(9));
        const QString status = StringTable::text(480) + kTwoBreaks;
        showLabel(toolLabel(10), &status);
        if (AutoLabel* i = toolLabel(11)) i->hide();
        setButton(toolButton(3), true, true);
        if (QPushButton* b = toolButton(6)) b->setText(QStringLiteral("Select By Folder"));
        setButton(toolButton(6), true, true);
    });
    showDupTools();
}

void cDuplicates::setupDeleteOldFiles() {
    Proc p(trace(QStringLiteral("setupDeleteOldFiles")));
    p.step(1, [&] {
        setupTool(QStringLiteral("Delete Older Files"), {345, 346, 347, 348});
        showLabel(toolLabel(8));
        const QString status = StringTable::text(471) + kTwoBreaks;
        showLabel(toolLabel(10), &status);
        setButton(toolButton(2), false, false);
        setButton(toolButton(3), true, true);
        setButton(toolButton(7), true, true);
        setButton(toolButton(8), false, false);
        setButton(toolButton(10), false, false);
        for (QRadioButton* o : m_dateOptions)
            if (o) o->show();
        if (m_dateOptions[0]) m_dateOptions[0]->setChecked(true);
    });
    showDupTools();
}

void cDuplicates::setupSaveDuplicates() {
    Proc p(trace(QStringLiteral("setupSaveDuplicates")));
    p.step(1, [&] {
        setupTool(QStringLiteral("Save Search Results"), {687, 688});
        showLabel(toolLabel(8));
        setButton(toolButton(2), false, false);
        setButton(toolButton(3), true, true);
        setButton(toolButton(7), false, false);
        setButton(toolButton(8), false, false);
        setButton(toolButton(10), true, true);
    });
    showDupTools();
}

void cDuplicates::setupShowOneList() {
    Proc p(trace(QStringLiteral("setupShowOneList")));
    p.step(1, [&] {
        setupTool(QStringLiteral("Use Combined List"), {683, 684});
        showLabel(toolLabel(8));
        const QString status = StringTable::text(685) + kTwoBreaks;
        showLabel(toolLabel(10), &status);
        setButton(toolButton(2), false, false);
        setButton(toolButton(3), true, true);
        setButton(toolButton(7), false, false);
        setButton(toolButton(8), true, true);
        setButton(toolButton(10), false, false);
    });
    showDupTools();
}

void cDuplicates::showDupTools() {
    Proc p(trace(QStringLiteral("showDupTools")));
    GridView* files = grid();
    if (!m_tools || !files) return;
    p.step(1, [&] {
        m_placingTools = true;
        moveTw(m_tools, leftTw(files) - 30, topTw(files), widthTw(files), heightTw(files));
        m_tools->show();
        m_placingTools = false;
        m_tools->repaint();
        m_tools->raise();
    });
    m_placingTools = false;
    const QString tool = toolLabel(8) ? toolLabel(8)->caption() : QString();
    if (tool == QLatin1String("Delete From Drive")) {
        p.step(3, [&] { discoverDrives(); });
    } else {
        p.step(2, [&] { layoutTool(); });
    }
}

void cDuplicates::layoutTool() {
    const QString tool = toolLabel(8) ? toolLabel(8)->caption() : QString();
    if (tool == QLatin1String("Save Search Results")) Resize_Save_Duplicates();
    else if (tool == QLatin1String("Use Combined List")) Resize_Use_Combined_List();
    else if (tool == QLatin1String("Delete Older Files")) Resize_Delete_Old_Files();
    else if (tool == QLatin1String("Delete From Folder")) Resize_Delete_From_Folder();
    else if (tool == QLatin1String("Delete From Drive")) Resize_Delete_From_Drive();
}

void cDuplicates::rebindSets() {
    if (!m_setsGrid || !m_results) return;
    m_setsGrid->Redraw(0);
    m_setsGrid->FlexDataSource(nullptr);
    m_setsGrid->FlexDataSource(m_results->dupsList());
    m_setsGrid->Redraw(2);
    m_setsGrid->DataRefresh();
    hideSetColumns();
    m_setsGrid->repaint();
    selectFirstSet();
}

void cDuplicates::discoverDrives() {
    AutoLabel* status = toolLabel(10);
    AutoLabel* instruction = toolLabel(11);
    AutoLabel* description = toolLabel(9);
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    if (status) {
        status->Caption(QStringLiteral("Finding All Possible Drives"));
        status->repaint();
    }
    const int sets = m_setsGrid ? std::max(0, m_setsGrid->Rows() - 1) : 0;
    const QString found = m_results ? m_results->findAllDrives(sets) : QString();
    QStringList drives = found.split(QLatin1Char('|'));
    drives.removeLast();  // every drive ends with "|"; the empty text gives none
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
        for (int b : {2, 4, 5, 6, 8, 10}) setButton(toolButton(b), toolButton(b) && toolButton(b)->isEnabled(), false);
        if (description) description->Caption(StringTable::text(341) + kTwoBreaks);
        instructionText(StringTable::text(475) + kTwoBreaks + QStringLiteral("Press Close Duplicate Tools to Continue."));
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
            m_drives->clear();
            m_drives->addItems(drives);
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

void cDuplicates::ResetDupsList(const QString& callerTrace) {
    const QString t = callerTrace + QStringLiteral("ResetDupsList:");
    Proc p(t);
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    p.step(2, [&] {
        if (m_tools) m_tools->hide();
        if (m_results) m_results->MultipleDriveSearch(false);
    });
    p.step(3, [&] {
        if (GridView* files = grid()) files->FlexDataSource(nullptr);
        if (m_setsGrid) m_setsGrid->FlexDataSource(nullptr);
    });
    if (!m_setsGrid || !m_results) {
        ScreenPointer::set(ScreenPointer::Shape::Default);
        return;
    }
    p.step(4, [&] {
        m_setsGrid->setEnabled(false);
        m_setsGrid->Redraw(0);
    });
    p.step(6, [&] {
        // The set list comes back in the sort it last had by one of its own columns (a sort of
        // the files grid is no column of this list); asked twice so the order is the user's.
        cDups* list = m_results->dupsList();
        if (!list) return;
        QString column = list->lastSortColumn();
        const qint16 order = static_cast<qint16>(list->lastSortOrder());
        if (column.isEmpty()) column = m_setsGrid->TextMatrix(0, 1);
        if (column != list->lastSortColumn() || order == 0) {
            m_results->processDupSort(column, 0);
            return;
        }
        // The same column and order flips the order: asked twice, it comes back as it was.
        m_results->processDupSort(column, order);
        m_results->processDupSort(column, static_cast<qint16>(list->lastSortOrder()));
    });
    p.step(7, [&] {
        m_setsGrid->FlexDataSource(m_results->dupsList());
        m_setsGrid->DataRefresh();
        hideSetColumns();
    });
    p.step(8, [&] { selectFirstSet(); });
    p.step(9, [&] {
        m_setsGrid->repaint();
        m_setsGrid->Redraw(2);
        m_setsGrid->setEnabled(true);
    });
    p.step(10, [&] { triggerUpdate(t); });
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

// ---- layouts ----

void cDuplicates::Resize_Delete_From_Drive() {
    Proc p(trace(QStringLiteral("Resize_Delete_From_Drive")));
    AutoLabel* title = toolLabel(8);
    AutoLabel* description = toolLabel(9);
    AutoLabel* status = toolLabel(10);
    AutoLabel* instruction = toolLabel(11);
    QPushButton* confirm = toolButton(2);
    QPushButton* closeTools = toolButton(3);
    if (!m_tools || !title || !description || !status || !instruction || !confirm || !closeTools) return;
    const int w = pixelsToTwips(m_tools->contentsRect().width());
    const int left = leftTw(title);
    p.step(1, [&] { placeLabel(description, left, bottomTw(title) + 100, w - (left + 400)); });
    p.step(2, [&] {
        status->WordWrap(true);
        placeLabel(status, left, bottomTw(description) + 100);
    });
    if (m_drives && m_drives->isVisibleTo(m_tools)) {
        p.step(3, [&] {
            moveTw(m_drives, leftTw(status) + 200, bottomTw(status) + 200);
            if (m_drives->currentRow() >= 0) {
                QPushButton* inList = toolButton(5);
                QPushButton* byFolder = toolButton(4);
                if (inList) moveTw(inList, leftTw(inList), topTw(m_drives));
                if (inList && byFolder) moveTw(byFolder, leftTw(byFolder), bottomTw(inList) + 50);
            }
            placeLabel(instruction, left, bottomTw(m_drives) + 100, w - (left + 400));
            moveTw(confirm, leftTw(instruction), bottomTw(instruction) + 200);
            moveTw(closeTools, rightTw(confirm) + 200, topTw(confirm));
        });
    } else {
        p.step(4, [&] {
            placeLabel(instruction, left, bottomTw(status) + 100, w - (left + 400));
            moveTw(closeTools, leftTw(instruction), bottomTw(instruction) + 200);
        });
    }
    closeTools->show();
}

void cDuplicates::Resize_Delete_From_Folder() {
    Proc p(trace(QStringLiteral("Resize_Delete_From_Folder")));
    AutoLabel* title = toolLabel(8);
    AutoLabel* description = toolLabel(9);
    AutoLabel* status = toolLabel(10);
    AutoLabel* instruction = toolLabel(11);
    QPushButton* confirm = toolButton(2);
    QPushButton* closeTools = toolButton(3);
    QPushButton* byFolder = toolButton(6);
    if (!m_tools || !title || !description || !status || !instruction || !confirm || !closeTools || !byFolder) return;
    const int w = pixelsToTwips(m_tools->contentsRect().width());
    const int left = leftTw(title);
    p.step(1, [&] {
        placeLabel(description, left, bottomTw(title) + 100, w - (left + 400));
        placeLabel(status, left, bottomTw(description) + 100, w - (left + 400));
        placeLabel(instruction, left, bottomTw(status) + 100, w - (left + 400));
        moveTw(confirm, left + 300, bottomTw(instruction) + 200);
        moveTw(byFolder, leftTw(status), bottomTw(status) + 200, 2500);
        byFolder->setText(QStringLiteral("Select By Folder"));
        moveTw(closeTools, rightTw(byFolder) + 300, topTw(byFolder));
    });
}

void cDuplicates::Resize_Delete_Old_Files() {
    Proc p(trace(QStringLiteral("Resize_Delete_Old_Files")));
    AutoLabel* title = toolLabel(8);
    AutoLabel* description = toolLabel(9);
    AutoLabel* status = toolLabel(10);
    QPushButton* confirm = toolButton(2);
    QPushButton* closeTools = toolButton(3);
    QPushButton* showOld = toolButton(7);
    QRadioButton* modified = m_dateOptions[0];
    QRadioButton* accessed = m_dateOptions[1];
    QRadioButton* created = m_dateOptions[2];
    if (!m_tools || !title || !description || !status || !confirm || !closeTools || !showOld || !modified || !accessed || !created)
        return;
    const int w = pixelsToTwips(m_tools->contentsRect().width());
    const int left = leftTw(title);
    p.step(1, [&] {
        description->WordWrap(true);
        placeLabel(description, left, bottomTw(title) + 100, w - 700);
        description->show();
        status->WordWrap(true);
        status->show();
        moveTw(modified, left + 350, bottomTw(description), 1600);
        moveTw(accessed, rightTw(modified) + 200, topTw(modified), 1600);
        moveTw(created, rightTw(accessed) + 200, topTw(modified), 1600);
        placeLabel(status, left, bottomTw(modified) + 200, w - (left + 200));
        moveTw(confirm, left + 300, bottomTw(status) + 100);
        moveTw(showOld, leftTw(status), bottomTw(status) + 100, 2500);
        moveTw(closeTools, rightTw(showOld) + 300, topTw(showOld));
    });
    p.step(10, [&] {
        if (m_engine && m_engine->oneOrMoreZips()) {
            if (cFormUtil* f = ProcessContext::formUtil()) f->showMessage(11);
            modified->setEnabled(false);
            accessed->setEnabled(false);
            created->setChecked(true);
        } else {
            for (QRadioButton* o : m_dateOptions) o->setEnabled(true);
        }
    });
}

void cDuplicates::Resize_Save_Duplicates() {
    Proc p(trace(QStringLiteral("Resize_Save_Duplicates")));
    AutoLabel* title = toolLabel(8);
    AutoLabel* description = toolLabel(9);
    AutoLabel* status = toolLabel(10);
    QPushButton* closeTools = toolButton(3);
    QPushButton* save = toolButton(10);
    QRadioButton* modified = m_dateOptions[0];
    if (!m_tools || !title || !description || !status || !closeTools || !save || !modified) return;
    const int w = pixelsToTwips(m_tools->contentsRect().width());
    const int left = leftTw(title);
    p.step(1, [&] {
        description->WordWrap(true);
        placeLabel(description, left, bottomTw(title) + 100, w - 700);
        description->show();
        status->WordWrap(true);
        placeLabel(status, left, bottomTw(modified) + 200, w - (left + 200));
        status->show();
        moveTw(save, leftTw(status), bottomTw(status) + 100, 2900);
        moveTw(closeTools, rightTw(save) + 300, topTw(save));
    });
}

void cDuplicates::Resize_Use_Combined_List() {
    Proc p(trace(QStringLiteral("Resize_Use_Combined_List")));
    AutoLabel* title = toolLabel(8);
    AutoLabel* description = toolLabel(9);
    AutoLabel* status = toolLabel(10);
    QPushButton* confirm = toolButton(2);
    QPushButton* closeTools = toolButton(3);
    QPushButton* combined = toolButton(8);
    QRadioButton* modified = m_dateOptions[0];
    if (!m_tools || !title || !description || !status || !confirm || !closeTools || !combined || !modified) return;
    const int w = pixelsToTwips(m_tools->contentsRect().width());
    const int left = leftTw(title);
    p.step(1, [&] {
        description->WordWrap(true);
        placeLabel(description, left, bottomTw(title) + 100, w - 700);
        description->show();
        status->WordWrap(true);
        placeLabel(status, left, bottomTw(modified) + 200, w - (left + 200));
        status->show();
        moveTw(confirm, left + 300, bottomTw(status) + 100);
        moveTw(combined, leftTw(status), bottomTw(status) + 100, 2900);
        moveTw(closeTools, rightTw(combined) + 300, topTw(combined));
    });
    p.step(6, [&] {
        if (m_engine && m_engine->oneOrMoreZips())
            if (cFormUtil* f = ProcessContext::formUtil()) f->showMessage(11);
    });
}
