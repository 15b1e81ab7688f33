// What the found-files grid shows of files sent to the pending-deletes list and then acted on in
// the pending-deletes window of the real main window: a row is marked deleted only when the list
// took its file, cabinet members never reach the list (nor stay on it from an older list file),
// and a file the window disposed of stays shown as gone.
#include "shell/MoveCopyDriver.h"
#include "panes/ResultPaneToolsFixture.h"
#include "core/AppState.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cCommon.h"
#include "core/cFile.h"
#include "core/cUtil.h"
#include "support/MappedWriter.h"
#include "support/ProcessContextOverride.h"
#include "support/LayoutCheck.h"
#include "ui/controls/AutoLabel.h"
#include "files/cZappedFiles.h"
#include "platform/ArchiveMaker.h"
#include "platform/PathText.h"
#include "platform/Trash.h"
#include "platform/ZipEngine.h"
#include "search/cFindFiles.h"
#include "shell/ProcessObjects.h"
#include "ui/controls/GridView.h"
#include "ui/criteria/SelectOpsControls.h"
#include "ui/windows/frmPending.h"
#include "support/widgets/GridInput.h"
#include <QDir>
#include <QFile>
#include <filesystem>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PendingOutcomeTestParts {
class PendingOutcomeTest : public ResultPaneToolsTest {
protected:
    void SetUp() override {
        ResultPaneToolsTest::SetUp();
        saved = FunctionFactory::services();
        // No never-delete lists of the machine: the cautions play no part here.
        FunctionFactory::services().GetSharedFiles = [](const QString&) {};
        FunctionFactory::services().GetProtectedFiles = [](const QString&) {};
        FunctionFactory::services().getActiveFiles = [] {};
    }
    void TearDown() override {
        FunctionFactory::services() = saved;
        ProcessObjects::instance().zappedFiles.reset();
        cZappedFiles::current(nullptr);
        ResultPaneToolsTest::TearDown();
    }
    // The start-up load of the list, from whatever "pending.del" holds.
    cZappedFiles& startList() {
        win->createPendingList(QStringLiteral("frmMain"));
        return *ProcessObjects::instance().zappedFiles;
    }
    // A search of the fixture folder, inside zip and cabinet archives too.
    cFoundFiles* searchArchives() {
        return search(2, [](const SelectOpsControls& c) {
            c.optZipSearch[1]->click();
            for (size_t i = 0; i < 3; ++i) c.chkCompressed[i]->setChecked(true);
        });
    }
    static int rowOf(GridView* grid, const QString& name) {
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 1) == name || grid->TextMatrix(r, 1) == QStringLiteral("Deleted: ") + name) return r;
        ADD_FAILURE() << "no row " << name.toStdString();
        return 0;
    }
    static bool shownDeleted(GridView* grid, const QString& name) {
        return grid->TextMatrix(rowOf(grid, name), 1).startsWith(QStringLiteral("Deleted: "));
    }
    // Rows `first` to `last` selected, then the pane's delete command.
    static void deleteRows(cFoundFiles* pane, const QString& first, const QString& last) {
        GridView* grid = pane->grid();
        grid->Select(rowOf(grid, first), 0, rowOf(grid, last), grid->Cols() - 1);
        pane->MenuClick(QStringLiteral("Delete Selected File(s)"));
    }
    // The pending-deletes window opened from the main window's menu, `act` run on it.
    void inPendingWindow(const std::function<void(frmPending&)>& act) {
        MoveCopyDriver driver;
        driver.onPending = act;
        DialogService::BackendOverride over(driver);
        win->menuProcess(QStringLiteral("Show Pending Deletes"));
        QApplication::processEvents();
        boxes = driver.texts;
    }
    static QStringList names(const frmPending& w) {
        QStringList out;
        for (int r = 1; r < w.Grid->Rows(); ++r) out << w.Grid->TextMatrix(r, 2);
        return out;
    }
    QString flagged(int n) const { return QString::number(n) + QLatin1Char(' ') + StringTable::text(336).trimmed(); }
    FunctionFactory::Services saved;
    QStringList boxes;
    cFile facts;
    ScopedPublish<cFile> factsPublished{&facts};
    cUtil util;
    ScopedPublish<cUtil> utilPublished{&util};
};
}  // namespace PendingOutcomeTestParts
using namespace PendingOutcomeTestParts;

// A cabinet member offered to the list is refused with its box, unmarked and uncounted; a line of
// one in an older list file is dropped by the start-up load, so no search marks the member and the
// window never holds an entry it cannot show. What the window deletes (a file, a zip member) stays
// shown as gone in the found-files grid; what it only takes off the list is shown as before.
TEST_F(PendingOutcomeTest, CabinetMembersAreRefusedAndDisposedFilesStayGone) {
    const QString cab = dir.path("searched/set.cab");
    ASSERT_TRUE(ArchiveMaker::writeCabinet(cab, {{"note.txt", "note"}}));
    const QString zip = dir.path("searched/pack.zip");
    ASSERT_TRUE(ArchiveMaker::writeZip(zip, {{"in/z.txt", "zipped"}, {"other.txt", "other"}}));
    const QString plain = dir.file("searched/plain.txt", "plain");
    const QString kept = dir.file("searched/kept.txt", "kept");
    QFile old(cZappedFiles::listFile());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(PathText::encode(cab) + "\\note.txt\tManual Delete [ Found Files List ]|C\r\n");
    old.close();
    cZappedFiles& list = startList();
    EXPECT_EQ(list.zapCount(), 0);

    cFoundFiles* pane = searchArchives();
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    EXPECT_FALSE(shownDeleted(grid, QStringLiteral("note.txt")));

    TestEnv::answer(QStringLiteral("failure to load: ") + cab + QStringLiteral("\\note.txt"), QStringLiteral("OK"));
    deleteRows(pane, QStringLiteral("note.txt"), QStringLiteral("note.txt"));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_FALSE(shownDeleted(grid, QStringLiteral("note.txt")));
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), flagged(0));
    for (const char* name : {"kept.txt", "plain.txt", "z.txt"}) {
        deleteRows(pane, QString::fromLatin1(name), QString::fromLatin1(name));
        EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), flagged(1));
    }
    EXPECT_EQ(list.zapCount(), 3);
    EXPECT_TRUE(QFile::exists(cZappedFiles::listFile()));

    QStringList shown, afterRemove;
    inPendingWindow([&](frmPending& w) {
        shown = names(w);
        const int keptRow = static_cast<int>(shown.indexOf(QStringLiteral("kept.txt"))) + 1;
        w.Grid->Select(keptRow, 0, keptRow, w.Grid->Cols() - 1);
        w.genericMenuClick(QStringLiteral("Remove Selected Items (NO DELETE)"));
        afterRemove = names(w);
        w.genericMenuClick(QStringLiteral("Select All Pending Delete Files"));
        w.genericMenuClick(QStringLiteral("Delete Selected Pending Files"));
    });
    EXPECT_EQ(shown, (QStringList{"kept.txt", "plain.txt", "in/z.txt"}));
    EXPECT_EQ(afterRemove, (QStringList{"plain.txt", "in/z.txt"}));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Show Pending Deletes")});
    EXPECT_FALSE(QFile::exists(plain));
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_EQ(list.zapCount(), 0);
    EXPECT_FALSE(ws->read(QStringLiteral("pending.del")).contains("set.cab"));
    EXPECT_TRUE(shownDeleted(grid, QStringLiteral("plain.txt")));
    EXPECT_TRUE(shownDeleted(grid, QStringLiteral("z.txt")));
    EXPECT_FALSE(shownDeleted(grid, QStringLiteral("kept.txt")));
    EXPECT_FALSE(shownDeleted(grid, QStringLiteral("note.txt")));
    EXPECT_FALSE(shownDeleted(grid, QStringLiteral("other.txt")));
}

// A deflated zip member of 1,000 bytes deleted in the pending-deletes window adds one file and its
// 1,000 bytes, not the few it takes in the zip, to the "DeletedStuff" counter.
TEST_F(PendingOutcomeTest, ADeletedZipMemberCountsItsOwnSize) {
    const QString zip = dir.path("searched/pack.zip");
    ASSERT_TRUE(ArchiveMaker::writeZip(zip, {{"big.txt", QByteArray(1000, 'a')}, {"other.txt", "other"}}));
    ZipEngine check;
    ASSERT_EQ(check.open(zip), 0);
    ASSERT_LT(check.members()[0].compressedSize, 100);
    check.close();
    AppState::deletedStuff = QStringLiteral("0,0");
    ProcessContext::common()->RegDB_SetValue(QStringLiteral("DeletedStuff"), QStringLiteral("0,0"));
    cZappedFiles& list = startList();
    cFoundFiles* pane = searchArchives();
    ASSERT_TRUE(pane);
    deleteRows(pane, QStringLiteral("big.txt"), QStringLiteral("big.txt"));
    ASSERT_EQ(list.zapCount(), 1);
    inPendingWindow([&](frmPending& w) {
        w.genericMenuClick(QStringLiteral("Select All Pending Delete Files"));
        w.genericMenuClick(QStringLiteral("Delete Selected Pending Files"));
    });
    EXPECT_EQ(list.zapCount(), 0);
    ASSERT_EQ(check.open(zip), 0);
    ASSERT_EQ(check.members().size(), 1u);
    EXPECT_EQ(check.members()[0].name, QStringLiteral("other.txt"));
    EXPECT_EQ(ProcessContext::common()->RegDB_GetValue(QStringLiteral("DeletedStuff"), QString()), QStringLiteral("1,1000"));
}

// A file gone since the search is refused by the list: its row is not marked and not counted,
// while the other selected row is.
TEST_F(PendingOutcomeTest, OnlyWhatTheListTookIsMarkedAndCounted) {
    const QString gone = dir.file("searched/gone.txt", "g");
    dir.file("searched/here.txt", "h");
    cZappedFiles& list = startList();
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    ASSERT_TRUE(QFile::remove(gone));
    deleteRows(pane, QStringLiteral("gone.txt"), QStringLiteral("here.txt"));
    EXPECT_EQ(list.zapCount(), 1);
    EXPECT_FALSE(shownDeleted(pane->grid(), QStringLiteral("gone.txt")));
    EXPECT_TRUE(shownDeleted(pane->grid(), QStringLiteral("here.txt")));
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), flagged(1));
}

// Names that are no UTF-8 or hold a line break: the found-files grid and the pending-deletes grid
// draw them alike, on one line with the breaks as their stand-ins, and the trash takes them, each
// info file giving its name back; a file the trash cannot take stays, and stays listed after the one
// closing message.
TEST_F(PendingOutcomeTest, OddNamesShowAlikeAndGoToTheTrash) {
    const QList<QByteArray> odd{QByteArray("caf\xE9.txt"), QByteArray("line1\nline2.txt"), QByteArray("cr\rtab\there.txt"),
                                QByteArray("para\xE2\x80\xA8graph.txt")};
    for (const QByteArray& name : odd) dir.file("searched/" + name, "odd");
    const QString refused = dir.file("searched/refused.txt", "stays");
    cZappedFiles& list = startList();
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    QStringList found;
    for (int r = 1; r < grid->Rows(); ++r) found << GridInput::paintedText(*grid, r, 1);
    grid->Select(1, 0, grid->Rows() - 1, grid->Cols() - 1);
    pane->MenuClick(QStringLiteral("Delete Selected File(s)"));
    ASSERT_EQ(list.zapCount(), 5);

    Trash::refusalHook([](const QByteArray& path) { return path.endsWith("refused.txt") ? EXDEV : 0; });
    QStringList pending, stayedRows;
    inPendingWindow([&](frmPending& w) {
        for (int r = 1; r < w.Grid->Rows(); ++r) pending << GridInput::paintedText(*w.Grid, r, 2);
        w.genericMenuClick(QStringLiteral("Select All Pending Delete Files"));
        w.genericMenuClick(QStringLiteral("Send Selected Files to Recycle Bin"));
        for (int r = 1; r < w.Grid->Rows(); ++r) stayedRows << GridInput::paintedText(*w.Grid, r, 2);
    });
    Trash::refusalHook(nullptr);
    found.sort();
    pending.sort();
    EXPECT_EQ(pending, found);
    for (const char* shown : {"line1%0Aline2.txt", "cr%0Dtab%09here.txt", "para%E2%80%A8graph.txt"})
        EXPECT_TRUE(found.contains(QString::fromLatin1(shown))) << shown << " in " << found.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(boxes.filter(QStringLiteral("could not be deleted")), QStringList{QStringLiteral("One or more files could not be deleted.")})
        << boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stayedRows, QStringList{QStringLiteral("refused.txt")});
    EXPECT_TRUE(QFile::exists(refused));
    const QByteArray trash = QFile::encodeName(Trash::homeTrash());
    for (const QByteArray& name : odd) {
        const QByteArray path = dir.bytesPath("searched/" + name);
        struct stat st {};
        EXPECT_NE(::lstat(path.constData(), &st), 0) << name.toStdString();
        // Read by its raw name: Qt's file classes cannot name a byte that is no UTF-8.
        QByteArray text;
        const int fd = ::open((trash + "/info/" + name + ".trashinfo").constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0) << name.toStdString();
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
        ::close(fd);
        const qsizetype at = text.indexOf("\nPath=") + 6;
        EXPECT_EQ(QByteArray::fromPercentEncoding(text.mid(at, text.indexOf('\n', at) - at)), path);
    }
    EXPECT_EQ(list.zapCount(), 1);
    // By its raw names: Qt's file classes cannot name the bytes that are no UTF-8.
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(Trash::homeTrash()).toStdString()), ignored);
}

// A file on the list that another program holds mapped for writing: its writes through the
// mapping change neither its modification nor its change time, so its entry still matches the
// file as it was marked. "Delete Selected Pending Files" keeps it (on the list), says why and
// offers to bypass the box for more such files; the other selected file goes.
TEST_F(PendingOutcomeTest, AFileMappedForWritingIsNotDeleted) {
    const QString mapped = dir.file("searched/mapped.txt", "as marked");
    const QString plain = dir.file("searched/plain.txt", "plain");
    MappedWriter writer(PathText::encode(mapped));
    ASSERT_TRUE(writer.ready());
    cZappedFiles& list = startList();
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    deleteRows(pane, QStringLiteral("mapped.txt"), QStringLiteral("plain.txt"));
    ASSERT_EQ(list.zapCount(), 2);
    ASSERT_TRUE(writer.write(0, "AS"));
    MoveCopyDriver driver;
    driver.onPending = [](frmPending& w) {
        w.genericMenuClick(QStringLiteral("Select All Pending Delete Files"));
        w.genericMenuClick(QStringLiteral("Delete Selected Pending Files"));
    };
    const QString told = mapped + QStringLiteral(" Cannot be Deleted\r\n\r\nThe file is open for writing in another program\r\n\r\n"
                                                 "Bypass messages on additional files with this problem?");
    driver.boxAnswer = [&](const QString& text) { return text == told ? QStringLiteral("No") : QString(); };
    {
        DialogService::BackendOverride over(driver);
        win->menuProcess(QStringLiteral("Show Pending Deletes"));
        QApplication::processEvents();
    }
    EXPECT_EQ(driver.texts, (QStringList{QStringLiteral("Show Pending Deletes"), told}));
    EXPECT_EQ(dir.read("searched/mapped.txt"), "AS marked");
    EXPECT_FALSE(QFile::exists(plain));
    EXPECT_EQ(list.zapCount(), 1);
    EXPECT_TRUE(shownDeleted(pane->grid(), QStringLiteral("plain.txt")));
}

// The pending-deletes window's status line as the user reads it: first the count of rows with its
// two leading blanks and " Items", after a command the list's count alone; drawn whole in the
// bottom band, framed by two blanks.
TEST_F(PendingOutcomeTest, StatusLineShowsTheCountAsEachStepSetsIt) {
    for (const char* name : {"searched/a.txt", "searched/b.txt", "searched/c.txt", "searched/d.txt"}) dir.file(name, "x");
    cZappedFiles& list = startList();
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    deleteRows(pane, QStringLiteral("a.txt"), QStringLiteral("d.txt"));
    ASSERT_EQ(list.zapCount(), 4);
    QStringList shown;
    QStringList problems;
    auto read = [&](frmPending& w) {
        w.show();
        QApplication::processEvents();
        AutoLabel* label = w.QlblProgramStatus;
        shown << label->text();
        if (!label->isVisible()) problems << QStringLiteral("hidden: ") + label->text();
        if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width()) problems << QStringLiteral("cut: ") + label->text();
        for (const QString& o : LayoutCheck::offences(&w, QStringLiteral("pending")))
            if (o.contains(QLatin1String("QlblProgramStatus"))) problems << o;
    };
    inPendingWindow([&](frmPending& w) {
        read(w);
        w.Grid->Select(2, 0, 2, w.Grid->Cols() - 1);
        w.genericMenuClick(QStringLiteral("Delete Selected Pending Files"));
        read(w);
    });
    EXPECT_EQ(shown, (QStringList{"  Files Pending Deletion:   4 Items  ", "  Files Pending Deletion: 3  "}));
    EXPECT_EQ(problems, QStringList());
}
