// The folder depth dialog, the switch between the outline tree and the flat grid of folders,
// and the closing of the depth dialog.
#include "panes/foldermap/cMapFiles.h"
#include "panes/bytype/WhichGridChooser.h"
#include "core/Proc.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PictureBox.h"
#include "ui/tools/ToolsDialogWait.h"
#include "ui/tools/frmTools.h"

void cMapFiles::registerOwnMembers() {
    // The dialog's wait in setFolderDepth runs until m_mapDepth is null, so this member has to let
    // go of that same pointer.
    addMember(QStringLiteral("killMapDepth"), [this](const QVariantList&) {
        WhichGridChooser::forget(m_mapDepth);
        return QVariant();
    });
}

// Works in two passes: collapse every row, then reopen the rows whose outline level is at most
// depth - 2. With depth 3, rows at level 1 or less open, so folders down to level 2 show; 99 opens
// levels up to 97.
void cMapFiles::applyFolderDepth(int depth) {
    if (!folderGrid()) return;
    folderGrid()->Redraw(0);
    const int rows = folderGrid()->Rows();
    for (int r = 1; r < rows; ++r) folderGrid()->IsCollapsed(r, 2);
    for (int r = 1; r < rows; ++r)
        if (static_cast<qint16>(folderGrid()->RowOutlineLevel(r)) <= depth - 2) folderGrid()->IsCollapsed(r, 0);
    folderGrid()->Redraw(2);
    // The names now shown may sit deeper than those before.
    fitFolderNames(*folderGrid());
}

void cMapFiles::setFolderDepth() {
    Proc p(trace(QStringLiteral("setFolderDepth")));
    FormHost* h = host();
    auto* main = dynamic_cast<QWidget*>(h);
    p.step(1, [&] {
        auto* dialog = new frmTools;
        m_mapDepth = dialog;
        dialog->Tag(QStringLiteral("MapDepth"));
        if (main) dialog->myDaddy(main);
        dialog->buildMapDepthChoices();
        dialog->DesignForm(QStringLiteral("MapDepth"));
        QList<QWidget*> disabled;
        if (h && h->Qmatte) {
            h->Qmatte->setEnabled(false);
            disabled << h->Qmatte;
        }
        // m_mapDepth is a QPointer, so it reads null if the dialog was destroyed while it was
        // being set up.
        if (m_mapDepth) m_mapDepth->Show(main);
        ToolsDialogWait::wait(m_mapDepth, [this] { return m_mapDepth.isNull(); }, disabled,
                              QStringLiteral("Select Desired Depth for the Display"));
    });
}

void cMapFiles::switchFolderView() {
    if (!folderGrid()) return;
    if (folderGrid()->OutlineBar() != 0) {
        // Every row is opened while the outline bar is still there, since the flat grid offers no
        // bar to expand a collapsed folder.
        applyFolderDepth(99);
        folderGrid()->ColHidden(2, false);
        folderGrid()->OutlineBar(0);
        folderGrid()->ExplorerBar(7);
    } else {
        folderGrid()->OutlineBar(1);
        folderGrid()->ExplorerBar(0);
        // Column 2 holds the full path, shown only in the flat view.
        folderGrid()->ColHidden(2, true);
        applyFolderDepth(99);
    }
    fitFolderNames(*folderGrid());
}
