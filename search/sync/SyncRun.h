#pragma once
#include <QString>
#include <vector>

class cFindFiles;
class SyncHost;
class SyncStudy;

// One synchronise option over a shown study: copies missing or older files across (0-7) or puts
// the selected files of one side on the pending-deletes list (8, 9). Nothing is deleted. Before
// each copy the target must still be as the study saw it (absent for a placeholder; for a file
// the same file, size, modification and change time), else the row is skipped and named; a copy
// is never made onto the source itself; each copy is whole or absent (a replaced file is written
// beside the target, synced and renamed over it). The first failure or skip of each kind shows
// its box (one failure, one box, not one a row) and the run goes on; the closing message counts
// them all. Completed copies are counted in "CopiedStuff". The study's sets and marks stay as
// they were.
class SyncRun {
public:
    // Options 0-9 as the options chooser numbers them.
    static constexpr qint16 kOptionCount = 10;

    SyncRun(SyncHost& host, const SyncStudy& study, cFindFiles& leftSet, cFindFiles& rightSet);

    // Carries out `option`. `selectedRows` are data rows (from 1): for 6 and 7 the active grid's
    // selected rows, for 8 and 9 the selected rows of that side's grid. Ends with the host's
    // runEnded, the status "Synchronization Completed" and the closing message.
    void setCopyOps(qint16 option, const std::vector<qint32>& selectedRows = {});

    qint32 copied() const { return m_copied; }
    qint32 failed() const { return m_failed; }
    qint32 skipped() const { return m_skipped; }
    // Pending deletes requested by options 8 and 9.
    qint32 deleteRequests() const { return m_deleteRequests; }

    // The closing message, with the counts when anything failed or was skipped.
    static QString closingMessage(qint32 copied, qint32 failed, qint32 skipped);
    // How many options the chooser offers (0 to n - 1): 6; 8 with two or more selected rows in
    // the left grid; 10 when the study also ran with show-only-identical.
    static qint16 offeredOptions(qint32 selectedLeftRows, bool showOnlyIdentical);
    // True while a run is going on; a run asked for meanwhile (its dialog stays live between
    // rows) does nothing.
    static bool running() { return s_running; }

private:
    SyncHost& m_host;
    const SyncStudy& m_study;
    cFindFiles* m_sets[2];
    qint32 m_copied = 0;
    qint32 m_failed = 0;
    qint32 m_skipped = 0;
    qint32 m_deleteRequests = 0;
    static inline bool s_running = false;
};
