/*
 * Creates the controls of the criteria panel and arranges its tab strip, eleven pages and bottom
 * buttons. The order in build() matters: the array elements are loaded first, assignFrame runs
 * before the strip and pages are touched, and assignRoles before the bottom bar is built. What the
 * functions share travels in CriteriaBuild, and the work runs inside numbered steps of its Proc.
 */
#include "ui/criteria/CriteriaFrameBuilder.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "platform/Toolbox.h"
#include "ui/controls/CompactTabStyle.h"
#include "ui/criteria/CriteriaBuild.h"
#include "ui/criteria/CriteriaTabs.h"
#include "ui/host/FormHost.h"
#include "ui/criteria/SelectOpsControls.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include <QTabBar>

namespace CriteriaFrameBuilderParts {
// Both ends are included, and the calls here start at 1, so they leave element 0 as it is.
template <typename T>
void loadRange(ControlArray<T>& array, int first, int last) {
    for (int i = first; i <= last; ++i) array.load(i);
}

void loadAll(CriteriaBuild& b) {
    FormHost& h = b.host;
    b.proc.step(1, [&] {
        h.ex.load(1);
        // The second element of ex is loaded for operation 25 alone, the synchronisation, which is
        // also the case passed to assignRoles.
        if (b.operation == 25) h.ex.load(2);
        h.tabxx.load(1);
        loadRange(h.TextCtl, 1, 20);
    });
    b.proc.step(2, [&] {
        loadRange(h.Grid, 1, 2);
        h.ImageCtl.load(1);
        loadRange(h.pic, 1, 32);
        loadRange(h.CheckCtl, 1, 20);
    });
    b.proc.step(3, [&] {
        loadRange(h.LabelCtl, 1, SelectOpsControls::kLastLabel);
        loadRange(h.Opt, 1, 35);
        loadRange(h.CommandCtl, 1, 16);
    });
    b.proc.step(4, [&] { loadRange(h.DTPicker, 1, 6); });
}

void buildTabs(CriteriaBuild& b) {
    QTabBar* strip = b.c.tabCriteria;
    // Emptied from the end, so the remaining indexes do not shift, and a strip that already holds
    // tabs does not get them twice.
    b.proc.step(51, [&] {
        while (strip->count() > 0) strip->removeTab(strip->count() - 1);
        strip->hide();
    });
    const QList<CriteriaTabs::Tab> tabs = CriteriaTabs::tabsFor(b.operation, b.showNTOwnership);
    for (const CriteriaTabs::Tab& t : tabs) {
        b.proc.step(6, [&] {
            // The tab carries the shown wording, not the table's caption;
            // CriteriaTabs::pageOfCaption translates it back, so both must go through StringTable.
            const int i = strip->addTab(StringTable::shown(t.caption));
            if (!t.toolTip.isEmpty()) strip->setTabToolTip(i, t.toolTip);
            strip->setTabIcon(i, b.icon(16, t.iconKey));
        });
    }
    b.proc.step(6, [&] {
        strip->setParent(b.c.picWorkArea);
        // Every caption stays whole and in view at 1024 pixels wide: narrow tab margins, no eliding.
        strip->setStyle(CompactTabStyle::instance());
        strip->setElideMode(Qt::ElideNone);
        // The strip spans the work area as the form's tab control does: the pages stand on its body.
        backdrop(strip);
    });
}

void buildPages(CriteriaBuild& b) {
    b.proc.step(7, [&] {
        // Runs from 0 to kPageMax inclusive, so picPage and lblPageHeading must each hold at least
        // 11 elements.
        for (int p = 0; p <= CriteriaTabs::kPageMax; ++p) {
            PictureBox* page = b.c.picPage[static_cast<size_t>(p)];
            page->setBorderStyle(0);
            page->setParent(b.c.picWorkArea);
            AutoLabel* heading = b.c.lblPageHeading[static_cast<size_t>(p)];
            heading->setPointSize(12);
            heading->setBold(true);
            VbColor::setForeColor(heading, VbColor::toColor(b.standardTextColor));
            moveTw(heading, 150, 150, 7000, 500);
            heading->setParent(page);
        }
    });
    b.proc.step(8, [&] {
        for (int p = 0; p <= CriteriaTabs::kPageMax; ++p)
            b.c.lblPageHeading[static_cast<size_t>(p)]->setCaption(CriteriaTabs::pageHeading(p));
    });
}

void buildBottomBar(CriteriaBuild& b) {
    SelectOpsControls& c = b.c;
    b.proc.step(16, [&] {
        PictureBox* area = c.picWorkArea;
        area->setParent(b.host.Qmatte);
        moveTw(area, 0, topTw(area));
        area->setBackColor(VbColor::toColor(VbColor::kWindowBackground));
    });
    // Operation 21, the dependency list, gets neither button: they are left without caption or new
    // parent here.
    if (b.operation != 21) {
        b.proc.step(16, [&] {
            c.cmdLoadCriteria->setText(QStringLiteral("Load Previously Saved Search Criteria"));
            // Loading is offered only if the Searches folder exists when the panel is built;
            // saving needs no such test.
            c.cmdLoadCriteria->setEnabled(stamFileExists(AppState::sub(QStringLiteral("Searches"))) != 0);
            c.cmdLoadCriteria->setParent(b.host.QWinBottom);
            c.cmdSaveCriteria->setText(QStringLiteral("Save Search Criteria"));
            c.cmdSaveCriteria->setEnabled(true);
            c.cmdSaveCriteria->setParent(b.host.QWinBottom);
        });
    }
    b.proc.step(17, [&] {
        c.cmdProcessCriteria->setText(QStringLiteral("          Process Search Criteria"));
        c.cmdProcessCriteria->setIcon(b.icon(16, QStringLiteral("greencheck")));
        CriteriaBuild::bold(c.cmdProcessCriteria);
        c.cmdProcessCriteria->setEnabled(true);
        c.cmdProcessCriteria->setParent(b.host.QWinBottom);
        c.cmdCancelSearch->setText(QStringLiteral("Cancel Search Request"));
        c.cmdCancelSearch->setEnabled(true);
        c.cmdCancelSearch->setIcon(b.icon(16, QStringLiteral("redx")));
        c.cmdCancelSearch->setParent(b.host.QWinBottom);
    });
}
}
using namespace CriteriaFrameBuilderParts;

void CriteriaFrameBuilder::build(CriteriaBuild& b) {
    // Hidden before the first control loads; nothing in this file shows it again.
    b.proc.step(1, [&] { b.host.QWinChild->hide(); });
    loadAll(b);
    b.proc.step(5, [&] { b.c.assignFrame(b.host); });
    buildTabs(b);
    buildPages(b);
    b.proc.step(9, [&] { b.c.assignRoles(b.host, b.operation == 25); });
    buildBottomBar(b);
    // The move happens for every operation, though only operation 1 has the tab that opens page 0.
    b.proc.step(18, [&] { b.c.picDuplicates->setParent(b.c.picPage[0]); });
}
