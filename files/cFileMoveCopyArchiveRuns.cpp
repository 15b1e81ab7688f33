#include "files/cFileMoveCopyArchive.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "files/MoveCopyDialog.h"
#include "platform/FileTransfer.h"
#include "platform/PathText.h"
#include "platform/SourceOpener.h"
#include "platform/Toolbox.h"
#include "platform/UniqueFd.h"
#include <QSet>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

namespace MoveCopyRunsDetail {
const QString mcrCrLf = QStringLiteral("\r\n");
const QString mcrBypassOrCancel = QStringLiteral("Select OK to bypass this file or Cancel to Cancel Operation.");

QString mcrWithSlash(const QString& path) { return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/'); }

// The folder of an entry's source, with its "/".
QString mcrSourceFolder(const QString& drive, const QString& pathName) {
    return pathName.startsWith(QLatin1Char('/')) ? drive + pathName : mcrWithSlash(drive) + pathName;
}

// A leading whole-folder prefix cut once (never every occurrence, which would move
// "Data/Photos/Data" or "MyData" elsewhere).
QString mcrCutLeading(const QString& path, const QString& prefix) {
    if (prefix.isEmpty() || !path.startsWith(prefix)) return path;
    return path.mid(prefix.size());
}

// A full disk (or a used-up quota) fails every later file the same way: one failure, one box,
// and the run ends there.
bool mcrFullDisk(int err) { return err == ENOSPC || err == EDQUOT; }

// The last error code of the folder maker as the messages give it: 206 for a name too long.
int mcrFolderErrorCode(int err) { return err == ENAMETOOLONG ? 206 : err; }

// "Error: 28 - No space left on device", as the folder messages give a code and its text.
QString mcrReason(int err) { return QStringLiteral("Error: ") + QString::number(err) + QStringLiteral(" - ") + stamErrorText(err); }

// Why a file was not copied, for its box: a source that is no regular file (a FIFO or a device
// put in its place) is said to be one, not given the code the refusal travels under.
QString mcrCopyReason(int err, const QString& source) {
    if (err == FileTransfer::kNotAFile) return QStringLiteral("The source file ") + source + QStringLiteral(" is not a regular file.");
    return mcrReason(err);
}

// Why a moved file's source stayed: one written to while it was copied says so (its copy holds
// what it was, and both stay), and so does one another program held open for writing.
QString mcrSourceKeptReason(int err) {
    if (err == FileTransfer::kSourceChanged) return QStringLiteral("Source file changed while it was copied");
    if (err == FileTransfer::kSourceOpenForWriting) return QStringLiteral("Source file was open for writing while it was copied");
    return stamErrorText(err);
}

// A failed move in one sentence: what was not moved where, and why.
QString mcrMoveFailure(int err, const QString& source, const QString& target) {
    if (err == FileTransfer::kNotAFile) return QStringLiteral("Move operation failed: ") + source + QStringLiteral(" is not a regular file.");
    return QStringLiteral("Move operation failed: ") + source + QStringLiteral(" could not be moved to ") + target + QStringLiteral(": ") +
           stamErrorText(err) + QLatin1Char('.');
}

// Parts of 1 to 255 bytes, no NUL, no "." or ".." (of the encoded path).
bool mcrValidTargetName(QByteArrayView path) {
    if (path.isEmpty() || path.contains('\0')) return false;
    for (qsizetype at = 0; at <= path.size();) {
        qsizetype end = path.indexOf('/', at);
        if (end < 0) end = path.size();
        const QByteArrayView p = path.sliced(at, end - at);
        if (p.isEmpty()) {
            if (at != 0) return false;  // only the leading "/" may be empty before it
        } else if (p.size() > 255 || p == "." || p == "..") {
            return false;
        }
        at = end + 1;
    }
    return true;
}

struct McrEntryFacts {
    bool exists = false;
    struct stat st {};
};
// `path` relative to the open folder `dir` (AT_FDCWD: as it stands).
McrEntryFacts mcrFacts(int dir, const char* path) {
    McrEntryFacts f;
    f.exists = ::fstatat(dir, path, &f.st, AT_SYMLINK_NOFOLLOW) == 0;
    return f;
}
McrEntryFacts mcrFacts(const QByteArray& path) { return mcrFacts(AT_FDCWD, path.constData()); }
McrEntryFacts mcrFacts(const QString& path) { return mcrFacts(PathText::encode(path)); }

// The target folder a copy holds open while its files go in: each file's name is then looked up
// and made relative to it, not by walking the whole path again. A folder the run has just made was
// empty: until another folder is held, only the names the run put there are taken (anything else
// that appears meanwhile refuses the link that names the new file, which never replaces).
struct McrHeldFolder {
    QString folder;
    UniqueFd fd;
    bool fresh = false;
    QSet<QByteArray> written;  // names (encoded) the run put into a fresh folder
    bool holds(const QString& f) const { return fd && folder == f; }
    // Holds `f` (kept when held already; `made`: the run has just made it); false when it cannot be opened.
    bool hold(const QString& f, bool made) {
        if (holds(f)) return true;
        fd.reset(::open(PathText::encode(f).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        folder = fd ? f : QString();
        fresh = fd && made;
        written.clear();
        return bool(fd);
    }
    // Whether `name` (encoded) is taken in the held folder.
    bool has(const QByteArray& name) const {
        if (fresh) return written.contains(name);
        struct stat st {};
        return ::fstatat(fd.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    }
    void wrote(const QByteArray& name) {
        if (fresh) written.insert(name);
    }
};

// a + b in one allocation (Qt's + and its string builder copy a, then grow the copy for b).
template <typename Text>
Text mcrJoined(const Text& a, const Text& b) {
    Text joined(a.size() + b.size(), Qt::Uninitialized);
    const size_t unit = sizeof(*a.constData());
    std::memcpy(joined.data(), a.constData(), size_t(a.size()) * unit);
    std::memcpy(joined.data() + a.size(), b.constData(), size_t(b.size()) * unit);
    return joined;
}

// What the files of one source folder share, made once for the folder's run of files (the list
// holds a folder's files together): building and encoding both whole paths again for each file
// took a tenth of a small file's copy.
struct McrFolderNames {
    bool valid = false;
    QString drive, pathName;  // the entry's, as loaded
    QString cutPath;          // its path as the target folder's reckoning leaves it
    QString folder;           // the target folder
    QString target, source;   // both folders with their "/"
    QByteArray targetBytes, sourceBytes;
    // The source folder held for looking at and opening its files by name alone; AT_FDCWD when
    // it cannot be (each file's whole path then tells why).
    UniqueFd sourceFd;
    bool serves(const QString& d, const QString& p) const { return valid && p == pathName && d == drive; }
    int sourceDir() const { return sourceFd ? sourceFd.get() : AT_FDCWD; }
    // A file's name where sourceDir() finds it.
    const char* sourceAt(const QByteArray& path, const QByteArray& name) const { return sourceFd ? name.constData() : path.constData(); }
};
}  // namespace MoveCopyRunsDetail
using namespace MoveCopyRunsDetail;

QString cFileMoveCopyArchive::entryTargetFolder(WorkEntry& e) const {
    const QString b = mcrWithSlash(m_targetFolder);
    if (!m_maintainPath) return b;
    if (e.pathName.startsWith(QLatin1Char('/'))) e.pathName.remove(0, 1);
    if (m_usefunction == QLatin1String("FolderCopy")) {
        // The folder-copy prefix: the folders above the chosen one, without the leading "/".
        const qsizetype last = m_folderSourceName.lastIndexOf(QLatin1Char('/'));
        QString pathOnly = last < 0 ? QString() : m_folderSourceName.left(last + 1);
        QString above = stamFolderPart(pathOnly);
        const qsizetype cut = above.lastIndexOf(QLatin1Char('/'));
        QString prefix = cut < 0 ? QString() : above.left(cut + 1);
        prefix.remove(0, 1);
        return b + mcrCutLeading(e.pathName, prefix);
    }
    if (m_usefunction == QLatin1String("FolderMove")) {
        QString rest = mcrCutLeading(e.drive + QLatin1Char('/') + e.pathName, mcrWithSlash(m_folderSourceName));
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        if (slash >= 0) rest = rest.mid(slash + 1);
        return b + rest;
    }
    return b + e.pathName;
}

void cFileMoveCopyArchive::processCopyMove(Kind kind) {
    MoveCopyDialog& d = *m_dialog;
    const bool copy = kind == Kind::Copy;
    const QString trace = className() + (copy ? QStringLiteral("processCopy") : QStringLiteral("processMove"));
    Proc p(trace);
    m_sourceFolders.clear();
    m_written.clear();
    m_incomplete = false;
    m_done = 0;
    qint32 bypassed = 0;
    DoEventsSliceRestart();
    QString& counter = copy ? AppState::copiedStuff : AppState::movedStuff;
    const QString counterName = copy ? QStringLiteral("CopiedStuff") : QStringLiteral("MovedStuff");
    const QString notDone = copy ? QStringLiteral(" will not be copied.") : QStringLiteral(" will not be Moved.");

    if (copy) d.status(QStringLiteral("Copy in Progress...Please Wait"));
    d.commandVisible(2, false);
    d.instructionsHide();
    d.progressCaption((copy ? QStringLiteral("Copying ") : QStringLiteral("Moving ")) + Format::thousands(m_useCount) +
                      QStringLiteral(" Files"));

    // A worker opens a copy's sources ahead and closes its files; the run decides and writes as before.
    std::optional<SourceOpener> opener;
    if (copy && m_useCount > 1) {
        std::vector<SourceOpener::Source> sources;
        sources.reserve(static_cast<size_t>(m_useCount));
        const WorkEntry* last = nullptr;
        for (qint32 i = 0; i < m_useCount; ++i) {
            const WorkEntry& w = m_work[static_cast<size_t>(i)];
            const bool sameFolder = last && w.pathName == last->pathName && w.drive == last->drive;
            sources.push_back({sameFolder ? sources.back().folder : mcrSourceFolder(w.drive, w.pathName), w.fullFileName});
            last = &w;
        }
        opener.emplace(std::move(sources));
    }
    // A large file's copy yields between its parts as the run does between files; a stop or a
    // close seen there ends that copy, its target as it was and its source in place.
    FileTransfer::BetweenParts parts([this] {
        yieldSlice();
        return m_stopRequested || m_processCancelled;
    });
    bool stopped = false;
    QSet<QString> madeFolders;
    McrHeldFolder held;
    McrFolderNames names;
    for (m_arrPointer = 0; m_arrPointer < m_useCount; ++m_arrPointer) {
        if (m_stopRequested) {
            stopped = true;
            break;
        }
        WorkEntry& e = m_work[static_cast<size_t>(m_arrPointer)];
        bool proceed = true;
        bool replace = false;
        if (names.serves(e.drive, e.pathName)) {
            e.pathName = names.cutPath;
        } else {
            names.drive = e.drive;
            names.pathName = e.pathName;
            names.folder = entryTargetFolder(e);
            names.cutPath = e.pathName;
            names.target = mcrWithSlash(names.folder);
            names.source = mcrSourceFolder(e.drive, e.pathName);
            names.targetBytes = PathText::encode(names.target);
            names.sourceBytes = PathText::encode(names.source);
            // Search permission is all a path needs: the folder is held as a path, not opened to read.
            names.sourceFd.reset(::open(names.sourceBytes.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
            names.valid = true;
        }
        const QString& folder = names.folder;
        const QByteArray nameBytes = PathText::encode(e.fullFileName);
        QString target = mcrJoined(names.target, e.fullFileName);
        QByteArray targetBytes = mcrJoined(names.targetBytes, nameBytes);
        QByteArray targetName = nameBytes;  // the name in the target folder
        const bool existed = copy && held.holds(folder) ? held.has(nameBytes) : mcrFacts(targetBytes).exists;
        if (existed) {
            // A run cancelled by another window still asks (the existing target is met before the
            // cancel is read); one whose own dialog is closing asks nothing more.
            if (m_processCancelled && (d.closing() || closing())) continue;
            if (m_byPassAll || m_rename || m_overwriteAll) d.pump();
            else if (!collisionPrompt(kind, e)) break;
        }
        if (m_processCancelled) continue;
        // The source's name as text only for the messages.
        const auto sourceText = [&] { return names.source + e.fullFileName; };
        const QByteArray sourceBytes = mcrJoined(names.sourceBytes, nameBytes);
        const McrEntryFacts src = mcrFacts(names.sourceDir(), names.sourceAt(sourceBytes, nameBytes));
        if (!src.exists) {
            e.processed = false;
            if (!copy) box(QStringLiteral("[Process Move] - File Not Found: ") + sourceText(), false);
            yieldSlice();
            continue;
        }
        if (existed) {
            // Only the user's choice settles a collision, and never against the source itself, a
            // read-only file, a folder or a file this move has just put there (the only copy).
            auto mayReplace = [&]() -> bool {
                if (targetBytes == sourceBytes) return true;  // left to the same-location test
                const McrEntryFacts t = mcrFacts(target);
                if (!t.exists) return true;
                if (t.st.st_dev == src.st.st_dev && t.st.st_ino == src.st.st_ino) return false;
                if (S_ISDIR(t.st.st_mode)) return false;
                if (S_ISREG(t.st.st_mode) && !(t.st.st_mode & S_IWUSR)) return false;
                if (!copy && m_written.contains(target)) return false;
                return true;
            };
            auto overwrite = [&] {
                if (mayReplace()) {
                    replace = targetBytes != sourceBytes;
                    return;
                }
                box(QStringLiteral("File: ") + target + QStringLiteral(" Cannot be overwritten.  The source file ") + sourceText() + notDone, false);
                proceed = false;
            };
            if (m_byPass) {
                m_byPass = false;
                proceed = false;
                ++bypassed;
            }
            if (m_overwrite) {
                if (proceed) overwrite();
                m_overwrite = false;
            }
            if (m_byPassAll && proceed) {
                proceed = false;
                ++bypassed;
            }
            if (m_overwriteAll && proceed && !replace) overwrite();
            if (m_rename && proceed && !replace) {
                target = unique(folder, e);
                targetBytes = PathText::encode(target);
                if (target.isEmpty()) {
                    // Every suffix is taken: the entry stays, reported.
                    box(QStringLiteral("File: ") + mcrWithSlash(folder) + e.fullFileName + QStringLiteral(" Cannot be overwritten.  The source file ") +
                            sourceText() + notDone,
                        false);
                    proceed = false;
                    target = mcrWithSlash(folder) + e.fullFileName;
                    targetBytes = PathText::encode(target);
                }
                targetName = targetBytes.mid(targetBytes.lastIndexOf('/') + 1);
            }
        }
        bool endRun = false;
        // Folders this run made or found are not made again for each file.
        const bool knownFolder = held.holds(folder) || madeFolders.contains(folder);
        bool madeFolder = false;
        const int folderError = knownFolder ? 0 : FileTransfer::makeFolder(PathText::encode(folder), &madeFolder);
        if (folderError == 0 && !knownFolder) madeFolders.insert(folder);
        if (const int err = folderError) {
            const int code = mcrFolderErrorCode(err);
            QString text;
            if (code == 206) {
                text = QStringLiteral("File: ") + mcrCrLf + mcrCrLf + target + mcrCrLf + mcrCrLf +
                       QStringLiteral(" Cannot be Created because it would generate an invalid folder/file name.  The source file ") + sourceText() +
                       notDone + mcrCrLf + mcrCrLf + mcrBypassOrCancel;
                endRun = box(text, true) == BoxAnswer::Cancel;
            } else {
                text = (copy ? QStringLiteral("Processing Copy: Error: ") : QStringLiteral("Error: ")) + QString::number(code) +
                       QStringLiteral(" - ") + stamErrorText(err) + QStringLiteral(" occurred on file ") + mcrCrLf + mcrCrLf +
                       mcrWithSlash(m_targetFolder) + e.pathName + mcrCrLf + mcrCrLf + mcrBypassOrCancel;
                endRun = box(text, true, copy ? QString() : QStringLiteral("Processing Move")) == BoxAnswer::Cancel || mcrFullDisk(err);
            }
            // A move that ends on a full disk leaves files behind: it is told as incomplete.
            if (!copy && mcrFullDisk(err)) m_incomplete = true;
            proceed = false;
        }
        // A folder checked once needs only the name checked after it.
        if (!endRun && !mcrValidTargetName(knownFolder ? QByteArrayView(targetBytes).sliced(targetBytes.size() - targetName.size() - 1)
                                                       : QByteArrayView(targetBytes))) {
            proceed = false;
            endRun = box(QStringLiteral("Target Folder/File Name Invalid:") + mcrCrLf + mcrCrLf + target + mcrCrLf + mcrCrLf + mcrBypassOrCancel, true) ==
                     BoxAnswer::Cancel;
        }
        if (!endRun && targetBytes == sourceBytes) {
            proceed = false;
            endRun = box((copy ? QStringLiteral("Processing Copy:  Error: Source File & Target Location is the same.")
                               : QStringLiteral("Processing Copy: Error: Source File & Target Location is the same.")) +
                             mcrCrLf + mcrCrLf + target + mcrCrLf + mcrCrLf + mcrBypassOrCancel,
                         true) == BoxAnswer::Cancel;
        }
        if (endRun) break;
        if (!proceed) {
            e.processed = false;
        } else if (copy) {
            // A copy goes folder by folder: its target folder is opened once for its files.
            // The source opened ahead, and both files closed by the opener's worker.
            UniqueFd opened = opener ? opener->take(static_cast<size_t>(m_arrPointer), src.st) : UniqueFd();
            FileTransfer::OpenFiles files;
            files.source = opened.get();
            const int err = held.hold(folder, madeFolder)
                                ? FileTransfer::copyInto(held.fd.get(), sourceBytes, targetBytes, replace, src.st, names.sourceDir(), &files)
                                : FileTransfer::copy(sourceBytes, targetBytes, replace, src.st);
            if (opener) {
                opener->closeLater(std::move(opened));
                opener->closeLater(std::move(files.written));
            }
            if (err == 0) {
                yieldSlice();
                e.processed = true;
                e.targetName = target;
                held.wrote(targetName);
                ++m_done;
                countWork(counterName, counter, src.st.st_size, false);
            } else if (err == ECANCELED) {
                e.processed = false;  // the run was stopped during the copy: nothing to report
            } else {
                e.processed = false;
                // The system's reason goes with the message, or a full disk reads like any refusal.
                if (box(QStringLiteral("File: ") + mcrCrLf + mcrCrLf + target + mcrCrLf + mcrCrLf + QStringLiteral(" Cannot be Copied.") + mcrCrLf + mcrCrLf +
                            mcrCopyReason(err, sourceText()) + mcrCrLf + mcrCrLf + mcrBypassOrCancel,
                        true) == BoxAnswer::Cancel ||
                    mcrFullDisk(err))
                    break;
            }
        } else {
            FileTransfer::MoveResult r;
            int err = 0;
            for (;;) {
                err = FileTransfer::move(sourceBytes, targetBytes, replace, r);
                if (r.targetWritten) break;
                e.processed = false;
                if (err == ECANCELED) break;  // stopped during its copy: the source stays, nothing to report
                const Proc::Outcome o =
                    p.handle(AppError::failedWrite(99997, mcrMoveFailure(err, sourceText(), target), QString::fromLatin1(AppState::appTitle), err));
                if (o == Proc::Outcome::Retry) continue;
                m_incomplete = true;
                break;
            }
            if (p.left() || (!r.targetWritten && mcrFullDisk(err))) break;
            if (r.targetWritten) {
                yieldSlice();
                e.processed = true;
                e.targetName = target;
                m_written.insert(target);
                countWork(counterName, counter, mcrFacts(target).st.st_size, false);
                if (!r.sourceRemoved) {
                    e.processed = false;
                    m_incomplete = true;
                    const QString text = QStringLiteral("Processing Move  Error: ") + QString::number(err) + QStringLiteral(" - ") +
                                         mcrSourceKeptReason(err) + QStringLiteral(" occurred on file ") + mcrCrLf + mcrCrLf + mcrWithSlash(m_targetFolder) +
                                         e.pathName + mcrCrLf + mcrCrLf +
                                         QStringLiteral("The Copy portion of the operation was successful however the original source file could not be removed.") +
                                         mcrCrLf + mcrCrLf + QStringLiteral("Select OK to Continue or Cancel to Cancel the Operation.");
                    if (box(text, true) == BoxAnswer::Cancel) break;
                } else {
                    ++m_done;
                    const QString source = sourceText();
                    const QString from = source.left(source.lastIndexOf(QLatin1Char('/')) + 1);
                    if (!m_sourceFolders.contains(from)) m_sourceFolders << from;
                }
            }
        }
        // The bar stands at the entry's index, its maximum the file count: it stops short of its end.
        d.progressValue(m_arrPointer);
        if (!copy && e.processed) d.moveFile(e.rowPointer);
        yieldSlice();
    }

    countWork(counterName, counter, -1, true);
    names.sourceFd.reset();  // no source folder held while the emptied ones go
    if (!stopped && !copy && !m_processCancelled) removeEmptiedFolders();
    if (!stopped && !m_processCancelled) {
        d.progressHide();
        if (!copy && m_incomplete)
            d.finalText(QStringLiteral("Operation completed. Empty source file folders have been removed"), 10, true);
        else
            d.finalText(QStringLiteral("Operation Completed"), 14, false);
        d.commandVisible(0, false);
        d.commandCaption(1, QStringLiteral("Close"));
        if (!copy) {
            d.showTarget(m_targetFolder);
            d.commandEnabled(1, true);
        }
    }
    if (copy && !stopped) d.status(QStringLiteral("Copy Operation Completed"));
    // What stayed undone other than by a bypass is told on the status line; a stopped run writes
    // nothing more (its window is closing).
    m_undone = m_useCount - m_done - bypassed;
    if (!stopped && m_undone > 0 && m_done + bypassed < m_useCount)
        d.status(QString::number(m_done) + QStringLiteral(" of ") + QString::number(m_useCount) +
                 (copy ? QStringLiteral(" files copied.") : QStringLiteral(" files moved.")));
    m_sourceFolders.clear();
}

void cFileMoveCopyArchive::removeEmptiedFolders() {
    // Only folders with nothing but empty folders below them go; whatever is left keeps its folder.
    for (const QString& folder : std::as_const(m_sourceFolders)) {
        const int err = FileTransfer::removeEmptyTree(PathText::encode(folder));
        if (err != 0 && err != ENOENT) m_incomplete = true;
    }
}
