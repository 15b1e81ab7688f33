// "Save Search Results" through the main window: the exact bytes of "DUPSAVE.DAT", the reload of
// that file into the same sets, and a write that fails keeping the old file as it was.
#include "DuplicateToolsFixture.h"
#include "platform/PathText.h"
#include "ui/controls/AutoLabel.h"
#include <QDir>
#include <QItemSelectionModel>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DuplicateToolsSaveParts {

QByteArray savedBytes() {
    QFile f(cDuplicates::savedResultsPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each set of a pane as its copies' full names, sorted; the sets sorted too.
QStringList setsOf(cDuplicates* pane) {
    QStringList out;
    GridView* sets = pane->setsGrid();
    cFindFiles* r = pane->results();
    for (int row = 1; row < sets->Rows(); ++row) {
        QStringList copies;
        for (qint32 q = sets->TextMatrix(row, sets->Cols() - 2).toInt(); q <= sets->TextMatrix(row, sets->Cols() - 1).toInt(); ++q) {
            r->filePointer(r->usePointer(q));
            copies << r->completeFileName();
        }
        copies.sort();
        out << copies.join(QLatin1Char('|'));
    }
    out.sort();
    return out;
}

// A folder nothing can be written into while this lives: read-only for an ordinary user, and
// immutable for the superuser, whom permissions do not stop. `ok` is false where neither holds.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const QString& path) : m_path(QFile::encodeName(path)) {
        if (::geteuid() != 0) {
            ::chmod(m_path.constData(), 0555);
        } else if ((m_fd = ::open(m_path.constData(), O_RDONLY | O_DIRECTORY)) >= 0) {
            int flags = 0;
            if (::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags |= FS_IMMUTABLE_FL;
                m_immutable = ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags) == 0;
            }
        }
        QFile probe(path + QStringLiteral("/probe"));
        m_ok = !probe.open(QIODevice::WriteOnly);
        if (!m_ok) probe.remove();
    }
    ~UnwritableFolder() {
        if (m_immutable) {
            int flags = 0;
            if (::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags);
            }
        }
        if (m_fd >= 0) ::close(m_fd);
        ::chmod(m_path.constData(), 0755);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;  // undoes its change once
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;
    bool ok() const { return m_ok; }

private:
    QByteArray m_path;
    int m_fd = -1;
    bool m_immutable = false;
    bool m_ok = false;
};

}  // namespace DuplicateToolsSaveParts
using DuplicateToolsSaveParts::UnwritableFolder;
using DuplicateToolsSaveParts::savedBytes;
using DuplicateToolsSaveParts::setsOf;

// Five sets of "p/fN.txt" and "q/fN.txt" found as exact duplicates (criterion 2): one selected set
// saves every set numbered by its row, the 2nd and 4th selected save only those, numbered 0 and
// 1; seven lines for two sets of two. Each file reloads into the sets it was saved from.
TEST_F(DuplicateToolsSave, SavedFileBytesAndReload) {
    cDuplicates* pane = fiveSets(1);
    ASSERT_TRUE(pane);
    ASSERT_EQ(pane->dupCriterion(), 2);
    GridView* sets = pane->setsGrid();
    for (int r = 1; r <= 5; ++r) ASSERT_EQ(sets->TextMatrix(r, 1), QStringLiteral("f%1.txt").arg(r));
    const QByteArray p = (root() + QStringLiteral("/p/")).toUtf8();
    const QByteArray q = (root() + QStringLiteral("/q/")).toUtf8();
    auto rows = [&](int number, int n) {
        const QByteArray name = "\"f" + QByteArray::number(n) + ".txt\"";
        const QByteArray set = QByteArray::number(number);
        return set + ',' + name + ",\"" + p + ",\",\"\"\r\n" + set + ',' + name + ",\"" + q + ",\",\"\"\r\n";
    };
    const QByteArray head = "2\r\n\"Dup Set\",\"File Name\",\"Folder Path\",\"ZipHolder\"\r\n";
    QByteArray all = head;
    for (int n = 1; n <= 5; ++n) all += rows(n, n);
    all += "\r\n";
    const QByteArray two = head + rows(0, 2) + rows(1, 4) + "\r\n";
    EXPECT_EQ(two.count("\r\n"), 7);

    struct Case {
        const char* name;
        std::vector<int> selected;
        const QByteArray& bytes;
    };
    const QStringList before = setsOf(pane);
    bool first = true;
    for (const Case& c : {Case{"one selected: all sets", {1}, all}, Case{"2nd and 4th", {2, 4}, two}}) {
        SCOPED_TRACE(c.name);
        if (!first) {
            TestEnv::answer(QStringLiteral("Keep Saved Duplicate Search Results?"), QStringLiteral("Yes"));
            closeResults();
            pane = search(1);
        }
        first = false;
        ASSERT_TRUE(pane);
        sets = pane->setsGrid();
        menu(QStringLiteral("Save Search Results"));
        sets->Select(c.selected.front(), 0, c.selected.front(), sets->Cols() - 1);
        // The model has no row for the grid's fixed row.
        for (size_t k = 1; k < c.selected.size(); ++k)
            sets->selectionModel()->select(sets->model()->index(c.selected[k] - 1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        ASSERT_EQ(sets->SelectedRows(), static_cast<int>(c.selected.size()));
        TestEnv::answer(QStringLiteral("Save Completed!"), QStringLiteral("OK"));
        // A few rows reach no multiple of 400, and the end of the save adds no count.
        QStringList counted;
        const QMetaObject::Connection watch = QObject::connect(win->QlblProgramStatus, &AutoLabel::captionChanged, [&] {
            if (win->QlblProgramStatus->text().trimmed().startsWith(QLatin1String("Exported "))) counted << win->QlblProgramStatus->text();
        });
        win->CommandCtl_Click(10);
        QObject::disconnect(watch);
        EXPECT_EQ(counted, QStringList());
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
        EXPECT_EQ(savedBytes().toStdString(), c.bytes.toStdString());

        closeResults();
        win->reloadSavedDupSearch();
        auto* reloaded = dynamic_cast<cDuplicates*>(win->cDuplicates.get());
        ASSERT_TRUE(reloaded && reloaded->setsGrid());
        QStringList want;
        for (const QString& set : before)
            for (int row : c.selected.size() == 1 ? std::vector<int>{1, 2, 3, 4, 5} : c.selected)
                if (set.contains(QStringLiteral("/f%1.txt").arg(row))) want << set;
        EXPECT_EQ(setsOf(reloaded).join(QLatin1Char('\n')).toStdString(), want.join(QLatin1Char('\n')).toStdString());
    }
    TestEnv::answer(QStringLiteral("Keep Saved Duplicate Search Results?"), QStringLiteral("Yes"));
}

// Names with a comma, a quote, a per cent sign and a bar are written escaped so the reader's split
// at commas holds and the reloaded sets keep their names; a zip member is written with its member
// field and no folder comma. Both reload.
TEST_F(DuplicateToolsSave, EscapesAndMembersRoundTrip) {
    file("p/o\"dd,na%me.txt", "odd one");
    file("q/o\"dd,na%me.txt", "odd one");
    file("p/a|b.txt", "barred");
    file("q/a|b.txt", "barred");
    const QString archive = root() + QStringLiteral("/z/arch.zip");
    QDir().mkpath(root() + QStringLiteral("/z"));
    ASSERT_TRUE(ArchiveMaker::writeZip(archive, {{"in/x.txt", "zipped"}}));
    file("r/x.txt", "plain");
    cDuplicates* pane = search(0, 1);
    ASSERT_TRUE(pane);
    ASSERT_EQ(pane->setsGrid()->Rows(), 4);
    const QStringList before = setsOf(pane);
    menu(QStringLiteral("Save Search Results"));
    TestEnv::answer(QStringLiteral("Save Completed!"), QStringLiteral("OK"));
    win->CommandCtl_Click(10);
    const QByteArray r = root().toUtf8();
    // The member's folder is its archive and "\" with no comma; its last field the member's path.
    const QByteArray expected = "1\r\n\"Dup Set\",\"File Name\",\"Folder Path\",\"ZipHolder\"\r\n"
                                "1,\"a%7Cb.txt\",\"" + r + "/p/,\",\"\"\r\n"
                                "1,\"a%7Cb.txt\",\"" + r + "/q/,\",\"\"\r\n"
                                "2,\"o%22dd%2Cna%25me.txt\",\"" + r + "/p/,\",\"\"\r\n"
                                "2,\"o%22dd%2Cna%25me.txt\",\"" + r + "/q/,\",\"\"\r\n"
                                "3,\"x.txt\",\"" + r + "/r/,\",\"\"\r\n"
                                "3,\"x.txt\",\"" + r + "/z/arch.zip\\\",\"in/x.txt\"\r\n\r\n";
    EXPECT_EQ(savedBytes().toStdString(), expected.toStdString());

    closeResults();
    win->reloadSavedDupSearch();
    auto* reloaded = dynamic_cast<cDuplicates*>(win->cDuplicates.get());
    ASSERT_TRUE(reloaded && reloaded->setsGrid());
    EXPECT_EQ(setsOf(reloaded), before);
    EXPECT_EQ(reloaded->setsGrid()->TextMatrix(1, 1), QStringLiteral("a|b.txt"));
    TestEnv::answer(QStringLiteral("Keep Saved Duplicate Search Results?"), QStringLiteral("Yes"));
}

// A save into an unwritable "DupSave" asks the in-use question; Retry tries again, Cancel leaves
// the old file byte for byte and no temporary file beside it. The pane's state comes back all
// the same.
TEST_F(DuplicateToolsSave, FailedWriteKeepsTheOldFile) {
    cDuplicates* pane = fiveSets(1);
    ASSERT_TRUE(pane);
    const QString saved = cDuplicates::savedResultsPath();
    QDir().mkpath(QFileInfo(saved).path());
    const QByteArray old = "3\r\n\"Dup Set\",\"File Name\",\"Folder Path\",\"ZipHolder\"\r\n\r\n";
    {
        QFile f(saved);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(old);
    }
    menu(QStringLiteral("Save Search Results"));
    TestEnv::answer(QStringLiteral("is in use."), QStringLiteral("Retry"));
    TestEnv::answer(QStringLiteral("is in use."), QStringLiteral("Cancel"));
    {
        UnwritableFolder locked(QFileInfo(saved).path());
        if (!locked.ok()) GTEST_SKIP() << "no way to make a folder unwritable here";
        win->CommandCtl_Click(10);
    }
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    const QStringList boxes = DialogService::instance().history().filter(QStringLiteral("is in use."));
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes.first().contains(QStringLiteral("The file: ") + saved + QStringLiteral(" is in use.  This operation cannot continue until it is closed.")));
    EXPECT_TRUE(DialogService::instance().history().filter(QStringLiteral("Save Completed!")).isEmpty());
    EXPECT_EQ(savedBytes(), old);
    EXPECT_EQ(QDir(QFileInfo(saved).path()).entryList(QDir::Files), QStringList{QStringLiteral("DUPSAVE.DAT")});
    EXPECT_EQ(AppState::savedDupCriterion, -1);
    EXPECT_TRUE(win->isEnabled());
    EXPECT_TRUE(win->QlblProgramStatus->text().isEmpty());
    EXPECT_TRUE(button(10)->isEnabled());

    // Once the write can go through, the same command replaces the file.
    TestEnv::answer(QStringLiteral("Save Completed!"), QStringLiteral("OK"));
    win->CommandCtl_Click(10);
    EXPECT_TRUE(savedBytes().startsWith("2\r\n"));
}
