/*
 * Fills and trims the pattern grid, whose rows from 1 on runProcess later joins into the include
 * or exclude list. Patterns come from the entry box through addToExtGrid or from a double-clicked
 * row of the type grid, and both ways look for a duplicate before adding. Row 0 is never a
 * pattern: the code neither collects nor deletes it.
 */
#include "core/AppState.h"
#include "core/Proc.h"
#include "platform/DialogService.h"
#include "platform/Toolbox.h"
#include "ui/criteria/PatternPageBuilder.h"
#include "ui/criteria/cSelectOps.h"

// The pattern list of the pattern page: typed patterns, the predefined types, Delete and Clear.

void cSelectOps::addToExtGrid() {
    Proc p(trace(QStringLiteral("addToExtGrid")));
    // The flag stops a second entry: the message box below can take the focus from the entry box,
    // and useTextCtl_LostFocus would then call this method again with the same text.
    if (!c.txtPattern || !c.grdPatterns || m_addingPattern) return;
    m_addingPattern = true;
    p.step(1, [&] {
        const QString typed = stamTrim(c.txtPattern->text());
        if (typed.isEmpty()) return;
        // 46 is the full stop and positions count from 1, with 0 for none. So "report" becomes
        // "*report*.*", ".txt" becomes "*.txt", and "a*.doc" stays as typed.
        const int dot = stamFindChar(0, typed, 46);
        const QString pattern = dot == 0 ? QStringLiteral("*") + typed + QStringLiteral("*.*")
                                : dot == 1 ? QStringLiteral("*") + typed
                                           : typed;
        GridView* grid = c.grdPatterns;
        bool listed = false;
        // Compares the completed pattern, case included, so typing ".txt" finds a listed "*.txt".
        for (int r = 1; r < grid->Rows() && !listed; ++r) listed = grid->TextMatrix(r, 0) == pattern;
        if (!listed)
            grid->AddItem(pattern);
        else
            DialogService::instance().msgBox(typed + QStringLiteral(" is already included in the list"), Vb::vbInformation,
                                             QString::fromLatin1(AppState::appTitle));
        // Emptied for a duplicate too; otherwise the next loss of focus would offer the same word
        // again.
        c.txtPattern->clear();
    });
    // Lowered outside the step, so the early return for a blank entry also passes here.
    m_addingPattern = false;
}

// Ignores case, unlike the check in addToExtGrid. The caller must have made sure that the grid
// exists.
bool cSelectOps::patternNotInGrid(const QString& pattern) const {
    const GridView* grid = c.grdPatterns;
    const QString wanted = pattern.toLower();
    for (int r = 0; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, 0).toLower() == wanted) return false;
    return true;
}

void cSelectOps::addPreDefinedToPatternGrid() {
    Proc p(trace(QStringLiteral("addPreDefinedToPatternGrid")));
    p.step(1, [&] {
        GridView* types = c.grdFileTypes;
        GridView* patterns = c.grdPatterns;
        if (!types || !patterns || types->Row() < 1) return;
        QString list = stamTrim(types->TextMatrix(types->Row(), 1));
        const auto add = [&](const QString& word) {
            // "DOC" becomes "*.doc"; the word "~*.*" is taken over unchanged.
            const QString pattern = word == QLatin1String("~*.*") ? word : QStringLiteral("*.") + word.toLower();
            if (patternNotInGrid(pattern)) patterns->AddItem(pattern);
        };
        while (!list.isEmpty()) {
            // 32 is the blank. For "DOC XLS" the position is 4: left(3) gives "DOC" and mid(4)
            // leaves "XLS", which the next round adds as the last word.
            const int blank = stamFindChar(0, list, 32);
            if (blank > 0) {
                add(list.left(blank - 1));
                list = list.mid(blank);
            } else {
                add(list);
                list.clear();
            }
        }
    });
}

void cSelectOps::Grid_DblClick(int index) {
    const QString t = trace(QStringLiteral("Grid_DblClick")) + QString::number(index);
    Proc p(t);
    p.step(1, [&] {
        if (index == 1) return;
        if (index == 2) return addPreDefinedToPatternGrid();
        DialogService::instance().msgBox(QStringLiteral("not programmed") + t, Vb::vbOKOnly);
    });
}

void cSelectOps::Grid_KeyDown(int index, int keyCode) {
    Proc p(trace(QStringLiteral("Grid_KeyDown")));
    p.step(1, [&] {
        GridView* grid = c.grdPatterns;
        // Grid 1 is the pattern list, and key code 46 is Delete.
        if (index != 1 || keyCode != 46 || !grid) return;
        if (grid->Rows() > 1 && grid->Row() > 0) grid->RemoveItem(grid->Row());
    });
}

void cSelectOps::useTextCtl_LostFocus() {
    // Any text box's loss of focus arrives here: a word waiting in the entry box is added.
    if (!c.txtPattern || c.txtPattern->text().isEmpty()) return;
    addToExtGrid();
    if (c.cmdAddPattern) c.cmdAddPattern->setEnabled(true);
}

void cSelectOps::clearPatternGrid() {
    if (c.grdPatterns) PatternPageBuilder::resetPatternGrid(c.grdPatterns);
}
