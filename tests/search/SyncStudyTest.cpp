#include "SyncFixture.h"
#include "core/cStackTrace.h"
#include "support/DeepTree.h"
#include "search/sync/SyncAnalysis.h"
#include <QCryptographicHash>
#include <QFile>
#include "platform/PathText.h"
#include <QMap>
#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <tuple>

namespace {

// Texts of a row list whose difference text is `text`.
QStringList withText(const QStringList& rows, const QString& text) {
    QStringList out;
    for (const QString& r : rows)
        if (r.section(QLatin1Char('|'), 1, 1) == text) out << r;
    return out;
}

}  // namespace

class SyncStudyFixture : public SyncFixture {
protected:
    // One tree pair holding every kind of row. The root's own path appears again below the left
    // and right roots, so a key that removed every occurrence of the root would lose it.
    void makeTrees() {
        put("L/only-left.txt", "abc");
        put("R/only-right.txt", "abc");
        put("L/size.txt", "12345");
        put("R/size.txt", "123456");
        put("L/date.txt", "same", 0);
        put("R/date.txt", "same", 7);  // newer on the right
        put("L/equal.txt", "equal");
        put("R/equal.txt", "equal");
        put("L/content.txt", "aaaa");
        put("R/content.txt", "bbbb");  // same size and time, other bytes
        put("L/Foo.txt", "foo");
        put("R/foo.txt", "foo");
        put("L/sub/deep.txt", "deep");  // a folder on the left only
        put("L/x" + root + "/L/again.txt", "again");
        put("R/x" + root + "/L/again.txt", "again");
        put("L/gone.txt", "gone");
        put("R/gone.txt", "gone");
    }
    // After the search and before the study: a file that can no longer be read for its digest.
    std::function<void()> goneAfterSearch() {
        return [this] { ASSERT_TRUE(QFile::remove(text("R/gone.txt"))); };
    }
};

TEST_F(SyncStudyFixture, RowsTextsAndMarksForEachFlag) {
    makeTrees();
    const QString again = QStringLiteral("x") + QString::fromUtf8(root) + QStringLiteral("/L/again.txt");
    struct Case {
        const char* name;
        SyncFlags flags;
        QStringList rows;
        bool twoGrids;
    };
    const QStringList all = {
        again + QStringLiteral("||") + again,
        QStringLiteral("content.txt||content.txt"),
        QStringLiteral("date.txt|Date|* date.txt"),
        QStringLiteral("sub/deep.txt|Missing|<NO ENTRY>"),
        QStringLiteral("equal.txt||equal.txt"),
        QStringLiteral("<NO ENTRY>|Missing|foo.txt"),
        QStringLiteral("Foo.txt|Missing|<NO ENTRY>"),
        QStringLiteral("gone.txt||gone.txt"),
        QStringLiteral("only-left.txt|Missing|<NO ENTRY>"),
        QStringLiteral("<NO ENTRY>|Missing|only-right.txt"),
        QStringLiteral("size.txt|Size|size.txt"),
    };
    auto replaced = [](QStringList rows, int at, const QString& row) {
        rows[at] = row;
        return rows;
    };
    auto hiddenWhere = [](QStringList rows, const std::function<bool(const QString&)>& hide) {
        for (QString& r : rows)
            if (hide(r.section(QLatin1Char('|'), 1, 1))) r += QStringLiteral(" (hidden)");
        return rows;
    };
    QStringList content = replaced(all, 1, QStringLiteral("content.txt|Content|content.txt"));
    content = replaced(content, 7, QStringLiteral("gone.txt|Content|gone.txt"));
    const QStringList missingOnly = withText(all, QStringLiteral("Missing"));
    QStringList missingRows;
    for (const QString& m : missingOnly) missingRows << m.section(QLatin1Char('|'), 0, 0) + QStringLiteral("||") + m.section(QLatin1Char('|'), 2);
    const Case cases[] = {
        {"no flag", {}, all, true},
        {"content", {true, false, false, false}, content, false},
        // Equal digests are dropped while pairing, also where only the date differs.
        {"only different with content", {true, true, false, false},
         QStringList{content[1], content[3], content[5], content[6], content[7], content[8], content[9], content[10]}, false},
        // Without digests the equal rows stay, hidden; a date alone keeps its row shown.
        {"only different", {false, true, false, false}, hiddenWhere(all, [](const QString& t) { return t.isEmpty(); }), false},
        {"only missing", {false, false, true, false}, missingRows, true},
        // Every row left lacks a copy: the folders are not called identical.
        {"only missing with only different", {false, true, true, false}, missingRows, true},
        {"show only identical", {false, false, false, true},
         hiddenWhere(all, [](const QString& t) { return SyncStudy::isRealDifference(t); }), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        syncHost.boxes.clear();
        syncHost.labels.clear();
        syncHost.statusTexts.clear();
        Study s = study(c.flags, "L", "R", c.flags.checkContent ? goneAfterSearch() : std::function<void()>());
        ASSERT_EQ(s.ending, SyncStudy::Ending::Shown);
        EXPECT_EQ(rows(s), c.rows);
        if (!c.flags.checkContent && !c.flags.onlyMissing) {
            // What the progress dialog and the status line say, phase by phase.
            EXPECT_EQ(
                syncHost.labels,
                (QStringList{QStringLiteral("Spliting Found Files into Synchronization Sets...\r\n\r\nPlease Wait!"),
                             QStringLiteral("Pairing Found Files...\r\n\r\nPlease Wait!"),
                             QStringLiteral("Identifying Differences...\r\n\r\nPlease Wait!"),
                             QStringLiteral("Identifying Most Recent...\r\n\r\nPlease Wait!")}));
            EXPECT_EQ(syncHost.statusTexts, (QStringList{QStringLiteral("Synch Items to Process: 11"),
                                                         QStringLiteral("Synchronization Study Completed")}));
        }
        EXPECT_EQ(s.study->twoGridMode(), c.twoGrids);
        EXPECT_TRUE(syncHost.boxes.isEmpty());
        // Every progress bar ends at its maximum.
        for (int bar = 0; bar < 3; ++bar) EXPECT_EQ(syncHost.bars[bar].value, syncHost.bars[bar].maximum) << bar;
        if (c.flags.checkContent) {
            // The unreadable copy's digest is a placeholder that equals nothing.
            for (qint32 row = 1; row <= s.study->pairCount(); ++row) {
                s.right->filePointer(s.right->usePointer(row - 1));
                if (s.right->fileName() == QLatin1String("gone.txt")) EXPECT_TRUE(s.right->md5().startsWith(QLatin1String("NOHIT")));
            }
        }
        clear(s);
        if (c.flags.checkContent) put("R/gone.txt", "gone");
    }
}

// Many compared pairs, their digests read ahead of the pairing: each row keeps its own files'
// MD5, and a pair differs in content when only its last byte differs, below, at and above the
// read block's size; empty files are equal. With only-different the equal pairs are gone and the
// rows left keep their MD5 just the same.
TEST_F(SyncStudyFixture, DigestsBelongToTheirRows) {
    const qsizetype block = 1 << 20;
    const qsizetype sizes[] = {0, 1, 2, 4095, block - 1, block, block + 1};
    QMap<QString, bool> differs;
    for (int i = 0; i < 300; ++i) {
        const qsizetype size = i < 7 ? sizes[i] : 10 + i % 40;
        QByteArray bytes(size, Qt::Uninitialized);
        for (qsizetype k = 0; k < size; ++k) bytes[k] = static_cast<char>('a' + (i + k) % 26);
        // Names and folders of bytes that are no UTF-8, a line break, and a folder of the root's
        // level: each side's entry must name its own file.
        const QByteArray folder = i % 7 == 5 ? QByteArray("d\xE9/\xFF") : i % 7 == 6 ? QByteArray() : "d" + QByteArray::number(i % 7);
        const QByteArray name = (folder.isEmpty() ? QByteArray() : folder + "/") + (i % 5 == 0 ? "f\n\xFE" : "f") +
                                QByteArray::number(i) + ".bin";
        put("L/" + name, bytes);
        const bool other = size > 0 && i % 3 == 0;
        if (other) bytes[size - 1] = static_cast<char>(bytes[size - 1] ^ 1);
        put("R/" + name, bytes);
        differs.insert(PathText::decode(name), other);
    }
    const qint32 differing = static_cast<qint32>(std::count(differs.cbegin(), differs.cend(), true));
    for (const bool onlyDiff : {false, true}) {
        SCOPED_TRACE(onlyDiff ? "only different" : "all pairs");
        Study s = study({true, onlyDiff, false, false});
        ASSERT_EQ(s.ending, SyncStudy::Ending::Shown);
        ASSERT_EQ(s.study->pairCount(), onlyDiff ? differing : 300);
        const QString roots[2] = {s.study->leftRoot(), s.study->rightRoot()};
        for (qint32 row = 1; row <= s.study->pairCount(); ++row) {
            cFindFiles* sets[2] = {s.left.get(), s.right.get()};
            QString relative;
            for (int k = 0; k < 2; ++k) {
                cFindFiles& set = *sets[k];
                set.filePointer(set.usePointer(row - 1));
                QFile f;
                const int fd = ::open(PathText::encode(set.completeFileName()).constData(), O_RDONLY | O_CLOEXEC);
                ASSERT_GE(fd, 0) << set.completeFileName().toStdString();
                ASSERT_TRUE(f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
                EXPECT_EQ(set.md5(), QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex()))
                    << set.completeFileName().toStdString();
                relative = set.completeFileName().mid(roots[k].size());
            }
            EXPECT_EQ(s.study->differenceText(row), differs.value(relative) ? QStringLiteral("Content") : QString())
                << relative.toStdString();
        }
        clear(s);
    }
}

TEST_F(SyncStudyFixture, EndingsAndNestedRoots) {
    // Only-missing over two trees holding the same files: nothing qualifies.
    put("A/same.txt", "same");
    put("B/same.txt", "same", 5);
    {
        Study s = study({false, false, true, false}, "A", "B");
        EXPECT_EQ(s.ending, SyncStudy::Ending::NoFilesQualified);
        EXPECT_EQ(syncHost.boxes, QStringList{QStringLiteral("No Files Qualified using the Requested Criteria.")});
        EXPECT_EQ(syncHost.statusTexts.last(), QStringLiteral("Synchronization Study Completed"));
        clear(s);
    }
    // Only-different where the trees differ by date alone: identical.
    syncHost.boxes.clear();
    {
        Study s = study({false, true, false, false}, "A", "B");
        EXPECT_EQ(s.ending, SyncStudy::Ending::FoldersIdentical);
        EXPECT_EQ(syncHost.boxes, QStringList{QStringLiteral("The folders are identical based on the options used.")});
        clear(s);
    }
    // A right root inside the left: each file belongs to the longest root holding it, so the
    // inner tree is not the left's as well and copying across never nests it into itself.
    syncHost.boxes.clear();
    put("N/a.txt", "a");
    put("N/b.txt", "b");
    put("N/inner/a.txt", "a");
    {
        Study s = study({}, "N", "N/inner");
        ASSERT_EQ(s.ending, SyncStudy::Ending::Shown);
        EXPECT_EQ(rows(s), (QStringList{QStringLiteral("a.txt||a.txt"), QStringLiteral("b.txt|Missing|<NO ENTRY>")}));
        clear(s);
    }
    EXPECT_EQ(SyncStudy::sideOf("/d/L/", "/d/L/", "/d/L/R/"), 0);
    EXPECT_EQ(SyncStudy::sideOf("/d/L/R/x/", "/d/L/", "/d/L/R/"), 1);
    EXPECT_EQ(SyncStudy::sideOf("/d/LR/", "/d/L/", "/d/R/"), -1);
}

TEST_F(SyncStudyFixture, AnalysisCountsEveryRow) {
    makeTrees();
    Study s = study({true, false, false, true}, "L", "R", goneAfterSearch());
    ASSERT_EQ(s.ending, SyncStudy::Ending::Shown);
    const SyncAnalysis::Counts n = SyncAnalysis::count(*s.left, *s.right, s.study->pairCount());
    // 11 rows: 9 on the left, 8 on the right; 6 on both, of which size 1, content 2 (one
    // unreadable), newer on the right 1. Hidden rows count too.
    EXPECT_EQ(n, (SyncAnalysis::Counts{9, 8, 2, 3, 6, 1, 2, 0, 1}));
    EXPECT_EQ(n[0] + n[2], s.study->pairCount());
    EXPECT_EQ(n[1] + n[3], s.study->pairCount());
    const QStringList text = SyncAnalysis::sentences(n);
    EXPECT_EQ(text[0], QStringLiteral("There are 9 Files on the left"));
    EXPECT_EQ(text[3], QStringLiteral("The Right side is missing 3 Files "));
    EXPECT_EQ(text[5], QStringLiteral("1 File found on both sides have size differences"));
    EXPECT_EQ(text[7], QStringLiteral("0 Files on the left are newer than their right side counterparts"));
    EXPECT_EQ(text[8], QStringLiteral("1 File on the right are newer than their left side counterparts"));
    EXPECT_EQ(SyncAnalysis::sentence(2, 1234), QStringLiteral("The Left side is missing 1,234 Files "));
    EXPECT_EQ(SyncAnalysis::sentence(6, 0), QStringLiteral("0 Files of equal size have content differences"));
    EXPECT_EQ(SyncAnalysis::sentence(4, 1), QStringLiteral("1 File exist on both sides"));
    clear(s);
}

// With content checked, each pair of equal size leaves a trace line of its path below the roots
// before its digests are read, also the pairs only-different then drops; pairs of other sizes or
// with a copy missing leave none, nor does any pair without the content check.
TEST_F(SyncStudyFixture, ComparedPairsTraceTheirPath) {
    makeTrees();
    const QString again = QStringLiteral("x") + QString::fromUtf8(root) + QStringLiteral("/L/again.txt");
    const QStringList keys = {QStringLiteral("only-left.txt"), QStringLiteral("only-right.txt"), QStringLiteral("size.txt"),
                        QStringLiteral("date.txt"),      QStringLiteral("equal.txt"),      QStringLiteral("content.txt"),
                        QStringLiteral("Foo.txt"),       QStringLiteral("foo.txt"),        QStringLiteral("sub/deep.txt"),
                        again,                           QStringLiteral("gone.txt")};
    const QStringList compared = {QStringLiteral("content.txt"), QStringLiteral("date.txt"), QStringLiteral("equal.txt"),
                                  QStringLiteral("gone.txt"), again};
    for (const SyncFlags flags : {SyncFlags{true, false, false, false}, SyncFlags{true, true, false, false},
                                  SyncFlags{false, false, false, false}}) {
        SCOPED_TRACE(flags.checkContent ? (flags.onlyDiff ? "only different with content" : "content") : "no content");
        ws.trace().setWritePosition(1);
        Study s = study(flags);
        ASSERT_EQ(s.ending, SyncStudy::Ending::Shown);
        QStringList traced;
        for (const QString& line : ws.trace().trace().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const QString text = line.mid(line.indexOf(QLatin1String(">>")) + 2);
            if (keys.contains(text)) traced << text;
        }
        traced.sort();
        EXPECT_EQ(traced, flags.checkContent ? compared : QStringList());
        clear(s);
    }
}

// Pairs below a path longer than one lookup takes are compared by their bytes like any other:
// the same bytes are no difference, other bytes of the same size are.
TEST_F(SyncStudyFixture, PairsBelowPathMaxAreComparedByContent) {
    folder("L");
    folder("R");
    const DeepTree tree(root);
    const QByteArray level(39, 'd');
    QByteArray deep;
    for (const QByteArray side : {QByteArray("L/"), QByteArray("R/")}) {
        const QByteArray made = tree.chain(side, level, 110);
        ASSERT_FALSE(made.isEmpty());
        deep = made.mid(side.size());
    }
    ASSERT_GE(root.size() + deep.size(), PATH_MAX);
    for (const auto& [name, left, right] : {std::tuple<QByteArray, QByteArray, QByteArray>{"same.txt", "same", "same"},
                                            {"other.txt", "aaaa", "bbbb"}}) {
        ASSERT_TRUE(tree.file("L/" + deep + name, left));
        ASSERT_TRUE(tree.file("R/" + deep + name, right));
    }
    Study s = study({true, false, false, false});
    ASSERT_EQ(s.ending, SyncStudy::Ending::Shown);
    QStringList got;
    for (const QString& row : rows(s)) {
        const QString path = row.section(QLatin1Char('|'), 0, 0).remove(QLatin1String("* "));
        got << path.mid(path.lastIndexOf(QLatin1Char('/')) + 1) + QLatin1Char('|') +
                   (row.section(QLatin1Char('|'), 1, 1).contains(QLatin1String("Content")) ? QStringLiteral("Content") : QString());
    }
    got.sort();
    EXPECT_EQ(got, QStringList({QStringLiteral("other.txt|Content"), QStringLiteral("same.txt|")}));
    clear(s);
}
