#pragma once
#include "ui/controls/AutoLabel.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/PictureBox.h"
#include "ui/tools/frmTools.h"
#include <QPushButton>
#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <array>
#include <map>
#include <vector>
#include <memory>
#include "search/cFindFiles.h"
#include "ui/host/cFunctionObject.h"

class ExportObject;
class PaneTool;
class cSearchCriteria;
class cSessionOptions;
class FormHost;
class Proc;

// What every result pane shares: the criteria it was given, its search engine, the controls it
// loads into the main window's arrays (a title line with two buttons, the result grid, a strip of
// three icons and summary labels, a hidden pop-up), their layout, the two buttons and clearing.
// A pane adds its title, its column headers and the engine's run.
class cResultPane : public cFunctionObject {
public:
    // The strip's three icons with their labels, each 2100 twips after the last.
    static constexpr int kStripIconStep = 2100;
    static constexpr int kStripTotalsWidth = 2 * kStripIconStep + 100 + 480 + 150 + 1825;
    explicit cResultPane(QString className, int traceLines = BothLines);
    ~cResultPane() override;

    void displayType(const QString& operationCode) override;
    qint16 displayType() const { return m_displayType; }
    void filesDeleted(bool on) override { m_filesDeleted = on; }
    bool filesDeleted() const { return m_filesDeleted; }
    void acceptSearch(const std::shared_ptr<cSearchCriteria>& criteria) override { m_criteria = criteria; }
    void abortSearch() override;

    void widgetsLoad(const QString& whoCalled, bool useNovell = false) override;
    void widgetsSet() override;
    void prepareDisplay(bool useNovell = false) override;
    void causeDoClick() override;
    void useCommandControl(int index) override;
    // Safe twice: the second run finds nothing left to unload.
    void clearClass() override;

    // ---- grid events ----
    void Grid_AfterSelChange(int index) override;
    void Grid_DblClick(int index) override;
    void Grid_KeyDown(int index, int keyCode) override;
    void Grid_KeyUp(int index, int keyCode) override;
    void Grid_MouseDown(int index, int button, double x, double y) override;
    void Grid_MouseUp(int index) override;
    void Grid_Sort(int index, const QString& header, int& order) override;
    void finishUp() override;

    // ---- hand-backs (entry indexes, never grid rows) ----
    void renameFile(qint32 entry, const QString& newFullName) override;
    void askForbase() override;
    void passBaseHexPoint(qint32 position) override;
    void setBaseFile(int row) override;
    void specialGridUpdate() override;
    void updateMovedStatus(qint32 entry) override;
    void passedGrid() override;

    // ---- commands by caption ----
    void fileMenuClick(const QString& caption) override;

    // ---- tool commands ----
    // Sends the selected rows' files to the pending-deletes list.
    virtual void processDeleteFiles();
    // The rows Delete sends, in selection order: a pane may keep some of them back.
    virtual void keepBack(std::vector<int>& rows) { (void)rows; }
    // The name the pending-deletes list knows the list's current entry by: for a member, its
    // archive, the member separator and its path inside the archive; else the full name.
    static QString pendingName(cFindFiles& list);
    // After the selected files went to the pending-deletes list, before the status line counts them.
    virtual void filesMarked() {}
    // The full names the compare tool gets, one per selected row and an empty last element; a
    // zip member of the archive layout is extracted first.
    QStringList compareList();
    // Each false when its tool is not there yet (the caller reports it as not programmed).
    bool processBulkRename();
    bool processMoveCopyArchive();
    bool processCompareFilesByBit();
    bool processExport();
    void processRenameFile();
    bool processUnzipFile();
    virtual bool viewFilesByFolder();
    bool processSearchCriteria();

    // ---- viewers: the launchers; each false when its viewer is not there yet ----
    bool processAudioItemClick();
    bool processCabFileViewer();
    bool processEmbeddedIcons();
    bool processFileInfoItemClick(const QString& kind);
    bool processFontItemClick();
    bool processHexDumpClick();
    bool processINIFile();
    bool processTextItemClick();
    bool processVideoItemClick();
    bool processImageItemClick();
    bool processXMLFile();
    bool processZipFileViewer();

    // What the pane owns, one member each (the table of its kill members).
    enum class Owned { Icon, Font, Text, Cab, Hex, Image, Video, Zip, Compare, FileInfo, Audio, Count };
    enum class Window { Export, XML, FileTree, MoveCopy, BulkRename, SpecialGrid, UnzipTarget, INI, Count };
    PaneTool* owned(Owned o) const { return m_owned[static_cast<size_t>(o)].get(); }
    PaneTool* window(Window w) const { return m_windows[static_cast<size_t>(w)].get(); }
    cFindFiles* treeList() const { return m_treeList.get(); }
    // The export object this pane made; the only one its kill members and clearing release.
    cObject* exportObject() const { return m_export.get(); }
    // The export dialog this pane opened, while it is open.
    frmTools* exportWindow() const;

    cFindFiles* engine() const { return m_engine.get(); }
    // How many times the preview of the current row was drawn.
    int previewCount() const { return m_previewCount; }
    GridView* grid() const { return m_grid; }
    bool widgetsLoaded() const { return m_widgetsLoaded; }

protected:
    // Page Up/Down and the arrow keys: a list held on one of them is rebuilt once, on release.
    static bool navigationKey(int keyCode) { return keyCode == 33 || keyCode == 34 || (keyCode >= 37 && keyCode <= 40); }
    // A pane with a side grid (`sideGrid`) whose rows choose what its files list (grid 1) holds:
    // the files list's keys are the common ones; a navigation key held on the side grid defers the
    // rebuild of the list to the key's release, which rebuilds it once.
    void sideGridKeyDown(int index, int keyCode, int sideGrid);
    void sideGridKeyUp(int index, int keyCode, int sideGrid);
    // A files list copied from a whole result set (`sources`: the set's entry of each listed
    // entry): a rename or a move reaches the set's entry too, so the next list copied keeps it.
    void renameWithSource(qint32 entry, const QString& newFullName, cFindFiles* source, const std::vector<qint32>& sources);
    void moveWithSource(qint32 entry, cFindFiles* source, const std::vector<qint32>& sources);
    // The column whose header reads the text; -1 when none does.
    static int columnOfHeader(const GridView& grid, const QString& header);
    // The "All Type Definitions" box's caption and text, placed on the box.
    static void placeTypeCaption(PictureBox* box, AutoLabel* caption, int heightTw);
    static void placeTypeText(PictureBox* box, AutoLabel* text);
    // The "picFrame" picture behind a type-definitions box, when the resource can be written.
    static void loadFramePicture(PictureBox* box);
    // A colour of the session options; `fallback` before the options are published.
    static QColor optionColour(qint32 (cSessionOptions::*get)() const, const QColor& fallback);
    // The grid's column widths as kept for its headers, through a column-width object of `owner`;
    // nothing without a grid.
    static void restoreColumnWidths(GridView* grid, const QString& owner);
    // The left menu marked to be seen, and shown or folded as the options say.
    static void showExplorerMenuBar(FormHost* h);
    // The left menu's mark cleared and the bottom bar back to its height, as a cleared pane leaves them.
    static void restoreMainWindowBars(FormHost* h);
    // Clearing passes over missing controls and objects, so a second run finds nothing to fail on.
    static void passOverMissing(Proc& p);
    // Clears the pane and hands the main window back to its timer, the left menu hidden; after
    // Re-Process without the waiting window. The caller unbinds its grids first.
    void leavePane(bool reprocess);
    // The file and viewer commands every pane answers alike: false when the caption is none of
    // them; `done` false when the command's tool is not there yet.
    bool fileToolCommand(const QString& caption, bool& done);
    // The commands on the engine's current file; each does nothing without an engine.
    void launchCurrentFile();
    void printCurrentFile();
    // The full name to the clipboard, told on the status line.
    void copyCurrentFileName();
    // The quick viewer on the file; an empty one is only reported.
    void quickViewCurrentFile();
    // Element numbers of the title label and the Re-Process button; a pane with more controls
    // moves them out of the way of its own.
    virtual int titleLabelIndex() const { return 1; }
    virtual int reprocessButtonIndex() const { return 2; }
    // The duplicate criterion the bulk renaming tool is given; only the duplicates pane has one.
    virtual qint32 renameDupOption() const { return 0; }
    PictureBox* paneArea() const { return m_container; }
    PictureBox* summaryStrip() const { return m_strip; }
    AutoLabel* titleLabel() const { return m_title; }
    QPushButton* closeButton() const { return m_closeButton; }
    QPushButton* reprocessButton() const { return m_reprocessButton; }
    // Unloads a child window of the pane and forgets it; nothing when none is open.
    void closeWindow(Window w);
    // The title line's caption; empty leaves the template's.
    virtual QString titleCaption() const = 0;
    // A new folder view closes the one this pane opened before; otherwise that one stays open.
    virtual bool replacesFolderView() const { return false; }
    // The reason the pending-deletes list records for files this pane sends there.
    virtual QString deleteReason() const = 0;
    // The preview of the current row; the viewers come later.
    virtual void doClick();
    // The grids the preview holds still while the viewers follow the row: the list by default.
    virtual void previewGridsEnabled(bool on);
    // Whether the preview lets the events queued meanwhile run before it looks at its flag.
    virtual bool previewYieldsFirst() const { return false; }
    // Where the export dialog opens, left and top in twips.
    virtual QPoint exportDialogPlace() const { return {3500, 1500}; }
    // The open viewers and outline windows follow the engine's entry on the grid's current row.
    void refreshOpenViewers();
    // Whether an open zip viewer is handed every newly selected row, archive or not (a file it
    // cannot list closes its window); otherwise it closes, with a message, on a file that holds
    // no zip.
    virtual bool zipViewerTakesAnyRow() const { return true; }
    // An open viewer of the kind shows the grid's current row in the window it holds.
    void followRow(Owned o, void (PaneTool::*process)());
    // For a pane that builds its own controls: the area and the controls of the list in use (the
    // engine) that the common commands act on, its grid and its strip's icons and summary labels.
    void commonControls(PictureBox* area, GridView* grid, const std::array<ImageBox*, 3>& icons,
                        const std::array<AutoLabel*, 3>& labels);
    // The item, selection and list summaries of the bottom strip.
    virtual void setBottomLabels();
    // The strip's icon and summary label n (0 to 2); null before the controls are loaded.
    // The icon of the set's current file in `icon`, or none; the set's icon handle is let go.
    static void showFileIcon(ImageBox* icon, cFindFiles* set);
    ImageBox* stripIcon(int n) const { return n >= 0 && n < 3 ? m_icons[static_cast<size_t>(n)].data() : nullptr; }
    AutoLabel* stripLabel(int n) const { return n >= 0 && n < 3 ? m_summaries[static_cast<size_t>(n)].data() : nullptr; }
    PictureBox* popupBox() const { return m_popup; }
    // Where the floating type box opens for a press at `x` (twips within the grid): left of the
    // pointer by its present width and 300 more.
    virtual int popupLeft(int x) const;
    AutoLabel* popupText() const { return m_popupText; }
    // Makes the entry shown in a grid row the engine's current one; its entry index, -1 for none.
    qint32 useRow(int row);
    // Drops the engine, clearing it first.
    void releaseEngine();
    // Releases everything the pane owns, the export object last.
    void clearAllObjects(const QString& callerTrace);
    // The title the export shows after "Exporting From: ".
    virtual QString exportTitle() const { return QStringLiteral("Kavrix Found Files List"); }
    // The selection set word and the grid whose selection the export counts.
    virtual QString exportSelectionSet() const { return QStringLiteral("Files"); }
    virtual GridView* exportGrid() const { return m_grid; }
    // Where the export reads each row's folder and name: by default the grid's folder column
    // and column 1.
    virtual void exportColumns(ExportObject& exporter) const;
    // The names the compare tool gets (see compareList); empty when fewer than two files are meant.
    virtual QStringList compareNames();
    // Told after the folder-tree window reported its closing.
    virtual void fileTreeClosed() {}
    // Told after the special-grid window reported its closing.
    virtual void specialGridClosed() {}
    // The pending-delete marks read again from the list, after a window may have changed it.
    virtual void recheckPendingMarks();
    // The marks read again after a File Information window closed or a generic window changed
    // the list: by default as recheckPendingMarks.
    virtual void recheckAfterWindow() { recheckPendingMarks(); }
    // A new INI or XML outline closes the one this pane opened before; otherwise that one stays open.
    virtual bool replacesOutline() const { return false; }
    // Whether the comparison of more than 1000 files still runs after its warning.
    virtual bool comparesPastLimit() const { return false; }
    // Whether the current entry stays where the last selection left it (the last selected row)
    // until a command reads the cursor row itself; otherwise every command and every preview
    // starts from the cursor row.
    virtual bool keepsEntryOfLastSelection() const { return false; }
    // The status line while "Select All Files" selects.
    virtual QString selectingItemsStatus() const { return QStringLiteral("Selecting Items... Please Wait"); }
    void releaseTreeList(const QString& callerTrace);
    // The box of a command whose tool is not there yet.
    virtual void notProgrammed(const QString& caption) const;
    // Whether "Move, Copy, or Archive Selected File(s)" opens its window with an empty list.
    virtual bool moveCopyOpensEmpty() const { return false; }
    // A tool window of the selected files, made and laid out, just before it is shown.
    virtual void toolPrepared(const QString& windowClass, PaneTool& tool) { (void)windowClass, (void)tool; }
    // A new object of a registered class, or null.
    std::shared_ptr<PaneTool> makeTool(const QString& className) const;
    // The viewer kept in `o`, made on first use with `owner` as its owning window; null (and the
    // member left empty) when the class is not registered or the shared launchers are missing.
    PaneTool* keptViewer(Owned o, const QString& viewerClass, QWidget* owner);
    // The text a viewer of the class shows after its title; empty gives none.
    virtual QString viewerTitleModifier(const QString& viewerClass) const { (void)viewerClass; return QString(); }
    // Whether "View Text" shows the document's text rather than the plain file.
    virtual bool viewsDocumentText() const { return false; }
    // The file a viewer is given: a zip member's extracted copy, else the entry's full name.
    QString fileToShow() const;
    // Puts a new-each-time viewer in its member; the one it replaces closes, and its closing
    // report must not take the new one away.
    void replaceViewer(Owned o, std::shared_ptr<PaneTool> viewer, const char* killMember);
    void registerKillMembers();
    static int screenWidthTwips();
    bool openNewViewer(const char* viewerClass, Owned o, const char* killMember, void (PaneTool::*process)());
    bool openOutline(Window w, bool xml);
    std::vector<int> selectedRows() const;
    // `opensEmpty`: with no file to hand over the window still opens (else text 504 says so).
    bool runSelectedFilesTool(const QString& preparing, const QString& windowClass, const QString& tag,
                              const QString& designKind, int height, Window w, bool opensEmpty = false);

    std::shared_ptr<cSearchCriteria> m_criteria;
    cFindFilesPtr m_engine;
    qint16 m_displayType = 0;
    bool m_filesDeleted = false;
    bool m_previewPending = false;
    bool m_keyNavigation = false;

private:

    QString trace(const QString& member) const { return className() + member; }

    // Drops a viewer unless the report is the closing of one replaced meanwhile.
    void dropViewer(Owned o, const char* killMember);
    std::shared_ptr<PaneTool>& slot(Owned o) { return m_owned[static_cast<size_t>(o)]; }
    std::shared_ptr<PaneTool>& slot(Window w) { return m_windows[static_cast<size_t>(w)]; }

    std::array<std::shared_ptr<PaneTool>, static_cast<size_t>(Owned::Count)> m_owned;
    std::array<std::shared_ptr<PaneTool>, static_cast<size_t>(Window::Count)> m_windows;
    QPointer<frmTools> m_renameWindow;
    QPointer<frmTools> m_exportWindow;
    // Shared with the folder-tree window, which may outlive this reference.
    std::shared_ptr<cFindFiles> m_treeList;
    std::shared_ptr<cObject> m_export;
    // Closing reports still to come from replaced viewers, by kill member.
    std::map<QString, int> m_staleReports;
    int m_previewCount = 0;
    bool m_widgetsLoaded = false;
    QPointer<PictureBox> m_container;
    QPointer<GridView> m_grid;
    QPointer<PictureBox> m_strip;
    QPointer<AutoLabel> m_title;
    QPointer<QPushButton> m_closeButton;
    QPointer<QPushButton> m_reprocessButton;
    std::array<QPointer<ImageBox>, 3> m_icons;
    std::array<QPointer<AutoLabel>, 3> m_summaries;
    QPointer<PictureBox> m_popup;
    QPointer<AutoLabel> m_popupText;
    QPointer<AutoLabel> m_popupCaption;
};
