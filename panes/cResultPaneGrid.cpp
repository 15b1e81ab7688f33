#include "panes/cResultPane.h"
#include "core/cFileAssociations.h"
#include "core/DoEvents.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "ui/controls/AutoLabel.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/MenuArrays.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/Twips.h"
#include <QAction>
#include <QCursor>
#include <QMenu>

namespace cResultPaneGridDetail {
// Pops one of the main window's top menus up at the pointer.
void popTopMenu(FormHost* h, int group) {
    auto* window = dynamic_cast<QObject*>(h);
    if (!window) return;
    if (QAction* a = MenuArrays::entry(window, QStringLiteral("Qmenu1"), group); a && a->menu()) a->menu()->popup(QCursor::pos());
}
}
using namespace cResultPaneGridDetail;

int cResultPane::columnOfHeader(const GridView& grid, const QString& header) {
    for (int c = 0; c < grid.Cols(); ++c)
        if (grid.TextMatrix(0, c) == header) return c;
    return -1;
}

qint32 cResultPane::useRow(int row) {
    if (!m_engine || row < 1) return -1;
    const qint32 entry = m_engine->usePointer(row - 1);
    m_engine->filePointer(entry);
    return entry;
}

void cResultPane::Grid_AfterSelChange(int) {
    Proc p(trace(QStringLiteral("Grid_AfterSelChange")));
    if (!m_grid || m_grid->Row() < 1 || m_grid->Rows() < 1) return;
    p.step(1, [&] {
        m_previewPending = true;
        if (!m_keyNavigation) doClick();
    });
}

void cResultPane::Grid_DblClick(int) {
    if (!processFileInfoItemClick(QStringLiteral("ALL"))) notProgrammed(QStringLiteral("File Information"));
}

void cResultPane::Grid_KeyDown(int, int keyCode) {
    Proc p(trace(QStringLiteral("Grid_KeyDown")));
    p.step(1, [&] {
        if (navigationKey(keyCode)) m_keyNavigation = true;
        else if (keyCode == 46) processDeleteFiles();
    });
}

void cResultPane::Grid_KeyUp(int, int keyCode) {
    if (keyCode < 33 || keyCode > 40) return;
    m_keyNavigation = false;
    m_previewPending = true;
    doClick();
}

void cResultPane::sideGridKeyDown(int index, int keyCode, int sideGrid) {
    if (index == 1) return cResultPane::Grid_KeyDown(index, keyCode);
    if (index == sideGrid && navigationKey(keyCode)) m_keyNavigation = true;
}

void cResultPane::sideGridKeyUp(int index, int keyCode, int sideGrid) {
    if (index == 1) return cResultPane::Grid_KeyUp(index, keyCode);
    if (index != sideGrid || keyCode < 33 || keyCode > 40) return;
    m_keyNavigation = false;
    triggerUpdate(className() + QStringLiteral("Grid_KeyUp"));
}

void cResultPane::Grid_MouseDown(int, int button, double x, double y) {
    Proc p(trace(QStringLiteral("Grid_MouseDown")));
    if (!m_grid) return;
    FormHost* h = host();
    const int row = m_grid->MouseRow();
    const int col = m_grid->MouseCol();
    p.step(1, [&] {
        if (row != 0 || col != 0) return;
        if (h && h->QlblProgramStatus)
            h->QlblProgramStatus->Caption(Format::thousands(m_grid->SelectedRows()) + QStringLiteral(" Items Selected"));
        m_grid->Redraw(2);
        ScreenPointer::set(ScreenPointer::Shape::Default);
    });
    p.step(2, [&] {
        if (!m_popup || row < m_grid->FixedRows() || col < m_grid->FixedCols() || row < 0 || col < 0) return;
        const QString text = m_grid->TextMatrix(row, col);
        if (text.contains(QLatin1String("[...]"))) {
            m_grid->setToolTip(QString());
            if (m_popupText) m_popupText->Caption(cFileAssociations::definitionLines(text.mid(6)));
            moveTw(m_popup, popupLeft(static_cast<int>(x)), static_cast<int>(y), 4500, 2400);
            m_popup->show();
            m_popup->raise();
        } else {
            m_popup->hide();
        }
    });
    p.step(3, [&] {
        if (button != 2) return;
        if (m_grid->SelectedRows() > 1) return popTopMenu(h, 11);
        if (row >= 1 && m_grid->Row() != row) {
            m_grid->Row(row);
            DoEvents();
        }
        popTopMenu(h, 6);
    });
    m_previewPending = true;
}

int cResultPane::popupLeft(int x) const { return x - (m_popup ? widthTw(m_popup) : 0) - 300; }

void cResultPane::Grid_MouseUp(int) {
    if (m_popup) m_popup->hide();
    if (m_popupText) m_popupText->Caption(QString());
    DoEvents();
    setBottomLabels();
}

void cResultPane::Grid_Sort(int, const QString& header, int& order) {
    Proc p(trace(QStringLiteral("Grid_Sort")) + QLatin1Char('|') + header + QLatin1Char('|') + QString::number(order));
    if (!m_grid || !m_engine) return;
    int row = 0;
    p.step(1, [&] {
        ScreenPointer::set(ScreenPointer::Shape::Hourglass);
        m_grid->Redraw(0);
        m_grid->setEnabled(false);
        row = m_grid->Row();
    });
    p.step(3, [&] {
        QString column = header;
        auto sortOrder = static_cast<qint16>(order);
        m_engine->processSortRequest(column, sortOrder);
        order = sortOrder;
    });
    p.step(4, [&] {
        if (m_grid->Rows() > 1 && row >= 1) m_grid->Select(row, 0, row, m_grid->Cols() - 1);
    });
    m_grid->Redraw(2);
    m_grid->setEnabled(true);
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cResultPane::finishUp() {
    if (m_engine) m_engine->finishUp(true);
    if (m_treeList) m_treeList->finishUp(true);
}

void cResultPane::setBottomLabels() {
    if (!m_grid || !m_engine) return;
    const ScreenPointer::Shape pointer = ScreenPointer::current();
    // The item label names the current row, so it shows that row's size: the engine may still
    // stand on the rows an earlier summary walked.
    if (m_grid->Row() >= 1 && m_grid->Row() < m_grid->Rows()) useRow(m_grid->Row());
    const qint64 size = m_engine->filePointer() >= 0 ? m_engine->fileSize() : 0;
    const int selected = m_grid->SelectedRows();
    const QString crlf = QStringLiteral("\r\n");
    if (m_summaries[0]) {
        m_summaries[0]->Caption(QStringLiteral("Item #: ") + QString::number(m_grid->Row()) + crlf + Format::thousands(size) +
                                QStringLiteral(" Bytes"));
        m_summaries[0]->setVisible(selected <= 1);
    }
    if (m_icons[0]) m_icons[0]->setVisible(selected <= 1);
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    // A synchronisation side's placeholder rows stand for files the side lacks: they are counted
    // out of both file counts.
    const qint32 files = m_engine->filesFound() - m_engine->synchPlaceholders();
    qint64 total = 0;
    qint64 selectedFiles = selected;
    if (m_grid->Rows() == selected + 1) {
        total = m_engine->fileSizeTotal();
        selectedFiles = files;
        // Left on the last selected row, as the walk leaves it.
        if (selected > 0) useRow(m_grid->SelectedRow(selected - 1));
    } else {
        for (int n = 0; n < selected; ++n) {
            useRow(m_grid->SelectedRow(n));
            total += m_engine->fileSize();
            if (m_engine->synchMissing()) --selectedFiles;
        }
    }
    if (m_summaries[1])
        m_summaries[1]->Caption(Format::thousands(selectedFiles) + QStringLiteral(" Files") + crlf + Format::thousands(total) + QStringLiteral(" Bytes"));
    if (m_summaries[2])
        m_summaries[2]->Caption(Format::thousands(files) + QStringLiteral(" Files") + crlf +
                                Format::thousands(m_engine->fileSizeTotal()) + QStringLiteral(" Bytes"));
    ScreenPointer::set(pointer);
}
