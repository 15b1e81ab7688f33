#pragma once
#include <QString>
#include <QStringList>

// Program-wide plain values of the running process; they live from start-up to the end of the
// run. The process-wide objects are reached through ProcessContext.
struct AppState {
    // True once the program has begun to end or start-up cannot go on.
    static inline bool exitFlag = false;
    // The counter behind every object id; never reset.
    static inline qint32 objectCounter = 0;
    // Documents folder + "/Brellum/ZE4/Workspace", no trailing separator; fixed by the splash load.
    static inline QString workspaceFolder;
    // The saved search named on the command line ("lastSaved" during a re-run), empty when none.
    static inline QString commandLineSearch;
    // Result of the version check, cut to its label by the normal start.
    static inline QString versionCheckResult;
    static inline bool updateWaiting = false;
    static inline bool commonControlsFailed = false;
    // Program files, Windows, system, common documents, internet cache, recycle bin.
    static inline QStringList specialFolders;
    // Millisecond ticks at the start and the end of the last search, for the search time shown.
    static inline float searchStartTick = 0;
    static inline float searchEndTick = 0;
    // Usage counter texts for this run ("count,bytes").
    static inline QString deletedStuff;
    static inline QString copiedStuff;
    static inline QString movedStuff;
    static inline QString zippedStuff;
    // The duplicate protocol (1 to 4) of saved duplicate results being reloaded; -1 when none is.
    static inline qint16 reloadedDupProtocol = -1;
    // The duplicate criterion (1 to 4) of results about to be saved; the save writes it as the
    // first line of "DUPSAVE.DAT" and sets it back to -1 (none).
    static inline qint16 savedDupCriterion = -1;

    static constexpr const char* appTitle = "Kavrix 4";
    static constexpr const char* productName = "Kavrix 4.0";
    static constexpr int versionMajor = KAVRIX_VERSION_MAJOR;
    static constexpr int versionMinor = KAVRIX_VERSION_MINOR;
    static constexpr int versionRevision = KAVRIX_VERSION_REVISION;

    // Workspace sub-folder joined with "/", e.g. sub("Logs").
    static QString sub(const QString& name) { return workspaceFolder + QLatin1Char('/') + name; }
};

// Calls the installed emergency exit, or sets the exit flag when none is installed.
void pHariKari(const QString& callerTrace);
