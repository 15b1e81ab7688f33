#pragma once
#include "core/cObject.h"
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

class MoveCopyDialog;

// The move, copy and archive engine: one run over the files a dialog chose, on the user-interface
// thread. It copies or moves each file into a target folder, settles name collisions with the
// user through the dialog, counts its work in the usage counters and removes source folders a
// move emptied, or hands the whole list to the zip helper. Made for one run and then released;
// the dialog's handlers, running inside its message pumps, set its choices and flags.
class cFileMoveCopyArchive : public cObject {
public:
    // One file of the run.
    struct WorkEntry {
        QString drive;         // always empty here
        QString fullFileName;  // name with extension
        QString pathName;      // folder with leading and trailing "/"; empty in the root
        QString baseName;
        QString fileExt;  // ".ext" in lower case, empty without extension
        qint32 rowPointer = 0;
        bool processed = false;
        QString targetName;
    };

    cFileMoveCopyArchive();
    ~cFileMoveCopyArchive() override;

    // ---- properties ----
    void arrPointer(qint32 v) { m_arrPointer = v; }
    qint32 arrPointer() const { return m_arrPointer; }
    void deleteAfter(bool v) { m_deleteAfter = v; }
    void folderSourceName(const QString& v) { m_folderSourceName = v; }
    void maintainPath(bool v) { m_maintainPath = v; }
    void problemOptionByPass(bool v) { m_byPass = v; }
    void problemOptionByPassAll(bool v) { m_byPassAll = v; }
    void problemOptionOverwrite(bool v) { m_overwrite = v; }
    void problemOptionOverwriteAll(bool v) { m_overwriteAll = v; }
    void problemOptionRename(bool v) { m_rename = v; }
    void problemOptionUndo(bool v) { m_undo = v; }
    bool processCancelled() const { return m_processCancelled; }
    void processCancelled(bool v) { m_processCancelled = v; }
    bool processWaiting() const { return m_processWaiting; }
    void processWaiting(bool v) { m_processWaiting = v; }
    void sourceFolder(const QString& v) { m_sourceFolder = v; }
    void targetFolder(const QString& v) { m_targetFolder = v; }
    // A fresh work list of useCount + 1 empty entries; arrPointer back to 0.
    void useCount(qint32 n);
    qint32 useCount() const { return m_useCount; }
    void usefunction(const QString& v) { m_usefunction = v; }

    void clearClass() override;
    // Runs the function word against the dialog; returns when the run ended, stopped or undid.
    void doActivity(MoveCopyDialog& dialog);
    // One file: its full name, its row in the active result set and its size. A call past the
    // last slot is ignored.
    void loadArray(const QString& fullName, qint32 rowPointer, qint64 size);
    void stopWork() { m_stopRequested = true; }

    // ---- what a run leaves (for the dialog's status line and the tests) ----
    const std::vector<WorkEntry>& workList() const { return m_work; }
    // The full source name of an entry.
    static QString sourceName(const WorkEntry& e);
    qint64 loadedBytes() const { return m_loadedBytes; }
    bool incomplete() const { return m_incomplete; }

private:
    enum class Kind { Copy, Move };
    enum class BoxAnswer { Ok, Cancel };
    void processCopyMove(Kind kind);
    void processZip(QString archiveName);
    void undoProcessed();
    // The prompt; false when the run must end (undo in a copy).
    bool collisionPrompt(Kind kind, const WorkEntry& e);
    QString unique(const QString& folder, const WorkEntry& e) const;
    QString entryTargetFolder(WorkEntry& e) const;
    void removeEmptiedFolders();
    void countWork(const QString& valueName, QString& counterText, qint64 bytes, bool flush);
    BoxAnswer box(const QString& text, bool okCancel, const QString& title = QString());
    void yieldSlice();
    // After a pump: when the work the run serves is closing (its dialog, the pane that opened it,
    // the program) the run stops as after the dialog's own close, and asks nothing more. True then.
    bool closing();

    QString m_usefunction, m_targetFolder, m_sourceFolder, m_folderSourceName;
    std::vector<WorkEntry> m_work;
    qint32 m_useCount = 0;
    qint32 m_arrPointer = 0;
    MoveCopyDialog* m_dialog = nullptr;
    bool m_deleteAfter = false;
    qint64 m_loadedBytes = 0;
    bool m_maintainPath = false;
    bool m_processWaiting = false;
    bool m_byPass = false, m_overwrite = false, m_byPassAll = false, m_overwriteAll = false, m_rename = false, m_undo = false;
    bool m_stopRequested = false;
    bool m_processCancelled = false;

    // Per run.
    QStringList m_sourceFolders;  // folders of moved sources, in order, each once
    QSet<QString> m_written;      // targets a move wrote (it never replaces them)
    bool m_incomplete = false;
    qint32 m_done = 0, m_undone = 0;
    qint32 m_pendingFiles = 0;
    qint64 m_pendingBytes = 0;
};
