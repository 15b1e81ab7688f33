// The analysis of the current set on synthetic version blocks, with the two system folders
// pointed at test folders (the system folder below the other).
#include "DuplicateToolsFixture.h"
#include "core/Format.h"
#include "core/cUtil.h"
#include "files/CVersion.h"
#include "platform/DayCount.h"
#include "support/DialogModeGuard.h"
#include "support/PeBuilder.h"
#include <QAbstractEventDispatcher>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

namespace DuplicateToolsAnalysisParts {
// Builds a PE file with one version resource. Each argument packs two 16-bit halves, so 0x00010002
// and 0x00030004 together make version 1.2.3.4. The pair goes in twice, as file version and as
// product version, so the two can't disagree in these tests.
QByteArray versioned(uint32_t ms, uint32_t ls) {
    PeBuilder pe;
    pe.resources = {{16, 1, {}, 0x0409,
                     PeBuilder::versionBlock({0, 0, ms, ls, ms, ls, 0x3F, 0, 0x00040004, 2, 0, 0, 0}, 0x04B00409, "040904b0",
                                             {{"CompanyName", "Brellum Software"}})}};
    return pe.build();
}
}
using DuplicateToolsAnalysisParts::versioned;

// Drives the analysis through the menu, as a user would, and works out the item numbers and
// folders that the expected reports need from the result set itself.
class DuplicateToolsAnalysisRun : public DuplicateToolsAnalysis {
protected:
    // Runs the analysis of the set whose first copy is named `name`; the report's text.
    QString analyse(cDuplicates* pane, const QString& name) {
        GridView* sets = pane->setsGrid();
        // Row 0 holds the headers, so sets start at row 1. The first set with a matching name
        // wins, so each test gives its sets different names.
        for (int r = 1; r < sets->Rows(); ++r) {
            if (sets->TextMatrix(r, 1) != name) continue;
            sets->Select(r, 0, r, sets->Cols() - 1);
            menu(QStringLiteral("Duplicate File Analysis and Suggestions"));
            frmGeneric* w = pane->analysisWindow();
            // The marker texts make a missing window or set fail the caller's comparison with a
            // readable value, where a null pointer would crash the test.
            if (!w) return QStringLiteral("<no window>");
            // A window still showing another set fails here, before its text is compared.
            EXPECT_EQ(w->QlblSelected->text(), QStringLiteral("Suggestions for ") + name);
            return w->RTF.at(0)->toPlainText();
        }
        return QStringLiteral("<no set>");
    }
    // The item number (from 1) of a copy within its set, and its folder as the result set holds it.
    std::pair<int, QString> item(cDuplicates* pane, const QString& path) {
        GridView* sets = pane->setsGrid();
        cFindFiles* r = pane->results();
        // The copy's place in the whole result set. The last two columns of a sets row hold the
        // first and last place of that set, both inclusive, and the loop looks for the row whose
        // range takes in this one.
        const qint32 q = positionOf(pane, path);
        for (int row = 1; row < sets->Rows(); ++row) {
            const qint32 lo = sets->TextMatrix(row, sets->Cols() - 2).toInt();
            const qint32 hi = sets->TextMatrix(row, sets->Cols() - 1).toInt();
            if (q < lo || q > hi) continue;
            // FilePath() answers for the file the pointer stands on, so the pointer has to move
            // first. It stays on this copy after the call.
            r->filePointer(r->usePointer(q));
            // With a set at places 3 to 5, a copy at place 4 is item 4 - 3 + 1 = 2.
            return {q - lo + 1, r->FilePath()};
        }
        // Items count from 1, so 0 can only mean that no set holds the copy.
        return {0, QString()};
    }
    // The two objects are declared before their publishers, which hold their addresses. Members
    // are destroyed in reverse order, so each publication ends while its object still exists.
    cUtil util;
    CVersion version;
    ScopedPublish<cUtil> publishedUtil{&util};
    ScopedPublish<CVersion> publishedVersion{&version};
};

// Five sets, each steering the report to a different end: a tie between the two system folders,
// files without versions, a mix of both, a tie outside the folders, and a version and date that
// disagree.
TEST_F(DuplicateToolsAnalysisRun, FindingsAndConclusions) {
    const QDateTime t = day(2021, 6, 1);
    const QByteArray v1234 = versioned(0x00010002, 0x00030004);
    const QString sysA = file("win/sys/a.dll", v1234, t);
    const QString winA = file("win/a.dll", v1234, t);
    file("other/a.dll", versioned(0x00010000, 0), day(2020, 6, 1));
    file("x/b.txt", "old", day(2019, 1, 1));
    const QString newerB = file("y/b.txt", "newer", day(2020, 1, 1));
    // A valid PE file without a version resource, beside a versioned copy of the same date.
    const QString sysC = file("win/sys/c.dll", PeBuilder().build(), t);
    file("z/c.dll", v1234, t);
    // The Windows folder's copy has the one latest version, another copy the latest date.
    const QString winE = file("win/e.dll", versioned(0x00020000, 0), day(2020, 1, 1));
    const QString otherE = file("other/e.dll", versioned(0x00010000, 0), day(2021, 1, 1));
    // A copy in a folder below the Windows folder is neither copy.
    file("win/deep/d.dll", v1234, t);
    file("q/d.dll", v1234, t);
    // The system folder lies inside the Windows folder, so a copy in "win/sys" is below both. The
    // expected texts count it for the system folder alone.
    common.windowsFolders(root() + QStringLiteral("/win"), root() + QStringLiteral("/win/sys"));
    // The copies of a set differ in content here and share only their name, so the sets must be
    // formed by name.
    cDuplicates* pane = search(0);
    ASSERT_TRUE(pane);
    const QString breaks = QStringLiteral("\n\n");
    const QString head = QStringLiteral("Duplicate File Analysis: ") + breaks + StringTable::text(472) + breaks;

    const auto [sysItem, sysFolder] = item(pane, sysA);
    const auto [winItem, winFolder] = item(pane, winA);
    // Both copies carry the latest date, and the report names the one with the higher item number.
    // Which one that is depends on the order of the results, so it is worked out here: with items
    // 2 and 3 it is item 3.
    const auto [lastItem, lastFolder] = item(pane, std::max(sysA, winA, [&](const QString& a, const QString& b) {
        return item(pane, a).first < item(pane, b).first;
    }));
    QString expected = head + StringTable::text(481) + breaks + StringTable::text(484) + QStringLiteral("1.2.3.4.") + breaks +
                       StringTable::text(486) + Format::generalDate(DayCount::fromDateTime(t)) + QStringLiteral(".") + breaks +
                       QStringLiteral("File item #%1 named: a.dll which is located in directory %2 is one of the most recent copies.")
                           .arg(lastItem)
                           .arg(lastFolder) +
                       breaks + QStringLiteral("File item #%1").arg(sysItem) + StringTable::text(487) + StringTable::text(499) + breaks +
                       QStringLiteral("File item #%1").arg(winItem) + StringTable::text(502) + StringTable::text(495) + breaks +
                       StringTable::text(488);
    // The window's plain text has bare line feeds, so any CR LF from the string table is reduced
    // before comparing. This changes `expected` itself, which is built anew for the next set.
    EXPECT_EQ(analyse(pane, QStringLiteral("a.dll")), expected.replace(QLatin1String("\r\n"), QLatin1String("\n")));

    const auto [newerItem, newerFolder] = item(pane, newerB);
    (void)newerItem;
    // Text files have no version, so the date alone decides and no version sentence is expected.
    expected = head + QStringLiteral("The File named b.txt Located in directory ") + newerFolder + QStringLiteral(" has the most recent Date.") +
               breaks + StringTable::text(493);
    EXPECT_EQ(analyse(pane, QStringLiteral("b.txt")), expected.replace(QLatin1String("\r\n"), QLatin1String("\n")));

    const QString c = analyse(pane, QStringLiteral("c.dll"));
    const auto [cItem, cFolder] = item(pane, sysC);
    (void)cFolder;
    // Only the opening, the system folder's finding and the conclusion are pinned down for this
    // set; the text between them is left open.
    EXPECT_TRUE(c.startsWith(head + StringTable::text(482) + breaks)) << c.toStdString();
    EXPECT_TRUE(c.contains(QStringLiteral("File item #%1").arg(cItem) + StringTable::text(487) + StringTable::text(501))) << c.toStdString();
    EXPECT_TRUE(c.endsWith(StringTable::text(492))) << c.toStdString();

    const QString d = analyse(pane, QStringLiteral("d.dll"));
    // "win/deep" is below the Windows folder but is not that folder, so neither folder's finding
    // may appear.
    EXPECT_FALSE(d.contains(StringTable::text(502)) || d.contains(StringTable::text(487))) << d.toStdString();
    EXPECT_TRUE(d.endsWith(StringTable::text(483) + breaks + StringTable::text(485) + breaks + StringTable::text(491))) << d.toStdString();
    const auto [winEItem, winEFolder] = item(pane, winE);
    const auto [otherEItem, otherEFolder] = item(pane, otherE);
    (void)otherEItem;
    expected = head + QStringLiteral("All files contain embedded version information.") + breaks +
               QStringLiteral("The File named e.dll Located in directory ") + winEFolder +
               QStringLiteral(" has the latest embedded version information.") + breaks +
               QStringLiteral("The File named e.dll Located in directory ") + otherEFolder + QStringLiteral(" has the most recent Date.") +
               breaks + QStringLiteral("File item #%1").arg(winEItem) + StringTable::text(502) +
               QStringLiteral("  It also has the latest Embedded Version information but not the latest Date Stamp.  Use caution.") + breaks;
    EXPECT_EQ(analyse(pane, QStringLiteral("e.dll")).toStdString(), expected.replace(QLatin1String("\r\n"), QLatin1String("\n")).toStdString());

    // Advice only: nothing went to the pending-deletes list.
    EXPECT_EQ(pending.zapCount(), 0);
}

// The report waits for the user asleep: idle for 600 ms the command wakes only for the events that
// come, not on a clock of its own, and the report's close ends the wait.
TEST_F(DuplicateToolsAnalysisRun, TheReportWaitsAsleepUntilItCloses) {
    file("x/b.txt", "same", day(2019, 1, 1));
    file("y/b.txt", "same", day(2020, 1, 1));
    cDuplicates* pane = search(0);
    ASSERT_TRUE(pane);
    GridView* sets = pane->setsGrid();
    ASSERT_GT(sets->Rows(), 1);
    sets->Select(1, 0, 1, sets->Cols() - 1);
    DialogModeGuard real(DialogService::Mode::Interactive);
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    QMetaObject::Connection counting;
    // Stays -1 unless the window was seen, so the check for at least 0 tells a quiet wait from one
    // that never began.
    int wakes = -1;
    bool closed = false;
    // The menu command doesn't return until the report closes, so whatever has to happen meanwhile
    // is put on timers before the call.
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        QPointer<frmGeneric> shown = pane->analysisWindow();
        if (!shown || !shown->isVisible()) return;
        // Stopped before counting starts: at 20 ms this timer alone would cause about 30 wakes in
        // 600 ms.
        look.stop();
        wakes = 0;
        counting = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&] { ++wakes; });
        // The window is held by a QPointer copied into the callback, which turns null if the
        // window goes first. Counting ends before the close, so the events of closing aren't
        // included.
        QTimer::singleShot(600, [&, shown] {
            QObject::disconnect(counting);
            if (shown) closed = shown->close();
        });
    });
    look.start();
    menu(QStringLiteral("Duplicate File Analysis and Suggestions"));
    // Needed when the window never showed and the timer still runs. Disconnecting a connection
    // already cut, or never made, just returns false.
    look.stop();
    QObject::disconnect(counting);
    EXPECT_TRUE(closed);
    EXPECT_GE(wakes, 0);
    // Leaves room for a few stray events, yet a wait polling even every 50 ms would wake about 12
    // times and fail.
    EXPECT_LE(wakes, 10);
}

// One best copy in one of the two folders: the system folder's copy is the one to keep (text
// 489), and so is the Windows folder's when it stands alone (490); each with its finding. The
// texts that name the folders are the string table's, worded for this system.
TEST_F(DuplicateToolsAnalysisRun, TheOneBestCopyOfEitherFolder) {
    const QDateTime t = day(2021, 6, 1);
    const QByteArray newer = versioned(0x00020000, 0);
    const QByteArray older = versioned(0x00010000, 0);
    const QString sysF = file("win/sys/f.dll", newer, t);
    file("other/f.dll", older, day(2020, 6, 1));
    const QString winG = file("win/g.dll", newer, t);
    file("other/g.dll", older, day(2020, 6, 1));
    common.windowsFolders(root() + QStringLiteral("/win"), root() + QStringLiteral("/win/sys"));
    cDuplicates* pane = search(0);
    ASSERT_TRUE(pane);
    const QString both = QStringLiteral("  It also has the latest Embedded Version information and Date Stamp.");
    const QString f = analyse(pane, QStringLiteral("f.dll"));
    EXPECT_TRUE(f.contains(QStringLiteral("File item #%1").arg(item(pane, sysF).first) + StringTable::text(487) + both)) << f.toStdString();
    // The finding and the conclusion are matched as one piece, so nothing may stand between them.
    EXPECT_TRUE(f.endsWith(both + QStringLiteral("\n\n") + StringTable::text(489))) << f.toStdString();
    const QString g = analyse(pane, QStringLiteral("g.dll"));
    EXPECT_TRUE(g.contains(QStringLiteral("File item #%1").arg(item(pane, winG).first) + StringTable::text(502) + both)) << g.toStdString();
    EXPECT_TRUE(g.endsWith(both + QStringLiteral("\n\n") + StringTable::text(490))) << g.toStdString();
    // If the two texts were equal, the endings checked above couldn't tell one folder's conclusion
    // from the other's.
    EXPECT_NE(StringTable::text(489), StringTable::text(490));
}
