#include "files/AttributeChanges.h"
#include "platform/AttributeFlags.h"
#include "platform/DialogService.h"
#include "support/TestDir.h"
#include "support/TestEnv.h"
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AttributeManagerTestParts {
using Choice = AttributeChanges::Choice;
using Scope = AttributeChanges::Scope;

mode_t modeOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
    return st.st_mode & 0777;
}

void setMode(const QString& path, mode_t mode) { ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0); }

// The no-dump flag of a file; -1 where the file system keeps no flags.
int noDump(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    int flags = 0;
    const int rc = fd < 0 ? -1 : ::ioctl(fd, FS_IOC_GETFLAGS, &flags);
    if (fd >= 0) ::close(fd);
    return rc != 0 ? -1 : (flags & FS_NODUMP_FL) ? 1 : 0;
}

AttributeChanges::Request readOnly(Choice choice, Scope scope, const QString& folder, const QStringList& names = {}) {
    AttributeChanges::Request r;
    r.checked[0] = true;
    r.choice[0] = choice;
    r.scope = scope;
    r.folder = folder;
    r.selectedNames = names;
    return r;
}

QStringList boxes() {
    QStringList out;
    for (const QString& line : DialogService::instance().history()) out << line.section(QLatin1Char('\t'), 3, 3);
    return out;
}
}
using namespace AttributeManagerTestParts;

// The problem list: each attribute's text in order, a blank line between; nothing is changed
// and no closing message follows. System or Hidden asked with a choice are no problem.
TEST(AttributeManagerChecks, ProblemTexts) {
    TestEnv::Workspace ws;
    using R = AttributeChanges::Request;
    R one;
    one.checked[0] = true;
    EXPECT_EQ(AttributeChanges::problems(one), QString("Read Only Attributes Checked but On/Off status not indicated"));
    R two = one;
    two.checked[3] = true;
    EXPECT_EQ(AttributeChanges::problems(two), QString("Read Only Attributes Checked but On/Off status not indicated\r\n\r\nHidden Attributes "
                                                       "Checked but On/Off status not indicated"));
    R clear;
    clear.choice[1] = Choice::Off;
    EXPECT_EQ(AttributeChanges::problems(clear), QString("Archive On/Off status indicated but Archive not checked."));
    R system;
    system.checked[2] = true;
    system.choice[2] = Choice::On;
    EXPECT_TRUE(AttributeChanges::problems(system).isEmpty());
    EXPECT_TRUE(AttributeChanges::problems(R{}).isEmpty());

    TestDir dir;
    const QString f = dir.file("f.txt", "x");
    setMode(f, 0644);
    one.folder = dir.path();
    one.selectedNames = {"f.txt"};
    TestEnv::answer("Selection problems!  Correct and retry Commit Changes.", "OK");
    AttributeChanges run;
    EXPECT_FALSE(run.commit(one));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0], QString("Selection problems!  Correct and retry Commit Changes.\\n\\nRead Only Attributes Checked but On/Off "
                                  "status not indicated"));
    EXPECT_EQ(modeOf(f), mode_t(0644));
}

// System and Hidden with Read Only over a folder: Read Only is written to every file; a file in
// the asked state needs nothing; each change Linux cannot make is named, one a file, up to the
// shown number and then counted; every file counts.
TEST(AttributeManagerRun, SystemAndHiddenNameWhatCannotBeApplied) {
    TestEnv::Workspace ws;
    TestDir dir;
    QStringList plain;
    for (int i = 0; i < AttributeChanges::kNotAppliedShown + 2; ++i) plain << dir.file(QString("f%1.txt").arg(i, 2, 10, QChar('0')), "x");
    const QString dotted = dir.file(".dot", "d");
    for (const QString& p : plain + QStringList{dotted}) setMode(p, 0644);
    AttributeChanges::Request r = readOnly(Choice::On, Scope::CurrentFolder, dir.path());
    r.checked[2] = true;
    r.choice[2] = Choice::Off;
    r.checked[3] = true;
    r.choice[3] = Choice::On;
    TestEnv::answer("Attributes Changed on 33 Files.", "OK");
    AttributeChanges run;
    EXPECT_TRUE(run.commit(r));
    QStringList notes;
    for (const QString& p : plain) notes << p + ": Hidden On";
    EXPECT_EQ(run.notApplied(), notes);
    QString expected = "Attributes Changed on 33 Files.\\n\\n" + AttributeChanges::notAppliedText();
    for (int i = 0; i < AttributeChanges::kNotAppliedShown; ++i) expected += "\\n" + notes[i];
    expected += "\\n... and 2 more.";
    EXPECT_EQ(boxes().constLast(), expected);
    for (const QString& p : plain + QStringList{dotted}) EXPECT_EQ(modeOf(p), mode_t(0444)) << p.toStdString();
}

// Read Only over the three scopes: exact mode bits; dot folders entered only with sub-folders;
// an already read-only file counts; a gone selected row counts; a link's target stays untouched.
TEST(AttributeManagerRun, ReadOnlyOverTheScopes) {
    TestEnv::Workspace ws;
    TestDir dir;
    const QString a = dir.file("a.txt", "a");
    const QString hidden = dir.file(".h", "h");
    const QString deep = dir.file(".cache/deep.txt", "d");
    const QString target = dir.file("target.txt", "t");
    dir.symLink(QFile::encodeName(dir.path("target.txt")), "sub/link");
    for (const QString& p : {a, hidden, deep, target}) setMode(p, 0666);

    TestEnv::answer("Attributes Changed on ", "OK");
    AttributeChanges run;
    EXPECT_TRUE(run.commit(readOnly(Choice::On, Scope::CurrentFolder, dir.path())));
    EXPECT_EQ(run.changedCount(), 3);  // a.txt, .h, target.txt
    EXPECT_EQ(modeOf(a), mode_t(0444));
    EXPECT_EQ(modeOf(hidden), mode_t(0444));
    EXPECT_EQ(modeOf(deep), mode_t(0666));

    TestEnv::answer("Attributes Changed on ", "OK");
    EXPECT_TRUE(run.commit(readOnly(Choice::On, Scope::FolderAndSubFolders, dir.path())));
    EXPECT_EQ(run.changedCount(), 4);  // the three again (already set) and the dot folder's file
    EXPECT_EQ(modeOf(deep), mode_t(0444));

    setMode(target, 0444);
    TestEnv::answer("Attributes Changed on ", "OK");
    EXPECT_TRUE(run.commit(readOnly(Choice::Off, Scope::SelectedFiles, dir.path("sub"), {"link"})));
    EXPECT_EQ(modeOf(target), mode_t(0444));  // the link is not followed
    TestEnv::answer("Attributes Changed on ", "OK");
    EXPECT_TRUE(run.commit(readOnly(Choice::Off, Scope::SelectedFiles, dir.path(), {"a.txt", "gone.txt"})));
    EXPECT_EQ(modeOf(a), mode_t(0644));  // the owner's write bit only
    EXPECT_EQ(run.changedCount(), 2);
    const QStringList shown = boxes();
    EXPECT_EQ(shown.last(), QString("Attributes Changed on 2 Files."));
}

// A write that fails: OK bypasses the file, which still counts, and goes on; Cancel ends the run
// with the count so far; the closing message still comes.
TEST(AttributeManagerRun, FailedWriteOkAndCancel) {
    TestEnv::Workspace ws;
    TestDir dir;
    const QString a = dir.file("a.txt", "a");
    const QString b = dir.file("b.txt", "b");
    const QString c = dir.file("c.txt", "c");
    for (const QString& p : {a, b, c}) setMode(p, 0644);
    AttributeFlags::failureHook([&](const QByteArray& path) { return path.endsWith("a.txt") ? EBUSY : 0; });
    TestEnv::answer("The file: " + a + " cannot be changed at the moment.", "OK");
    TestEnv::answer("Attributes Changed on 3 Files.", "OK");
    AttributeChanges run;
    EXPECT_TRUE(run.commit(readOnly(Choice::On, Scope::CurrentFolder, dir.path())));
    EXPECT_EQ(modeOf(a), mode_t(0644));
    EXPECT_EQ(modeOf(b), mode_t(0444));

    AttributeFlags::failureHook([&](const QByteArray& path) { return path.endsWith("b.txt") ? EACCES : 0; });
    TestEnv::answer("The file: " + b + " cannot be changed", "Cancel");
    TestEnv::answer("Attributes Changed on 0 Files.", "OK");
    EXPECT_TRUE(run.commit(readOnly(Choice::Off, Scope::SelectedFiles, dir.path(), {"b.txt", "c.txt"})));
    AttributeFlags::failureHook({});
    EXPECT_EQ(modeOf(b), mode_t(0444));
    EXPECT_EQ(modeOf(c), mode_t(0444));  // not reached after the Cancel
    EXPECT_EQ(run.changedCount(), 0);
}

// Archive is the no-dump flag, where the file system keeps flags; elsewhere the file has no such
// attribute to change.
TEST(AttributeManagerRun, ArchiveIsTheNoDumpFlag) {
    TestDir dir;
    const QString f = dir.file("f.bin", "x");
    if (noDump(f) < 0) {
        const AttributeFlags::Result r = AttributeFlags::change(f, 0x20, false);
        EXPECT_EQ(r.outcome, AttributeFlags::Outcome::NotWritable);
        GTEST_SKIP() << "the test folder's file system keeps no file flags";
    }
    EXPECT_EQ(AttributeFlags::change(f, 0x20, true).outcome, AttributeFlags::Outcome::AlreadySet);
    const AttributeFlags::Result off = AttributeFlags::change(f, 0x20, false);
    if (off.outcome == AttributeFlags::Outcome::Failed && off.error == EPERM) GTEST_SKIP() << "setting file flags is not permitted here";
    EXPECT_EQ(off.outcome, AttributeFlags::Outcome::Changed);
    EXPECT_EQ(noDump(f), 1);
    EXPECT_EQ(AttributeFlags::change(f, 0x20, true).outcome, AttributeFlags::Outcome::Changed);
    EXPECT_EQ(noDump(f), 0);
}

// Hidden and system are never written: the state the name and owner give is kept or cannot be
// had; a folder or a link is left alone.
TEST(AttributeManagerRun, OnlyRegularFilesAndWritableBits) {
    TestDir dir;
    const QString f = dir.file("f", "x");
    const QString dotted = dir.file(".f", "x");
    setMode(f, 0644);
    dir.symLink("f", "l");
    EXPECT_EQ(AttributeFlags::change(f, 0x2, true).outcome, AttributeFlags::Outcome::NotWritable);
    EXPECT_EQ(AttributeFlags::change(f, 0x2, false).outcome, AttributeFlags::Outcome::AlreadySet);
    EXPECT_EQ(AttributeFlags::change(dotted, 0x2, true).outcome, AttributeFlags::Outcome::AlreadySet);
    EXPECT_EQ(AttributeFlags::change(dotted, 0x2, false).outcome, AttributeFlags::Outcome::NotWritable);
    EXPECT_EQ(AttributeFlags::change(f, 0x4, true).outcome, AttributeFlags::Outcome::NotWritable);
    EXPECT_EQ(AttributeFlags::change(f, 0x4, false).outcome, AttributeFlags::Outcome::AlreadySet);
    EXPECT_EQ(AttributeFlags::change(dir.path("l"), 0x2, true).outcome, AttributeFlags::Outcome::NotRegular);
    EXPECT_EQ(AttributeFlags::change(dir.path("none"), 0x4, true).outcome, AttributeFlags::Outcome::Gone);
    EXPECT_EQ(AttributeFlags::change(dir.path("l"), 0x1, true).outcome, AttributeFlags::Outcome::NotRegular);
    EXPECT_EQ(AttributeFlags::change(dir.folder("d"), 0x1, true).outcome, AttributeFlags::Outcome::NotRegular);
    EXPECT_EQ(AttributeFlags::change(dir.path("none"), 0x1, true).outcome, AttributeFlags::Outcome::Gone);
    EXPECT_EQ(modeOf(f), mode_t(0644));
}
