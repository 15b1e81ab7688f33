// The folder depth dialog, the switch between the outline tree and the flat grid of folders,
// and the grid chooser before printing and export.
#include "panes/foldermap/cMapFiles.h"
#include "panes/bytype/WhichGridChooser.h"
#include "core/Proc.h"
#include "ui/FormHost.h"
#include "ui/GridView.h"
#include "ui/PictureBox.h"
#include "ui/ToolsDialogWait.h"
#include "ui/frmTools.h"

void cMapFiles::registerOwnMembers() {
    addMember(QStringLiteral("killWhichGrid"), [this](const QVariantList&) {
        WhichGridChooser::forget(m_whichGrid);
        return QVariant();
    });
    addMember(QStringLiteral("killMapDepth"), [this](const QVariantList&) {
        WhichGridChooser::forget(m_mapDepth);
        return QVariant();
    });
}

void cMapFiles::applyFolderDepth(int depth) {
    if (!m_folderGrid) return;
    m_folderGrid->Redraw(0);
    const int rows = m_folderGrid->Rows();
    for (int r = 1; r < rows; ++r) m_folderGrid->IsCollapsed(r, 2);
    for (int r = 1; r < rows; ++r)
        if (static_cast<qint16>(m_folderGrid->RowOutlineLevel(r)) <= depth - 2) m_folderGrid->IsCollapsed(r, 0);
    m_folderGrid->Redraw(2);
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
        if (m_mapDepth) m_mapDepth->Show(main);
        ToolsDialogWait::wait(m_mapDepth, [this] { return m_mapDepth.isNull(); }, disabled,
                              QStringLiteral("Select Desired Depth for the Display"));
    });
}

void cMapFiles::switchFolderView() {
    if (!m_folderGrid) return;
    if (m_folderGrid->OutlineBar() != 0) {
        applyFolderDepth(99);
        m_folderGrid->ColHidden(2, false);
        m_folderGrid->OutlineBar(0);
        m_folderGrid->ExplorerBar(7);
    } else {
        m_folderGrid->OutlineBar(1);
        m_folderGrid->ExplorerBar(0);
        m_folderGrid->ColHidden(2, true);
        applyFolderDepth(99);
    }
}

void cMapFiles::determineWhichGrid() {
    Proc p(trace(QStringLiteral("determineWhichGrid")));
    p.step(1, [&] {
        WhichGridChooser::ask(host(), m_whichGrid, QStringLiteral("Left Side (Folders)"), QStringLiteral("Right Side (Files)"));
    });
}
