#include "panes/cFolderListPane.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cSessionOptions.h"
#include "files/cZappedFiles.h"
#include "platform/DialogService.h"
#include "platform/widgets/FolderTreeView.h"
#include "platform/widgets/HelpWindow.h"
#include "search/cSearchCriteria.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/ControlTag.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ImageList.h"
#include "ui/host/PaneServices.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include "ui/cPrintFunctions.h"
#include <QPushButton>

cFolderListPane::cFolderListPane(QString className) : cFunctionObject(std::move(className)) {}

cFolderListPane::~cFolderListPane() = default;

void cFolderListPane::abortSearch() {
    if (m_engine) m_engine->StopNow(true);
}

void cFolderListPane::finishUp() {
    if (m_engine) m_engine->finishUp(true);
}

bool cFolderListPane::runFolderSearch(Proc& p, const QString& t, Operation operation, const QString& headers, bool& result) {
    result = false;
    if (!m_criteria) return false;
    if (!p.step(2, [&] {
            m_engine = cFindFiles::create();
            m_engine->regClass(QStringLiteral("m.cFindFiles"), className());
            m_engine->objectName(QLatin1Char('[') + className() + QStringLiteral(":cFindFiles]"));
            m_engine->colHeaders(headers);
        }))
        return false;
    if (!p.step(4, [&] { m_engine->currentOperation(operation); })) return false;
    if (!p.step(5, [&] { m_engine->acceptSearchSpecs(m_criteria->spec()); })) return false;
    p.step(6, [&] { result = m_engine->acceptFolderDictionary(m_criteria->provideFolderDictionary(), t); });
    return true;
}

void cFolderListPane::selectFirstFolder() {
    if (!m_grid || m_grid->Rows() <= 1) return;
    m_grid->Select(1, 1, 1, m_grid->Cols() - 1);
    m_grid->Row(1);
    showFolderReference();
}

void cFolderListPane::widgetsLoad(const QString& whoCalled, bool) {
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
        m_buttons.clear();
        for (int n = 1; n <= buttonCount(); ++n) m_buttons.emplace_back(h->CommandCtl.load(n));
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
        title->Caption(titleText());
        title->setParent(m_panel);
    });
    p.step(8, [&] {
        for (QPushButton* b : m_buttons) {
            b->setParent(m_panel);
            b->show();
        }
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
        text->Caption(explanationText());
        text->setParent(m_panel);
    });
    p.step(10, [&] {
        m_grid->Rows(0);
        m_grid->FixedCols(0);
        if (const cSessionOptions* o = ProcessContext::sessionOptions()) {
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
    p.step(12, [&] { controlsLoaded(*h); });
    m_widgetsLoaded = true;
}

QPushButton* cFolderListPane::button(int index) const {
    return index >= 1 && index <= static_cast<int>(m_buttons.size()) ? m_buttons[static_cast<size_t>(index - 1)].data() : nullptr;
}

void cFolderListPane::widgetsSet() {
    if (AppState::exitFlag || !m_widgetsLoaded) return;
    Proc p(trace(QStringLiteral("widgetsSet")));
    FormHost* h = host();
    if (!h || !m_panel || !m_grid) return;
    p.step(2, [&] { beginLayout(trace(QStringLiteral("widgetsSet"))); });
    placeControls(p, *h);
}

void cFolderListPane::useCommandControl(int index) {
    const QString t = trace(QStringLiteral("useCommandControl: ")) + QString::number(index);
    Proc p(t);
    QPushButton* pressed = button(index);
    if (index == 1) {
        p.step(2, [&] { printFolders(t); });
    } else if (index == 2) {
        // The pressed button is one of this pane's: nothing touches it afterwards.
        p.step(3, [&] { closePane(); });
        return;
    } else if (!paneButton(p, index, pressed)) {
        return;
    }
    if (pressed) pressed->setEnabled(true);
}

void cFolderListPane::buttonPicture(FormHost& h, QPushButton* b, const char* key) {
    if (!h.QiconImages16 || !b) return;
    try {
        b->setIcon(QIcon(h.QiconImages16->picture(QString::fromLatin1(key))));
    } catch (const AppError&) {
    }
}

void cFolderListPane::beginLayout(const QString& t) {
    FormHost* h = host();
    if (!h) return;
    ControlTag::setTag(h->QmenuPic, QString());
    ControlTag::setTag(h->QWinBottom, QString());
    h->sizeMiddle(t);
}

void cFolderListPane::placeTitleAndGrid() {
    if (!m_panel || !m_grid) return;
    const int width = pixelsToTwips(m_panel->contentsRect().width());
    const int height = pixelsToTwips(m_panel->contentsRect().height());
    AutoLabel* title = m_labels[0];
    AutoLabel* text = m_labels[1];
    moveTw(title, 3000, 100, 9000);
    title->show();
    // A panel narrower than the margin keeps the text and the grid where they were.
    if (width <= 3050) return;
    moveTw(text, 3000, topTw(title) + heightTw(title) + 100, width - 3050);
    text->setAutoSize(true);
    text->show();
    const int gridTop = topTw(text) + heightTw(text) + 100;
    moveTw(m_grid, 3000, gridTop, width - 3050, std::max(0, height - (gridTop + 370)));
    m_grid->show();
}

void cFolderListPane::placeReferenceCaption() {
    AutoLabel* caption = m_labels[2];
    if (!caption) return;
    QFont f = caption->font();
    f.setPointSizeF(12);
    f.setBold(true);
    caption->setFont(f);
    VbColor::setForeColor(caption, Qt::red);
    caption->Caption(QStringLiteral("Folder Reference"));
    moveTw(caption, 75, 2500, 1500, 300);
    caption->setAutoSize(true);
    caption->show();
}

void cFolderListPane::finishLayout() {
    if (m_panel) {
        m_panel->update();
        m_panel->show();
    }
    if (FormHost* h = host()) h->allowNoMenuClick(false);
    if (services()) services()->hideShowGoldButtons(true);
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cFolderListPane::prepareDisplay(bool) {
    Proc p(trace(QStringLiteral("prepareDisplay")));
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cFolderListPane::Grid_AfterSelChange(int) { showFolderReference(); }

void cFolderListPane::showFolderReference() {
    Proc p(trace(QStringLiteral("setReferenceTree")));
    if (!m_grid || !m_tree) return;
    const int col = pathColumn();
    p.step(2, [&] {
        if (col >= 0 && m_grid->Row() >= 1) {
            QString path = m_grid->TextMatrix(m_grid->Row(), col);
            if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
            m_tree->selectFolder(path);
        }
        m_tree->refresh();
    });
}

void cFolderListPane::printFolders(const QString& t) {
    PaneServices* s = services();
    cPrintFunctions* printing = s ? s->printFunctions() : nullptr;
    if (!printing || !m_grid) return;
    if (printing->weHavePrintCapabilities()) {
        FormHost* h = host();
        if (printing->printGrid(*m_grid, t) && h) h->status(QStringLiteral("Report Sent to: ") + printing->defaultPrinterName());
    } else {
        printing->noPrinterMsg();
    }
}

void cFolderListPane::closePane() {
    PaneServices* s = services();
    // Closed while a command of its own yields: the pane is cleared once that command has returned.
    if (!clearAfterOwnWork(this)) clearClass();
    if (s) terminate(*s);
}

void cFolderListPane::switchTreeWidth(QPushButton* pressed) {
    if (!m_tree || !m_grid) return;
    const bool narrow = widthTw(m_tree) == leftTw(m_grid) - 15;
    placeTree(narrow);
    if (pressed) pressed->setText(narrow ? QStringLiteral("Compress Structure") : QStringLiteral("Expand Structure"));
}

void cFolderListPane::fileMenuClick(const QString& caption) {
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

void cFolderListPane::clearAllObjects(const QString& callerTrace) {
    const QString t = trace(QStringLiteral("clearAllObjects")) + QStringLiteral(" Called By: ") + callerTrace;
    Proc p(t);
    p.step(1, [&] {
        if (m_criteria) clearObj(m_criteria, t + QStringLiteral(".thisSearch"));
    });
}

void cFolderListPane::clearClass() {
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
        m_buttons.clear();
        if (h) h->clearControls(t);
        if (h) {
            ControlTag::setTag(h->QmenuPic, QString());
            controlsCleared(*h);
        }
        m_widgetsLoaded = false;
    });
}
