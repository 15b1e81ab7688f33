#pragma once
#include "panes/cFolderListPane.h"

class QPushButton;

// The pane of "Find Empty Folders": the folders that hold no files of their own, either only
// those with nothing below them or all of them with the count of the files below; a folder tree
// that follows the current row; printing, deleting the selected trees at once and closing.
class cEmptyFolders : public cFolderListPane {
public:
    cEmptyFolders();
    ~cEmptyFolders() override;

    bool beginJob(bool useNovell = false) override;
    void loadGrid() override;

    bool showTrulyEmpty() const { return m_showTrulyEmpty; }

protected:
    // 2 in the totally-empty view, 3 in the other; -1 else.
    int pathColumn() const override;
    QString titleText() const override { return QStringLiteral("Empty Folders"); }
    QString explanationText() const override;
    int buttonCount() const override { return 5; }
    void controlsLoaded(FormHost& host) override;
    void placeControls(Proc& p, FormHost& host) override;
    // 3 deletes the selected trees, 4 switches the view, 5 widens the tree.
    bool paneButton(Proc& p, int index, QPushButton* pressed) override;
    void placeTree(bool wide) override;
    void terminate(PaneServices& services) override;

private:
    QString trace(const QString& member) const { return className() + member; }
    void deleteSelectedFolders();
    void switchView(QPushButton* pressed);

    bool m_showTrulyEmpty = true;
};
