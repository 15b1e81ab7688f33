#pragma once
#include "panes/cTwoGridPane.h"
#include <vector>

class AutoLabel;
class GridView;

// The pane of "Create a Dependency List": the dependency grid (Grid 2), one row per library the
// found programs import with the number of its users, beside the file list (Grid 1), the found
// files that import the selected library. The file list is bound to a users list rebuilt from the
// whole result set at every change of the dependency selection; the common pane parts work on
// that users list, which is this pane's engine. At its first display the pane writes the
// workspace's "Dependency.dat", which the pending-deletes list reads to protect those files.
class cDependencyDisplay : public cTwoGridPane {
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
    void prepareDisplay(bool useNovell = false) override;

    GridView* dependencyGrid() const { return sideGrid(); }
    // Records 0..N-1 and the spare record N.
    const std::vector<DependencyRecord>& records() const { return m_records; }
    AutoLabel* dependencyCountLabel() const { return countLabel(); }
    // The list file of the workspace.
    static QString dependencyFile();

protected:
    QString titleCaption() const override { return QStringLiteral("Files Found to be Dependencies"); }
    bool replacesFolderView() const override { return true; }
    QString deleteReason() const override { return QStringLiteral("Manual Delete [ Dependency Display ]"); }
    QString exportTitle() const override { return QStringLiteral("Kavrix Files from Dependency Display"); }
    // The export covers the file list whichever grid the chooser named.
    QString exportSelectionSet() const override { return QStringLiteral("Files"); }
    GridView* exportGrid() const override { return grid(); }
    QPoint exportDialogPlace() const override { return {3000, 3500}; }
    // The warning over 1000 files is a warning only: the comparison of them all follows.
    bool comparesPastLimit() const override { return true; }
    // An outline asked for again closes the one open before.
    bool replacesOutline() const override { return true; }
    bool previewYieldsFirst() const override { return true; }
    // The users list stays as it is when the file-tree window closes.
    void fileTreeClosed() override;
    // Labels 2 to 3 belong to the summary strip; 4 counts the dependencies.
    int titleLabelIndex() const override { return 8; }

    void shapeSideGrid(GridView& side) override;
    void showPaneMenus(cMenu& menus) override;
    QString countIconName() const override { return QStringLiteral("settings"); }
    void loadPaneControls() override;
    void setPaneControls() override;
    QString commandNotProgrammed(const QString& trace) const override { return QStringLiteral("Not Programmed") + trace; }

    QString fileListClass() const override { return QStringLiteral("cFindFilesUsedBy"); }
    Operation fileListOperation() const override { return Operation::DependencyList; }
    std::vector<qint32> listedEntries() const override;
    QString fileListHeaders() const override;

    bool answersCaption(const QString& caption) const override;
    QString menuNotProgrammed(const QString& caption) const override {
        return QStringLiteral("not programmed") + QStringLiteral(" File Menu Click:") + caption;
    }
    QString sideChoice() const override { return QStringLiteral("Left Side (File Types)"); }
    int choiceContinueBelow() const override { return 300; }
    QString sideReport() const override { return QStringLiteral("Report Sent to: "); }

private:
    QString trace(const QString& member) const { return className() + member; }
    void loadLeftSide();
    // False when the file could not be replaced; the old one is then kept.
    bool writeDependencyFile();
    void setDependencyCount();

    std::vector<DependencyRecord> m_records;
};
