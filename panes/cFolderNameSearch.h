#pragma once
#include "panes/cFolderListPane.h"

// The pane of the folder-name search: runs the walk through its own engine, lists the matched
// folders (real paths, numbered from 0) with a folder tree that follows the current row, and
// offers printing the list, closing, widening the tree and opening the explorer at a folder.
class cFolderNameSearch : public cFolderListPane {
public:
    cFolderNameSearch();
    ~cFolderNameSearch() override;

    bool beginJob(bool useNovell = false) override;
    void loadGrid() override;

protected:
    int pathColumn() const override { return 1; }
    QString titleText() const override { return QStringLiteral("Found Folders"); }
    QString explanationText() const override;
    int buttonCount() const override { return 4; }
    void controlsLoaded(FormHost& host) override;
    void placeControls(Proc& p, FormHost& host) override;
    // 3 widens the tree, 4 opens the explorer at the row's folder and closes the pane.
    bool paneButton(Proc& p, int index, QPushButton* pressed) override;
    // Beside the grid, above the two lower buttons.
    void placeTree(bool wide) override;
    void terminate(PaneServices& services) override;
    void controlsCleared(FormHost& host) override;

private:
    QString trace(const QString& member) const { return className() + member; }
};
