#include "shell/MainWindowFixture.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/ProcessContext.h"
#include "files/cZipWork.h"
#include "shell/MoveCopyDriver.h"
#include "support/ProcessContextOverride.h"
#include "files/BackupSet.h"
#include "platform/DialogBackend.h"
#include "platform/DialogRequest.h"
#include "platform/DialogService.h"
#include "platform/widgets/FolderTreeModel.h"
#include "platform/widgets/FolderTreeView.h"
#include "platform/MountTable.h"
#include "support/LayoutCheck.h"
#include "support/TestDir.h"
#include "support/WaitFor.h"
#include "support/widgets/TreeInput.h"
#include "support/widgets/Trigger.h"
#include "ui/controls/AutoLabel.h"
#include "ui/Forms.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/Twips.h"
#include "ui/windows/frmBackup.h"
#include "ui/windows/frmBackupSets.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <zip.h>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace BackupSetWindowTestParts {
// The user's hand on the "Save Backup Set" dialog: shows it, types the name and presses "Save";
// each message box is noted and answered in turn, its `before` run first.
class SaveDialogHand : public DialogBackend {
public:
    struct Reply {
        QString answer;
        std::function<void()> before;
    };
    QString typed;
    QList<Reply> replies;
    QStringList boxes;
    bool closedByTheClick = false;
    std::optional<QString> answer(const DialogRequest& request) override {
        if (request.kind != DialogRequest::Kind::Window) {
            boxes << request.text;
            if (replies.isEmpty()) return std::nullopt;
            const Reply reply = replies.takeFirst();
            if (reply.before) reply.before();
            return reply.answer;
        }
        QPointer<frmBackupSets> dialog = qobject_cast<frmBackupSets*>(request.dialog);
        if (!dialog) return QStringLiteral("close");
        dialog->show();
        QTest::keyClicks(dialog->Text1, typed);
        EXPECT_TRUE(press(*dialog, QStringLiteral("Save")));
        closedByTheClick = !dialog || !dialog->isVisible();
        if (dialog) dialog->close();
        return QStringLiteral("close");
    }
    bool showsWindows() const override { return false; }
};

// The Backup Sets window opened through the main window's command, with a mount table that
// makes the fixture's "mnt" folder a drive.
class BackupSetWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        const QByteArray table = "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n2 1 8:17 / " + QFile::encodeName(dir.folder("mnt")) +
                                 " rw - ext4 /dev/sdb1 rw\n";
        MountTable::setSource([table] { return table; });
        m_programMaker = frmBackup::moveCopyMaker();
    }
    void TearDown() override {
        // The program's own maker is put back for the tests that follow.
        frmBackup::moveCopyMaker() = m_programMaker;
        MountTable::setSource({});
        if (window) delete window.data();
        MainWindowTest::TearDown();
    }
    frmBackup::MoveCopyMaker m_programMaker;
    frmBackup& open() {
        win->allowNoMenuClick(false);
        win->menuProcess(QStringLiteral("Backup Sets"));
        window = qobject_cast<frmBackup*>(Forms::byName(QStringLiteral("frmBackup")));
        if (!window) throw std::runtime_error("no Backup Sets window");
        return *window;
    }
    // Ticks as the user does: the tree reports the change.
    void tick(const QStringList& paths) {
        for (const QString& p : paths) EXPECT_TRUE(window->FV->setChecked(p, true)) << p.toStdString();
        window->FV_NodeCheck();
    }
    QStringList rows() const {
        QStringList out;
        for (int r = 1; r < window->grid->Rows(); ++r) out << window->grid->TextMatrix(r, 0) + "|" + window->grid->TextMatrix(r, 1);
        return out;
    }
    // The list's caption shows with the list, both over the tree, and nothing else covers.
    void selectionShown(bool shown) const {
        EXPECT_EQ(window->grid->isHidden(), !shown);
        EXPECT_EQ(window->Label3->isHidden(), !shown);
        const QStringList offences = LayoutCheck::offences(window, QStringLiteral("Backup Sets"));
        EXPECT_TRUE(offences.isEmpty()) << offences.join(QLatin1Char('\n')).toStdString();
    }
    QString statusText() const { return window->QlblProgramStatus->Caption().trimmed(); }
    QList<bool> enabled() const {
        QList<bool> out;
        for (PowerButton* b : window->CommandCtl) out << b->isEnabled();
        return out;
    }
    TestDir dir;
    QPointer<frmBackup> window;
};
}
using namespace BackupSetWindowTestParts;

// Construction, then the listing: a sub-folder and a file inside a listed folder give no row, a
// file whose path repeats the folder's path further in does, a mount point is a drive; the
// last untick empties the list.
TEST_F(BackupSetWindowTest, ListsTheTickedItems) {
    frmBackup& w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Backup Sets"));
    EXPECT_EQ(enabled(), (QList<bool>{false, false, true, false, false}));
    EXPECT_TRUE(w.Combo1->isHidden());
    EXPECT_TRUE(w.Label1->isHidden());
    EXPECT_EQ(statusText(), QStringLiteral("Ready for Processing"));
    selectionShown(false);

    const QString data = dir.folder("data");
    dir.file("data/sub/f.txt", QByteArray(100000, 'x'));
    const QString repeat = dir.file("other" + QFile::encodeName(data) + "/x.txt", "1");
    tick({data, dir.path("data/sub"), dir.path("data/sub/f.txt")});
    EXPECT_EQ(rows(), QStringList{"FOLDER|" + data + "/"});
    EXPECT_EQ(statusText(), QStringLiteral("Selected Files: Size in kbytes: 98"));
    tick({repeat, dir.path("mnt")});
    EXPECT_EQ(rows(), (QStringList{"FOLDER|" + data + "/", "DRIVE|" + dir.path("mnt") + "/", "FILE|" + repeat}));
    selectionShown(true);
    EXPECT_EQ(enabled(), (QList<bool>{true, true, true, false, true}));

    w.clearCheckedItems();
    EXPECT_TRUE(rows().isEmpty());
    selectionShown(false);
    EXPECT_EQ(statusText(), QStringLiteral("No Files Selected"));
    EXPECT_EQ(enabled(), (QList<bool>{false, false, true, false, false}));
}

// Save through the dialog, a name that is no file name in the sets folder refused by the write
// as every failed save, and load back after a change; a vanished item is dropped from the loaded
// choice.
TEST_F(BackupSetWindowTest, SavesAndLoadsSets) {
    frmBackup& w = open();
    const QString docs = dir.folder("docs");
    const QString gone = dir.file("gone.txt", "g");
    tick({docs, gone});
    SaveDialogHand hand;
    hand.typed = QStringLiteral("../Escape");
    hand.replies = {{QStringLiteral("Ignore"), {}}};
    {
        DialogService::BackendOverride over(hand);
        ASSERT_TRUE(press(w, QStringLiteral("Save Selection as Backup Set")));
    }
    ASSERT_EQ(hand.boxes.size(), 1);
    EXPECT_TRUE(hand.boxes[0].contains(BackupSet::fileName(QStringLiteral("../Escape")))) << hand.boxes[0].toStdString();
    EXPECT_TRUE(hand.boxes[0].contains(QString::fromLocal8Bit(std::strerror(EINVAL)))) << hand.boxes[0].toStdString();
    EXPECT_TRUE(hand.closedByTheClick);
    EXPECT_EQ(w.Combo1->count(), 0);
    EXPECT_TRUE(QDir(BackupSet::folder()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QFile::exists(ws->path() + "/Escape.BUP"));

    TestEnv::answer(QStringLiteral("Save Backup Set"), QStringLiteral("Weekly Docs"));
    w.CommandCtl_Click(0);
    QFile saved(BackupSet::fileName("Weekly Docs"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), ("FOLDER|" + docs + "/\r\nFILE|" + gone + "\r\n\r\n").toUtf8());
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("Weekly Docs"));
    EXPECT_TRUE(w.CommandCtl[0]->isEnabled());

    w.clearCheckedItems();
    QFile::remove(gone);
    w.Combo1->setEditText(QStringLiteral("Weekly Docs"));
    w.CommandCtl_Click(3);
    EXPECT_EQ(rows(), QStringList{"FOLDER|" + docs + "/"});
    EXPECT_TRUE(w.CommandCtl[3]->isEnabled());
}

// "Process Current Selection": the files once each, numbered, handed to the move and copy
// dialog under the set's name; without that dialog a box names it and the button comes back.
TEST_F(BackupSetWindowTest, HandsTheFilesToTheMoveCopyDialog) {
    frmBackup& w = open();
    const QString a = dir.file("docs/A.txt", "1");
    const QString b = dir.file("docs/a.txt", "2");
    const QString c = dir.file("docs/.dot/c.txt", "3");
    tick({dir.path("docs"), b});

    // The program's own dialog opens modally over the window ("Process Zipped Backup").
    TestEnv::answer(QStringLiteral("Process Zipped Backup"), QStringLiteral("close"));
    w.CommandCtl_Click(1);
    EXPECT_TRUE(w.CommandCtl[1]->isEnabled());

    QStringList names;
    QStringList listed;
    frmBackup::moveCopyMaker() = [&](frmBackup& owner, const QString& name) {
        names << name;
        GridView list;
        owner.fillKeysArray(&list);
        for (int r = 0; r < list.Rows(); ++r) listed << list.TextMatrix(r, 0) + "|" + list.TextMatrix(r, 1);
    };
    w.CommandCtl_Click(1);
    EXPECT_EQ(listed, (QStringList{"#|Files included in Backup Set", "1|" + a, "2|" + b, "3|" + c}));
    w.savedSet(QStringLiteral("Weekly Docs"));
    w.CommandCtl_Click(1);
    EXPECT_EQ(names, (QStringList{"Backup_", "Weekly_Docs"}));
    EXPECT_TRUE(w.backupFiles().isEmpty());
}

// A choice that leads to no file (an empty folder, a folder gone since it was ticked): the
// process click opens no dialog and its button stays off until the next listing.
TEST_F(BackupSetWindowTest, NoFileToBackUpOpensNoDialog) {
    frmBackup& w = open();
    ASSERT_TRUE(w.isVisible());
    const QString empty = dir.folder("empty");
    const QString gone = dir.folder("gone");
    dir.file("gone/a.txt", "a");
    tick({empty, gone});
    ASSERT_EQ(rows(), (QStringList{"FOLDER|" + empty + "/", "FOLDER|" + gone + "/"}));
    ASSERT_TRUE(QDir(gone).removeRecursively());
    int dialogs = 0;
    frmBackup::moveCopyMaker() = [&](frmBackup&, const QString&) { ++dialogs; };
    ASSERT_TRUE(press(w, QStringLiteral("Process Current Selection")));
    EXPECT_EQ(dialogs, 0);
    EXPECT_FALSE(w.CommandCtl[1]->isEnabled());
    tick({dir.folder("more")});
    EXPECT_TRUE(w.CommandCtl[1]->isEnabled());
}

// Cancel in the save dialog writes nothing and leaves the saved sets as they were; a set line
// typed "FILE" in front of a folder loads that folder, its type taken from the tree.
TEST_F(BackupSetWindowTest, SaveCancelledAndTypeTakenFromTheTree) {
    QDir().mkpath(BackupSet::folder());
    const QString docs = dir.folder("docs");
    dir.file("docs/a.txt", "a");
    QFile old(BackupSet::fileName(QStringLiteral("Old")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(("FILE|" + docs + "/\r\n\r\n").toUtf8());
    old.close();
    frmBackup& w = open();
    tick({dir.path("docs/a.txt")});

    TestEnv::answer(QStringLiteral("Save Backup Set"), QStringLiteral("Cancel"));
    w.CommandCtl_Click(0);
    EXPECT_EQ(QDir(BackupSet::folder()).entryList(QDir::Files), QStringList{"Old.BUP"});
    EXPECT_TRUE(w.CommandCtl[0]->isEnabled());
    EXPECT_EQ(w.Combo1->count(), 1);

    w.Combo1->setEditText(QStringLiteral("Old"));
    w.CommandCtl_Click(3);
    EXPECT_EQ(rows(), QStringList{"FOLDER|" + docs + "/"});
    QFile again(BackupSet::fileName(QStringLiteral("Old")));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), ("FILE|" + docs + "/\r\n\r\n").toUtf8());
}

// A ticked folder of a pseudo file system is of another kind than the tree's folders: passed
// over with what lies in it. The status line is traced once per change, padded.
TEST_F(BackupSetWindowTest, PseudoFileSystemFoldersArePassedOver) {
    struct stat st {};
    ASSERT_EQ(::stat("/proc", &st), 0);
    const QByteArray table = "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n3 1 " + QByteArray::number(major(st.st_dev)) + ":" +
                             QByteArray::number(minor(st.st_dev)) + " / /proc rw - proc proc rw\n";
    MountTable::setSource([table] { return table; });
    frmBackup& w = open();
    EXPECT_EQ(trace().count(QStringLiteral("Status Update:   Ready for Processing  ")), 1);
    const QString data = dir.folder("data");
    tick({QStringLiteral("/proc"), data});
    EXPECT_EQ(rows(), QStringList{"FOLDER|" + data + "/"});
    EXPECT_TRUE(w.CommandCtl[1]->isEnabled());
}

// A save the sets folder refuses ("BackupSets" made a regular file): the box names the file and
// the system's reason; Abort and Ignore close the dialog, end nothing and name no set; Retry
// writes again, here once the folder is back.
TEST_F(BackupSetWindowTest, RefusedSaveClosesTheDialogOrWritesAgain) {
    frmBackup& w = open();
    ASSERT_TRUE(w.isVisible());
    const QString docs = dir.folder("docs");
    tick({docs});
    const QString sets = BackupSet::folder();
    const QString setsAsFile = sets.chopped(1);
    const QString weekly = sets + QStringLiteral("Weekly.BUP");
    const auto mend = [&] {
        QFile::remove(setsAsFile);
        QDir().mkpath(sets);
    };
    struct Case {
        const char* answer;
        bool written;
    };
    for (const Case& c : {Case{"Abort", false}, Case{"Ignore", false}, Case{"Retry", true}}) {
        SCOPED_TRACE(c.answer);
        ASSERT_TRUE(QDir().rmdir(setsAsFile));
        QFile refusing(setsAsFile);
        ASSERT_TRUE(refusing.open(QIODevice::WriteOnly));
        refusing.close();
        SaveDialogHand hand;
        hand.typed = QStringLiteral("  Weekly  ");
        hand.replies = {{QString::fromLatin1(c.answer), c.written ? std::function<void()>(mend) : std::function<void()>()}};
        {
            DialogService::BackendOverride over(hand);
            ASSERT_TRUE(press(w, QStringLiteral("Save Selection as Backup Set")));
        }
        ASSERT_EQ(hand.boxes.size(), 1);
        EXPECT_TRUE(hand.boxes[0].contains(weekly)) << hand.boxes[0].toStdString();
        EXPECT_TRUE(hand.boxes[0].contains(QString::fromLocal8Bit(std::strerror(ENOTDIR)))) << hand.boxes[0].toStdString();
        EXPECT_TRUE(hand.closedByTheClick);
        EXPECT_FALSE(AppState::exitFlag);
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(w.CommandCtl[0]->isEnabled());
        EXPECT_EQ(QFileInfo(weekly).isFile(), c.written);
        EXPECT_EQ(w.Combo1->findText(QStringLiteral("Weekly")) >= 0, c.written);
        if (!c.written) mend();
    }
    QFile saved(weekly);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), ("FOLDER|" + docs + "/\r\n\r\n").toUtf8());
}

// One click on the check box of a folder open in the tree with 1,000 files loaded below it: the
// window lists and sizes the choice once.
TEST_F(BackupSetWindowTest, OneTickOnAnOpenFolderListsOnce) {
    const QString big = dir.folder("big");
    for (int i = 0; i < 1000; ++i) dir.file(QStringLiteral("big/f%1.txt").arg(i, 4, 10, QLatin1Char('0')), QByteArray(100, 'x'));
    frmBackup& w = open();
    ASSERT_TRUE(w.isVisible());
    ASSERT_TRUE(w.FV->selectFolder(big));
    const QModelIndex node = w.FV->currentIndex();
    w.FV->expand(node);
    ASSERT_TRUE(waitFor([&] { return w.FV->model()->rowCount(node) == 1000; }));
    // Each sizing begins by showing this text (the label's padding of it is a change of its own).
    int sizings = 0;
    QString shown = statusText();
    const QMetaObject::Connection counting = QObject::connect(w.QlblProgramStatus, &AutoLabel::captionChanged, [&] {
        const QString now = statusText();
        if (now == QLatin1String("Calculating Total Size of Selected Items... Please Wait") && now != shown) ++sizings;
        shown = now;
    });
    TreeInput::clickCheckBox(*w.FV, node);
    QObject::disconnect(counting);
    EXPECT_TRUE(w.FV->isChecked(big));
    EXPECT_EQ(sizings, 1);
    EXPECT_EQ(rows(), QStringList{"FOLDER|" + big + "/"});
    EXPECT_EQ(statusText(), QStringLiteral("Selected Files: Size in kbytes: 98"));
}

// A set zipped through the program's own dialog: the archive takes the set's name and the moment
// the dialog was laid out, holds the set's files with their paths, and every file stays though
// the layout ticked "Delete Files After Archiving"; the dialog then lists the target folder.
TEST_F(BackupSetWindowTest, ZipsTheSetUnderItsNameAndTheMomentOfTheLayoutAndKeepsTheFiles) {
    cZipWork zip;
    ScopedPublish<cZipWork> published(ProcessContext::zipWork() ? ProcessContext::zipWork() : &zip);
    cZipWork::loadZipMessages();
    Clock::set([] { return QDateTime(QDate(2007, 3, 14), QTime(9, 5, 30)); });
    frmBackup& w = open();
    const QString a = dir.file("docs/a.txt", "alpha");
    const QString b = dir.file("docs/sub/b.txt", "beta");
    const QString out = dir.folder("out");
    tick({dir.path("docs")});
    w.savedSet(QStringLiteral("Weekly Docs"));
    const QString name = QStringLiteral("Weekly_Docs20070314_0905.ZIP");
    MoveCopyDriver driver;
    QString instructions, process, nameBox, finalText, panelText;
    QStringList listed, existing;
    bool deleteTickedAtLayout = false, passwordShown = true;
    QRect placed;
    driver.act = [&](frmMoveCopy& d) {
        placed = QRect(Forms::Left(&d), Forms::Top(&d), Forms::Width(&d), Forms::Height(&d));
        instructions = d.Label[5]->Caption();
        process = d.CommandCtl[0]->Caption();
        deleteTickedAtLayout = d.Check1[1]->isChecked();
        for (int r = 1; r < d.Grid[0]->Rows(); ++r) listed << d.Grid[0]->TextMatrix(r, 0) + "|" + d.Grid[0]->TextMatrix(r, 1);
        d.EX_OnAfterNodeSelect(out);
        // The name panel comes up inside the process click; it is answered once it shows.
        QTimer answerer;
        answerer.setInterval(10);
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            if (d.pic[6]->isHidden()) return;
            answerer.stop();
            nameBox = d.TextCtl[0]->text();
            panelText = d.Label[7]->Caption();
            passwordShown = d.TextCtl[1]->isVisible() || d.Label[9]->isVisible() || d.Check1[2]->isVisible();
            EXPECT_TRUE(trigger(d, QStringLiteral("Proceed")));
        });
        answerer.start();
        EXPECT_TRUE(trigger(d, QStringLiteral("Process Backup")));
        finalText = d.Label[5]->Caption();
        for (int r = 1; r < d.Grid[1]->Rows(); ++r) existing << d.Grid[1]->TextMatrix(r, 1);
    };
    {
        DialogService::BackendOverride over(driver);
        EXPECT_TRUE(press(w, QStringLiteral("Process Current Selection")));
    }
    Clock::set({});
    EXPECT_EQ(driver.caption, QStringLiteral("Process Zipped Backup"));
    // It stands at 1000, 1500, as wide as the screen less 2000 twips and 7000 high.
    const int screenTwips = pixelsToTwips(QGuiApplication::primaryScreen()->geometry().width());
    EXPECT_EQ(placed, QRect(1000, 1500, screenTwips - 2000, 7000));
    EXPECT_EQ(process, QStringLiteral("Process Backup"));
    EXPECT_EQ(instructions, QStringLiteral("Choose the Target Location and Press the Process Backup Button. All Selected files will be "
                                           "processed to the target location using the name: ") +
                                name);
    EXPECT_TRUE(deleteTickedAtLayout);
    EXPECT_EQ(listed, (QStringList{"1|" + a, "2|" + b}));
    EXPECT_EQ(nameBox, name);
    // The name panel speaks of the backup, names the target, and offers no password.
    EXPECT_EQ(panelText.toStdString(), ("Kavrix 4 - Process Zipped Backup\r\n\r\nTarget: " + out +
                                         "\r\n\r\nEnter Backup File Name.  The default name is composed of the Backup Set Name (if any) plus "
                                         "the date and time formated as YYYYMMDD_HHMM.")
                                            .toStdString());
    EXPECT_FALSE(passwordShown);
    EXPECT_EQ(finalText, QStringLiteral("Archive Operation Completed"));
    // The result view lists the target folder, the new archive in it.
    EXPECT_EQ(existing, QStringList{name});
    EXPECT_TRUE(QFileInfo::exists(a) && QFileInfo::exists(b));
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(out + QLatin1Char('/') + name).constData(), ZIP_RDONLY, &err);
    ASSERT_TRUE(z) << err;
    QStringList members;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) members << QString::fromUtf8(zip_get_name(z, static_cast<zip_uint64_t>(i), 0));
    zip_discard(z);
    members.sort();
    ASSERT_EQ(members.size(), 2) << members.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(members[0].endsWith(QStringLiteral("docs/a.txt"))) << members[0].toStdString();
    EXPECT_TRUE(members[1].endsWith(QStringLiteral("docs/sub/b.txt"))) << members[1].toStdString();
}

// Loading a saved set opens the tree down to each of its paths and shows each one ticked; the
// last one read is the tree's current item.
TEST_F(BackupSetWindowTest, LoadingASetOpensTheTreeToItsTickedPaths) {
    const QString deep = dir.folder("data/2025/april");
    const QString plan = dir.file("notes/today/plan.txt", "p");
    const QString photos = dir.folder("photos/summer");
    QDir().mkpath(BackupSet::folder());
    QFile set(BackupSet::fileName(QStringLiteral("Weekly")));
    ASSERT_TRUE(set.open(QIODevice::WriteOnly));
    set.write(("FOLDER|" + deep + "/\r\nFILE|" + plan + "\r\nFOLDER|" + photos + "/\r\n\r\n").toUtf8());
    set.close();
    frmBackup& w = open();
    ASSERT_TRUE(w.isVisible());
    ASSERT_EQ(w.Combo1->currentText(), QStringLiteral("Weekly"));
    ASSERT_TRUE(press(w, QStringLiteral("Load Selected Saved Backup Set")));
    // What the tree shows: the rows of the opened folders, each with its tick.
    QHash<QString, Qt::CheckState> shown;
    for (QModelIndex i = w.FV->model()->index(0, 0); i.isValid(); i = w.FV->indexBelow(i))
        shown.insert(i.data(FolderTreeModel::PathRole).toString(), i.data(Qt::CheckStateRole).value<Qt::CheckState>());
    for (const QString& path : {deep, plan, photos}) {
        EXPECT_TRUE(shown.contains(path)) << path.toStdString();
        EXPECT_EQ(shown.value(path), Qt::Checked) << path.toStdString();
    }
    EXPECT_EQ(w.FV->selectedFolder(), photos);
    // The box still names the loaded set, for the backup that may follow.
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("Weekly"));
    EXPECT_EQ(rows(), (QStringList{"FOLDER|" + deep + "/", "FILE|" + plan, "FOLDER|" + photos + "/"}));

    // A user's untick names no set any more: the backup that follows is named as for none.
    TreeInput::clickCheckBox(*w.FV, w.FV->currentIndex());
    EXPECT_FALSE(w.FV->isChecked(photos));
    EXPECT_EQ(rows(), (QStringList{"FOLDER|" + deep + "/", "FILE|" + plan}));
    EXPECT_EQ(w.Combo1->currentIndex(), -1);
    EXPECT_EQ(w.Combo1->currentText(), QString());
    QStringList names;
    frmBackup::moveCopyMaker() = [&](frmBackup&, const QString& name) { names << name; };
    ASSERT_TRUE(press(w, QStringLiteral("Process Current Selection")));
    EXPECT_EQ(names, QStringList{"Backup_"});
}

// Loading unticks the tree before it reads: a set gone since the window listed it leaves nothing
// ticked; a line without "|" is reported where it stands and the lines around it still load.
// The box (answered Ignore) names the set; the box keeps the set's name.
TEST_F(BackupSetWindowTest, LoadingASetThatCannotBeReadUnticksFirst) {
    QDir().mkpath(BackupSet::folder());
    const QString set = BackupSet::fileName(QStringLiteral("Weekly"));
    const QString docs = dir.folder("docs");
    dir.file("docs/a.txt", "a");
    const QString plan = dir.file("plan.txt", "p");
    const QString other = dir.folder("other");
    struct Case {
        const char* name;
        QByteArray bytes;  // empty: the set is gone when it is loaded
        QStringList rows;
        const char* error;
    };
    const Case cases[] = {
        {"gone", {}, {}, "File not found"},
        {"line without a bar", ("FOLDER|" + docs + "/\r\nno bar here\r\nFILE|" + plan + "\r\n\r\n").toUtf8(),
         {"FOLDER|" + docs + "/", "FILE|" + plan}, "Subscript out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile f(set);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\r\n");
        f.close();
        frmBackup& w = open();
        ASSERT_TRUE(w.isVisible());
        tick({other});
        w.Combo1->setEditText(QStringLiteral("Weekly"));
        ASSERT_EQ(rows(), QStringList{"FOLDER|" + other + "/"});
        if (c.bytes.isEmpty()) {
            ASSERT_TRUE(QFile::remove(set));
        } else {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
            f.close();
        }
        SaveDialogHand hand;
        hand.replies = {{QStringLiteral("Ignore"), {}}};
        {
            DialogService::BackendOverride over(hand);
            ASSERT_TRUE(press(w, QStringLiteral("Load Selected Saved Backup Set")));
        }
        ASSERT_EQ(hand.boxes.size(), 1);
        EXPECT_TRUE(hand.boxes[0].contains(set)) << hand.boxes[0].toStdString();
        EXPECT_TRUE(hand.boxes[0].contains(QString::fromLatin1(c.error))) << hand.boxes[0].toStdString();
        EXPECT_FALSE(w.FV->isChecked(other));
        EXPECT_EQ(rows(), c.rows);
        selectionShown(!c.rows.isEmpty());
        if (c.rows.isEmpty()) EXPECT_EQ(statusText(), QStringLiteral("No Files Selected"));
        EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("Weekly"));
        const bool any = !c.rows.isEmpty();
        EXPECT_EQ(enabled(), (QList<bool>{any, any, true, true, any}));
        delete window.data();
    }
}

// A double click on the left panel's free space: the ticks and the list go; the buttons, the
// status line and the set's name stay as they were.
TEST_F(BackupSetWindowTest, DoubleClickOnTheLeftPanelUnticksAndHidesTheList) {
    frmBackup& w = open();
    ASSERT_TRUE(w.isVisible());
    const QString docs = dir.folder("docs");
    const QString plan = dir.file("plan.txt", QByteArray(2048, 'p'));
    dir.file("docs/a.txt", "a");
    tick({docs, plan});
    w.savedSet(QStringLiteral("Weekly"));
    ASSERT_EQ(rows().size(), 2);
    selectionShown(true);
    const QList<bool> before = enabled();
    const QString status = statusText();
    const QPoint spot(2, w.Picture1->height() / 2);
    ASSERT_EQ(w.Picture1->childAt(spot), nullptr);
    QTest::mouseDClick(w.Picture1, Qt::LeftButton, {}, spot);
    EXPECT_FALSE(w.FV->isChecked(docs));
    EXPECT_FALSE(w.FV->isChecked(plan));
    EXPECT_TRUE(w.FV->checkedFolders().isEmpty());
    EXPECT_TRUE(rows().isEmpty());
    selectionShown(false);
    EXPECT_EQ(enabled(), before);
    EXPECT_EQ(statusText(), status);
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("Weekly"));
}

// The "Save Backup Set" dialog lists the files named "*.BUP" alone, where the window's box takes
// every file holding ".BUP"; its Save waits for a name with more than blanks.
TEST_F(BackupSetWindowTest, SaveDialogListsBupFilesAndWaitsForAName) {
    QDir().mkpath(BackupSet::folder() + "Old.BUP");
    for (const char* name : {"Weekly.BUP", "Daily.BUP", "Weekly.BUP.bak", "notes.BUP.txt"}) {
        QFile f(BackupSet::folder() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\r\n");
    }
    frmBackup& w = open();
    ASSERT_TRUE(w.isVisible());
    QStringList boxNames;
    for (int i = 0; i < w.Combo1->count(); ++i) boxNames << w.Combo1->itemText(i);
    EXPECT_EQ(boxNames, (QStringList{"Daily", "notes", "Weekly", "Weekly"}));
    tick({dir.folder("docs")});

    // The user's hand on the dialog: reads its list, types blanks, a letter, clears, cancels.
    class Hand : public DialogBackend {
    public:
        QStringList listed;
        QList<bool> saveEnabled;
        std::optional<QString> answer(const DialogRequest& request) override {
            QPointer<frmBackupSets> dialog = qobject_cast<frmBackupSets*>(request.dialog);
            if (!dialog) return std::nullopt;
            dialog->show();
            for (int r = 0; r < dialog->grid->Rows(); ++r) listed << dialog->grid->TextMatrix(r, 0);
            // The dialog is the active window, as a window manager makes a new one.
            QApplication::setActiveWindow(dialog);
            QTest::mouseClick(dialog->Text1, Qt::LeftButton);
            QWidget* focus = QApplication::focusWidget();
            EXPECT_EQ(focus, dialog->Text1);
            if (focus) {
                saveEnabled << dialog->CommandCtl[0]->isEnabled();
                QTest::keyClicks(focus, QStringLiteral("   "));
                saveEnabled << dialog->CommandCtl[0]->isEnabled();
                QTest::keyClicks(focus, QStringLiteral("W"));
                saveEnabled << dialog->CommandCtl[0]->isEnabled();
                QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(focus, Qt::Key_Backspace);
                saveEnabled << dialog->CommandCtl[0]->isEnabled();
            }
            EXPECT_TRUE(press(*dialog, QStringLiteral("Cancel")));
            if (dialog) dialog->close();
            return QStringLiteral("close");
        }
        bool showsWindows() const override { return false; }
    } hand;
    {
        DialogService::BackendOverride over(hand);
        ASSERT_TRUE(press(w, QStringLiteral("Save Selection as Backup Set")));
    }
    EXPECT_EQ(hand.listed, (QStringList{"Existing Backup Sets", "Daily", "Weekly"}));
    EXPECT_EQ(hand.saveEnabled, (QList<bool>{false, false, true, false}));
    QStringList files = QDir(BackupSet::folder()).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, (QStringList{"Daily.BUP", "Weekly.BUP", "Weekly.BUP.bak", "notes.BUP.txt"}));
}
