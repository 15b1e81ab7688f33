#pragma once
#include "panes/bytype/TwoGridSplit.h"
#include "panes/cResultPane.h"
#include <QAbstractItemView>
#include <QPointer>
#include <functional>
#include <vector>

class AutoLabel;
class GridView;
class ImageBox;
class Proc;
class QColor;
struct SearchSpec;
class cMenu;
class cSessionOptions;
class frmTools;

// A result pane of two grids side by side: a side grid (Grid 2) of groups the search found
// (types, dependencies, folders, duplicate sets) and the file list (Grid 1) of the files of the
// groups selected.
// The whole result set is held apart for the life of the pane; the file list is bound to a
// sub-list of it rebuilt at every change of the side selection, and that sub-list is the engine
// the common pane parts (title, Close Results, summary strip, file commands, viewers, kill
// members) work on. A pane adds the side grid's shape and contents, the entries a side selection
// means and its captions.
class cTwoGridPane : public cResultPane {
public:
    explicit cTwoGridPane(QString className);
    ~cTwoGridPane() override;

    void widgetsLoad(const QString& whoCalled, bool useNovell = false) override;
    void widgetsSet() override;
    void triggerUpdate(const QString& callerTrace) override;
    void useCommandControl(int index) override;
    void abortSearch() override;
    void finishUp() override;
    void clearClass() override;

    void fileMenuClick(const QString& caption) override;
    void Grid_AfterSelChange(int index) override;
    void Grid_DblClick(int index) override;
    void Grid_KeyDown(int index, int keyCode) override;
    void Grid_KeyUp(int index, int keyCode) override;
    void Grid_MouseDown(int index, int button, double x, double y) override;
    void Grid_MouseUp(int index) override;
    void Grid_Sort(int index, const QString& header, int& order) override;
    void SplitBar_MouseDown(double x) override;
    void SplitBar_MouseMove(double x) override;
    void SplitBar_MouseUp() override;

    void setActiveGrid(int grid) override { m_activeGrid = static_cast<qint16>(grid); }
    // Also carried into the whole result set, so the next rebuild of the file list keeps them.
    void renameFile(qint32 entry, const QString& newFullName) override;
    void updateMovedStatus(qint32 entry) override;

    cFindFiles* results() const { return m_results.get(); }
    qint16 activeGrid() const { return m_activeGrid; }
    const TwoGridSplit& split() const { return m_split; }
    // How many times the file list was rebuilt.
    int rebuildCount() const { return m_rebuildCount; }

protected:
    static constexpr int kFileListGrid = 1;
    static constexpr int kSideGrid = 2;

    // Makes the whole result set and runs the search of the criteria into it, steps 2 to 7 of the
    // caller's beginJob; false when it did not run to its end. The pane may have been released, or
    // stopped, while the search yielded: the caller looks at m_results again.
    bool runSearch(Proc& p, const QString& trace, Operation operation, const QString& headers, const SearchSpec& spec,
                   bool dependencies = false);
    GridView* sideGrid() const { return m_sideGrid; }
    // Both grids: a click on the side grid meanwhile would rebuild the list under the refresh.
    void previewGridsEnabled(bool on) override;
    AutoLabel* countLabel() const { return m_countLabel; }
    // A colour of the session options, or the fallback while there are none.
    static QColor optionColour(qint32 (cSessionOptions::*get)() const, const QColor& fallback);
    // The column widths the column table keeps for this grid's headers.
    static void applyColumnTable(GridView* grid, const QString& owner);

    // ---- what a pane adds to the controls ----
    // The side grid after loading, colouring and emptying: its columns, header row and rows.
    virtual void shapeSideGrid(GridView& side) = 0;
    virtual QAbstractItemView::SelectionMode sideSelectionMode() const { return QAbstractItemView::SingleSelection; }
    // The file list's columns before its source is bound: those of the standard file list after
    // its "#", with "Compressed" when the pane lists archive members and the result holds some.
    int fileListColumns() const;
    virtual bool listsArchiveMembers() const { return false; }
    // The side grid's last column that the split keeps in view at layout; -1: the fixed width only.
    virtual int splitShowsColumn() const { return -1; }
    virtual int countLabelWidth() const { return 1825; }
    // Whether the Re-Process button stays in view beside Close Results.
    virtual bool offersReprocess() const { return false; }
    virtual void showPaneMenus(cMenu& menus) = 0;
    // The picture beside the count label under the side grid; none (and no count label) when empty.
    virtual QString countIconName() const { return QString(); }
    // Controls and work of the pane's own after the common ones are loaded.
    virtual void loadPaneControls() {}
    // The layout's last step, after the common controls are placed.
    virtual void setPaneControls() {}
    // Clearing of the pane's own, before the common controls are unloaded.
    virtual void clearPaneControls() {}
    // The text of a command button other than Close Results.
    virtual QString commandNotProgrammed(const QString& trace) const;

    // ---- the file list ----
    // False while the list must not be built yet.
    virtual bool fileListReady() const { return true; }
    virtual QString fileListClass() const = 0;
    virtual Operation fileListOperation() const = 0;
    // The result-set entries the side selection lists, in list order.
    virtual std::vector<qint32> listedEntries() const = 0;
    // The sort a new file list takes from the one it replaces (none: the first list of the pane):
    // the column and order stored as its last sort, and the column and order it is sorted by.
    struct FileListSort {
        QString storedColumn;
        qint16 storedOrder = 1;
        QString column;
        qint16 order = 1;
    };
    virtual FileListSort keptSort(const cFindFiles* previous);
    // What a pane sets on a new file list before its entries come in.
    virtual void shapeFileList(cFindFiles& list) { (void)list; }
    // Copies the listed entries into the new list, counting them in `count`.
    virtual void fillFileList(cFindFiles& list, qint32& count, const QString& trace);
    // The result-set entries of the side rows selected, row by row in the order of selection, for
    // a side grid whose last two columns hold the first and last sort position of each row's
    // entries; `each` gets the row and the entry.
    void forSelectedRanges(const std::function<void(int row, qint32 entry)>& each) const;
    // One entry of the whole result set into the file list; `suffix` is added to its entry text.
    void addListed(cFindFiles& list, qint32& count, qint32 source, const QString& suffix, const QString& trace);
    // The last step of a rebuild, once the file list is bound: by default the column table lays
    // out each new list.
    virtual void fileListBound(const QString& trace);
    virtual QString fileListHeaders() const = 0;
    // No entries listed (a folder without files, a selection undone): the headers, no rows, zero
    // totals. A sub-list that never took an entry is not bound: it has no size of its own yet.
    void showEmptyFileList(const QString& headers);
    // The first column a selected file row covers.
    virtual int firstFileColumn() const { return 0; }
    void selectFileRow(int row);
    // Makes a side row current and selected without the selection rebuilding the file list.
    void selectSideRowQuietly(int row, int fromCol, int toCol);
    void selectFirstSideRow();
    // The file-tree window closed: released, and the list rebuilt from the current selection.
    void fileTreeClosed() override;
    // The whole result set's marks, then the file list's, which the grid shows.
    void recheckPendingMarks() override;

    // ---- the side grid's events and the menu ----
    virtual bool sideGridSorts() const { return true; }
    // Whether the side grid takes the keyboard once the user has dragged the border.
    virtual bool splitFocusesSideGrid() const { return true; }
    // Puts the side grid's rows in the order of its column `header`, the grid unbound from the
    // file list and not redrawn meanwhile; the column the status line names.
    virtual QString sortSideRows(const QString& header, int order);
    virtual bool answersCaption(const QString& caption) const = 0;
    virtual QString menuNotProgrammed(const QString& caption) const = 0;
    // A command of the pane's own; false leaves it to the common ones.
    virtual bool paneMenuClick(const QString& caption, Proc& p, const QString& trace) {
        (void)caption, (void)p, (void)trace;
        return false;
    }
    // "Print Grid": by default the grid the chooser names.
    virtual void printGrid(const QString& callerTrace);
    void printChosenGrid(GridView* chosen, const QString& report, const QString& callerTrace);
    // The grid choice: Continue sets the active grid; a chooser closed otherwise keeps it.
    void determineWhichGrid();
    virtual QString sideChoice() const = 0;
    virtual QString fileChoice() const { return QStringLiteral("Right Side (Found Files)"); }
    // How far below the right-hand choice the chooser's "Continue" stands, in twips.
    virtual int choiceContinueBelow() const { return 500; }
    virtual QString sideReport() const = 0;
    virtual QString sideSelectionSet() const { return QStringLiteral("Group"); }
    QString exportSelectionSet() const override;
    GridView* exportGrid() const override;
    QString selectingItemsStatus() const override { return QStringLiteral("Selecting Items"); }

    cFindFilesPtr m_results;
    // Result-set entry of each entry of the file list, for hand-backs that must outlive a rebuild.
    std::vector<qint32> m_sourceEntries;

private:
    QString trace(const QString& member) const { return className() + member; }

    QPointer<GridView> m_sideGrid;
    QPointer<ImageBox> m_countIcon;
    QPointer<AutoLabel> m_countLabel;
    TwoGridSplit m_split;
    QPointer<frmTools> m_whichGrid;
    // The file list's sort, kept across rebuilds (also through an empty list).
    QString m_sortColumn;
    qint16 m_sortOrder = 1;
    qint16 m_activeGrid = 0;
    bool m_ready = false;
    int m_rebuildCount = 0;
};
