// The empty-folders pane: its search, controls and layout, the two views, the folder tree that
// follows the current row, the delete of the selected trees, printing, closing and its menu.
#include "panes/emptyfolders/cEmptyFolders.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cFormUtil.h"
#include "core/cSessionOptions.h"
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
#include <QPushButton>

namespace cEmptyFoldersDetail {
// Four lines: one break after the first, two after the second, one after the third.
QString explanation(const QString& owner, const char* first, const char* third) {
    const QString crlf = QStringLiteral("\r\n");
    cString msg;
    msg.regClass(QStringLiteral("Msg"), owner);
    msg.append(QString::fromLatin1(first));
    msg.append(crlf);
    msg.append(QStringLiteral("You can select one or more of these folders and press the Delete Button."));
    msg.append(crlf + crlf);
    msg.append(QString::fromLatin1(third));
    msg.append(crlf);
    msg.append(QStringLiteral("Note: Use caution when deleting Empty Folders.  They may be required by some other application that expects them to be there."));
    const QString text = msg.finalString();
    msg.clearClass();
    return text;
}

const char* const kNothingBelow =
    "Shown below are all of the folders found on your system that do not have any files within them or embedded within Sub-Folders.";
const char* const kFilesBelow =
    "Shown below are all of the folders found on your system that do not have any files within them but do have embedded files within Sub-Folders.";

void emptyButtonPicture(FormHost* h, QPushButton* b, const char* key) {
    if (!h || !h->QiconImages16 || !b) return;
    try {
        b->setIcon(QIcon(h->QiconImages16->picture(QString::fromLatin1(key))));
    } catch (const AppError&) {
    }
}
}
using namespace cEmptyFoldersDetail;

cEmptyFolders::cEmptyFolders() : cFunctionObject(QStringLiteral("cEmptyFolders")) {}

cEmptyFolders::~cEmptyFolders() = default;

void cEmptyFolders::abortSearch() {
    if (m_engine) m_engine->StopNow(true);
}

void cEmptyFolders::finishUp() {
    if (m_engine) m_engine->finishUp(true);
}

bool cEmptyFolders::beginJob(bool) {
    const QString t = trace(QStringLiteral("beginJob"));
    Proc p(t);
    bool result = true;
    if (!m_criteria) return false;
    if (!p.step(1, [&] {
            m_engine = cFindFiles::create();
            m_engine->regClass(QStringLiteral("m.cFindFiles"), className());
            m_engine->objectName(QLatin1Char('[') + className() + QStringLiteral(":cFindFiles]"));
            m_engine->colHeaders(QStringLiteral("#|Folder Path Name|Has SubFolders"));
        }))
        return false;
    if (!p.step(4, [&] { m_engine->currentOperation(Operation::EmptyFolders); })) return false;
    if (!p.step(5, [&] { m_engine->acceptSearchSpecs(m_criteria->spec()); })) return false;
    bool ran = false;
    p.step(6, [&] {
        result = m_engine->acceptFolderDictionary(m_criteria->provideFolderDictionary(), t);
        ran = true;
    });
    if (!ran) result = false;
    // Nothing found: the main window has released this pane during the walk.
    if (!m_engine || m_engine->StopNow()) return false;
    p.step(8, [&] {
        if (m_grid && m_grid->Rows() > 1) {
            m_grid->Select(1, 1, 1, m_grid->Cols() - 1);
            m_grid->Row(1);
            showFolderReference();
        }
    });
    traceLine(t + QStringLiteral(" :EXIT"));
    return result;
}

void cEmptyFolders::widgetsLoad(const QString& whoCalled, bool) {
    Proc p(whoCalled + trace(QStringLiteral("widgetsLoad")));
    FormHost* h = host();
    if (!h) return;
    if (AppState::exitFlag) p.trap([](const AppError&) -> std::optional<Proc::Outcome> { return Proc::Outcome::Continue; });
    p.step(2, [&] {
        ControlTag::setTag(h->QWinBottom, QString());
        ControlTag::setTag(h->QmenuPic, QString());
        m_panel = h->QWinChild;
        if (m_panel) m_panel->hide();
    });
    p.step(3, [&] {
        m_grid = h->Grid.load(1);
        m_tree = h->ex.load(1);
        for (int n = 1; n <= 5; ++n) m_buttons[static_cast<size_t>(n - 1)] = h->CommandCtl.load(n);
        for (int n = 1; n <= 3; ++n) m_labels[static_cast<size_t>(n - 1)] = h->LabelCtl.load(n);
    });
    p.step(4, [&] {
        if (services()) services()->ShowLeftSide();
    });
    p.step(5, [&] {
        if (m_panel && h->Qmatte) m_panel->setParent(h->Qmatte);
        if (m_panel) VbColor::setBackColor(m_panel, m_panel->palette().color(QPalette::Window));
    });
    p.step(6, [&] {
        AutoLabel* title = m_labels[0];
        QFont f = title->font();
        f.setBold(true);
        f.setPointSizeF(14);
        title->setFont(f);
        title->setFrameStyle(QFrame::NoFrame);
        moveTw(title, leftTw(title), topTw(title), widthTw(title), 400);
        title->setAutoSize(true);
        VbColor::setForeColor(title, Qt::red);
        title->Caption(QStringLiteral("Empty Folders"));
        title->setParent(m_panel);
    });
    p.step(7, [&] {
        for (QPushButton* b : m_buttons) {
            b->setParent(m_panel);
            b->show();
        }
        m_buttons[4]->setToolTip(QStringLiteral("Expand Width of Folder Reference Tree"));
        m_buttons[2]->setToolTip(QStringLiteral("Show Empty Folders which have files within Embedded Folders"));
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
        text->Caption(explanation(trace(QStringLiteral("widgetsLoad")), kNothingBelow, "Note: Deleting a folder will also delete any sub-folders"));
        text->setParent(m_panel);
    });
    p.step(10, [&] {
        m_grid->Rows(0);
        m_grid->FixedCols(0);
        m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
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
    m_widgetsLoaded = true;
}

void cEmptyFolders::placeTree(bool wide) {
    if (!m_tree || !m_grid) return;
    const int gridBottom = topTw(m_grid) + heightTw(m_grid);
    const int width = wide ? leftTw(m_grid) + widthTw(m_grid) : leftTw(m_grid) - 15;
    moveTw(m_tree, 15, 4000, width, std::max(0, gridBottom - 4500));
    m_tree->show();
    m_tree->raise();
}

void cEmptyFolders::widgetsSet() {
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
        if (width > 3050) {
            moveTw(text, 3000, topTw(title) + heightTw(title) + 100, width - 3050);
            text->setAutoSize(true);
            text->show();
            const int gridTop = topTw(text) + heightTw(text) + 100;
            moveTw(m_grid, 3000, gridTop, width - 3050, std::max(0, height - gridTop - 370));
            m_grid->show();
        }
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
    });
    p.step(6, [&] {
        QPushButton* print = m_buttons[0];
        const int w = 1500;
        if (leftTw(m_grid) - w - 100 > 0) moveTw(print, leftTw(m_grid) - w - 100, 200, 1200, 1000);
        print->setText(QStringLiteral("Print Empty Folders Report"));
        QPushButton* close = m_buttons[1];
        moveTw(close, leftTw(print), topTw(print) + 1075, 1200, 1000);
        close->setText(QStringLiteral("Close Results"));
        emptyButtonPicture(h, close, "redx");
        moveTw(m_buttons[2], 200, 200, 1200, 1000);
        m_buttons[2]->setText(QStringLiteral("Delete Selected Folder(s)"));
        emptyButtonPicture(h, m_buttons[2], "trash");
        moveTw(m_buttons[3], 200, topTw(print) + 1075, 1200, 1000);
        // A new layout gives the view switch its first caption, whatever the view.
        m_buttons[3]->setText(QStringLiteral("With Embedded Files"));
        emptyButtonPicture(h, m_buttons[3], "blankpage");
        const int gridBottom = topTw(m_grid) + heightTw(m_grid);
        if (gridBottom - 400 > 0) moveTw(m_buttons[4], 200, gridBottom - 400, 2400, 400);
        m_buttons[4]->setText(QStringLiteral("Expand Structure"));
        for (QPushButton* b : m_buttons) b->show();
        if (leftTw(m_grid) - 15 > 0 && topTw(m_buttons[4]) - 3050 > 0) {
            moveTw(m_tree, 15, 3000, leftTw(m_grid) - 15, topTw(m_buttons[4]) - 3050);
            m_tree->show();
        }
    });
    p.step(12, [&] {
        m_panel->update();
        m_panel->show();
        h->allowNoMenuClick(false);
        if (services()) services()->hideShowGoldButtons(true);
        ScreenPointer::set(ScreenPointer::Shape::Default);
    });
}

void cEmptyFolders::prepareDisplay(bool) { ScreenPointer::set(ScreenPointer::Shape::Default); }

void cEmptyFolders::loadGrid() {
    if (m_engine && m_grid) m_engine->emptyFolderGridLoad(m_showTrulyEmpty, *m_grid);
}

int cEmptyFolders::pathColumn() const {
    if (!m_grid) return -1;
    return m_grid->Cols() == 3 ? 2 : m_grid->Cols() == 4 ? 3 : -1;
}

void cEmptyFolders::Grid_AfterSelChange(int) { showFolderReference(); }

void cEmptyFolders::showFolderReference() {
    if (!m_grid || !m_tree) return;
    const int col = pathColumn();
    if (col >= 0 && m_grid->Row() >= 1) {
        QString path = m_grid->TextMatrix(m_grid->Row(), col);
        if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
        // A folder that vanished leaves the tree where it is.
        m_tree->selectFolder(path);
    }
    m_tree->refresh();
}

void cEmptyFolders::deleteSelectedFolders() {
    if (cFormUtil* f = ProcessContext::formUtil()) f->showMessage(12);
    const int answer = DialogService::instance().msgBox(QStringLiteral("Are you sure you want to delete these Folders?"),
                                                        Vb::vbYesNo | Vb::vbQuestion, QString::fromLatin1(AppState::appTitle),
                                                        QStringLiteral("No"));
    const int col = pathColumn();
    if (answer == Vb::vbYes && col >= 0 && m_grid && m_engine) {
        // The paths first: a delete must not read rows that the previous one changed.
        QStringList paths;
        for (int n = 0; n < m_grid->SelectedRows(); ++n) {
            const int r = m_grid->SelectedRow(n);
            if (r >= 1) paths << m_grid->TextMatrix(r, col);
        }
        for (const QString& path : paths) m_engine->updateEmptyFoldersArray(path);
    }
    loadGrid();
}

void cEmptyFolders::switchView(QPushButton* pressed) {
    AutoLabel* text = m_labels[1];
    const QString owner = trace(QStringLiteral("useCommandControl"));
    if (m_showTrulyEmpty) {
        if (pressed) {
            pressed->setToolTip(QStringLiteral("Show Empty Folders which have files within Embedded Folders"));
            pressed->setText(QStringLiteral("Hide Folders with Files"));
        }
        m_showTrulyEmpty = false;
        loadGrid();
        if (text)
            text->Caption(explanation(owner, kFilesBelow, "Note: Deleting a folder will also delete any sub-folders PLUS the embedded files"));
    } else {
        if (pressed) {
            pressed->setToolTip(QStringLiteral("Hide Empty Folders which have files within Embedded Folders"));
            pressed->setText(QStringLiteral("With Embedded Files"));
        }
        m_showTrulyEmpty = true;
        loadGrid();
        if (text)
            text->Caption(explanation(owner, kNothingBelow, "Note: Deleting a folder will also delete any sub-folders.  NONE OF THESE FOLDERS HAVE EMBEDDED FILES."));
    }
}

void cEmptyFolders::useCommandControl(int index) {
    const QString t = trace(QStringLiteral("useCommandControl: ")) + QString::number(index);
    Proc p(t);
    FormHost* h = host();
    PaneServices* s = services();
    QPushButton* pressed = index >= 1 && index <= 5 ? m_buttons[static_cast<size_t>(index - 1)].data() : nullptr;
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
        p.step(3, [&] {
            clearClass();
            if (s) s->terminateEmptyFolders();
        });
        return;
    case 3:
        p.step(4, [&] { deleteSelectedFolders(); });
        break;
    case 4:
        p.step(5, [&] { switchView(pressed); });
        break;
    case 5:
        p.step(7, [&] {
            if (!m_tree || !m_grid) return;
            const bool narrow = widthTw(m_tree) == leftTw(m_grid) - 15;
            placeTree(narrow);
            if (pressed) pressed->setText(narrow ? QStringLiteral("Compress Structure") : QStringLiteral("Expand Structure"));
        });
        break;
    default:
        break;
    }
    if (pressed) pressed->setEnabled(true);
}

void cEmptyFolders::fileMenuClick(const QString& caption) {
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

void cEmptyFolders::clearAllObjects(const QString& callerTrace) {
    const QString t = trace(QStringLiteral("clearAllObjects")) + QStringLiteral(" Called By: ") + callerTrace;
    Proc p(t);
    p.step(1, [&] {
        if (m_criteria) clearObj(m_criteria, t + QStringLiteral(".thisSearch"));
    });
}

void cEmptyFolders::clearClass() {
    const QString t = trace(QStringLiteral("clearClass"));
    Proc p(t);
    FormHost* h = host();
    p.step(2, [&] {
        if (m_panel) m_panel->hide();
        if (m_grid) m_grid->FlexDataSource(nullptr);
    });
    // The search object lives as long as the pane.
    p.step(3, [&] { clearAllObjects(t); });
    if (!m_widgetsLoaded) return;
    p.step(4, [&] {
        m_panel = nullptr;
        m_grid = nullptr;
        m_tree = nullptr;
        m_labels.fill(nullptr);
        m_buttons.fill(nullptr);
        if (h) h->clearControls(t);
        if (h) ControlTag::setTag(h->QmenuPic, QString());
        m_widgetsLoaded = false;
    });
}
