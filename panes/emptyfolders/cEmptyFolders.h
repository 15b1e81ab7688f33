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

// The pane of "Find Empty Folders": the folders that hold no files of their own, either only
// those with nothing below them or all of them with the count of the files below; a folder tree
// that follows the current row; printing, deleting the selected trees at once and closing.
class cEmptyFolders : public cFunctionObject {
public:
    cEmptyFolders();
    ~cEmptyFolders() override;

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
    bool showTrulyEmpty() const { return m_showTrulyEmpty; }
    bool widgetsLoaded() const { return m_widgetsLoaded; }

private:
    QString trace(const QString& member) const { return className() + member; }
    // The column of the folder paths: 2 in the totally-empty view, 3 in the other; -1 else.
    int pathColumn() const;
    void showFolderReference();
    void deleteSelectedFolders();
    void switchView(QPushButton* pressed);
    void clearAllObjects(const QString& callerTrace);
    void placeTree(bool wide);

    std::shared_ptr<cSearchCriteria> m_criteria;
    cFindFilesPtr m_engine;
    bool m_showTrulyEmpty = true;
    bool m_widgetsLoaded = false;
    QPointer<PictureBox> m_panel;
    QPointer<GridView> m_grid;
    QPointer<FolderTreeView> m_tree;
    std::array<QPointer<AutoLabel>, 3> m_labels;
    std::array<QPointer<QPushButton>, 5> m_buttons;
};
