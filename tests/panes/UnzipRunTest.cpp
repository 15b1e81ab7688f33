// File Tools > Unzip File on a found zip, as the user runs it in the real main window: the files
// the unzip writes, their contents and times, members of one name, and the password box.
#include "DuplicateSearchRun.h"
#include "shell/LeftBarFixture.h"
#include "core/ProcessContext.h"
#include "files/cZappedFiles.h"
#include "files/cZipWork.h"
#include "shell/ProcessObjects.h"
#include "panes/cFoundFiles.h"
#include "platform/ArchiveMaker.h"
#include "support/TestEnv.h"
#include "support/BoxTexts.h"
#include "platform/AtomicFile.h"
#include "platform/DialogBackend.h"
#include "platform/DialogRequest.h"
#include "platform/DialogService.h"
#include "platform/widgets/FolderTreeView.h"
#include "shell/Initialzation.h"
#include "support/ProcessContextOverride.h"
#include "support/TestDir.h"
#include "support/widgets/GridInput.h"
#include "support/widgets/Trigger.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/GridView.h"
#include "ui/Forms.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/Twips.h"
#include "ui/generic/frmGeneric.h"
#include "ui/windows/frmMoveCopy.h"
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QSize>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

namespace UnzipRunTestParts {

PowerButton* unzipButton(QWidget* window, const QString& caption) {
    for (PowerButton* b : window->findChildren<PowerButton*>())
        if (b->isVisible() && b->Caption() == caption) return b;
    return nullptr;
}

QRadioButton* unzipOption(QWidget* window, const QString& caption) {
    for (QRadioButton* o : window->findChildren<QRadioButton*>())
        if (o->isVisible() && o->text() == caption) return o;
    return nullptr;
}

// The member times as the zip's DOS date and time store them: local wall time, even seconds.
qint64 memberTime(int day, int hour, int minute, int second) {
    return QDateTime(QDate(2025, 4, day), QTime(hour, minute, second)).toSecsSinceEpoch();
}

// Answers the password box with the password and notes the text it offered; every other box is
// noted and closed.
class PasswordHand : public DialogBackend {
public:
    QString password;
    QStringList offered;
    QStringList others;
    std::optional<QString> answer(const DialogRequest& request) override {
        if (request.kind == DialogRequest::Kind::InputBox && request.title == QLatin1String("Kavrix 4 Zip Archive: Password Needed")) {
            offered << request.initial;
            return password;
        }
        others << request.text;
        return std::nullopt;
    }
    bool showsWindows() const override { return false; }
};

}  // namespace UnzipRunTestParts
using namespace UnzipRunTestParts;

class UnzipRun : public LeftBarTest {
protected:
    void SetUp() override {
        LeftBarTest::SetUp();
        dir.folder("searched");
        sessionOptions().defaultFolderPath(dir.path());
        load();
        home();
        if (!ProcessContext::zipWork()) zipPublished.emplace(&zip);
        cZipWork::loadZipMessages();
        DialogService::instance().clearHistory();
        m_storedPassword = Initialzation::zipPassword;
    }
    void TearDown() override {
        Initialzation::zipPassword = m_storedPassword;
        if (win && win->cFoundFiles) DuplicateSearchRun::closeResults(*win);
        zipPublished.reset();
        LeftBarTest::TearDown();
    }
    // Finds the zip with the File Finder, clicks its row, chooses File Tools > Unzip File and,
    // once the target window shows, picks `target` in its tree and presses "Process Unzip";
    // the collision panel, which must show exactly when `panelChoice` is given, is answered with
    // that option and "Select Option". "Close" ends the unzip. Gives the status line as the
    // unzip left it; the result grid's cut columns are kept in `resultCut`.
    QString unzip(const QString& zipName, const QString& target, const QString& panelChoice = QString()) {
        if (!findAndClick(zipName)) return QString();
        QPointer<frmMoveCopy> shown;
        bool panelShown = false;
        QString status;
        QTimer look;
        look.setInterval(20);
        QObject::connect(&look, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<frmMoveCopy*>(w);
                    d && d->isVisible() && d->windowTitle() == QLatin1String("Select Target Folder for Unzip Operation"))
                    shown = d;
            if (!shown) return;
            look.stop();
            // Whatever fails, the window closes, which ends the wait.
            QTimer::singleShot(0, shown, [&] {
                [&] {
                    if (windowSize.isValid()) {
                        shown->resize(windowSize);
                        QApplication::processEvents();
                    }
                    ASSERT_TRUE(shown->ex->selectFolder(target));
                    QTest::mouseClick(shown->ex->viewport(), Qt::LeftButton, {}, shown->ex->visualRect(shown->ex->currentIndex()).center());
                    PowerButton* process = unzipButton(shown, QStringLiteral("Process Unzip"));
                    ASSERT_TRUE(process);
                    if (beforeProcess) beforeProcess();
                    QTest::mouseClick(process, Qt::LeftButton);
                    panelShown = shown->pic[4]->isVisible();
                    if (!panelChoice.isEmpty() && panelShown) {
                        QRadioButton* choice = unzipOption(shown, panelChoice);
                        ASSERT_TRUE(choice);
                        QTest::mouseClick(choice, Qt::LeftButton);
                        PowerButton* select = unzipButton(shown, QStringLiteral("Select Option"));
                        ASSERT_TRUE(select);
                        QTest::mouseClick(select, Qt::LeftButton);
                    }
                    status = shown->QlblProgramStatus->Caption().trimmed();
                    resultCut = GridInput::cutColumns(*shown->Grid[1]);
                    const GridView& result = *shown->Grid[1];
                    nameShare = result.Cols() > 1 ? double(result.columnWidth(1)) / result.viewport()->width() : 0;
                    PowerButton* close = unzipButton(shown, QStringLiteral("Close"));
                    ASSERT_TRUE(close);
                    QTest::mouseClick(close, Qt::LeftButton);
                }();
                if (shown && shown->isVisible()) shown->close();
            });
        });
        look.start();
        choose(QStringLiteral("Unzip File"));
        look.stop();
        EXPECT_TRUE(shown.isNull() || !shown->isVisible());
        EXPECT_EQ(panelShown, !panelChoice.isEmpty());
        DuplicateSearchRun::closeResults(*win);
        QApplication::processEvents();
        return status;
    }
    // Finds the files of "searched" with the File Finder and clicks the row of `zipName`; false
    // (a failure told) when there is no result grid.
    bool findAndClick(const QString& zipName) {
        DuplicateSearchRun::search(*win, QStringLiteral("File Finder"), dir.path("searched"), -1);
        QApplication::processEvents();
        auto* pane = dynamic_cast<cFoundFiles*>(win->cFoundFiles.get());
        if (!pane || !pane->grid()) {
            ADD_FAILURE() << "no result grid";
            return false;
        }
        for (int r = 1; r < pane->grid()->Rows(); ++r)
            if (pane->grid()->TextMatrix(r, 1) == zipName) GridInput::click(*pane->grid(), r);
        return true;
    }
    // File Tools > "Show Zipped File Contents" on the row of `zipName`: the members' grid of the
    // viewer window it shows, or none.
    GridView* viewZip(const QString& zipName) {
        if (!findAndClick(zipName)) return nullptr;
        choose(QStringLiteral("Show Zipped File Contents"));
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != win.get() && w->isVisible())
                for (GridView* g : w->findChildren<GridView*>())
                    if (g->isVisible() && g->TextMatrix(0, 1) == QLatin1String("File Name")) return g;
        return nullptr;
    }
    // Closes every window the command showed, then the results.
    void closeViewerAndResults() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != win.get() && w->isVisible()) w->close();
        QApplication::processEvents();
        DuplicateSearchRun::closeResults(*win);
        QApplication::processEvents();
    }
    // A command of the main window's menus, chosen as the user does.
    void choose(const QString& caption) {
        ASSERT_TRUE(trigger(*win, caption));
        QApplication::processEvents();
    }
    qint64 modified(const char* relative) const { return QFileInfo(dir.path(relative)).lastModified().toSecsSinceEpoch(); }

    TestDir dir;
    // The target window's size once it shows, when given.
    QSize windowSize;
    // Called right before "Process Unzip" is clicked, when given.
    std::function<void()> beforeProcess;
    QStringList resultCut;
    double nameShare = 0;  // the part of the result grid's width its name column takes
    cZipWork zip;
    std::optional<ScopedPublish<cZipWork>> zipPublished;

private:
    QString m_storedPassword;
};

// A button of the unzip target window with no command of its own (the archive-name panel's
// "Proceed", which this kind never shows) names the click with its index in its message, then
// lists the target and offers "Close".
TEST_F(UnzipRun, AButtonWithoutACommandNamesTheClickAndItsIndex) {
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("searched/one.zip"), {{"a.txt", "a"}}));
    ASSERT_TRUE(findAndClick(QStringLiteral("one.zip")));
    const QString message = QStringLiteral("frmMoveCopy>Select Target Folder for Unzip Operation<CommandCtl_Click4 Not ProgrammedIndex=4");
    TestEnv::answer(message, QStringLiteral("OK"));
    bool closeOffered = false;
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        frmMoveCopy* shown = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmMoveCopy*>(w); d && d->isVisible()) shown = d;
        if (!shown) return;
        look.stop();
        QTimer::singleShot(0, shown, [&closeOffered, shown] {
            // Shown for the click: the kind keeps the panel hidden.
            shown->pic[6]->show();
            PowerButton* proceed = unzipButton(shown, QStringLiteral("Proceed"));
            if (proceed) QTest::mouseClick(proceed, Qt::LeftButton);
            PowerButton* close = unzipButton(shown, QStringLiteral("Close"));
            closeOffered = close != nullptr;
            if (close) QTest::mouseClick(close, Qt::LeftButton);
            else shown->close();
        });
    });
    look.start();
    choose(QStringLiteral("Unzip File"));
    look.stop();
    EXPECT_TRUE(boxTexts().contains(message)) << boxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(closeOffered);
}

// Twenty members, some in folders, each dated in the zip: every file the unzip writes holds its
// member's bytes and takes its member's time. The status line reads as the unzip set it.
TEST_F(UnzipRun, EveryFileTakesItsMembersTime) {
    QList<ArchiveMaker::Member> members;
    for (int i = 0; i < 20; ++i) {
        const QByteArray name = (i % 3 == 0 ? "docs/2025/" : i % 3 == 1 ? "docs/" : "") + QByteArray("file") + QByteArray::number(i) + ".txt";
        members.append({name, "content of " + name + QByteArray(i * 37, char('a' + i)), 0100644, {}, false, memberTime(28, 9, i, 2 * i)});
    }
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("searched/dated.zip"), members));
    const QString target = dir.folder("out");
    EXPECT_EQ(unzip(QStringLiteral("dated.zip"), target), QStringLiteral("Sending Files to Pending Deletes List"));
    for (const ArchiveMaker::Member& m : members) {
        const QByteArray file = "out/" + m.name;
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(dir.read(file), m.content);
        EXPECT_EQ(QDateTime::fromSecsSinceEpoch(modified(file.constData())).toString(Qt::ISODate),
                  QDateTime::fromSecsSinceEpoch(m.modified).toString(Qt::ISODate));
    }
}

// Members as Info-ZIP's zip stores files dated 1965, 1970 and 1975 (and one of 2001 at an odd
// second, which a DOS time cannot hold), and after the signed 32 bits of the field end (mid-2038,
// 2106): the zip viewer shows each member's own date, and every file the unzip writes takes it,
// where the DOS date alone says 1 January 1980 (2001: the second before) and a signed reading of
// the field 1902 or 1969.
TEST_F(UnzipRun, MembersTakeTheTimesInfoZipStoresBeyondTheDosDate) {
    struct Dated {
        QByteArray name;
        qint64 time;
    };
    const Dated dated[] = {{"epoch.txt", 0},
                           {"second-day.txt", QDateTime(QDate(1970, 1, 2), QTime(1, 0), Qt::UTC).toSecsSinceEpoch()},
                           {"sub/1975.txt", QDateTime(QDate(1975, 6, 7), QTime(8, 9, 10), Qt::UTC).toSecsSinceEpoch()},
                           {"2001.txt", QDateTime(QDate(2001, 2, 3), QTime(4, 5, 7), Qt::UTC).toSecsSinceEpoch()},
                           // Before the epoch: the field holds a negative number of seconds.
                           {"1965.txt", QDateTime(QDate(1965, 3, 4), QTime(5, 6, 8), Qt::UTC).toSecsSinceEpoch()},
                           {"2038.txt", QDateTime(QDate(2038, 6, 1), QTime(12, 0, 1), Qt::UTC).toSecsSinceEpoch()},
                           {"2106.txt", QDateTime(QDate(2106, 1, 1), QTime(0, 0, 1), Qt::UTC).toSecsSinceEpoch()}};
    QList<ArchiveMaker::Member> members;
    for (const Dated& d : dated) {
        ArchiveMaker::Member m{d.name, "content of " + d.name};
        m.infoZipTime = d.time;
        members << m;
    }
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("searched/old.zip"), members));

    // Each member's "Date Created" as the viewer shows it (the tests' zone is UTC).
    GridView* g = viewZip(QStringLiteral("old.zip"));
    ASSERT_TRUE(g);
    QStringList shown;
    for (int r = 1; r < g->Rows(); ++r) shown << g->TextMatrix(r, 1) + QLatin1Char('=') + g->TextMatrix(r, 7);
    EXPECT_EQ(g->TextMatrix(0, 7), QStringLiteral("Date Created"));
    EXPECT_EQ(shown.join(QLatin1Char('|')).toStdString(),
              "epoch.txt=1 Jan 1970|second-day.txt=2 Jan 1970 01:00:00|1975.txt=7 Jun 1975 08:09:10|2001.txt=3 Feb 2001 04:05:07|"
              "1965.txt=4 Mar 1965 05:06:08|2038.txt=1 Jun 2038 12:00:01|2106.txt=1 Jan 2106 00:00:01");
    closeViewerAndResults();

    EXPECT_EQ(unzip(QStringLiteral("old.zip"), dir.folder("out")), QStringLiteral("Sending Files to Pending Deletes List"));
    for (const Dated& d : dated) {
        const QByteArray file = "out/" + d.name;
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(dir.read(file), "content of " + d.name);
        EXPECT_EQ(QDateTime::fromSecsSinceEpoch(modified(file.constData()), Qt::UTC).toString(Qt::ISODate).toStdString(),
                  QDateTime::fromSecsSinceEpoch(d.time, Qt::UTC).toString(Qt::ISODate).toStdString());
    }
}

// A zip made on DOS with a volume label "MYDISK" and a folder entry: the zip viewer lists neither
// (its Index column still counts them), and the unzip writes no file for them; a member with the
// system bit set is listed and written like any other.
TEST_F(UnzipRun, ADosVolumeLabelAndFolderEntryAreOnlyCounted) {
    ArchiveMaker::Member label{"MYDISK", ""}, system{"IO.SYS", "system file"}, folder{"DOCS/", "", 0, "", true},
        readme{"DOCS/README.TXT", "read me"};
    label.dosAttributes = 0x08;
    system.dosAttributes = 0x27;  // read-only, hidden, system, archive
    folder.dosAttributes = 0x10;
    readme.dosAttributes = 0x20;
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("searched/dos.zip"), {label, system, folder, readme}));
    GridView* g = viewZip(QStringLiteral("dos.zip"));
    ASSERT_TRUE(g);
    QStringList shown;
    for (int r = 1; r < g->Rows(); ++r) shown << g->TextMatrix(r, 0) + QLatin1Char('|') + g->TextMatrix(r, 1) + QLatin1Char('|') + g->TextMatrix(r, 2);
    EXPECT_EQ(shown.join(QLatin1Char(' ')).toStdString(), "2|IO.SYS| 4|README.TXT|DOCS");
    closeViewerAndResults();

    EXPECT_EQ(unzip(QStringLiteral("dos.zip"), dir.folder("out")), QStringLiteral("Sending Files to Pending Deletes List"));
    EXPECT_EQ(QDir(dir.path("out")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              (QStringList{"DOCS", "IO.SYS"}));
    EXPECT_EQ(dir.read("out/IO.SYS"), "system file");
    EXPECT_EQ(dir.read("out/DOCS/README.TXT"), "read me");
}

// In a wide window, as on a large screen, the unzipped files fill the grid: names, dates and
// every other column show whole.
TEST_F(UnzipRun, TheUnzippedFilesShowWhole) {
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("searched/py.zip"),
                                       {{"__init__.py", "x", 0100644, {}}, {"setup_configuration_helpers.py", "y", 0100644, {}}}));
    windowSize = QSize(1600, 500);
    unzip(QStringLiteral("py.zip"), dir.folder("out"));
    EXPECT_EQ(resultCut, QStringList{});
}

// Members named as a camera names its pictures, 68 characters long: in a wide window the
// unzipped files show their names whole, as every other column; at the window's own size, where
// such a name is wider than the grid's half, the name is cut at half the grid and the other
// columns stay in sight, whole.
TEST_F(UnzipRun, LongNamesShowWholeAfterTheUnzip) {
    QList<ArchiveMaker::Member> members;
    for (const char* n : {"0001", "0002"})
        members.append({"holiday_pictures_from_the_coast_in_summer_taken_with_camera_" + QByteArray(n) + ".jpg", "x", 0100644, {}});
    ASSERT_EQ(members[0].name.size(), 68);
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("searched/long.zip"), members));
    windowSize = QSize(1600, 500);
    unzip(QStringLiteral("long.zip"), dir.folder("out"));
    EXPECT_EQ(resultCut.join(QLatin1Char('|')).toStdString(), "");
    windowSize = QSize();
    unzip(QStringLiteral("long.zip"), dir.folder("out again"));
    EXPECT_EQ(resultCut.join(QLatin1Char('|')).toStdString(), "File Name");
    EXPECT_GT(nameShare, 0.45);
    EXPECT_LE(nameShare, 0.5);
}

// Two members of one name are each extracted in their turn: the second replaces the first as
// any existing file is replaced, or is passed over when the user bypasses existing files. An
// unzip through the collision panel leaves the status line as the window showed it.
TEST_F(UnzipRun, MembersOfOneNameAreEachExtractedInTurn) {
    // libzip refuses a second member of a name: the zip is written with two names of one length
    // and the second renamed in place.
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("searched/twice.zip"),
                                       {{"dup1.txt", "first", 0100644, {}, false, memberTime(28, 10, 0, 0)},
                                        {"dup2.txt", "the second", 0100644, {}, false, memberTime(28, 11, 30, 0)},
                                        {"other.txt", "other", 0100644, {}, false, memberTime(28, 12, 0, 0)}}));
    {
        QByteArray bytes = dir.read("searched/twice.zip");
        ASSERT_EQ(bytes.count("dup2.txt"), 2);  // its local header and its directory entry
        bytes.replace("dup2.txt", "dup1.txt");
        QFile out(dir.path("searched/twice.zip"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    }
    struct Case {
        const char* target;
        bool otherWaits;  // "other.txt" is in the target already: the collision panel asks
        QString choice;
        QByteArray dup;
        qint64 time;
        QByteArray other;
        // The status line: set by the unzip without the panel, kept from the window's opening after it.
        const char* status;
    } const cases[] = {
        {"out-empty", false, QString(), "the second", memberTime(28, 11, 30, 0), "other", "Sending Files to Pending Deletes List"},
        {"out-overwrite", true, QStringLiteral("Overwrite All Existing Files"), "the second", memberTime(28, 11, 30, 0), "other",
         "Ready for Operations"},
        {"out-bypass", true, QStringLiteral("ByPass All Existing Files"), "first", memberTime(28, 10, 0, 0), "kept", "Ready for Operations"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const QByteArray out(c.target);
        const QString target = dir.folder(out);
        if (c.otherWaits) dir.file(out + "/other.txt", "kept");
        EXPECT_EQ(unzip(QStringLiteral("twice.zip"), target, c.choice), QLatin1String(c.status));
        EXPECT_EQ(dir.read(out + "/dup1.txt"), c.dup);
        EXPECT_EQ(modified((out + "/dup1.txt").constData()), c.time);
        EXPECT_EQ(dir.read(out + "/other.txt"), c.other);
    }
}

// A zip cut short (its end record lost) or with a broken directory, opened in the zip viewer
// from its row: the box says the zip is damaged and how, not that it has no zipped files; a file
// that is no zip at all still has none.
TEST_F(UnzipRun, ADamagedZipIsToldAsDamaged) {
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("whole.zip"), {{"a.txt", QByteArray(5000, 'a')}, {"b.txt", "bee"}}));
    const QByteArray bytes = dir.read("whole.zip");
    QByteArray directory = bytes;
    directory[directory.indexOf(QByteArray("PK\x01\x02", 4)) + 3] = 0x7F;
    struct Case {
        const char* name;
        QByteArray content;
        QString box;
    } const cases[] = {
        {"cut.zip", bytes.left(bytes.size() / 2), QStringLiteral("Error in processing Zip File: %1\\n\\nError: Unexpected end of zip file\\n\\nThis file will be skipped")},
        {"broken.zip", directory, QStringLiteral("Error in processing Zip File: %1\\n\\nError: Zip file structure invalid\\n\\nThis file will be skipped")},
        {"text.zip", "no zip at all", QStringLiteral("File: %1 has no zipped files within it")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir(dir.path("searched")).removeRecursively());
        dir.file(QByteArray("searched/") + c.name, c.content);
        DialogService::instance().clearHistory();
        TestEnv::answer(QStringLiteral("Zip File: "), QStringLiteral("OK"));
        TestEnv::answer(QStringLiteral("has no zipped files within it"), QStringLiteral("OK"));
        EXPECT_FALSE(viewZip(QString::fromLatin1(c.name)));
        QStringList boxes;
        for (const QString& line : DialogService::instance().history())
            if (line.startsWith(QLatin1String("MSGBOX\t"))) boxes << line.section(QLatin1Char('\t'), 3, 3);
        EXPECT_EQ(boxes.join(QLatin1Char('|')).toStdString(), c.box.arg(dir.path(QByteArray("searched/") + c.name)).toStdString());
        DialogService::instance().clearAnswers();
        closeViewerAndResults();
    }
}

// The disk fills up while an archive of thirty members is unzipped: the member that no longer
// fits is told in one box, "Disk full", and the unzip ends there, not a box for each member after
// it; the members before it are whole in the target, nothing partial or temporary is left.
TEST_F(UnzipRun, AFullDiskIsToldOnceAndEndsTheUnzip) {
    QList<ArchiveMaker::Member> members;
    for (int i = 0; i < 30; ++i) members.append({QStringLiteral("m%1.txt").arg(i, 2, 10, QLatin1Char('0')).toUtf8(), QByteArray(100 + i, char('a' + i % 26))});
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("searched/many.zip"), members));
    int writes = 0;
    bool filling = false;
    AtomicFile::Calls full;
    full.write = [&](int fd, const char* data, size_t size) -> ssize_t {
        if (filling && ++writes > 5) {
            errno = ENOSPC;
            return -1;
        }
        return AtomicFile::realCalls().write(fd, data, size);
    };
    AtomicFile::ScopedCalls calls(full);
    beforeProcess = [&] {
        DialogService::instance().clearHistory();
        filling = true;
    };
    TestEnv::answer(QStringLiteral("Disk full"), QStringLiteral("OK"));
    // The result view's picture goes through a temporary file, which the full disk refuses too.
    TestEnv::answer(QStringLiteral("~tmpRC.tmp could not be written"), QStringLiteral("Ignore"));
    unzip(QStringLiteral("many.zip"), dir.folder("out"));
    filling = false;
    QStringList boxes;
    for (const QString& line : DialogService::instance().history())
        if (line.startsWith(QLatin1String("MSGBOX\t")) && line.contains(QLatin1String("Zip File"))) boxes << line.section(QLatin1Char('\t'), 3, 3);
    ASSERT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(boxes[0].toStdString(), (QStringLiteral("Error in processing Zip File: ") + dir.path("searched/many.zip") +
                                       QStringLiteral("\\n\\nError: Disk full\\n\\nSpecific Zipped Content: m05.txt\\n\\nThis file will be skipped"))
                                          .toStdString());
    QStringList written = QDir(dir.path("out")).entryList(QDir::Files | QDir::Hidden | QDir::System);
    EXPECT_EQ(written, (QStringList{"m00.txt", "m01.txt", "m02.txt", "m03.txt", "m04.txt"}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dir.read("out/" + members[i].name), members[i].content);
}

// A zip whose members are encrypted as `zip -P` does (ZipCrypto): the zip viewer lists their
// names, sizes and dates without asking for the password, as `unzip -l` does.
TEST_F(UnzipRun, AnEncryptedZipListsWithoutItsPassword) {
    QList<ArchiveMaker::Member> members;
    for (const char* name : {"a.txt", "sub/b.txt"}) {
        ArchiveMaker::Member m{name, QByteArray("secret ") + name, 0100644, "pw"};
        m.zipCrypto = true;
        members << m;
    }
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("searched/locked.zip"), members));
    PasswordHand hand;
    hand.password = QStringLiteral("pw");
    DialogService::BackendOverride answering(hand);
    GridView* memberGrid = viewZip(QStringLiteral("locked.zip"));
    ASSERT_TRUE(memberGrid);
    auto* viewer = qobject_cast<frmGeneric*>(memberGrid->window());
    QStringList shown;
    for (int r = 1; r < memberGrid->Rows(); ++r)
        shown << memberGrid->TextMatrix(r, 2) + QLatin1Char('|') + memberGrid->TextMatrix(r, 1) + QLatin1Char('|') + memberGrid->TextMatrix(r, 5);
    EXPECT_EQ(shown, (QStringList{"|a.txt|12", "sub|b.txt|16"}));
    EXPECT_EQ(hand.offered, QStringList());
    EXPECT_EQ(hand.others, QStringList());
    // The user's choice of a member is what asks: the typed password extracts it.
    ASSERT_TRUE(viewer);
    GridInput::click(*memberGrid, 2);
    EXPECT_EQ(hand.offered, QStringList{QString()});
    EXPECT_EQ(hand.others, QStringList());
    QFile extracted(viewer->frmCurrentFile);
    ASSERT_TRUE(extracted.open(QIODevice::ReadOnly)) << viewer->frmCurrentFile.toStdString();
    EXPECT_EQ(extracted.readAll(), "secret sub/b.txt");
    closeViewerAndResults();
}

// An encrypted member asks for the password: the box offers the stored zip password, and
// nothing when the stored text is "nnone"; the typed password extracts the member.
TEST_F(UnzipRun, ThePasswordBoxOffersTheStoredPassword) {
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("searched/locked.zip"), {{"s.txt", "secret", 0100644, "pw"}}));
    const struct {
        const char* stored;
        const char* offered;
    } cases[] = {{"nnone", ""}, {"Sesame", "Sesame"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Initialzation::zipPassword = QString::fromLatin1(c.stored);
        PasswordHand hand;
        hand.password = QStringLiteral("pw");
        DialogService::BackendOverride answering(hand);
        const QString target = dir.folder(QByteArray("out-") + c.stored);
        unzip(QStringLiteral("locked.zip"), target);
        EXPECT_EQ(hand.offered, QStringList{QString::fromLatin1(c.offered)});
        EXPECT_EQ(hand.others, QStringList());
        QFile extracted(target + QStringLiteral("/s.txt"));
        ASSERT_TRUE(extracted.open(QIODevice::ReadOnly));
        EXPECT_EQ(extracted.readAll(), "secret");
    }
}

// The target window stands at 1000, 1500, as wide as the screen less 2000 twips and 7000 high,
// while the main window waits with its work disabled; its close box ends the wait and gives the
// main window back.
TEST_F(UnzipRun, TheTargetWindowStandsBelowTheTopAcrossTheScreen) {
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("searched/placed.zip"), {{"a.txt", "alpha", 0100644, {}}}));
    ASSERT_TRUE(findAndClick(QStringLiteral("placed.zip")));
    const int screenTwips = pixelsToTwips(QGuiApplication::primaryScreen()->geometry().width());
    QPointer<frmMoveCopy> shown;
    QRect placed;
    bool mainWaited = false;
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmMoveCopy*>(w);
                d && d->isVisible() && d->windowTitle() == QLatin1String("Select Target Folder for Unzip Operation"))
                shown = d;
        if (!shown) return;
        look.stop();
        placed = QRect(Forms::Left(shown), Forms::Top(shown), Forms::Width(shown), Forms::Height(shown));
        mainWaited = !win->centralWidget()->isEnabled();
        QTimer::singleShot(0, shown, [&] { shown->close(); });
    });
    look.start();
    choose(QStringLiteral("Unzip File"));
    look.stop();
    ASSERT_TRUE(placed.isValid());
    EXPECT_NEAR(placed.left(), 1000, 15);
    EXPECT_NEAR(placed.top(), 1500, 15);
    EXPECT_NEAR(placed.width(), screenTwips - 2000, 15);
    EXPECT_NEAR(placed.height(), 7000, 15);
    EXPECT_TRUE(mainWaited);
    EXPECT_TRUE(shown.isNull() || !shown->isVisible());
    EXPECT_TRUE(win->centralWidget()->isEnabled());
}

// The target window as the user finds it before pressing "Process Unzip": under the tree the one
// option shown is "Use Zipped Path Information", ticked; "Delete Files After Archiving" is
// neither shown nor ticked, and no split bar stands between the grids.
TEST_F(UnzipRun, TheTargetWindowShowsTheZippedPathOptionTicked) {
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("searched/paths.zip"), {{"docs/a.txt", "a", 0100644, {}}}));
    QStringList shownBoxes;
    bool deleteAfterTicked = true, splitShown = true;
    beforeProcess = [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<frmMoveCopy*>(w);
            if (!d || !d->isVisible()) continue;
            for (QCheckBox* box : d->findChildren<QCheckBox*>()) {
                if (box->isVisible()) shownBoxes << box->text() + (box->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]"));
                if (box->text() == QLatin1String("Delete Files After Archiving")) deleteAfterTicked = box->isChecked();
            }
            splitShown = d->QSplitBar->isVisible();
        }
    };
    const QString target = dir.folder("out");
    unzip(QStringLiteral("paths.zip"), target);
    EXPECT_EQ(shownBoxes, QStringList{QStringLiteral("Use Zipped Path Information [x]")});
    EXPECT_FALSE(deleteAfterTicked);
    EXPECT_FALSE(splitShown);
    EXPECT_EQ(dir.read("out/docs/a.txt"), "a");
}

// Picking the target in the unzip window's tree lists every file of it, not only zip files, in
// the existing-files grid; a file on the pending-deletes list shows as "Deleted: " and its name;
// a sub-folder is not listed.
TEST_F(UnzipRun, PickingATargetListsAllItsFilesWithThePendingOnesMarked) {
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("searched/one.zip"), {{"m.txt", "m", 0100644, {}}}));
    const QString target = dir.folder("out");
    dir.file("out/kept.txt", "k");
    dir.file("out/old.zip", "z");
    dir.folder("out/sub");
    const QString marked = dir.file("out/marked.txt", "p");
    win->createPendingList(QStringLiteral("frmMain"));
    ASSERT_TRUE(ProcessObjects::instance().zappedFiles->zapFile(marked, QStringLiteral("Manual Delete"), QString()));
    QStringList listed;
    beforeProcess = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmMoveCopy*>(w); d && d->isVisible())
                for (int r = 1; r < d->Grid[1]->Rows(); ++r) listed << d->Grid[1]->TextMatrix(r, 1);
    };
    unzip(QStringLiteral("one.zip"), target);
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Deleted: marked.txt"), QStringLiteral("kept.txt"), QStringLiteral("old.zip")}));
    ProcessObjects::instance().zappedFiles.reset();
    cZappedFiles::current(nullptr);
}
