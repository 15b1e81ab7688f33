#include "LeftBarFixture.h"
#include "core/cLaunch.h"
#include "support/EnvGuard.h"
#include "support/TestDir.h"
#include "ui/controls/ControlTag.h"
#include "ui/Forms.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>

namespace left_bar_file_menu_test {
// The files of a result list, and a desktop of their own whose one application (with a blank in
// its name) opens plain text, with a quick viewer on the PATH.
class FileMenuDesk {
public:
    FileMenuDesk() {
        env.set("XDG_CONFIG_HOME", path("config"));
        env.set("XDG_DATA_HOME", path("data"));
        env.set("XDG_CONFIG_DIRS", path("etc"));
        env.set("XDG_DATA_DIRS", path("share") + QLatin1Char(':') + TestEnv::mimeDataFolders());
        env.unset("XDG_CURRENT_DESKTOP");
        applications = std::make_unique<cLaunch::ApplicationsOverride>();
        const QString viewer = path("bin/my viewer");
        write(viewer, "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(viewer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        write(quickViewer(), "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(quickViewer(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.set("PATH", path("bin") + QLatin1Char(':') + qEnvironmentVariable("PATH"));
        write(path("share/applications/viewer.desktop"),
              "[Desktop Entry]\nType=Application\nName=Viewer\nExec=\"" + viewer.toUtf8() + "\" %f\nMimeType=text/plain;\n");
        const QByteArray binary("\x01\x02\x03\xfe\xff\x00\x10\x80\x90\xa0", 10);
        const QByteArray emptyZip = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');
        for (const auto& [name, body] : std::initializer_list<std::pair<const char*, QByteArray>>{
                 {"a.jpeg", binary}, {"b.MP2", binary}, {"c.ttf", binary}, {"d.zip", emptyZip}, {"e.exe", binary + emptyZip},
                 {"f.exe", binary}, {"g.cab", QByteArray("MSCF") + binary}, {"h.xml", "<a>text</a>\n"}, {"i.ini", "[a]\nb=1\n"},
                 {"j.url", binary}, {"k.lnk", binary}, {"l.desktop", binary}, {"m.txt", "plain words\n"}, {"n.txt", "more\n"},
                 {"blob", binary}, {"c.doc", binary}, {"o.bat", binary}, {"p.com", binary}})
            write(files(name), body);
    }
    QString path(const char* relative) const { return dir.path() + QLatin1Char('/') + QString::fromLatin1(relative); }
    QString files(const char* name = "") const { return path("files/") + QString::fromLatin1(name); }
    QString quickViewer() const { return path("bin/sushi"); }
    static void write(const QString& file, const QByteArray& body) {
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(body);
    }

    TestDir dir;
    EnvGuard env;
    std::unique_ptr<cLaunch::ApplicationsOverride> applications;
};

// A duplicates pane whose matching-files list is hidden.
class HiddenListDuplicates : public RecordingFunction {
public:
    HiddenListDuplicates() : RecordingFunction(QStringLiteral("cDuplicates")) {
        addMember(QStringLiteral("isFileListVisible"), [](const QVariantList&) { return QVariant(false); });
    }
};
}
using namespace left_bar_file_menu_test;

class FileMenuTest : public LeftBarTest {
protected:
    void SetUp() override {
        LeftBarTest::SetUp();
        desk = std::make_unique<FileMenuDesk>();
        load();
        home();
        win->currentOperation(Operation::FileFinder);
    }
    void TearDown() override {
        desk.reset();
        LeftBarTest::TearDown();
    }
    // A row click on one file of the fixture (a fresh rebuild each time).
    void click(const char* name, qint32 rows = 1, bool deleted = false, bool member = false, bool wordText = false) {
        win->fileMenuExtension = QStringLiteral("()()()()");
        const QString file = QString::fromLatin1(name);
        const int dot = file.lastIndexOf(QLatin1Char('.'));
        win->setFileMenu(deleted, dot < 0 ? QString() : file.mid(dot), desk->files(), file, QStringLiteral("test"), rows, wordText, member);
    }
    // Every button of a File Tools or List Functions panel shows the 24-pixel picture of its
    // command's key.
    void expectPictures(int panel) const {
        static const QMap<QString, const char*> keys = {
            {"Delete Selected File", "trash"}, {"File Information", "information"}, {"Copy File Name to Clipboard", "clip2"},
            {"Rename File", "aps"}, {"View Text", "viewfiles"}, {"View Image", "art"}, {"Play Media", "video"},
            {"Play Audio", "midi sequence"}, {"Show Font", "fontfolder"}, {"Show Zipped File Contents", "zip"},
            {"Unzip File", "zipperc"}, {"Show Cabinet File Contents", "bluefilingcabinet"},
            {"View XML File as Outline", "treedisp"}, {"View INI File as Outline", "treedisp"},
            {"Launch Default Browser", "browse"}, {"Show Shortcut Information", "links"}, {"Launch File or Program", "launch"},
            {"Print File or Document", "printer"}, {"View Hex Dump", "hex2"}, {"View Word Text Content", "textlookup"},
            {"Toggle Thumbnail Images", "gridview"}, {"View File with QuikView Plus", "qvp"},
            {"Delete Selected File(s)", "trash"}, {"Move, Copy, or Archive Selected File(s)", "moving van"},
            {"Rename Multiple Files", "doc_app"}, {"Compare Files bit by bit", "compare"}, {"Print Grid", "gridview"},
            {"View Files by Folder", "directry"}, {"Export Selected Results", "export"}, {"Select All Files", "selectall"}};
        for (int i : win->QBarButton.indices()) {
            PowerButton* b = win->QBarButton(i);
            if (b->parentWidget() != win->QOutlookContainer(panel) || b->isHidden()) continue;
            SCOPED_TRACE(b->Caption().toStdString());
            ASSERT_TRUE(keys.contains(b->Caption()));
            const QImage want = win->QiconImages24->picture(QString::fromLatin1(keys.value(b->Caption()))).toImage();
            EXPECT_FALSE(want.isNull());
            EXPECT_TRUE(b->Picture().toImage() == want);
        }
    }
    std::vector<int> fileItems() const {
        std::vector<int> out;
        for (int i = 0; i < win->Qmenu1g.size(); ++i)
            if (win->Qmenu1g[i]->isVisible()) out.push_back(i);
        return out;
    }
    std::vector<int> listItems() const {
        std::vector<int> out;
        for (int i = 0; i < win->Qmenu1l.size(); ++i)
            if (win->Qmenu1l[i]->isVisible()) out.push_back(i);
        return out;
    }
    // The commands of the visible items, in the order their buttons are added.
    QStringList commandsOf(const std::vector<int>& items) const {
        QStringList out;
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 18, 19, 21, 16, 22, 23})
            if (std::find(items.begin(), items.end(), i) != items.end()) out << MainMenuDefinition::command(MainMenuDefinition::FileTools, i);
        return out;
    }
    bool topShown(int g) const { return win->Qmenu1[g]->menuAction()->isVisible(); }
    QString launchTip() const {
        for (int i : win->QBarButton.indices())
            if (win->QBarButton(i)->Caption() == QLatin1String("Launch File or Program")) return win->QBarButton(i)->toolTip();
        return QStringLiteral("(none)");
    }
    std::unique_ptr<FileMenuDesk> desk;
};

// File Tools by type: the menu items and, in the same order, the buttons of the File Tools group.
TEST_F(FileMenuTest, FileToolsByType) {
    using V = std::vector<int>;
    const struct {
        const char* file;
        V extra;  // beyond 0 to 3, 21 and 23
        const char* tip;
    } cases[] = {
        {"a.jpeg", {5}, "(none)"},
        {"b.MP2", {6}, "(none)"},
        {"c.ttf", {8}, "(none)"},
        {"d.zip", {9, 10}, "(none)"},
        {"e.exe", {9, 18}, ""},  // a self-extracting archive; runs by itself, not printable
        {"f.exe", {18}, ""},
        {"g.cab", {11}, "(none)"},
        {"h.xml", {4, 12, 18, 19}, "Launched by: my viewer"},
        {"i.ini", {4, 13, 18, 19}, "Launched by: my viewer"},
        {"j.url", {14, 18, 19}, "Launched by: my viewer"},  // the desktop opens it as text
        {"k.lnk", {17, 18}, ""},
        {"l.desktop", {17, 18, 19}, "Launched by: my viewer"},
        {"m.txt", {4, 18, 19}, "Launched by: my viewer"},
        {"blob", {}, "(none)"},
        {"o.bat", {18, 19}, ""},  // run by themselves, printable
        {"p.com", {18, 19}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        click(c.file);
        V want = {0, 1, 2, 3, 21, 23};
        want.insert(want.end(), c.extra.begin(), c.extra.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(fileItems(), want);
        EXPECT_EQ(panelButtons(6), commandsOf(want));
        expectPictures(6);
        expectPictures(11);
        EXPECT_EQ(launchTip(), QString::fromLatin1(c.tip));
        EXPECT_EQ(listItems(), (V{0, 1, 2, 3, 4, 5, 6, 8}));
        EXPECT_EQ(panelButtons(11).first(), QStringLiteral("Delete Selected File(s)"));
        EXPECT_TRUE(topShown(6));
        EXPECT_TRUE(topShown(11));
        EXPECT_EQ(win->lastSelectedFile, desk->files(c.file));
        EXPECT_TRUE(win->Qmatte->isEnabled());
        EXPECT_FALSE(win->settingFileMenu());
    }
    // The Word text view follows the hex dump.
    click("m.txt", 1, false, false, true);
    EXPECT_EQ(fileItems(), (V{0, 1, 2, 3, 4, 16, 18, 19, 21, 23}));
    EXPECT_EQ(panelButtons(6), commandsOf(fileItems()));
    expectPictures(6);
    // The shortcut item passes the command the panes know.
    click("k.lnk");
    EXPECT_TRUE(panelButtons(6).contains(QStringLiteral("Show Shortcut Information")));

    // Tops: Delete heads the group and File Information follows; a file marked deleted has no
    // Delete, and File Information heads the group; the List Functions start at 600.
    click("m.txt");
    auto topOf = [&](const char* caption) {
        for (int i : win->QBarButton.indices())
            if (win->QBarButton(i)->Caption() == QLatin1String(caption) && win->QBarButton(i)->parentWidget() == win->QOutlookContainer(6))
                return tw(win->QBarButton(i)).top();
        return -1;
    };
    EXPECT_EQ(topOf("Delete Selected File"), 600);
    EXPECT_EQ(topOf("File Information"), 1000);
    click("m.txt", 1, true);
    EXPECT_EQ(topOf("Delete Selected File"), -1);
    EXPECT_EQ(topOf("File Information"), 600);
    EXPECT_FALSE(win->Qmenu1g[0]->isVisible());
    for (int i : win->QBarButton.indices())
        if (win->QBarButton(i)->Caption() == QLatin1String("Delete Selected File(s)")) EXPECT_EQ(tw(win->QBarButton(i)).top(), 600);

    // An extracted archive member: no rename, launch, print or outside viewer.
    click("m.txt", 1, false, true);
    EXPECT_EQ(fileItems(), (V{0, 1, 2, 4, 21}));
    // A file gone since the search: no File Tools command, the List Functions menu hidden.
    click("gone.txt");
    EXPECT_EQ(fileItems(), V{});
    EXPECT_TRUE(panelButtons(6).isEmpty());
    EXPECT_TRUE(panelButtons(11).isEmpty());
    EXPECT_FALSE(topShown(11));
    EXPECT_TRUE(topShown(6));
}

// By display: the groups, the List Functions, the thumbnail toggle and the criteria button.
TEST_F(FileMenuTest, FileToolsByDisplayAndSelection) {
    using V = std::vector<int>;
    const QStringList always = {"FILEFILETOOLS", "LISTFUNCTIONS", "HELP", "FILEFUNCTIONS", "THUMBNAIL"};
    const struct {
        Operation op;
        const char* group;  // the display's own group
        V list;
    } cases[] = {
        {Operation::FileFinder, nullptr, {0, 1, 2, 3, 4, 5, 6, 8}},
        {Operation::DuplicateFiles, "DUPTOOLS", {0, 1, 2, 3, 4, 5, 6, 8}},
        {Operation::FileExplorer, "FOLDERFUNCTIONS", {0, 1, 2, 3, 4, 6, 8}},
        {Operation::DependencyList, nullptr, {0, 3, 4, 5, 6, 8}},
        {Operation::Synchronize, "SYNCH", {0, 4, 6, 8}},
        {Operation::FolderMap, "MAPFOLDERTOOLS", {0, 1, 2, 3, 4, 6, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toNumber(c.op));
        win->currentOperation(c.op);
        click("m.txt");
        QStringList groups = always;
        if (c.group) groups << QString::fromLatin1(c.group);
        QStringList shown = visibleGroups();
        shown.sort();
        groups.sort();
        EXPECT_EQ(shown, groups);
        EXPECT_EQ(listItems(), c.list);
        EXPECT_EQ(win->Qmenu1g[22]->isVisible(), c.op == Operation::FileExplorer);
        EXPECT_EQ(win->Qmenu1g[3]->isVisible(), c.op != Operation::DuplicateFiles);
        EXPECT_EQ(win->QBarButton(36)->isHidden(), c.op == Operation::FileExplorer);
        EXPECT_EQ(panelButtons(11).size(), static_cast<qsizetype>(c.list.size()));
        expectPictures(6);
    }

    // A duplicates display with its matching files hidden counts as no entry.
    win->currentOperation(Operation::DuplicateFiles);
    win->cDuplicates = std::make_shared<HiddenListDuplicates>();
    click("m.txt");
    EXPECT_EQ(fileItems(), V{});
    EXPECT_FALSE(topShown(11));
    win->cDuplicates.reset();

    // Two rows: no File Tools command, the list commands for the clicked file, their group opened.
    win->currentOperation(Operation::FileFinder);
    click("m.txt", 2);
    EXPECT_EQ(fileItems(), V{});
    EXPECT_EQ(listItems(), (V{0, 1, 2, 3, 4, 5, 6, 8}));
    EXPECT_TRUE(group("LISTFUNCTIONS")->isOpen());
    // No entry: nothing offered, the List Functions menu hidden, the File Tools menu shown.
    win->setFileMenu(false, QString(), QString(), QString(), QStringLiteral("none"), -1, false, false);
    EXPECT_EQ(fileItems(), V{});
    EXPECT_FALSE(topShown(11));
    EXPECT_TRUE(topShown(6));
    // Nothing offered: the next row of any extension builds its File Tools.
    EXPECT_EQ(win->fileMenuExtension, QStringLiteral("()()()()"));

    // "NoThumbNails" hides the thumbnail group on every rebuild.
    common.RegDB_SetValue(QStringLiteral("NoThumbNails"), QStringLiteral("True"));
    click("m.txt");
    EXPECT_FALSE(group("THUMBNAIL")->Visible());
}

// The quick view is offered for a file on disk whether or not a quick viewer is installed, in
// the menu and on the bar (the command itself tells when none is).
TEST_F(FileMenuTest, QuickViewOfferedWithOrWithoutAViewer) {
    const QString command = QStringLiteral("View File with QuikView Plus");
    click("m.txt");
    EXPECT_TRUE(win->Qmenu1g[23]->isVisible());
    EXPECT_TRUE(panelButtons(6).contains(command));
    // None installed: the PATH holds none.
    ASSERT_TRUE(QFile::remove(desk->quickViewer()));
    desk->env.set("PATH", desk->path("bin"));
    click("n.txt");
    EXPECT_TRUE(win->Qmenu1g[23]->isVisible());
    EXPECT_TRUE(panelButtons(6).contains(command)) << panelButtons(6).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(win->Qmenu1g[21]->isVisible());
}

// With the menu off only the items change (the last rebuild's buttons go, none come); a narrow
// area keeps the bar's groups and buttons.
TEST_F(FileMenuTest, MenuOffAndNarrowArea) {
    click("m.txt");
    const QStringList groups = visibleGroups();
    const QStringList buttons = panelButtons(6);
    options->ShowExplorerMenu(false);
    click("d.zip");
    EXPECT_EQ(visibleGroups(), groups);
    EXPECT_TRUE(panelButtons(6).isEmpty());
    EXPECT_TRUE(win->Qmenu1g[9]->isVisible());
    EXPECT_EQ(widthTw(win->QmenuPic), 0);
    EXPECT_EQ(ControlTag::tag(win->QmenuPic), QStringLiteral("SeeMe"));

    options->ShowExplorerMenu(true);
    moveTw(win->QmenuPic, 0, 405, 3000, heightTw(win->QmenuPic));
    click("m.txt");
    moveTw(win->QmenuPic, 0, 405, 900, heightTw(win->QmenuPic));
    win->currentOperation(Operation::FileExplorer);
    click("d.zip");
    EXPECT_EQ(visibleGroups(), groups);
    EXPECT_EQ(panelButtons(6), buttons);
    EXPECT_TRUE(win->QBarButton(36)->isHidden());
    EXPECT_TRUE(win->Qmenu1g[10]->isVisible());
    EXPECT_EQ(widthTw(win->QmenuPic), 3000);
}

// The same extension skips all work until a menu command or a group click resets the marker.
TEST_F(FileMenuTest, SameExtensionIsSkipped) {
    // A window an earlier test left loaded makes the release below dump and cut the trace this
    // test counts in: only the main window is loaded here.
    for (QWidget* w : Forms::all())
        if (w != win.get()) w->close();
    QApplication::processEvents();
    // The first row of the run builds its File Tools, a file without extension too.
    win->setFileMenu(false, QString(), desk->files(), QStringLiteral("blob"), QStringLiteral("t"), 1, false, false);
    EXPECT_TRUE(win->Qmenu1g[1]->isVisible());
    EXPECT_TRUE(panelButtons(6).contains(QStringLiteral("File Information")));
    click("m.txt");
    const int buttons = win->QBarButton.count();
    win->setFileMenu(false, QStringLiteral(".txt"), desk->files(), QStringLiteral("n.txt"), QStringLiteral("t"), 1, false, false);
    EXPECT_EQ(win->lastSelectedFile, desk->files("m.txt"));
    EXPECT_EQ(win->QBarButton.count(), buttons);
    win->setFileMenu(false, QStringLiteral(".doc"), desk->files(), QStringLiteral("c.doc"), QStringLiteral("t"), 1, false, false);
    EXPECT_EQ(win->lastSelectedFile, desk->files("c.doc"));
    EXPECT_EQ(win->fileMenuExtension, QStringLiteral(".DOC"));
    EXPECT_FALSE(win->Qmenu1g[4]->isVisible());
    TestEnv::answer(QStringLiteral("Not ProgrammedPrint Grid"), QStringLiteral("OK"));
    win->menuProcess(QStringLiteral("Print Grid"));
    win->setFileMenu(false, QStringLiteral(".DOC"), desk->files(), QStringLiteral("c.doc"), QStringLiteral("t"), 1, false, false);
    EXPECT_EQ(win->fileMenuExtension, QStringLiteral(".DOC"));
    EXPECT_TRUE(trace().count(QStringLiteral("EXIT: frmMainsetFileMenu: CalledBy:t|c.doc")) == 2);
}

// "File Information" goes below the button just before it when that one stands at 600, else it
// heads the group: with a single Default Tool (at 600) a file marked deleted leaves the top of
// the File Tools group free.
TEST_F(LeftBarTest, FileInformationGoesBelowAButtonAt600) {
    FileMenuDesk desk;  // its own settings folder: the tool is stored there
    tools({{0, QStringLiteral("File Finder"), QStringLiteral("dudesearching")}});
    load();
    home();
    win->currentOperation(Operation::FileFinder);
    ASSERT_EQ(tw(win->QBarButton(win->normalButtonsOnLeft - 1)).top(), 600);
    auto topOf = [&](const char* caption) {
        for (int i : win->QBarButton.indices())
            if (win->QBarButton(i)->Caption() == QLatin1String(caption) && win->QBarButton(i)->parentWidget() == win->QOutlookContainer(6))
                return tw(win->QBarButton(i)).top();
        return -1;
    };
    for (bool deleted : {true, false}) {
        SCOPED_TRACE(deleted);
        win->fileMenuExtension = QStringLiteral("()()()()");
        win->setFileMenu(deleted, QStringLiteral(".txt"), desk.files(), QStringLiteral("m.txt"), QStringLiteral("t"), 1, false, false);
        EXPECT_EQ(topOf("Delete Selected File"), deleted ? -1 : 600);
        EXPECT_EQ(topOf("File Information"), 1000);
        EXPECT_EQ(topOf("Copy File Name to Clipboard"), 1400);
    }
}

// Every extension of the class table, in either case, gets its class's command; any other
// extension none of them. The Linux desktop shortcut joins the shortcut class.
TEST_F(FileMenuTest, EveryExtensionOfTheClassTable) {
    const struct {
        std::vector<int> items;
        std::vector<const char*> extensions;
    } classes[] = {
        {{5}, {".BMP", ".JPG", ".WMF", ".DIB", ".RLE", ".EMF", ".JPEG", ".PNG", ".GIF", ".TIFF", ".TIF", ".EXI", ".EXIF",
               ".ICO", ".APM", ".JPE", ".JBIG", ".JNG", ".MNG", ".PSD", ".TARGA", ".TGA", ".PCD", ".PCX", ".KOALA", ".KOA",
               ".RAS", ".IFF", ".LBM", ".CUT", ".XBM", ".XPM", ".WBMP", ".PBM", ".PGM", ".PPM", ".PBMRAW", ".PGMRAW", ".PPMRAW"}},
        {{6}, {".ASF", ".WMV", ".AVI", ".MPG", ".MPEG", ".M1V", ".MP2"}},
        {{7}, {".MID", ".RMI", ".WAV", ".MP3", ".WMA"}},
        {{8}, {".TTF"}},
        {{}, {".EXE", ".XYZ", ".JPEGX", ".MP", ".OTF", ".CABX", ""}},  // a program that is no zip archive, and others
        {{9, 10}, {".ZIP"}},  // by the extension alone, whatever the bytes
        {{11}, {".CAB"}},
        {{12}, {".XML"}},
        {{13}, {".INI"}},
        {{14}, {".URL"}},
        {{17}, {".LNK", ".PIF", ".DESKTOP"}},
    };
    const QByteArray binary("\x01\x02\x03\xfe\xff\x00\x10\x80\x90\xa0", 10);
    const std::vector<int> byClass = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17};
    int n = 0;
    for (const auto& c : classes) {
        for (const char* ext : c.extensions) {
            // Every other one in lower case: the class does not depend on the case.
            const QString extension = ++n % 2 ? QString::fromLatin1(ext) : QString::fromLatin1(ext).toLower();
            const QByteArray name = "x" + extension.toLatin1();
            SCOPED_TRACE(name.constData());
            FileMenuDesk::write(desk->files(name.constData()), binary);
            click(name.constData());
            std::vector<int> shown;
            for (int i : byClass)
                if (win->Qmenu1g[i]->isVisible()) shown.push_back(i);
            EXPECT_EQ(shown, c.items);
            EXPECT_TRUE(win->Qmenu1g[1]->isVisible());
        }
    }
}
