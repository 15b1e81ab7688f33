#pragma once
#include "panes/cResultPane.h"
#include "panes/sync/SyncPaneHost.h"
#include <QPointer>
#include <array>
#include <memory>
#include <vector>

class AutoLabel;
class GridView;
class ImageBox;
class PictureBox;
class QPushButton;
class SyncStudy;
class frmTools;

// The pane of "Synchronize Folder Structures": the left side's files (Grid 1) and the right
// side's (Grid 2), bound to the study's two sets in which row k of both is pair k, the difference
// of each pair between them (Grid 3), an information strip under each side grid, a legend, the
// type-definitions box and three buttons. Every file command acts on one side, the active one:
// the common pane parts work on the engine, which is always the active side's set (the other
// side's is held apart and the two change places when the active side changes). The pane drives
// the study at its start and the synchronise run from its options chooser; both engines report
// to the pane's host. The pane owns the sets, the study and its dialogs for its whole life.
class cSynchronize : public cResultPane {
public:
    cSynchronize();
    ~cSynchronize() override;

    bool beginJob(bool useNovell = false) override;
    void abortSearch() override;
    void finishUp() override;
    void widgetsLoad(const QString& whoCalled, bool useNovell = false) override;
    void widgetsSet() override;
    void prepareDisplay(bool useNovell = false) override;
    void causeDoClick() override;
    void useCommandControl(int index) override;
    void clearClass() override;

    // ---- commands and grid events ----
    void fileMenuClick(const QString& caption) override;
    void Grid_AfterScroll(int& index, int newTopRow, int newLeftCol) override;
    void Grid_AfterSelChange(int index) override;
    void Grid_DblClick(int index) override;
    void Grid_KeyDown(int index, int keyCode) override;
    void Grid_KeyUp(int index, int keyCode) override;
    void Grid_MouseDown(int index, int button, double x, double y) override;
    void Grid_MouseUp(int index) override;
    // The rows keep the study's order: there is no sort.
    void Grid_Sort(int index, const QString& header, int& order) override { (void)index, (void)header, (void)order; }

    // ---- hand-backs ----
    void setActiveGrid(int grid) override;
    // The chooser's Continue: one option of the run, 0 to 9.
    void setCopyOps(int option) override;
    void renameFile(qint32 entry, const QString& newFullName) override;
    void updateMovedStatus(qint32 entry) override;
    void specialGridUpdate() override;
    // At most one exported-grid window: an open one closes first.
    void passedGrid() override;
    // The active side's selected files to the pending-deletes list; placeholders are passed over.
    void processDeleteFiles() override;

    // ---- what the pane shows, for its owner and the tests ----
    GridView* leftGrid() const { return m_grids[0]; }
    GridView* rightGrid() const { return m_grids[1]; }
    GridView* differenceGrid() const { return m_grids[2]; }
    cFindFiles* leftSet() const { return setOf(0); }
    cFindFiles* rightSet() const { return setOf(1); }
    const SyncStudy* study() const { return m_study.get(); }
    qint16 activeGrid() const { return m_activeGrid; }
    bool twoGridMode() const { return m_twoGridMode; }
    frmTools* progressForm() const { return m_progressForm; }
    frmTools* optionsForm() const { return m_optionsForm; }
    frmTools* analysisForm() const { return m_analysisForm; }
    frmTools* whichGridForm() const { return m_whichGridForm; }
    PictureBox* typeBox() const { return m_typeBox; }
    // How many runs were started, and how many times the selection was refreshed.
    int runCount() const { return m_runCount; }
    int refreshCount() const { return m_refreshCount; }

protected:
    QString titleCaption() const override { return QStringLiteral("Folder Comparison Results"); }
    QString deleteReason() const override { return QStringLiteral("Manual Delete [ Found Files List ]"); }
    QString exportTitle() const override { return QStringLiteral("Kavrix Folder Synchronization Tool"); }
    GridView* exportGrid() const override { return m_activeGrid == 0 || m_activeGrid == 1 ? m_grids[static_cast<size_t>(m_activeGrid)] : nullptr; }
    QString viewerTitleModifier(const QString& viewerClass) const override;
    void notProgrammed(const QString& caption) const override;
    void doClick() override;
    // An open zip viewer is given each new row; a file that holds no zip is the viewer's to report.
    bool zipViewerTakesAnyRow() const override { return true; }

private:
    QString trace(const QString& member) const { return className() + member; }
    cFindFiles* setOf(int side) const { return side == m_activeGrid ? m_engine.get() : m_otherSet.get(); }
    // Makes `side` the active one: its set becomes the engine, its grid and strip the common controls.
    void activeSide(int side);
    void swapValues(qint16& a, qint16& b);
    QString sideText(int side) const { return side == 0 ? QStringLiteral("Left Side") : QStringLiteral("Right Side"); }
    // The text of column 1 on the side grid's current row; "<NO ENTRY>" on a placeholder.
    QString rowText(int side) const;
    bool hasEntry(int side) const { return rowText(side) != QLatin1String("<NO ENTRY>"); }
    // Makes the entry on the side grid's current row the side set's current one; -1 for none.
    qint32 positionSide(int side);
    void rowClick(int side);
    void setIcon(int side);
    void registerOwnMembers();
    void copySelection(int index);
    void releaseSets(const QString& callerTrace);

    // ---- the study (cSynchronizeStudy.cpp) ----
    void openProgress();
    void closeProgress();
    bool showStudy(const QString& callerTrace);
    void endEmptyStudy();

    // ---- commands (cSynchronizeMenu.cpp) ----
    void determineWhichGrid();
    void selectRowOf(int row);
    void showPendingDeletes(const QString& callerTrace);

    // ---- options chooser, run and analysis (cSynchronizeRun.cpp) ----
    void getSyncFunctions();
    void showAnalysis();
    void fillAnalysis();

    std::unique_ptr<SyncPaneHost> m_syncHost;
    std::unique_ptr<SyncStudy> m_study;
    cFindFilesPtr m_mainSet;
    // The inactive side's set; the active side's is the engine.
    cFindFilesPtr m_otherSet;
    qint16 m_activeGrid = 0;
    bool m_twoGridMode = false;
    bool m_displayReady = false;
    bool m_layoutBuilt = false;
    bool m_keyHeld = false;
    bool m_selectionBusy = false;
    bool m_scrolling = false;
    bool m_running = false;
    bool m_studying = false;
    bool m_clearedDuringStudy = false;
    int m_runCount = 0;
    int m_refreshCount = 0;

    QPointer<PictureBox> m_area;
    std::array<QPointer<GridView>, 3> m_grids;
    std::array<QPointer<PictureBox>, 2> m_strips;
    std::array<std::array<QPointer<ImageBox>, 3>, 2> m_images;
    std::array<std::array<QPointer<AutoLabel>, 3>, 2> m_labels;
    QPointer<AutoLabel> m_title;
    QPointer<AutoLabel> m_legend;
    QPointer<PictureBox> m_typeBox;
    QPointer<AutoLabel> m_typeBoxText;
    QPointer<AutoLabel> m_typeBoxTitle;
    std::array<QPointer<QPushButton>, 3> m_buttons;

    QPointer<frmTools> m_progressForm;
    QPointer<frmTools> m_optionsForm;
    QPointer<frmTools> m_analysisForm;
    QPointer<frmTools> m_whichGridForm;
};
