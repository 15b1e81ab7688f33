/*
 * Builds the window that lists the files found in a folder and returns it to the caller. The
 * window is created and designed first, then the list gets its headings and is bound to the grid,
 * and only then can a row be selected and the columns sized. Apart from the creation, a step that
 * fails does not stop the ones after it.
 */
#include "panes/explorer/ExplorerSelectedFiles.h"
#include "core/GridColumn.h"
#include "core/Proc.h"
#include "search/cFindFiles.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/cColWidth.h"
#include "ui/generic/frmGeneric.h"

frmGeneric* ExplorerSelectedFiles::ShowSelectedFiles(const std::shared_ptr<cFindFiles>& treeFileList, QWidget* owner) {
    Proc p(QStringLiteral("cExplorerShowSelectedFiles"));
    const QString mode = QStringLiteral("Files Within Selected Folder");
    FormHost* host = FormHost::main();
    frmGeneric* w = nullptr;
    p.step(1, [&] {
        ScreenPointer::set(ScreenPointer::Shape::Hourglass);
        if (host) host->status(QStringLiteral("Preparing List of Files within the Selected Folder"));
    });
    // When this step fails the caller gets null if the window was never created, else the window
    // as far as it was set up.
    if (!p.step(2, [&] {
            w = new frmGeneric;
            if (owner) w->myDaddy(owner);
            w->Tag(mode);
            w->Caption(mode);
            w->passedDuplicates(treeFileList);
            w->DesignForm(mode);
        }))
        return w;
    p.step(3, [&] {
        // The headings are set before the list is bound, so the grid finds them there.
        if (treeFileList) treeFileList->colHeaders(ColumnList::files(false).ntOwner().joined());
    });
    p.step(4, [&] { Forms::Move(w, 1500, 1500, 12000, 9000); });
    GridView* g = w->Grid.at(0);
    p.step(5, [&] {
        // The grid gets a bare pointer; the list stays alive through the share the window was
        // given in passedDuplicates.
        if (g) g->FlexDataSource(treeFileList.get());
    });
    p.step(6, [&] {
        // Row 1 exists only when at least one file was found.
        if (g && g->Rows() > 1) g->Row(1);
    });
    p.step(7, [&] { w->grid_triggerSelChange(0, 0, 0, 1, 0); });
    p.step(8, [&] {
        if (w->QlblSelected) w->QlblSelected->Caption(QStringLiteral("These are the files found within the Selected Folder Structure"));
    });
    p.step(9, [&] {
        if (!g) return;
        cColWidth widths;
        widths.regClass(QStringLiteral("cColWidth"), QStringLiteral("cExplorer"));
        widths.SetColWidths(*g);
    });
    p.step(10, [&] {
        ScreenPointer::set(ScreenPointer::Shape::Default);
        w->show();
        w->raise();
    });
    p.step(11, [&] {
        if (host) host->status(QString());
        ScreenPointer::set(ScreenPointer::Shape::Default);
    });
    return w;
}
