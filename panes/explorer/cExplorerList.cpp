// The explorer's browsing: a folder selected in the tree is listed into a new list bound to the
// file grid; the grid's selection, keys, mouse and sort; the refresh of the current row.
#include "panes/explorer/cExplorer.h"
#include "core/AppError.h"
#include "core/DoEvents.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/GridColumn.h"
#include "platform/widgets/FolderTreeView.h"
#include "platform/Toolbox.h"
#include "ui/controls/AutoLabel.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/MenuArrays.h"
#include "ui/host/PaneTool.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/cColWidth.h"
#include <QAction>
#include <QByteArray>
#include <QCursor>
#include "ui/controls/ThumbnailView.h"
#include "ui/controls/Twips.h"
#include <QMenu>
#include <algorithm>
#include <vector>

namespace cExplorerListParts {
// Pops one of the main window's top menus up at the pointer.
void popExplorerMenu(FormHost* h, int group) {
    auto* window = dynamic_cast<QObject*>(h);
    if (!window) return;
    try {
        if (QAction* a = MenuArrays::entry(window, QStringLiteral("Qmenu1"), group); a && a->menu()) a->menu()->popup(QCursor::pos());
    } catch (const AppError&) {
    }
}

}
using namespace cExplorerListParts;

void cExplorer::EX_OnAfterNodeSelect(int, const QString& nodePath) {
    traceLine(QStringLiteral("cExplorerEX_OnAfterNodeSelect") + nodePath);
    m_currentFolderPath = nodePath;
}

bool cExplorer::beginJob(bool) {
    // The folder listed last stays as it is (compared exactly, letter case included).
    if (m_currentFolderPath == m_lastListedFolder) return false;
    const QString t = trace(QStringLiteral("beginJob"));
    m_lastListedFolder = m_currentFolderPath;
    if (GridView* g = grid()) g->FlexDataSource(nullptr);
    if (m_engine) clearObj(m_engine, t + QStringLiteral("m.cFindFiles"));
    m_engine = cFindFiles::create();
    m_engine->regClass(QStringLiteral("m.cFindFiles"), className());
    m_engine->objectName(QLatin1Char('[') + className() + QStringLiteral(":cFindFiles]"));
    ++m_listingCount;
    // Pointed at the folder; its files come with the list.
    thumbnailsFollowList();
    return true;
}

void cExplorer::prepareDisplay(bool useNovell) {
    const QString t = trace(QStringLiteral("prepareDisplay"));
    // Errors of the listing end the call quietly with a trace line, as the pane's listing always did.
    ErrorPreset preset = ErrorPreset::standard();
    Proc p(t, preset);
    GridView* g = grid();
    if (!g || !m_engine) return;
    if (!stamFileExists(m_currentFolderPath)) {
        // A folder gone since the tree showed it: the header row alone.
        g->FlexDataSource(nullptr);
        g->Rows(1);
        return;
    }
    if (!p.step(2, [&] { m_engine->exploreFolder(m_currentFolderPath); })) return;
    m_previewPending = true;
    g->Redraw(0);
    p.step(5, [&] { m_engine->colHeaders(ColumnList::folderFiles().netwareOwners(useNovell || m_useNovell).ntOwner().joined()); });
    p.step(6, [&] {
        g->FlexDataSource(m_engine.get());
        thumbnailsFollowList();
    });
    if (g->Rows() > 1) {
        p.step(7, [&] {
            int row = 0;
            if (!m_fileToSelect.isEmpty()) {
                for (int i = 1; i < g->Rows(); ++i) {
                    if (g->TextMatrix(i, 1).compare(m_fileToSelect, Qt::CaseInsensitive) == 0) {
                        row = i;
                        break;
                    }
                }
            } else {
                row = 1;
            }
            cColWidth widths;
            widths.regClass(QStringLiteral("cColWidth"), className());
            widths.SetColWidths(*g);
            widths.clearClass();
            if (row >= 1) {
                g->Row(row);
                g->Select(row, 0, row, g->Cols() - 1);
                if (g->model()) g->scrollTo(g->model()->index(row - 1, 1), QAbstractItemView::PositionAtTop);
            }
        });
    }
    // A folder without files keeps the widths the grid had (the column table follows a listing),
    // but each heading of this listing shows whole in our fonts.
    if (g->Rows() <= 1)
        for (int c = 0; c < g->Cols(); ++c)
            if (!g->isColumnHidden(c)) g->fitColumn(c, true, false);
    p.step(8, [&] {
        if (FormHost* h = host()) h->sizeMiddle(t);
    });
    g->Redraw(2);
    if (AutoLabel* path = titleLabel()) path->Caption(QStringLiteral("FOLDER PATH: ") + m_currentFolderPath);
    if (!favoritesShown()) doClick();
}

void cExplorer::pointThumbnails(const QString& folder) {
    if (m_thumbs) m_thumbs->CurrentFolder(folder);
}

void cExplorer::thumbnailsFollowList() {
    if (!m_thumbs) return;
    std::vector<QByteArray> names;
    GridView* g = grid();
    if (m_engine && g && g->FlexDataSource() == m_engine.get()) {
        const qint32 kept = m_engine->filePointer();
        const int files = g->Rows() - 1;
        names.reserve(static_cast<size_t>(std::max(files, 0)));
        for (int r = 0; r < files; ++r) {
            m_engine->filePointer(m_engine->usePointer(r));
            names.push_back(m_engine->fileNameBytes());
        }
        m_engine->filePointer(kept);
    }
    m_thumbs->showFiles(m_lastListedFolder, std::move(names));
    thumbnailsFollowGrid();
}

void cExplorer::thumbnailsFollowGrid() {
    GridView* g = grid();
    if (!m_thumbs || !g || m_thumbs->isHidden()) return;
    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(g->SelectedRows()));
    for (int i = 0; i < g->SelectedRows(); ++i) rows.push_back(g->SelectedRow(i) - 1);
    m_thumbs->selectFiles(rows, g->Row() - 1);
}

void cExplorer::thumbview_SelChange(int) {
    GridView* g = grid();
    if (!m_thumbs || !g) return;
    const int current = m_thumbs->currentFile() + 1;
    // While a row's refresh runs (its viewers may let events in) the grid takes no new row: the
    // thumbnails go back to what the grid holds.
    if (!g->isEnabled() || current < 1 || current >= g->Rows()) return thumbnailsFollowGrid();
    std::vector<int> rows;
    for (int r : m_thumbs->selectedFiles())
        if (r + 1 < g->Rows()) rows.push_back(r + 1);
    // An empty choice (a click beside the pictures) keeps the current file chosen.
    if (rows.empty()) rows.push_back(current);
    g->SelectRowList(rows, current);
    thumbnailsFollowGrid();
}

bool cExplorer::favoritesShown() const { return m_favoritesBox && !m_favoritesBox->isHidden(); }

void cExplorer::hideFloatingBox() {
    if (PictureBox* box = popupBox()) box->hide();
    if (AutoLabel* text = popupText()) text->Caption(QString());
}

// ---- the grid's events ----

void cExplorer::Grid_AfterSelChange(int) {
    thumbnailsFollowGrid();
    if (m_keyNavigation) {
        m_previewPending = true;
        return;
    }
    GridView* g = grid();
    if (!g || g->Row() < 1) return;
    m_previewPending = true;
    doClick();
}

void cExplorer::Grid_KeyDown(int, int keyCode) {
    if (keyCode == 46) processDeleteFiles();
    else if (navigationKey(keyCode)) m_keyNavigation = true;
}

void cExplorer::Grid_KeyUp(int, int keyCode) {
    if (keyCode < 33 || keyCode > 40) return;
    m_keyNavigation = false;
    m_previewPending = true;
    doClick();
}

void cExplorer::Grid_MouseDown(int index, int button, double x, double y) {
    // The corner's count, the floating box and the right button's menus as every pane has them.
    cResultPane::Grid_MouseDown(index, button, x, y);
    setBottomLabels();
    m_previewPending = true;
}

int cExplorer::popupLeft(int x) const {
    const GridView* g = grid();
    return (g ? leftTw(g) : 0) + cResultPane::popupLeft(x);
}

void cExplorer::Grid_MouseUp(int) {
    hideFloatingBox();
    if (!favoritesShown()) setBottomLabels();
}

void cExplorer::Grid_DblClick(int) {
    // Whatever grid was double-clicked, the chosen favourite is opened.
    if (!m_favoritesList || m_favoritesList->Row() < 1) return;
    selectInTree(m_favoritesList->TextMatrix(m_favoritesList->Row(), 0));
    if (m_favoritesBox) m_favoritesBox->hide();
    doClick();
}

void cExplorer::Grid_Sort(int, const QString& header, int& order) {
    Proc p(trace(QStringLiteral("Grid_Sort")) + QLatin1Char('|') + header + QLatin1Char('|') + QString::number(order));
    GridView* g = grid();
    if (!g || !m_engine) return;
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    g->setEnabled(false);
    g->Redraw(0);
    p.step(2, [&] {
        QString column = header;
        auto sortOrder = static_cast<qint16>(order);
        m_engine->processSortRequest(column, sortOrder);
        order = sortOrder;
        thumbnailsFollowList();
    });
    if (g->Rows() > 1) {
        g->Row(1);
        g->Select(1, 0, 1, g->Cols() - 1);
    }
    g->Redraw(2);
    g->setEnabled(true);
    m_previewPending = true;
    doClick();
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cExplorer::EX_ShowPopUp() { popExplorerMenu(host(), 10); }

void cExplorer::selectSpecificFile(const QString& fileName) {
    // The listing ran inside the tree's selection: no waiting for rows.
    GridView* g = grid();
    if (!g) return;
    for (int i = 0; i < g->Rows(); ++i) {
        if (g->TextMatrix(i, 1).compare(fileName, Qt::CaseInsensitive) != 0) continue;
        g->Select(i, 0, i, g->Cols() - 1);
        return;
    }
}

// ---- the current row ----

void cExplorer::doClick() {
    if (!m_previewPending) return;
    // Abort and Ignore both go on to the closing steps: the refresh never ends the program.
    ErrorPreset preset = ErrorPreset::standard();
    preset.abortExits = false;
    Proc p(trace(QStringLiteral("doClick:")), preset);
    GridView* g = grid();
    if (!g || !m_engine) {
        m_previewPending = false;
        return;
    }
    const bool empty = m_engine->filesFound() == 0;
    if (empty) setBottomLabels();
    m_previewPending = false;
    ++m_refreshCount;
    g->setEnabled(false);
    if (empty) g->Redraw(1);
    if (g->Rows() > 1 && !empty) {
        auto position = [&] { useRow(g->Row()); };
        p.step(6, [&] {
            position();
            m_engine->Shared_Click(className(), *g, g->TextMatrix(g->Row(), 1));
        });
        p.step(7, [&] { showFileIcon(stripIcon(0), m_engine.get()); });
        // Every open viewer follows the new file, in this order.
        p.step(8, [&] {
            position();
            const QString name = m_engine->fileName();
            const QString folder = m_engine->FilePath();
            const QString full = m_engine->completeFileName();
            auto kept = [&](Owned o, void (PaneTool::*show)(const QString&)) {
                if (PaneTool* v = owned(o)) {
                    v->fileName(name);
                    v->pathName(folder);
                    (v->*show)(QStringLiteral("OLD"));
                }
            };
            if (PaneTool* info = owned(Owned::FileInfo)) info->passFileInfo(m_engine->currentFile(trace(QStringLiteral("doClick"))), QStringLiteral("OLD"));
            if (PaneTool* hex = owned(Owned::Hex)) hex->fileName(full, QStringLiteral("OLD"), folder, m_engine->fileSize());
            kept(Owned::Image, &PaneTool::showImage);
            for (auto [w, mode] : {std::pair{Window::INI, "Outline View of INI File"}, std::pair{Window::XML, "Outline View of XML File"}}) {
                if (PaneTool* outline = window(w)) {
                    outline->assignedPath(folder);
                    outline->assignedFile(name);
                    outline->DesignForm(QString::fromLatin1(mode));
                }
            }
            kept(Owned::Audio, &PaneTool::playAudio);
            followRow(Owned::Video, &PaneTool::processVideoItemClick);
            followRow(Owned::Icon, &PaneTool::processEmbeddedIcons);
            if (PaneTool* text = owned(Owned::Text)) {
                text->fileName(name);
                text->pathName(folder);
                text->showText(QStringLiteral("OLD"));
            }
            if (owned(Owned::Cab)) {
                if (stamIsCabFile(full)) followRow(Owned::Cab, &PaneTool::processCabFileViewer);
                else callByName(QStringLiteral("killCabViewer"));
            }
            followRow(Owned::Zip, &PaneTool::processZipFileViewer);
            // ".TTF" is a font as much as ".ttf".
            if (owned(Owned::Font)) {
                if (m_engine->fileExt().compare(QLatin1String(".ttf"), Qt::CaseInsensitive) == 0) followRow(Owned::Font, &PaneTool::processFontItemClick);
                else callByName(QStringLiteral("killFontDisplay"));
            }
        });
    }
    p.step(9, [&] { setBottomLabels(); });
    g->setEnabled(true);
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cExplorer::setBottomLabels() {
    GridView* g = grid();
    if (!g) return;
    if (!m_engine || m_engine->filesFound() == 0) {
        for (int n = 0; n < 3; ++n) {
            if (AutoLabel* label = stripLabel(n)) label->hide();
            if (ImageBox* icon = stripIcon(n)) icon->hide();
        }
        return;
    }
    const int selected = g->SelectedRows();
    for (int n = selected > 1 ? 1 : 0; n < 3; ++n) {
        if (AutoLabel* label = stripLabel(n)) label->show();
        if (ImageBox* icon = stripIcon(n)) icon->show();
    }
    const QString crlf = QStringLiteral("\r\n");
    const qint64 size = useRow(g->Row()) >= 0 ? m_engine->fileSize() : 0;
    if (AutoLabel* label = stripLabel(0))
        label->Caption(QStringLiteral("Item #: ") + QString::number(g->Row()) + crlf + Format::thousands(size) + QStringLiteral(" Bytes"));
    qint64 total = 0;
    for (int i = 0; i < selected; ++i) {
        if (useRow(g->SelectedRow(i)) >= 0) total += m_engine->fileSize();
    }
    if (AutoLabel* label = stripLabel(1))
        label->Caption(Format::thousands(selected) + QStringLiteral(" Files") + crlf + Format::thousands(total) + QStringLiteral(" Bytes"));
    if (AutoLabel* label = stripLabel(2))
        label->Caption(Format::thousands(m_engine->filesFound()) + QStringLiteral(" Files") + crlf +
                       Format::thousands(m_engine->fileSizeTotal()) + QStringLiteral(" Bytes"));
}
