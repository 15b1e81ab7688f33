// File Tools > Unzip File on a found zip, as the user runs it in the real main window: the files
// the unzip writes, their contents and times, members of one name, and the password box.
#include "DuplicateSearchRun.h"
#include "shell/LeftBarFixture.h"
#include "core/ProcessContext.h"
#include "files/cZipWork.h"
#include "panes/cFoundFiles.h"
#include "platform/ArchiveMaker.h"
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
#include "ui/controls/PowerButton.h"
#include "ui/windows/frmMoveCopy.h"
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QPointer>
#include <QRadioButton>
#include <QSize>
#include <QTest>
#include <QTimer>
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
        DuplicateSearchRun::search(*win, QStringLiteral("File Finder"), dir.path("searched"), -1);
        QApplication::processEvents();
        auto* pane = dynamic_cast<cFoundFiles*>(win->cFoundFiles.get());
        if (!pane || !pane->grid()) {
            ADD_FAILURE() << "no result grid";
            return QString();
        }
        for (int r = 1; r < pane->grid()->Rows(); ++r)
            if (pane->grid()->TextMatrix(r, 1) == zipName) GridInput::click(*pane->grid(), r);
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
    // A command of the main window's menus, chosen as the user does.
    void choose(const QString& caption) {
        ASSERT_TRUE(trigger(*win, caption));
        QApplication::processEvents();
    }
    qint64 modified(const char* relative) const { return QFileInfo(dir.path(relative)).lastModified().toSecsSinceEpoch(); }

    TestDir dir;
    // The target window's size once it shows, when given.
    QSize windowSize;
    QStringList resultCut;
    double nameShare = 0;  // the part of the result grid's width its name column takes
    cZipWork zip;
    std::optional<ScopedPublish<cZipWork>> zipPublished;

private:
    QString m_storedPassword;
};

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
