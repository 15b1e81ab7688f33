#include "ui/viewers/cFileInfoForm.h"
#include "platform/widgets/OwnedWindow.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cFormUtil.h"
#include "core/cUtil.h"
#include "ui/OwnerLink.h"
#include "ui/controls/Twips.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/AutoLabel.h"
#include "ui/generic/frmGeneric.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/ShortcutGroup.h"
#include <QHeaderView>
#include <QWindow>
#include "ui/cMenu.h"
#include "core/cSessionOptions.h"
#include "files/formats/cMP3ID3v1.h"
#include "files/formats/cMP3ID3v2.h"

namespace {
const QString kFileInfoTitle = QStringLiteral("File Information");
const QString kShortcutInfoTitle = QStringLiteral("Shortcut Information");
}

cFileInfoForm::cFileInfoForm() : PaneTool(QStringLiteral("cFileInfoForm"), InstanciationLine) {}

cFileInfoForm::~cFileInfoForm() {
    if (m_window) m_window->deleteLater();
}

void cFileInfoForm::passFileInfo(const QString& record, const QString& request) {
    QString mode = request;
    passFileInfo(record, mode);
}

void cFileInfoForm::passFileInfo(const QString& record, QString& mode) {
    Proc p(className() + QStringLiteral("passFileInfo") + record + QLatin1Char('|') + mode);
    m_file.read(record, p);
    if (p.left()) return;
    doGrid(mode);
}

GridView* cFileInfoForm::grid() const { return m_window ? m_window->Grid(0) : nullptr; }

QString cFileInfoForm::captionOf(const QString& title) const {
    return m_titleModifier.isEmpty() ? title : title + QStringLiteral(" [ ") + m_titleModifier + QStringLiteral(" ]");
}

// Taken when a window is opened: a window already shown keeps its caption.
void cFileInfoForm::titleModifier(const QString& text) { m_titleModifier = text; }

bool cFileInfoForm::openWindow(const QString& title) {
    cUtil* util = ProcessContext::util();
    cFormUtil* forms = ProcessContext::formUtil();
    bool placed = false;
    qint32 left = 0, top = 0;
    if (util && util->is_A_GenericLoaded()) {
        // One report window per title: the plain title is compared, whatever the modifier.
        if (forms && forms->isSpecificGenericLoaded(title)) return false;
        top = util->largestPositionOfGeneric(left);
        placed = true;
    }
    m_window = new frmGeneric;
    m_window->Tag(title);
    m_window->Caption(captionOf(title));
    if (placed) {
        const QRect r = twipsOf(m_window);
        moveTw(m_window, left + 500, top + 500, r.width(), r.height());
    } else {
        moveTw(m_window, 1800, 1800, 9000, 8000);
    }
    m_window->QlblSelected->setText(m_file.name);
    m_window->QlblProgramStatus->setText(m_file.folder);
    m_window->assignedPath = m_file.folder;
    m_window->assignedFile = m_file.name;
    m_window->DesignForm(title);
    DoEvents();
    if (!m_window) return false;
    cMenu menus;
    for (int m : {0, 1, 3, 9}) menus.showHideMenusGeneric(m_window, m, true);
    menus.assignGenericOperationsMenuItems(m_window, 0, true);
    const cSessionOptions* options = ProcessContext::sessionOptions();
    ShortcutBar* bar = m_window->QShortcutBar;
    if (options && options->ShowExplorerMenu()) {
        m_window->addCountedBarButton(1, QStringLiteral("Print File Information"), QStringLiteral("printers2"),
                                      QRect(100, 600, 2160, 400));
        const QRect b = twipsOf(bar);
        m_window->barPlace(b.left(), b.top(), 2360, b.height());
        bar->Redraw(false);
        for (const char* key : {"GENFUNCTIONS", "GENOPERATIONS", "GENNAVIGATION"})
            if (bar->hasGroup(QString::fromLatin1(key))) bar->Group(QString::fromLatin1(key))->Visible(true);
        if (bar->hasGroup(QStringLiteral("GENNAVIGATION"))) bar->Group(QStringLiteral("GENNAVIGATION"))->Open();
        bar->Style(14);
        bar->Redraw(true);
        m_window->barVisible(true);
    } else {
        m_window->barVisible(false);
    }
    return true;
}

void cFileInfoForm::refillWindow(const QString& title) {
    const int operation = host() ? static_cast<int>(host()->currentOperation()) : 0;
    // The shared-libraries and protected-files displays keep the report's icon.
    if (operation == 8 || operation == 13)
        DoEvents();
    else if (m_pic && m_window && m_window->QFileIcon)
        m_window->QFileIcon->setPicture(m_pic->picture());
    m_window->QlblSelected->setText(m_file.name);
    m_window->QlblProgramStatus->setText(m_file.folder);
    m_window->assignedFile = m_file.name;
    m_window->assignedPath = m_file.folder;
    m_window->DesignForm(title);
}

void cFileInfoForm::doGrid(QString& mode) {
    Proc p(className() + QStringLiteral("doGrid:") + mode);
    if (AppState::exitFlag) return;
    const QString title = m_showLinkOnly ? kShortcutInfoTitle : kFileInfoTitle;
    if (!m_window) mode = QStringLiteral("NEW");
    if (mode == QLatin1String("NEW")) {
        bool opened = false;
        if (!p.step(1, [&] { opened = openWindow(title); }) || !opened) return;
    } else if (!p.step(2, [&] { refillWindow(title); })) {
        return;
    }
    GridView* g = grid();
    if (!g) return;
    p.step(3, [&] {
        g->Redraw(0);
        g->Cols(2);
        g->Rows(0);
        g->FixedCols(1);
        // Numbers stand left like every other value.
        g->ColAlignment(1, GridView::AlignLeft);
        g->setVisible(true);
    });
    p.step(4, [&] {
        // Modeless, kept above the window that asked for the report; that window hears of its
        // closing, whichever window was active when it opened.
        if (OwnerLink::offersHandle(m_owner) && m_window->myDaddy() != m_owner) m_window->myDaddy(m_owner);
        OwnedWindow::keepAbove(m_window, m_owner);
        m_window->show();
    });
    p.step(5, [&] { AddGeneralFileInfo(); });
    p.step(6, [&] { runSections(); });
    p.step(7, [&] {
        if (!m_window) return;
        g->FixedRows(1);
        // Fitted to every row, not only to those in sight or the first thousand: a metafile's
        // last records lie far below the window.
        g->horizontalHeader()->setResizeContentsPrecision(-1);
        g->resizeColumnsToContents();
        g->Redraw(2);
    });
    p.step(8, [&] {
        if (!m_window) return;
        m_window->setVisible(true);
        if (QWidget* spare = m_window->pic.at(99)) spare->hide();
    });
}

void cFileInfoForm::clearAllObjects(const QString& callerTrace) {
    Proc p(className() + QStringLiteral("clearAllObjects") + QStringLiteral(" Called By: ") + callerTrace);
    m_id3v1.reset();
    m_id3v2.reset();
}

void cFileInfoForm::clearClass() {
    Proc p(className() + QStringLiteral("ckearclass"));
    if (m_window) {
        QPointer<frmGeneric> w = m_window;
        m_window = nullptr;
        w->Unload();
    }
    clearAllObjects(className() + QStringLiteral("ckearclass"));
    m_pic = nullptr;
    m_owner = nullptr;
    PaneTool::clearClass();
}
