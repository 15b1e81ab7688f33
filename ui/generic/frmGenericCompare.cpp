#include "ui/generic/frmGeneric.h"
#include "core/AppError.h"
#include "core/Proc.h"
#include "core/VbConvert.h"
#include "ui/controls/CallByName.h"
#include "ui/host/FormHost.h"

// "Compare": one row per compared file, its Base tick the only editable cell; sorting off, as
// row r stands for file r - 1 of the compare tool's list.
void frmGeneric::designCompare() {
    GridView* g = Grid(0);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(m_allowMassDelete ? QAbstractItemView::SingleSelection : QAbstractItemView::MultiSelection);
    g->show();
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(8);
    g->setFont(font);
    g->ExplorerBar(0);
    // Every column, those the compare tool adds after this layout too: a file's texts stand at
    // the top of its four dump lines.
    g->ColAlignment(-1, GridView::AlignLeftTop);
    g->setWordWrap(false);
    g->FixedCols(1);
    SetFormMenu();
    barVisible(true);
    g->show();
}

void frmGeneric::Grid_BeforeEdit(int, int, int col, bool* cancel) {
    if (Tag() == QLatin1String("Compare") && col != 2 && cancel) *cancel = true;
}

void frmGeneric::Grid_CellChanged(int, int row, int col) {
    if (m_basePicking || m_closing) return;
    GridView* g = Grid(0);
    if (g->Row() == -1) return;
    if (Tag() != QLatin1String("Compare") || !compareReady || col != 2 || row < 1) return;
    // Errors end the pick quietly; the next refill shows the base again.
    m_basePicking = true;
    const std::optional<AppError> failed = AppError::capture([&] {
        const bool ticked = VbConvert::CBool(g->TextMatrix(row, 2).trimmed().isEmpty() ? QStringLiteral("False") : g->TextMatrix(row, 2));
        for (int r = 1; r < g->Rows(); ++r) g->TextMatrix(r, 2, QStringLiteral("False"));
        g->TextMatrix(row, 2, ticked ? QStringLiteral("True") : QStringLiteral("False"));
    });
    m_basePicking = false;
    if (failed) return;
    if (QObject* main = dynamic_cast<QObject*>(FormHost::main()))
        if (const auto e = AppError::capture([&] { callByNameWith(main, "setBaseFile", row - 1); }); e) return;
}
