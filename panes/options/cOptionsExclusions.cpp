/*
 * Builds and serves the Exclusions page, where the session's two folder lists appear merged in one
 * grid. loadExclusionGrid splits the list texts into rows and records each row's stored path and
 * list in m_rows; exclusionLists turns the rows still ticked back into two texts. openFolderPicker
 * writes those texts to the session and opens the picker window, and reLoadExclusionGrid ends the
 * wait. Grid row r belongs to m_rows[r - 1], so the two must change together.
 */
#include "panes/options/cOptions.h"
#include "platform/widgets/OwnedWindow.h"
#include "core/EntryText.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cResource.h"
#include "core/cSessionOptions.h"
#include "ui/OwnerLink.h"
#include "ui/controls/AutoLabel.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include "ui/generic/frmGeneric.h"
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QWindow>

namespace cOptionsExclusionsDetail {
const QString kAllSearches = QStringLiteral("All Searches");
const QString kFromDuplicates = QStringLiteral("From Duplicates");
// The grid's top is fixed, not derived from the switches. Six of them, 330 apart from 200, end at
// 2150, above the caption at 2320; a seventh would reach 2480 and overlap it.
constexpr int kGridTop = 2650;

// loadExclusionGrid writes a tick as "-1"; "1" and "True" in any case count as well. Other text, a
// blank cell included, means unticked.
bool ticked(const GridView& g, int row) {
    const QString t = g.TextMatrix(row, 0).trimmed();
    return t == QLatin1String("-1") || t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1");
}
}  // namespace cOptionsExclusionsDetail
using namespace cOptionsExclusionsDetail;

// Six switches, the grid of both exclusion lists and the button that opens the folder picker.
void cOptions::buildExclusions() {
    FormHost* h = host();
    for (int s = SwInternetCache; s <= SwProgramFiles; ++s) addSwitch(static_cast<Switch>(s));
    addButton(PickFoldersButton, Exclusions, QStringLiteral("Select Folders to Exclude"));
    addLabel(GridCaption, Exclusions, QStringLiteral("Folders Excluded from Searches (untick a folder to remove it):"));
    m_grid = h->Grid.load(1);
    m_grid->setParent(container(Exclusions));
    m_grid->Cols(3);
    m_grid->FixedRows(1);
    // Only the heading row exists at this point; the folder rows come from loadExclusionGrid at
    // the end.
    m_grid->Rows(1);
    m_grid->TextMatrix(0, 0, QStringLiteral("Exclude"));
    m_grid->TextMatrix(0, 1, QStringLiteral("Search Type"));
    m_grid->TextMatrix(0, 2, QStringLiteral("Folder"));
    m_grid->ColDataType(0, GridView::TypeBoolean);
    m_grid->ColWidth(0, 900);
    m_grid->ColWidth(1, 1800);
    m_grid->ColWidth(2, 6800);
    // The folder column takes whatever the page's width leaves, so long paths show whole.
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->Editable(1);
    if (const cSessionOptions* o = ProcessContext::sessionOptions()) {
        VbColor::setBackColor(m_grid, VbColor::toColor(o->backgroundRGB()));
        VbColor::setForeColor(m_grid, VbColor::toColor(o->standardTextColor()));
    }
    m_grid->show();
    loadExclusionGrid();
}

void cOptions::layoutExclusions() {
    PictureBox* page = container(Exclusions);
    int top = 200;
    for (int s = SwInternetCache; s <= SwProgramFiles; ++s) {
        moveTw(box(static_cast<Switch>(s)), 200, top, 6800, 300);
        top += 330;
    }
    // The switches end at 200 + 6800 = 7000, so the button stands beside them with a gap of 200.
    moveTw(m_buttons.at(PickFoldersButton), 7200, 200, 2800, 500);
    // The grid and its caption span the page.
    const int width = widthTw(page) - 400;
    moveTw(m_labels.at(GridCaption), 200, kGridTop - 330, width, 300);
    // A page 8200 high gives the grid 8200 - 2650 - 200 = 5350; on a short page it keeps at least
    // 1500.
    moveTw(m_grid, 200, kGridTop, width, std::max(1500, heightTw(page) - kGridTop - 200));
}

// One row per folder of the session's lists, all-searches first, each ticked.
void cOptions::loadExclusionGrid() {
    if (!m_grid) return;
    // The heading row stays and the rest goes. m_rows is emptied along with it, even when there is
    // no session to reload from, so the pairing of rows holds.
    m_grid->Rows(1);
    m_rows.clear();
    const cSessionOptions* o = ProcessContext::sessionOptions();
    if (!o) return;
    auto add = [&](const QString& list, bool duplicates) {
        // The last piece is what follows the final "|": not a folder.
        QStringList pieces = list.split(QLatin1Char('|'));
        // "A|B|" splits into "A", "B" and an empty piece. An empty list still splits into one
        // piece, so there is something to remove. A list must end in "|", or its last folder would
        // be dropped here.
        pieces.removeLast();
        for (const QString& piece : pieces) {
            if (piece.trimmed().isEmpty()) continue;
            // Tabs separate the three cells, and "-1" ticks the first. The path is unescaped for
            // display only.
            m_grid->AddItem(QStringLiteral("-1\t") + (duplicates ? kFromDuplicates : kAllSearches) + QLatin1Char('\t') +
                            EntryText::unescapePath(piece));
            // The piece is kept exactly as stored, so exclusionLists can write it back without
            // escaping it again. Blank pieces skip both this and the grid row.
            m_rows.push_back({piece, duplicates});
        }
    };
    add(o->ExcludeFoldersAll(), false);
    add(o->ExcludeFoldersDuplicates(), true);
}

// The ticked rows as the two list texts, each folder followed by "|": {duplicates, all}.
std::pair<QString, QString> cOptions::exclusionLists() const {
    QString duplicates, all;
    if (!m_grid) return {duplicates, all};
    // Row 0 is the heading. With A and B in the all-searches list, C in the duplicates list and B
    // unticked, the result is "C|" for duplicates and "A|" for all.
    for (int r = 1; r < m_grid->Rows() && r - 1 < static_cast<int>(m_rows.size()); ++r) {
        if (!ticked(*m_grid, r)) continue;
        const ExclusionRow& row = m_rows.at(static_cast<size_t>(r - 1));
        (row.duplicates ? duplicates : all) += row.storedPath + QLatin1Char('|');
    }
    return {duplicates, all};
}

// The picker starts from the lists as the grid has them; the panel waits, disabled, until the
// picker's close reloads the grid.
void cOptions::openFolderPicker() {
    Proc p(trace(QStringLiteral("openFolderPicker")));
    cSessionOptions* o = ProcessContext::sessionOptions();
    if (!o) return;
    FormHost* h = host();
    p.step(1, [&] {
        const auto [duplicates, all] = exclusionLists();
        // Unticked folders leave the session's lists here, before the picker is shown, not when it
        // closes.
        o->ExcludeFoldersDuplicates(duplicates);
        o->ExcludeFoldersAll(all);
        // The pages sit inside the work area, so disabling it also keeps the button from opening a
        // second picker.
        if (m_workArea) m_workArea->setEnabled(false);
    });
    p.step(2, [&] {
        auto* w = new frmGeneric;
        // The window is created without a parent, and m_picker only remembers it:
        // reLoadExclusionGrid clears the pointer and deletes nothing.
        m_picker = w;
        w->Tag(QStringLiteral("PickFolders"));
        Forms::Move(w, 2000, 1500, 8000, 9000);
        w->Caption(QStringLiteral("Select Folders to Exclude"));
        w->QlblSelected->Caption(QStringLiteral("Exclude from Searches"));
        w->QlblProgramStatus->Caption(QString());
        w->DesignForm(QStringLiteral("PickFolders"));
        if (cResource* res = ProcessContext::res()) w->QFileIcon->setPicture(res->resourceIcon(QStringLiteral("tree")).pixmap(25, 25));
        QWidget* owner = dynamic_cast<QWidget*>(h);
        if (OwnerLink::offersHandle(owner)) w->myDaddy(owner);
        OwnedWindow::keepAbove(w, owner);
        w->show();
    });
}

void cOptions::reLoadExclusionGrid(bool changed) {
    Proc p(trace(QStringLiteral("reLoadExclusionGrid")));
    if (!m_loaded) return;
    m_picker = nullptr;
    p.step(1, [&] {
        // Without a change the grid keeps its rows, unticked ones included; exclusionLists goes on
        // leaving those out.
        if (changed) loadExclusionGrid();
    });
    // The work area is enabled again whether or not anything changed, since openFolderPicker
    // disabled it in both cases.
    if (m_workArea) m_workArea->setEnabled(true);
}
