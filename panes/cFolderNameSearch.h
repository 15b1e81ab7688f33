#pragma once
#include <QPointer>
#include <QString>
#include <array>
#include <memory>
#include "search/cFindFiles.h"
#include "ui/cFunctionObject.h"

class AutoLabel;
class FolderTreeView;
class GridView;
class PictureBox;
class QPushButton;
class cSearchCriteria;

// The pane of the folder-name search: runs the walk through its own engine, lists the matched
// folders (real paths, numbered from 0) with a folder tree that follows the current row, and
// offers printing the list, closing, widening the tree and opening the explorer at a folder.
class cFolderNameSearch : public cFunctionObject {
public:
    cFolderNameSearch();
    ~cFolderNameSearch() override;

    void acceptSearch(const std::shared_ptr<cSearchCriteria>& criteria) override { m_criteria = criteria; }
    void abortSearch() override;
    void finishUp() override;
    bool beginJob(bool useNovell = false) override;
    void widgetsLoad(const QString& whoCalled, bool useNovell = false) override;
    void widgetsSet() override;
    void prepareDisplay(bool useNovell = false) override;
    void loadGrid() override;
    void useCommandControl(int index) override;
    void fileMenuClick(const QString& caption) override;
    void Grid_AfterSelChange(int index) override;
    // Safe twice: the second run finds nothing left.
    void clearClass() override;

    cFindFiles* engine() const { return m_engine.get(); }
    GridView* grid() const { return m_grid; }
    FolderTreeView* tree() const { return m_tree; }
    bool widgetsLoaded() const { return m_widgetsLoaded; }

private:
    QString trace(const QString& member) const { return className() + member; }
    void setReferenceTree();
    void clearAllObjects(const QString& callerTrace);
    // The tree's rectangle of the layout: beside the grid, above the two lower buttons.
    void placeTree(bool wide);

    std::shared_ptr<cSearchCriteria> m_criteria;
    cFindFilesPtr m_engine;
    bool m_widgetsLoaded = false;
    QPointer<PictureBox> m_panel;
    QPointer<GridView> m_grid;
    QPointer<FolderTreeView> m_tree;
    std::array<QPointer<AutoLabel>, 3> m_labels;
    std::array<QPointer<QPushButton>, 4> m_buttons;
};
