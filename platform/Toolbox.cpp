/*
 * Answers questions about text, paths, files, archives, shortcuts, digests and volumes through
 * free functions, with small helper namespaces beside the routines that use them. A failing
 * routine mostly passes an errno value to ToolboxState::fail, which keeps it per thread and
 * supplies the -1 that is returned; stamLastError and stamErrorText read it back. Success does not
 * reset that record, so stamClearError has to come first where a return value alone is ambiguous.
 * File routines open through RegularFile and work by descriptor and offset, so what was checked is
 * what is read. The digest routines share one path, from opened pairs through ofOpenPair or
 * PairRun to the finished hexadecimal text.
 */
#include "platform/Toolbox.h"
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"
#include "platform/PathText.h"
#include "platform/TextMatcher.h"
#include "platform/CabinetReader.h"
#include "platform/ZipEngine.h"
#include "platform/DesktopApps.h"
#include "platform/DesktopEntry.h"
#include "platform/FileStat.h"
#include "platform/FileSystemScope.h"
#include "platform/Md5Lanes.h"
#include "platform/MountTable.h"
#include "platform/ShellLink.h"
#include "platform/PifFile.h"
#include "platform/DayCount.h"
#include "platform/DeepPath.h"
#include "platform/DirReader.h"
#include "platform/VolumeFacts.h"
#include <QByteArrayMatcher>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <fcntl.h>
#include <limits.h>
#include <memory>
#include <optional>
#include <openssl/evp.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

namespace ToolboxState {
// The last failure of a routine on this thread, with an outside library's own message.
thread_local int lastError = 0;
thread_local QString lastText;

// Code and text are replaced together, so a failure without its own text also drops the message of
// the one before. The fixed -1 lets callers write "return fail(...)".
int fail(int err, const QString& text = QString()) {
    lastError = err;
    lastText = text;
    return -1;
}
}

namespace ToolboxDetail {
int fail(int err) { return ToolboxState::fail(err); }

// Both bounds are 0-based and inclusive: with size 4, the block 0..3 fits and 0..4 does not. No
// block fits an empty array, as last would have to be below 0.
bool blockFits(const DxArrayBlock& block, qsizetype size) {
    return block.first >= 0 && block.first <= block.last && block.last < size;
}
}

int stamLastError() { return ToolboxState::lastError; }

QString stamErrorText() { return stamErrorText(ToolboxState::lastError); }

// The stored library message is used only while `code` is still the last one recorded; any other
// code gets the system's text. A negative code is read as a negated errno value, and 0 gives an
// empty text.
QString stamErrorText(int code) {
    if (code == 0) return QString();
    if (code == ToolboxState::lastError && !ToolboxState::lastText.isEmpty()) return ToolboxState::lastText;
    return QString::fromLocal8Bit(std::strerror(code < 0 ? -code : code));
}

// Needed before a call whose result does not tell failure from a plain answer, such as the -1 of
// stamCompareFiles or the empty text of stamFileMD5.
void stamClearError() {
    ToolboxState::lastError = 0;
    ToolboxState::lastText.clear();
}

// ---- text ----

QString stamTrim(const QString& text) {
    // Cuts U+0020 alone; tabs and line ends stay. For "  a b " b stops at 2 and e at 5, which
    // leaves "a b". In a text of blanks b reaches the end first, and the second loop's bound then
    // gives an empty text.
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b) == QLatin1Char(' ')) ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' ')) --e;
    return text.mid(b, e - b);
}

QString stamTrimRight(const QString& text) {
    // Leading blanks stay, and as in stamTrim only the space character counts.
    qsizetype e = text.size();
    while (e > 0 && text.at(e - 1) == QLatin1Char(' ')) --e;
    return text.left(e);
}

// A text without a NUL comes back whole; one that starts with a NUL comes back empty.
QString stamCutAtNul(const QString& text) {
    const qsizetype at = text.indexOf(QChar(u'\0'));
    return at < 0 ? text : text.left(at);
}

// Positions count from 1 and 0 means not found, which is what indexOf's -1 becomes after the + 1.
// A start below 1 counts as 1. For start 3 in "banana" and the code of "a", the search begins at
// index 2, hits index 3 and answers 4.
int stamFindChar(int start, const QString& text, int code) {
    const qsizetype from = start > 1 ? start - 1 : 0;
    if (from >= text.size() || code < 0 || code > 0xFFFF) return 0;
    return static_cast<int>(text.indexOf(QChar(code), from) + 1);
}

// `start` is the 1-based position where the backward search begins; 0 or less means the end, and a
// value past the end is cut to it. In "banana" with start 5, the "a" at position 4 is found, not
// the one at 6.
int stamFindLastChar(int start, const QString& text, int code) {
    if (text.isEmpty() || code < 0 || code > 0xFFFF) return 0;
    const qsizetype from = start <= 0 ? text.size() - 1 : std::min<qsizetype>(start - 1, text.size() - 1);
    return static_cast<int>(text.lastIndexOf(QChar(code), from) + 1);
}

int stamFindSubstring(int start, const QString& text, const QString& what) {
    const qsizetype from = start > 1 ? start - 1 : 0;
    if (from >= text.size()) return 0;
    // An empty search text stands for the NUL character here. Without this line indexOf would
    // match the empty text at once and report the start position as a hit.
    if (what.isEmpty()) return static_cast<int>(text.indexOf(QChar(u'\0'), from) + 1);
    return static_cast<int>(text.indexOf(what, from) + 1);
}

// Gives the UTF-16 unit at a 1-based position, so a character outside the basic plane takes two
// positions. 0 is a valid answer (a NUL in the text); -1 marks a position outside it.
int stamCharCodeAt(const QString& text, int position) {
    if (position < 1 || position > text.size()) return ToolboxState::fail(EINVAL);
    return text.at(position - 1).unicode();
}

// 0 stands both for an empty text and for one that ends in a NUL; neither is recorded as an error.
int stamLastCharCode(const QString& text) { return text.isEmpty() ? 0 : text.back().unicode(); }

// Replaces one UTF-16 unit in place, so the length stays as it is. The position one past the end
// is refused, unlike in stamPutText.
int stamSetCharAt(QString& text, int position, int code) {
    if (position < 1 || position > text.size() || code < 0 || code > 0xFFFF) return ToolboxState::fail(EINVAL);
    text[position - 1] = QChar(code);
    return 0;
}

// Overwrites characters from a 1-based position and never lengthens the target; what does not fit
// is dropped. Putting "XYZ" at position 5 of "abcdef" copies min(3, 6 - 4) = 2 characters, gives
// "abcdXY" and returns 2. Position size + 1 is accepted and copies nothing.
int stamPutText(QString& target, int position, const QString& text) {
    if (position < 1 || position > target.size() + 1) return ToolboxState::fail(EINVAL);
    const qsizetype n = std::min<qsizetype>(text.size(), target.size() - (position - 1));
    if (n > 0) std::copy_n(text.constData(), n, target.data() + (position - 1));
    return static_cast<int>(n);
}

// Compares exactly, case included. With `from` equal to `to` the text stays the same, but the
// matches are still counted.
int stamReplaceChar(QString& text, QChar from, QChar to) {
    int count = 0;
    for (QChar& c : text) {
        if (c == from) {
            c = to;
            ++count;
        }
    }
    return count;
}

// The search runs over the original while the result grows in `out`, so inserted text is never
// searched again and a replacement holding `what` cannot loop. Replacing "aa" by "a" in "aaa"
// gives "aa" and a count of 1. A non-zero `flags` ignores case.
int stamReplaceAll(QString& text, const QString& what, const QString& replacement, int flags) {
    if (what.isEmpty()) return 0;
    const Qt::CaseSensitivity cs = flags ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QString out;
    int count = 0;
    qsizetype from = 0;
    for (qsizetype at; (at = text.indexOf(what, from, cs)) >= 0; from = at + what.size()) {
        out += QStringView(text).mid(from, at - from);
        out += replacement;
        ++count;
    }
    // Without a match the caller's text is not assigned at all.
    if (count == 0) return 0;
    out += QStringView(text).mid(from);
    text = out;
    return count;
}

int stamRemoveAll(QString& text, const QString& what, int flags) { return stamReplaceAll(text, what, QString(), flags); }

// Occurrences are counted without overlap, as each search resumes behind the hit before: "aa" is
// found twice in "aaaa". An empty delimiter would match everywhere without moving on, so it is
// answered with 0 first.
int stamCountDelimiter(const QString& text, const QString& delimiter, int flags) {
    if (delimiter.isEmpty()) return 0;
    const Qt::CaseSensitivity cs = flags ? Qt::CaseInsensitive : Qt::CaseSensitive;
    int count = 0;
    for (qsizetype at = text.indexOf(delimiter, 0, cs); at >= 0; at = text.indexOf(delimiter, at + delimiter.size(), cs))
        ++count;
    return count;
}

// Counts runs of characters between separators, which are white space and the whole `delimiter`,
// compared with case. Neighbouring separators make no empty words: "a,,b c" with "," has 3. With
// an empty delimiter white space alone separates.
int stamWordCount(const QString& text, const QString& delimiter) {
    int count = 0;
    bool inWord = false;
    for (qsizetype i = 0; i < text.size();) {
        // The delimiter has to be tested before white space. For " - " in "a - b" it is taken
        // whole and 2 words are counted; with the blank taken first, the "-" would count as a
        // third.
        if (!delimiter.isEmpty() && QStringView(text).mid(i).startsWith(delimiter)) {
            inWord = false;
            i += delimiter.size();
            continue;
        }
        if (text.at(i).isSpace()) {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            ++count;
        }
        ++i;
    }
    return count;
}

// For 0x1A2B the classes give "1A2B" (1), "00001A2B" (2) and "0000 1A2B" (3, high and low half
// apart).
QString stamHexText(quint32 value, int widthClass) {
    switch (widthClass) {
    case 1: return QString::number(value, 16).toUpper();
    case 2: return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
    case 3:
        return QStringLiteral("%1 %2")
            .arg(value >> 16, 4, 16, QLatin1Char('0'))
            .arg(value & 0xFFFF, 4, 16, QLatin1Char('0'))
            .toUpper();
    // The empty text is the sign of a bad class; the recorded EINVAL tells the reason.
    default: ToolboxState::fail(EINVAL); return QString();
    }
}

// ---- paths ----

QString stamAddBackslash(const QString& path) {
    // The result ends in exactly one "/", however many the path had: "/a//" becomes "/a/". Both ""
    // and "/" give "/", so an empty path turns into the root.
    qsizetype e = path.size();
    while (e > 0 && path.at(e - 1) == QLatin1Char('/')) --e;
    return path.left(e) + QLatin1Char('/');
}

// The folder comes without its closing slash, so "/a/b" gives "/a", while "/a" and a bare "a" both
// give an empty text.
QString stamFolderPart(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

// The answer is a refusal code: 0 for a usable name and 1 for one that cannot be used, so it must
// not be tested as a yes or no.
int stamIsValidName(const QString& name) {
    if (name.isEmpty() || name.contains(QChar(u'\0'))) return 1;
    // The limits count encoded bytes, not characters, so a name with accents reaches them sooner.
    // PATH_MAX includes the closing NUL, hence the refusal at equality.
    const QByteArray bytes = PathText::encode(name);
    if (bytes.size() >= PATH_MAX) return 1;
    const QList<QByteArray> parts = bytes.split('/');
    for (const QByteArray& part : parts) {
        if (part.size() > NAME_MAX) return 1;
    }
    // Closing slashes are dropped before the last part is judged: "a/../" is refused for its "..".
    // Earlier parts may be dots, so "a/../b" passes.
    qsizetype e = bytes.size();
    while (e > 0 && bytes.at(e - 1) == '/') --e;
    const QByteArray last = bytes.left(e).mid(bytes.left(e).lastIndexOf('/') + 1);
    return (last == "." || last == "..") ? 1 : 0;
}

// Fills five parts, of which 0 and 4 stay empty: 1 is the folder with its "/", 2 the name and 3
// the extension without its dot. "/home/a.tar.gz" gives "/home/", "a.tar" and "gz". The joined
// parts do not restore the dot.
int DxSpecParse(QStringList& parts, QString& fullName) {
    parts = QStringList(5);
    const qsizetype slash = fullName.lastIndexOf(QLatin1Char('/'));
    const QString fileName = fullName.mid(slash + 1);
    parts[1] = fullName.left(slash + 1);
    parts[2] = fileName;
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot at the very start or end splits nothing: ".profile" and "a." stay whole names.
    if (dot > 0 && dot < fileName.size() - 1) {
        // A name with nothing but dots before its last dot, such as "..x", has no extension
        // either.
        bool onlyDotsBefore = true;
        for (qsizetype i = 0; i < dot && onlyDotsBefore; ++i) onlyDotsBefore = fileName[i] == QLatin1Char('.');
        if (!onlyDotsBefore) {
            parts[2] = fileName.left(dot);
            parts[3] = fileName.mid(dot + 1);
        }
    }
    return 0;
}

// ---- files ----

namespace ToolboxFile {

// One MiB: the step of erasing, comparing and digesting, and the file size from which PairRun
// stops gathering pairs in memory.
constexpr qsizetype kBlock = 1 << 20;

using Fd = RegularFile;

// Answers 0 or an error number and leaves recording it to the caller, which is why callers wrap
// the result in fail().
inline int openRegular(const QString& path, Fd& fd, struct stat* st = nullptr) { return RegularFile::open(path, fd, st); }
// The loops below take a count smaller than `n` as the end of the file and a negative one as a
// failure with its reason in errno.
inline qsizetype readAt(int fd, char* buf, qsizetype n, qint64 offset) { return RegularFile::readAt(fd, buf, n, offset); }

// One pwrite may take fewer bytes than asked or be interrupted, so the rest is offered again until
// all is out. On false, errno still holds the reason and the caller must read it before any other
// call.
bool writeAll(int fd, const char* buf, qsizetype n, qint64 offset) {
    qsizetype done = 0;
    while (done < n) {
        const ssize_t w = ::pwrite(fd, buf + done, static_cast<size_t>(n - done), offset + done);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += w;
    }
    return true;
}

// Closing slashes are ignored, so "/usr/lib/" gives "lib". The loop leaves a lone "/" standing,
// and the root then gives an empty name.
QString lastComponent(const QString& path) {
    qsizetype e = path.size();
    while (e > 1 && path.at(e - 1) == QLatin1Char('/')) --e;
    const QString trimmed = path.left(e);
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}


}

// Looks at the entry itself: folders count, and so does a link whose target is gone. Any lstat
// failure, a forbidden folder included, reads as 0 and is not recorded.
int stamFileExists(const QString& path) {
    if (path.isEmpty()) return 0;
    struct stat st {};
    return ::lstat(PathText::encode(path).constData(), &st) == 0 ? 1 : 0;
}

// Removes the name only: a link goes while its target stays, and a file with other hard links
// lives on under them.
int stamDeleteFile(const QString& path) {
    if (path.isEmpty()) return ToolboxState::fail(ENOENT);
    if (::unlink(PathText::encode(path).constData()) != 0) return ToolboxState::fail(errno);
    return 0;
}

// Overwrites the contents with zeros in place, then truncates and removes the file. A failure part
// way leaves the file there, possibly already zeroed or empty.
int stamEraseFile(const QString& path) {
    if (path.isEmpty()) return ToolboxState::fail(ENOENT);
    const QByteArray p = PathText::encode(path);
    struct stat st {};
    if (::lstat(p.constData(), &st) != 0) return ToolboxState::fail(errno);
    // Judged before the open, so a device or FIFO is not opened when it is already seen here.
    if (!S_ISREG(st.st_mode)) return ToolboxState::fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    // The path may have been swapped since the lstat: O_NOFOLLOW refuses a link, O_NONBLOCK keeps
    // a FIFO from holding the call, and the type is read again from the descriptor.
    ToolboxFile::Fd fd(::open(p.constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (!fd) return ToolboxState::fail(errno);
    if (::fstat(fd.get(), &st) != 0) return ToolboxState::fail(errno);
    if (!S_ISREG(st.st_mode)) return ToolboxState::fail(EINVAL);
    // Hard links share one set of data, so zeroing it would destroy the contents under the other
    // names too.
    if (st.st_nlink > 1) return ToolboxState::fail(EMLINK);
    const QByteArray zeros(ToolboxFile::kBlock, '\0');
    for (qint64 at = 0; at < st.st_size; at += ToolboxFile::kBlock) {
        // The last write is cut to what remains, so the file does not grow: 2.5 MiB takes writes
        // of 1, 1 and 0.5 MiB.
        const qsizetype n = static_cast<qsizetype>(std::min<qint64>(ToolboxFile::kBlock, st.st_size - at));
        if (!ToolboxFile::writeAll(fd.get(), zeros.constData(), n, at)) return ToolboxState::fail(errno);
    }
    // The order matters: truncating first, or before the sync, would let the system drop the zeros
    // without ever writing them out.
    if (::fdatasync(fd.get()) != 0 || ::ftruncate(fd.get(), 0) != 0) return ToolboxState::fail(errno);
    // Closed by hand so that a late write error is seen; release() gives up ownership, or the
    // destructor would close the same number again.
    if (::close(fd.release()) != 0) return ToolboxState::fail(errno);
    if (::unlink(p.constData()) != 0) return ToolboxState::fail(errno);
    return 0;
}

// Copies through a temporary AtomicFile, so the target name shows the copy only after commit. Flag
// bits outside the three known ones are refused.
int stamCopyFile(const QString& source, const QString& target, int flags) {
    if ((flags & ~(StamCopyReplace | StamCopyIntoFolder | StamCopyKeepTimes)) != 0 || target.isEmpty())
        return ToolboxState::fail(EINVAL);
    ToolboxFile::Fd in;
    struct stat src {};
    if (const int err = ToolboxFile::openRegular(source, in, &src)) return ToolboxState::fail(err);
    // With StamCopyIntoFolder the target names a folder and the copy takes the source's last
    // component: "/a/x.txt" into "/b" becomes "/b/x.txt".
    const QString dest = (flags & StamCopyIntoFolder) ? stamAddBackslash(target) + ToolboxFile::lastComponent(source) : target;
    const QByteArray destName = PathText::encode(dest);
    struct stat existing {};
    const bool exists = ::lstat(destName.constData(), &existing) == 0;
    // Must stay ahead of the EEXIST test: a file copied onto itself or onto another hard link of
    // it succeeds without a write, even without the replace flag. A symbolic link to the source
    // has its own inode and does not count.
    if (exists && existing.st_dev == src.st_dev && existing.st_ino == src.st_ino) return 0;  // already there
    if (exists && !(flags & StamCopyReplace)) return ToolboxState::fail(EEXIST);

    AtomicFile out(destName, (flags & StamCopyReplace) != 0);
    // Only the nine permission bits are carried over; set-user-ID, set-group-ID and sticky bits
    // are masked off.
    out.mode(src.st_mode & 0777);
    if (flags & StamCopyKeepTimes) out.times(src.st_atim, src.st_mtim);
    // Each step runs only when the one before gave 0, so an incomplete copy never reaches commit.
    int err = out.create();
    if (err == 0) err = out.copyFrom(in.get(), src.st_size);
    if (err == 0) err = out.commit();
    return err == 0 ? 0 : ToolboxState::fail(err);
}

// Answers 0 for equal contents, the 1-based position of the first differing byte, or -1. The -1
// stands for different sizes as well as for a failure, and only a failure is recorded.
qint64 stamCompareFiles(const QString& fileA, const QString& fileB) {
    ToolboxFile::Fd a, b;
    struct stat sa {}, sb {};
    if (const int err = ToolboxFile::openRegular(fileA, a, &sa)) return ToolboxState::fail(err);
    if (const int err = ToolboxFile::openRegular(fileB, b, &sb)) return ToolboxState::fail(err);
    if (sa.st_size != sb.st_size) return -1;
    QByteArray ba(ToolboxFile::kBlock, Qt::Uninitialized), bb(ToolboxFile::kBlock, Qt::Uninitialized);
    const qint64 size = sa.st_size;
    for (qint64 at = 0;; at += ToolboxFile::kBlock) {
        // A hole in both files reads as zeros in both: skipped without reading it.
        auto dataFrom = [at, size](int fd) -> qint64 {
            // SEEK_DATA finds the next stored byte at or after `at`. Where the file system cannot
            // tell, the answer is `at` itself, which means that the block is read as usual.
            const off_t d = ::lseek(fd, at, SEEK_DATA);
            if (d >= 0) return d;
            return errno == ENXIO ? size : at;  // ENXIO: nothing but hole up to the end
        };
        const qint64 da = dataFrom(a.get());
        const qint64 db = dataFrom(b.get());
        // Skipping is allowed only where both files have a hole; a hole against data must be read,
        // since the data may or may not be zeros.
        if (da > at && db > at) {
            const qint64 next = std::min(da, db);
            if (next >= size) return 0;
            // One block is taken off because the loop adds it back. With data next at 5 MiB in one
            // file and 3 MiB in the other, `at` becomes 2 MiB and the next round reads at 3 MiB.
            at = next - ToolboxFile::kBlock;
            continue;
        }
        const qsizetype na = ToolboxFile::readAt(a.get(), ba.data(), ToolboxFile::kBlock, at);
        const qsizetype nb = ToolboxFile::readAt(b.get(), bb.data(), ToolboxFile::kBlock, at);
        if (na < 0 || nb < 0) return ToolboxState::fail(errno);
        const qsizetype n = std::min(na, nb);
        if (std::memcmp(ba.constData(), bb.constData(), static_cast<size_t>(n)) != 0) {
            // Needs no bound: memcmp has just shown a difference within the first n bytes.
            qsizetype i = 0;
            while (ba.at(i) == bb.at(i)) ++i;
            return at + i + 1;
        }
        if (na != nb) return at + n + 1;  // one of them changed size while being read
        // Both reads were equally short, so both files ended with everything equal.
        if (na < ToolboxFile::kBlock) return 0;
    }
}

int stamMakeFolder(const QString& path) {
    if (path.isEmpty()) return ToolboxState::fail(ENOENT);
    // mkpath reports only success or failure, so errno is cleared first to keep an old value from
    // being taken as its reason; EACCES stands in when none was set.
    errno = 0;
    if (!QDir().mkpath(path)) return ToolboxState::fail(errno ? errno : EACCES);
    return 0;
}

namespace ToolboxTree {
// Handed out by reference so that stamDeleteTreeRefusalHook can assign it; while it is empty,
// removeEntry asks nobody.
std::function<int(const QByteArray&)>& refusal() {
    static std::function<int(const QByteArray&)> hook;
    return hook;
}

// One delete of a tree: the file system it stays on and the first failure met.
struct Run {
    FileSystemScope scope;
    int firstError = 0;
    // Borrowed from the caller and must outlive the run. Entries are compared byte by byte with
    // the full path as built here, so they need the same spelling as the deleted root and no
    // closing slash.
    const std::vector<QByteArray>* keep = nullptr;
    bool kept(const QByteArray& path) const { return keep && std::find(keep->begin(), keep->end(), path) != keep->end(); }
    // Later failures do not replace the first. An error of 0 becomes EIO, because 0 in firstError
    // means that nothing failed.
    void failed(int err) {
        if (firstError == 0) firstError = err ? err : EIO;
    }
};

// unlinkat after the tests' refusal hook had its say; the errno value of a failure, else 0.
int removeEntry(int dirFd, const QByteArray& path, const char* name, int flags) {
    // `path` serves the hook alone; the removal goes by `name` inside `dirFd`. A non-zero answer
    // of the hook is returned as the error, and nothing is removed.
    if (refusal()) {
        if (const int err = refusal()(path)) return err;
    }
    return ::unlinkat(dirFd, name, flags) == 0 ? 0 : errno;
}

// Empties the open folder `dir` (at `path`, ending in "/") entry by entry relative to it, so a
// renamed or linked parent can never lead the delete out of the tree. Links are removed as
// entries; a folder on another device or at a mount point is never entered and stays. Goes on
// past a failure; true when the folder is empty afterwards.
bool emptyFolder(DirReader& dir, const QByteArray& path, Run& run) {
    // The listing is read completely before anything is deleted, so removals cannot disturb it;
    // entries point into `names` by offset. One descriptor and one listing stay alive for each
    // level of nesting.
    std::vector<char> names;
    std::vector<DirReader::Entry> entries;
    bool empty = true;
    // A listing that broke off counts as a failure, but the entries already read are still
    // deleted.
    if (!dir.readAll(names, entries)) {
        run.failed(errno);
        empty = false;
    }
    for (const DirReader::Entry& e : entries) {
        const char* name = names.data() + e.nameOffset;
        const QByteArray full = path + QByteArray(name, e.nameLength);
        struct statx st {};
        if (!dir.statAt(name, STATX_TYPE | STATX_INO, st)) {
            if (errno == ENOENT) continue;  // gone already
            run.failed(errno);
            empty = false;
            continue;
        }
        if (S_ISDIR(st.stx_mode)) {
            // A kept folder is left without a recorded failure; `empty` turns false so that none
            // of the folders above it is removed.
            if (run.kept(full)) {
                empty = false;
                continue;
            }
            // Tested before opening, so a folder outside the run's file system is not entered; it
            // is reported as EXDEV.
            if (!run.scope.holds(st)) {
                run.failed(EXDEV);
                empty = false;
                continue;
            }
            DirReader sub = DirReader::openAt(dir.fd(), name);
            quint64 device = 0, inode = 0;
            quint32 major = 0, minor = 0;
            if (!sub.isOpen() || !sub.identity(device, inode, major, minor) || inode != st.stx_ino ||
                device != FileSystemScope::deviceOf(st)) {
                // Not the folder just looked at (replaced meanwhile): it is not entered.
                run.failed(sub.isOpen() ? ESTALE : DirReader::lastError());
                empty = false;
                continue;
            }
            // The path gets its closing slash here because the callee joins names directly to it.
            const bool subEmpty = emptyFolder(sub, full + '/', run);
            sub.close();
            if (!subEmpty) {
                empty = false;
                continue;
            }
            // Reached only when the subfolder reported itself empty.
            if (const int err = removeEntry(dir.fd(), full, name, AT_REMOVEDIR)) {
                run.failed(err);
                empty = false;
            }
        } else if (const int err = removeEntry(dir.fd(), full, name, 0)) {
            if (err == ENOENT) continue;
            run.failed(err);
            empty = false;
        }
    }
    return empty;
}
}

// Serves tests; an empty function turns the refusals off again.
void stamDeleteTreeRefusalHook(std::function<int(const QByteArray& path)> hook) { ToolboxTree::refusal() = std::move(hook); }

int stamDeleteTree(const QString& path) { return stamDeleteTree(path, {}); }

int stamDeleteTree(const QString& path, const std::vector<QByteArray>& keep) {
    if (path.isEmpty()) return ToolboxState::fail(ENOENT);
    // Closing slashes go first: "link/" would be resolved to the folder behind the link, and
    // entries of `keep` carry none. The size test leaves "/" as it is.
    QByteArray p = PathText::encode(path);
    while (p.size() > 1 && p.endsWith('/')) p.chop(1);
    // When the root of the delete is itself kept, nothing is touched and the call succeeds.
    if (std::find(keep.begin(), keep.end(), p) != keep.end()) return 0;
    struct statx st {};
    if (::statx(AT_FDCWD, p.constData(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE | STATX_INO, &st) != 0)
        return errno == ENOENT ? 0 : ToolboxState::fail(errno);
    // Splits the path into parent and name: "a" gives "." and "a", "/a" gives "/" and "a", "/x/a"
    // gives "/x" and "a".
    const qsizetype slash = p.lastIndexOf('/');
    const QByteArray parent = slash < 0 ? QByteArray(".") : (slash == 0 ? QByteArray("/") : p.left(slash));
    const QByteArray base = slash < 0 ? p : p.mid(slash + 1);
    // Entries go relative to the parent's descriptor, as every other entry of the tree does.
    DirReader up = DirReader::open(parent, true);
    if (!up.isOpen()) return ToolboxState::fail(DirReader::lastError());
    // A file, or a link to anything, is removed as a single entry; one that vanished meanwhile
    // counts as deleted.
    if (!S_ISDIR(st.stx_mode)) {
        if (const int err = ToolboxTree::removeEntry(up.fd(), p, base.constData(), 0))
            return err == ENOENT ? 0 : ToolboxState::fail(err);
        return 0;
    }
    // The root folder and a mount point are refused before any of their contents are touched.
    if (FileSystemScope::isMountRoot(st) || p == "/") return ToolboxState::fail(EXDEV);
    ToolboxTree::Run run;
    run.scope = FileSystemScope(FileSystemScope::deviceOf(st), FileSystemScope::MountRoots::Beyond);
    run.keep = &keep;
    DirReader dir = DirReader::openAt(up.fd(), base.constData());
    quint64 device = 0, inode = 0;
    quint32 major = 0, minor = 0;
    if (!dir.isOpen()) return ToolboxState::fail(DirReader::lastError());
    // Device and inode must match the earlier statx; otherwise another folder has taken the name
    // since, and it is not emptied.
    if (!dir.identity(device, inode, major, minor) || inode != st.stx_ino || device != FileSystemScope::deviceOf(st))
        return ToolboxState::fail(ESTALE);
    const bool empty = ToolboxTree::emptyFolder(dir, p + '/', run);
    dir.close();
    // Only a kept folder below leaves it without a failure.
    if (!empty) return run.firstError ? ToolboxState::fail(run.firstError) : 0;
    // Reached only with an empty tree, and done last, as a folder with entries cannot be removed.
    if (const int err = ToolboxTree::removeEntry(up.fd(), p, base.constData(), AT_REMOVEDIR)) return ToolboxState::fail(err);
    return 0;
}

int stamFileInfo(const QString& path, FileInfoRecord& record) {
    // Reset first, so after a failure the caller holds defaults and no facts of an earlier file.
    record = FileInfoRecord();
    const FileStat::Facts facts = FileStat::lookup(path);
    if (!facts.exists) {
        // The lookup tells only that there is nothing, so lstat is asked for the reason. Should it
        // succeed now, the failure is recorded as EIO.
        struct stat st {};
        const int err = path.isEmpty() ? ENOENT : (::lstat(PathText::encode(path).constData(), &st) != 0 ? errno : EIO);
        return ToolboxState::fail(err);
    }
    record.name = ToolboxFile::lastComponent(path);
    record.size = facts.size;
    record.attributes = facts.attributes;
    record.creationTime = facts.creationTime;
    record.lastWriteTime = facts.lastWriteTime;
    record.lastAccessTime = facts.lastAccessTime;
    return 0;
}

// Both values at zero stand for "no time" and give day 0 instead of the day number of the Unix
// epoch.
double stamFileTimeToDate(qint64 seconds, qint64 nanoseconds) {
    if (seconds == 0 && nanoseconds == 0) return 0;
    return DayCount::fromUnixSeconds(seconds, nanoseconds);
}

namespace ToolboxPe {
// Little-endian reads inside the file; false past its end.
struct Reader {
    // Borrowed; the caller keeps the file open and closes it.
    int fd;
    bool u16(qint64 at, quint32& v) const {
        unsigned char b[2];
        // A short read counts as failure, so a truncated file ends the parse without using
        // half-filled bytes.
        if (at < 0 || ToolboxFile::readAt(fd, reinterpret_cast<char*>(b), 2, at) != 2) return false;
        v = b[0] | (quint32(b[1]) << 8);
        return true;
    }
    bool u32(qint64 at, quint32& v) const {
        unsigned char b[4];
        if (at < 0 || ToolboxFile::readAt(fd, reinterpret_cast<char*>(b), 4, at) != 4) return false;
        v = b[0] | (quint32(b[1]) << 8) | (quint32(b[2]) << 16) | (quint32(b[3]) << 24);
        return true;
    }
};

// The offset field of a resource directory's entry: the one with `id`, or the first entry when
// `id` is negative; false when there is none.
bool entryOf(const Reader& r, qint64 dir, qint64 id, quint32& offset) {
    // Entries with a string name come first, then those with a number, 8 bytes each from offset
    // 16. A search by number can therefore start behind the named ones.
    quint32 named = 0, ids = 0;
    if (!r.u16(dir + 12, named) || !r.u16(dir + 14, ids)) return false;
    // The cap bounds the reads when a damaged file claims up to 131070 entries.
    const quint32 total = std::min<quint32>(named + ids, 4096);
    for (quint32 i = id < 0 ? 0 : named; i < total; ++i) {
        quint32 name = 0;
        if (!r.u32(dir + 16 + 8 * qint64(i), name) || !r.u32(dir + 20 + 8 * qint64(i), offset)) return false;
        // The top bit marks a string name, so such an entry never matches a number.
        if (id < 0 || (!(name & 0x80000000u) && name == quint32(id))) return true;
    }
    return false;
}

// The size of the version resource (type 16) of a PE file; 0 when it has none.
qint64 versionSize(int fd) {
    // Walks headers, section table and resource directories by offsets taken from the file itself.
    // A mismatch or a read past the end gives 0, the same answer as for a file without version
    // data.
    const Reader r{fd};
    quint32 mz = 0, peAt = 0, sig = 0, sections = 0, optSize = 0, magic = 0;
    if (!r.u16(0, mz) || mz != 0x5A4D || !r.u32(0x3C, peAt) || !r.u32(peAt, sig) || sig != 0x4550) return 0;
    if (!r.u16(peAt + 6, sections) || !r.u16(peAt + 20, optSize)) return 0;
    // The optional header begins after the 4-byte signature and the 20-byte file header.
    const qint64 opt = qint64(peAt) + 24;
    if (!r.u16(opt, magic) || (magic != 0x10B && magic != 0x20B)) return 0;
    // The directory count sits 16 bytes further on in the 64-bit form (0x20B) than in the 32-bit
    // one.
    const qint64 countAt = opt + (magic == 0x10B ? 92 : 108);
    quint32 dirCount = 0, resRva = 0;
    // Directories take 8 bytes each, so the third, the resources, lies 16 bytes after the first;
    // with fewer than three there is none.
    if (!r.u32(countAt, dirCount) || dirCount < 3 || !r.u32(countAt + 4 + 16, resRva) || resRva == 0) return 0;
    // The file offset of the resource section's start.
    qint64 root = -1;
    for (quint32 s = 0; s < std::min<quint32>(sections, 96) && root < 0; ++s) {
        const qint64 h = opt + optSize + 40 * qint64(s);
        quint32 vsize = 0, va = 0, rawSize = 0, rawAt = 0;
        if (!r.u32(h + 8, vsize) || !r.u32(h + 12, va) || !r.u32(h + 16, rawSize) || !r.u32(h + 20, rawAt)) return 0;
        // Turns a memory address into a file offset: with va 0x5000, rawAt 0x3000 and resRva
        // 0x5010, root is 0x3010. The first test keeps the unsigned subtraction from wrapping.
        if (resRva >= va && resRva - va < rawSize) root = qint64(rawAt) + (resRva - va);
    }
    if (root < 0) return 0;
    quint32 type = 0, name = 0, lang = 0, size = 0;
    // Three levels follow: type, name, language. The top bit marks a subdirectory, so it must be
    // set on the first two and clear on the third, which leads to the data record. Offsets count
    // from the root of the resources.
    if (!entryOf(r, root, 16, type) || !(type & 0x80000000u)) return 0;
    if (!entryOf(r, root + (type & 0x7FFFFFFF), -1, name) || !(name & 0x80000000u)) return 0;
    if (!entryOf(r, root + (name & 0x7FFFFFFF), -1, lang) || (lang & 0x80000000u)) return 0;
    // The record's second field holds the size; its first, the data's address, is not needed.
    if (!r.u32(root + lang + 4, size)) return 0;
    return size;
}
}

qint64 stamVersionInfoSize(const QString& path) {
    ToolboxFile::Fd fd;
    // -1 means that the file could not be opened; a file without version data answers 0.
    if (const int err = ToolboxFile::openRegular(path, fd)) return ToolboxState::fail(err);
    return ToolboxPe::versionSize(fd.get());
}

namespace ToolboxText {
// The length of the valid UTF-8 sequence of two or more bytes at p (0 when there is none); a
// sequence cut off by the end of the sample counts when `cut` says the file goes on.
int utf8Length(const unsigned char* p, qsizetype left, bool cut) {
    // The first byte fixes the length and the range of the second. The narrowed ranges shut out
    // overlong forms (after E0 and F0), surrogates (after ED) and values above U+10FFFF (after
    // F4).
    const unsigned char c = p[0];
    int n = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    for (int k = 1; k < n; ++k) {
        // The bytes present were valid so far, so all of them count: E2 82 at the end of a cut
        // sample gives 2, while at the true end of a file it gives 0.
        if (k >= left) return cut ? static_cast<int>(left) : 0;
        const unsigned char b = p[k];
        // Only the second byte has the narrowed range; later ones may be anything from 80 to BF.
        if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return 0;
    }
    return n;
}

}

int stamTextScore(const QString& path) {
    // The score is the percentage of text bytes among the first 4096, from 0 to 100; -1 reports a
    // failure.
    if (path.isEmpty()) return ToolboxState::fail(ENOENT);
    // FIFOs, sockets and devices are never opened: they score 0.
    struct stat before {};
    if (::stat(PathText::encode(path).constData(), &before) == 0 && !S_ISREG(before.st_mode) && !S_ISDIR(before.st_mode))
        return 0;
    ToolboxFile::Fd fd;
    struct stat st {};
    // EINVAL counts as "not a regular file", which the earlier stat can miss when the path changes
    // in between.
    if (const int err = ToolboxFile::openRegular(path, fd, &st)) return err == EINVAL ? 0 : ToolboxState::fail(err);
    constexpr qsizetype kSample = 4096;
    QByteArray sample(kSample, Qt::Uninitialized);
    const qsizetype n = ToolboxFile::readAt(fd.get(), sample.data(), kSample, 0);
    if (n < 0) return ToolboxState::fail(errno);
    // An empty file scores 0, which also avoids a division by zero below.
    if (n == 0) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(sample.constData());
    // A multi-byte character cut by the end of the sample counts when the file goes on.
    const bool cut = st.st_size > n;
    qsizetype text = 0;
    for (qsizetype i = 0; i < n;) {
        if (p[i] < 0x80) {
            // Among the ASCII control characters only tab, carriage return and line feed count as
            // text; the others, NUL included, lower the score.
            if ((p[i] >= 0x20 && p[i] < 0x7F) || p[i] == '\t' || p[i] == '\r' || p[i] == '\n') ++text;
            ++i;
        } else if (const int len = ToolboxText::utf8Length(p + i, n - i, cut)) {
            text += len;
            i += len;
        } else {
            ++i;
        }
    }
    // Cut, not rounded: 4095 text bytes of 4096 give 99, so 100 means that the whole sample is
    // text.
    return static_cast<int>(text * 100 / n);
}

// Positions count from 1; 0 means that the text is not there and -1 that the file could not be
// read. A non-zero `flags` ignores the case of ASCII letters.
qint64 stamFindTextInFile(const QString& path, const QString& text, qint64 start, int flags) {
    int err = 0;
    const qint64 at = TextMatcher::findInFile(path, text, start, flags != 0, err);
    if (err != 0) return ToolboxState::fail(err);
    return at;
}

namespace ToolboxDetail {
// Reads at most `bytes` from the start of the file. A shorter file is no error, so the caller must
// look at `*got`, which is set only on success.
int readFileInto(char* data, qsizetype bytes, const QString& path, qsizetype* got) {
    ToolboxFile::Fd fd;
    if (const int err = ToolboxFile::openRegular(path, fd)) return ToolboxState::fail(err);
    const qsizetype n = ToolboxFile::readAt(fd.get(), data, bytes, 0);
    if (n < 0) return ToolboxState::fail(errno);
    *got = n;
    return 0;
}
}

int DxMatchingFiles(const QString& specification, quint32 attributeMask) {
    const qsizetype slash = specification.lastIndexOf(QLatin1Char('/'));
    // "*.txt" is looked up in "." and "/x*" in "/"; otherwise the folder is what stands before the
    // last slash.
    const QString folder = slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : specification.left(slash));
    const QString pattern = slash < 0 ? specification : specification.mid(slash + 1);
    QDir dir(folder);
    if (!dir.exists()) return ToolboxState::fail(ENOENT);
    if (!dir.isReadable()) return ToolboxState::fail(EACCES);
    // The pattern must match the whole name, without regard to case. An empty one, as in "dir/",
    // stands for "*".
    const QRegularExpression whole(
        QRegularExpression::wildcardToRegularExpression(pattern.isEmpty() ? QStringLiteral("*") : pattern),
        QRegularExpression::CaseInsensitiveOption);
    // Bits a find-first search only lists when the mask asks for them.
    constexpr quint32 kMaskedBits = FileStat::Hidden | FileStat::System | FileStat::Directory;
    const QStringList names = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    int count = 0;
    for (const QString& name : names) {
        if (!whole.match(name).hasMatch()) continue;
        const FileStat::Facts facts = FileStat::lookup(dir.filePath(name));
        if (!facts.exists) continue;
        // Every masked bit an entry carries must be asked for: a hidden folder counts only when
        // the mask holds both Hidden and Directory.
        if ((facts.attributes & kMaskedBits & ~attributeMask) != 0) continue;
        ++count;
    }
    return count;
}

// ---- archives ----

// The archive routines answer through the program's zip engine and cabinet reader.

bool stamIsZipFile(const QString& path) { return ZipEngine::isZipContent(path); }

bool stamIsCabFile(const QString& path) { return CabinetReader::isCabinetContent(path); }

namespace ToolboxArchive {
// The listing record of each member of a zip archive or cabinet.
template <typename Members>
void toRecords(const Members& from, std::vector<FileInfoRecord>& members) {
    // A template because zip and cabinet members share these four field names without sharing a
    // type. The other fields of the record keep their defaults.
    members.reserve(from.size());
    for (const auto& m : from) {
        FileInfoRecord r;
        r.name = m.name;
        r.size = m.size;
        r.attributes = m.attributes;
        r.lastWriteTime = m.lastWriteTime;
        members.push_back(std::move(r));
    }
}
}  // namespace ToolboxArchive

// Answers the number of members, or -1. The list is cleared before the open, so a failure leaves
// it empty, and the engine's own message is recorded beside the code.
int stamListZip(const QString& path, std::vector<FileInfoRecord>& members) {
    members.clear();
    ZipEngine engine;
    if (const int err = engine.open(path)) return ToolboxState::fail(err, engine.errorText());
    ToolboxArchive::toRecords(engine.members(), members);
    return static_cast<int>(members.size());
}

int stamListCab(const QString& path, std::vector<FileInfoRecord>& members) {
    members.clear();
    CabinetReader reader;
    if (const int err = reader.open(path)) return ToolboxState::fail(err, reader.errorText());
    ToolboxArchive::toRecords(reader.members(), members);
    // Gives the index of the last member, not the count as stamListZip does: three members answer
    // 2. An empty cabinet gives -1 without a recorded error.
    return static_cast<int>(members.size()) - 1;
}

// ---- shortcuts ----

namespace ToolboxLink {

// A regular file above 64 KiB is not taken for a shortcut and is refused before it is read; the
// constant is also the size of the read buffer.
constexpr qint64 kMaxEntrySize = 64 * 1024;

// The defaults mark a failure for both callers, so "return {}" after fail() is enough. In `test`,
// 1 means that the target exists, 2 that it is missing, 4 that there is nothing local to look up,
// and 0 that there is no usable shortcut.
struct Inspection {
    int read = -1;  // stamReadShortcut's answer
    int test = -1;  // stamTestShortcut's answer
};

// 1 when the path names something (through links), 2 when it does not, -1 when that cannot be
// told.
int targetState(const QString& path) {
    struct stat st {};
    if (::stat(PathText::encode(path).constData(), &st) == 0) return 1;
    if (errno == ENOENT || errno == ENOTDIR) return 2;
    return ToolboxState::fail(errno);
}

// Reading such a file fails, while testing it gives the regular answer 0.
Inspection notShortcut() {
    ToolboxState::fail(EINVAL, QStringLiteral("The file is not a shortcut."));
    return Inspection{-1, 0};
}

// A Windows shell link: its target is a Windows path. A "/" target is looked up as it stands;
// a drive or UNC target is found only when the link's relative path resolves from its folder.
Inspection fromShellLink(const QString& path, const ShellLink& link, LinkRecord& rec) {
    if (link.status != ShellLink::Status::Ok) {
        ToolboxState::fail(EINVAL, QStringLiteral("The shortcut is damaged."));
        return Inspection{-1, 0};
    }
    rec.description = link.description;
    // The two paths prefer opposite sources: the target takes the network path and the short path
    // the local one, each falling back to the other.
    rec.targetPath = link.networkPath.isEmpty() ? link.localPath : link.networkPath;
    rec.shortPath = link.localPath.isEmpty() ? link.networkPath : link.localPath;
    rec.startDir = link.workingDir;
    rec.arguments = link.arguments;
    rec.iconFile = link.iconLocation;
    rec.iconIndex = link.iconIndex;
    rec.showCommand = qint16(link.showCommand);
    rec.hotKey = link.hotKey;
    rec.pidl = link.idListSize;
    rec.driveType = qint32(link.driveType);
    // With neither a target nor a relative path there is nothing to look up, which is an answer
    // and not an error.
    if (rec.targetPath.isEmpty() && link.relativePath.isEmpty()) return {1, 4};
    if (rec.targetPath.startsWith(QLatin1Char('/'))) return {0, targetState(rec.targetPath)};
    if (!link.relativePath.isEmpty()) {
        // The relative path uses backslashes and starts at the folder holding the link: "..\x.txt"
        // in "/home/u/l.lnk" leads to "/home/x.txt".
        QString relative = link.relativePath;
        relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString resolved = QDir::cleanPath(QFileInfo(path).absolutePath() + QLatin1Char('/') + relative);
        struct stat st {};
        if (::lstat(PathText::encode(resolved).constData(), &st) == 0) return {0, 1};
    }
    return {0, 2};
}

// Serves reading and testing alike, so the two cannot disagree on a file. Forms are tried in this
// order: symbolic link, shell link, PIF, desktop entry.
Inspection inspect(const QString& path, LinkRecord& rec) {
    rec = LinkRecord();
    if (path.isEmpty()) {
        ToolboxState::fail(ENOENT);
        return {};
    }
    const QByteArray p = PathText::encode(path);
    struct stat st {};
    // lstat, because a symbolic link is itself a shortcut here and must not be followed yet.
    if (::lstat(p.constData(), &st) != 0) {
        ToolboxState::fail(errno);
        return {};
    }
    if (S_ISLNK(st.st_mode)) {
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(p.constData(), target.data(), static_cast<size_t>(target.size()));
        if (n < 0) {
            ToolboxState::fail(errno);
            return {};
        }
        // readlink adds no closing NUL, so its count alone tells where the target ends.
        target.truncate(n);
        const QString t = PathText::decode(target);
        // A relative target starts at the link's folder: "../x" in "/home/u" becomes "/home/x".
        rec.targetPath = QDir::cleanPath(t.startsWith(QLatin1Char('/')) ? t : QFileInfo(path).absolutePath() + QLatin1Char('/') + t);
        rec.shortPath = rec.targetPath;
        struct stat ts {};
        // Asked through the link, not the cleaned text, so the kernel resolves the whole chain. A
        // loop tests as 0 and a missing target as 2; in each case the link itself was read, hence
        // the first 0.
        if (::stat(p.constData(), &ts) == 0) return {0, 1};
        if (errno == ELOOP) return {0, 0};
        if (errno == ENOENT || errno == ENOTDIR) return {0, 2};
        ToolboxState::fail(errno);
        return {0, -1};
    }
    if (!S_ISREG(st.st_mode) || st.st_size > kMaxEntrySize) return notShortcut();
    ToolboxFile::Fd fd;
    if (const int err = ToolboxFile::openRegular(path, fd)) {
        ToolboxState::fail(err);
        return {};
    }
    QByteArray text(kMaxEntrySize, Qt::Uninitialized);
    const qsizetype n = ToolboxFile::readAt(fd.get(), text.data(), kMaxEntrySize, 0);
    if (n < 0) {
        ToolboxState::fail(errno);
        return {};
    }
    text.truncate(n);
    // The binary forms are recognised by content before the bytes are searched as a desktop
    // entry's text.
    if (ShellLink::looksLikeLink(text)) return fromShellLink(path, ShellLink::parse(text), rec);
    if (const PifFile pif = PifFile::parse(text); pif.valid) {
        rec.description = pif.title;
        rec.targetPath = pif.program;
        rec.shortPath = pif.program;
        rec.startDir = pif.workingDir;
        rec.arguments = pif.parameters;
        if (rec.targetPath.startsWith(QLatin1Char('/'))) return {0, targetState(rec.targetPath)};
        return {0, rec.targetPath.isEmpty() ? 0 : 2};  // a DOS path names nothing here
    }
    const QString group = QStringLiteral("Desktop Entry");
    auto value = [&](const char* key) {
        return DesktopEntry::unescapeValue(DesktopApps::entryValue(text, group, QLatin1String(key))).trimmed();
    };
    const QString type = value("Type");
    if (type == QLatin1String("Application")) {
        // The first word is the program and the rest its arguments; an entry without a program is
        // no shortcut.
        const QStringList args = DesktopEntry::expandExec(value("Exec"), QString());
        if (args.isEmpty() || args.first().isEmpty()) return notShortcut();
        rec.targetPath = DesktopEntry::resolveProgram(args.first());
        rec.shortPath = rec.targetPath;
        rec.arguments = args.mid(1).join(QLatin1Char(' '));
        rec.startDir = value("Path");
        rec.description = value("Comment");
        rec.iconFile = value("Icon");
        rec.showCommand = 1;
        const QFileInfo program(rec.targetPath);
        // The absolute test comes first, as a program left as a bare name would otherwise be
        // looked up in the current folder.
        return {0, program.isAbsolute() && program.isFile() && program.isExecutable() ? 1 : 2};
    }
    if (type == QLatin1String("Link")) {
        const QString url = value("URL");
        if (url.isEmpty()) return notShortcut();
        rec.description = value("Comment");
        rec.iconFile = value("Icon");
        rec.showCommand = 1;
        const QUrl u(url);
        // Both a plain "/" path and a file URL name something local. Any other address, such as a
        // web page, is stored as it is and answered with 1 and 4, without a lookup.
        const QString local = url.startsWith(QLatin1Char('/')) ? url : (u.isLocalFile() ? u.toLocalFile() : QString());
        if (local.isEmpty()) {
            rec.targetPath = url;
            rec.shortPath = url;
            return {1, 4};
        }
        rec.targetPath = QDir::cleanPath(local);
        rec.shortPath = rec.targetPath;
        return {0, targetState(rec.targetPath)};
    }
    return notShortcut();
}
}

int stamReadShortcut(const QString& path, LinkRecord& record) { return ToolboxLink::inspect(path, record).read; }

int stamTestShortcut(const QString& path) {
    // The test needs no details, so they go into a record that is thrown away.
    LinkRecord scratch;
    return ToolboxLink::inspect(path, scratch).test;
}

// ---- digests ----

namespace ToolboxDigest {

// One MD5 computation, released when it goes out of scope.
class Md5 {
public:
    // m_ok remembers the first failed step; after it add() does nothing and hex() records the
    // failure, so callers may check at the end only.
    Md5() : m_ctx(EVP_MD_CTX_new()) { m_ok = m_ctx && EVP_DigestInit_ex(m_ctx, method(), nullptr) == 1; }
    ~Md5() { EVP_MD_CTX_free(m_ctx); }
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;
    bool add(const char* data, qsizetype n) { return m_ok && (n == 0 || EVP_DigestUpdate(m_ctx, data, static_cast<size_t>(n)) == 1); }
    // Takes over the state of `other`: what it has digested so far.
    void copyFrom(const Md5& other) { m_ok = other.m_ok && EVP_MD_CTX_copy_ex(m_ctx, other.m_ctx) == 1; }
    // The lower-case hexadecimal digest; empty when the library failed.
    QString hex() {
        // Finishing ends the computation: call it once and last, as the context takes no more data
        // afterwards.
        unsigned char md[EVP_MAX_MD_SIZE];
        unsigned int len = 0;
        if (!m_ok || EVP_DigestFinal_ex(m_ctx, md, &len) != 1) {
            ToolboxState::fail(EIO, QStringLiteral("the MD5 digest is not available"));
            return QString();
        }
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(md), static_cast<qsizetype>(len)).toHex());
    }

private:
    // Fetched once: an implicit fetch on every start takes the library's global locks, which
    // the digest workers then wait on.
    static const EVP_MD* method() {
        // Kept for the life of the program and set up once even when several threads arrive
        // together; EVP_md5 serves when the fetch fails.
        static EVP_MD* const fetched = EVP_MD_fetch(nullptr, "MD5", nullptr);
        return fetched ? fetched : EVP_md5();
    }
    EVP_MD_CTX* m_ctx;
    bool m_ok = false;
};
}

namespace ToolboxDigest {
// The digest of an open file of `size` bytes (as seen at its opening) from its start, asking
// `betweenBlocks` after each block whether to stop; empty when a read fails or it stopped.
QString ofOpen(int fd, qint64 size, const std::function<bool()>& betweenBlocks) {
    if (size > ToolboxFile::kBlock) ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    Md5 md5;
    // A small file takes a buffer of its size (one more byte tells its end): a block for each
    // of many small files costs more than reading them.
    const qsizetype block = static_cast<qsizetype>(std::min<qint64>(ToolboxFile::kBlock, std::max<qint64>(size, 0) + 1));
    QByteArray buf(block, Qt::Uninitialized);
    // A read shorter than the block marks the end. A 10-byte file has a block of 11 and is done in
    // one read; a 2 MiB file ends with a third read of 0 bytes.
    for (qint64 at = 0;; at += block) {
        const qsizetype n = ToolboxFile::readAt(fd, buf.data(), block, at);
        if (n < 0) {
            ToolboxState::fail(errno);
            return QString();
        }
        if (!md5.add(buf.constData(), n)) break;
        if (n < block) break;
        // Asked only after a full block, so a small file normally never asks. A stop returns an
        // empty text without recording an error, which sets it apart from a failed read.
        if (betweenBlocks && betweenBlocks()) return QString();
    }
    return md5.hex();
}

// Both files of a pair, opened (or not: `opened` false) with their facts at the opening.
struct OpenPair {
    // Closed with the pair, so it must outlive the reading.
    ToolboxFile::Fd fd[2];
    struct stat st[2] {};
    bool opened[2] = {false, false};
    bool sameSize() const { return opened[0] && opened[1] && st[0].st_size == st[1].st_size; }
};

// The digests of an open pair, read side by side while both agree.
PairDigests ofOpenPair(const OpenPair& pair, bool digestSame) {
    // One side alone, or two files of different sizes, shares nothing.
    if (!pair.sameSize()) {
        PairDigests out;
        // A side that was not opened keeps an empty digest.
        for (int k = 0; k < 2; ++k)
            if (pair.opened[k]) out.md5[k] = ofOpen(pair.fd[k].get(), pair.st[k].st_size, {});
        return out;
    }
    const qsizetype block = static_cast<qsizetype>(std::min<qint64>(ToolboxFile::kBlock, std::max<qint64>(pair.st[0].st_size, 0) + 1));
    QByteArray buf[2] = {QByteArray(block, Qt::Uninitialized), QByteArray(block, Qt::Uninitialized)};
    // While the files agree, only md5[0] is fed. The second takes over its state at the first
    // difference, so a shared beginning is digested once.
    Md5 md5[2];
    bool same = true;  // md5[0] stands for both
    // Without digestSame nothing is digested until a difference shows, since equal files may then
    // go without a digest.
    bool digesting = digestSame;
    bool prefixLost = false;  // the first file failed when read again: the second is read alone
    bool ended[2] = {false, false};
    bool failed[2] = {false, false};
    for (qint64 at = 0; !(ended[0] && ended[1]); at += block) {
        qsizetype n[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            if (ended[k]) continue;
            n[k] = ToolboxFile::readAt(pair.fd[k].get(), buf[k].data(), block, at);
            // A failed read counts as no bytes and ends `same`; the other file is still read to
            // its end.
            if (n[k] < 0) failed[k] = true, n[k] = 0;
        }
        // The counts are compared before the bytes, so memcmp covers only what both reads
        // delivered.
        if (same && (failed[0] || failed[1] || n[0] != n[1] || std::memcmp(buf[0].constData(), buf[1].constData(), static_cast<size_t>(n[0])) != 0)) {
            same = false;
            if (!digesting) {
                // The bytes before this block were the same in both: digested once, from the first.
                digesting = true;
                QByteArray earlier(block, Qt::Uninitialized);
                // Goes over the equal part again, up to `at`: when the third block differs, blocks
                // one and two are read here and the third is added below for each side.
                for (qint64 from = 0; from < at; from += block) {
                    const qsizetype got = ToolboxFile::readAt(pair.fd[0].get(), earlier.data(), std::min<qint64>(block, at - from), from);
                    if (got < 0) prefixLost = true;
                    else md5[0].add(earlier.constData(), got);
                }
            }
            // Has to happen before this block is added, while the state still covers exactly the
            // bytes both files share.
            md5[1].copyFrom(md5[0]);
        }
        for (int k = 0; k < (same ? 1 : 2); ++k) {
            if (ended[k]) continue;
            if (!failed[k] && digesting) md5[k].add(buf[k].constData(), n[k]);
            if (failed[k] || n[k] < block) ended[k] = true;
        }
        // The second file was compared but not handled on its own, so it ends together with the
        // first.
        if (same) ended[1] = ended[0];
    }
    PairDigests out;
    out.same = same;
    // Still not digesting means equal to the end with digestSame off: `same` is the whole answer
    // and both texts stay empty.
    if (!digesting) return out;
    // With the prefix lost, neither state covers its file from the start: the first side gives an
    // empty text, and the second is read again alone.
    out.md5[0] = failed[0] || prefixLost ? QString() : md5[0].hex();
    out.md5[1] = failed[1]    ? QString()
                 : prefixLost ? ofOpen(pair.fd[1].get(), pair.st[1].st_size, {})
                 : same       ? out.md5[0]
                              : md5[1].hex();
    return out;
}

// Opens the pair's two files by their paths.
void openByPath(OpenPair& pair, const QString& pathA, const QString& pathB) {
    // A file that cannot be opened is only marked as such; it ends up as an empty digest and does
    // not stop the other.
    const QString* paths[2] = {&pathA, &pathB};
    for (int k = 0; k < 2; ++k) pair.opened[k] = ToolboxFile::openRegular(*paths[k], pair.fd[k], &pair.st[k]) == 0;
}

// Pairs of small files of one size are read whole into one buffer and their digests made
// together (Md5Lanes) once about a block of bytes waits; the others are read as ofOpenPair
// reads. Pair p's files are opened by `open(p, pair)`.
class PairRun {
public:
    // One result slot per pair from the start, so results can be filled in any order.
    PairRun(size_t count, bool digestSame) : m_out(count), m_digestSame(digestSame) {}

    void add(size_t p, OpenPair& pair) {
        // An unopened side or unequal sizes are given the block size, which sends the pair to
        // ofOpenPair with the large files.
        const qint64 size = pair.sameSize() ? pair.st[0].st_size : ToolboxFile::kBlock;
        if (size >= ToolboxFile::kBlock) {
            m_out[p] = ofOpenPair(pair, m_digestSame);
            return;
        }
        // One more byte than the size tells the end, as when read by blocks; a file that has
        // grown since its opening is read by blocks.
        const qsizetype block = static_cast<qsizetype>(size) + 1;
        // Comes before room() because digesting frees the buffer for reuse and sets m_used back to
        // 0.
        if (m_used + 2 * block > kHold) digestHeld();
        room(2 * block);
        char* at[2] = {m_bytes.get() + m_used, m_bytes.get() + m_used + block};
        qsizetype n[2];
        for (int k = 0; k < 2; ++k) {
            n[k] = ToolboxFile::readAt(pair.fd[k].get(), at[k], block, 0);
            // m_used has not moved yet, so the bytes read so far are simply overwritten by the
            // next pair.
            if (n[k] < 0 || n[k] == block) {
                m_out[p] = ofOpenPair(pair, m_digestSame);
                return;
            }
        }
        m_used += 2 * block;
        m_out[p].same = n[0] == n[1] && std::memcmp(at[0], at[1], static_cast<size_t>(n[0])) == 0;
        // Equal files need one digest or, with digestSame off, none; different ones need two.
        const int digests = m_out[p].same ? (m_digestSame ? 1 : 0) : 2;
        for (int k = 0; k < digests; ++k) {
            m_held.emplace_back(at[k], n[k]);
            m_serves.emplace_back(p, m_out[p].same ? 2 : k);
        }
    }

    std::vector<PairDigests> take() {
        // Digests what still waits, then gives the results away, so it is the last call on a run.
        digestHeld();
        return std::move(m_out);
    }

private:
    // Room for about a block of bytes, and for any one pair under the block.
    static constexpr qsizetype kHold = 2 * ToolboxFile::kBlock + 2;

    // Room for `more` bytes after those in use: a larger buffer, the old one kept while the
    // bytes held in it wait (a run of small files takes no more than they need).
    void room(qsizetype more) {
        // Needs `more` to be at most kHold; add() keeps to that, as files under a block take at
        // most 2 MiB a pair.
        if (m_used + more <= m_size) return;
        // The waiting views point into the old buffer. Moving the pointer leaves the bytes where
        // they are, so the views stay valid.
        if (!m_held.empty()) m_retired.push_back(std::move(m_bytes));
        // Starts at 64 KiB or what is needed, then doubles up to kHold: two 5000-byte files need
        // 10002 bytes and get 64 KiB, and the next buffer has 128 KiB.
        m_size = std::min(kHold, std::max({more, 2 * m_size, qsizetype(64 * 1024)}));
        m_bytes = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(m_size));
        m_used = 0;
    }

    void digestHeld() {
        // Results are matched by position: hex[i] belongs to m_held[i] and m_serves[i], so the two
        // lists must grow together.
        const std::vector<QString> hex = Md5Lanes::hexDigests(m_held);
        for (size_t i = 0; i < hex.size(); ++i) {
            const auto [p, side] = m_serves[i];
            if (side == 2) m_out[p].md5 = {hex[i], hex[i]};
            else m_out[p].md5[static_cast<size_t>(side)] = hex[i];
        }
        // The views are dropped before the buffers they point into.
        m_held.clear();
        m_serves.clear();
        m_retired.clear();
        m_used = 0;
    }

    std::vector<PairDigests> m_out;
    bool m_digestSame;
    std::unique_ptr<char[]> m_bytes;
    qsizetype m_size = 0;
    // Bytes taken in the present buffer, not in the retired ones.
    qsizetype m_used = 0;
    // Outgrown buffers that waiting views still point into; digestHeld frees them.
    std::vector<std::unique_ptr<char[]>> m_retired;
    // The bytes waiting for their digests and what each serves: its pair and side, 2 for both
    // sides of a pair of the same bytes.
    std::vector<QByteArrayView> m_held;
    std::vector<std::pair<size_t, int>> m_serves;
};

// Folders open for looking names up in them, one side's at a time: the pairs of a run are
// mostly of one folder, whose path is then looked up once.
class FolderAt {
public:
    // The descriptor of `folder` (a path ending in "/"), -1 when it cannot be opened.
    int open(const QByteArray& folder) {
        // A failed open is remembered as well and not tried again while the folder stays the same.
        // The descriptor belongs to this object and holds until another folder is asked for.
        if (folder != m_path) {
            m_path = folder;
            m_fd.reset(DeepPath::open(folder, O_PATH | O_DIRECTORY));
        }
        return m_fd.get();
    }

private:
    QByteArray m_path;
    ToolboxFile::Fd m_fd;
};
}

QString stamFileMD5(const QString& path) { return stamFileMD5(path, std::function<bool()>()); }

// An empty text means a failure, which is recorded, or a stop asked for by `betweenBlocks`, which
// is not.
QString stamFileMD5(const QString& path, const std::function<bool()>& betweenBlocks) {
    ToolboxFile::Fd fd;
    struct stat st {};
    if (const int err = ToolboxFile::openRegular(path, fd, &st)) {
        ToolboxState::fail(err);
        return QString();
    }
    return ToolboxDigest::ofOpen(fd.get(), st.st_size, betweenBlocks);
}

std::array<QString, 2> stamPairMD5(const QString& pathA, const QString& pathB) {
    return stamPairDigests(pathA, pathB, true).md5;
}

// With digestSame off, equal files give `same` and empty digests.
PairDigests stamPairDigests(const QString& pathA, const QString& pathB, bool digestSame) {
    ToolboxDigest::OpenPair pair;
    ToolboxDigest::openByPath(pair, pathA, pathB);
    return ToolboxDigest::ofOpenPair(pair, digestSame);
}

std::vector<PairDigests> stamPairsDigests(const std::vector<std::array<QString, 2>>& pairs, bool digestSame) {
    ToolboxDigest::PairRun run(pairs.size(), digestSame);
    for (size_t p = 0; p < pairs.size(); ++p) {
        // Lives for one round, so only one pair of files is open at a time, however long the list.
        ToolboxDigest::OpenPair pair;
        ToolboxDigest::openByPath(pair, pairs[p][0], pairs[p][1]);
        run.add(p, pair);
    }
    return run.take();
}

std::vector<PairDigests> stamPairsDigests(const std::array<QByteArray, 2>& roots, const std::vector<QByteArrayView>& relative,
                                          bool digestSame) {
    ToolboxDigest::PairRun run(relative.size(), digestSame);
    // One per side; a shared one would switch between the two roots and reopen a folder for each
    // file.
    ToolboxDigest::FolderAt folders[2];
    QByteArray folder;
    QByteArray name;
    for (size_t p = 0; p < relative.size(); ++p) {
        // The cut falls behind the last slash: "a/b/c.txt" splits at 4 into "a/b/" and "c.txt". A
        // plain "c.txt" splits at 0 and leaves the root alone as the folder, so roots must end in
        // "/".
        const qsizetype slash = relative[p].lastIndexOf('/') + 1;
        // Copied because openAt takes a C string, and a view into the list need not end in a NUL.
        name = relative[p].sliced(slash).toByteArray();
        ToolboxDigest::OpenPair pair;
        for (int k = 0; k < 2; ++k) {
            folder = roots[k];
            folder += relative[p].first(slash);
            const int at = folders[k].open(folder);
            pair.opened[k] = at >= 0 && RegularFile::openAt(at, name.constData(), pair.fd[k], &pair.st[k]) == 0;
        }
        run.add(p, pair);
    }
    return run.take();
}

QString stamTextMD5(QByteArrayView bytes) {
    ToolboxDigest::Md5 md5;
    md5.add(bytes.data(), bytes.size());
    return md5.hex();
}

QString stamTextMD5(const QByteArray& bytes) { return stamTextMD5(QByteArrayView(bytes)); }

// The temporary UTF-8 bytes live until the call returns, so the view into them stays valid.
QString stamTextMD5(const QString& text) { return stamTextMD5(QByteArrayView(text.toUtf8())); }

// ---- arrays ----

qint64 stamFindBytes(qint64 start, QByteArrayView content, QByteArrayView pattern) {
    // `start` counts from 0 but the answer from 1, with -1 for none. "bc" in "abcabc" from 2 is
    // found at index 4 and gives 5. An answer passed back as `start` goes on one byte behind the
    // hit's first byte.
    if (pattern.isEmpty() || start >= content.size()) return -1;
    const std::string_view hay(content.data(), static_cast<size_t>(content.size()));
    const size_t at = hay.find(std::string_view(pattern.data(), static_cast<size_t>(pattern.size())),
                               static_cast<size_t>(std::max<qint64>(start, 0)));
    return at == std::string_view::npos ? -1 : static_cast<qint64>(at) + 1;
}

int stamFillByteArray(QByteArray& bytes, const DxArrayBlock& block, char value) {
    if (!ToolboxDetail::blockFits(block, bytes.size())) return ToolboxState::fail(EINVAL);
    // The + 1 makes the end exclusive for std::fill, as `last` itself belongs to the block.
    std::fill(bytes.begin() + block.first, bytes.begin() + block.last + 1, value);
    return 0;
}

namespace ToolboxDetail {
// `ok` is only ever set to false, so the caller sets it to true first; one false then stands for a
// whole run of comparisons.
int compareDx(const DxValue& a, const DxValue& b, qint16 type, bool& ok) {
    if (type == DxText) {
        const QString* x = std::get_if<QString>(&a);
        const QString* y = std::get_if<QString>(&b);
        if (!x || !y) {
            ok = false;
            return 0;
        }
        // Case decides only between texts that are otherwise equal: "a" sorts before "B", yet "a"
        // and "A" do not compare as the same.
        const int c = QString::compare(*x, *y, Qt::CaseInsensitive);
        return c != 0 ? c : QString::compare(*x, *y, Qt::CaseSensitive);
    }
    if (type != DxInt16 && type != DxInt32 && type != DxCurrency && type != DxDate) {
        ok = false;
        return 0;
    }
    if (std::holds_alternative<QString>(a) || std::holds_alternative<QString>(b)) {
        ok = false;
        return 0;
    }
    // Two integers are compared as such, since a double cannot tell neighbours above 2^53 apart;
    // mixed values go through double below.
    if (const qint64* x = std::get_if<qint64>(&a)) {
        if (const qint64* y = std::get_if<qint64>(&b)) return *x < *y ? -1 : (*x > *y ? 1 : 0);
    }
    auto num = [](const DxValue& v) { return std::holds_alternative<qint64>(v) ? double(std::get<qint64>(v)) : std::get<double>(v); };
    const double x = num(a), y = num(b);
    // A NaN is neither smaller nor larger, so it compares as equal to any number.
    return x < y ? -1 : (x > y ? 1 : 0);
}
}

// ---- system ----

QString stamWindowsDir() { return QStringLiteral("/usr"); }

QString stamSystemDir() { return QStringLiteral("/usr/lib"); }

namespace ToolboxVolume {

bool isOneOf(const QString& t, std::initializer_list<const char*> names) {
    for (const char* n : names) {
        if (t == QLatin1String(n)) return true;
    }
    return false;
}

// Not set by type in fileSystemFlags; stamVolumeInfo adds them from the mount options and from
// what the volume answers.
constexpr quint32 kCompressedVolume = 0x8000, kFileHandles = 0x10000, kExtendedAttributes = 0x40000;

// The Windows file-system flags that describe what a Linux file system offers by its type. The
// flags that stand for what this system has in their place (a compressed volume, file handles,
// extended attributes) are what the mount and the kernel report, below.
quint32 fileSystemFlags(const QString& t) {
    constexpr quint32 kCaseSensitive = 0x1, kCasePreserved = 0x2, kUnicode = 0x4, kAcls = 0x8, kCompression = 0x10,
                      kQuotas = 0x20, kSparse = 0x40, kReparse = 0x80, kEncryption = 0x20000;
    if (isOneOf(t, {"vfat", "exfat"})) return kCasePreserved | kUnicode;
    if (t == QLatin1String("msdos")) return 0;
    // fuseblk names any block device mounted through FUSE; it is given the flags of NTFS.
    if (isOneOf(t, {"ntfs", "ntfs3", "fuseblk"}))
        return kCaseSensitive | kCasePreserved | kUnicode | kAcls | kCompression | kQuotas | kSparse | kReparse | kEncryption;
    if (isOneOf(t, {"iso9660", "udf"})) return kCaseSensitive | kUnicode;
    // A type named in no list keeps just these three.
    quint32 f = kCaseSensitive | kCasePreserved | kUnicode;
    if (isOneOf(t, {"ext2", "ext3", "ext4", "xfs", "btrfs", "f2fs", "jfs", "reiserfs", "zfs", "bcachefs", "nilfs2", "tmpfs",
                    "overlay"}))
        f |= kSparse | kReparse;  // symbolic links stand for reparse points
    if (isOneOf(t, {"ext2", "ext3", "ext4", "xfs", "btrfs", "f2fs", "jfs", "reiserfs", "zfs", "bcachefs", "tmpfs"})) f |= kAcls;
    if (isOneOf(t, {"ext2", "ext3", "ext4", "xfs", "btrfs", "f2fs", "jfs", "reiserfs"})) f |= kQuotas;
    if (isOneOf(t, {"btrfs", "zfs", "f2fs", "bcachefs"})) f |= kCompression;
    if (isOneOf(t, {"ext4", "f2fs"})) f |= kEncryption;
    return f;
}

bool isAtOrBelow(const QString& path, const QString& folder) {
    // The added slash keeps "/mnt/database" from counting as below "/mnt/data"; the root is tested
    // apart because it would become "//".
    return folder == QLatin1String("/") || path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// A volume whose files are stored compressed: btrfs mounted to compress what it writes.
bool compressedVolume(const MountTable::Drive& d) {
    if (d.fsType != QLatin1String("btrfs")) return false;
    // The first compression option decides: "rw,compress=zstd:3" gives true, "compress=no" false.
    for (const QString& option : d.options.split(QLatin1Char(','))) {
        if (option.startsWith(QLatin1String("compress=")) || option.startsWith(QLatin1String("compress-force=")) ||
            option == QLatin1String("compress") || option == QLatin1String("compress-force"))
            return !option.endsWith(QLatin1String("=no"));
    }
    return false;
}
}

int stamVolumeInfo(const QString& path, VolumeRecord& record) {
    record = VolumeRecord();
    const QString p = path.isEmpty() ? QStringLiteral("/") : path;
    // The drive is the deepest mount point holding the path.
    auto deepest = [](const QString& where) {
        std::optional<MountTable::Drive> drive;
        // Of the mount points holding the path the longest wins: "/home" beats "/" for "/home/u".
        for (const MountTable::Drive& d : MountTable::drives()) {
            if (ToolboxVolume::isAtOrBelow(where, d.mountPoint) && (!drive || d.mountPoint.size() > drive->mountPoint.size()))
                drive = d;
        }
        return drive;
    };
    const QByteArray bytes = PathText::encode(p);
    struct statvfs s {};
    // A network drive is judged by the path's spelling and asked on a worker with a time limit:
    // a dead server would freeze the window.
    std::optional<MountTable::Drive> drive = deepest(QDir::cleanPath(p));
    if (drive && drive->type == MountTable::DriveType::Remote) {
        if (!VolumeFacts::statvfsWithin(bytes, 5000, s)) return ToolboxState::fail(errno);
    } else {
        if (::statvfs(bytes.constData(), &s) != 0) return ToolboxState::fail(errno);
        // A link in the path may lead to another volume, so the drive is looked up again by the
        // resolved path, to match what statvfs measured.
        const QString real = QFileInfo(p).canonicalFilePath();
        drive = deepest(real.isEmpty() ? p : real);
    }
    // The block counts are in units of f_frsize; f_bsize stands in where that is 0.
    const qint64 unit = s.f_frsize ? static_cast<qint64>(s.f_frsize) : static_cast<qint64>(s.f_bsize);
    record.totalBytes = static_cast<qint64>(s.f_blocks) * unit;
    // f_bavail is what ordinary users may still take, f_bfree also counts blocks reserved for the
    // superuser, so freeBytes can be the smaller.
    record.freeBytes = static_cast<qint64>(s.f_bavail) * unit;
    record.unusedBytes = static_cast<qint64>(s.f_bfree) * unit;
    // Tenths of a percent, cut (not rounded): a nearly full disk never reads as having room.
    record.percentFree = record.totalBytes > 0 ? static_cast<qint32>(static_cast<__int128>(record.freeBytes) * 1000 / record.totalBytes) : 0;
    record.maxComponentLength = static_cast<qint32>(s.f_namemax);
    // Without a drive or a real device number there is no disk to ask, and 512 is assumed.
    record.bytesPerSector = drive && drive->devMajor != 0 ? VolumeFacts::sectorSize(drive->devMajor, drive->devMinor) : 512;
    // With a 4096-byte unit and 512-byte sectors this gives 8.
    record.sectorsPerCluster = record.bytesPerSector > 0 ? static_cast<qint32>(unit / record.bytesPerSector) : 0;
    record.rootPath = drive ? drive->mountPoint : QStringLiteral("/");
    record.fileSystemName = drive ? drive->fsType : QString();
    // A NetWare volume mounted through ncpfs reads as the server's own file system.
    if (record.fileSystemName == QLatin1String("ncpfs") || record.fileSystemName == QLatin1String("ncp")) record.fileSystemName = QStringLiteral("NWFS");
    record.driveType = drive ? static_cast<qint32>(drive->type) : static_cast<qint32>(MountTable::DriveType::Unknown);
    record.volumeName = drive ? VolumeFacts::labelOf(drive->source) : QString();
    record.source = drive ? drive->source : QString();
    const bool remote = drive && drive->type == MountTable::DriveType::Remote;
    // A network volume is asked nothing more: a dead server would hold the call.
    if (record.volumeName.isEmpty() && drive && !remote) record.volumeName = VolumeFacts::labelAt(drive->mountPoint);
    record.serialText = drive ? VolumeFacts::serialOf(drive->source) : QString();
    if (record.serialText.isEmpty()) record.serialText = QStringLiteral("0");
    // The last eight characters read as hexadecimal: a serial ending in "0123456789ab" gives
    // 0x456789AB. Characters that are no hexadecimal digits make it 0.
    record.serialNumber = record.serialText.right(8).toUInt(nullptr, 16);
    record.fileSystemFlags = ToolboxVolume::fileSystemFlags(record.fileSystemName) | ((s.f_flag & ST_RDONLY) ? 0x80000u : 0u);
    if (drive && ToolboxVolume::compressedVolume(*drive)) record.fileSystemFlags |= ToolboxVolume::kCompressedVolume;
    // The tests on `remote` hold back this question and the next, since both go to the mounted
    // volume itself.
    if (!remote && VolumeFacts::givesFileHandles(record.rootPath)) record.fileSystemFlags |= ToolboxVolume::kFileHandles;
    if (!remote && VolumeFacts::keepsExtendedAttributes(record.rootPath)) record.fileSystemFlags |= ToolboxVolume::kExtendedAttributes;
    return 0;
}

int stamVolumeInfoEx(const QString& path, VolumeRecord& record) { return stamVolumeInfo(path, record); }

// Bits count from 0 to 31. The range is tested before the shift, which is undefined for 32 and
// above; a bit outside it reads as not set.
bool stamTestBit(quint32 value, int bit) { return bit >= 0 && bit < 32 && ((value >> bit) & 1u) != 0; }
