// The wasted-space scan: which files go on the pending-deletes list, under a fixed clock.
#include "PendingListFixture.h"
#include "TreeFixture.h"
#include "core/Clock.h"
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class WastedSpaceTest : public TreeFixture {
protected:
    void SetUp() override {
        TreeFixture::SetUp();
        // The list's workspace fixes a clock of its own: the test's is set after it.
        pending = std::make_unique<PendingListFixture>();
        // The run's day lies ahead of the machine's, so files made now count as old.
        Clock::set([t = m_today] { return t; });
        m_special = AppState::specialFolders;
        AppState::specialFolders = QStringList{QString(), QString(), QString(), QString(), text("cache"), QString()};
    }
    void TearDown() override {
        Clock::set(nullptr);
        pending.reset();
        AppState::specialFolders = m_special;
        TreeFixture::TearDown();
    }
    void old(const QByteArray& relative, qint64 size = 1) { file(relative, size, m_today.addDays(-2)); }
    // What the list holds, below the root, in the order added.
    QStringList listed(const cZappedFiles& list) const {
        QStringList out;
        // Storage grows in steps; the entries end at the first without a name.
        for (qint32 i = 0; i <= list.upperBound() && !list.entry(i).name.isEmpty(); ++i)
            out << QString::fromUtf8(list.entry(i).fullName().mid(root.size() + 1));
        return out;
    }
    std::unique_ptr<PendingListFixture> pending;
    // Noon, so a file a minute older is still of the same day whenever the test runs.
    QDateTime m_today = QDateTime(QDate::currentDate().addDays(30), QTime(12, 0));

private:
    QStringList m_special;
};

// A file written, read or made on the run's day is no wasted space; each day is judged alone.
TEST_F(WastedSpaceTest, PatternsDaysAreasAndExclusionsDecide) {
    old("a/report.tmp");
    old("a/notes.BAK");
    old("a/keep.txt");
    file("a/today.tmp", 1, m_today.addSecs(-60));
    dir().file("a/written today.tmp", "w", m_today.addSecs(-60), m_today.addDays(-2));
    dir().file("a/read today.tmp", "r", m_today.addDays(-2), m_today.addSecs(-60));
    old(".dot/h.tmp");
    old("cache/mozilla/x.tmp");
    old("excluded/e.tmp");
    old("excluded/sub/deep.tmp");
    services.excludeFoldersAll = text("excluded") + QStringLiteral("|");
    cFindFilesPtr f = make(QStringLiteral("cFindFilesWaste"));
    f->wastedSpaceZap(text(""), QStringLiteral("*.TMP; *.BAK; "), false, true);
    // An excluded folder keeps its own files; its sub-folders are judged by their own paths.
    EXPECT_EQ(listed(pending->list), (QStringList{".dot/h.tmp", "a/notes.BAK", "a/report.tmp", "excluded/sub/deep.tmp"}));
    EXPECT_EQ(host.utilityCounter, 4);
    EXPECT_EQ(pending->list.retrieveReason(text("a/report.tmp")), QStringLiteral("Wasted Space"));
    EXPECT_TRUE(host.statusTexts.contains(QStringLiteral("Working on Wasted Space Problems")));
    // Without the exclusions that folder's files are sent too. The files listed already are not
    // listed twice, but each is counted again: the counter tells the files the scan found.
    f->wastedSpaceZap(text(""), QStringLiteral("*.TMP; *.BAK; "), false, false);
    EXPECT_EQ(listed(pending->list), (QStringList{".dot/h.tmp", "a/notes.BAK", "a/report.tmp", "excluded/sub/deep.tmp", "excluded/e.tmp"}));
    EXPECT_EQ(host.utilityCounter, 4 + 5);

    // Last written and read ten days ago, but made on the run's day: left alone; a day later
    // it is wasted space. The file system gives the day it was made.
    dir().file("made/born.tmp", "b", m_today.addDays(-40), m_today.addDays(-40));
    struct statx st {};
    ASSERT_EQ(::statx(AT_FDCWD, path("made/born.tmp").constData(), 0, STATX_BTIME, &st), 0);
    if (!(st.stx_mask & STATX_BTIME)) {
        clearObj(f, QStringLiteral("TEST"));
        GTEST_SKIP() << "no birth times on this file system";
    }
    const QDateTime born = QDateTime::fromSecsSinceEpoch(st.stx_btime.tv_sec);
    Clock::set([born] { return born; });
    f->wastedSpaceZap(text("made"), QStringLiteral("*.TMP; "), false, false);
    EXPECT_EQ(host.utilityCounter, 4 + 5);
    Clock::set([born] { return born.addDays(1); });
    f->wastedSpaceZap(text("made"), QStringLiteral("*.TMP; "), false, false);
    EXPECT_EQ(listed(pending->list).mid(5), QStringList{"made/born.tmp"});
    EXPECT_EQ(host.utilityCounter, 4 + 5 + 1);
    clearObj(f, QStringLiteral("TEST"));
}

TEST_F(WastedSpaceTest, ZeroLengthAndOwnersFilterTheSameScan) {
    old("t/empty.tmp", 0);
    old("t/empty.dat", 0);
    old("t/full.tmp", 5);
    old("t/theirs.dat", 0);
    const bool root = ::geteuid() == 0;
    if (root) ASSERT_EQ(::chown(path("t/theirs.dat").constData(), 12345, 12345), 0);
    cFindFilesPtr f = make(QStringLiteral("cFindFilesWaste"));
    f->wastedSpaceZap(text("t"), QStringLiteral("*.TMP; "), true, false);
    EXPECT_EQ(listed(pending->list), (QStringList{"t/empty.tmp"}));
    // The temporary folder's scan: every name, only the user's own files.
    f->wastedSpaceZap(text("t"), QString(), true, false, true);
    EXPECT_EQ(listed(pending->list), root ? (QStringList{"t/empty.tmp", "t/empty.dat"})
                                         : (QStringList{"t/empty.tmp", "t/empty.dat", "t/theirs.dat"}));
    clearObj(f, QStringLiteral("TEST"));
}
