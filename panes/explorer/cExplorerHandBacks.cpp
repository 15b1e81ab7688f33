// The explorer's buttons, the favourites window's commands and the hand-backs its child windows
// send through the main window when they close or report.
#include "panes/explorer/cExplorer.h"
#include "core/WorkGuard.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "platform/DialogService.h"
#include "platform/widgets/FolderTreeView.h"
#include "ui/controls/ControlTag.h"
#include "ui/host/FormHost.h"
#include "panes/explorer/ExplorerFavorites.h"
#include "panes/explorer/ExplorerFolderStats.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ThumbnailView.h"
#include "ui/tools/frmTools.h"
#include <QPushButton>
#include <QTimer>

void cExplorer::registerOwnMembers() {
    auto member = [this](const char* name, std::function<void(const QVariantList&)> fn) {
        addMember(QString::fromLatin1(name), [fn = std::move(fn)](const QVariantList& args) {
            fn(args);
            return QVariant();
        });
    };
    member("killFastFind", [this](const QVariantList&) { m_fastFind = nullptr; });
    member("killFolderStats", [this](const QVariantList&) {
        if (m_folderStats) m_folderStats->killFolderStats();
    });
    member("killDeleteFilesInFolder", [this](const QVariantList&) { killDeleteFilesInFolder(); });
    member("editFolderName", [this](const QVariantList&) { editFolderName(); });
    // The common release, then the tree read again when files changed.
    for (const char* name : {"killMoveCopy", "KillBulkRename"}) {
        Member common = memberOf(QString::fromLatin1(name));
        member(name, [this, common](const QVariantList& args) {
            if (common) common(args);
            if (!args.isEmpty() && args.front().toBool() && m_tree) m_tree->refresh();
        });
    }
    Member fileInfo = memberOf(QStringLiteral("KillFileInfo"));
    member("KillFileInfo", [this, fileInfo](const QVariantList& args) {
        if (fileInfo) fileInfo(args);
        if (m_treeFileList) m_treeFileList->checkForDeleted();
        if (m_moveList) m_moveList->checkForDeleted();
    });
}

void cExplorer::useCommandControl(int index) {
    const QString t = trace(QStringLiteral("useCommandControl: ")) + QString::number(index);
    Proc p(t);
    if (index == 1) {
        // The home timer releases the pane; the button stays disabled.
        cResultPane::useCommandControl(1);
        return;
    }
    QPushButton* button = index >= 2 && index <= 5 ? m_favoriteButtons[static_cast<size_t>(index - 2)].data() : nullptr;
    switch (index) {
    case 2: p.step(2, [&] { Grid_DblClick(2); }); break;
    case 3: p.step(3, [&] { addFavorite(); }); break;
    case 4: p.step(4, [&] { deleteFavorite(); }); break;
    case 5:
        p.step(5, [&] {
            if (m_favoritesBox) m_favoritesBox->hide();
        });
        break;
    default: {
        FormHost* h = host();
        QString caption;
        if (h && h->CommandCtl.exists(index)) caption = h->CommandCtl(index)->text();
        DialogService::instance().msgBox(QStringLiteral("Not Programmed: ") + caption, Vb::vbOKOnly, QString());
        return;
    }
    }
    if (button) button->setEnabled(true);
}

void cExplorer::updateMovedStatus(qint32 entry) {
    // During a folder move the reports are about the folder's own list, not the grid's rows.
    cFindFiles* list = m_folderMoveActive ? m_moveList.get() : m_engine.get();
    if (!list || entry < 0 || entry >= list->filesFound()) return;
    list->filePointer(entry);
    list->fileMoved(true);
    if (!m_folderMoveActive)
        if (GridView* g = grid()) g->viewport()->update();
}

void cExplorer::renameFile(qint32 entry, const QString& newFullName) {
    cResultPane::renameFile(entry, newFullName);
    GridView* g = grid();
    if (!m_thumbs || !m_engine || !g || entry < 0 || entry >= m_engine->filesFound()) return;
    // The thumbnail of that file shows, and is read under, its new name.
    const qint32 kept = m_engine->filePointer();
    for (int r = 0; r + 1 < g->Rows(); ++r) {
        if (m_engine->usePointer(r) != entry) continue;
        m_engine->filePointer(entry);
        m_thumbs->renameFile(r, m_engine->fileNameBytes());
        break;
    }
    m_engine->filePointer(kept);
}

void cExplorer::fileTreeClosed() {}

// ---- favourites ----

void cExplorer::showFavorites() {
    if (!m_favorites) return;
    m_favorites->showFavorites();
    if (m_favoritesBox) m_favoritesBox->raise();
    pic_Resize(3);
}

void cExplorer::showFavoritesWindow() {
    pic_Resize(3);
    if (m_favoritesBox) m_favoritesBox->raise();
}

void cExplorer::addFavorite() {
    if (!m_favorites || !m_favoritesList) return;
    // A folder listed already (the tree's selection) is not added, and the file not rewritten.
    const QString selected = m_tree ? m_tree->selectedFolder() : m_currentFolderPath;
    if (m_favorites->favorites().contains(selected)) return;
    m_favorites->addFavorite(m_currentFolderPath);
}

void cExplorer::deleteFavorite() {
    if (m_favorites) m_favorites->deleteFavorite();
}

void cExplorer::saveFavorites() {
    if (m_favorites) m_favorites->saveFavorites();
}

void cExplorer::showFileCount(const QString& path) {
    // The count yields; the pane closed meanwhile shows nothing.
    const WorkGuard work(this);
    // The main window's matte is disabled while the dialog waits: the pane and the left bar with it.
    FormHost* h = host();
    if (m_folderStats) m_folderStats->showFileCount(path, dynamic_cast<QWidget*>(h), h ? h->Qmatte : nullptr);
}

frmTools* cExplorer::folderStatsDialog() const { return m_folderStats ? m_folderStats->folderStatsDialog() : nullptr; }
