/*
 * Records what the user selects and unticks in the folder trees and turns it into YES and NO
 * entries of the current search record's folder dictionary. Unticked paths gather in
 * m_uncheckedFolders until BuildSelectedFoldersDict writes them, together with the first tree's
 * ticked folders. Selected paths are kept apart from ticks: runProcess hands the two of them to
 * BuildSpecificFoldersDict when it synchronises.
 */
#include "core/Proc.h"
#include "platform/Toolbox.h"
#include "search/cSearchCriteria.h"
#include "ui/host/FormHost.h"
#include "ui/criteria/cSelectOps.h"

// The folder trees of the folder page: what the user selects and unticks, and the record's
// folder dictionary built from them.

FolderTreeView* cSelectOps::tree(int number) const { return number == 1 ? c.folderTree2.data() : c.folderTree1.data(); }

void cSelectOps::EX_OnAfterNodeSelect(int index, const QString& nodePath) {
    traceLine(className() + QStringLiteral("EX_OnAfterNodeSelect") + nodePath + QLatin1Char('|') + QString::number(index));
    // Indexes 1 and 2 land in elements 0 and 1; another index is only traced. The tree() numbers
    // start at 0 instead, so 1 there means the second tree.
    if (index == 1 || index == 2) m_selectedFolderPath[static_cast<size_t>(index - 1)] = nodePath;
}

// Keeps a path listed only while its latest report was unticked. Unticking twice adds it once, and
// ticking a path that is not listed changes nothing. BuildSelectedFoldersDict reads the keys
// alone, not the "X".
void cSelectOps::manageUncheckedNodes(bool checked, const QString& fullPath) {
    if (!m_uncheckedFolders.exists(fullPath)) {
        if (!checked) m_uncheckedFolders.add(fullPath, QStringLiteral("X"));
    } else if (checked) {
        m_uncheckedFolders.remove(fullPath);
    }
}

void cSelectOps::BuildSelectedFoldersDict() {
    const QString t = trace(QStringLiteral("BuildSelectedFoldersDict"));
    Proc p(t);
    FormHost* h = host();
    if (!h) return;
    if (!p.step(1, [&] { h->createSearchCriteriaClass(t); })) return;
    // Fetched only after step 1 has asked the host for a record. This copy of the pointer keeps
    // the record alive through both steps below.
    const std::shared_ptr<cSearchCriteria> record = h->currentSearch();
    if (!record) return;
    // The ticked folders first: a folder both ticked and unticked stays searched.
    p.step(2, [&] {
        if (!c.folderTree1) return;
        for (const QString& path : c.folderTree1->checkedFolders())
            if (!path.isEmpty()) record->updateFVFolderDict(path, QStringLiteral("YES"));
    });
    p.step(3, [&] {
        for (const QString& key : m_uncheckedFolders.keys()) record->updateFVFolderDict(key, QStringLiteral("NO"));
    });
}

void cSelectOps::BuildSpecificFoldersDict(int treeNumber, const QString& path) {
    Proc p(trace(QStringLiteral("BuildSpecificFoldersDict")) + QString::number(treeNumber));
    p.step(1, [&] {
        FormHost* h = host();
        // The tree only has to exist; its ticks are not read. A path that fails stamFileExists is
        // skipped without a message.
        if (!h || !tree(treeNumber) || !stamFileExists(path)) return;
        if (const auto& record = h->currentSearch()) record->updateFVFolderDict(path, QStringLiteral("YES"));
    });
}

void cSelectOps::checkSelectedNode(int treeNumber, const QString& path) {
    Proc p(trace(QStringLiteral("checkSelectedNode")) + QString::number(treeNumber));
    p.step(1, [&] {
        if (FolderTreeView* t = tree(treeNumber); t && stamFileExists(path)) t->setChecked(path, true);
    });
}

void cSelectOps::UncheckSelectedNode(int treeNumber, const QString& path) {
    Proc p(trace(QStringLiteral("UncheckSelectedNode")) + QString::number(treeNumber));
    p.step(1, [&] {
        if (FolderTreeView* t = tree(treeNumber); t && stamFileExists(path)) t->setChecked(path, false);
    });
}

void cSelectOps::showTopNode() {
    Proc p(trace(QStringLiteral("showTopNode")));
    p.step(1, [&] {
        if (c.folderTree1) c.folderTree1->makeVisible(c.folderTree1->rootFolder());
        // The second tree is brought to its root only for operation 25, the synchronisation.
        if (operation() == 25 && c.folderTree2) c.folderTree2->makeVisible(c.folderTree2->rootFolder());
    });
}

void cSelectOps::unselectCheckBoxes() {
    Proc p(trace(QStringLiteral("unselectCheckBoxes")));
    p.step(1, [&] {
        if (c.folderTree1) c.folderTree1->uncheckAll();
    });
}
