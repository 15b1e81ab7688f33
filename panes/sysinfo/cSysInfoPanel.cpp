/*
 * Builds, lays out, prints and clears the common frame of the system information displays.
 * widgetsLoad takes controls from the main window's arrays, sets them up and then calls the
 * subclass for its rows; widgetsSet afterwards computes the positions and shows everything.
 * useCommandControl routes a button to printing, to the subclass or to closing, and uses WorkGuard
 * so that a close during a running command is put off. clearClass drops the references before the
 * host clears its controls. The subclass's description steers these steps and must hold at least
 * one button caption.
 */
#include "panes/sysinfo/cSysInfoPanel.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/WorkGuard.h"
#include "core/ProcessContext.h"
#include "core/cSessionOptions.h"
#include "platform/DialogService.h"
#include "platform/SystemColors.h"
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
#include "ui/cColWidth.h"
#include "ui/cPrintFunctions.h"
#include <QPushButton>
#include <QStyle>
#include <algorithm>

namespace cSysInfoPanelDetail {
// Takes the getter as a member pointer, so one function serves both the background and the text
// colour; the fallback applies when there are no session options.
QColor sysInfoOptionColour(qint32 (cSessionOptions::*get)() const, const QColor& fallback) {
    const cSessionOptions* o = ProcessContext::sessionOptions();
    return o ? VbColor::toColor((o->*get)()) : fallback;
}
}
using namespace cSysInfoPanelDetail;

cSysInfoPanel::cSysInfoPanel(QString className) : cFunctionObject(std::move(className)) {}

cSysInfoPanel::~cSysInfoPanel() = default;

// Button indexes start at 1 as in the host's control array, while the vector starts at 0. An index
// out of range gives null, which enableButton relies on.
QPushButton* cSysInfoPanel::button(int index) const {
    if (index < 1 || index > static_cast<int>(m_buttons.size())) return nullptr;
    return m_buttons[static_cast<size_t>(index - 1)];
}

void cSysInfoPanel::enableButton(int index) const {
    if (QPushButton* b = button(index)) b->setEnabled(true);
}

// Tabs separate the headings, so the count is one more than the tabs: "A\tB\tC" gives 3.
int cSysInfoPanel::columnCount() const { return static_cast<int>(headerRow().count(QLatin1Char('\t'))) + 1; }

// Builds the frame in a fixed order: controls, their settings, the grid's header, column widths,
// then the subclass's rows. Without a host it returns early and m_loaded stays false, so
// widgetsSet does nothing either.
void cSysInfoPanel::widgetsLoad(const QString& whoCalled, bool) {
    Proc p(trace(QStringLiteral("widgetsLoad")) + whoCalled);
    FormHost* h = host();
    if (!h) return;
    const Description& d = description();
    const QColor back = sysInfoOptionColour(&cSessionOptions::backgroundRGB, Qt::white);
    const QColor text = sysInfoOptionColour(&cSessionOptions::standardTextColor, Qt::black);
    // Stays switched on until widgetsSet turns it off at its end.
    p.step(1, [&] { h->allowNoMenuClick(true); });
    p.step(2, [&] {
        ControlTag::setTag(h->QWinBottom, QString());
        ControlTag::setTag(h->QmenuPic, QString());
        if (h->QWinChild) h->QWinChild->hide();
    });
    p.step(3, [&] {
        m_grid = h->Grid.load(1);
        m_buttons.clear();
        // The control index is one above the position in the description, which keeps
        // button(index) and the host's index in step.
        for (size_t i = 0; i < d.buttons.size(); ++i) m_buttons.push_back(h->CommandCtl.load(static_cast<int>(i) + 1));
        m_labels[0] = h->LabelCtl.load(1);
        m_labels[1] = h->LabelCtl.load(2);
        m_surface = h->QWinChild;
    });
    if (d.showLeftSide) p.step(31, [&] { h->ShowLeftSide(); });
    p.step(4, [&] {
        if (!m_surface) return;
        // Giving a widget a new parent hides it in Qt. The surface therefore stays out of sight
        // until widgetsSet shows it, after the layout is done.
        if (h->Qmatte) m_surface->setParent(h->Qmatte);
        VbColor::setBackColor(m_surface, VbColor::toColor(SystemColors::sysColor(5)));
    });
    p.step(5, [&] {
        AutoLabel* title = m_labels[0];
        title->setBold(true);
        title->setPointSize(14);
        title->setBorderStyle(0);
        moveTw(title, leftTw(title), topTw(title), widthTw(title), 400);
        title->AutoSize(true);
        VbColor::setForeColor(title, QColor(255, 0, 0));
        title->Caption(QString::fromUtf8(d.title));
        title->setParent(m_surface);
    });
    p.step(6, [&] {
        for (QPushButton* b : m_buttons) {
            b->setParent(m_surface);
            // Needed because setParent has just hidden the button.
            b->show();
        }
    });
    p.step(7, [&] {
        AutoLabel* message = m_labels[1];
        message->setBold(false);
        // The size comes from the description, since the length of the text differs between
        // displays.
        message->setPointSize(d.messagePoints);
        message->setBorderStyle(0);
        message->WordWrap(true);
        message->AutoSize(false);
        message->Caption(messageText());
        message->setParent(m_surface);
    });
    p.step(8, [&] {
        const QString header = headerRow();
        // The columns are set before the header is added, and the old rows are removed first, so
        // that the header becomes row 0 and can be fixed. loadData then appends its rows below it.
        m_grid->Cols(columnCount());
        m_grid->Rows(0);
        m_grid->AddItem(header);
        m_grid->FixedRows(1);
        m_grid->FixedCols(d.fixedCols);
        m_grid->ExplorerBar(0);
        if (d.wholeRowSelection) {
            m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
            m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        } else {
            // Here single cells can be selected, and several at once.
            m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
            m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
        }
        m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_grid->setFrameShape(QFrame::Box);
        VbColor::setBackColor(m_grid, back);
        VbColor::setForeColor(m_grid, text);
        m_grid->setParent(m_surface);
        m_grid->show();
    });
    if (d.columnLayout)
        p.step(9, [&] {
            // Applied before the rows are loaded, so that loadData and afterLoad can still widen a
            // column to fit its contents.
            cColWidth layout;
            layout.regClass(QStringLiteral("cColWidth"), className());
            layout.SetColWidths(*m_grid);
        });
    p.step(10, [&] { loadData(); });
    p.step(11, [&] { afterLoad(); });
    p.step(12, [&] {
        // Only when there is a row besides the header: the first data row becomes the current one.
        if (m_grid->Rows() > 1) {
            m_grid->Row(1);
            m_grid->Col(0);
        }
    });
    // Set last, so that a widgetsSet call arriving during the build returns at once.
    m_loaded = true;
}

// Lays out the loaded controls and shows them. It works from the surface's present size, and each
// position builds on the one before: title, message, grid top, buttons, grid.
void cSysInfoPanel::widgetsSet() {
    if (AppState::exitFlag || !m_loaded) return;
    Proc p(trace(QStringLiteral("widgetsSet")));
    FormHost* h = host();
    if (!h) return;
    const Description& d = description();
    p.step(2, [&] {
        ControlTag::setTag(h->QmenuPic, QString());
        ControlTag::setTag(h->QWinBottom, QString());
        // Must come before the measuring below, which depends on the size of the middle area.
        h->sizeMiddle(trace(QStringLiteral("widgetsSet")));
    });
    p.step(3, [&] {
        if (!m_surface) return;
        if (d.surfaceFullWidth && h->Qmatte) moveTw(m_surface, 0, topTw(m_surface), widthTw(h->Qmatte));
        const int W = widthTw(m_surface);
        const int H = heightTw(m_surface);
        AutoLabel* title = m_labels[0];
        AutoLabel* message = m_labels[1];
        // Centres a block of d.width on the surface: with a width of 9000 on a surface of 12000,
        // the left edge is at 1500.
        moveTw(title, (W - d.width) / 2, d.titleTop, d.width);
        title->show();
        moveTw(message, leftTw(title), topTw(title) + heightTw(title) + 100, d.width);
        // The message gets its width first, then sizes itself to its wrapped text. The grid's top
        // is taken from the resulting height, so this order matters.
        message->AutoSize(true);
        message->show();
        const int gridTop = topTw(message) + heightTw(message) + 100;
        // A margin goes before a fixed grid width, and a fixed width before the general width.
        // With no margin, gridWidth 6000 and width 9000, the grid is 6000 wide but still starts at
        // the left edge of the 9000 block.
        int gridWidth = d.gridMargin > 0 ? qMax(0, W - d.gridMargin) : d.gridWidth > 0 ? d.gridWidth : d.width;
        const int gridHeight = d.gridHeight > 0 ? d.gridHeight : qMax(0, H - (gridTop + d.gridBottom));
        int gridLeft = d.gridLeft >= 0 ? d.gridLeft : (W - d.width) / 2;
        // The buttons stand left of the grid. On a panel too narrow for both, they stay on it and
        // the grid moves after them (narrower where it would pass the panel's edge).
        int top = gridTop;
        const int left = d.buttonLeft >= 0 ? d.buttonLeft : std::max(0, gridLeft - widthTw(m_buttons.front()) - 100);
        int buttonsRight = 0;
        for (size_t i = 0; i < m_buttons.size(); ++i) {
            QPushButton* b = m_buttons[i];
            // Each button starts at 1200 by 1000 twips before its caption is fitted. With the
            // default gap of 75, the tops are 1075 apart.
            moveTw(b, left, top, 1200, 1000);
            b->setText(QString::fromUtf8(d.buttons[i]));
            fitCaption(b);
            // The right edge is read back after the caption is fitted, because only then is the
            // width final. The 1 is added because QRect's right() is left + width - 1.
            buttonsRight = std::max(buttonsRight, pixelsToTwips(b->geometry().right() + 1));
            top += 1000 + d.buttonGap;
        }
        // On a surface of 10000 with width 9000, the grid would start at 500. Buttons at 0 that
        // end at 1200 push it to 1300, and its width is limited to the remaining 8700. A fixed
        // buttonLeft turns this off.
        if (d.buttonLeft < 0 && gridLeft < buttonsRight + 100) {
            gridLeft = buttonsRight + 100;
            gridWidth = std::min(gridWidth, std::max(0, W - gridLeft));
        }
        moveTw(m_grid, gridLeft, gridTop, gridWidth, gridHeight);
        m_grid->show();
        // A column fitted to long contents reaches past the grid's right edge, its centred heading
        // with it: on screen it ends at that edge, yet keeps room for its whole heading (a long
        // mount point, a column starting just short of the edge).
        const int view = m_grid->maximumViewportSize().width() - m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_grid);
        for (int c = 0; c < m_grid->Cols(); ++c) {
            const int at = m_grid->columnViewportPosition(c);
            const int width = m_grid->columnWidth(c);
            // Only a visible column that starts inside the view and ends beyond it is changed.
            // With a view of 500, a column at 300 of width 400 shrinks to 200. One at 450 of width
            // 200 with a heading of 90 gets 90, not 50, so its heading stays whole.
            if (!m_grid->isColumnHidden(c) && at >= 0 && at < view && at + width > view)
                m_grid->setColumnWidth(c, std::max(view - at, std::min(width, m_grid->headingWidth(c))));
        }
        QPushButton* close = m_buttons.back();
        if (h->QiconImages16) {
            // The picture is only decoration: if fetching it raises an AppError, the button simply
            // goes without an icon and the layout continues.
            try {
                close->setIcon(QIcon(h->QiconImages16->picture(QStringLiteral("redx"))));
            } catch (const AppError&) {
            }
        }
        m_surface->show();
        m_surface->repaint();
    });
    ScreenPointer::set(ScreenPointer::Shape::Default);
    // Ends the state that widgetsLoad switched on in its first step.
    h->allowNoMenuClick(false);
    if (d.goldButtons) h->hideShowGoldButtons(true);
}

// Prints the grid through the print service. The result grid itself is passed, so a column hidden
// for printing has to be shown again on every way out.
void cSysInfoPanel::printResult(const QString& callerTrace) {
    FormHost* h = host();
    cPrintFunctions* printing = services() ? services()->printFunctions() : nullptr;
    // The service can be absent altogether; then the message is shown from here instead of by the
    // service.
    if (!printing || !printing->weHavePrintCapabilities()) {
        if (printing) printing->noPrinterMsg();
        else DialogService::instance().msgBox(QStringLiteral("There are no printers installed."), Vb::vbOKOnly,
                                              QString::fromLatin1(AppState::appTitle));
        return;
    }
    if (!m_grid) return;
    // A display whose last column stays empty prints without it.
    const bool hide = description().hideLastColumnOnPrint && m_grid->Cols() > 0;
    const int last = m_grid->Cols() - 1;
    if (hide) m_grid->ColHidden(last, true);
    bool sent = false;
    try {
        // May throw. The handler restores the column and passes the exception on to the caller.
        sent = printing->printGrid(*m_grid, callerTrace);
    } catch (...) {
        if (hide) m_grid->ColHidden(last, false);
        throw;
    }
    if (hide) m_grid->ColHidden(last, false);
    // Nothing was sent, so the status line must not report a printer.
    if (!sent) return;
    if (h) h->status(QStringLiteral("Report Sent to: ") + printing->defaultPrinterName());
}

// Routes a button by its position: the last one closes, 1 prints, and those between go to the
// subclass. Closing is tested first, so in a display with a single button, that button closes.
void cSysInfoPanel::useCommandControl(int index) {
    const QString t = trace(QStringLiteral("useCommandControl: ")) + QString::number(index);
    Proc p(t);
    FormHost* h = host();
    if (!h) return;
    const Description& d = description();
    const int last = static_cast<int>(d.buttons.size());
    if (index == last) {
        p.step(2, [&] {
            // Closed while a command of its own yields: that command stops, and the panel is
            // cleared once it has returned.
            if (!clearAfterOwnWork(this)) clearClass();
            h->handBackByName(QString::fromLatin1(d.terminateMember));
        });
        return;
    }
    // The commands may yield (their boxes): the panel is not cleared under them.
    const WorkGuard work(this);
    if (index == 1) {
        p.step(1, [&] { printResult(t); });
        // If the panel was closed while printing, its button is left alone.
        if (!work.closing()) enableButton(1);
        return;
    }
    // A command the subclass declines falls through to the message below, unless the description
    // turns that off.
    if (index > 1 && index < last && ownCommand(index)) return;
    if (!d.othersNotProgrammed) return;
    QPushButton* b = h->CommandCtl.at(index);
    DialogService::instance().msgBox(QStringLiteral("Not Programmed") + (b ? b->text() : QString()), Vb::vbOKOnly,
                                     QString::fromLatin1(AppState::appTitle));
}

// Returns the panel to its unloaded state. The references are nulled before clearControls runs, so
// none is left pointing at a control the host has cleared.
void cSysInfoPanel::clearClass() {
    Proc p(trace(QStringLiteral("clearClass")));
    FormHost* h = host();
    // Comes first because what the subclass owns may still depend on the panel's controls.
    p.step(1, [&] { releaseOwned(); });
    if (description().hideSurfaceOnClear && m_surface) m_surface->hide();
    m_surface = nullptr;
    m_grid = nullptr;
    m_labels.fill(nullptr);
    m_buttons.clear();
    // From here on widgetsSet does nothing until widgetsLoad has run again.
    m_loaded = false;
    if (!h) return;
    ControlTag::setTag(h->QmenuPic, QString());
    h->clearControls(trace(QStringLiteral("clearClass")));
}
