/*
 * Checks how an Exec line becomes an argument list and which desktop files count as applications.
 * The first test hands strings straight to DesktopEntry::expandExec; the other two write a file
 * into a temporary folder, load it with DesktopEntry::read and question the result, so they also
 * pass through the file's own escapes. No program is started: argument lists are compared as data.
 */
#include "platform/DesktopEntry.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The file is closed, and so flushed, when f goes out of scope, before the caller reads it. A
// failed ASSERT leaves only this helper; the calling test runs on.
void writeDesktopFile(const QString& path, const QByteArray& body) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(body);
}

}  // namespace

TEST(DesktopEntry, ExecExpansionTable) {
    // Spaces, quotes and $( ) in the path must arrive unchanged inside one argument.
    const QString file = QStringLiteral("/home/u/a b \"c\" $(x).txt");
    const QString name = QStringLiteral("My App");
    const QString icon = QStringLiteral("appicon");
    const QString location = QStringLiteral("/usr/share/applications/app.desktop");
    // Without a file code the path is appended last. A code inside quotes stays literal and does
    // not count as one, so sh -c "edit %f" gets the path as an extra argument. An unclosed quote
    // or a blank line gives an empty list.
    const struct {
        const char* exec;
        QStringList expected;  // "F" stands for the file
    } cases[] = {
        {"gedit %U", {"gedit", "F"}},
        {"gedit %u", {"gedit", "F"}},
        {"gedit %F", {"gedit", "F"}},
        {"\"/opt/my app/bin/app\" --file=%f", {"/opt/my app/bin/app", "--file=F"}},
        {"app %i %c %k", {"app", "--icon", "appicon", "My App", location, "F"}},
        {"app --name=%c", {"app", "--name=My App", "F"}},
        {"app", {"app", "F"}},
        {"app 100%% %f", {"app", "100%", "F"}},
        {"app \"say \\\"hi\\\" \\$x \\` \\\\ end\" %f", {"app", "say \"hi\" $x ` \\ end", "F"}},
        {"sh -c \"edit %f\"", {"sh", "-c", "edit %f", "F"}},
        {"app 'single %f' %f", {"app", "single %f", "F"}},
        {"app %d %D %n %N %v %m %f", {"app", "F"}},
        {"app \"\" %f", {"app", "", "F"}},
        {"  app\t%f  ", {"app", "F"}},
        {"app \"unterminated %f", {}},
        {"   ", {}},
        {"%f", {"F"}},
    };
    for (const auto& c : cases) {
        QStringList expected;
        // Only a whole "F" or an "=F" is replaced, so "--file=F" becomes "--file=" plus the path.
        for (const QString& e : c.expected) expected.append(e == QLatin1String("F") ? file : QString(e).replace(QLatin1String("=F"), QLatin1Char('=') + file));
        EXPECT_EQ(DesktopEntry::expandExec(QString::fromUtf8(c.exec), file, name, icon, location), expected) << c.exec;
    }
    // Without an icon %i gives nothing at all.
    EXPECT_EQ(DesktopEntry::expandExec(QStringLiteral("app %i %f"), file), (QStringList{QStringLiteral("app"), file}));
}

TEST(DesktopEntry, ReadsTheEntryGroupWithItsEscapes) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/viewer.desktop");
    // Two layers of escapes are undone in turn. Eight backslashes here are four in the file, two
    // after the file's escapes and one after the Exec quoting. \s turns into a space before the
    // line is split, so --x\sy yields two arguments.
    writeDesktopFile(path,
                     "# comment\n[Desktop Entry]\nType=Application\nName=Viewer\nName[de]=Betrachter\nIcon=viewer\n"
                     "Exec=\"/opt/x y/app\" \"--title=a\\\\\\\\b\" --x\\sy %f\nMimeType=text/plain;image/png;\n"
                     "[Desktop Action other]\nExec=other %f\n");
    const DesktopEntry e = DesktopEntry::read(path);
    ASSERT_TRUE(e.isValid());
    EXPECT_EQ(e.name(), QStringLiteral("Viewer"));
    EXPECT_EQ(e.mimeTypes(), (QStringList{QStringLiteral("text/plain"), QStringLiteral("image/png")}));
    EXPECT_EQ(e.expand(QStringLiteral("/f")), (QStringList{QStringLiteral("/opt/x y/app"), QStringLiteral("--title=a\\b"),
                                                           QStringLiteral("--x"), QStringLiteral("y"), QStringLiteral("/f")}));
}

// An Exec in an action group does not make up for one lacking in the main group.
TEST(DesktopEntry, EntriesThatAreNoApplication) {
    QTemporaryDir dir;
    const struct {
        const char* body;
        bool valid;
    } cases[] = {
        {"[Desktop Entry]\nType=Application\nExec=true\n", true},
        {"[Desktop Entry]\nType=Application\nExec=true\nHidden=true\n", false},
        {"[Desktop Entry]\nType=Application\nExec=true\nTryExec=/nonexistent/kavrix-app\n", false},
        {"[Desktop Entry]\nType=Application\nExec=true\nTryExec=sh\n", true},
        {"[Desktop Entry]\nType=Link\nURL=https://example.org\n", false},
        {"[Desktop Entry]\nType=Application\n[Desktop Action a]\nExec=true\n", false},
    };
    int i = 0;
    for (const auto& c : cases) {
        const QString path = dir.path() + QStringLiteral("/e%1.desktop").arg(i++);
        writeDesktopFile(path, c.body);
        EXPECT_EQ(DesktopEntry::read(path).isValid(), c.valid) << c.body;
    }
    EXPECT_FALSE(DesktopEntry::read(dir.path() + QStringLiteral("/missing.desktop")).isValid());
}
