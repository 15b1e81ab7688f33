/*
 * Runs the generic form's setTreeViewMenus against a temporary desktop and checks which tool
 * buttons and menu items come out, where they stand and which panel opens. GenericShellDesktop
 * comes first in each test, because it points the environment at its own folders and programs;
 * GenericShellEnv and the form follow. The tests set the form's Tag, which selects the mode, then
 * pass a file path, a zip marker and a row count. The helpers read the resulting buttons back as
 * plain values, so whole groups can be compared in order. Later tests cover a missing picture,
 * scrolling in a low window and an optional screenshot.
 */
#include "support/GenericShellFixture.h"
#include "core/ProcessContext.h"
#include "core/cLaunch.h"
#include "core/cStackTrace.h"
#include "platform/DialogService.h"
#include "support/EnvGuard.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/ShortcutGroup.h"
#include "ui/controls/Twips.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QStandardItemModel>
#include <map>

namespace GenericShellFileToolsTestParts {

// A desktop of the test's own: XDG folders in its folder, the system's MIME data, a viewer
// program claiming plain text, a quick viewer on the PATH, and the files the cases select.
class GenericShellDesktop {
public:
    // viewerType becomes the MimeType of the desktop entry, so a case can leave plain text without
    // a program by passing a type its file does not have. The environment is set before the
    // ApplicationsOverride is created. Putting the test's share folder ahead of the system's MIME
    // folders gives its entries precedence under the XDG rules.
    explicit GenericShellDesktop(const QByteArray& viewerType = "text/plain") {
        env.set("XDG_CONFIG_HOME", path("config"));
        env.set("XDG_DATA_HOME", path("data"));
        env.set("XDG_CONFIG_DIRS", path("etc"));
        env.set("XDG_DATA_DIRS", path("share") + QLatin1Char(':') + TestEnv::mimeDataFolders());
        env.unset("XDG_CURRENT_DESKTOP");
        applications = std::make_unique<cLaunch::ApplicationsOverride>();
        const QString viewer = path("bin/textviewer");
        write("bin/textviewer", "#!/bin/sh\nexit 0\n");
        // Both scripts need the execute bit, since a search of the PATH accepts executable files
        // only. The body of each does nothing but exit with 0.
        QFile::setPermissions(viewer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(write("bin/sushi", "#!/bin/sh\nexit 0\n"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The present PATH is read before it is replaced, so the test's bin folder goes in front
        // and the system's programs can still be found behind it.
        env.set("PATH", path("bin") + QLatin1Char(':') + qEnvironmentVariable("PATH"));
        // Exec holds the absolute path of the script, so the viewer does not depend on the PATH;
        // the case that later empties the PATH still expects the launch button.
        write("share/applications/viewer.desktop",
              "[Desktop Entry]\nType=Application\nName=Viewer\nExec=" + viewer.toUtf8() + " %f\nMimeType=" + viewerType + ";\n");
    }
    QString path(const char* relative) const { return dir.path() + QLatin1Char('/') + QString::fromUtf8(relative); }
    // Creates the parent folders first, so a relative name such as "dir.v2/data" works without
    // preparation. The QFile closes when the function returns, so the body is flushed before the
    // caller uses the path.
    QString write(const char* relative, const QByteArray& body) const {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        if (f.open(QIODevice::WriteOnly)) f.write(body);
        return file;
    }

    // The order of these members matters: dir exists before the constructor body calls path(), and
    // destruction runs backwards, so the override goes first, then the environment guard, and the
    // folder last.
    TestDir dir;
    EnvGuard env;
    std::unique_ptr<cLaunch::ApplicationsOverride> applications;
};

// Bytes that do not look like text: a NUL at each multiple of 7, and otherwise values from 0x81 to
// 0xBF. binary(8) gives 00 81 82 83 84 85 86 00. There is no printable ASCII in it, so a case
// built on it gets its tools from the file's name and not from its content.
QByteArray binary(int n) {
    QByteArray b;
    for (int i = 0; i < n; ++i) b += char(i % 7 == 0 ? 0 : 0x80 + i % 64);
    return b;
}
// Exactly 100 bytes, so textBytes is also the percentage of text; it must lie between 0 and 100.
// scored(79) is 79 letters and 21 NULs, scored(80) is 80 letters and 20 NULs, one step either side
// of the limit for "View Text".
QByteArray scored(int textBytes) { return QByteArray(textBytes, 'a') + QByteArray(100 - textBytes, '\0'); }

// A copy of what a test needs from one PowerButton, taken at the time of the call. It stays usable
// after a later setTreeViewMenus replaces the form's buttons. The place is in twips, relative to
// the button's panel.
struct Button {
    QString caption;
    int panel;
    QRect place;
    QString tip;
    QImage picture;
};

// Lists the buttons from index fixedButtonCount upwards, skipping the form's fixed ones below it.
// The order is that of the control array's indices, which the tests rely on when they compare
// captions as a sequence.
std::vector<Button> dynamicButtons(const frmGeneric& w) {
    std::vector<Button> out;
    for (int i : w.QBarButton.indices()) {
        if (i < w.fixedButtonCount) continue;
        const PowerButton* b = w.QBarButton.at(i);
        // The panel is found by comparing the button's parent with each container; -1 remains if
        // the parent is none of them, which no expected panel number matches.
        int panel = -1;
        for (int p : w.QOutlookContainer.indices())
            if (b->parentWidget() == w.QOutlookContainer.at(p)) panel = p;
        out.push_back({b->Caption(), panel, twipsOf(b), b->toolTip(), b->Picture().toImage()});
    }
    return out;
}

QStringList captions(const frmGeneric& w) {
    QStringList out;
    for (const Button& b : dynamicButtons(w)) out << b.caption;
    return out;
}

// The picture key of each button, by caption, as the two groups list them.
const std::map<QString, const char*> kButtonIcons = {
    {"Delete Selected File", "trash"},
    {"File Information", "information"},
    {"Copy File Name to Clipboard", "clip2"},
    {"View Text", "viewfiles"},
    {"View Image", "art"},
    {"Play Media", "art"},
    {"Play Audio", "midi sequence"},
    {"Show Font", "fontfolder"},
    {"Show Zipped File Contents", "zip"},
    {"Unzip File", "zipperc"},
    {"Show Cabinet File Contents", "bluefilingcabinet"},
    {"Show Shortcut Information", "links"},
    {"View XML File as Outline", "treedisp"},
    {"View INI File as Outline", "treedisp"},
    {"Launch Default Browser", "browse"},
    {"Launch File or Program", "launch"},
    {"Print File or Document", "printer"},
    {"Set Base for Content", "hex"},
    {"View Hex Dump", "hex2"},
    {"View File with QuikView Plus", "qvp"},
    {"Delete Selected File(s)", "trash"},
    {"Move, Copy, or Archive Selected File(s)", "moving van"},
    {"Rename Multiple Files", "doc_app"},
    {"Compare Files bit by bit", "compare"},
    {"Print Grid", "gridview"},
    {"View Files by Folder", "directry"},
    {"Export Selected Results", "export"},
    {"Set Attributes on Selected Files", "settings"},
    {"Select All Files", "selectall"},
};

// The full list group in button order, as an ordinary listing shows it. Comparisons with it check
// the order as well as the presence of the nine captions; modes that drop some of them spell out
// their own list.
const QStringList kListGroup = {"Delete Selected File(s)", "Move, Copy, or Archive Selected File(s)", "Rename Multiple Files",
                                "Compare Files bit by bit", "Print Grid", "View Files by Folder", "Export Selected Results",
                                "Set Attributes on Selected Files", "Select All Files"};

}  // namespace GenericShellFileToolsTestParts
using namespace GenericShellFileToolsTestParts;

// Each case gets a new desktop, environment and form, so no association or button carries over
// from the case before. One file is selected, and the captions, panels, widths, pictures and menu
// items are all checked against the same expected list.
TEST(GenericShellFileTools, ButtonsFollowTheSelectedFile) {
    struct Case {
        const char* name;
        QByteArray content;
        const char* zipped;
        QStringList fileTools;  // the File Tools group; the List Functions group follows
        // Compared only when the case has a "Launch File or Program" button. An empty string means
        // the button is expected without a tip, as for plain.exe.
        const char* launchTip;
        bool associated = true;  // the test desktop's viewer claims plain text
    };
    // The signature of a ZIP end record and 18 more bytes make 22, the size of that record without
    // a comment. The length 4 is given explicitly to fix how many signature bytes are taken. The
    // same content serves d.zip and selfextract.exe, which shows that an .exe is examined for an
    // archive inside it while plain.exe is not offered the zip tool.
    const QByteArray emptyZip = QByteArray("PK\x05\x06", 4) + binary(18);
    const QStringList head = {"Delete Selected File", "File Information", "Copy File Name to Clipboard"};
    const QStringList tail = {"View Hex Dump", "View File with QuikView Plus"};
    const Case cases[] = {
        {"notes.txt", "Some notes\r\n", "",
         head + QStringList{"View Text", "Launch File or Program", "Print File or Document"} + tail,
         "Launched by: textviewer"},
        {"plain.txt", "text without a program\n", "", head + QStringList{"View Text"} + tail, "", false},
        {"score79.kvxnone", scored(79), "", head + tail, ""},
        {"score80.kvxnone", scored(80), "", head + QStringList{"View Text"} + tail, ""},
        {"b.JPEG", binary(64), "", head + QStringList{"View Image"} + tail, ""},
        {"d.zip", emptyZip, "", head + QStringList{"Show Zipped File Contents", "Unzip File"} + tail, ""},
        {"selfextract.exe", emptyZip, "", head + QStringList{"Show Zipped File Contents", "Launch File or Program"} + tail, ""},
        {"plain.exe", binary(64), "", head + QStringList{"Launch File or Program"} + tail, ""},
        {"run.bat", binary(64), "", head + QStringList{"Launch File or Program", "Print File or Document"} + tail, ""},
        {"app.desktop", binary(64), "", head + QStringList{"Show Shortcut Information"} + tail, "", false},
        {"README", binary(64), "", head + tail, "", false},
        {"dir.v2/data", binary(64), "", head + tail, "", false},
        {"member.txt", "Some notes\r\n", "ZIPPED",
         QStringList{"Delete Selected File", "File Information", "View Text", "View Hex Dump"}, ""},
    };
    for (const Case& c : cases) {
        // The desktop is declared before the environment and the form, so it is also destroyed
        // after them. For an unassociated case the viewer claims a type that the case's file does
        // not have.
        GenericShellDesktop desk(c.associated ? "text/plain" : "text/x-kavrix-none");
        GenericShellEnv env;
        frmGeneric w;
        w.Tag(QStringLiteral("Listing of Files"));
        const QString file = desk.write(c.name, c.content);
        w.setTreeViewMenus(file, QString::fromLatin1(c.zipped), 1);
        EXPECT_EQ(captions(w), c.fileTools + kListGroup) << c.name;
        EXPECT_TRUE(w.QGenericMenu[5]->menuAction()->isVisible()) << c.name;
        EXPECT_EQ(w.lastBarButton, 999);
        for (const Button& b : dynamicButtons(w)) {
            EXPECT_EQ(b.place.width(), 2160) << c.name;
            // Panel 5 holds File Tools and panel 6 List Functions. The two groups share no
            // caption: "Delete Selected File" and "Delete Selected File(s)" differ, so the caption
            // alone decides the panel.
            EXPECT_EQ(b.panel, kListGroup.contains(b.caption) ? 6 : 5) << c.name << " " << b.caption.toStdString();
            if (b.caption == QLatin1String("Launch File or Program"))
                EXPECT_EQ(b.tip, QString::fromLatin1(c.launchTip)) << c.name << " " << b.tip.toStdString();
            const auto key = kButtonIcons.find(b.caption);
            // An assertion that ends the test, because the iterator is dereferenced below. A new
            // button therefore needs an entry in kButtonIcons before the remaining cases can run.
            ASSERT_NE(key, kButtonIcons.end()) << b.caption.toStdString();
            const ImageList& big = *env.host.QiconImages24;
            // The index from ItemIndex is one lower than the one image() takes, hence the + 1. The
            // pictures are compared as images, by their pixels, not by key.
            EXPECT_TRUE(b.picture == big.image(big.ItemIndex(QString::fromLatin1(key->second)) + 1).toImage())
                << c.name << " " << b.caption.toStdString();
        }
        // The menu items follow the buttons.
        EXPECT_EQ(w.QGenericMenuF[18]->isVisible(), c.fileTools.contains(QStringLiteral("Launch File or Program"))) << c.name;
        EXPECT_EQ(w.QGenericMenuF[4]->isVisible(), c.fileTools.contains(QStringLiteral("View Text"))) << c.name;
        // The zipped member is the case where this item must be hidden, as its tools end with
        // "View Hex Dump"; the other cases include the whole tail.
        EXPECT_EQ(w.QGenericMenuF[23]->isVisible(), c.fileTools.contains(tail.last())) << c.name;
    }
    {
        // No quick viewer installed: the quick view is offered all the same (it says there is none).
        GenericShellDesktop desk;
        // Replaces the whole PATH that the constructor had set with a folder that does not exist,
        // so neither the test's quick viewer nor one installed on the system can be found.
        desk.env.set("PATH", desk.path("bin/none"));
        GenericShellEnv env;
        frmGeneric w;
        w.Tag(QStringLiteral("Listing of Files"));
        w.setTreeViewMenus(desk.write("notes.txt", "Some notes\r\n"), QString(), 1);
        const QStringList tools = {"View Text", "Launch File or Program", "Print File or Document", "View Hex Dump",
                                   "View File with QuikView Plus"};
        EXPECT_EQ(captions(w), head + tools + kListGroup);
        EXPECT_TRUE(w.QGenericMenuF[23]->isVisible());
    }
}

// Each block builds its own environment and form on the one desktop, so that the Tag, the row
// count or the left menu setting is what differs between them.
TEST(GenericShellFileTools, PlacesAndModes) {
    GenericShellDesktop desk;
    const QString text = desk.write("notes.txt", "Some notes\r\n");
    {
        // Buttons stack from 600 in each group; a removed file leaves none, its menus hidden.
        GenericShellEnv env;
        frmGeneric w;
        w.Tag(QStringLiteral("Listing of Files"));
        w.setTreeViewMenus(text, QString(), 1);
        const std::vector<Button> made = dynamicButtons(w);
        ASSERT_FALSE(made.empty());
        // In twips: left 100, top 600, width 2160, height 400. The next button therefore starts at
        // 600 + 400 = 1000, with no gap between them.
        EXPECT_EQ(made.front().place, QRect(100, 600, 2160, 400));
        EXPECT_EQ(made[1].place.top(), 1000);
        EXPECT_EQ(made.front().place.top(), 600);
        // The list group starts again at 600 although its buttons come later in the array, because
        // positions are relative to each group's own panel.
        for (const Button& b : made)
            if (b.caption == QLatin1String("Delete Selected File(s)")) EXPECT_EQ(b.place.top(), 600);
        EXPECT_EQ(made.front().panel, 5);
        // Uses path() and not write(), so the file never exists. The form still holds the buttons
        // of the call before, so an empty list here also proves that the old ones are removed.
        w.setTreeViewMenus(desk.path("gone.txt"), QString(), 1);
        EXPECT_TRUE(captions(w).isEmpty());
        for (int i = 1; i < w.QGenericMenuF.size(); ++i) EXPECT_FALSE(w.QGenericMenuF[i]->isVisible()) << i;
        EXPECT_TRUE(w.QGenericMenu[5]->menuAction()->isVisible());  // kept as it was
        w.setTreeViewMenus(QString(), QString(), 1);
        EXPECT_TRUE(captions(w).isEmpty());
    }
    {
        // Several rows: no File Tools, the list group from 600.
        GenericShellEnv env;
        frmGeneric w;
        w.Tag(QStringLiteral("Listing of Files"));
        // The path is valid, so it is the row count of 2 alone that suppresses File Tools.
        w.setTreeViewMenus(text, QString(), 2);
        EXPECT_EQ(captions(w), kListGroup);
        EXPECT_EQ(dynamicButtons(w).front().place.top(), 600);
        EXPECT_FALSE(w.QGenericMenu[5]->menuAction()->isVisible());
    }
    {
        // The comparison offers its base, not the tools that would leave it.
        GenericShellEnv env;
        frmGeneric w;
        w.Tag(QStringLiteral("Compare"));
        w.setTreeViewMenus(text, QString(), 1);
        const QStringList made = captions(w);
        // Cuts off the tools before the base button. If that button were missing, indexOf would
        // give -1 and mid would return the whole list, which cannot match an expected list that
        // starts with it. Rename, Compare, Export and Set Attributes are the four list tools
        // absent in this mode.
        EXPECT_EQ(made.mid(made.indexOf(QStringLiteral("Set Base for Content"))),
                  (QStringList{"Set Base for Content", "View Hex Dump", "View File with QuikView Plus", "Delete Selected File(s)",
                               "Move, Copy, or Archive Selected File(s)", "Print Grid", "View Files by Folder",
                               "Select All Files"}));
        for (int i : {2, 5, 6}) EXPECT_FALSE(w.QGenericMenuG[i]->isVisible()) << i;
        EXPECT_TRUE(w.QGenericMenuF[20]->isVisible());
        EXPECT_TRUE(w.compareReady);
    }
    {
        // Folder views list no "View Files by Folder".
        GenericShellEnv env;
        frmGeneric w;
        w.Tag(QStringLiteral("Files in Selected Special Folder"));
        w.setTreeViewMenus(text, QString(), 1);
        EXPECT_FALSE(captions(w).contains(QStringLiteral("View Files by Folder")));
        EXPECT_FALSE(w.QGenericMenuG[4]->isVisible());
        EXPECT_FALSE(w.compareReady);
    }
    {
        // The analysis's print button sits in Operations, leaving one button's gap in File Tools.
        GenericShellEnv env;
        frmGeneric w;
        w.Tag(QStringLiteral("Duplicate File Analysis and Suggestions"));
        w.setTreeViewMenus(text, QString(), 1);
        const std::vector<Button> made = dynamicButtons(w);
        size_t print = 0;
        while (print < made.size() && made[print].caption != QLatin1String("Print Analysis")) ++print;
        // Covers a failed search too: print would then equal the size, and size + 1 is not below
        // it. It also guarantees that a button follows, which the checks below read.
        ASSERT_LT(print + 1, made.size());
        EXPECT_EQ(made[print].panel, 1);
        EXPECT_EQ(made[print].place.top(), made[print - 1].place.top() + 400);
        EXPECT_EQ(made[print + 1].caption, QStringLiteral("View Hex Dump"));
        // The print button uses up a step of the File Tools stack although it sits in another
        // panel. With the button before it at 2200, it stands at 2600 and "View Hex Dump" at 3000,
        // leaving 2600 empty in File Tools.
        EXPECT_EQ(made[print + 1].place.top(), made[print - 1].place.top() + 800);
    }
    {
        // The font sample's print button reads "Print Sample".
        GenericShellEnv env;
        frmGeneric w;
        w.Tag(QStringLiteral("Font Display"));
        w.setTreeViewMenus(text, QString(), 1);
        EXPECT_TRUE(captions(w).contains(QStringLiteral("Print Sample")));
    }
    {
        // Audio with the left menu off: the item, no button; every button 0 wide.
        GenericShellEnv env(false);
        frmGeneric w;
        w.Tag(QStringLiteral("Listing of Files"));
        w.setTreeViewMenus(desk.write("c.mp3", binary(64)), QString(), 1);
        EXPECT_TRUE(w.QGenericMenuF[7]->isVisible());
        EXPECT_FALSE(captions(w).contains(QStringLiteral("Play Audio")));
        // With the left menu off the other buttons are still created; they are just given no
        // width.
        for (const Button& b : dynamicButtons(w)) EXPECT_EQ(b.place.width(), 0);
    }
}

// A picture the 24-pixel list lacks brings up the error box for that button; with Ignore the
// button stands in its place without it and the buttons after it follow; the error names the
// button's index and the row's location.
TEST(GenericShellFileTools, AFailingPictureLeavesTheButtonInItsPlace) {
    GenericShellDesktop desk;
    const QString text = desk.write("notes.txt", "Some notes\r\n");
    GenericShellEnv env;
    frmGeneric w;
    w.Tag(QStringLiteral("Listing of Files"));
    QStringList keys = GenericShellHost::keys();
    keys.removeAll(QStringLiteral("hex2"));
    // The form reads its pictures through this host pointer, so the shortened list is swapped in
    // for the one call and the full one put back straight after it.
    ImageList* kept = env.host.QiconImages24;
    env.host.QiconImages24 = GenericShellHost::iconList(env.dir, 24, keys, &env.host);
    // The answer has to be queued before setTreeViewMenus, which raises the box while it runs. The
    // later check that no answer is left unused proves that the box did appear.
    TestEnv::answer(QStringLiteral("Element not found"), QStringLiteral("Ignore"));
    w.setTreeViewMenus(text, QString(), 1);
    env.host.QiconImages24 = kept;
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    int hex = -1;
    for (int i : w.QBarButton.indices())
        if (w.QBarButton(i)->Caption() == QLatin1String("View Hex Dump")) hex = i;
    // Also stops the test when the loop found nothing and left -1, before hex is used to reach the
    // neighbouring buttons.
    ASSERT_GT(hex, 23);
    EXPECT_EQ(ProcessContext::trace()->KeyValues(), QStringLiteral("localBtnCounter=%1").arg(hex));
    EXPECT_EQ(ProcessContext::trace()->location(), 20);
    // The button before the failing one serves as the reference, so the check holds whatever
    // number of tools precede it. For notes.txt it is the sixth, at 600 + 5 * 400 = 2600, which
    // puts the hex button at 3000 and the next at 3400.
    const QRect before = twipsOf(w.QBarButton(hex - 1));
    EXPECT_EQ(twipsOf(w.QBarButton(hex)), QRect(100, before.top() + 400, 2160, 400));
    // The window is not shown in this test, so isVisible() would be false for any child.
    // isVisibleTo asks whether the button would appear if its panel did.
    EXPECT_TRUE(w.QBarButton(hex)->isVisibleTo(w.QOutlookContainer(5)));
    EXPECT_EQ(w.QBarButton(hex + 1)->Caption(), QStringLiteral("View File with QuikView Plus"));
    EXPECT_EQ(twipsOf(w.QBarButton(hex + 1)).top(), before.top() + 800);
    EXPECT_EQ(captions(w).mid(captions(w).indexOf(QStringLiteral("Delete Selected File(s)"))), kListGroup);
}

// Runs three selections on one form in sequence, and the order counts: the last call expects File
// Tools to be open because the second one opened it.
TEST(GenericShellFileTools, OpenPanelFollowsTheSelectedRows) {
    GenericShellDesktop desk;
    const QString text = desk.write("notes.txt", "Some notes\r\n");
    GenericShellEnv env;
    frmGeneric w;
    w.Tag(QStringLiteral("Listing of Files"));
    w.SetFormMenu();
    GridView* g = w.Grid(0);
    g->Rows(5);
    g->Cols(2);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto open = [&](const char* key) { return w.QShortcutBar->Group(QString::fromLatin1(key))->isOpen(); };
    // Selects rows 1 and 2 over both columns. The grid's selection and the count passed to
    // setTreeViewMenus are set separately and are kept in agreement at each step.
    g->Select(1, 0, 2, 1);
    w.setTreeViewMenus(text, QString(), 2);
    EXPECT_TRUE(open("GENLISTFUNCTIONS"));
    g->Select(1, 0, 1, 1);
    w.setTreeViewMenus(text, QString(), 1);
    EXPECT_TRUE(open("GENFILETOOLS"));
    // No row: nothing opens while File Tools is already the open one.
    g->clearSelection();
    w.setTreeViewMenus(text, QString(), 0);
    EXPECT_TRUE(open("GENFILETOOLS"));
}

// The open File Tools panel fills the bar's page of a tall window; in a low one its page
// scrolls, so the last button can still be brought into sight and clicked.
TEST(GenericShellFileTools, PanelFollowsTheWindowHeight) {
    GenericShellDesktop desk;
    const QString text = desk.write("notes.txt", "Some notes\r\n");
    GenericShellEnv env;
    frmGeneric w;
    w.Tag(QStringLiteral("Listing of Files"));
    w.Caption(QStringLiteral("Listing of Files"));
    w.resize(800, 700);
    w.DesignForm(QStringLiteral("Listing of Files"));
    w.show();
    // The page's height and the scroll bar's visibility are meaningful only once the window is
    // really on screen, so the test waits for that before it fills the panel.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.setTreeViewMenus(text, QString(), 1);
    ShortcutGroup* tools = w.QShortcutBar->Group(QStringLiteral("GENFILETOOLS"));
    ASSERT_TRUE(tools && tools->isOpen());
    QWidget* panel = tools->Panel();
    // A QScrollArea puts its content inside a viewport widget, so the scroll area is the panel's
    // grandparent. The cast gives null if the panel is hosted in another way, and the assertion
    // then ends the test.
    auto* page = qobject_cast<QScrollArea*>(panel->parentWidget()->parentWidget());
    ASSERT_TRUE(page);
    // Chosen by position and limited to this panel, since the buttons with the highest indices
    // belong to the list group.
    const PowerButton* last = nullptr;  // the lowest button of the File Tools panel
    for (int i : w.QBarButton.indices())
        if (const PowerButton* b = w.QBarButton.at(i); b->parentWidget() == panel && (!last || b->y() > last->y())) last = b;
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Caption(), QStringLiteral("View File with QuikView Plus"));

    QApplication::processEvents();
    EXPECT_GE(panel->height(), page->viewport()->height()) << "the panel ends where its page does";
    EXPECT_FALSE(page->verticalScrollBar()->isVisible());

    w.resize(800, 300);
    // The resize reaches the nested layouts through events, so the condition is polled. It also
    // establishes that the last button really is cut off, without which the scrolling check would
    // prove nothing.
    QTRY_VERIFY(page->viewport()->height() < last->geometry().bottom());
    QTRY_VERIFY(page->verticalScrollBar()->isVisible());
    page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
    QApplication::processEvents();
    // The button's place as seen through the viewport after scrolling, so the scroll offset is
    // already taken into account.
    const QRect shown(last->mapTo(page->viewport(), QPoint(0, 0)), last->size());
    // Tests a strip one pixel wide over the button's full height: top and bottom must both be in
    // sight, while a button wider than the page does not fail the check.
    EXPECT_TRUE(page->viewport()->rect().contains(QRect(shown.left(), shown.top(), 1, shown.height())))
        << shown.top() << " " << shown.bottom() << " " << page->viewport()->height();
}

// A picture of the window for a look by eye: only when KAVRIX_GENERIC_PNG names the file.
TEST(GenericShellFileTools, PictureOfAListingWindow) {
    const QString target = qEnvironmentVariable("KAVRIX_GENERIC_PNG");
    if (target.isEmpty()) GTEST_SKIP() << "KAVRIX_GENERIC_PNG not set";
    GenericShellDesktop desk;
    const QString text = desk.write("notes.txt", "Some notes\r\n");
    GenericShellEnv env;
    // The program's own icons where the resources hold them.
    for (const auto& [list, size] : {std::pair{env.host.QiconImages16, 16}, std::pair{env.host.QiconImages24, 24}}) {
        // A trial list loads the resource first. The host's list is recreated only if that
        // succeeds, so without the resource the fixture's pictures stay in use.
        ImageList fresh;
        fresh.IconSizeX(size);
        fresh.IconSizeY(size);
        if (fresh.AddFromFile(QStringLiteral(":/custom/ICONS%1.png").arg(size))) {
            list->Create();
            list->AddFromFile(QStringLiteral(":/custom/ICONS%1.png").arg(size));
        }
    }
    frmGeneric w;
    w.Tag(QStringLiteral("Listing of Files"));
    w.Caption(QStringLiteral("Listing of Files"));
    w.QlblSelected->Caption(QStringLiteral("Files in the folder"));
    // Adds the menu bar's height, which leaves 600 pixels for the form below it.
    w.resize(800, 600 + w.menuBar()->sizeHint().height());
    w.DesignForm(QStringLiteral("Listing of Files"));
    GridView* g = w.Grid(0);
    g->Rows(1);
    g->Cols(3);
    g->TextMatrix(0, 0, QStringLiteral("#"));
    g->TextMatrix(0, 1, QStringLiteral("File Name"));
    g->TextMatrix(0, 2, QStringLiteral("Size"));
    // The first arg fills both places marked %1 and the second fills %2, so r = 2 gives "2",
    // "notes2.txt" and "2048", separated by tabs to match the three columns.
    for (int r = 1; r <= 3; ++r) g->AddItem(QStringLiteral("%1\tnotes%1.txt\t%2").arg(r).arg(r * 1024));
    g->FixedRows(1);
    w.setTreeViewMenus(text, QString(), 1);
    QCoreApplication::processEvents();
    // grab() renders the form without it being shown. save() takes the image format from the file
    // name's suffix and returns false if it cannot write the file, which fails the test.
    EXPECT_TRUE(w.grab().save(target));
}
