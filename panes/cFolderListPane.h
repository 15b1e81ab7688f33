#pragma once
#include <QPointer>
#include <QString>
#include <array>
#include <memory>
#include <vector>
#include "search/cFindFiles.h"
#include "ui/host/cFunctionObject.h"

class AutoLabel;
class FormHost;
class FolderTreeView;
class GridView;
class PaneServices;
class PictureBox;
class Proc;
class QPushButton;
class cSearchCriteria;

// A pane that lists folders the search found: its own engine's walk, a grid of the folders with
// a title, an explanation and buttons in the main window's child panel, and a folder tree that
// follows the current row. Print (button 1) and Close Results (button 2) are the same in every
// such pane; a pane adds its texts, its other buttons and its layout.
class cFolderListPane : public cFunctionObject {
public:
    explicit cFolderListPane(QString className);
    ~cFolderListPane() override;

    void acceptSearch(const std::shared_ptr<cSearchCriteria>& criteria) override { m_criteria = criteria; }
    void abortSearch() override;
    void finishUp() override;
    void widgetsLoad(const QString& whoCalled, bool useNovell = false) override;
    // The panel's tags and size, then the pane's own layout steps.
    void widgetsSet() override;
    void prepareDisplay(bool useNovell = false) override;
    void fileMenuClick(const QString& caption) override;
    void Grid_AfterSelChange(int index) override;
    // Safe twice: the second run finds nothing left.
    void clearClass() override;
    // Print and Close Results; the pane's own buttons through paneButton.
    void useCommandControl(int index) override;

    cFindFiles* engine() const { return m_engine.get(); }
    GridView* grid() const { return m_grid; }
    FolderTreeView* tree() const { return m_tree; }
    bool widgetsLoaded() const { return m_widgetsLoaded; }

protected:
    // Makes the engine and runs the walk of the criteria; false when the walk could not start.
    // `result` is the walk's own answer, false when it did not run to its end.
    bool runFolderSearch(Proc& p, const QString& trace, Operation operation, const QString& headers, bool& result);
    // The first row selected and the tree on its folder: a selection made here may not be announced.
    void selectFirstFolder();
    // The tree on the current row's folder; a folder that vanished leaves the tree where it is.
    void showFolderReference();
    // The column of the folder paths; -1 when the grid has none.
    virtual int pathColumn() const = 0;

    virtual QString titleText() const = 0;
    virtual QString explanationText() const = 0;
    virtual int buttonCount() const = 0;
    // Tool tips, the grid's selection and the like, after the common controls are loaded.
    virtual void controlsLoaded(FormHost& host) { (void)host; }
    // The tree's rectangle of the layout for the narrow or the wide tree.
    virtual void placeTree(bool wide) = 0;
    // Releases the pane in the main window once its controls are cleared.
    virtual void terminate(PaneServices& services) = 0;
    // The main window's controls after the pane's are unloaded.
    virtual void controlsCleared(FormHost& host) { (void)host; }

    // The layout's first step: the panel's tags and size.
    void beginLayout(const QString& trace);
    // The layout's steps after the first, as records of `p`: title and grid, caption, buttons and
    // tree, then finishLayout. Called with the controls loaded.
    virtual void placeControls(Proc& p, FormHost& host) = 0;
    // The title and the explanation above the grid, the grid down to the panel's foot.
    void placeTitleAndGrid();
    // The "Folder Reference" caption over the tree.
    void placeReferenceCaption();
    // The layout's last step: the panel shown, the menus of a pane without a file list.
    void finishLayout();
    // The pane's buttons from 3 on, as steps of `p`: false when the pane is gone afterwards, so
    // the pressed button is not touched again.
    virtual bool paneButton(Proc& p, int index, QPushButton* pressed) = 0;
    // Button 1: the grid to the printer.
    void printFolders(const QString& trace);
    // Button 2: the pane cleared and released; nothing of it is touched afterwards.
    void closePane();
    // The tree's width switched between narrow and wide, with the button's caption.
    void switchTreeWidth(QPushButton* pressed);
    QPushButton* button(int index) const;
    // A button's picture from the main window's small list; a list without the key leaves none.
    static void buttonPicture(FormHost& host, QPushButton* b, const char* key);

    std::shared_ptr<cSearchCriteria> m_criteria;
    cFindFilesPtr m_engine;
    bool m_widgetsLoaded = false;
    QPointer<PictureBox> m_panel;
    QPointer<GridView> m_grid;
    QPointer<FolderTreeView> m_tree;
    std::array<QPointer<AutoLabel>, 3> m_labels;
    std::vector<QPointer<QPushButton>> m_buttons;

private:
    QString trace(const QString& member) const { return className() + member; }
    void clearAllObjects(const QString& callerTrace);
};
