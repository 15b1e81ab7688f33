#pragma once
#include "TreeFixture.h"
#include "search/sync/PlainSyncHost.h"
#include "search/sync/SyncStudy.h"
#include <memory>

// A host that answers every box with OK and keeps its text.
class SyncTestHost : public PlainSyncHost {
public:
    int messageBox(const QString& text, int) override {
        boxes.append(text);
        return 1;
    }
};

// Two fixture trees below the test folder, a synchronisation search over them and the study.
class SyncFixture : public TreeFixture {
protected:
    struct Study {
        cFindFilesPtr main, left, right;
        std::unique_ptr<SyncStudy> study;
        SyncStudy::Ending ending = SyncStudy::Ending::Shown;
    };

    // A file with given bytes and modification time (seconds after a fixed base, UTC).
    void put(const QByteArray& relative, const QByteArray& bytes, int second = 0) const {
        dir().file(relative, bytes, base().addSecs(second));
    }
    static QDateTime base() { return QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0), Qt::UTC); }

    // Searches the two roots (below the test folder) and runs the study; `between` runs after
    // the search.
    Study study(const SyncFlags& flags, const QByteArray& left = "L", const QByteArray& right = "R",
                const std::function<void()>& between = {}) {
        Study s;
        s.main = make(QStringLiteral("m.cFindFiles"), 25);
        s.main->acceptSearchSpecs(QString(), QString(), -1, -1, QString(), 0, std::array<double, 6>{}, QString(), 0, QString(),
                                  QString(), QString(), true, flags.checkContent, flags.onlyDiff, flags.onlyMissing, false);
        EXPECT_TRUE(s.main->acceptFolderDictionary(folders({{left, QStringLiteral("YES")}, {right, QStringLiteral("YES")}}),
                                                   QStringLiteral("TEST")));
        if (between) between();
        s.left = make(QStringLiteral("cFindFilesSync(0)"), 25);
        s.right = make(QStringLiteral("cFindFilesSync(1)"), 25);
        s.study = std::make_unique<SyncStudy>(syncHost);
        s.ending = s.study->run(*s.main, flags, *s.left, *s.right);
        return s;
    }

    // Each data row as "left|difference|right": a side is its path below its root with "* " in
    // front of a newer copy, or "<NO ENTRY>"; " (hidden)" follows a hidden row. Both sides'
    // paths must be the same on every row.
    QStringList rows(Study& s) const {
        QStringList out;
        const qint32 n = s.study->pairCount();
        EXPECT_EQ(s.left->filesFound(), n);
        EXPECT_EQ(s.right->filesFound(), n);
        for (qint32 row = 1; row <= n; ++row) {
            QString sides[2];
            QString rel[2];
            cFindFiles* sets[2] = {s.left.get(), s.right.get()};
            const QString roots[2] = {s.study->leftRoot(), s.study->rightRoot()};
            for (int k = 0; k < 2; ++k) {
                cFindFiles& set = *sets[k];
                set.filePointer(set.usePointer(row - 1));
                rel[k] = set.completeFileName().mid(roots[k].size());
                sides[k] = set.synchMissing() ? QStringLiteral("<NO ENTRY>")
                                              : (set.syncLatest() ? QStringLiteral("* ") : QString()) + rel[k];
            }
            EXPECT_EQ(rel[0], rel[1]) << "row " << row;
            EXPECT_EQ(sets[0]->filePointer(), sets[1]->filePointer()) << "row " << row;
            out << sides[0] + QLatin1Char('|') + s.study->differenceText(row) + QLatin1Char('|') + sides[1] +
                       (s.study->rowHidden(row) ? QStringLiteral(" (hidden)") : QString());
        }
        return out;
    }

    void clear(Study& s) {
        for (cFindFilesPtr* p : {&s.main, &s.left, &s.right})
            if (*p) clearObj(*p, QStringLiteral("TEST"));
    }

    SyncTestHost syncHost;
};
