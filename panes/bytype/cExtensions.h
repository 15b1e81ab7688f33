#pragma once
#include "panes/bytype/TwoGridSplit.h"
#include "panes/cResultPane.h"
#include <QPointer>
#include <vector>

class AutoLabel;
class GridView;
class ImageBox;
class frmTools;

// The pane of "Find Files by Type": the type table (Grid 2), one row per extension of the search
// with the files' count, bytes and type, beside the file list (Grid 1), the files of the types
// selected in the table. The file list is bound to a sub-list rebuilt from the whole result set
// at every change of the type selection; the common pane parts (title, Close Results, summary
// strip, file commands, viewers, kill members) work on that sub-list, which is this pane's
// engine. The whole result set is held apart for the life of the pane.
class cExtensions : public cResultPane {
public:
    cExtensions();
    ~cExtensions() override;

    bool beginJob(bool useNovell = false) override;
    void widgetsLoad(const QString& whoCalled, bool useNovell = false) override;
    void widgetsSet() override;
    void prepareDisplay(bool useNovell = false) override;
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

    GridView* typeGrid() const { return m_typeGrid; }
    cFindFiles* results() const { return m_results.get(); }
    qint16 activeGrid() const { return m_activeGrid; }
    AutoLabel* typeCountLabel() const { return m_typeCount; }
    const TwoGridSplit& split() const { return m_split; }
    // How many times the file list was rebuilt.
    int rebuildCount() const { return m_rebuildCount; }

protected:
    QString titleCaption() const override { return QStringLiteral("Files by Type Based on File Extension"); }
    QString deleteReason() const override { return QStringLiteral("Manual Delete [ Found Files List ]"); }
    QString exportTitle() const override { return QStringLiteral("Kavrix Files by Type List"); }
    QString exportSelectionSet() const override;
    GridView* exportGrid() const override;
    // The file list's selection, else the files of the type rows selected.
    QStringList compareNames() override;
    void fileTreeClosed() override;
    // Labels 2 to 6 belong to the summary strip and the pop-up; 7 counts the types.
    int titleLabelIndex() const override { return 8; }

private:
    QString trace(const QString& member) const { return className() + member; }
    void determineWhichGrid();
    void printGrid(const QString& callerTrace);
    void selectFileRow(int row);
    void setTypeCount();
    // Selects the type table's first row without the selection rebuilding the list.
    void selectFirstType();
    void registerOwnMembers();

    cFindFilesPtr m_results;
    QPointer<GridView> m_typeGrid;
    QPointer<ImageBox> m_typeIcon;
    QPointer<AutoLabel> m_typeCount;
    TwoGridSplit m_split;
    QPointer<frmTools> m_whichGrid;
    // Result-set entry of each entry of the file list, for hand-backs that must outlive a rebuild.
    std::vector<qint32> m_sourceEntries;
    qint16 m_activeGrid = 0;
    bool m_ready = false;
    int m_rebuildCount = 0;
};
