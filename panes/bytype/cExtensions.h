#pragma once
#include "panes/cTwoGridPane.h"

class AutoLabel;
class GridView;

// The pane of "Find Files by Type": the type table (Grid 2), one row per extension of the search
// with the files' count, bytes and type, beside the file list (Grid 1), the files of the types
// selected in the table, rebuilt from the whole result set at every change of the type selection.
class cExtensions : public cTwoGridPane {
public:
    cExtensions();
    ~cExtensions() override;

    bool beginJob(bool useNovell = false) override;
    void prepareDisplay(bool useNovell = false) override;
    void Grid_Sort(int index, const QString& header, int& order) override;

    GridView* typeGrid() const { return sideGrid(); }
    AutoLabel* typeCountLabel() const { return countLabel(); }

protected:
    QString titleCaption() const override { return QStringLiteral("Files by Type Based on File Extension"); }
    QString deleteReason() const override { return QStringLiteral("Manual Delete [ Found Files List ]"); }
    QString exportTitle() const override { return QStringLiteral("Kavrix Files by Type List"); }
    // The file list's selection, else the files of the type rows selected.
    QStringList compareNames() override;
    // Over a thousand files the warning is shown and the comparison still runs.
    bool comparesPastLimit() const override { return true; }
    // The hex dump, the document print and the quick viewer take the entry the summary left
    // current, the last selected row's; every other command reads its rows itself.
    bool keepsEntryOfLastSelection() const override { return true; }
    // Labels 2 to 6 belong to the summary strip and the pop-up; 7 counts the types.
    int titleLabelIndex() const override { return 8; }

    // The preview of the current file row; both grids enabled again at its end.
    void doClick() override;
    // After File Information, the special grid or a generic window's update only the whole
    // result set reads the marks again; the file list shows them once it is built anew.
    void specialGridClosed() override { recheckAfterWindow(); }
    void recheckAfterWindow() override;
    void shapeSideGrid(GridView& side) override;
    QAbstractItemView::SelectionMode sideSelectionMode() const override { return QAbstractItemView::ExtendedSelection; }
    bool listsArchiveMembers() const override { return true; }
    void showPaneMenus(cMenu& menus) override;
    QString countIconName() const override { return QStringLiteral("bluesphere"); }

    QString fileListClass() const override { return QStringLiteral("cFindFilesSet"); }
    Operation fileListOperation() const override { return Operation::FilesByType; }
    std::vector<qint32> listedEntries() const override;
    QString fileListHeaders() const override;

    bool answersCaption(const QString& caption) const override;
    QString menuNotProgrammed(const QString& caption) const override { return QStringLiteral("not programmed ") + caption; }
    QString sideChoice() const override { return QStringLiteral("Left Side (File Types)"); }
    QString sideReport() const override { return QStringLiteral("File Types Report Sent to: "); }

private:
    QString trace(const QString& member) const { return className() + member; }
    void setTypeCount();
    // The result-set entries of the selected type rows' ranges, in selection order.
    std::vector<qint32> entriesOfSelectedTypes() const;
};
