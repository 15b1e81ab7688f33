#pragma once
#include "panes/cResultPane.h"
#include <QPointer>

class AutoLabel;
class GridView;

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

    void Grid_AfterSelChange(int index) override;
    void Grid_KeyDown(int index, int keyCode) override;
    void Grid_KeyUp(int index, int keyCode) override;
    void Grid_MouseDown(int index, int button, double x, double y) override;
    void Grid_MouseUp(int index) override;
    void Grid_DblClick(int index) override;
    void Grid_Sort(int index, const QString& header, int& order) override;

    bool isFileListVisible() const { return m_fileListVisible; }
    qint16 dupCriterion() const { return m_dupCriterion; }
    cFindFiles* results() const { return m_results.get(); }
    GridView* setsGrid() const { return m_setsGrid; }
    // How many times the matching-files list was rebuilt.
    int rebuildCount() const { return m_rebuildCount; }
    const QString& paneSortColumn() const { return m_paneSortCol; }

    // The saved results file: the workspace's "DupSave/DUPSAVE.DAT".
    static QString savedResultsPath();

protected:
    QString titleCaption() const override;
    QString deleteReason() const override { return QStringLiteral("Manual Delete [ Duplicate Files ]"); }

private:
    QString trace(const QString& member) const { return className() + member; }
    void hideSetColumns();
    void selectFirstSet();
    void setSetsCount();

    cFindFilesPtr m_results;
    QPointer<GridView> m_setsGrid;
    QPointer<AutoLabel> m_setsCount;
    qint16 m_dupCriterion = 0;
    bool m_reloaded = false;
    bool m_noFiles = false;
    bool m_fileListVisible = true;
    bool m_navigating = false;
    QString m_paneSortCol;
    qint16 m_paneSortOrder = 0;
    int m_rebuildCount = 0;
};
