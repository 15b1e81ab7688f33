#include "panes/cFolderNameSearch.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cString.h"
#include "files/cZappedFiles.h"
#include "platform/DialogService.h"
#include "platform/FolderTreeView.h"
#include "platform/HelpWindow.h"
#include "search/Operation.h"
#include "search/cSearchCriteria.h"
#include "ui/AutoLabel.h"
#include "ui/ControlTag.h"
#include "ui/FormHost.h"
#include "ui/GridView.h"
#include "ui/ImageList.h"
#include "ui/PaneServices.h"
#include "ui/PictureBox.h"
#include "ui/ScreenPointer.h"
#include "ui/Twips.h"
#include "ui/VbColor.h"
#include "ui/cPrintFunctions.h"
#include "core/cSessionOptions.h"
#include <QPushButton>

cFolderNameSearch::cFolderNameSearch() : cFunctionObject(QStringLiteral("cFolderNameSearch")) {}

cFolderNameSearch::~cFolderNameSearch() = default;

void cFolderNameSearch::abortSearch() {
    if (m_engine) m_engine->StopNow(true);
}

void cFolderNameSearch::finishUp() {
    if (m_engine) m_engine->finishUp(true);
}

bool cFolderNameSearch::beginJob(bool) {
    const QString t = trace(QStringLiteral("beginJob"));
    Proc p(t);
    bool result = true;
    if (!m_criteria) return false;
    if (!p.step(2, [&] {
            m_engine = cFindFiles::create();
            m_engine->regClass(QStringLiteral("m.cFindFiles"), className());
            m_engine->objectName(QLatin1Char('[') + className() + QStringLiteral(":cFindFiles]"));
            m_engine->colHeaders(QStringLiteral("#|Folder Path Name"));
        }))
        return false;
    if (!p.step(4, [&] { m_engine->currentOperation(Operation::FolderNameSearch); })) return false;
    if (!p.step(5, [&] { m_engine->acceptSearchSpecs(m_criteria->spec()); })) return false;
    bool ran = false;
    p.step(6, [&] {
        result = m_engine->acceptFolderDictionary(m_criteria->provideFolderDictionary(), t);
        ran = true;
    });
    if (!ran) result = false;
    // Nothing matched: the main window has released this pane during the walk.
    if (!m_engine || m_engine->StopNow() || m_engine->foldersFound() == 0) return false;
    p.step(8, [&] {
        if (m_grid && m_grid->Rows() > 1) {
            m_grid->Select(1, 1, 1, m_grid->Cols() - 1);
            m_grid->Row(1);
            // A selection made here may not be announced: the tree follows the first folder.
            setReferenceTree();
        }
    });
    traceLine(t + QStringLiteral(" :EXIT"));
    return result;
}

void cFolderNameSearch::widgetsLoad(const QString& whoCalled, bool) {
    Proc p(trace(QStringLiteral("widgetsLoad")) + whoCalled);
    FormHost* h = host();
    if (!h) return;
    // While the program exits every step goes on after an error.
    if (AppState::exitFlag) p.trap([](const AppError&) -> std::optional<Proc::Outcome> { return Proc::Outcome::Continue; });
    p.step(3, [&] {
        ControlTag::setTag(h->QWinBottom, QString());
        ControlTag::setTag(h->QmenuPic, QString());
        m_panel = h->QWinChild;
        if (m_panel) m_panel->hide();
    });
    p.step(4, [&] {
        m_grid = h->Grid.load(1);
        m_tree = h->ex.load(1);
        for (int n = 1; n <= 4; ++n) m_buttons[static_cast<size_t>(n - 1)] = h->CommandCtl.load(n);
        for (int n = 1; n <= 3; ++n) m_labels[static_cast<size_t>(n - 1)] = h->LabelCtl.load(n);
    });
    p.step(5, [&] {
        if (services()) services()->ShowLeftSide();
    });
    p.step(6, [&] {
        if (m_panel && h->Qmatte) m_panel->setParent(h->Qmatte);
        if (m_panel) VbColor::setBackColor(m_panel, m_panel->palette().color(QPalette::Window));
    });
    p.step(7, [&] {
        AutoLabel* title = m_labels[0];
        QFont f = title->font();
        f.setBold(true);
        f.setPointSizeF(14);
        title->setFont(f);
        title->setFrameStyle(QFrame::NoFrame);
        moveTw(title, leftTw(title), topTw(title), widthTw(title), 400);
        title->setAutoSize(true);
        VbColor::setForeColor(title, Qt::red);
        title->Caption(QStringLiteral("Found Folders"));
        title->setParent(m_panel);
    });
    p.step(8, [&] {
        for (QPushButton* b : m_buttons) {
            b->setParent(m_panel);
            b->show();
        }
        m_buttons[2]->setToolTip(QStringLiteral("Expand Width of Folder Reference Tree"));
    });
    p.step(9, [&] {
        AutoLabel* text = m_labels[1];
        QFont f = text->font();
        f.setBold(false);
        f.setPointSizeF(8);
        text->setFont(f);
        text->setFrameStyle(QFrame::NoFrame);
        text->setWordWrap(true);
        text->setAutoSize(false);
        text->setParent(m_panel);
        cString msg;
        msg.regClass(QStringLiteral("Msg"), trace(QStringLiteral("widgetsLoad")));
        msg.append(QStringLiteral("Shown below are all of the folders found on your system that match the specification provided."));
        msg.append(QStringLiteral("\r\n"));
        text->Caption(msg.finalString());
        msg.clearClass();
    });
    p.step(10, [&] {
        m_grid->Rows(0);
        m_grid->FixedCols(0);
        const cSessionOptions* o = ProcessContext::sessionOptions();
        if (o) {
            VbColor::setBackColor(m_grid, VbColor::toColor(o->backgroundRGB()));
            VbColor::setForeColor(m_grid, VbColor::toColor(o->standardTextColor()));
        }
        m_grid->setParent(m_panel);
        m_grid->show();
    });
    p.step(11, [&] {
        m_tree->setCheckBoxes(false);
        m_tree->setParent(m_panel);
        m_labels[2]->setParent(m_panel);
    });
    m_widgetsLoaded = true;
}

void cFolderNameSearch::placeTree(bool wide) {
    if (!m_tree || !m_grid || !m_buttons[0] || !m_buttons[2]) return;
    const int top = topTw(m_buttons[0]) + heightTw(m_buttons[0]) + 100;
    const int width = wide ? leftTw(m_grid) + widthTw(m_grid) : leftTw(m_grid) - 15;
    moveTw(m_tree, 15, top, width, std::max(0, topTw(m_buttons[2]) - top));
    m_tree->show();
    m_tree->raise();
}

void cFolderNameSearch::widgetsSet() {
    if (AppState::exitFlag || !m_widgetsLoaded) return;
    Proc p(trace(QStringLiteral("widgetsSet")));
    FormHost* h = host();
    if (!h || !m_panel || !m_grid) return;
    p.step(2, [&] {
        ControlTag::setTag(h->QmenuPic, QString());
        ControlTag::setTag(h->QWinBottom, QString());
        h->sizeMiddle(trace(QStringLiteral("widgetsSet")));
    });
    const int width = pixelsToTwips(m_panel->contentsRect().width());
    const int height = pixelsToTwips(m_panel->contentsRect().height());
    p.step(3, [&] {
        AutoLabel* title = m_labels[0];
        AutoLabel* text = m_labels[1];
        moveTw(title, 3000, 100, 9000);
        title->show();
        moveTw(text, 3000, topTw(title) + heightTw(title) + 100, width - 3050);
        text->setAutoSize(true);
        text->show();
        const int gridTop = topTw(text) + heightTw(text) + 100;
        moveTw(m_grid, 3000, gridTop, width - 3050, std::max(0, height - (gridTop + 370)));
        m_grid->show();
        AutoLabel* caption = m_labels[2];
        QFont f = caption->font();
        f.setPointSizeF(12);
        f.setBold(true);
        caption->setFont(f);
        VbColor::setForeColor(caption, Qt::red);
        caption->Caption(QStringLiteral("Folder Reference"));
        moveTw(caption, 75, 2500, 1500, 300);
        caption->setAutoSize(true);
        caption->show();
        QPushButton* print = m_buttons[0];
        moveTw(print, leftTw(m_grid) - widthTw(print) - 100, 200, 1200, 1000);
        print->setText(QStringLiteral("Print Found Folders Report"));
        QPushButton* close = m_buttons[1];
        moveTw(close, leftTw(print) - widthTw(close) - 100, 200, 1200, 1000);
        if (h->QiconImages16) {
            try {
                close->setIcon(QIcon(h->QiconImages16->picture(QStringLiteral("redx"))));
            } catch (const AppError&) {
            }
        }
        close->setText(QStringLiteral("Close Results"));
        const int gridBottom = topTw(m_grid) + heightTw(m_grid);
        moveTw(m_buttons[2], 200, gridBottom - 900, 2400, 400);
        m_buttons[2]->setText(QStringLiteral("Expand Structure"));
        moveTw(m_buttons[3], 200, gridBottom - 400, 2400, 400);
        m_buttons[3]->setText(QStringLiteral("Open Kavrix Explorer"));
        for (QPushButton* b : m_buttons) b->show();
        placeTree(false);
    });
    p.step(4, [&] {
        m_panel->update();
        m_panel->show();
        h->allowNoMenuClick(false);
        if (services()) services()->hideShowGoldButtons(true);
        ScreenPointer::set(ScreenPointer::Shape::Default);
    });
}

void cFolderNameSearch::prepareDisplay(bool) {
    Proc p(trace(QStringLiteral("prepareDisplay")));
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cFolderNameSearch::loadGrid() {
    if (m_engine && m_grid) m_engine->foundFolderGridLoad(*m_grid);
}

void cFolderNameSearch::Grid_AfterSelChange(int) { setReferenceTree(); }

void cFolderNameSearch::setReferenceTree() {
    Proc p(trace(QStringLiteral("setReferenceTree")));
    if (!m_grid || !m_tree || m_grid->Row() < 1) return;
    p.step(2, [&] {
        QString path = m_grid->TextMatrix(m_grid->Row(), 1);
        if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
        // A folder that vanished leaves the tree where it is.
        m_tree->selectFolder(path);
        m_tree->refresh();
    });
}

void cFolderNameSearch::useCommandControl(int index) {
    const QString t = trace(QStringLiteral("useCommandControl: ")) + QString::number(index);
    Proc p(t);
    FormHost* h = host();
    PaneServices* s = services();
    QPushButton* pressed = index >= 1 && index <= 4 ? m_buttons[static_cast<size_t>(index - 1)].data() : nullptr;
    switch (index) {
    case 1:
        p.step(2, [&] {
            cPrintFunctions* printing = s ? s->printFunctions() : nullptr;
            if (!printing || !m_grid) return;
            if (printing->weHavePrintCapabilities()) {
                if (printing->printGrid(*m_grid, t) && h) h->status(QStringLiteral("Report Sent to: ") + printing->defaultPrinterName());
            } else {
                printing->noPrinterMsg();
            }
        });
        break;
    case 2:
        // The pressed button is one of this pane's: nothing touches it afterwards.
        p.step(3, [&] {
            clearClass();
            if (s) s->terminateFolderNameSearch();
        });
        return;
    case 3:
        p.step(4, [&] {
            if (!m_tree || !m_grid) return;
            const bool normal = widthTw(m_tree) == leftTw(m_grid) - 15;
            placeTree(normal);
            if (pressed) pressed->setText(normal ? QStringLiteral("Compress Structure") : QStringLiteral("Expand Structure"));
        });
        break;
    case 4:
        p.step(5, [&] {
            if (s && m_grid && m_grid->Row() >= 1) s->setExplorerPath(m_grid->TextMatrix(m_grid->Row(), 1));
            clearClass();
            if (s) s->terminateFolderNameSearch();
        });
        return;
    default:
        p.step(6, [&] {
            DialogService::instance().msgBox(QStringLiteral("Not Programmed") + (pressed ? pressed->text() : QString()),
                                             Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
        });
        break;
    }
    if (pressed) pressed->setEnabled(true);
}

void cFolderNameSearch::fileMenuClick(const QString& caption) {
    if (AppState::exitFlag) return;
    Proc p(trace(QStringLiteral("fileMenuClick")) + caption);
    const QString title = QString::fromLatin1(AppState::appTitle);
    FormHost* h = host();
    p.step(1, [&] {
        if (caption == QLatin1String("About Kavrix 4")) {
            if (services()) services()->showAboutKavrix();
        } else if (caption == QLatin1String("Open the Help File")) {
            HelpWindow::HtmlHelp(dynamic_cast<QWidget*>(h), HelpWindow::programHelpFile(), HelpWindow::HH_HELP_CONTEXT, 1000);
            ScreenPointer::set(ScreenPointer::Shape::Default);
        } else if (caption == QLatin1String("Show Pending Deletes")) {
            const cZappedFiles* pending = cZappedFiles::current();
            if (!pending || pending->zapCount() == 0) {
                DialogService::instance().msgBox(QStringLiteral("There are no Pending Deletes in the List"), Vb::vbInformation, title);
                return;
            }
            if (h) h->status(QStringLiteral("Loading Pending Deletes  Please Wait..."));
            if (h) h->showPendingDisplay(trace(QStringLiteral("fileMenuClick")) + caption);
            if (m_engine) m_engine->checkForDeleted();
            if (m_grid) m_grid->viewport()->update();
        } else {
            DialogService::instance().msgBox(QStringLiteral("not programmed File Menu Click") + caption, Vb::vbOKOnly, title);
            ScreenPointer::set(ScreenPointer::Shape::Default);
        }
    });
}

void cFolderNameSearch::clearAllObjects(const QString& callerTrace) {
    const QString t = trace(QStringLiteral("clearAllObjects")) + QStringLiteral(" Called By: ") + callerTrace;
    Proc p(t);
    p.step(1, [&] {
        if (m_criteria) clearObj(m_criteria, t + QStringLiteral(".thisSearch"));
    });
}

void cFolderNameSearch::clearClass() {
    const QString t = trace(QStringLiteral("clearClass"));
    Proc p(t);
    FormHost* h = host();
    p.step(2, [&] {
        if (m_panel) m_panel->hide();
        if (m_grid) m_grid->FlexDataSource(nullptr);
    });
    // The search object lives as long as the pane: a pane released during its own walk (nothing
    // matched) is cleared while that walk is still on the stack.
    p.step(3, [&] { clearAllObjects(t); });
    if (!m_widgetsLoaded) return;
    p.step(4, [&] {
        m_panel = nullptr;
        m_grid = nullptr;
        m_tree = nullptr;
        m_labels.fill(nullptr);
        m_buttons.fill(nullptr);
        if (h) h->clearControls(t);
        if (h) {
            ControlTag::setTag(h->QmenuPic, QString());
            if (h->QWinBottom) moveTw(h->QWinBottom, leftTw(h->QWinBottom), topTw(h->QWinBottom), widthTw(h->QWinBottom), 375);
        }
        m_widgetsLoaded = false;
    });
}
