/*
 * Checks the toolbox routines against tables of inputs and expected results, with real files in
 * temporary folders wherever a routine touches the disk. The helpers at the top write and read
 * those files, and build a Windows program and a cabinet byte by byte, so that the expected sizes,
 * dates and offsets are known exactly. Most routines report failure through their return value
 * plus a last-error number that lives outside the call, which is why tests clear it before a call
 * whose error they compare. Several tables run in order on the same files, so a row may depend on
 * what an earlier row left behind. Positions in text and files mostly count from 1, while array
 * blocks count from 0 and include both ends.
 */
#include "platform/Toolbox.h"
#include "platform/PathText.h"
#include "platform/FileStat.h"
#include "platform/MountTable.h"
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace {

// The assertions are fatal only for this helper: a failure is recorded and the helper returns, but
// the calling test runs on. The file is closed when `f` goes out of scope, so buffered bytes have
// been handed to the system by the time the caller goes on to use the path.
void toolboxWrite(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A file that cannot be opened yields a marker text instead of empty bytes, so that a missing file
// cannot pass for one that is expected to be empty.
QByteArray toolboxRead(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Day count of a local date and time, worked out independently of the toolbox.
double toolboxDays(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    // Whole days since 30 December 1899 plus the time as a fraction of a day: 1 January 1970 at
    // noon gives 25569 + 0.5 = 25569.5. The calculation knows no time zone, so it matches times
    // derived from seconds since 1970 only when the tests run in UTC.
    return QDate(1899, 12, 30).daysTo(QDate(y, mo, d)) + QTime(h, mi, s).msecsSinceStartOfDay() / 86400000.0;
}

// Stores the low 16 bits with the low byte first, as both the program and the cabinet format
// expect: 0x1060 becomes the bytes 60 10. Higher bits are dropped silently, and the buffer must
// already reach past `at + 1`.
void toolboxPut16(QByteArray& b, qsizetype at, quint32 v) {
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}
void toolboxPut32(QByteArray& b, qsizetype at, quint32 v) {
    toolboxPut16(b, at, v & 0xFFFF);
    toolboxPut16(b, at + 2, v >> 16);
}

// A minimal Windows program image whose resource section holds one resource of `type`.
QByteArray toolboxPeImage(quint32 type, quint32 resourceSize) {
    QByteArray b(0x400, '\0');
    b[0] = 'M';
    b[1] = 'Z';
    // The offset of the PE signature. From there the positions follow: 4 bytes of signature, the
    // file header at 0x44, the optional header at 0x44 + 20 = 0x58 and the section table 224 bytes
    // later, at 0x138.
    toolboxPut32(b, 0x3C, 0x40);
    b.replace(0x40, 4, QByteArray("PE\0\0", 4));
    toolboxPut16(b, 0x44, 0x14C);  // i386
    toolboxPut16(b, 0x46, 1);      // one section
    toolboxPut16(b, 0x54, 224);    // optional header size
    const qsizetype opt = 0x58;
    toolboxPut16(b, opt, 0x10B);
    toolboxPut32(b, opt + 92, 16);          // data directories
    // Directory entries take 8 bytes each and resources are the third, hence 2 * 8 = 16 past the
    // start of the list. The value is an address in the loaded image, not a file offset.
    toolboxPut32(b, opt + 96 + 16, 0x1000); // resources
    toolboxPut32(b, opt + 96 + 20, 0x100);
    const qsizetype sec = opt + 224;
    b.replace(sec, 5, ".rsrc");
    // Virtual size, virtual address, raw size and raw offset, in that order. They map address
    // 0x1000 to file offset 0x200, so the data address 0x1060 used below stands for file offset
    // 0x260.
    toolboxPut32(b, sec + 8, 0x100);
    toolboxPut32(b, sec + 12, 0x1000);
    toolboxPut32(b, sec + 16, 0x200);
    toolboxPut32(b, sec + 20, 0x200);
    // The resource tree has three levels, for type, name and language, each a 16-byte table header
    // with the number of entries at offset 14, followed here by a single 8-byte entry. One level
    // therefore takes 0x18 bytes, which places the tables at 0, 0x18 and 0x30 and the data record
    // at 0x48.
    const qsizetype root = 0x200;
    toolboxPut16(b, root + 14, 1);
    toolboxPut32(b, root + 16, type);
    // The high bit marks an offset that leads to another table rather than to a data record. Such
    // offsets count from the start of the resource section, not from the start of the file.
    toolboxPut32(b, root + 20, 0x80000000u | 0x18);
    toolboxPut16(b, root + 0x18 + 14, 1);
    toolboxPut32(b, root + 0x18 + 16, 1);
    toolboxPut32(b, root + 0x18 + 20, 0x80000000u | 0x30);
    toolboxPut16(b, root + 0x30 + 14, 1);
    toolboxPut32(b, root + 0x30 + 16, 0x409);
    toolboxPut32(b, root + 0x30 + 20, 0x48);
    // Unlike the offsets in the tables, the address in the data record is relative to the loaded
    // image.
    toolboxPut32(b, root + 0x48, 0x1060);
    toolboxPut32(b, root + 0x48 + 4, resourceSize);
    return b;
}

// A cabinet with stored (uncompressed) members, written field by field.
struct ToolboxCabMember {
    QByteArray name;
    QByteArray data;
    quint16 attribs;
};
// Lays out a 36-byte header, one 8-byte folder record, the file records, an 8-byte block header
// and then the members' bytes joined together. With a single uncompressed block, the sizes of all
// members together must fit the 16-bit fields of that block header.
QByteArray toolboxCabinet(const QList<ToolboxCabMember>& members) {
    // Packed DOS date and time for 15 July 2020, 13:45:30. Years count from 1980, and seconds are
    // stored halved, so 30 becomes 15 and an odd second could not be represented.
    const quint16 date = ((2020 - 1980) << 9) | (7 << 5) | 15;
    const quint16 time = (13 << 11) | (45 << 5) | (30 / 2);
    QByteArray files, data;
    for (const ToolboxCabMember& m : members) {
        QByteArray f(16, '\0');
        toolboxPut32(f, 0, quint32(m.data.size()));
        // The member's start within the joined data, so it must be taken before the member's own
        // bytes are appended. Members of 5, 1 and 0 bytes start at 0, 5 and 6.
        toolboxPut32(f, 4, quint32(data.size()));
        toolboxPut16(f, 10, date);
        toolboxPut16(f, 12, time);
        toolboxPut16(f, 14, m.attribs);
        // Each 16-byte record is followed by the name and a terminating NUL, which makes the
        // records vary in length and the start of the data depend on all the names.
        files += f + m.name + '\0';
        data += m.data;
    }
    const quint32 filesAt = 36 + 8, dataAt = filesAt + quint32(files.size());
    QByteArray h(36, '\0');
    h.replace(0, 4, "MSCF");
    // The total size of the cabinet: everything up to the block header, the 8 bytes of that header
    // and the data. For file records of 79 bytes and 6 bytes of data this is 44 + 79 + 8 + 6 =
    // 137.
    toolboxPut32(h, 8, dataAt + 8 + quint32(data.size()));
    toolboxPut32(h, 16, filesAt);
    h[24] = 3;
    h[25] = 1;
    toolboxPut16(h, 26, 1);
    toolboxPut16(h, 28, quint16(members.size()));
    QByteArray folder(8, '\0');
    toolboxPut32(folder, 0, dataAt);
    toolboxPut16(folder, 4, 1);  // one data block, no compression
    // The first four bytes are the checksum and stay zero. Both sizes that follow are equal
    // because the data is stored as it is.
    QByteArray block(8, '\0');
    toolboxPut16(block, 4, quint16(data.size()));
    toolboxPut16(block, 6, quint16(data.size()));
    return h + folder + files + block + data;
}

// Points the drive list at a fixed mount table for one test.
struct ToolboxMountGuard {
    // Runs on each way out of the test, a failed fatal assertion included, so a fake mount table
    // does not reach the tests that follow. It has to be declared before the fake source is set.
    ~ToolboxMountGuard() { MountTable::setSource({}, {}); }
};

}  // namespace

TEST(Toolbox, TextRoutines) {
    EXPECT_EQ(stamTrim(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(stamTrimRight(QStringLiteral("  a b  ")), QStringLiteral("  a b"));
    EXPECT_EQ(stamTrim(QStringLiteral("   ")), QString());
    EXPECT_EQ(stamCutAtNul(QStringLiteral("SP2") + QChar(u'\0') + QStringLiteral("junk")), QStringLiteral("SP2"));

    // Text positions count from 1 and the result is the number of characters written. Writing
    // `abc` at 2 fills places 2 to 4; writing `XYZ` at 4 has room for two characters only, so the
    // text is cut rather than the buffer grown. Position 0 is an error, not the start.
    QString buf(5, QLatin1Char(' '));
    EXPECT_EQ(stamPutText(buf, 2, QStringLiteral("abc")), 3);
    EXPECT_EQ(buf, QStringLiteral(" abc "));
    EXPECT_EQ(stamPutText(buf, 4, QStringLiteral("XYZ")), 2);  // keeps its length
    EXPECT_EQ(buf, QStringLiteral(" abXY"));
    stamClearError();
    EXPECT_EQ(stamPutText(buf, 0, QStringLiteral("x")), -1);
    EXPECT_EQ(stamLastError(), EINVAL);

    QString list = QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b") + QChar(u'\0');
    EXPECT_EQ(stamReplaceChar(list, QChar(u'\0'), QLatin1Char('|')), 2);
    EXPECT_EQ(list, QStringLiteral("a|b|"));

    const QString nulText = QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd");
    // The calls run while the table is being built, and their results widen to one integer type,
    // so routines with different signatures share one loop. The label is what identifies a failing
    // row.
    struct Case {
        const char* what;
        qint64 got;
        qint64 want;
    };
    // Found positions count from 1 and 0 means not found. A start of 0 means the whole text: a
    // forward search begins at the first character, while a backward search begins at the last
    // one. `a/b/c` has slashes at 2 and 4, so searching forward from 3 gives 4 and backward from 3
    // gives 2. An empty search text stands for the NUL character, which sits at place 3 of
    // `nulText`.
    const Case cases[] = {
        {"first char", stamFindChar(0, QStringLiteral("a/b/c"), '/'), 2},
        {"first char from 3", stamFindChar(3, QStringLiteral("a/b/c"), '/'), 4},
        {"first char past the last", stamFindChar(5, QStringLiteral("a/b/c"), '/'), 0},
        {"absent char", stamFindChar(0, QStringLiteral("abc"), '/'), 0},
        {"char in empty text", stamFindChar(0, QString(), '/'), 0},
        {"last char", stamFindLastChar(0, QStringLiteral("a/b/c"), '/'), 4},
        {"last char at or before 3", stamFindLastChar(3, QStringLiteral("a/b/c"), '/'), 2},
        {"absent last char", stamFindLastChar(0, QStringLiteral("abc"), '/'), 0},
        {"substring", stamFindSubstring(0, QStringLiteral("one two one"), QStringLiteral("one")), 1},
        {"substring from 2", stamFindSubstring(2, QStringLiteral("one two one"), QStringLiteral("one")), 9},
        {"substring right at the start", stamFindSubstring(5, QStringLiteral("one two two"), QStringLiteral("two")), 5},
        {"substring case counts", stamFindSubstring(0, QStringLiteral("one"), QStringLiteral("ONE")), 0},
        {"substring past the end", stamFindSubstring(20, QStringLiteral("abc"), QStringLiteral("a")), 0},
        {"empty search finds the NUL", stamFindSubstring(1, nulText, QString()), 3},
        {"empty search without a NUL", stamFindSubstring(1, QStringLiteral("abc"), QString()), 0},
        {"char code", stamCharCodeAt(QStringLiteral("A/"), 2), '/'},
        {"char code outside", stamCharCodeAt(QStringLiteral("A"), 2), -1},
        {"last char code", stamLastCharCode(QStringLiteral("net\\")), 92},
        {"last char code of nothing", stamLastCharCode(QString()), 0},
        {"CR LF count", stamCountDelimiter(QStringLiteral("a\r\nb\r\nc"), QStringLiteral("\r\n")), 2},
        {"count does not overlap", stamCountDelimiter(QStringLiteral("aaaa"), QStringLiteral("aa")), 2},
        {"count in empty text", stamCountDelimiter(QString(), QStringLiteral("|")), 0},
        {"count with case", stamCountDelimiter(QStringLiteral("A|a"), QStringLiteral("a")), 1},
        {"count without case", stamCountDelimiter(QStringLiteral("A|a"), QStringLiteral("a"), 1), 2},
        {"words", stamWordCount(QStringLiteral("  two  words ")), 2},
        {"words by comma", stamWordCount(QStringLiteral("one,two"), QStringLiteral(",")), 2},
        {"words across lines", stamWordCount(QStringLiteral("a\r\nb c")), 3},
        {"no words", stamWordCount(QString()), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

    struct TextCase {
        const char* what;
        QString got;
        QString want;
    };
    // Width class 3 yields two groups of four digits with a space between them. That space is the
    // fifth character, so writing a colon over it turns `0000 0010` into `0000:0010` without
    // moving a digit.
    QString offset = stamHexText(0x10, 3);
    stamPutText(offset, 5, QStringLiteral(":"));
    const TextCase texts[] = {
        {"dump offset", stamHexText(0xABCDEF01, 3), QStringLiteral("ABCD EF01")},
        {"dump offset with colon", offset, QStringLiteral("0000:0010")},
        {"plain hex", stamHexText(255, 1), QStringLiteral("FF")},
        {"plain hex of 0", stamHexText(0, 1), QStringLiteral("0")},
        {"eight digits", stamHexText(255, 2), QStringLiteral("000000FF")},
        {"unknown width class", stamHexText(1, 9), QString()},
    };
    for (const TextCase& c : texts) EXPECT_EQ(c.got, c.want) << c.what;

    // The run of three spaces holds one pair plus a single space, so it shrinks to two, and the
    // run of two shrinks to one. That makes two replacements, although the result again contains a
    // pair.
    QString spaced = QStringLiteral("a  b   c");
    EXPECT_EQ(stamReplaceAll(spaced, QStringLiteral("  "), QStringLiteral(" "), 1), 2);
    EXPECT_EQ(spaced, QStringLiteral("a b  c"));  // one pass, nothing rescanned
    // The last argument chooses how case is treated: 0 removes just the exact `Bold` and 1 also
    // takes `BOLD`. The spaces around a removed word remain, which leaves two after `Arial`.
    QString font = QStringLiteral("Arial BOLD Bold");
    EXPECT_EQ(stamRemoveAll(font, QStringLiteral("Bold"), 0), 1);
    EXPECT_EQ(font, QStringLiteral("Arial BOLD "));
    EXPECT_EQ(stamRemoveAll(font, QStringLiteral("bold"), 1), 1);
    EXPECT_EQ(font, QStringLiteral("Arial  "));
    // An empty search text matches nothing here, unlike in `stamFindSubstring`, where it looks for
    // a NUL.
    EXPECT_EQ(stamReplaceAll(font, QString(), QStringLiteral("x")), 0);
    QString codes = QStringLiteral("abc");
    // Place 3 is the last one of `abc`; place 4 is refused instead of extending the text.
    EXPECT_EQ(stamSetCharAt(codes, 3, 'Z'), 0);
    EXPECT_EQ(codes, QStringLiteral("abZ"));
    EXPECT_EQ(stamSetCharAt(codes, 4, 'Z'), -1);
}

TEST(Toolbox, PathRoutines) {
    struct Case {
        QString path;
        QString withSeparator;
        QString folder;
    };
    // The folder part is cut at the last slash only, so `/a//` keeps one slash and gives `/a/`,
    // and a file directly below the root gives an empty text. Adding the separator leaves exactly
    // one at the end, and turns the empty text into `/`.
    const Case cases[] = {
        {"/a/b.txt", "/a/b.txt/", "/a"},
        {"/a/b/", "/a/b/", "/a/b"},
        {"/a//", "/a/", "/a/"},
        {"/b.txt", "/b.txt/", ""},
        {"b.txt", "b.txt/", ""},
        {"/", "/", ""},
        {"", "/", ""},  // the root drive
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stamAddBackslash(c.path), c.withSeparator) << c.path.toStdString();
        EXPECT_EQ(stamFolderPart(c.path), c.folder) << c.path.toStdString();
    }
    // The folder part of a root-level file comes back to the root.
    EXPECT_EQ(stamAddBackslash(stamFolderPart(QStringLiteral("/etc"))) + QStringLiteral("etc"), QStringLiteral("/etc"));

    struct NameCase {
        QString name;
        int invalid;
    };
    // A nonzero result means that the name is refused. The length limit applies to the last
    // component: 255 characters pass and 256 do not, although the whole path is longer in both
    // cases. The entries `.` and `..` are refused with or without a slash after them, while a
    // slash after an ordinary name does no harm.
    const NameCase names[] = {
        {"/tmp/new folder", 0},
        {"/tmp/x/", 0},
        {"", 1},
        {QStringLiteral("/tmp/a") + QChar(u'\0'), 1},
        {"/tmp/" + QString(256, QLatin1Char('n')), 1},
        {"/tmp/" + QString(255, QLatin1Char('n')), 0},
        {"/tmp/..", 1},
        {"/tmp/./", 1},
    };
    // The size is printed instead of the name, because one name holds a NUL and others run to
    // hundreds of characters.
    for (const NameCase& c : names) EXPECT_EQ(stamIsValidName(c.name) != 0, c.invalid != 0) << c.name.size();

    struct ParseCase {
        QString full;
        QStringList parts;
    };
    // The third part is the name and the fourth the extension without its dot; the first and last
    // are empty for these paths. Only the last dot splits, so `report.final.txt` keeps
    // `report.final`. A dot that leads the name, follows another leading dot or ends the name does
    // not start an extension.
    const ParseCase parses[] = {
        {"/home/u/report.final.txt", {"", "/home/u/", "report.final", "txt", ""}},
        {"/b", {"", "/", "b", "", ""}},
        {".bashrc", {"", "", ".bashrc", "", ""}},
        {"/a/..x", {"", "/a/", "..x", "", ""}},
        {"/a/archive.", {"", "/a/", "archive.", "", ""}},
        {"/dir/", {"", "/dir/", "", "", ""}},
    };
    for (const ParseCase& c : parses) {
        QStringList parts;
        // The routine gets a modifiable copy, which is compared with the source afterwards to show
        // that parsing leaves its input unchanged.
        QString full = c.full;
        EXPECT_EQ(DxSpecParse(parts, full), 0);
        EXPECT_EQ(parts, c.parts) << c.full.toStdString();
        EXPECT_EQ(full, c.full);
    }
}

TEST(Toolbox, DeleteFile) {
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/x.log");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    stamClearError();
    EXPECT_EQ(stamDeleteFile(file), 0);
    EXPECT_FALSE(QFile::exists(file));
    // The second call meets a path that the first has already removed, so the missing file has to
    // be reported as an error and not as success.
    EXPECT_EQ(stamDeleteFile(file), -1);
    EXPECT_EQ(stamLastError(), ENOENT);
    EXPECT_FALSE(stamErrorText().isEmpty());
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    EXPECT_EQ(stamDeleteFile(dir.path() + QStringLiteral("/sub")), -1);  // never a folder
    EXPECT_TRUE(QFileInfo::exists(dir.path() + QStringLiteral("/sub")));
}

TEST(Toolbox, CopyFileNeverLosesTheTarget) {
    QTemporaryDir tmp;
    const QString d = tmp.path();
    const QString src = d + "/src.txt";
    toolboxWrite(src, "new content");
    ::chmod(PathText::encode(src).constData(), 0640);
    // Times far in the past make a kept time distinguishable from that of a copy written just now.
    // They are set after the content, since writing the file would update its modification time
    // again.
    const struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ::utimensat(AT_FDCWD, PathText::encode(src).constData(), old, 0);
    QDir(d).mkdir("into");
    QDir(d).mkdir("ro");
    toolboxWrite(d + "/linked.txt", "must stay");
    QFile::link(d + "/linked.txt", d + "/link");
    ::mkfifo(PathText::encode(d + "/fifo").constData(), 0600);

    struct Case {
        const char* what;
        QString source;
        QString target;
        int flags;
        QByteArray before;  // the target's content before the copy; empty: no target
        int result;
        int error;
        QString copy;       // where the content must be afterwards
        QByteArray after;
    };
    // Rows run in order on the same folder, so `into a folder again` meets the file made by the
    // row before it and has to replace it. Flag 1 permits replacing, 0 leaves an existing target
    // alone, 7 sets the three lowest bits together, and 8 is rejected as unknown. A target with a
    // slash at its end must be an existing folder; `none/` is not created.
    const Case cases[] = {
        {"new target", src, d + "/a.txt", 1, {}, 0, 0, d + "/a.txt", "new content"},
        {"replaces", src, d + "/b.txt", 1, "old", 0, 0, d + "/b.txt", "new content"},
        {"keeps without replace", src, d + "/c.txt", 0, "old", -1, EEXIST, d + "/c.txt", "old"},
        {"into a folder", src, d + "/into", 7, {}, 0, 0, d + "/into/src.txt", "new content"},
        {"into a folder again", src, d + "/into/", 7, {}, 0, 0, d + "/into/src.txt", "new content"},
        {"missing folder", src, d + "/none/", 7, {}, -1, ENOENT, {}, {}},
        {"missing source", d + "/gone.txt", d + "/e.txt", 1, {}, -1, ENOENT, {}, {}},
        {"folder as source", d + "/into", d + "/f.txt", 1, {}, -1, EISDIR, {}, {}},
        {"FIFO as source", d + "/fifo", d + "/g.txt", 1, {}, -1, EINVAL, {}, {}},
        {"unknown flag", src, d + "/h.txt", 8, {}, -1, EINVAL, {}, {}},
        {"onto itself", src, src, 1, {}, 0, 0, src, "new content"},
        {"replaces a link, not what it links to", src, d + "/link", 1, {}, 0, 0, d + "/linked.txt", "must stay"},
    };
    for (const Case& c : cases) {
        // Only rows with earlier content prepare a target. The folder and link rows leave `before`
        // empty and rely on the setup above, since writing through the link would change
        // `linked.txt`.
        if (!c.before.isEmpty()) toolboxWrite(c.target, c.before);
        stamClearError();
        EXPECT_EQ(stamCopyFile(c.source, c.target, c.flags), c.result) << c.what;
        EXPECT_EQ(stamLastError(), c.error) << c.what;
        if (!c.copy.isEmpty()) EXPECT_EQ(toolboxRead(c.copy), c.after) << c.what;
    }
    // The last row replaced the link itself, so the name is now an ordinary file with the new
    // content. The table could only check the file that the link used to point to.
    EXPECT_FALSE(QFileInfo(d + "/link").isSymLink());
    EXPECT_EQ(toolboxRead(d + "/link"), "new content");
    // Permissions are carried over even with flag 1 alone, while the modification time needs flag
    // 4: `a.txt` was copied with 1 and `into/src.txt` with 7.
    EXPECT_EQ(QFileInfo(d + "/a.txt").permissions(), QFileInfo(src).permissions());
    EXPECT_EQ(QFileInfo(d + "/into/src.txt").lastModified(), QFileInfo(src).lastModified());  // flag 4 keeps times
    EXPECT_NE(QFileInfo(d + "/a.txt").lastModified(), QFileInfo(src).lastModified());

    if (::geteuid() != 0) {  // the superuser writes anywhere
        ::chmod(PathText::encode(d + "/ro").constData(), 0500);
        // The folder may be read and entered but not written, so creating the copy fails with
        // EACCES. Its mode is opened again afterwards so that later steps and the removal of the
        // temporary folder can work on it.
        stamClearError();
        EXPECT_EQ(stamCopyFile(src, d + "/ro", 7), -1);
        EXPECT_EQ(stamLastError(), EACCES);
        ::chmod(PathText::encode(d + "/ro").constData(), 0700);
    }
    // No temporary copy is left behind, whatever failed.
    for (const QString& folder : {d, d + "/into", d + "/ro"})
        EXPECT_TRUE(QDir(folder).entryList({".kavrix-copy*"}, QDir::Files | QDir::Hidden).isEmpty()) << folder.toStdString();
}

TEST(Toolbox, FileRoutines) {
    QTemporaryDir tmp;
    const QString d = tmp.path();

    // Erase: the file goes; other names of the same content, links and folders are refused.
    toolboxWrite(d + "/secret", "password");
    toolboxWrite(d + "/shared", "shared data");
    // A second hard link means that overwriting the content would also destroy it under the other
    // name. The erase has to refuse such a file with EMLINK, and `shared2` is read afterwards to
    // show that the content is intact.
    ASSERT_EQ(::link(PathText::encode(d + "/shared").constData(), PathText::encode(d + "/shared2").constData()), 0);
    QFile::link(d + "/shared", d + "/erase-link");
    struct EraseCase {
        QString path;
        int result;
        int error;
    };
    // The first two rows name the same file: the first erases it and the second then finds
    // nothing.
    const EraseCase erases[] = {
        {d + "/secret", 0, 0},
        {d + "/secret", -1, ENOENT},
        {d + "/shared", -1, EMLINK},
        {d + "/erase-link", -1, EINVAL},
        {d, -1, EISDIR},
    };
    for (const EraseCase& c : erases) {
        stamClearError();
        EXPECT_EQ(stamEraseFile(c.path), c.result) << c.path.toStdString();
        EXPECT_EQ(stamLastError(), c.error) << c.path.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(d + "/secret"));
    EXPECT_EQ(toolboxRead(d + "/shared2"), "shared data");

    // Compare: sizes, equal contents, first difference (also past the first read block).
    QByteArray big(1048576 + 10, 'x');
    toolboxWrite(d + "/big1", big);
    // Index 1048576 + 3 lies in the second mebibyte, so the equal first part has to be passed over
    // and counted. Reported positions start at 1, which makes the expected result 1048576 + 4.
    big[1048576 + 3] = 'y';
    toolboxWrite(d + "/big2", big);
    toolboxWrite(d + "/abc", "abcdef");
    toolboxWrite(d + "/abd", "abcdXf");
    toolboxWrite(d + "/abc2", "abcdef");
    toolboxWrite(d + "/short", "abc");
    struct CompareCase {
        QString a, b;
        qint64 result;
        int error;
    };
    // Zero means equal, a positive number is the place of the first difference, and -1 covers both
    // differing sizes and an unreadable file. Only the last error tells those two apart: 0 for the
    // sizes, ENOENT for the missing file.
    const CompareCase compares[] = {
        {d + "/abc", d + "/abc2", 0, 0},
        {d + "/abc", d + "/abd", 5, 0},
        {d + "/abc", d + "/short", -1, 0},
        {d + "/big1", d + "/big2", 1048576 + 4, 0},
        {d + "/abc", d + "/none", -1, ENOENT},
    };
    for (const CompareCase& c : compares) {
        stamClearError();
        EXPECT_EQ(stamCompareFiles(c.a, c.b), c.result) << c.b.toStdString();
        EXPECT_EQ(stamLastError(), c.error) << c.b.toStdString();
    }

    // File facts and file times (the tests run with TZ=UTC).
    const struct timespec t[2] = {{86400 + 43200, 0}, {1615000000, 0}};
    ::utimensat(AT_FDCWD, PathText::encode(d + "/abc").constData(), t, 0);
    FileInfoRecord info;
    // A leftover value shows that a successful call overwrites the record. The later call for a
    // missing file must empty it again, so that facts about the previous file are not taken for
    // facts about this one.
    info.name = "stale";
    EXPECT_EQ(stamFileInfo(d + "/abc", info), 0);
    EXPECT_EQ(info.name, QStringLiteral("abc"));
    EXPECT_EQ(info.size, 6);
    EXPECT_EQ(info.attributes, FileStat::lookup(d + "/abc").attributes);
    EXPECT_DOUBLE_EQ(info.lastWriteTime, stamFileTimeToDate(1615000000));
    // The access time was set to 86400 + 43200 seconds, one and a half days after 1 January 1970:
    // 25569 + 1.5 = 25570.5.
    EXPECT_DOUBLE_EQ(info.lastAccessTime, 25570.5);
    EXPECT_EQ(stamFileInfo(d + "/none", info), -1);
    EXPECT_EQ(stamLastError(), ENOENT);
    EXPECT_TRUE(info.name.isEmpty());
    EXPECT_EQ(info.size, 0);
    struct TimeCase {
        qint64 secs;
        double date;
    };
    // Zero seconds give the date 0, not 25569, so the very start of 1970 counts as no date. One
    // second later and times before 1970 convert normally: -43200 is half a day earlier, 25568.5.
    const TimeCase times[] = {{0, 0}, {1, 25569 + 1 / 86400.0}, {-43200, 25568.5}, {1615000000, toolboxDays(2021, 3, 6, 3, 6, 40)}};
    for (const TimeCase& c : times) EXPECT_NEAR(stamFileTimeToDate(c.secs), c.date, 1e-9) << c.secs;

    // Version resources of Windows programs.
    toolboxWrite(d + "/app.exe", toolboxPeImage(16, 0x2C4));
    toolboxWrite(d + "/icons.exe", toolboxPeImage(3, 0x100));
    struct VersionCase {
        QString path;
        qint64 size;
    };
    // The size comes from the data record in the resource tree, so it is found although the image
    // is shorter than the size it declares. A program without a resource of type 16 and a file
    // that is no program both give 0; only an unreadable path gives -1.
    const VersionCase versions[] = {{d + "/app.exe", 0x2C4}, {d + "/icons.exe", 0}, {d + "/abc", 0}, {d + "/none", -1}};
    for (const VersionCase& c : versions) EXPECT_EQ(stamVersionInfoSize(c.path), c.size) << c.path.toStdString();

    // Text-likeness: the percent, rounded down, of the first 4,096 bytes; FIFOs score 0 unopened.
    QByteArray binary;
    for (int i = 0; i < 1024; ++i) binary += char(i & 0xFF);
    toolboxWrite(d + "/text.txt", "Plain text\r\nwith lines\tand tabs.\n");
    toolboxWrite(d + "/utf8.txt", QStringLiteral("Grüße, Ελληνικά, 日本語\n").toUtf8());
    // A hundred bytes make the share of text equal to the count of letters, which gives exact
    // results on neighbouring values. In `thirds`, 2 of 3 bytes are text, and 66.67 becomes 66.
    toolboxWrite(d + "/score80", QByteArray(80, 'a') + QByteArray(20, '\0'));
    toolboxWrite(d + "/score79", QByteArray(79, 'a') + QByteArray(21, '\0'));
    toolboxWrite(d + "/thirds", QByteArray(2, 'a') + QByteArray(1, '\x01'));
    // The zero bytes begin right after the first 4,096, so a score of 100 proves that they are not
    // looked at.
    toolboxWrite(d + "/longtext", QByteArray(4096, 'a') + QByteArray(4096, '\0'));
    toolboxWrite(d + "/binary.bin", binary);
    toolboxWrite(d + "/empty", QByteArray());
    ASSERT_EQ(::mkfifo(PathText::encode(d + "/fifo").constData(), 0600), 0);
    struct ScoreCase {
        QString path;
        int low, high;
    };
    // An equal low and high bound asks for an exact score; only the mixed binary data is given a
    // range. An empty file scores 0, while a folder or a missing path gives -1. Opening the FIFO
    // for reading in the ordinary way would block, since nothing writes to it.
    const ScoreCase scores[] = {
        {d + "/text.txt", 100, 100}, {d + "/utf8.txt", 100, 100}, {d + "/score80", 80, 80}, {d + "/score79", 79, 79},
        {d + "/thirds", 66, 66},     {d + "/longtext", 100, 100}, {d + "/binary.bin", 0, 50}, {d + "/empty", 0, 0},
        {d + "/fifo", 0, 0},         {d + "/none", -1, -1},       {d, -1, -1},
    };
    for (const ScoreCase& c : scores) {
        const int s = stamTextScore(c.path);
        EXPECT_GE(s, c.low) << c.path.toStdString();
        EXPECT_LE(s, c.high) << c.path.toStdString();
    }

    // Text in files: byte positions from 1, case of ASCII letters by the flag, across blocks.
    toolboxWrite(d + "/hello.txt", "Hello World, hello again");
    // `needle` starts at byte 1048575, so its first two letters end the first 1,048,576 bytes and
    // the other four follow. A search that treats blocks of that size separately would miss it.
    toolboxWrite(d + "/seam.txt", QByteArray(1048574, 'x') + "needle");
    struct FindCase {
        QString path, text;
        qint64 start;
        int flags;
        qint64 result;
    };
    // Flag -1 ignores case and 0 respects it. From place 2 the capital `Hello` is already behind,
    // so the search finds `hello` at 14 when case is ignored and nothing when `Hello` must match
    // exactly. A start of 0 works like 1. Not found and an empty search text give 0, an unreadable
    // file -1.
    const FindCase finds[] = {
        {d + "/hello.txt", "hello", 1, -1, 1},   {d + "/hello.txt", "hello", 2, -1, 14},
        {d + "/hello.txt", "Hello", 2, 0, 0},    {d + "/hello.txt", "World", 0, 0, 7},
        {d + "/hello.txt", "absent", 1, -1, 0},  {d + "/hello.txt", "", 1, -1, 0},
        {d + "/seam.txt", "NEEDLE", 1, -1, 1048575}, {d + "/none", "x", 1, -1, -1},
    };
    for (const FindCase& c : finds)
        EXPECT_EQ(stamFindTextInFile(c.path, c.text, c.start, c.flags), c.result) << c.text.toStdString() << " from " << c.start;

    // Folders: made with their parents; a tree delete removes links, never what they point to.
    EXPECT_EQ(stamMakeFolder(d + "/tree/a/b"), 0);
    // Making a folder that already exists counts as success, so callers need not look for it
    // first.
    EXPECT_EQ(stamMakeFolder(d + "/tree/a/b"), 0);
    QDir(d).mkdir("outside");
    toolboxWrite(d + "/outside/keep.txt", "keep");
    toolboxWrite(d + "/tree/a/b/f.txt", "f");
    QFile::link(d + "/outside", d + "/tree/a/to-outside");
    QFile::link(d + "/nowhere", d + "/tree/dangling");
    // A link to nowhere still counts as existing, because the link itself is an entry. The tree
    // delete has to see it the same way, or the folder around it would not be empty when it is to
    // be removed.
    EXPECT_EQ(stamFileExists(d + "/tree/dangling"), 1);
    EXPECT_EQ(stamFileExists(d + "/tree/none"), 0);
    EXPECT_EQ(stamDeleteTree(d + "/tree"), 0);
    EXPECT_FALSE(QFileInfo::exists(d + "/tree"));
    EXPECT_EQ(toolboxRead(d + "/outside/keep.txt"), "keep");
    EXPECT_EQ(stamDeleteTree(d + "/tree"), 0);  // nothing there is no failure
}

TEST(Toolbox, MatchingFilesFollowTheAttributeMask) {
    QTemporaryDir dir;
    const QString d = dir.path();
    for (const char* name : {"a.txt", "B.TXT", "c.log", ".hidden.txt"}) {
        QFile f(d + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QDir(d).mkdir(QStringLiteral("sub.txt"));
    struct Case { const char* pattern; quint32 mask; int count; };
    // The mask widens the search: ordinary files match with mask 0, bit 0x2 adds hidden ones and
    // bit 0x10 adds folders. With `*` and 0x16 all five entries created above are counted, and `.`
    // and `..` are not.
    const Case cases[] = {
        {"*.txt", 0, 2},        // case ignored; hidden file and folder not asked for
        {"*.txt", 0x2, 3},      // hidden asked for
        {"*.txt", 0x12, 4},     // and folders
        {"?.log", 0, 1},
        {"*", 0x16, 5},
        {"none*", 0x16, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DxMatchingFiles(d + QLatin1Char('/') + QLatin1String(c.pattern), c.mask), c.count) << c.pattern;
    // A missing folder gives -1, which keeps it apart from an existing folder where nothing
    // matches and the count is 0.
    EXPECT_EQ(DxMatchingFiles(d + QStringLiteral("/missing/*"), 0x16), -1);
}

TEST(Toolbox, ArchiveListing) {
    QTemporaryDir tmp;
    const QString d = tmp.path();
    const QString zipPath = d + "/set.zip";
    // The second is even because the DOS time in a ZIP file counts in steps of two seconds; an odd
    // one would not come back unchanged.
    const qint64 stamp = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 8)).toSecsSinceEpoch();
    {
        int err = 0;
        zip_t* z = zip_open(PathText::encode(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_NE(z, nullptr);
        struct Add {
            const char* name;
            const char* data;
            quint8 system;
            quint32 attributes;
        };
        const Add adds[] = {
            {"docs/readme.txt", "read me", ZIP_OPSYS_DOS, 0x21},                   // read-only, archive
            {"bin/tool.sh", "#!/bin/sh\n", ZIP_OPSYS_UNIX, 0100555u << 16},        // no write permission
            {"Grüße.txt", "", ZIP_OPSYS_UNIX, 0100644u << 16},
        };
        for (const Add& a : adds) {
            // The final 0 leaves ownership of the bytes with the caller. libzip reads them only
            // when the archive is closed, so they must live until then, as these string literals
            // do.
            zip_source_t* s = zip_source_buffer(z, a.data, std::strlen(a.data), 0);
            const zip_int64_t i = zip_file_add(z, a.name, s, ZIP_FL_ENC_UTF_8);
            ASSERT_GE(i, 0);
            // The meaning of the attributes depends on the system named with them: DOS entries
            // hold the DOS bits directly, Unix entries the file mode in the upper 16 bits. Mode
            // 0555 grants no write permission and is therefore expected to come back as read-only,
            // bit 0x1.
            zip_file_set_external_attributes(z, zip_uint64_t(i), 0, a.system, a.attributes);
            zip_file_set_mtime(z, zip_uint64_t(i), time_t(stamp), 0);
        }
        ASSERT_GE(zip_dir_add(z, "docs/", ZIP_FL_ENC_UTF_8), 0);
        // Closing is what writes the archive to disk, so it has to succeed before the listing
        // below can open the file.
        ASSERT_EQ(zip_close(z), 0);
    }
    std::vector<FileInfoRecord> members;
    ASSERT_EQ(stamListZip(zipPath, members), 4);
    struct Member {
        QString name;
        qint64 size;
        quint32 attributes;
    };
    const Member zipped[] = {
        {"docs/readme.txt", 7, 0x21}, {"bin/tool.sh", 10, 0x21}, {"Grüße.txt", 0, 0x20}, {"docs/", 0, 0x10}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(members[i].name, zipped[i].name);
        EXPECT_EQ(members[i].size, zipped[i].size) << i;
        // Bit 0x20 is masked out on both sides, so this check says nothing about it and compares
        // only the remaining bits.
        EXPECT_EQ(members[i].attributes & ~0x20u, zipped[i].attributes & ~0x20u) << i;
    }
    EXPECT_DOUBLE_EQ(members[0].lastWriteTime, toolboxDays(2021, 3, 4, 5, 6, 8));
    EXPECT_EQ(members[0].creationTime, 0);

    const QString cabPath = d + "/set.cab";
    // Names stored with a backslash must come back with a slash. Bit 0x40 is dropped from the
    // attributes, and a member without attributes is reported as 0x80.
    toolboxWrite(cabPath, toolboxCabinet({{"sub\\file.txt", "hello", 0x21}, {"Grüße.txt", "x", 0x40 | 0x80}, {"plain", "", 0}}));
    const QByteArray cab = toolboxRead(cabPath);
    // For three members the cabinet listing returns 2, the index of the last one, whereas the ZIP
    // listing above returns the count, 4 for four members. Callers cannot treat the two results
    // alike.
    ASSERT_EQ(stamListCab(cabPath, members), 2);
    const Member cabbed[] = {{"sub/file.txt", 5, 0x21}, {"Grüße.txt", 1, 0x80}, {"plain", 0, 0x80}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(members[i].name, cabbed[i].name);
        EXPECT_EQ(members[i].size, cabbed[i].size) << i;
        EXPECT_EQ(members[i].attributes, cabbed[i].attributes) << i;
    }
    EXPECT_DOUBLE_EQ(members[0].lastWriteTime, toolboxDays(2020, 7, 15, 13, 45, 30));

    const QByteArray zipBytes = toolboxRead(zipPath);
    // Bytes placed before a ZIP, as in a self-extracting program, must not hide it, although the
    // file starts with `MZ`.
    toolboxWrite(d + "/setup.exe", QByteArray("MZ") + QByteArray(3000, '\x90') + zipBytes);
    // An archive without members consists of nothing but its 22-byte end record, the signature and
    // 18 zero bytes, and has to be listed as 0 members, not as an error.
    toolboxWrite(d + "/empty.zip", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    toolboxWrite(d + "/fake.zip", "PK but nothing more");
    toolboxWrite(d + "/fake.cab", "MSCF and some text that is long enough to be a header");
    // Fifty bytes keep the 36-byte header and the 8-byte folder record but break off inside the
    // first file record. The file is therefore still recognised as a cabinet, while listing it
    // must fail. The halved ZIP likewise keeps its beginning and loses the directory at its end.
    toolboxWrite(d + "/cut.cab", cab.left(50));
    toolboxWrite(d + "/cut.zip", zipBytes.left(zipBytes.size() / 2));
    struct Case {
        QString path;
        bool zip, cab;
        int zipList, cabList;
    };
    const Case cases[] = {
        {zipPath, true, false, 4, -1},
        {cabPath, false, true, -1, 2},
        {d + "/setup.exe", true, false, -2, -1},  // -2: not checked
        {d + "/empty.zip", true, false, 0, -1},
        {d + "/fake.zip", false, false, -1, -1},
        {d + "/fake.cab", false, false, -1, -1},
        {d + "/cut.cab", false, true, -1, -1},
        {d + "/cut.zip", true, false, -1, -1},
        {d + "/none.zip", false, false, -1, -1},
        {d, false, false, -1, -1},
    };
    for (const Case& c : cases) {
        const std::string name = c.path.toStdString();
        EXPECT_EQ(stamIsZipFile(c.path), c.zip) << name;
        EXPECT_EQ(stamIsCabFile(c.path), c.cab) << name;
        // The same `members` vector is passed to both listings. For the ZIP row it holds four
        // entries when the cabinet listing then fails, so the check for an empty vector further
        // down shows that a failure clears older results.
        if (c.zipList != -2) EXPECT_EQ(stamListZip(c.path, members), c.zipList) << name;
        stamClearError();
        EXPECT_EQ(stamListCab(c.path, members), c.cabList) << name;
        if (c.cabList < 0) {
            EXPECT_NE(stamLastError(), 0) << name;
            EXPECT_FALSE(stamErrorText().isEmpty()) << name;
            EXPECT_TRUE(members.empty()) << name;
        }
    }
}

TEST(Toolbox, Shortcuts) {
    QTemporaryDir tmp;
    const QString d = tmp.path();
    toolboxWrite(d + "/target.txt", "t");
    // The link stores a bare file name, which counts from the folder of the link and not from the
    // current folder; the expected target is therefore a full path.
    QFile::link("target.txt", d + "/good");
    QFile::link("missing.txt", d + "/dangling");
    QFile::link("loop", d + "/loop");
    QDir(d).mkdir("folder");
    toolboxWrite(d + "/app.desktop",
               "[Desktop Entry]\nType=Application\nName=Sh\nComment=A shell\nExec=/bin/sh -c \"exit 0\" %f\n"
               "Path=/tmp\nIcon=utilities-terminal\n");
    toolboxWrite(d + "/gone.desktop", "[Desktop Entry]\nType=Application\nExec=/nonexistent/prog --x\n");
    toolboxWrite(d + "/noexec.desktop", "[Desktop Entry]\nType=Application\nName=No program\n");
    toolboxWrite(d + "/web.desktop", "[Desktop Entry]\nType=Link\nURL=https://example.org/\nComment=Site\n");
    toolboxWrite(d + "/doc.desktop", "[Desktop Entry]\nType=Link\nURL=file://" + PathText::encode(d) + "/target.txt\n");
    toolboxWrite(d + "/lost.desktop", "[Desktop Entry]\nType=Link\nURL=" + PathText::encode(d) + "/lost.txt\n");
    toolboxWrite(d + "/dir.desktop", "[Desktop Entry]\nType=Directory\nName=Games\n");
    toolboxWrite(d + "/plain.txt", "Type=Link\n");

    struct Case {
        QString path;
        int read;
        int test;
        QString target;
    };
    // Reading gives 0 for a file target, 1 for a web address and -1 for something that is no
    // usable shortcut. Testing gives 1 when the target exists, 2 when it is missing, 4 for a web
    // address, 0 when there is nothing to follow and -1 when the path itself does not exist. A
    // link to itself can be read, but its test gives 0.
    const Case cases[] = {
        {d + "/good", 0, 1, d + "/target.txt"},
        {d + "/dangling", 0, 2, d + "/missing.txt"},
        {d + "/loop", 0, 0, d + "/loop"},
        {d + "/app.desktop", 0, 1, "/bin/sh"},
        {d + "/gone.desktop", 0, 2, "/nonexistent/prog"},
        {d + "/noexec.desktop", -1, 0, ""},
        {d + "/web.desktop", 1, 4, "https://example.org/"},
        {d + "/doc.desktop", 0, 1, d + "/target.txt"},
        {d + "/lost.desktop", 0, 2, d + "/lost.txt"},
        {d + "/dir.desktop", -1, 0, ""},
        {d + "/plain.txt", -1, 0, ""},
        {d + "/folder", -1, 0, ""},
        {d + "/none", -1, -1, ""},
    };
    for (const Case& c : cases) {
        LinkRecord r;
        r.description = "stale";
        const std::string name = c.path.toStdString();
        stamClearError();
        EXPECT_EQ(stamReadShortcut(c.path, r), c.read) << name;
        if (c.read == -1) EXPECT_FALSE(stamErrorText().isEmpty()) << name;
        EXPECT_EQ(r.targetPath, c.target) << name;
        EXPECT_EQ(r.shortPath, c.target) << name;
        EXPECT_EQ(stamTestShortcut(c.path), c.test) << name;
    }
    LinkRecord app;
    ASSERT_EQ(stamReadShortcut(d + "/app.desktop", app), 0);
    // The quotes around `exit 0` are taken off and the placeholder `%f` is dropped, so the joined
    // text no longer shows where one argument ended.
    EXPECT_EQ(app.arguments, QStringLiteral("-c exit 0"));
    EXPECT_EQ(app.startDir, QStringLiteral("/tmp"));
    EXPECT_EQ(app.description, QStringLiteral("A shell"));
    EXPECT_EQ(app.iconFile, QStringLiteral("utilities-terminal"));
    EXPECT_EQ(app.showCommand, 1);
    stamTestShortcut(d + "/none");
    EXPECT_EQ(stamLastError(), ENOENT);
}

TEST(Toolbox, Digests) {
    struct Case {
        QByteArray bytes;
        QString md5;
    };
    // The bytes with a NUL inside need an explicit length, or the literal would end after `a`.
    // Their digest is worked out by Qt, while the other rows compare with fixed texts.
    const Case cases[] = {
        {QByteArray(), "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {QByteArray("a\0b", 3), QString::fromLatin1(QCryptographicHash::hash(QByteArray("a\0b", 3), QCryptographicHash::Md5).toHex())},
    };
    QTemporaryDir tmp;
    for (const Case& c : cases) {
        EXPECT_EQ(stamTextMD5(c.bytes), c.md5) << c.bytes.toStdString();
        const QString file = tmp.path() + "/f";
        toolboxWrite(file, c.bytes);
        EXPECT_EQ(stamFileMD5(file), c.md5) << c.bytes.toStdString();
    }
    // A file of several read blocks digests like the same bytes held in memory.
    QByteArray big(3 * 1048576 + 5, '\0');
    for (qsizetype i = 0; i < big.size(); ++i) big[i] = char((i * 7) & 0xFF);
    toolboxWrite(tmp.path() + "/big", big);
    EXPECT_EQ(stamFileMD5(tmp.path() + "/big"), QString::fromLatin1(QCryptographicHash::hash(big, QCryptographicHash::Md5).toHex()));
    // Text is digested as its UTF-8 bytes, so the overload for strings and the one for bytes must
    // agree on letters outside ASCII.
    EXPECT_EQ(stamTextMD5(QStringLiteral("Grüße")), stamTextMD5(QStringLiteral("Grüße").toUtf8()));
    stamClearError();
    // An empty text signals failure. It cannot be confused with the digest of an empty file, which
    // has 32 digits like any other.
    EXPECT_EQ(stamFileMD5(tmp.path() + "/none"), QString());
    EXPECT_EQ(stamLastError(), ENOENT);
    EXPECT_EQ(stamFileMD5(tmp.path()), QString());
    EXPECT_EQ(stamLastError(), EISDIR);
}

// Two files digested side by side give each file's own digest: equal, differing in the first or
// the last byte of a block or of the file, of other sizes, empty, or one of them unreadable.
TEST(Toolbox, PairDigests) {
    QTemporaryDir tmp;
    const qsizetype block = 1048576;
    auto md5 = [](const QByteArray& b) { return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex()); };
    auto bytes = [](qsizetype size) {
        QByteArray b(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i) b[i] = char((i * 13) & 0xFF);
        return b;
    };
    // Works on its own copy and changes one bit of one byte, so that the sizes stay equal and the
    // first difference lies exactly at `at`.
    auto flipped = [](QByteArray b, qsizetype at) {
        b[at] = char(b[at] ^ 1);
        return b;
    };
    const QByteArray big = bytes(2 * block + 3);
    // The changed byte sits on either side of the border between blocks, at the very start and at
    // the very end, where a comparison that stops one byte early or late would go wrong. The size
    // of `big` leaves 3 bytes after two whole blocks, so a short last read is covered as well.
    const std::pair<QByteArray, QByteArray> pairs[] = {
        {QByteArray(), QByteArray()},
        {"x", "x"},
        {"x", "y"},
        {big, big},
        {big, flipped(big, 0)},
        {big, flipped(big, block - 1)},
        {big, flipped(big, block)},
        {big, flipped(big, big.size() - 1)},
        {bytes(block), flipped(bytes(block), block - 1)},
        {big, big.left(block + 1)},
        {bytes(1000), flipped(bytes(1000), 999)},
        {bytes(block - 1), bytes(block - 1)},
        {bytes(block - 1), flipped(bytes(block - 1), block - 2)},
        {"abc", QByteArray()},
    };
    for (const auto& [a, b] : pairs) {
        toolboxWrite(tmp.path() + "/a", a);
        toolboxWrite(tmp.path() + "/b", b);
        const std::array<QString, 2> d = stamPairMD5(tmp.path() + "/a", tmp.path() + "/b");
        EXPECT_EQ(d[0], md5(a)) << a.size() << " " << b.size();
        EXPECT_EQ(d[1], md5(b)) << a.size() << " " << b.size();
        // Asked for the digests of differing pairs only: the same bytes get none, others both,
        // including a first difference past whole blocks of the same bytes.
        const PairDigests only = stamPairDigests(tmp.path() + "/a", tmp.path() + "/b", false);
        EXPECT_EQ(only.same, a == b) << a.size() << " " << b.size();
        // For equal files both digests stay empty when they were not asked for. `same` therefore
        // has to be consulted before empty digests are taken for a failure to read.
        EXPECT_EQ(only.md5, a == b ? (std::array<QString, 2>{}) : d) << a.size() << " " << b.size();
        EXPECT_EQ(stamPairDigests(tmp.path() + "/a", tmp.path() + "/b", true).md5, d);
    }
    // Many pairs at once, read whole and digested together where small, give what each pair
    // gives alone; unreadable and one-sided pairs among them too.
    std::vector<std::array<QString, 2>> paths;
    for (size_t i = 0; i < std::size(pairs); ++i) {
        // Each pair gets files of its own, because the files `a` and `b` used above are
        // overwritten in each round and all pairs must exist at once here.
        paths.push_back({tmp.path() + QStringLiteral("/a%1").arg(i), tmp.path() + QStringLiteral("/b%1").arg(i)});
        toolboxWrite(paths.back()[0], pairs[i].first);
        toolboxWrite(paths.back()[1], pairs[i].second);
    }
    // These pairs have a missing left file, a folder as the right one, and nothing readable on
    // either side, so a failure on one side must not disturb the other or the neighbouring pairs.
    paths.push_back({tmp.path() + "/none", tmp.path() + "/a0"});
    paths.push_back({tmp.path() + "/a1", tmp.path()});
    paths.push_back({tmp.path() + "/none", tmp.path() + "/none"});
    for (const bool digestSame : {true, false}) {
        const std::vector<PairDigests> all = stamPairsDigests(paths, digestSame);
        ASSERT_EQ(all.size(), paths.size());
        for (size_t i = 0; i < paths.size(); ++i) {
            const PairDigests alone = stamPairDigests(paths[i][0], paths[i][1], digestSame);
            EXPECT_EQ(all[i].same, alone.same) << i;
            EXPECT_EQ(all[i].md5, alone.md5) << i;
        }
    }
    // Two unreadable files do not count as the same, even though their empty digests are equal.
    EXPECT_FALSE(stamPairDigests(tmp.path() + "/none", tmp.path() + "/none", false).same);
    // The loop above left its last pair in these files, so `a` still holds `abc`. The side that
    // can be read gets its digest, and the other stays empty whichever side it is.
    EXPECT_EQ(stamPairMD5(tmp.path() + "/none", tmp.path() + "/a"), (std::array<QString, 2>{QString(), md5("abc")}));
    EXPECT_EQ(stamPairMD5(tmp.path() + "/a", tmp.path()), (std::array<QString, 2>{md5("abc"), QString()}));
}

// Pairs named below two roots, looked up in folders kept open from pair to pair and read into
// one buffer, give what each pair gives alone by its paths: sizes around the block, the buffer's
// first size and what it holds, last-byte differences, folders left and met again, a folder or
// file missing on one side, a folder in place of a file, a pipe, an unreadable file, and files
// whose size says nothing of their bytes (as a file that grows while it is compared).
TEST(Toolbox, PairDigestsBelowTwoRoots) {
    QTemporaryDir tmp;
    const qsizetype block = 1048576;
    // The seed shifts each byte, so two contents of equal size whose seeds differ by 1 differ in
    // each byte, the first included.
    auto bytes = [](qsizetype size, int seed) {
        QByteArray b(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i) b[i] = char((i * 13 + seed) & 0xFF);
        return b;
    };
    auto lastFlipped = [](QByteArray b) {
        if (!b.isEmpty()) b.back() = char(b.back() ^ 1);
        return b;
    };
    // The closing slash is needed, since relative names are appended directly to the roots.
    const QString roots[2] = {tmp.path() + "/L/", tmp.path() + "/R/"};
    std::vector<QByteArray> relative;
    // Writes one pair on both sides and records its name. The order of the calls is the order in
    // which the pairs are compared, and special cases are made afterwards by removing or replacing
    // one side.
    auto put = [&](const QByteArray& rel, const QByteArray& left, const QByteArray& right) {
        relative.push_back(rel);
        const QByteArray* sides[2] = {&left, &right};
        for (int k = 0; k < 2; ++k) {
            const QString path = roots[k] + PathText::decode(rel);
            QDir().mkpath(QFileInfo(path).path());
            toolboxWrite(path, *sides[k]);
        }
    };
    int n = 0;
    // Sizes 63 to 65 surround the 64-byte unit in which MD5 takes its input, and the others
    // surround 64 KiB and the block size.
    for (const qsizetype size : {qsizetype(0), qsizetype(1), qsizetype(63), qsizetype(64), qsizetype(65), qsizetype(64 * 1024 - 1),
                                 qsizetype(64 * 1024), block - 2, block - 1, block, block + 1, 2 * block + 1}) {
        const QByteArray b = bytes(size, n);
        const QByteArray folder = n % 3 == 0 ? "a/" : n % 3 == 1 ? "b/deep/" : "";
        put(folder + "same" + QByteArray::number(n), b, b);
        put(folder + "last" + QByteArray::number(n), b, lastFlipped(b));
        // This pair goes into `a/` whatever folder the round uses, so the list leaves that folder
        // and comes back to it. At size 0 there is no byte to change, and both sides are equal.
        put("a/first" + QByteArray::number(n), b, size > 0 ? bytes(size, n + 1) : b);
        ++n;
    }
    // Sixteen small pairs together, as a run of the study gives them.
    for (int k = 0; k < 16; ++k) put("c/small" + QByteArray::number(k), bytes(100 + k, k), k % 2 ? bytes(100 + k, k) : lastFlipped(bytes(100 + k, k)));
    // Both sides are made first and one is then taken away or swapped, so that the pair has its
    // place in the list while its files no longer match: a missing file, a missing folder, a
    // folder where a file was, a FIFO and a file without read permission.
    put("d/onlyleft", "abc", "abc");
    QFile::remove(roots[1] + "d/onlyleft");
    put("e/gone/x", "abc", "abc");
    QDir(roots[0] + "e/gone").removeRecursively();
    put("f/folder", "abc", "abc");
    QFile::remove(roots[1] + "f/folder");
    QDir().mkpath(roots[1] + "f/folder");
    put("g/pipe", "abc", "abc");
    QFile::remove(roots[0] + "g/pipe");
    ::mkfifo(PathText::encode(roots[0] + "g/pipe").constData(), 0600);
    put("h/locked", "abc", "abc");
    if (::geteuid() != 0) ::chmod(PathText::encode(roots[1] + "h/locked").constData(), 0);  // the superuser reads anything
    // An ordinary pair in a folder met long before, placed after the failing ones: it shows that
    // they leave the kept folders and the buffer usable.
    put("a/after", "xyz", "xyz");
    // The views borrow their bytes from `relative`, which must stay unchanged as long as they are
    // in use.
    std::vector<QByteArrayView> views(relative.begin(), relative.end());
    const std::array<QByteArray, 2> rootBytes = {PathText::encode(roots[0]), PathText::encode(roots[1])};
    for (const bool digestSame : {true, false}) {
        const std::vector<PairDigests> all = stamPairsDigests(rootBytes, views, digestSame);
        ASSERT_EQ(all.size(), relative.size());
        for (size_t i = 0; i < relative.size(); ++i) {
            const QString rel = PathText::decode(relative[i]);
            // The expected values come from the routine for single pairs, which the test before
            // this one checks against digests computed by Qt.
            const PairDigests alone = stamPairDigests(roots[0] + rel, roots[1] + rel, digestSame);
            EXPECT_EQ(all[i].same, alone.same) << relative[i].toStdString();
            EXPECT_EQ(all[i].md5, alone.md5) << relative[i].toStdString();
        }
    }
    // The kernel's files have the size 0 and yet hold bytes, as a file that grew since it was
    // opened: they are read to their end.
    const std::vector<QByteArrayView> proc = {"cmdline", "comm"};
    // Both roots are the same folder, so the two sides must be equal. Digests are asked for equal
    // pairs too, since otherwise there would be nothing to compare with the bytes read below.
    const std::vector<PairDigests> grown = stamPairsDigests({"/proc/self/", "/proc/self/"}, proc, true);
    for (size_t i = 0; i < proc.size(); ++i) {
        QFile f(QStringLiteral("/proc/self/") + QString::fromLatin1(proc[i]));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray want = f.readAll();
        // Without this check a read that stopped at the reported size 0 could agree with an
        // equally empty expectation.
        ASSERT_FALSE(want.isEmpty());
        EXPECT_TRUE(grown[i].same);
        EXPECT_EQ(grown[i].md5[0], QString::fromLatin1(QCryptographicHash::hash(want, QCryptographicHash::Md5).toHex()));
    }
}

TEST(Toolbox, ArrayRoutines) {
    struct Rec {
        QString name;
        qint64 size;
        double date;
    };
    // Sizes and dates repeat on purpose, so that the sort rows show both the second key at work
    // and the order of records that are equal.
    const std::vector<Rec> recs = {
        {"beta", 10, 3.5}, {"alpha", 20, 1.0}, {"Alpha", 10, 2.0}, {"gamma", 20, 1.0}, {"delta", 10, 3.5}};
    const DxFieldList<Rec> fields = {
        [](const Rec& r) { return DxValue(r.name); },
        [](const Rec& r) { return DxValue(r.size); },
        [](const Rec& r) { return DxValue(r.date); },
    };
    struct SortCase {
        const char* what;
        std::vector<DxSortKey> keys;
        DxArrayBlock block;
        int result;
        std::vector<qint32> order;
    };
    // Keys number the fields from 1, and a minus sign sorts downwards. Blocks give the first and
    // last index, both included, so {1, 3} covers three records, and the result holds indexes into
    // the whole array. Text is ordered with capitals first, which puts `Alpha` before `alpha`. For
    // `size down, then name` the records of size 20 come first, as 1 and 3, then those of size 10
    // by name, as 2, 0 and 4.
    const SortCase sorts[] = {
        {"name", {{1, DxText}}, DxArrayBlock::of(recs), 0, {2, 1, 0, 4, 3}},
        {"name descending", {{-1, DxText}}, DxArrayBlock::of(recs), 0, {3, 4, 0, 1, 2}},
        {"size down, then name", {{-2, DxCurrency}, {1, DxText}}, DxArrayBlock::of(recs), 0, {1, 3, 2, 0, 4}},
        {"empty slots are left out", {{0, 0}, {3, DxDate}, {0, 0}}, DxArrayBlock::of(recs), 0, {1, 3, 2, 0, 4}},
        {"equal records keep their order", {{2, DxCurrency}}, DxArrayBlock::of(recs), 0, {0, 2, 4, 1, 3}},
        {"a part of the array", {{1, DxText}}, {1, 3}, 0, {2, 1, 3}},
        {"no keys", {}, {3, 4}, 0, {3, 4}},
        {"field outside the list", {{4, DxText}}, DxArrayBlock::of(recs), -1, {}},
        {"text as a number", {{1, DxInt32}}, DxArrayBlock::of(recs), -1, {}},
        {"block outside", {{1, DxText}}, {2, 5}, -1, {}},
    };
    for (const SortCase& c : sorts) {
        // The leftover entry must be gone after a successful sort; the routine replaces the index
        // and does not append to it.
        std::vector<qint32> index = {99};
        stamClearError();
        EXPECT_EQ(DxSortArrayMulti(recs, index, c.keys, c.block, fields), c.result) << c.what;
        if (c.result == 0) EXPECT_EQ(index, c.order) << c.what;
        else EXPECT_EQ(stamLastError(), EINVAL) << c.what;
    }

    const auto size = [](const Rec& r) { return r.size; };
    EXPECT_EQ(stamSumField(recs, DxArrayBlock::of(recs), size), 70);
    EXPECT_EQ(stamSumField(recs, {1, 2}, size), 30);
    stamClearError();
    // The sum of a refused block is 0, which a valid block could give as well, so only the last
    // error shows that index 5 lies outside five records.
    EXPECT_EQ(stamSumField(recs, {0, 5}, size), 0);
    EXPECT_EQ(stamLastError(), EINVAL);
    EXPECT_EQ(stamSumField(std::vector<Rec>(), DxArrayBlock::of(std::vector<Rec>()), size), 0);

    const std::vector<double> dates = {3.0, 1.0, 2.0, 1.0};
    // On a tie the first lowest entry wins, here index 1 before index 3. The result counts from
    // the start of the array and not of the block, so {2, 3} gives 3.
    EXPECT_EQ(stamLowestIndex(dates, DxArrayBlock::of(dates)), 1);
    EXPECT_EQ(stamLowestIndex(dates, {2, 3}), 3);
    EXPECT_EQ(stamLowestIndex(dates, {3, 4}), -1);

    QStringList copies = {"a", "b", "c", "d"};
    // Only the entry at the first index is removed, and the rest of the block moves up: from `a b
    // c d`, {1, 3} takes out just `b`. The container shrinks by one, so deleting {4, 4} from five
    // records works once and then fails.
    EXPECT_EQ(DxArrayDelete(copies, {1, 3}), 0);
    EXPECT_EQ(copies, QStringList({"a", "c", "d"}));
    std::vector<Rec> entries = recs;
    EXPECT_EQ(DxArrayDelete(entries, {4, 4}), 0);
    EXPECT_EQ(entries.size(), 4u);
    EXPECT_EQ(DxArrayDelete(entries, {4, 4}), -1);
    EXPECT_TRUE(stamIsArrayDimensioned(entries));
    EXPECT_FALSE(stamIsArrayDimensioned(std::vector<int>()));
    EXPECT_FALSE(stamIsArrayDimensioned(QByteArray()));

    struct FindCase {
        qint64 start;
        QByteArray pattern;
        qint64 result;
    };
    const QByteArray content("abcabc");
    // The result counts from 1, but the start is the number of bytes to skip, so a result passed
    // back as the next start finds the following match: 0 gives 2, 2 gives 5, and 5 gives -1. A
    // negative start counts as 0.
    const FindCase finds[] = {{0, "bc", 2}, {2, "bc", 5}, {5, "bc", -1}, {-3, "a", 1},
                              {0, "", -1},  {9, "a", -1}, {0, "abcabcd", -1}};
    for (const FindCase& c : finds) EXPECT_EQ(stamFindBytes(c.start, content, c.pattern), c.result) << c.start << c.pattern.toStdString();

    QByteArray buffer(8, 'x');
    EXPECT_EQ(stamFillByteArray(buffer, DxArrayBlock::of(buffer)), 0);
    EXPECT_EQ(buffer, QByteArray(8, '\0'));
    // Both ends belong to the block, so {2, 3} fills two bytes and {0, 8} reaches one past the end
    // of eight. The refused call has to leave the range alone and return -1.
    EXPECT_EQ(stamFillByteArray(buffer, {2, 3}, 'y'), 0);
    EXPECT_EQ(buffer, QByteArray("\0\0yy\0\0\0\0", 8));
    EXPECT_EQ(stamFillByteArray(buffer, {0, 8}), -1);

    // A file read into 16-byte records, the way a hex dump sizes them.
    QTemporaryDir tmp;
    QByteArray hundred;
    for (int i = 0; i < 100; ++i) hundred += char(i);
    toolboxWrite(tmp.path() + "/100", hundred);
    toolboxWrite(tmp.path() + "/0", QByteArray());
    using Row = std::array<char, 16>;
    std::vector<Row> rows(8, Row{});
    // The result is the index of the last record filled: 100 bytes make six full rows and one with
    // 4 bytes, indexes 0 to 6. Byte 99 ends up at place 3 of row 6, and the places after it remain
    // zero.
    EXPECT_EQ(DxReadArray(rows, tmp.path() + "/100"), 6);
    EXPECT_EQ(rows[6][3], 99);
    EXPECT_EQ(rows[6][4], 0);
    EXPECT_EQ(rows[7], Row{});
    std::vector<Row> few(2, Row{});
    EXPECT_EQ(DxReadArray(few, tmp.path() + "/100"), 1);  // only what fits
    EXPECT_EQ(few[1][15], 31);
    // An empty file also gives 0, the same result as a file that fills only the first record.
    EXPECT_EQ(DxReadArray(rows, tmp.path() + "/0"), 0);
    EXPECT_EQ(DxReadArray(rows, tmp.path() + "/none"), -1);
    EXPECT_EQ(stamLastError(), ENOENT);
}

TEST(Toolbox, SystemRoutines) {
    EXPECT_EQ(stamWindowsDir(), QStringLiteral("/usr"));
    EXPECT_EQ(stamSystemDir(), QStringLiteral("/usr/lib"));
    struct BitCase {
        quint32 value;
        int bit;
        bool set;
    };
    // Bits count from 0 to 31, and a number outside that range gives false. 0x80000 is 2 to the
    // power of 19, so only bit 19 is set in it.
    const BitCase bits[] = {{0x80000, 19, true}, {0x80000, 18, false}, {1, 0, true}, {0x80000000u, 31, true}, {1, 32, false}, {1, -1, false}};
    for (const BitCase& c : bits) EXPECT_EQ(stamTestBit(c.value, c.bit), c.set) << c.value << " bit " << c.bit;

    // A removable FAT stick mounted at the test's folder, on an ext4 root.
    QTemporaryDir tmp;
    // The mount table lists real paths, so any links in the path of the temporary folder are
    // resolved first; otherwise the mount point might not match.
    const QString stick = QFileInfo(tmp.path()).canonicalFilePath();
    QDir(stick).mkpath("sub/deeper");
    QByteArray point = PathText::encode(stick);
    // The kernel writes a space in a mount point as `\040`, because spaces separate the fields of
    // the table.
    point.replace(" ", "\\040");
    const QByteArray info = "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n2 1 8:17 / " + point + " rw - vfat /dev/sdz1 rw\n";
    ToolboxMountGuard guard;
    // The first function supplies the text of the table and the second tells whether a device is
    // removable, which is true only for 8:17, the stick. The text is captured by value, so the
    // function does not depend on the local variable.
    MountTable::setSource([info] { return info; }, [](quint32 major, quint32 minor) { return major == 8 && minor == 17; });
    struct VolumeCase {
        QString path;
        int result;
        QString root;
        QString fileSystem;
        int driveType;
        quint32 flags;
    };
    // A folder deep inside the stick must be traced up to its mount point, and the empty path
    // stands for the root. Drive type 2 is the removable stick and 3 the fixed root. The missing
    // folder has to give an error even though the mount around it is known.
    const VolumeCase volumes[] = {
        {stick, 0, stick, "vfat", 2, 0x6},
        {stick + "/sub/deeper", 0, stick, "vfat", 2, 0x6},
        {"", 0, "/", "ext4", 3, 0xEF | 0x20000},
        {stick + "/none", -1, "", "", 0, 0},
    };
    for (const VolumeCase& c : volumes) {
        const std::string name = c.path.toStdString();
        VolumeRecord r;
        r.volumeName = "stale";
        stamClearError();
        EXPECT_EQ(stamVolumeInfo(c.path, r), c.result) << name;
        EXPECT_EQ(r.rootPath, c.root) << name;
        EXPECT_EQ(r.fileSystemName, c.fileSystem) << name;
        EXPECT_EQ(r.driveType, c.driveType) << name;
        // Read-only, file handles and extended attributes are what the real folder's volume reports.
        EXPECT_EQ(r.fileSystemFlags & ~(0x80000u | 0x10000u | 0x40000u), c.flags) << name;
        if (c.result == 0) {
            // Sizes are taken from the real disk under the folder, so only relations and ranges
            // can be checked. The bound for `percentFree` is 1000, not 100.
            EXPECT_GT(r.totalBytes, 0) << name;
            EXPECT_GE(r.totalBytes, r.freeBytes) << name;
            EXPECT_GT(r.maxComponentLength, 0) << name;
            EXPECT_GE(r.sectorsPerCluster, 1) << name;
            EXPECT_TRUE(r.percentFree >= 0 && r.percentFree <= 1000) << name;
        } else {
            EXPECT_EQ(stamLastError(), ENOENT);
            EXPECT_TRUE(r.volumeName.isEmpty());
        }
    }
    VolumeRecord ex;
    EXPECT_EQ(stamVolumeInfoEx(stick, ex), 0);
    EXPECT_EQ(ex.driveType, 2);
}
