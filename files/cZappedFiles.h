#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>
#include <QSet>
#include "core/cObject.h"
#include "files/ZipMemberIndex.h"
#include "platform/PinnedFile.h"

class PendingGrid;
class PendingHost;
class cZipWork;

// The program-wide pending-deletes list: files marked for deletion from any display, each with
// its reason, kept in "pending.del" in the workspace and acted on only by the commands of the
// pending-deletes window. Names are raw bytes; a zip member is listed as the archive path, "\"
// and its member path. One instance lives from start-up to shutdown; result sets consult it
// through current(). Marking only adds to the list: the only code here that removes, erases,
// trashes or moves a file is the action the user picked for the rows they selected, and every
// such action first checks that the row still names the file that was loaded.
class cZappedFiles : public cObject {
public:
    // One file, or one zip member, on the list.
    struct Entry {
        QByteArray name;  // file name; a member's path inside its archive (UTF-8, "/")
        QByteArray path;  // folder ending in "/"; a member's archive path without one
        QString extension;  // never filled here
        QString fileType;
        QString deleteReason;
        qint64 size = 0;  // -1 marks an entry for removal
        double modified = 0;
        double accessed = 0;
        double created = 0;
        quint32 attributes = 0;
        QString compressionFlag;  // "Z" for a zip member
        PinnedFile pinned;        // the file, or a member's archive, as it was seen
        bool isMember() const { return compressionFlag == QLatin1String("Z"); }
        bool isEmpty() const { return path.isEmpty(); }
        // Folder and name joined ("/" ends the folder; "\" parts a member from its archive).
        QByteArray fullName() const;
        // The path of the file itself, or of a member's archive.
        QByteArray diskPath() const { return isMember() ? path : fullName(); }
    };

    explicit cZappedFiles(cZipWork* zipWork = nullptr, PendingHost* host = nullptr);
    ~cZappedFiles() override;

    // The list of the running program, or nullptr before start-up made it.
    static cZappedFiles* current();
    static void current(cZappedFiles* list);

    // The workspace's list file.
    static QString listFile();
    PendingHost* host() const { return m_host; }
    void host(PendingHost* host) { m_host = host; }

    // ---- the list ----
    // Adds a regular file (the name itself, a final link not followed) or, with a compressed
    // type, a zip member found in a regular-file archive; anything else is refused. A name
    // already listed keeps its first reason. Nothing is saved. True when an entry was added.
    bool zapFile(const QString& fullName, const QString& reason, const QString& compressedType);
    bool zapFile(const QByteArray& rawFullName, const QString& reason, const QString& compressedType);
    // zapFile for a display that marks its row: true when the name is on the list afterwards,
    // added now or listed before; false when the list refused it.
    bool markFile(const QString& fullName, const QString& reason, const QString& compressedType);
    bool markFile(const QByteArray& rawFullName, const QString& reason, const QString& compressedType);
    // True when the name was on the list and a load of this run dropped it because its file or
    // member had gone (deleted, erased, trashed or moved), and no file has that name again.
    bool wentAway(const QString& fullName) const;
    // Names compare exactly, byte for byte.
    virtual bool checkDictionaryExists(const QString& fullName);
    virtual QString retrieveReason(const QString& fullName);
    // Indexes the entry at position zapCount, then counts it.
    void addToDictionary();
    void incrementZapCounter() { ++m_zapCount; }
    // Marks the entry shown with number `entryNumber` (position + 1) for removal.
    void removeFromZapped(qint32 entryNumber);
    // The entry number of a "#" cell ("1,234"); 0 when the cell holds none (the header row).
    static qint32 rowNumber(const QString& cell);
    // Takes the marked entries off the list (the count follows at the next load).
    void removePurgedItemsFromZapped();
    qint32 zapCount() const { return m_zapCount; }
    qint64 zapSize() const;
    qint32 zapPointer() const { return m_zapPointer; }
    void zapPointer(qint32 position) { m_zapPointer = position; }
    // The current entry's fields (read), or the next free entry's (write).
    QString Name() const;
    void Name(const QString& name);
    QString path() const;
    void path(const QString& folder);
    QString deleteReason() const;
    void deleteReason(const QString& reason);
    void clearClass() override;

    // ---- the file ----
    // Rewrites "pending.del" atomically: the old file is replaced only by a complete new one.
    virtual void persistZappedFiles();
    // Empties the list and rebuilds it from the file, keeping only what still exists.
    void loadSavedZappedFiles();

    // ---- the window's grid and its actions ----
    void loadGrid(PendingGrid& grid);
    void processDelete(PendingGrid& grid);
    void processErase(PendingGrid& grid);
    void processRecycle(PendingGrid& grid);
    void processMoveArchive(const QString& how, PendingGrid& grid);
    // Sends one file (its path, optionally ended by a NUL) to the trash: 0 on success, else the
    // refusal's error number; the file then stays where it was.
    qint32 RecycleBin(const QString& source, const QString& callerTrace);

    // The highest storage position (the save progress shows it) and an entry by position.
    qint32 upperBound() const { return static_cast<qint32>(m_entries.size()) - 1; }
    const Entry& entry(qint32 position) const { return m_entries.at(static_cast<size_t>(position)); }
    // The text a grid cell shows for a name: control characters as the stand-ins every grid shows.
    static QString displayName(const QByteArray& raw);

    // Tests: asked before the new list file is committed; true makes the commit fail.
    using CommitFailure = std::function<bool()>;
    static void commitFailureHook(CommitFailure hook);

private:
    // One command of the list (a save, a load, a fill, an action with its save and reload): the
    // archives' member lists read during it are dropped when the outermost command ends.
    class Command {
    public:
        explicit Command(cZappedFiles& list) : m_list(list) { ++m_list.m_commandDepth; }
        ~Command() {
            if (--m_list.m_commandDepth == 0) m_list.m_memberIndex.clear();
        }
        Command(const Command&) = delete;
        Command& operator=(const Command&) = delete;

    private:
        cZappedFiles& m_list;
    };
    // The list's key of a name as the displays give it: a member's part after "\" is UTF-8.
    static QByteArray keyOf(const QString& fullName, bool member);
    // The archive member an entry names, from its archive's member list (read once per command).
    const ZipMember* memberOf(const QByteArray& archive, const QByteArray& member) const;
    // What a selected row names, once checked against the list and the disk.
    struct Pick {
        enum Kind { Header, Failed, Gone, Ok } kind = Header;
        qint32 index = -1;
        QString shownName;  // the row's folder and name, for messages
    };
    Pick resolveRow(PendingGrid& grid, int row) const;
    // The entry built for a file or a member, or false when it is no such thing.
    // With `withType`, the type description is looked up too (a load does; a mark does not).
    bool makeEntry(const QByteArray& fullName, bool member, Entry& e, bool withType = false) const;
    bool zippedFileDelete(qint32 index);
    void closeAction(PendingGrid& grid);
    void status(const QString& text) const;
    void busy(bool on) const;
    void growTo(qint32 upperBound);
    cZipWork& zip();
    static QString shownFullName(const Entry& e);

    std::vector<Entry> m_entries;  // positions 0..upperBound; from zapCount on they are empty
    QHash<QByteArray, QString> m_index;
    bool m_indexAlive = true;
    qint32 m_zapCount = 0;
    qint32 m_zapPointer = 0;
    bool m_zipCautionShown = false;
    cZipWork* m_zipWork;
    std::unique_ptr<cZipWork> m_ownZipWork;
    PendingHost* m_host;
    mutable ZipMemberIndex m_memberIndex;
    int m_commandDepth = 0;
    QSet<QByteArray> m_gone;  // names a load dropped because they had gone
};
