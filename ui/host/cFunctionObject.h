#pragma once
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include "core/cObject.h"
#include "core/WorkGuard.h"

class FormHost;
class PaneServices;
class cSearchCriteria;

// The contract every function object and work-area panel offers the main window: one virtual
// member per protocol name, each doing nothing unless the class needs it. The main window holds
// each object through a shared reference and keeps a second reference for the length of every
// call it makes, so an object whose member is dropped inside one of its own calls stays alive
// until that call returns (the rule of core/DeferredRelease.h, counted by the references).
class cFunctionObject : public cObject {
public:
    explicit cFunctionObject(QString className, int traceLines = BothLines);
    ~cFunctionObject() override;

    // The main window as the object sees it: the host it was given, else the running main window's.
    FormHost* host() const;
    void host(FormHost* h) { m_host = h; }
    // The shell's services as the function factory handed them; null when none were.
    PaneServices* services() const { return m_services; }
    void services(PaneServices* s) { m_services = s; }

    // ---- set-up properties, set between regClass and widgetsLoad ----
    virtual void displayType(const QString& operationCode) { (void)operationCode; }
    virtual void noShowPatterns(bool on) { (void)on; }
    virtual void noShowOption(bool on) { (void)on; }
    virtual void newRevisions(bool on) { (void)on; }
    virtual void startingfolder(const QString& folder) { (void)folder; }
    virtual void selectedFolder(const QString& folder) { (void)folder; }
    // Fills the criteria panel from the saved search named on the command line or picked.
    virtual void LoadINI() {}
    // The search found nothing; files of the display went to the pending-deletes list.
    virtual void noFiles(bool on) { (void)on; }
    virtual void filesDeleted(bool on) { (void)on; }

    // ---- building and placing ----
    virtual void widgetsLoad(const QString& whoCalled, bool useNovell = false);
    virtual void widgetsSet() {}

    // ---- work ----
    virtual void acceptSearch(const std::shared_ptr<cSearchCriteria>& criteria) { (void)criteria; }
    virtual bool beginJob(bool useNovell = false);
    virtual void prepareDisplay(bool useNovell = false) { (void)useNovell; }
    virtual void loadGrid() {}
    virtual void triggerUpdate(const QString& callerTrace) { (void)callerTrace; }
    virtual void beginReload() {}
    virtual void abortSearch() {}
    virtual void finishUp() {}
    virtual void causeDoClick() {}

    // ---- commands ----
    virtual void useCommandControl(int index) { (void)index; }
    virtual void MenuClick(const QString& caption) { fileMenuClick(caption); }
    virtual void fileMenuClick(const QString& caption) { (void)caption; }

    // ---- control events passed on by the main window ----
    virtual void Grid_AfterSelChange(int index) { (void)index; }
    virtual void Grid_DblClick(int index) { (void)index; }
    virtual void Grid_KeyDown(int index, int keyCode) { (void)index, (void)keyCode; }
    virtual void Grid_KeyUp(int index, int keyCode) { (void)index, (void)keyCode; }
    virtual void Grid_MouseDown(int index, int button, double x, double y) { (void)index, (void)button, (void)x, (void)y; }
    virtual void Grid_MouseUp(int index) { (void)index; }
    virtual void Grid_Sort(int index, const QString& header, int& order) { (void)index, (void)header, (void)order; }
    virtual void Grid_AfterScroll(int& index, int newTopRow, int newLeftCol) { (void)index, (void)newTopRow, (void)newLeftCol; }
    virtual void SplitBar_MouseDown(double x) { (void)x; }
    virtual void SplitBar_MouseMove(double x) { (void)x; }
    virtual void SplitBar_MouseUp() {}
    virtual void EX_OnAfterNodeSelect(int index, const QString& nodePath) { (void)index, (void)nodePath; }
    virtual void EX_ShowPopUp() {}
    // The user chose among the pictures of a thumbnail view (ThumbnailView::userSelected).
    virtual void thumbview_SelChange(int index) { (void)index; }
    virtual void pic_Resize(int index) { (void)index; }
    virtual void Tab_TabClick(int index, int tab, const QString& caption) { (void)index, (void)tab, (void)caption; }
    virtual void listbox_Click() {}
    virtual void useCheckCtl(int index) { (void)index; }
    virtual void useChkCtl(int index) { (void)index; }
    virtual void useOptCtl(int index) { (void)index; }
    virtual void useDateTimeChange(int index) { (void)index; }
    virtual void useTextCtl_change() {}
    virtual void useTextCtl_LostFocus() {}
    virtual void mouseEnter(int index) { (void)index; }
    virtual void manageUncheckedNodes(bool checked, const QString& fullPath) { (void)checked, (void)fullPath; }

    // ---- hand-backs the main window passes on ----
    virtual void askForbase() {}
    virtual void passBaseHexPoint(qint32 offset) { (void)offset; }
    virtual void setBaseFile(int row) { (void)row; }
    virtual void specialGridUpdate() {}
    virtual void updateMovedStatus(qint32 rowPointer) { (void)rowPointer; }
    virtual void setActiveGrid(int grid) { (void)grid; }
    virtual void acceptDependencyDict(const std::shared_ptr<void>& dict) { (void)dict; }
    virtual void acceptFindFilesClass(const std::shared_ptr<cObject>& search) { (void)search; }
    virtual void reLoadExclusionGrid(bool changed) { (void)changed; }
    virtual void ExplorerFolderDelete(qint32 fileCount, qint64 totalSize) { (void)fileCount, (void)totalSize; }
    virtual bool fastFindFile(const QString& drive, const QString& fileName);
    virtual void selectSpecificFile(const QString& fileName) { (void)fileName; }
    virtual void savedName(const QString& name) { (void)name; }
    virtual void passWordException(const QString& fileName, const QString& errorText) { (void)fileName, (void)errorText; }
    virtual void setCopyOps(int option) { (void)option; }
    virtual void applyFolderDepth(int depth) { (void)depth; }
    virtual void shellFolderDelete() {}
    virtual void showMapGrids() {}
    virtual void mapCount(qint32 n) { (void)n; }
    virtual void mapProgress(qint32 n) { (void)n; }
    // A file of the display was renamed: the entry takes the new full name; entry -999 is none.
    virtual void renameFile(qint32 entry, const QString& newFullName) { (void)entry, (void)newFullName; }
    // The main window wrote the grid hand-over file: the display shows it in a window of its own.
    virtual void passedGrid() {}

    // ---- members looked up by their text (the kill family of child windows) ----
    using Member = std::function<QVariant(const QVariantList& args)>;
    bool hasMember(const QString& name) const;
    // Calls a member by name; a name the class does not offer raises error 438.
    QVariant callByName(const QString& name, const QVariantList& args = {});

protected:
    void addMember(const QString& name, Member fn);
    // The member of that name as added so far (empty when none), for a subclass that extends it.
    Member memberOf(const QString& name) const;

private:
    std::map<QString, Member> m_members;
    FormHost* m_host = nullptr;
    PaneServices* m_services = nullptr;
};

// Drops a reference without the release routine (a window's closing report): work of the
// object's own that is yielding stops at its next yield, and the object ends once it has returned.
template <typename T>
void dropRef(std::shared_ptr<T>& ref) {
    WorkGuard::closeRequested(ref.get());
    ref.reset();
}

// The common release routine for the main window's shared references: clears the object and
// drops this reference; a reference held elsewhere (a call still running) keeps it alive.
template <typename T>
void clearObj(std::shared_ptr<T>& obj, const QString& callerTrace) {
    std::shared_ptr<T> keep = obj;
    if (clearObjImpl(keep.get(), callerTrace)) obj.reset();
}
