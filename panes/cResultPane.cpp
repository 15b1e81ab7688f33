/*
 * Builds, lays out, binds and tears down the controls that result panes show in the main window.
 * widgetsLoad creates and styles them, widgetsSet measures the window, places them and binds the
 * grid to the engine, and prepareDisplay selects the first result; the order counts, because
 * widgetsSet returns early until the controls are loaded. Both buttons lead through
 * useCommandControl to leavePane, which clears the pane, or leaves that to a command still
 * running, and starts the main window's timer. The widgets come from the host and are held through
 * guarded pointers, so most methods test them before use.
 */
#include "panes/cResultPane.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/GridColumn.h"
#include "core/WorkGuard.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cResource.h"
#include "core/cSessionOptions.h"
#include "platform/DialogService.h"
#include "search/cSearchCriteria.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/ControlTag.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/ImageList.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include "ui/cColWidth.h"
#include "ui/host/PaneServices.h"
#include "ui/host/PaneTool.h"
#include "ui/cMenu.h"
#include "ui/tools/frmTools.h"
#include <QFileInfo>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

cResultPane::cResultPane(QString className, int traceLines) : cFunctionObject(std::move(className), traceLines) { registerKillMembers(); }

cResultPane::~cResultPane() = default;

// Accepts a whole number with blanks around it, so " 22 " gives 22. Empty text, other text or a
// number outside the 16-bit range throws error 13 and leaves the stored type unchanged; without
// the range test 40000 would wrap to -25536 in the cast.
void cResultPane::displayType(const QString& operationCode) {
    bool ok = false;
    const int code = operationCode.trimmed().toInt(&ok);
    if (!ok || code < -32768 || code > 32767) throw AppError(13, QStringLiteral("Type mismatch"), operationCode);
    m_displayType = static_cast<qint16>(code);
}

// Only asks the engine to stop. The engine stays in place, so the search call can still return
// through it; dropping it is left to clearing.
void cResultPane::abortSearch() {
    if (m_engine) m_engine->StopNow(true);
}

void cResultPane::widgetsLoad(const QString& whoCalled, bool useNovell) {
    // Loading the controls may yield; once the pane is closed meanwhile nothing more is built.
    WorkGuard work(this);
    Proc p(trace(QStringLiteral("widgetsLoad")) + whoCalled);
    FormHost* h = host();
    if (!h) return;
    // Looks for a close before each step, so one that arrives during a step skips all later ones.
    // The calls below ignore the returned value, so a step that reports false does not by itself
    // keep the next from being tried.
    const auto step = [&](int n, const auto& fn) { return !WorkGuard::stopping() && p.step(n, fn); };
    step(1, [&] { ScreenPointer::set(ScreenPointer::Shape::Hourglass); });
    step(2, [&] {
        ControlTag::setTag(h->QmenuPic, QStringLiteral("SeeMe"));
        // Set before the first control is loaded, so that clearClass also removes the controls of
        // a load that stopped halfway.
        m_widgetsLoaded = true;
    });
    step(3, [&] {
        m_container = h->QWinChild;
        if (m_container) m_container->hide();
    });
    step(4, [&] {
        m_grid = h->Grid.load(1);
        m_strip = h->pic.load(1);
        // Labels 2 to 4 are the summaries and 5 and 6 belong to the pop-up, so a pane that
        // overrides titleLabelIndex has to stay clear of 2 to 6. Likewise reprocessButtonIndex
        // must not return 1, the close button.
        m_title = h->LabelCtl.load(titleLabelIndex());
        m_closeButton = h->CommandCtl.load(1);
        m_reprocessButton = h->CommandCtl.load(reprocessButtonIndex());
        for (int n = 1; n <= 3; ++n) {
            m_icons[static_cast<size_t>(n - 1)] = h->ImageCtl.load(n);
            m_summaries[static_cast<size_t>(n - 1)] = h->LabelCtl.load(n + 1);
        }
        m_popup = h->pic.load(2);
        m_popupText = h->LabelCtl.load(5);
        m_popupCaption = h->LabelCtl.load(6);
    });
    step(5, [&] {
        ControlTag::setTag(h->QmenuPic, QStringLiteral("SeeMe"));
        ControlTag::setTag(h->QWinBottom, QString());
        if (h->QWinBottom) h->QWinBottom->setBorderStyle(0);
    });
    const QColor back = optionColour(&cSessionOptions::backgroundRGB, Qt::white);
    const QColor text = optionColour(&cSessionOptions::standardTextColor, Qt::black);
    const QColor special = optionColour(&cSessionOptions::specialTextColor, Qt::darkBlue);
    step(6, [&] {
        if (m_container && h->Qmatte) m_container->setParent(h->Qmatte);
        if (m_container) VbColor::setBackColor(m_container, back);
    });
    step(7, [&] {
        for (int n = 0; n < 3; ++n) {
            ImageBox* icon = m_icons[static_cast<size_t>(n)];
            AutoLabel* label = m_summaries[static_cast<size_t>(n)];
            // Qt hides a widget when its parent changes, so the icons and labels are shown after
            // setParent, not before.
            icon->setParent(m_strip);
            // The icons start at 100, 2200 and 4300 twips, each label 630 further right. The last
            // label thus runs from 4930 to 6755, the value of kStripTotalsWidth, apart from
            // rounding to pixels.
            moveTw(icon, n * kStripIconStep + 100, 0, 480, 480);
            icon->show();
            VbColor::setForeColor(label, text);
            label->setParent(m_strip);
            moveTw(label, leftTw(icon) + widthTw(icon) + 150, 0, 1825, 540);
            label->show();
        }
    });
    step(8, [&] {
        const QString caption = titleCaption();
        if (!caption.isEmpty()) m_title->Caption(caption);
        QFont f = m_title->font();
        f.setBold(true);
        f.setPointSizeF(12);
        m_title->setFont(f);
        VbColor::setForeColor(m_title, special);
        moveTw(m_title, leftTw(m_title), topTw(m_title), widthTw(m_title), 500);
    });
    step(9, [&] {
        // Provisional until the grid is bound: the standard file list and the NetWare owners.
        m_grid->Rows(1);
        // The only row so far is the header; prepareDisplay therefore takes a row count above 1 to
        // mean that there are results.
        m_grid->FixedRows(1);
        m_grid->FixedCols(1);
        m_grid->Cols(ColumnList::files(m_engine && m_engine->oneOrMoreZips()).netwareOwners(useNovell).count());
        m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        VbColor::setBackColor(m_grid, back);
        VbColor::setForeColor(m_grid, text);
    });
    step(10, [&] {
        m_strip->setBorderStyle(0);
        moveTw(m_strip, leftTw(m_strip), topTw(m_strip), widthTw(m_strip), 500);
        VbColor::setBackColor(m_strip, back);
        VbColor::setForeColor(m_strip, text);
        m_strip->show();
    });
    step(11, [&] {
        m_closeButton->setText(QStringLiteral("        Close Results"));
        // A list without the key leaves the button without a picture.
        if (h->QiconImages16) {
            try {
                m_closeButton->setIcon(QIcon(h->QiconImages16->picture(QStringLiteral("redx"))));
            } catch (const AppError&) {
            }
        }
    });
    step(12, [&] {
        m_reprocessButton->setToolTip(QStringLiteral("Reprocess search using the same parameters"));
        m_reprocessButton->setText(QStringLiteral("Re-Process"));
        m_reprocessButton->setIcon(QIcon());
    });
    step(13, [&] {
        m_popup->setBorderStyle(0);
        moveTw(m_popup, 0, 0, 300 * kTwipsPerPixel, 160 * kTwipsPerPixel);
        // The return that may follow leaves only this step; the test inside the step helper is
        // what skips the remaining ones.
        loadFramePicture(m_popup);
        // The picture's load yields.
        if (WorkGuard::stopping()) return;
        m_popup->hide();
    });
    step(14, [&] { placeTypeCaption(m_popup, m_popupCaption, 300); });
    step(15, [&] { placeTypeText(m_popup, m_popupText); });
    step(16, [&] {
        // Changing the parent hides these widgets, even the strip shown in step 10. widgetsSet
        // shows the grid, strip, title and buttons again once they are placed, while the pop-up
        // stays hidden.
        for (QWidget* w : std::initializer_list<QWidget*>{m_grid, m_strip, m_title, m_closeButton, m_popup, m_reprocessButton})
            w->setParent(m_container);
    });
    step(17, [&] {
        if (const cResource* res = ProcessContext::res()) {
            m_icons[1]->setPicture(res->resourceIcon(QStringLiteral("CheckedFiles")).pixmap(32, 32));
            m_icons[2]->setPicture(res->resourceIcon(QStringLiteral("FILELIST")).pixmap(32, 32));
        }
    });
    step(18, [&] {
        cMenu* menus = services() ? services()->menu() : nullptr;
        if (!menus) return;
        // Passes true for groups 1, 6, 11 and 12 and false for the other nine, so the menus do not
        // depend on what was shown before.
        for (int group = 0; group <= 12; ++group)
            menus->showHideMenus(group, group == 1 || group == 6 || group == 11 || group == 12);
        if (h->QOfficeMenu) h->QOfficeMenu->Refresh();
    });
}

void cResultPane::widgetsSet() {
    if (AppState::exitFlag) return;
    Proc p(trace(QStringLiteral("widgetsSet")));
    if (!m_widgetsLoaded) return;
    FormHost* h = host();
    if (!h || !m_container || !m_grid) return;
    // Comes before the container is measured, because the positions below are worked out from the
    // size it has after this call.
    p.step(2, [&] { h->sizeMiddle(trace(QStringLiteral("widgetsSet"))); });
    const int innerWidth = pixelsToTwips(m_container->contentsRect().width());
    const int innerHeight = pixelsToTwips(m_container->contentsRect().height());
    // The grid stays disabled with drawing off until step 10 has bound it, so the provisional
    // columns are not drawn in between.
    p.step(3, [&] {
        m_grid->setEnabled(false);
        m_grid->Redraw(0);
        // Leaves 500 twips above for the title line and 500 below for the strip: an inner height
        // of 6000 gives a grid from 500 to 5500. The lower limit of 0 covers a window less than
        // 1000 twips high.
        moveTw(m_grid, 0, 500, innerWidth, std::max(0, innerHeight - 1000));
        m_grid->show();
    });
    p.step(4, [&] {
        moveTw(m_title, 30, 60, innerWidth);
        m_title->show();
    });
    p.step(5, [&] {
        // Placed from the grid's right edge, so the grid must be sized first. With a grid 9000
        // wide this button spans 7100 to 8900, and Re-Process, placed from this one's left edge,
        // spans 5800 to 7000.
        moveTw(m_closeButton, widthTw(m_grid) - 1900, 75, 1800);
        m_closeButton->show();
        m_closeButton->setEnabled(true);
    });
    p.step(6, [&] {
        moveTw(m_reprocessButton, leftTw(m_closeButton) - 1300, 75, 1200);
        m_reprocessButton->show();
        m_reprocessButton->setEnabled(true);
    });
    p.step(7, [&] {
        // Sits on the grid's lower edge. No height is given here; widgetsLoad set it to 500, which
        // the grid's height allows for.
        moveTw(m_strip, leftTw(m_grid), topTw(m_grid) + heightTw(m_grid), widthTw(m_grid));
        m_strip->show();
    });
    p.step(8, [&] { m_container->show(); });
    p.step(9, [&] { showExplorerMenuBar(h); });
    p.step(10, [&] {
        // A grid that already shows this engine is not bound a second time.
        if (m_grid->FlexDataSource() != m_engine.get()) m_grid->FlexDataSource(m_engine.get());
        m_grid->setEnabled(true);
        m_grid->Redraw(2);
    });
    p.step(11, [&] { h->allowNoMenuClick(false); });
    p.step(12, [&] { ScreenPointer::set(ScreenPointer::Shape::Default); });
}

void cResultPane::prepareDisplay(bool) {
    Proc p(trace(QStringLiteral("prepareDisplay")));
    if (!m_grid) return;
    p.step(1, [&] {
        // Set before step 2 calls the selection handler, and likewise in causeDoClick before
        // doClick, so the preview code finds the mark in place.
        m_previewPending = true;
        m_grid->Redraw(0);
    });
    if (m_grid->Rows() > 1) {
        p.step(2, [&] {
            restoreColumnWidths(m_grid, className());
            m_grid->setEnabled(true);
            // Focus is asked for only when the grid can be seen.
            if (m_grid->isVisible()) m_grid->setFocus();
            m_grid->Row(1);
            m_grid->Select(1, 0, 1, m_grid->Cols() - 1);
            // Called directly so that the first row is handled like a selected one. The 1 is the
            // grid's index in the host's array, not the row.
            Grid_AfterSelChange(1);
        });
    }
    // Kept outside the row test, so drawing is switched on again for an empty list too.
    p.step(3, [&] { m_grid->Redraw(2); });
}

void cResultPane::causeDoClick() {
    Proc p(trace(QStringLiteral("causeDoClick")));
    p.step(1, [&] {
        m_previewPending = true;
        doClick();
    });
}

void cResultPane::useCommandControl(int index) {
    const QString t = trace(QStringLiteral("useCommandControl: ")) + QString::number(index);
    Proc p(t);
    // The index is virtual, so a pane with more buttons can move Re-Process; an index that is
    // neither this nor 1 only brings up the message box.
    const bool reprocess = index == reprocessButtonIndex();
    if (index != 1 && !reprocess) {
        p.step(3, [&] { DialogService::instance().msgBox(QStringLiteral("Not Programmed") + t, Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle)); });
        return;
    }
    p.step(1, [&] {
        // The grid lets go of the engine before the pane is left, since clearing may release the
        // engine at once or only after a running command returns.
        if (m_grid) m_grid->FlexDataSource(nullptr);
        leavePane(reprocess);
    });
}

void cResultPane::leavePane(bool reprocess) {
    FormHost* h = host();
    // Closed while a command of its own yields: that command stops, and the pane is cleared
    // once it has returned.
    if (!clearAfterOwnWork(this)) clearClass();
    // Done whether the pane was cleared just now or its clearing was put off, so the main window
    // gets its timer back in both cases.
    if (h && h->QmenuPic) {
        ControlTag::setTag(h->QmenuPic, QString());
        h->QmenuPic->hide();
    }
    // Set before the timer starts, so that whatever the timer triggers already finds it.
    if (h && reprocess) h->noShowAppWaiting(true);
    if (h && h->QSpecialTimer) h->QSpecialTimer->start();
}

void cResultPane::releaseEngine() {
    // The grid is given a plain pointer that does not keep the engine alive, so it is unbound
    // before the engine is cleared. A grid bound to another source is left as it is.
    if (m_grid && m_grid->FlexDataSource() == m_engine.get()) m_grid->FlexDataSource(nullptr);
    if (m_engine) clearObj(m_engine, trace(QStringLiteral("clearClass")));
}

void cResultPane::clearClass() {
    const QString t = trace(QStringLiteral("clearClass"));
    Proc p(t);
    // Installed before the first step, so that it covers the whole of the clearing.
    passOverMissing(p);
    FormHost* h = host();
    p.step(1, [&] {
        if (h) h->clearButtonsFromShortcut(t);
    });
    p.step(2, [&] {
        if (m_container) m_container->hide();
    });
    p.step(3, [&] {
        // The outline of an INI file goes with the pane too: nobody would hear of its closing.
        for (Window w : {Window::Export, Window::XML, Window::FileTree, Window::MoveCopy, Window::BulkRename,
                         Window::SpecialGrid, Window::UnzipTarget, Window::INI}) {
            // Moving the pointer out empties the slot before Unload runs. A closing report that
            // arrives meanwhile, or a second clearing, finds nothing there, while the local
            // pointer keeps the window alive until Unload has returned.
            if (std::shared_ptr<PaneTool> held = std::move(slot(w))) held->Unload();
        }
        if (m_exportWindow) m_exportWindow->close();
        m_exportWindow = nullptr;
        if (m_renameWindow) m_renameWindow->close();
        m_renameWindow = nullptr;
    });
    // Comes before the control pointers are dropped, because releaseEngine needs m_grid to unbind
    // the engine.
    p.step(4, [&] { clearAllObjects(t); });
    // A pane that never began loading controls, or was cleared before, stops here and leaves the
    // main window's controls and bars untouched.
    if (!m_widgetsLoaded) return;
    p.step(6, [&] {
        if (h) h->clearControls(t);
    });
    p.step(7, [&] { restoreMainWindowBars(h); });
    p.step(8, [&] {
        // The container is the host's own child area, so its pointer cannot be relied on to turn
        // null by itself. Resetting m_widgetsLoaded makes a later widgetsSet return early.
        m_container = nullptr;
        m_grid = nullptr;
        m_strip = nullptr;
        m_title = nullptr;
        m_closeButton = nullptr;
        m_reprocessButton = nullptr;
        m_icons.fill(nullptr);
        m_summaries.fill(nullptr);
        m_popup = nullptr;
        m_popupText = nullptr;
        m_popupCaption = nullptr;
        m_widgetsLoaded = false;
    });
}

// The getter is passed as a member pointer, so one null test on the options serves each colour
// that is asked for.
QColor cResultPane::optionColour(qint32 (cSessionOptions::*get)() const, const QColor& fallback) {
    const cSessionOptions* o = ProcessContext::sessionOptions();
    return o ? VbColor::toColor((o->*get)()) : fallback;
}

void cResultPane::restoreColumnWidths(GridView* grid, const QString& owner) {
    if (!grid) return;
    cColWidth widths;
    widths.regClass(QStringLiteral("cColWidth"), owner);
    widths.SetColWidths(*grid);
    widths.clearClass();
}

void cResultPane::passOverMissing(Proc& p) {
    p.trap([](const AppError& e) -> std::optional<Proc::Outcome> {
        // These two numbers let the clearing go on; for any other the empty result leaves the
        // decision to Proc.
        if (e.number() == 340 || e.number() == 91) return Proc::Outcome::Continue;
        return std::nullopt;
    });
}

void cResultPane::showExplorerMenuBar(FormHost* h) {
    ControlTag::setTag(h->QmenuPic, QStringLiteral("SeeMe"));
    if (!h->QmenuPic) return;
    const cSessionOptions* o = ProcessContext::sessionOptions();
    if (o && o->ShowExplorerMenu()) {
        moveTw(h->QmenuPic, leftTw(h->QmenuPic), topTw(h->QmenuPic), 3000);
        if (h->QShortcutBar) h->QShortcutBar->show();
    } else {
        // Folded to width 0 instead of being hidden, also when there are no session options yet.
        // The mark set above stays on it.
        moveTw(h->QmenuPic, leftTw(h->QmenuPic), topTw(h->QmenuPic), 0);
    }
}

void cResultPane::restoreMainWindowBars(FormHost* h) {
    if (!h) return;
    ControlTag::setTag(h->QmenuPic, QString());
    if (h->QWinBottom) moveTw(h->QWinBottom, leftTw(h->QWinBottom), topTw(h->QWinBottom), widthTw(h->QWinBottom), 375);
}

void cResultPane::placeTypeCaption(PictureBox* box, AutoLabel* caption, int heightTw) {
    QFont f = caption->font();
    f.setBold(true);
    caption->setFont(f);
    VbColor::setForeColor(caption, QColor(0, 0, 192));
    caption->Caption(QStringLiteral("All Type Definitions"));
    caption->WordWrap(false);
    caption->setParent(box);
    // Starts at 300, so the height of 300 passed by widgetsLoad ends at 600, exactly where
    // placeTypeText begins. A greater height would run into that text.
    moveTw(caption, 360, 300, 3675, heightTw);
    caption->show();
}

void cResultPane::loadFramePicture(PictureBox* box) {
    cResource* res = ProcessContext::res();
    if (!res)
        return;
    // Without the picture file the box keeps its size and shows no picture.
    res->resourceMakeFile(QStringLiteral("picFrame"));
    if (QFileInfo::exists(cResource::resourceFilePath())) {
        box->setAutoSize(true);
        // The pixmap is read from the file here, so the file may be removed only afterwards.
        box->setPicture(QPixmap(cResource::resourceFilePath()));
        // Queued events run here and may close the pane. The box is not touched again in this
        // method, and a caller has to check for a close before it goes on.
        DoEvents();
    }
    // Reached whether or not the file was there, so a written picture file is not left behind
    // after a normal load.
    res->resourceKillFile();
}

void cResultPane::placeTypeText(PictureBox* box, AutoLabel* text) {
    VbColor::setForeColor(text, QColor(0, 0, 192));
    text->WordWrap(true);
    text->setParent(box);
    moveTw(text, 360, 600, 3675, 1515);
    text->show();
}
