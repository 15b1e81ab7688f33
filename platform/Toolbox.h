#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <iterator>
#include <type_traits>
#include <variant>
#include <vector>

// The program's string, path and file toolbox: small routines under the names the rest of the
// program calls them by. Positions are 1-based and 0 means "not there". A failing routine
// returns -1 (an empty text or false where it answers a text or a truth) and leaves its code
// for stamLastError (an errno value) and its text for stamErrorText; a success leaves the last
// failure in place until stamClearError. The state is per thread.

// ---- error state ----
int stamLastError();
// The text of the last failure (an outside library's own message where it gave one).
QString stamErrorText();
// The text of an error code; the code of the last failure gives that failure's text.
QString stamErrorText(int code);
void stamClearError();

// ---- text ----
// Without leading and trailing blanks.
QString stamTrim(const QString& text);
// Without trailing blanks.
QString stamTrimRight(const QString& text);
// The text up to its first NUL character.
QString stamCutAtNul(const QString& text);
// The first character `code` at or after `start` (0 or 1: from the beginning).
int stamFindChar(int start, const QString& text, int code);
// The last character `code` at or before `start` (0: from the end).
int stamFindLastChar(int start, const QString& text, int code);
// The first `what` at or after `start` (0 or 1: from the beginning), letter case counting. An
// empty `what` finds the first NUL character, where a text held in a fixed buffer ends.
int stamFindSubstring(int start, const QString& text, const QString& what);
// The code of the character at `position`; -1 outside the text.
int stamCharCodeAt(const QString& text, int position);
// The code of the last character; 0 for an empty text.
int stamLastCharCode(const QString& text);
// Sets the character at `position` in place; 0, or -1 outside the text.
int stamSetCharAt(QString& text, int position, int code);
// Writes `text` into `target` at `position` in place; `target` keeps its length, so a chunk
// that runs past the end keeps only what fits. Returns the characters written, -1 for a
// position outside the target.
int stamPutText(QString& target, int position, const QString& text);
// Replaces every `from` by `to` in place; returns how many were replaced.
int stamReplaceChar(QString& text, QChar from, QChar to);
// Replace or remove every `what` in place, left to right without rescanning what was put in;
// `flags` non-zero ignores letter case. Return how many were replaced or removed.
int stamReplaceAll(QString& text, const QString& what, const QString& replacement, int flags = 0);
int stamRemoveAll(QString& text, const QString& what, int flags = 0);
// How often `delimiter` occurs (non-overlapping); `flags` non-zero ignores letter case.
int stamCountDelimiter(const QString& text, const QString& delimiter, int flags = 0);
// The words of a text: runs of characters that are neither the delimiter nor white space.
int stamWordCount(const QString& text, const QString& delimiter = QStringLiteral(" "));
// Upper-case hexadecimal text of a 32-bit value. Width class 1: no leading zeros; 2: eight
// digits; 3: the dump offset form "XXXX XXXX", whose fifth character the caller replaces by ":".
// Any other class fails with an empty text.
QString stamHexText(quint32 value, int widthClass);

// ---- paths (native paths with "/") ----
// The path ending in exactly one "/". The empty path is the root drive and gives "/".
QString stamAddBackslash(const QString& path);
// The text before the last "/": the folder without its trailing separator ("" for the root).
QString stamFolderPart(const QString& path);
// Non-zero when the name cannot be a file or folder name here: empty, holding a NUL, a
// component longer than the system allows or "." or ".." as its last component.
int stamIsValidName(const QString& name);
// Splits a full name into parts 0 drive (always empty here), 1 folder with its leading and
// trailing "/" ("/" for the root, empty for a bare name), 2 name without extension, 3 extension
// without its period, 4 empty. The extension follows the last dot unless only dots stand before
// it or nothing follows it. Returns 0; `fullName` is left as it is.
int DxSpecParse(QStringList& parts, QString& fullName);

// ---- files ----
// 1 when a file or folder of that name exists (a dangling symbolic link counts), else 0.
int stamFileExists(const QString& path);
// Deletes one file (never a folder). 0 on success, -1 on failure.
int stamDeleteFile(const QString& path);
// Overwrites a regular file's content, then deletes it. A file with other hard links is refused
// (EMLINK): its content belongs to those names too. 0 on success, -1 on failure.
int stamEraseFile(const QString& path);
// Flags of stamCopyFile.
enum StamCopyFlag : int {
    StamCopyReplace = 1,     // an existing target is replaced (else the copy fails with EEXIST)
    StamCopyIntoFolder = 2,  // the target is a folder; the copy takes the source's file name
    StamCopyKeepTimes = 4,   // the copy keeps the source's modification and access times
};
// Copies a regular file. The content goes to a temporary name beside the target, which then
// takes the target's name in one step, so an earlier target stays whole until the copy is
// complete. A missing target folder is not made. 0 on success, -1 on failure.
int stamCopyFile(const QString& source, const QString& target, int flags);
// -1 when the sizes differ (or a file cannot be read: the error code tells), 0 when the
// contents are equal, else the position of the first differing byte.
qint64 stamCompareFiles(const QString& fileA, const QString& fileB);
// Makes a folder with every missing parent. 0 on success (also when it exists), -1 on failure.
int stamMakeFolder(const QString& path);
// Deletes a folder with everything below it, or a single file, entry by entry relative to open
// folders (openat/unlinkat). Symbolic links are removed as entries, never followed; a folder on
// another device or at a mount point is never entered and stays, as does a folder that is itself
// a mount point. Goes on past a failure: 0 when everything went (also when nothing was there),
// -1 when anything stayed (the error code tells the first failure).
int stamDeleteTree(const QString& path);
// The same in one walk that leaves each folder of `keep` (raw paths without a trailing "/") with
// everything below it, and so the folders above it; a folder left for that reason is no failure.
int stamDeleteTree(const QString& path, const std::vector<QByteArray>& keep);
// Tests: asked before each removal with the entry's raw path; a non-zero errno value refuses it
// (failures that permissions alone cannot make when the tests run as root). An empty hook: none.
void stamDeleteTreeRefusalHook(std::function<int(const QByteArray& path)> hook);

// One file's or archive member's facts. Dates are day counts since 30 December 1899 in local
// time, 0 where unknown.
struct FileInfoRecord {
    QString name;           // file name; an archive member's path inside the archive, with "/"
    QString alternateName;  // used where `name` is empty
    qint64 size = 0;
    quint32 attributes = 0;  // the Windows attribute bits
    double creationTime = 0;
    double lastWriteTime = 0;
    double lastAccessTime = 0;
};
// Fills the record of a path (the name itself, links not followed); the record is cleared
// first, so a file that cannot be read leaves size 0. 0 on success, -1 on failure.
int stamFileInfo(const QString& path, FileInfoRecord& record);
// A file time (seconds and nanoseconds since the Unix epoch) as a local day count; the zero
// time (no time kept) gives 0.
double stamFileTimeToDate(qint64 seconds, qint64 nanoseconds = 0);
// The size of the version-information resource of a Windows program or library; 0 when the
// file has none (any other file), -1 when it cannot be read.
qint64 stamVersionInfoSize(const QString& path);
// How much the start of a file looks like text: the percent, rounded down, of its first 4,096
// bytes that are printable ASCII, TAB, CR, LF or part of valid UTF-8. An empty file, a FIFO, a
// socket or a device gives 0 (the last three unopened); -1 when it cannot be read.
int stamTextScore(const QString& path);
// The byte position (from 1) of the first `text` (UTF-8) in the file at or after `start`; 0
// when there is none, -1 when the file cannot be read. `flags` non-zero ignores the case of
// ASCII letters.
qint64 stamFindTextInFile(const QString& path, const QString& text, qint64 start = 1, int flags = -1);
// Counts the entries of a folder that match a specification "folder/pattern" ("*" and "?",
// case ignored) and whose hidden, system and folder bits are all allowed by the attribute mask,
// as a find-first search with that mask would list them; "." and ".." never count.
// -1 when the folder cannot be read.
int DxMatchingFiles(const QString& specification, quint32 attributeMask);

// ---- archives and shortcuts ----
// Content tests: a zip archive has a local header at its start or an end record near its end
// (so a self-extracting program counts); a cabinet starts with its "MSCF" header.
bool stamIsZipFile(const QString& path);
bool stamIsCabFile(const QString& path);
// The members of a zip archive: the number listed, -1 when it cannot be listed.
int stamListZip(const QString& path, std::vector<FileInfoRecord>& members);
// The members of a cabinet: the index of the last member listed, -1 when it cannot be listed.
int stamListCab(const QString& path, std::vector<FileInfoRecord>& members);

// A shortcut's facts: a symbolic link, a Windows shell link (.lnk), or a desktop entry of type
// Link or Application.
struct LinkRecord {
    QString description;
    QString shortPath;   // the target as written for the system (the same as targetPath here)
    QString targetPath;  // an absolute path, or the URL of a non-file link
    QString startDir;
    QString arguments;
    QString iconFile;
    qint32 iconIndex = 0;
    qint16 showCommand = 0;  // 1 for a desktop entry (shown normally), 0 for a symbolic link
    // A shell link's: UNC form when it has one (targetPath), the local form as stored (shortPath);
    // pidl is the size of its ID list.
    qint32 hotKey = 0;
    qint32 pidl = 0;
    // A shell link's: the drive type its volume record holds (2 removable, 3 fixed, 4 remote,
    // 5 CD-ROM); 0 when it has none.
    qint32 driveType = 0;
};
// 0 a link to a file-system item, 1 a link to something else (a URL), -1 when the file cannot
// be read or is no shortcut (EINVAL). The record is cleared first.
int stamReadShortcut(const QString& path, LinkRecord& record);
// 0 no valid shortcut, 1 target found, 2 target missing, 4 a non-file item, -1 when the file
// cannot be read.
int stamTestShortcut(const QString& path);

// ---- digests ----
// MD5 as 32 lower-case hexadecimal digits; empty when the file cannot be read.
QString stamFileMD5(const QString& path);
// The same, asking `betweenBlocks` after each block read whether to stop (long work yields
// there); a stop gives an empty digest.
QString stamFileMD5(const QString& path, const std::function<bool()>& betweenBlocks);
// The MD5 digests of two files, as stamFileMD5 gives each, read side by side: while their bytes
// are the same one digest serves both, so a pair of equal files costs one digest.
std::array<QString, 2> stamPairMD5(const QString& pathA, const QString& pathB);
// The same, and whether both were read and hold the same bytes; with `digestSame` false a pair of
// the same bytes gets no digests (the comparison alone is read).
struct PairDigests {
    std::array<QString, 2> md5;
    bool same = false;
};
PairDigests stamPairDigests(const QString& pathA, const QString& pathB, bool digestSame);
// stamPairDigests of several pairs, in their order. Pairs of small files of one size are read
// whole and their digests made together (Md5Lanes); the others are read as stamPairDigests reads.
std::vector<PairDigests> stamPairsDigests(const std::vector<std::array<QString, 2>>& pairs, bool digestSame);
// The same for files at `roots[0]` and `roots[1]` (raw bytes, each ending in "/") followed by
// each relative path (raw bytes); a folder met by consecutive pairs is looked up once a side.
std::vector<PairDigests> stamPairsDigests(const std::array<QByteArray, 2>& roots, const std::vector<QByteArrayView>& relative,
                                          bool digestSame);
QString stamTextMD5(QByteArrayView bytes);
QString stamTextMD5(const QByteArray& bytes);
// The digest of the text's UTF-8 bytes.
QString stamTextMD5(const QString& text);

// ---- arrays ----
// The part of an array a routine works on: elements `first` to `last`, both included.
struct DxArrayBlock {
    qint32 first = 0;
    qint32 last = -1;
    template <class C>
    static DxArrayBlock of(const C& array) {
        return DxArrayBlock{0, static_cast<qint32>(std::size(array)) - 1};
    }
};

namespace ToolboxDetail {
// Records a failure and returns -1.
int fail(int err);
// True when the block lies inside an array of `size` elements (an empty block is not).
bool blockFits(const DxArrayBlock& block, qsizetype size);
int readFileInto(char* data, qsizetype bytes, const QString& path, qsizetype* got);
}

// True when the array holds elements.
template <class C>
bool stamIsArrayDimensioned(const C& array) {
    return std::size(array) > 0;
}

// The index of the smallest element inside the block (the first of equals); -1 for a block
// outside the array.
template <class C>
qint32 stamLowestIndex(const C& values, const DxArrayBlock& block) {
    if (!ToolboxDetail::blockFits(block, std::size(values))) return ToolboxDetail::fail(EINVAL);
    auto b = std::begin(values) + block.first;
    auto low = std::min_element(b, std::begin(values) + block.last + 1);
    return block.first + static_cast<qint32>(std::distance(b, low));
}

// The sum of one 64-bit field (a size) over the records of the block; 0 with EINVAL for a block
// outside the array.
template <class C, class Field>
qint64 stamSumField(const C& records, const DxArrayBlock& block, Field field) {
    if (!ToolboxDetail::blockFits(block, std::size(records))) {
        ToolboxDetail::fail(EINVAL);
        return 0;
    }
    qint64 sum = 0;
    for (qint32 i = block.first; i <= block.last; ++i) sum += static_cast<qint64>(field(records[i]));
    return sum;
}

// The position of `pattern` in `content` at or after the 0-based offset `start`, counted from 1
// (so a search started again at a returned position finds a later occurrence); -1 when it does
// not occur or the pattern is empty. Bytes compare exactly.
qint64 stamFindBytes(qint64 start, QByteArrayView content, QByteArrayView pattern);
// Sets the bytes of the block to `value`; 0, or -1 for a block outside the array.
int stamFillByteArray(QByteArray& bytes, const DxArrayBlock& block, char value = 0);

// Deletes the element at the block's first index; the later elements move down and the array
// is one shorter. 0, or -1 for a block outside the array.
template <class C>
int DxArrayDelete(C& array, const DxArrayBlock& block) {
    if (!ToolboxDetail::blockFits(block, std::size(array))) return ToolboxDetail::fail(EINVAL);
    array.erase(std::begin(array) + block.first);
    return 0;
}

// Reads a file into a pre-sized array of plain records from its first element; what does not
// fit stays unread and records past the end of the file keep their bytes. Returns the index of
// the last record the file reached (0 for an empty file), -1 when it cannot be read.
template <class T>
int DxReadArray(std::vector<T>& records, const QString& path) {
    static_assert(std::is_trivially_copyable_v<T>, "records are filled with the file's bytes");
    qsizetype got = 0;
    if (ToolboxDetail::readFileInto(reinterpret_cast<char*>(records.data()),
                                    static_cast<qsizetype>(records.size() * sizeof(T)), path, &got) != 0)
        return -1;
    if (got == 0) return 0;
    return static_cast<int>((got + static_cast<qsizetype>(sizeof(T)) - 1) / static_cast<qsizetype>(sizeof(T))) - 1;
}

// The key types of the record sort.
enum DxType : qint16 { DxInt16 = -1, DxInt32 = -2, DxCurrency = -3, DxDate = -5, DxText = -6 };
// One sort key: the 1-based number of a field in the caller's field list (negative sorts that
// key descending; 0 leaves the slot out) and its type.
struct DxSortKey {
    qint16 field = 0;
    qint16 type = 0;
};
// A field's value as the sort compares it: whole numbers, dates or texts. Texts order without
// regard to case, then by their exact characters.
using DxValue = std::variant<qint64, double, QString>;
template <class Record>
using DxFieldList = std::vector<std::function<DxValue(const Record&)>>;

namespace ToolboxDetail {
// Negative, 0 or positive; -2 (with `ok` false) when the value does not suit the key type.
int compareDx(const DxValue& a, const DxValue& b, qint16 type, bool& ok);
}

// The record sort: orders the records of the block by the keys in slot order (records equal in
// every key keep their order) and fills `sortedIndex` with their indexes; the records stay
// where they are. 0 on success; -1 (EINVAL) for a block outside the array, a field number
// outside the field list or a value that does not suit its key type.
template <class C>
int DxSortArrayMulti(const C& records, std::vector<qint32>& sortedIndex, const std::vector<DxSortKey>& keys,
                     const DxArrayBlock& block, const DxFieldList<typename C::value_type>& fields) {
    if (!ToolboxDetail::blockFits(block, std::size(records))) return ToolboxDetail::fail(EINVAL);
    struct Column {
        std::vector<DxValue> values;
        qint16 type;
        bool descending;
    };
    std::vector<Column> columns;
    for (const DxSortKey& k : keys) {
        if (k.field == 0) continue;
        const int f = k.field < 0 ? -k.field : k.field;
        if (f > static_cast<int>(fields.size()) || !fields[f - 1]) return ToolboxDetail::fail(EINVAL);
        Column c{{}, k.type, k.field < 0};
        c.values.reserve(static_cast<size_t>(block.last - block.first + 1));
        for (qint32 i = block.first; i <= block.last; ++i) c.values.push_back(fields[f - 1](records[i]));
        columns.push_back(std::move(c));
    }
    std::vector<qint32> order(static_cast<size_t>(block.last - block.first + 1));
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<qint32>(i);
    bool ok = true;
    std::stable_sort(order.begin(), order.end(), [&](qint32 a, qint32 b) {
        for (const Column& c : columns) {
            const int r = ToolboxDetail::compareDx(c.values[static_cast<size_t>(a)], c.values[static_cast<size_t>(b)], c.type, ok);
            if (r != 0) return c.descending ? r > 0 : r < 0;
        }
        return false;
    });
    if (!ok) return ToolboxDetail::fail(EINVAL);
    for (qint32& i : order) i += block.first;
    sortedIndex = std::move(order);
    return 0;
}

// ---- system ----
// The folders that stand for the Windows and system folders.
QString stamWindowsDir();
QString stamSystemDir();

// The facts of the volume (mounted file system) holding a path.
struct VolumeRecord {
    qint64 totalBytes = 0;
    qint64 freeBytes = 0;  // free for the user running the program
    qint64 unusedBytes = 0;  // every free block, those kept for the system account included
    QString volumeName;    // the file system's label; empty when it has none
    QString source;        // the mounted device or share ("/dev/sda1", "tmpfs", "server:/export")
    QString rootPath;      // the mount point
    QString fileSystemName;
    quint32 serialNumber = 0;
    QString serialText;    // the serial as the drive display shows it; empty: serialNumber in hex
    qint32 driveType = 0;  // the Windows drive-type codes (2 removable, 3 fixed, 4 remote, 5 CD-ROM, 6 RAM)
    // The Windows file-system flag bits, read as what they stand for here: 0x80 symbolic links,
    // 0x8000 a compressed volume, 0x10000 file handles, 0x40000 extended attributes.
    quint32 fileSystemFlags = 0;
    qint32 maxComponentLength = 0;
    qint32 bytesPerSector = 0;
    qint32 sectorsPerCluster = 0;
    qint32 percentFree = 0;  // tenths of a percent
};
// Fills the record for the volume holding `path` (the empty path is the root drive). 0 on
// success, -1 when the path does not exist or the volume cannot be read. The record is cleared
// first.
int stamVolumeInfo(const QString& path, VolumeRecord& record);
int stamVolumeInfoEx(const QString& path, VolumeRecord& record);
// True when bit `bit` (0 to 31) of the value is set.
bool stamTestBit(quint32 value, int bit);
