#include "panes/cFolderNameSearch.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/cString.h"
#include "platform/DialogService.h"
#include "platform/widgets/FolderTreeView.h"
#include "search/Operation.h"
#include "ui/controls/AutoLabel.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/host/PaneServices.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/Twips.h"
#include <QPushButton>

cFolderNameSearch::cFolderNameSearch() : cFolderListPane(QStringLiteral("cFolderNameSearch")) {}

cFolderNameSearch::~cFolderNameSearch() = default;

bool cFolderNameSearch::beginJob(bool) {
    const QString t = trace(QStringLiteral("beginJob"));
    Proc p(t);
    bool result = false;
    if (!runFolderSearch(p, t, Operation::FolderNameSearch, QStringLiteral("#|Folder Path Name"), result)) return false;
    // Nothing matched: the main window has released this pane during the walk.
    if (!m_engine || m_engine->StopNow() || m_engine->foldersFound() == 0) return false;
    p.step(8, [&] { selectFirstFolder(); });
    traceLine(t + QStringLiteral(" :EXIT"));
    return result;
}

QString cFolderNameSearch::explanationText() const {
    cString msg;
    msg.regClass(QStringLiteral("Msg"), trace(QStringLiteral("widgetsLoad")));
    msg.append(QStringLiteral("Shown below are all of the folders found on your system that match the specification provided."));
    msg.append(QStringLiteral("\r\n"));
    const QString text = msg.finalString();
    msg.clearClass();
    return text;
}

void cFolderNameSearch::controlsLoaded(FormHost&) {
    if (QPushButton* wider = button(3)) wider->setToolTip(QStringLiteral("Expand Width of Folder Reference Tree"));
}

void cFolderNameSearch::placeTree(bool wide) {
    QPushButton* print = button(1);
    QPushButton* wider = button(3);
    if (!m_tree || !m_grid || !print || !wider) return;
    const int top = topTw(print) + heightTw(print) + 100;
    const int width = wide ? leftTw(m_grid) + widthTw(m_grid) : leftTw(m_grid) - 15;
    moveTw(m_tree, 15, top, width, std::max(0, topTw(wider) - top));
    m_tree->show();
    m_tree->raise();
}

void cFolderNameSearch::placeControls(Proc& p, FormHost& h) {
    p.step(3, [&] {
        placeTitleAndGrid();
        placeReferenceCaption();
        QPushButton* print = button(1);
        moveTw(print, leftTw(m_grid) - widthTw(print) - 100, 200, 1200, 1000);
        print->setText(QStringLiteral("Print Found Folders Report"));
        QPushButton* close = button(2);
        moveTw(close, leftTw(print) - widthTw(close) - 100, 200, 1200, 1000);
        buttonPicture(h, close, "redx");
        close->setText(QStringLiteral("Close Results"));
        const int gridBottom = topTw(m_grid) + heightTw(m_grid);
        moveTw(button(3), 200, gridBottom - 900, 2400, 400);
        button(3)->setText(QStringLiteral("Expand Structure"));
        moveTw(button(4), 200, gridBottom - 400, 2400, 400);
        button(4)->setText(QStringLiteral("Open Kavrix Explorer"));
        for (QPushButton* b : m_buttons) b->show();
        placeTree(false);
    });
    p.step(4, [&] { finishLayout(); });
}

void cFolderNameSearch::loadGrid() {
    if (m_engine && m_grid) m_engine->foundFolderGridLoad(*m_grid);
}

void cFolderNameSearch::terminate(PaneServices& services) { services.terminateFolderNameSearch(); }

void cFolderNameSearch::controlsCleared(FormHost& h) {
    if (h.QWinBottom) moveTw(h.QWinBottom, leftTw(h.QWinBottom), topTw(h.QWinBottom), widthTw(h.QWinBottom), 375);
}

bool cFolderNameSearch::paneButton(Proc& p, int index, QPushButton* pressed) {
    PaneServices* s = services();
    switch (index) {
    case 3:
        p.step(4, [&] { switchTreeWidth(pressed); });
        return true;
    case 4:
        p.step(5, [&] {
            if (s && m_grid && m_grid->Row() >= 1) s->setExplorerPath(m_grid->TextMatrix(m_grid->Row(), 1));
            closePane();
        });
        return false;
    default:
        p.step(6, [&] {
            DialogService::instance().msgBox(QStringLiteral("Not Programmed") + (pressed ? pressed->text() : QString()),
                                             Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
        });
        return true;
    }
}
