#pragma once
#include "core/OrderedDict.h"
#include "core/DoEvents.h"
#include "core/cObject.h"
#include "core/netware/cNovell.h"
#include "core/DeferredRelease.h"
#include "core/FolderWalk.h"
#include "search/CriteriaBlock.h"
#include "search/DuplicateFunnel.h"
#include "search/WordReader.h"
#include "search/GridDataSource.h"
#include "search/Operation.h"
#include "search/PodVector.h"
#include "search/RecordSort.h"
#include "search/ResultStore.h"
#include "search/SearchServices.h"
#include "search/SearchSpec.h"
#include <array>
#include <functional>
#include <QByteArray>
#include <QByteArrayView>
#include <QIcon>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QObject;
class Proc;
class LocalDayCount;
class AccountNames;
namespace cFindFilesListingsDetail {
class TreeListing;
}
class cFFUtil;
class TextMatcher;
class ResultGrid;
class cDups;
class cFindFiles;
class SearchHost;
class SearchServices;
struct WalkContext;

// Releases a cFindFiles through DeferredRelease: at once, or when the object's running work
// returns if that work is yielding to the message loop right now.
struct cFindFilesDeleter {
    void operator()(cFindFiles* search) const;
};
using cFindFilesPtr = std::unique_ptr<cFindFiles, cFindFilesDeleter>;

// The search engine object: one per search or file list. It holds the result set (file,
// status, folder and side arrays, see ResultStore), serves the current entry at filePtr, writes
// and reads entries as "|" strings, keeps the marks, sorts through an index without moving a
// record, and is the virtual data source of the result grid. It gets the services it reads and
// the host it reports to when it is made. Owners hold it in a cFindFilesPtr and clear it
// (clearClass) before they drop it.
class cFindFiles : public cObject, public GridDataSource {
public:
    // The program's: the process services and the installed host.
    cFindFiles();
    // Both are the caller's and outlive the object.
    cFindFiles(SearchServices& services, SearchHost& host);
    static cFindFilesPtr create() { return cFindFilesPtr(new cFindFiles); }
    static cFindFilesPtr create(SearchServices& services, SearchHost& host) {
        return cFindFilesPtr(new cFindFiles(services, host));
    }

    // ---- the object (cFindFiles.cpp) ----
    void objectName(const QString& name);
    Operation currentOperation() const { return m_currentOperation; }
    void currentOperation(Operation operation);
    const QString& traceTag() const { return m_traceTag; }
    void colHeaders(const QString& headers);
    qint32 filesFound() const { return static_cast<qint32>(m_entryCount); }
    // The entries that stand for a file one side of a synchronisation lacks: no file of the set.
    qint32 synchPlaceholders() const;
    qint64 fileSizeTotal() const;
    qint32 folderCount() const;
    qint32 foldersFound() const;
    qint32 MilestoneCount() const;
    StringDict* getDependencyDictionary();
    bool oneOrMoreZips() const { return m_oneOrMoreZips; }
    bool StopNow() const { return m_stopNow; }
    void StopNow(bool stop) { m_stopNow = stop; }
    void finishUp(bool finish) { m_finishUp = finish; }
    const QString& lastSortCol() const { return m_lastSortCol; }
    void lastSortCol(const QString& column) { m_lastSortCol = column; }
    qint32 lastSortOrder() const { return m_lastSortOrder; }
    void lastSortOrder(qint32 order) { m_lastSortOrder = order; }
    void dupSearchType(qint32 type) { m_dupSearchType = type; }
    void doingDupSave(bool on) { m_doingDupSave = on; }
    qint32 handleToAnIcon() const { return m_handleToAnIcon; }
    void handleToAnIcon(qint32 handle) { m_handleToAnIcon = handle; }
    const QString& currentlySelectedFile() const { return m_currentlySelectedFile; }
    const QString& sync1() const { return m_sync1; }
    const QString& sync2() const { return m_sync2; }
    void MultipleDriveSearch(bool on);
    void myDaddy(cObject* owner) { m_owner = owner; }
    void setPassGrid(QObject* grid) { m_passGrid = grid; }
    void gridTagWithFocus(const QString& tag) { m_gridTagWithFocus = tag; }
    void startFolder(const QString& folder) { m_startFolder = folder; }
    void redimArray(qint32 upperBound);
    void clearClass() override;

    // ---- array sizing of a search (cFindFiles.cpp) ----
    // Sizes the file, status and side arrays to the initial array size, discarding content; the
    // array capacity becomes that size. Storage is taken only as entries arrive.
    void sizeSearchArrays();
    // Raises the capacity by 10,000, shows "Enlarging Memory Space to: " with it, and grows the
    // arrays to it keeping their content.
    void enlargeSearchArrays();
    qint32 arrayCapacity() const { return m_arrayCapacity; }

    // ---- search intake (cFindFilesIntake.cpp) ----
    // Copies the criteria into the criteria block.
    void acceptSearchSpecs(const SearchSpec& spec);
    // The same, with the criteria one by one in the order panes pass them.
    void acceptSearchSpecs(const QString& excludes, const QString& includes, double smallestSize, double largestSize,
                           const QString& attributeLetters, qint32 archiveOption, const std::array<double, 6>& dates,
                           const QString& textSearch, qint32 duplicateOption, const QString& netwareOwner,
                           const QString& netwareAccessed, const QString& ntfsOwner, bool syncWithFolders,
                           bool syncCheckContent, bool syncOnlyDiff, bool syncOnlyMissing, bool folderNameExact);
    // Runs the whole search over the folder dictionary (path -> "YES"/"NO"); True when the main
    // window was asked to prepare the display. A call while a search runs returns False.
    bool acceptFolderDictionary(std::shared_ptr<StringDict> folders, const QString& callerTrace);
    bool novellAttributesFound() const;
    const CriteriaBlock& criteriaBlock() const { return m_criteria; }
    const QString& textMode() const { return m_textMode; }
    // Sets the three area switches (internet cache, system folder, trash).
    void searchAll();
    // Clears the internet-cache and trash switches; the system folder's stays.
    void searchforDependencies();
    bool searchesInternetCache() const { return m_searchInternetCache; }
    bool searchesWindows() const { return m_searchWindows; }
    bool searchesRecycleBin() const { return m_searchRecycleBin; }

    // ---- the driver (cFindFilesDriver.cpp) ----
    void doSearch(const QString& callerTrace);
    qint32 filesExamined() const { return m_resultExamined; }
    // The message loop gets a pass at most this often during a walk (0: at every yield point);
    // the one slice of every long work (DoEventsSliceMs).
    static inline int& yieldIntervalMs = DoEventsSliceMs();
    // Off: the walk reads every folder and file itself, on its own thread (a test compares).
    static inline bool readAhead = true;

    // ---- file types (cFindFilesTypes.cpp) ----
    void extensionsSetArray();
    // The per-extension table of a files-by-type search.
    const std::vector<ExtensionGroup>& extensionGroups() const { return m_extensionGroups; }
    // Appends one row per per-extension record: number, extension, files, bytes, type, first and
    // last row. Errors pass to the caller.
    void fillExtGrid(ResultGrid& grid) const;

    // ---- the current entry (cFindFilesEntry.cpp) ----
    qint32 filePointer() const { return m_filePtr; }
    void filePointer(qint32 entry) { m_filePtr = entry; }
    qint32 usePointer(qint32 row) const;
    void indxPointer(qint32 entry);
    QString fileName() const;
    QByteArray fileNameBytes() const;
    void fileName(const QString& newName);
    QString fileExt() const;
    qint32 fileAttributes() const;
    qint32 fTypeIndx() const;
    QString md5() const;
    qint64 fileSize() const;
    double fileDateLastModified() const;
    double fileDateLastAccessed() const;
    double fileDateCreated() const;
    QString FilePath() const;
    QString completeFileName() const;
    // The complete name as stored bytes, for file operations.
    QByteArray completeFileNameBytes() const;
    QString compressedFullName() const;
    QString zipFileHolder() const;
    // The archive that holds the current member: its folder path without the "\" that
    // separates the member's path.
    QString holdingArchive() const;
    bool isZipContent() const;
    bool isCabContent() const;
    bool fileDeleted() const;
    void fileDeleted(bool deleted);
    bool fileMoved() const;
    void fileMoved(bool moved);
    bool fileRenamed() const;
    bool synchMissing() const;
    bool syncLatest() const;
    void syncLatest(bool latest);

    // ---- entry strings and sub-lists (cFindFilesEntryText.cpp) ----
    QString currentFile(const QString& callerTrace);
    // The current entry's file as the file-information report names it: currentFile with the
    // file's own size where the list keeps another (an MP3 duplicate search keeps the size of
    // the audio without its tags).
    QString reportedFile(const QString& callerTrace);
    qint64 ownFileSize();
    void passFile(const QString& entry);
    void createSubSet();
    void createFolderDict(const QString& callerTrace);
    void convertFolderDict();

    // ---- listings without criteria (cFindFilesListings.cpp) ----
    // The files of one folder, in name order, the page file (active swap files) left out.
    void exploreFolder(const QString& folderPath);
    // Every file below a folder with its folders and a name-order index; or only counted
    // (filesFound, folderCount, fileSizeTotal).
    void findAllFilesInPath(const QString& folderPath);
    void SeeIfFilesInPath(const QString& folderPath);

    // ---- the wasted-space scan (cFindFilesWaste.cpp) ----
    // Puts every file below startFolder (on its device) that matches the ";"-separated patterns
    // (every name when empty), is empty when zeroLengthOnly, belongs to the user when
    // ownFilesOnly, and was not created, read or written on the clock's day on the
    // pending-deletes list with the reason "Wasted Space". The internet cache and the trash
    // folders are skipped, and with useExclusions the folders excluded from every search, each
    // with everything below it.
    void wastedSpaceZap(const QString& startFolder, const QString& patterns, bool zeroLengthOnly, bool useExclusions,
                        bool ownFilesOnly = false);

    // ---- the folder map (cFindFilesMap.cpp) ----
    // A row of the folder map: a folder with found files or above one.
    struct MapRow {
        qint32 barPosition = 0;  // 1-based place of the first "|" of the item: after the level
        QString mapPath;         // no trailing separator; the root "/"
        QString fileArray;       // entry indexes, each followed by "|"
        QString folderName;
        qint32 fileCount = 0;
        qint64 filesSize = 0;
        qint32 nestedFiles = 0;  // everything below the folder, not its own
        qint64 nestedSize = 0;
        qint32 level = 0;        // path components: "/" 0, "/d" 1
        bool drive = false;      // a mount point: "DRIVE", never deleted from the map
    };
    // Builds the map of the finished search and fills the pass grid (setPassGrid) with it.
    void createMapStructure();
    const std::vector<MapRow>& mapArray() const { return m_mapArray; }
    // The files of several names the map counts once: each one's identity (device, inode) with
    // the folder its bytes are counted in, that of its name met first (a map key: raw bytes,
    // no trailing separator, the root "/").
    QHash<QPair<quint64, quint64>, QByteArray> sharedFileFolders() const;
    // Puts the found files below folderPath (whole components) on the pending-deletes list.
    void mapInfoFileDelete(const QString& folderPath);

    // ---- empty folders (cFindFilesEmpty.cpp) ----
    // An empty folder of the analysis.
    struct EmptyFolder {
        QByteArray path;  // ending in "/"
        bool hasSubFolders = false;
        qint32 embeddedFiles = 0;  // entries other than folders anywhere below it
        bool deleted = false;
        // The look below it saw everything (no unreadable folder, other device or cycle);
        // only such a folder is totally empty or deleted.
        bool complete = false;
        QByteArray fingerprint;  // of the paths of what lies below it
    };
    const std::vector<EmptyFolder>& emptyFolders() const { return m_emptyFolders; }
    void emptyFolderGridLoad(bool totallyEmptyOnly, ResultGrid& grid);
    // The folders a folder-name search matched: a header "#" and "Folder Path", then one row
    // per match numbered from 0, each folder's real path ending in "/".
    void foundFolderGridLoad(ResultGrid& grid);
    // Whether one component of a path (the part after a "/") equals the name, without case.
    static bool isAncestorFolderName(const QString& path, const QString& name);
    // Deletes at once the listed trees at or below folderPath whose content is still what the
    // view showed; refuses the others and reports each failure.
    void updateEmptyFoldersArray(const QString& folderPath);
    // Tests: asked before the analysis reads a folder (raw path ending in "/"); a non-zero errno
    // value makes it unreadable, which permissions alone cannot when the tests run as root.
    static inline std::function<int(const QByteArray&)> folderReadRefusal;

    // ---- marks (cFindFilesMarks.cpp) ----
    void checkForDeleted();
    static QString alterDisplayedFileName(const QString& name, bool deleted, bool moved, bool renamed);

    // ---- synchronisation entries (cFindFilesSynch.cpp) ----
    void addFile4Synch(const QString& fullName, bool found, const QString& digest);
    // The same with the facts already read (by the walk), so no file is looked at again.
    void addFile4Synch(const QString& fullName, bool found, const QString& digest, const SearchServices::FileFacts& facts);
    // The same with the raw bytes of the facts' folder and name at hand (not encoded again).
    void addFile4Synch(const QString& fullName, bool found, const QString& digest, const SearchServices::FileFacts& facts,
                       const QByteArray& folderBytes, QByteArrayView nameBytes);
    void dimSyncLatest(qint32 upperBound);
    // What the walk of a synchronisation search saw of an entry beyond its record: its identity,
    // its modification time in seconds of UTC (local day counts repeat an hour at the autumn
    // clock change) and nanoseconds, and its change time, which no program can set back. Zeros
    // when unknown.
    struct SyncEntryFacts {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 writeSeconds = 0;
        qint32 writeNanoseconds = 0;
        qint64 changeSeconds = 0;
        qint32 changeNanoseconds = 0;
    };
    SyncEntryFacts syncEntryFacts(qint32 entry) const;
    // Takes the row order of another set of the same length, so row k of both is entry k of
    // both when they were filled pair by pair.
    void useSortOrderOf(const cFindFiles& other);

    // ---- row selection (cFindFilesSelect.cpp) ----
    // A row of a result grid was clicked: its entry becomes current, a zip member is extracted
    // into the zip work area, the file menu, icon and thumbnail follow. The texts serve the trace.
    void Shared_Click(const QString& callerName, ResultGrid& grid, const QString& rowText);
    // Looks up the icon of an entry's file (none with the icon option off).
    void DoIcon(const QString& callerName, qint32 entry);
    // Makes the workspace's zip work area the zip helper's extraction target.
    void unZipToTemp();
    // The icon DoIcon found, while handleToAnIcon is not 0.
    const QIcon& selectedIcon() const { return m_selectedIcon; }

    // ---- sorting (cFindFilesSort.cpp) ----
    void processSortRequest(QString& column, qint16& order);
    void SortFile(qint32 keyCode);
    void sortFolders(qint32 order);
    void sortFileTypes(qint32 order);
    const std::vector<qint32>& folderSortIndex() const { return m_folderSortIndex; }
    const std::vector<qint32>& extensionSortIndex() const { return m_extensionSortIndex; }

    // ---- file types (cFindFilesTypes.cpp) ----
    void resolveAllFType();

    // ---- duplicate sets (cFindFilesDuplicates.cpp, cFindFilesReload.cpp) ----
    // The set list of the last duplicate search or reload; null when there is none.
    cDups* dupsList() const { return m_dupsList; }
    // Sorts the set list by a sets-grid column; nothing while the program exits or without a list.
    void processDupSort(const QString& column, qint16 order);
    // Marks the sets whose files lie on two or more drives among the first `setsShown` sets of
    // the full list and switches the list to its multi-drive view when there is one; returns
    // those drives in the order met, each in the escaped field form and followed by "|".
    QString findAllDrives(qint32 setsShown);
    // The mount points findAllDrives compares with, read once for a walk over many entries.
    static std::vector<QByteArray> driveMountPoints();
    // The drive (mount point) of the current entry by the rule of findAllDrives: the longest
    // mount point that is a whole-component prefix; an archive member lies on its archive's drive.
    QString currentDrive(const std::vector<QByteArray>& mountPoints) const;
    // Bytes the content comparison of the last duplicate search read.
    quint64 duplicateBytesRead() const { return m_duplicateBytesRead; }
    // The (device, inode) the walk saw for an entry of a duplicate search; (0, 0) when unknown.
    QPair<quint64, quint64> fileIdentity(qint32 entry) const;
    // Rebuilds this result set from the saved duplicate results file and hands it to the display.
    void doReload();
    // The current entry as "name|folder|^" (or its archive member name in place of "^").
    QString currentFileDupSave(const QString& callerTrace);
    // Writes "name|folder|member or ^|set" at filePointer (a list being filled, as passFile).
    void passFileDupSave(const QString& entry);
    // A document the Word reader could not read; the first cause reported for a path is kept.
    void passWordException(const QString& fullPath, const QString& cause);
    // The saved criterion that the last reload read from the file's first line (-1: none).
    qint16 reloadedCriterion() const { return m_reloadedCriterion; }

    // ---- the grid's data source (cFindFilesGrid.cpp) ----
    qint32 GetFieldCount() override;
    qint32 GetRecordCount() override;
    QString GetFieldName(qint32 field) override;
    // Reads the entry of the row through the sort index without moving filePtr: a view may
    // paint at any moment, also between a pane's filePointer and its reads.
    QString GetData(qint32 field, qint32 record) override;
    // An archive member's folder cell shows a path into its archive ("py.zip/docs/"); its text
    // keeps the record's form ("py.zip\  [docs]").
    QString GetShownData(qint32 field, qint32 record) override;
    bool GetDataBytes(qint32 field, qint32 record, QByteArray& out) override;
    void SetData(qint32 field, qint32 record, const QString& newData) override;

    // The arrays, to read. Only the search and the sub-list protocol write them.
    const ResultStore& results() const { return m_store; }
    // The distinct-extension table while resolveAllFType ranks types.
    const LazyArray<ExtensionRecord>& extensionTable() const { return m_extensionTable; }

private:
    // currentFile, with the file's own size when `ownSize`.
    QString entryText(const QString& callerTrace, bool ownSize);
    // Tests make stored fields that no public path writes yet (the side records of readers
    // still to come) through a peer of their own (tests/search); the program has none.
    friend struct cFindFilesTestPeer;

    friend struct cFindFilesDeleter;
    ~cFindFiles() override;

    // Marks the object busy while one of its operations runs: a release that arrives while the
    // operation yields (an error box, a message-loop pass) takes effect when the operation returns.
    using Busy = DeferredRelease::BusyScope;
    // The key a running search is busy under: its walk state, which a clear must not pull away.
    const void* searchKey() const { return &m_walk; }

    void rebuildTraceTag();

    // ---- intake, driver, walk and per-file tests ----
    void analyseFolders();
    void addMilestones(const QString& path, const QString& callerTrace);
    bool addMilestoneLevel(const QByteArray& path, const QString& callerTrace);
    void SearchForFiles(CriteriaBlock& criteria);
    // The folder's own tests before its files: false when none of its files is tested.
    bool GetFileInformation(CriteriaBlock& criteria);
    bool testAttributes(quint32 attributes) const;
    bool testExtension(QByteArrayView fileName);
    bool testSize(qint64 size) const;
    void prepareWalk();
    // The walk's events (cFindFilesWalk.cpp), through the visitor its context holds.
    class WalkVisitor;
    friend struct WalkContext;
    bool subFolderMet(const FolderWalk::Folder& parent, const char* name);
    bool folderEntered(const FolderWalk::Folder& folder);
    void countFolder(const QByteArray& folderPath, QByteArrayView parentPath);
    void folderDone(const FolderWalk::Folder& folder);
    void subfolderProgress(QByteArrayView folderPath);
    bool inArea(const QByteArray& path, const QByteArray& area) const;
    bool isExcludedFolder(const QByteArray& folder) const;
    // One pass of the message loop, after which the stop flags count; within a walk it starts
    // the walk's next time slice.
    void yieldNow();
    void pumpEvents();
    quint32 extensionId(QByteArrayView name);
    // One file of the folder being walked under the per-file error protocol; false when the
    // folder's other files are not to be tested.
    bool testFile(const FolderWalk::Folder& folder, const SortedListing::Entry& entry);
    // The facts testFile looks up for each file (statx mask).
    static unsigned int fileStatMask();
    bool testEntry(CriteriaBlock& criteria, const FolderWalk::Folder& folder, const SortedListing::Entry& entry);

    // ---- members that their own parts fill in ----
    void GetCompressedFileInfo(CriteriaBlock& criteria, const QByteArray& fullName);
    void addDevorovStructureToFound();
    // The word test of a file of the folder being walked: the answer a worker found ahead, while
    // the file is still the one it read, else the file read now (opened in the folder; the
    // proximity test by its full name).
    bool textTest(const FolderWalk::Folder& folder, const SortedListing::Entry& entry,
                  const std::function<const QByteArray&()>& fullName);
    // The word test the walk's workers run ahead on the files the walk will test (null where
    // the search has none, or where a test after the name and size might leave a file that
    // was read for nothing).
    std::shared_ptr<const FolderPrefetch::Looker> textLooker(const CriteriaBlock& criteria,
                                                             std::shared_ptr<const FolderPrefetch::StatFilter> names);
    // The name tests of testEntry as the walk's workers run them (null where a file may pass
    // whatever its name).
    std::shared_ptr<const FolderPrefetch::StatFilter> aheadNameTest(const CriteriaBlock& criteria) const;
    // The text test over content a reader streams (an archive member): the reader feeds the sink
    // until it answers false and returns 0 or an error number. A member that cannot be read
    // (an encrypted one among them) does not match.
    using ContentSink = std::function<bool(const char*, qsizetype)>;
    bool contentTextTest(const std::function<int(const ContentSink&)>& read);
    // The matcher of the search's words, made at the first file tested; null when no file can
    // pass (mode "A" without two words). Raises the invalid-mode error once per search.
    TextMatcher* textMatcher(bool& keepAll);
    void fillVersionRecord(qint32 entry, const QByteArray& fullName);
    void fillShortcutRecord(qint32 entry, const QByteArray& fullName);
    void loadArrayElement(const QString& fullName, DocumentRecord& document);
    void createExtensionsArray();
    void determineDependency();
    void findEmptyFolders();
    void condenceArray();
    qint32 emptyFoldersUpperBound() const;
    bool FolderContainsFiles(const FolderRecord& folder, bool& listed);
    bool FolderContainsSubfolders(const FolderRecord& folder);
    void specialFindAllFilesInPath(EmptyFolder& entry);
    void specialLookTrace(const EmptyFolder& entry);
    // What the walk's listing of an empty-folder search's folder held, by folder record; the
    // analysis reads it instead of listing each folder again.
    enum ListedFacts : quint8 { Listed = 1, ListedWhole = 2, ListedFile = 4, ListedFolder = 8 };
    std::vector<quint8> m_listedFacts;
    void keepListedFacts(const FolderWalk::Folder& folder, const SortedListing& listing);
    quint8 listedFacts(const FolderRecord& folder) const;
    friend class cFindFilesListingsDetail::TreeListing;
    bool listFile(const struct statx& st, const SortedListing::Entry& e, bool onRam, qint32 folderIndex, LocalDayCount& days,
                  const QByteArray& folderPath, AccountNames* owners = nullptr);
    void listTree(const QString& folderPath, bool full);
    void treeFolderEntered(const QByteArray& path);
    qint32 treeFolderNumber(const QByteArray& path);
    void treeFile(const FolderWalk::Folder& folder, const SortedListing::Entry& e, qint32 folderIndex, LocalDayCount& days,
                  bool full);
    void matchFolderNames();
    void createDuplicatesArray();

    void StandardFileSelectOptions(qint32 entry, qint32 selectedRows);
    void numberFolders();
    void updateaFFs();
    qint32 subListFolder(const QByteArray& path);
    // A folder path with its separator at the end, as names are joined to it. An archive's record
    // path already ends in "\", the separator of member names.
    static QByteArray withSeparator(const QByteArray& path);
    // Pending-list name of an entry: folder path with its separator, then member path or name.
    QString pendingName(qint32 entry) const;
    // Records the sort's "{point3)" line; a result other than 0 takes the error box. False then.
    bool sortResult(Proc& p, int result);
    RecordSort::Column sortKeyColumn(qint32 field, qint32 count);
    // The order of key code 1 (name without case, folder, size) in one pass over compact rows.
    PodVector<qint32> nameOrder(qint32 count, bool descending) const;
    // The order of key code 2 (folder in display order, name without case, size): the entries
    // gathered by folder, then each folder's few sorted by name.
    PodVector<qint32> folderOrder(qint32 count, bool descending) const;
    static qint32 sortCodeOf(const QString& header);
    QString cellText(qint32 kind, qint32 row, qint32 entry);
    // cellText's bytes for the common columns of a plain result; false for the others.
    bool cellBytes(qint32 kind, qint32 row, qint32 entry, QByteArray& out);
    // The folder cells' common start, as text or bytes: a deleted duplicate's prefix and the
    // folder; for the folder column (`column`) also the comma a duplicates save puts after a file.
    template <typename Out>
    void appendFolderCell(Out& out, qint32 entry, bool column) const;
    static qint32 columnKindOf(const QString& header);

    // What the engine reads outside its results, and the window it reports to.
    SearchServices& m_services;
    SearchHost& m_host;

    ResultStore m_store;
    std::unique_ptr<cFFUtil> m_util;
    std::unique_ptr<cObject> m_dups;
    cDups* m_dupsList = nullptr;  // m_dups, seen as the set list
    std::vector<QPair<quint64, quint64>> m_fileIds;  // by entry, in a duplicate search
    QHash<qint32, QPair<quint64, quint64>> m_fewFileIds;  // by entry, in the other searches
    quint64 m_duplicateBytesRead = 0;
    qint16 m_reloadedCriterion = -1;
    void keepIdentity(qint32 entry, quint64 device, quint64 inode);
    std::vector<SyncEntryFacts> m_syncFacts;
    void keepSyncFacts(qint32 entry, const struct statx& st);
    // Operation 30: where an entry's audio lies in its file (offset -1: none readable); the
    // entry's size becomes the audio's.
    struct Mp3Range {
        qint64 offset = 0;
        qint64 fileSize = 0;
    };
    QHash<qint32, Mp3Range> m_mp3Ranges;
    // Operation 9: the Word reader of the running detection and its counters.
    std::unique_ptr<WordReader> m_wordReader;
    qint32 m_wordAttempts = 0;
    qint32 m_wordFailures = 0;
    void newWordReader();
    void useWdAuto(const QString& fullPath, qint32 entry);
    void saveExceptionList();
    void mp3Range(qint32 entry);
    // Archive members of a run, classed by their digest against the run's plain classes;
    // `beforeUnpack` hears of each member before it is unpacked.
    void classMembers(qint64& nextClass, const std::vector<DuplicateFunnel::File>& run,
                      const std::vector<qint64>& classes, const std::vector<qint32>& members,
                      const std::function<void(qint32)>& setAside, const std::function<void(qint32)>& beforeUnpack);
    std::unique_ptr<cNovell> m_novell;
    // The folder the NetWare test last answered for, and its answer.
    QByteArray m_netwareFolder;
    bool m_netwareFolderOn = false;
    bool m_netwareFolderKnown = false;
    // Owner and last accessor of entry i when its folder lies on a NetWare volume.
    void netwareFields(qint32 i, const QByteArray& folder);

    QString m_objectName;
    QString m_traceTag;
    Operation m_currentOperation = Operation::None;
    qint32 m_filePtr = 0;
    qint64 m_entryCount = 0;
    qint32 m_initialArraySize = 300000;
    qint32 m_arrayCapacity = 0;
    qint32 m_nextFolderNumber = 0;
    bool m_stopNow = false;
    bool m_finishUp = false;
    bool m_oneOrMoreZips = false;
    bool m_searchInternetCache = false;
    bool m_searchWindows = false;
    bool m_searchRecycleBin = false;
    QString m_lastSortCol;
    qint32 m_lastSortOrder = 0;
    qint32 m_dupSearchType = 0;
    bool m_doingDupSave = false;
    qint32 m_handleToAnIcon = 0;
    QString m_currentlySelectedFile;
    QIcon m_selectedIcon;
    QString m_sync1, m_sync2;
    bool m_typesResolved = false;
    cObject* m_owner = nullptr;
    QObject* m_passGrid = nullptr;
    QString m_gridTagWithFocus;
    QString m_startFolder;

    // Column headers, each mapped once to the kind of cell it shows.
    QStringList m_columnNames;
    std::vector<qint32> m_columnKinds;
    qint32 m_columnCount = 0;
    bool m_columnsDimensioned = false;

    // The sort indexes. indxPointer may replace the file index by a plain number.
    PodVector<qint32> m_sortIndex;
    bool m_sortIndexIsNumber = false;
    // The key code of the last whole sort that built the sort index, and the marks of the file
    // and folder arrays it read; 0 once the index was changed otherwise.
    qint32 m_sortIndexKey = 0;
    quint64 m_sortFilesMark = 0, m_sortFoldersMark = 0;
    // The sort index is still the one SortFile(keyCode) built on today's records.
    bool sortedBy(qint32 keyCode) const;
    qint32 m_sortIndexNumber = 0;
    std::vector<qint32> m_folderSortIndex;
    std::vector<qint32> m_extensionSortIndex;
    LazyArray<ExtensionRecord> m_extensionTable;
    std::vector<ExtensionGroup> m_extensionGroups;
    LazyArray<QString> m_foundFolders;

    // Dictionaries. Folder keys compare exactly (Linux names are case-sensitive).
    std::unique_ptr<OrderedDict<QByteArray, qint32>> m_subListFolders;
    std::unique_ptr<StringDict> m_netwareDrives;
    std::unique_ptr<StringDict> m_exclusions;
    std::unique_ptr<StringDict> m_treeFolders;
    std::unique_ptr<StringDict> m_pathIndex;
    // Listing keys (folder path and find mask) of the folders listed; only membership is read.
    std::unique_ptr<QSet<QByteArray>> m_visitedFolders;
    std::shared_ptr<StringDict> m_searchFolders;
    std::unique_ptr<StringDict> m_milestones;
    std::unique_ptr<StringDict> m_exceptions;
    std::unique_ptr<StringDict> m_dependencies;

    // The search: criteria, folder lists, counters and the walk's working state.
    CriteriaBlock m_criteria;
    QString m_textMode;
    QStringList m_searchedFolders;
    QStringList m_searchFlags;
    bool m_runGuard = false;
    bool m_sizeCriteria = false;
    bool m_dateCriteria = false;
    bool m_singlePattern = false;
    bool m_exclusionsFlag = false;
    bool m_memoryMessageShown = false;
    qint32 m_folderCounter = -1;
    qint32 m_currentFolderIndex = 0;
    qint32 m_filesExamined = 0;
    qint32 m_zipExamined = 0;
    qint32 m_resultExamined = 0;
    qint32 m_progressTotal = 0;
    qint32 m_timesRun = 0;
    qint32 m_subfolderCounter = 0;
    std::unique_ptr<WalkContext> m_walk;
    // ---- archive members (cFindFilesArchives.cpp) ----
    // The members listed during the walk with the archives that hold them; the member pass
    // consumes and drops them.
    struct ArchiveList;
    std::unique_ptr<ArchiveList> m_archiveList;
    qint32 m_membersAdded = 0;
    void addCompressedFile(const QByteArray& path, char type);
    void createIndexOfZipFiles();
    qint32 archiveIndexOf(const QString& path) const;

    std::vector<MapRow> m_mapArray;
    std::vector<EmptyFolder> m_emptyFolders;
    bool m_emptyViewTotally = false;

    std::unique_ptr<TextMatcher> m_textMatcher;
    bool m_textMatcherMade = false;
    bool m_textModeReported = false;
};

// The common release routine for a search object.
void clearObj(cFindFilesPtr& search, const QString& callerTrace);
