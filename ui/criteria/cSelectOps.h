#pragma once
#include <QPointer>
#include <QString>
#include <array>
#include "core/OrderedDict.h"
#include "search/SearchSpec.h"
#include "ui/criteria/SelectOpsControls.h"
#include "ui/host/cFunctionObject.h"

#include "ui/tools/frmTools.h"
class FolderTreeView;

// The criteria panel: the tabbed panel the main window shows before a search runs. It builds
// its pages from clones of the main window's control arrays, takes the events the window
// forwards while it exists, and turns the folder trees and the pattern list into the criteria
// record. Made by the main window for one search operation and released by its release routine
// (Process, Cancel, Reload Previous Search); its controls go back to the window then.
class cSelectOps : public cFunctionObject {
public:
    cSelectOps();
    ~cSelectOps() override;

    // ---- set-up, before widgetsLoad ----
    void displayType(const QString& operationCode) override { m_displayType = operationCode; }
    void noShowOption(bool on) override { m_noShowOption = on; }
    void noShowPatterns(bool on) override { m_noShowPatterns = on; }
    // The name given in the save prompt, trimmed by the main window.
    void savedName(const QString& name) override;

    // ---- building and placing ----
    void widgetsLoad(const QString& whoCalled, bool useNovell = false) override;
    void widgetsSet() override;
    void clearClass() override;

    // ---- forwarded events ----
    void Tab_TabClick(int index, int tab, const QString& caption) override;
    void mouseEnter(int index) override;
    void useCommandControl(int index) override;
    void useOptCtl(int index) override;
    void useCheckCtl(int index) override;
    void useDateTimeChange(int index) override;
    void useTextCtl_change() override;
    void useTextCtl_LostFocus() override;
    void EX_OnAfterNodeSelect(int index, const QString& nodePath) override;
    void manageUncheckedNodes(bool checked, const QString& fullPath) override;
    void Grid_DblClick(int index) override;
    void Grid_KeyDown(int index, int keyCode) override;
    // Fills the panel from the saved search chosen or named on the command line.
    void LoadINI() override;
    // The save prompt has closed: forgets it.
    void killSaveCriteria();

    // The note under the duplicate protocol options; empty for an index outside 0 to 3.
    static QString setDupLabelText(int protocolIndex);

    // ---- state the window and the tests read ----
    bool widgetsLoaded() const { return m_widgetsLoaded; }
    bool widgetsPlaced() const { return m_widgetsPlaced; }
    int currentPage() const { return m_currentPage; }
    static constexpr int pageMax = 10;
    const QString& selectedFolderPath(int tree) const { return m_selectedFolderPath[tree == 1 ? 1 : 0]; }
    // Folders the user unticked and has not ticked again, in the order they were unticked.
    QStringList uncheckedFolders() const;
    const QString& savedName() const { return m_savedName; }
    frmTools* saveCriteriaDialog() const { return m_saveCriteriaDialog.data(); }
    const SelectOpsControls& controls() const { return c; }
    // The criteria the last run collected, as the record would take them (the dates and the
    // text specification live for one run only and are left empty here).
    SearchSpec collected() const;

protected:
    // Collects, checks and saves the criteria; "YES" also hands them to the window and queues
    // the search; any other decision only saves them under the prompt's name.
    virtual void runProcess(const QString& decision);
    // Write and read the saved-search file.
    virtual void SaveINI(const QString& decision);

private:
    int operation() const;
    void showCommandButtons(bool show);
    // The folder page's trees, comments and buttons, and the pattern, compressed-files and
    // attribute pages' controls that follow the page size.
    void layoutFolderPage(int op);
    void layoutOtherPages(int op);
    void showSaveCriteria();
    void openHelp(int context);
    void BuildSelectedFoldersDict();
    void BuildSpecificFoldersDict(int tree, const QString& path);
    void checkSelectedNode(int tree, const QString& path);
    void UncheckSelectedNode(int tree, const QString& path);
    void showTopNode();
    void unselectCheckBoxes();
    void addToExtGrid();
    void addPreDefinedToPatternGrid();
    bool patternNotInGrid(const QString& pattern) const;
    void clearPatternGrid();
    FolderTreeView* tree(int number) const;
    QString trace(const QString& member) const { return className() + member; }
    // The events' parts: size boxes, date kinds, the size test of one box.
    void placeSizeBoxes(int index);
    void allDates(size_t group);
    void rangeDates(size_t group);
    void quickPick(size_t group);
    void checkSizeBox(QPointer<QLineEdit> box);
    // The run's parts; each returns false when its check failed.
    bool collectSize();
    bool collectAttributes();
    bool collectText(QString& specification);
    void collectDates(std::array<double, 7>& dates) const;
    void collectOwners();
    void enableProcess();

    SelectOpsControls c;
    // The criteria collected by the last run, what SaveINI writes.
    QString critIncludes, critExcludes;
    double critSizeSmallest = 0, critSizeLargest = 0;  // currency, bytes; -1 = no bound
    QString critAttributes;
    qint16 critZips = 0, critDupOptions = 0;
    QString critNetwareOwner, critNetwareAccessed, critNTFSOwner;
    bool critSyncWithFolders = false, critSyncCheckContent = false, critSyncOnlyDiff = false, critSyncOnlyMissing = false,
         critSyncShowOnlyIdentical = false, critFolderNameExact = false;
    QString m_displayType;
    bool m_noShowOption = false;
    bool m_noShowPatterns = false;
    QString m_savedName;
    bool m_nameGiven = false;
    // Case counts: two spellings are two folders.
    OrderedDict<QString, QString> m_uncheckedFolders{CompareMode::Binary};
    QPointer<frmTools> m_saveCriteriaDialog;
    std::array<QString, 2> m_selectedFolderPath;
    int m_currentPage = 0;
    bool m_widgetsLoaded = false;
    bool m_widgetsPlaced = false;
    bool m_firstLayoutDone = false;
    bool m_tabClicked = false;
    bool m_checkEventBusy = false;
    // Set once the panel gave its controls back: a wait that returns afterwards touches none.
    bool m_cleared = false;
    // A message box taking the focus from the entry box must not add the same pattern again.
    bool m_addingPattern = false;
};
