#include "PendingListFixture.h"
#include "SyncFixture.h"
#include "platform/FileTransfer.h"
#include "search/sync/SyncRun.h"
#include <QDirIterator>
#include <map>

class SyncRunFixture : public SyncFixture {
protected:
    void SetUp() override {
        SyncFixture::SetUp();
        AppState::copiedStuff.clear();
    }
    void TearDown() override {
        AppState::copiedStuff.clear();
        SyncFixture::TearDown();
    }

    // Every file below a folder of the test as "path=content", sorted; temporary files show too.
    QStringList tree(const QByteArray& relative) const {
        QStringList out;
        const QString top = text(relative) + QLatin1Char('/');
        QDirIterator it(top, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            QFile f(p);
            f.open(QIODevice::ReadOnly);
            out << p.mid(top.size()) + QLatin1Char('=') + QString::fromUtf8(f.readAll());
        }
        out.sort();
        return out;
    }

    // The data row (from 1) of a path below the roots.
    static qint32 rowOf(Study& s, const QString& relative) {
        for (qint32 row = 1; row <= s.study->pairCount(); ++row) {
            const qint32 e = s.left->usePointer(row - 1);
            if (QString::fromUtf8(s.study->pair(e).relativePath) == relative) return row;
        }
        ADD_FAILURE() << relative.toStdString();
        return 0;
    }
};

// One tree pair, each option over it. Rows hidden by the study count for the copies like any
// other row and are left out of the pending deletes.
TEST_F(SyncRunFixture, EachOptionOverOneStudy) {
    struct Case {
        qint16 option;
        QStringList selected;
        QStringList left, right;
        qint32 copied, failed, skipped;
        QStringList boxes;  // fragments, in order, the closing message left out
        QStringList pending;
    };
    const QStringList left0 = {"clash.txt=CL-l", "miss-right.txt=MR", "new/deep.txt=DEEP", "newer-left.txt=NL-left",
                               "newer-right.txt=NR-l", "same.txt=SAME"};
    const QStringList right0 = {"clash.txt=CL-r", "miss-left.txt=ML", "newer-left.txt=NL-righ", "newer-right.txt=NR-r",
                                "same.txt=SAME"};
    auto with = [](QStringList list, const QStringList& changes) {
        for (const QString& c : changes) {
            const QString key = c.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
            list.erase(std::remove_if(list.begin(), list.end(), [&](const QString& x) { return x.startsWith(key); }), list.end());
            list << c;
        }
        list.sort();
        return list;
    };
    const QString failed = QStringLiteral(" Failed.  Error Message was ");
    const QString sameDate = QStringLiteral("Skipped.  Both files have the same date but different contents: ");
    const Case cases[] = {
        {0, {}, left0, with(right0, {"miss-right.txt=MR", "new/deep.txt=DEEP"}), 2, 0, 0, {}, {}},
        {1, {}, with(left0, {"miss-left.txt=ML"}), right0, 1, 0, 0, {}, {}},
        {2, {}, with(left0, {"miss-left.txt=ML"}), with(right0, {"miss-right.txt=MR", "new/deep.txt=DEEP"}), 3, 0, 0, {}, {}},
        // The right folder "new" is not made; the left lacks "miss-left.txt"; "clash.txt" has
        // equal dates and other bytes: kept.
        {3, {}, left0, with(right0, {"miss-right.txt=MR", "newer-left.txt=NL-left"}), 3, 2, 1,
         {sameDate + "{R}clash.txt", "{L}new/deep.txt" + failed, "{L}miss-left.txt" + failed}, {}},
        {4, {}, with(left0, {"miss-left.txt=ML", "newer-right.txt=NR-r"}), right0, 3, 2, 1,
         {sameDate + "{L}clash.txt", "{R}new/deep.txt" + failed, "{R}miss-right.txt" + failed}, {}},
        // The right copy of "miss-right.txt" made by the first pass is copied back over the left.
        {5, {}, with(left0, {"miss-left.txt=ML", "newer-right.txt=NR-r"}),
         with(right0, {"miss-right.txt=MR", "newer-left.txt=NL-left"}), 7, 1, 2,
         {sameDate + "{R}clash.txt", "{L}new/deep.txt" + failed, sameDate + "{L}clash.txt"}, {}},
        {6, {"miss-left.txt", "new/deep.txt", "newer-right.txt"}, left0,
         with(right0, {"new/deep.txt=DEEP", "newer-right.txt=NR-l"}), 2, 0, 1,
         {"A [No Entry] File cannot be copied to {R}miss-left.txt"}, {}},
        {7, {"miss-right.txt", "newer-left.txt"}, with(left0, {"newer-left.txt=NL-righ"}), right0, 1, 0, 1,
         {"A [No Entry] File cannot be copied to {L}miss-right.txt"}, {}},
        {8, {"miss-left.txt", "newer-left.txt", "same.txt", "miss-right.txt"}, left0, right0, 0, 0, 0, {},
         {"{L}newer-left.txt", "{L}same.txt"}},
        {9, {"miss-left.txt", "clash.txt"}, left0, right0, 0, 0, 0, {}, {"{R}clash.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        PendingListFixture pending;
        AppState::copiedStuff.clear();
        // Fixture trees of their own for each option.
        const QByteArray L = "o" + QByteArray::number(c.option) + "/L", R = "o" + QByteArray::number(c.option) + "/R";
        put(L + "/miss-right.txt", "MR");
        put(L + "/new/deep.txt", "DEEP");
        put(R + "/miss-left.txt", "ML");
        put(L + "/newer-left.txt", "NL-left", 10);
        put(R + "/newer-left.txt", "NL-righ", 0);
        put(L + "/newer-right.txt", "NR-l", 0);
        put(R + "/newer-right.txt", "NR-r", 10);
        put(L + "/same.txt", "SAME");
        put(R + "/same.txt", "SAME");
        put(L + "/clash.txt", "CL-l");
        put(R + "/clash.txt", "CL-r");
        auto placed = [&](QString fragment) {
            return fragment.replace(QStringLiteral("{L}"), text(L) + QLatin1Char('/')).replace(QStringLiteral("{R}"), text(R) + QLatin1Char('/'));
        };
        Study s = study({false, false, false, true}, L, R);
        ASSERT_EQ(s.ending, SyncStudy::Ending::Shown);
        EXPECT_TRUE(s.study->rowHidden(rowOf(s, QStringLiteral("miss-left.txt"))));
        std::vector<qint32> rows;
        for (const QString& rel : c.selected) rows.push_back(rowOf(s, rel));
        syncHost.boxes.clear();
        SyncRun run(syncHost, *s.study, *s.left, *s.right);
        run.setCopyOps(c.option, rows);
        EXPECT_EQ(tree(L), c.left);
        EXPECT_EQ(tree(R), c.right);
        EXPECT_EQ(run.copied(), c.copied);
        EXPECT_EQ(run.failed(), c.failed);
        EXPECT_EQ(run.skipped(), c.skipped);
        ASSERT_EQ(syncHost.boxes.size(), c.boxes.size() + 1) << syncHost.boxes.join(QLatin1Char('\n')).toStdString();
        for (qsizetype i = 0; i < c.boxes.size(); ++i)
            EXPECT_TRUE(syncHost.boxes[i].contains(placed(c.boxes[i])))
                << syncHost.boxes[i].toStdString();
        EXPECT_EQ(syncHost.boxes.last(), SyncRun::closingMessage(c.copied, c.failed, c.skipped));
        EXPECT_EQ(syncHost.statusTexts.last(), QStringLiteral("Synchronization Completed"));
        EXPECT_EQ(syncHost.runEnds, 1);
        syncHost.runEnds = 0;
        if (c.copied > 0) EXPECT_EQ(AppState::copiedStuff.section(QLatin1Char(','), 0, 0).toInt(), c.copied);
        else EXPECT_TRUE(AppState::copiedStuff.isEmpty());
        EXPECT_EQ(run.deleteRequests(), c.pending.size());
        for (const QString& p : c.pending) EXPECT_TRUE(pending.list.checkDictionaryExists(placed(p))) << p.toStdString();
        if (c.option < 6) {
            // The progress value stays between 1 and the rows visited.
            const PlainSyncHost::Bar& bar = syncHost.bars[0];
            EXPECT_EQ(bar.maximum, (c.option == 2 || c.option == 5 ? 2 : 1) * s.study->pairCount());
            EXPECT_GE(bar.lowest, 1);
            EXPECT_LE(bar.highest, bar.maximum);
        }
        clear(s);
    }
    EXPECT_EQ(SyncRun::closingMessage(2, 0, 0),
              QStringLiteral("Synchronization Process Has Completed! Press Re-Process to Refresh the Display with the Current Results."));
}
