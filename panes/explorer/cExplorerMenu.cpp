// The explorer's command dispatcher: its folder and view commands, the quick find, the outside
// viewer; every file command the result panes share goes to the common dispatcher, and a
// caption nobody handles to the active generic window.
#include "panes/explorer/cExplorer.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/WorkGuard.h"
#include "core/cCommon.h"
#include "files/ExportObject.h"
#include "platform/DialogService.h"
#include "platform/widgets/FolderTreeView.h"
#include "ui/controls/ControlTag.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/host/PaneTool.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/Twips.h"
#include "ui/generic/frmGeneric.h"
#include "ui/tools/frmTools.h"
#include <QApplication>
#include "ui/controls/ThumbnailView.h"
#include <QTimer>

void cExplorer::fileMenuClick(const QString& caption) {
    if (AppState::exitFlag) return;
    Proc p(trace(QStringLiteral("fileMenuClick")) + caption);
    GridView* g = grid();
    // With the header row alone the current entry stays as it was.
    if (g && g->Rows() > 1) useRow(g->Row());
    auto is = [&](const char* text) { return caption == QLatin1String(text); };
    const QString title = QString::fromLatin1(AppState::appTitle);
    FormHost* h = host();
    if (is("Add New Folder")) {
        p.step(1, [&] { addNewFolder(); });
    } else if (is("Rename Folder")) {
        p.step(2, [&] {
            if (!h || !h->QTimerCtl) return;
            ControlTag::setTag(h->QTimerCtl, QStringLiteral("Rename"));
            h->QTimerCtl->setInterval(100);
            h->QTimerCtl->start();
        });
    } else if (is("Show File Count")) {
        p.step(3, [&] { showFileCount(m_tree ? m_tree->selectedFolder() : m_currentFolderPath); });
    } else if (is("Delete Folder")) {
        p.step(4, [&] { deleteFolder(); });
    } else if (is("Move Folder")) {
        p.step(5, [&] { moveOrCopyFolder(true); });
    } else if (is("Copy Folder")) {
        p.step(6, [&] { moveOrCopyFolder(false); });
    } else if (is("Toggle Thumbnail Images")) {
        p.step(7, [&] { toggleThumbnails(); });
    } else if (is("Show Favorites")) {
        p.step(8, [&] { showFavorites(); });
    } else if (is("View File with QuikView Plus")) {
        p.step(9, [&] {
            if (!m_engine || !g || g->Rows() <= 1) return;
            if (m_engine->fileSize() > 0) {
                if (const cCommon* common = ProcessContext::common()) common->LaunchQuickView(m_engine->completeFileName());
            } else {
                DialogService::instance().msgBox(StringTable::text(353) + QStringLiteral(" Displayed."), Vb::vbInformation, title);
            }
        });
    } else if (is("Select Previous Item") || is("Select Next Item")) {
        p.step(11, [&] {
            if (!g) return;
            const int row = g->Row() + (is("Select Next Item") ? 1 : -1);
            if (row >= 1 && row < g->Rows()) g->Select(row, 0, row, g->Cols() - 1);
        });
    } else if (is("Find a File")) {
        // The dialog's modal loop runs inside this command: the pane is not freed under it.
        WorkGuard work(this);
        p.step(10, [&] {
            auto* dialog = new frmTools;
            m_fastFind = dialog;
            const QString kind = QStringLiteral("Quickly Find a File");
            dialog->Tag(kind);
            dialog->setWindowTitle(kind);
            dialog->DesignForm(kind);
            if (auto* owner = dynamic_cast<QWidget*>(h)) dialog->myDaddy(owner);
            if (h) moveTw(dialog, (h->ScaleWidth() - widthTw(dialog)) / 2, (h->ScaleHeight() - heightTw(dialog)) / 2);
            moveTw(dialog, leftTw(dialog), topTw(dialog), 6500, 4500);
            ScreenPointer::set(ScreenPointer::Shape::Default);
            // Modal over the main window: nothing else is done there until the find is over.
            dialog->ShowModal(dynamic_cast<QWidget*>(h), kind);
        });
    } else {
        cResultPane::fileMenuClick(caption);
    }
}

void cExplorer::notProgrammed(const QString& caption) const {
    // While a generic window is active it takes the main window's commands the pane does not know.
    if (auto* generic = dynamic_cast<frmGeneric*>(QApplication::activeWindow())) {
        generic->genericMenuClick(caption);
        return;
    }
    DialogService::instance().msgBox(QStringLiteral("not programmed ") + caption, Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cExplorer::toolPrepared(const QString& windowClass, PaneTool& tool) {
    if (windowClass != QLatin1String("frmMoveCopy")) return;
    // The folder to select again after the tree is read anew.
    if (m_tree) m_reselectFolder = m_tree->selectedFolder();
    tool.Move(1000, 1500, screenWidthTwips() - 1800, 7600);
}

void cExplorer::toggleThumbnails() {
    GridView* g = grid();
    if (!g || !m_thumbs) return;
    if (m_thumbs->isVisible()) {
        moveTw(g, leftTw(m_thumbs), topTw(m_thumbs), widthTw(m_thumbs), heightTw(m_thumbs));
        g->show();
        m_thumbs->hide();
    } else {
        moveTw(m_thumbs, leftTw(g), topTw(g), widthTw(g), heightTw(g));
        g->hide();
        m_thumbs->show();
        thumbnailsFollowGrid();
    }
}

void cExplorer::exportColumns(ExportObject& exporter) const {
    // No folder column: every row's folder is the listed folder.
    exporter.exportFilePath(-1);
    exporter.fileName(1);
    exporter.explorerFolderPath(m_currentFolderPath);
}
