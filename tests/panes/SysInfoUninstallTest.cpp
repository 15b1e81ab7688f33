// The installed applications display through the real main window, from a package database of
// the test's own.
#include "SysInfoFixture.h"
#include "panes/sysinfo/cUninstall.h"
#include "support/TestEnv.h"
#include <unistd.h>

// Builds a small package database in which each stanza stands for one reason to list a package,
// leave it out or refuse its removal, then drives the display against it. SetUp writes the status
// file, the package file lists and the desktop entries before a panel is opened, since the panel's
// rows come from them. The tests compare whole grid rows, hidden columns included, and count the
// recorded process starts to tell whether a removal was launched.
class UninstallTest : public SysInfoTest {
protected:
    void SetUp() override {
        SysInfoTest::SetUp();
        // Four of these stanzas become rows. libfoo1 has no desktop entry, hidden-tool hides its
        // own, gone-app is no longer installed and the last stanza has no package name.
        packages("Package: zed-editor\nStatus: install ok installed\nVersion: 1.2\n\n"
                 "Package: libfoo1\nStatus: install ok installed\nVersion: 3\n\n"
                 "Package: anon\nStatus: install ok installed\nVersion: 0.9\n\n"
                 "Package: coreapp\nStatus: install ok installed\nEssential: yes\nVersion: 7\n\n"
                 "Package: hidden-tool\nStatus: install ok installed\nVersion: 1\n\n"
                 "Package: gone-app\nStatus: deinstall ok config-files\nVersion: 2\n\n"
                 "Package: Bad_Name\nStatus: install ok installed\nVersion: 4\n\n"
                 "Version: 5\nStatus: install ok installed\n\n");
        // The Name in the second section must not replace the first: the row reads Zed Editor, not
        // Other.
        app("zed-editor", "zed", "[Desktop Entry]\nType=Application\nName=Zed Editor\nExec=zed\n[Desktop Action x]\nName=Other\n");
        list("libfoo1", "/usr/lib/libfoo.so.1\n");
        // Without a Name the row falls back to the package name, anon.
        app("anon", "anon", "[Desktop Entry]\nType=Application\nExec=anon\n");
        app("coreapp", "core", "[Desktop Entry]\nType=Application\nName=Core App\n");
        app("hidden-tool", "hidden", "[Desktop Entry]\nType=Application\nName=Hidden\nNoDisplay=true\n");
        // This entry is complete, so the package's status alone keeps it off the grid.
        app("gone-app", "gone", "[Desktop Entry]\nType=Application\nName=Gone\n");
        app("Bad_Name", "bad", "[Desktop Entry]\nType=Application\nName=Bad\n");
    }
    // Writes a desktop entry and a file list that claims it. For file "zed" the entry goes to
    // usr/share/applications/zed.desktop below the test's root, while the list names it with a
    // leading slash, as an installed path.
    void app(const QString& package, const QString& file, const QByteArray& entry) {
        const QString path = "usr/share/applications/" + file + ".desktop";
        root.file(path, entry);
        list(package, "/usr/share/applications\n/" + path.toUtf8() + "\n");
    }
    std::shared_ptr<cUninstall> openPanel() {
        return open<cUninstall>(QStringLiteral("Remove Applications"), &frmMain::cUninstall);
    }
    int rowOf(const QString& name) {
        for (int r = 1; r < grid().Rows(); ++r)
            if (grid().TextMatrix(r, 0) == name) return r;
        return -1;
    }
    // The command is expected as separate arguments, not one string. An ordinary user gets pkexec
    // before apt-get; with effective user id 0 it is left out.
    QStringList expectedLaunch(const QString& package) {
        QStringList l{QStringLiteral("x-terminal-emulator"), QStringLiteral("-e")};
        if (::geteuid() != 0) l << QStringLiteral("pkexec");
        return l << QStringLiteral("apt-get") << QStringLiteral("remove") << package;
    }
};

TEST_F(UninstallTest, ListsApplicationPackagesSortedThenRefreshInStatusOrder) {
    // Starts are counted against this number, so calls recorded earlier do not matter.
    const qsizetype before = TestEnv::processes().calls.size();
    auto panel = openPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(win->QlblProgramStatus->caption().trimmed(), QStringLiteral("Uninstall Display Ready for Use"));
    EXPECT_EQ(grid().Cols(), 6);
    EXPECT_TRUE(grid().ColHidden(3) && grid().ColHidden(4));
    // Cells are name, version, removable, package, command and an empty sixth. The order ignores
    // case: anon comes before Bad, though a plain character comparison would put capitals first.
    // Core App is essential and Bad_Name fails the name check, so both show False and have no
    // command.
    const QStringList sorted{
        QStringLiteral("anon\t0.9\tTrue\tanon\tapt-get remove anon\t"),
        QStringLiteral("Bad\t4\tFalse\tBad_Name\t\t"),
        QStringLiteral("Core App\t7\tFalse\tcoreapp\t\t"),
        QStringLiteral("Zed Editor\t1.2\tTrue\tzed-editor\tapt-get remove zed-editor\t"),
    };
    EXPECT_EQ(rows(), sorted);
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_TRUE(panel->button(2)->isEnabled());
    // Selecting a row without a command disables removal; one with a command enables it.
    grid().Row(rowOf(QStringLiteral("Core App")));
    EXPECT_FALSE(panel->button(2)->isEnabled());
    grid().Row(rowOf(QStringLiteral("Zed Editor")));
    EXPECT_TRUE(panel->button(2)->isEnabled());
    click(3);
    // Refresh gives the order of the stanzas in the status file: zed-editor, anon, coreapp,
    // Bad_Name.
    EXPECT_EQ(rows(), (QStringList{sorted[3], sorted[0], sorted[2], sorted[1]}));
    EXPECT_EQ(TestEnv::processes().calls.size(), before);
}

TEST_F(UninstallTest, RemovalAsksThenStartsTheCheckedArgumentListOnly) {
    const qsizetype before = TestEnv::processes().calls.size();
    auto panel = openPanel();
    ASSERT_TRUE(panel);
    DialogService::instance().clearHistory();
    grid().Row(rowOf(QStringLiteral("Zed Editor")));

    DialogService::instance().addAnswer(QStringLiteral("Are you sure you want to remove"), QStringLiteral("No"));
    click(2);
    const QStringList seen = DialogService::instance().history();
    // A fatal check, because front() below needs an entry.
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen.front().contains(QStringLiteral("Are you sure you want to remove ")) && seen.front().contains(QStringLiteral("Zed Editor")));
    EXPECT_EQ(TestEnv::processes().calls.size(), before);

    DialogService::instance().addAnswer(QStringLiteral("Are you sure you want to remove"), QStringLiteral("Yes"));
    click(2);
    ASSERT_EQ(TestEnv::processes().calls.size(), before + 1);
    EXPECT_EQ(TestEnv::processes().calls.back(), expectedLaunch(QStringLiteral("zed-editor")));
    // Reloaded in status order after the start.
    EXPECT_EQ(grid().TextMatrix(1, 0), QStringLiteral("Zed Editor"));

    // Names failing the check, vital packages and packages no longer installed start nothing,
    // whatever the row says; the list is read again after each Yes all the same.
    const QStringList statusOrder = rows();
    for (const char* entry : {"Bad_Name", "coreapp", "zed-editor;rm", "gone-app"}) {
        // Only the hidden package and command cells change, so the row still reads Zed Editor and
        // appears removable.
        grid().TextMatrix(1, 3, QString::fromUtf8(entry));
        grid().TextMatrix(1, 4, QStringLiteral("apt-get remove x"));
        grid().Row(1);
        DialogService::instance().addAnswer(QStringLiteral("Are you sure you want to remove"), QStringLiteral("Yes"));
        click(2);
        // The one start counted here is the earlier removal of zed-editor.
        EXPECT_EQ(TestEnv::processes().calls.size(), before + 1) << entry;
        // Equal rows show that the reload replaced the altered cells, so each pass begins from a
        // fresh row 1.
        EXPECT_EQ(rows(), statusOrder) << entry;
    }
}
