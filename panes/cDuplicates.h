#pragma once
#include "panes/cResultPane.h"
#include <QPointer>
#include <array>
#include <vector>

class AutoLabel;
class GridView;
class ImageBox;
class PictureBox;
class QListWidget;
class QPushButton;
class QRadioButton;

// The duplicates pane of the three duplicate searches and of a reload of saved results: the sets
// grid (Grid 2) bound to the result set's set list, and the files grid (Grid 1) bound to the
// matching-files list, a sub-list that holds the files of the sets selected and is rebuilt when
// the selection changes. The common pane parts (title, buttons, summary strip, file commands)
// work on the matching-files list, which is this pane's engine; the result set is held apart.
class cDuplicates : public cResultPane {
public:
    cDuplicates();
    // A pane of reloaded results asks whether the saved file stays.
    ~cDuplicates() override;

    bool beginJob(bool useNovell = false) override;
    void beginReload() override;
    void widgetsLoad(const QString& whoCalled, bool useNovell = false) override;
    void widgetsSet() override;
    void prepareDisplay(bool useNovell = false) override;
    void triggerUpdate(const QString& callerTrace) override;
    void abortSearch() override;
    void finishUp() override;
    void noFiles(bool on) override { m_noFiles = on; }
    void passWordException(const QString& fileName, const QString& errorText) override;
    void clearClass() override;
    void listbox_Click() override;
    void pic_Resize(int index) override;
    void SplitBar_MouseDown(double x) override;
    void SplitBar_MouseMove(double x) override;
    void SplitBar_MouseUp() override;

    // Also carried into the result set, so the next rebuild of the files list keeps them.
    void renameFile(qint32 entry, const QString& newFullName) override;
    void updateMovedStatus(qint32 entry) override;
    // At most one exported-grid window per pane: an open one closes first.
    void passedGrid() override;

    void Grid_AfterSelChange(int index) override;
    void Grid_KeyDown(int index, int keyCode) override;
    void Grid_KeyUp(int index, int keyCode) override;
    void Grid_MouseDown(int index, int button, double x, double y) override;
    void Grid_MouseUp(int index) override;
    void Grid_DblClick(int index) override;
    void Grid_Sort(int index, const QString& header, int& order) override;

    bool isFileListVisible() const { return m_fileListVisible; }
    // False while a duplicate tool covers the files grid.
    void fileListVisible(bool on) { m_fileListVisible = on; }
    qint16 dupCriterion() const { return m_dupCriterion; }
    cFindFiles* results() const { return m_results.get(); }
    GridView* setsGrid() const { return m_setsGrid; }
    // How many times the matching-files list was rebuilt.
    int rebuildCount() const { return m_rebuildCount; }
    const QString& paneSortColumn() const { return m_paneSortCol; }
    PictureBox* toolsPanel() const { return m_tools; }
    QPushButton* splitBar() const { return m_splitBar; }
    QPushButton* dragLine() const { return m_dragLine; }
    bool dragging() const { return m_dragging; }

    // The saved results file: the workspace's "DupSave/DUPSAVE.DAT".
    static QString savedResultsPath();

protected:
    QString titleCaption() const override;
    QString deleteReason() const override { return QStringLiteral("Manual Delete [ Duplicate Files ]"); }
    // Labels 1 to 11 and buttons 2 to 8 and 10 belong to the summary, pop-up and tools panel.
    int titleLabelIndex() const override { return 12; }
    int reprocessButtonIndex() const override { return 9; }
    qint32 renameDupOption() const override;

private:
    QString trace(const QString& member) const { return className() + member; }
    void hideSetColumns();
    void selectFirstSet();
    void setSetsCount();
    void loadToolsPanel();
    int paneInnerWidth() const;

    cFindFilesPtr m_results;
    QPointer<GridView> m_setsGrid;
    QPointer<AutoLabel> m_setsCount;
    QPointer<ImageBox> m_setsIcon;
    QPointer<QPushButton> m_splitBar;
    QPointer<QPushButton> m_dragLine;
    QPointer<PictureBox> m_tools;
    // Tool buttons by element number (2 to 8 and 10); the other slots stay empty.
    std::array<QPointer<QPushButton>, 11> m_toolButtons;
    // Tools title, caution, tool name and instruction (elements 8 to 11).
    std::array<QPointer<AutoLabel>, 4> m_toolLabels;
    std::array<QPointer<QRadioButton>, 3> m_dateOptions;
    QPointer<QListWidget> m_drives;
    // Result-set entry of each entry of the files list, for hand-backs that must outlive a rebuild.
    std::vector<qint32> m_sourceEntries;
    bool m_ready = false;
    bool m_dragging = false;
    qint16 m_dupCriterion = 0;
    bool m_reloaded = false;
    bool m_noFiles = false;
    bool m_fileListVisible = true;
    bool m_navigating = false;
    QString m_paneSortCol;
    qint16 m_paneSortOrder = 0;
    int m_rebuildCount = 0;
};
