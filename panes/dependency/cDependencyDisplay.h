#pragma once
#include "panes/bytype/TwoGridSplit.h"
#include "panes/cResultPane.h"
#include <QPointer>
#include <vector>

class AutoLabel;
class GridView;
class ImageBox;
class frmTools;

// The pane of "Create a Dependency List": the dependency grid (Grid 2), one row per library the
// found programs import with the number of its users, beside the file list (Grid 1), the found
// files that import the selected library. The file list is bound to a users list rebuilt from the
// whole result set at every change of the dependency selection; the common pane parts work on
// that users list, which is this pane's engine. At its first display the pane writes the
// workspace's "Dependency.dat", which the pending-deletes list reads to protect those files.
class cDependencyDisplay : public cResultPane {
public:
    // One library and the entries of the found files that import it, ascending, each once.
    struct DependencyRecord {
        QString path;
        std::vector<qint32> users;
    };

    cDependencyDisplay();
    ~cDependencyDisplay() override;

    bool beginJob(bool useNovell = false) override;
    void acceptDependencyDict(const std::shared_ptr<void>& dict) override;
    void acceptFindFilesClass(const std::shared_ptr<cObject>& search) override;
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
    // Also carried into the whole result set, so the next users list shows the new name.
    void renameFile(qint32 entry, const QString& newFullName) override;
    void updateMovedStatus(qint32 entry) override;

    GridView* dependencyGrid() const { return m_depGrid; }
    cFindFiles* results() const { return m_results.get(); }
    // Records 0..N-1 and the spare record N.
    const std::vector<DependencyRecord>& records() const { return m_records; }
    qint16 activeGrid() const { return m_activeGrid; }
    AutoLabel* dependencyCountLabel() const { return m_depCount; }
    const TwoGridSplit& split() const { return m_split; }
    // How many times the users list was rebuilt.
    int rebuildCount() const { return m_rebuildCount; }
    // The list file of the workspace.
    static QString dependencyFile();

protected:
    QString titleCaption() const override { return QStringLiteral("Files Found to be Dependencies"); }
    QString deleteReason() const override { return QStringLiteral("Manual Delete [ Dependency Display ]"); }
    QString exportTitle() const override { return QStringLiteral("Kavrix Files from Dependency Display"); }
    QString exportSelectionSet() const override;
    GridView* exportGrid() const override;
    void fileTreeClosed() override;
    // Labels 2 to 3 belong to the summary strip; 4 counts the dependencies.
    int titleLabelIndex() const override { return 8; }

private:
    QString trace(const QString& member) const { return className() + member; }
    void loadLeftSide();
    // False when the file could not be replaced; the old one is then kept.
    bool writeDependencyFile();
    void determineWhichGrid();
    void printGrid(const QString& callerTrace);
    void selectFileRow(int row);
    void setDependencyCount();
    // Selects the dependency grid's first row without the selection rebuilding the list.
    void selectFirstDependency();
    void registerOwnMembers();

    cFindFilesPtr m_results;
    std::vector<DependencyRecord> m_records;
    QPointer<GridView> m_depGrid;
    QPointer<ImageBox> m_depIcon;
    QPointer<AutoLabel> m_depCount;
    TwoGridSplit m_split;
    QPointer<frmTools> m_whichGrid;
    // Result-set entry of each entry of the users list, for hand-backs that must outlive a rebuild.
    std::vector<qint32> m_sourceEntries;
    qint16 m_activeGrid = 0;
    bool m_ready = false;
    int m_rebuildCount = 0;
};
