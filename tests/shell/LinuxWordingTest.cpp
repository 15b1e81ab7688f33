// Captions and messages that would name a Windows facility the program does not use here show
// their Linux wording, while the commands behind them keep working under their original text.
#include "panes/FoundFilesFixture.h"
#include "LeftBarFixture.h"
#include "panes/SysInfoFixture.h"
#include "core/StringTable.h"
#include "core/cUtil.h"
#include "panes/sysinfo/cRegisteredSharedDlls.h"
#include "platform/ArchiveMaker.h"
#include "platform/DialogService.h"
#include "support/EnvGuard.h"
#include "support/TestDir.h"
#include "support/widgets/WordingCheck.h"
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QMimeDatabase>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

// The File Tools command, as a menu item and as a bar button of the real window: the Linux
// wording shown, the original command dispatched.
TEST_F(LeftBarTest, QuickViewerCommandShowsItsLinuxWording) {
    TestDir dir;
    // The file that setFileMenu is pointed at below; its .txt row is the one the viewer command is
    // offered for.
    dir.file("m.txt", "plain words of a text\n");
    // A quick viewer installed, so the command is offered.
    QFile::setPermissions(dir.file("bin/sushi", "#!/bin/sh\nexit 0\n"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EnvGuard env;
    // Set before load() and put in front, so that the planted viewer is found first. The rest of
    // PATH stays, so other programs can still be found.
    env.set("PATH", dir.path("bin") + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    load(true);
    home();
    win->currentOperation(Operation::FileFinder);
    win->setFileMenu(false, QStringLiteral(".txt"), dir.path() + QLatin1Char('/'), QStringLiteral("m.txt"), QStringLiteral("t"), 1, false, false);
    const QString command = QStringLiteral("View File with QuikView Plus");
    const QString shown = QStringLiteral("View File with a Quick Viewer");
    // The last of the 24 File Tools items, counted from 0.
    QAction* item = win->Qmenu1g[23];
    ASSERT_TRUE(item->isVisible());
    EXPECT_EQ(item->text(), shown);
    PowerButton* button = nullptr;
    // Searched by the text on its face and only within the File Tools panel, so a button with the
    // same text in another group cannot be taken for it.
    for (int i : win->QBarButton.indices())
        if (win->QBarButton(i)->parentWidget() == win->QOutlookContainer(6) && win->QBarButton(i)->text() == shown) button = win->QBarButton(i);
    ASSERT_TRUE(button) << panelButtons(6).join(QLatin1Char('|')).toStdString();
    // A button keeps two texts: text() is what the user reads, Caption() is the command. Code that
    // compares commands has to use Caption().
    EXPECT_EQ(button->Caption(), command);
    item->trigger();
    // The group is opened and the events are run first, so that the button is laid out and on
    // screen when the mouse click reaches it.
    group("FILEFILETOOLS")->Open();
    QApplication::processEvents();
    QTest::mouseClick(button, Qt::LeftButton);
    // One entry from the menu item and one from the button. Both carry the command text, not the
    // wording shown, or the dispatcher would not know them.
    EXPECT_EQ(rec().received, (QStringList{command, command}));
}

// The printer box no longer points at a Windows facility.
TEST(LinuxWording, PrinterBox) {
    // The service is one object for the whole process. Without clearing it, boxes from earlier
    // tests would count in the size check below.
    DialogService::instance().clearHistory();
    // Set up before the call, so that the box is answered without a user.
    TestEnv::answer(QStringLiteral("There is some problem that prevents printing."), QStringLiteral("OK"));
    cUtil util;
    util.ShowPrinterError(0, QStringLiteral("test"));
    ASSERT_EQ(DialogService::instance().history().size(), 1);
    const QString box = DialogService::instance().history().first();
    EXPECT_TRUE(box.contains(QStringLiteral("You don't have a default printer set in the system's printer settings."))) << box.toStdString();
    EXPECT_FALSE(box.contains(QStringLiteral("Windows"))) << box.toStdString();
}

// The window walk's text check: a Windows term planted in each kind of text a user reads is
// reported; hidden texts, the program's own windows and the names the system gives are not.
TEST(LinuxWording, CheckFindsAPlantedTermInEachKindOfText) {
    using Plant = std::function<void(QWidget&)>;
    // The builders return a function that plants the widget later, in the window of its case. It
    // copies the strings ([=]), because the builder's arguments are gone by then. The window is
    // the parent and deletes the widget with itself.
    auto table = [](const QString& heading, const QString& cell) {
        return [=](QWidget& w) {
            auto* t = new QTableWidget(1, 1, &w);
            t->setHorizontalHeaderLabels({heading});
            t->setItem(0, 0, new QTableWidgetItem(cell));
            w.layout()->addWidget(t);
        };
    };
    // A file-type grid's row: the type's name beside its extensions.
    auto typeRow = [](const QString& type, const QString& extensions) {
        // Two columns, because the check judges a cell together with its neighbour: "Program
        // Files" beside "EXE" is a file type, but beside "1979" it is the Windows folder and is
        // reported.
        return [=](QWidget& w) {
            auto* t = new QTableWidget(1, 2, &w);
            t->setHorizontalHeaderLabels({QStringLiteral("File Type"), QStringLiteral("Extensions")});
            t->setItem(0, 0, new QTableWidgetItem(type));
            t->setItem(0, 1, new QTableWidgetItem(extensions));
            w.layout()->addWidget(t);
        };
    };
    auto label = [](const QString& text, bool shown = true) {
        return [=](QWidget& w) {
            auto* l = new QLabel(text, &w);
            w.layout()->addWidget(l);
            // A widget hidden explicitly stays hidden when its parent is shown, so the hidden
            // caption is still hidden when the window is read.
            l->setVisible(shown);
        };
    };
    auto menu = [](const QString& item, bool shown) {
        return [=](QWidget& w) {
            auto* bar = new QMenuBar(&w);
            // The visibility is set on the item, not on the "Tools" menu, so the hidden case tests
            // a single entry in a menu that is itself shown.
            bar->addMenu(QStringLiteral("Tools"))->addAction(item)->setVisible(shown);
            w.layout()->setMenuBar(bar);
        };
    };
    // Each text that must be reported has near relatives that must not be: "Windows" as a system
    // against "Information Windows", or "DLLs" in a menu item against "DLL OCX" in a list of
    // extensions. A change to the check's rules has to keep both sides.
    const struct {
        const char* what;
        Plant plant;
        const char* term;  // nullptr: nothing to report
    } cases[] = {
        {"caption", label(QStringLiteral("Empty the Recycle Bin")), "Recycle Bin"},
        {"rich caption", label(QStringLiteral("<b>Before Windows 2000</b>, files...")), "Windows"},
        {"button", [](QWidget& w) { w.layout()->addWidget(new QPushButton(QStringLiteral("Open &My Documents"), &w)); }, "My Documents"},
        {"tab", [](QWidget& w) {
             auto* t = new QTabBar(&w);
             t->addTab(QStringLiteral("Folders"));
             t->addTab(QStringLiteral("Search NTFS"));
             w.layout()->addWidget(t);
         }, "NTFS"},
        {"tool tip", [](QWidget& w) {
             auto* b = new QPushButton(QStringLiteral("Go"), &w);
             b->setToolTip(QStringLiteral("Reads the system registry"));
             w.layout()->addWidget(b);
         }, "registry"},
        {"grid heading", table(QStringLiteral("NT Owner"), QStringLiteral("alice")), "NT Owner"},
        {"grid cell", table(QStringLiteral("Folder"), QStringLiteral("Installed in Program Files")), "Program Files"},
        {"archive folder", table(QStringLiteral("Folder"), QStringLiteral("/home/a/py.zip\\  [docs]")), ".zip\\"},
        {"menu item", menu(QStringLiteral("Identify Registered Shared DLLs"), true), "DLLs"},
        {"hidden menu item", menu(QStringLiteral("Identify Registered Shared DLLs"), false), nullptr},
        {"hidden caption", label(QStringLiteral("Empty the Recycle Bin"), false), nullptr},
        {"the program's windows", label(QStringLiteral("Information Windows")), nullptr},
        {"a type name of the MIME database",
         table(QStringLiteral("Type"), QMimeDatabase().mimeTypeForName(QStringLiteral("image/vnd.microsoft.icon")).comment()), nullptr},
        {"a list of extensions", table(QStringLiteral("Extensions"), QStringLiteral("DLL OCX")), nullptr},
        {"a file type beside its extension", typeRow(QStringLiteral("Program Files"), QStringLiteral("EXE")), nullptr},
        {"the folder beside a number", typeRow(QStringLiteral("Program Files"), QStringLiteral("1979")), "Program Files"},
        {"Linux wording", label(QStringLiteral("Files in the Trash and in /usr/lib")), nullptr},
    };
    for (const auto& c : cases) {
        // A new window for each case, so that no text planted earlier can be reported again.
        QWidget w;
        w.setWindowTitle(QStringLiteral("Planted"));
        // The layout installs itself on the window, which then owns it. It has to be there before
        // the plant runs, because the plants add their widgets through w.layout().
        new QVBoxLayout(&w);
        c.plant(w);
        // Shown before it is read, since hidden texts are not reported and an unshown window would
        // make every case look free of Windows terms.
        w.show();
        QApplication::processEvents();
        const QStringList found = WordingCheck::offences(&w, QStringLiteral("planted"));
        if (!c.term) {
            EXPECT_TRUE(found.isEmpty()) << c.what << ": " << found.join(QLatin1Char('\n')).toStdString();
            continue;
        }
        const QString named = QStringLiteral("names \"") + QString::fromLatin1(c.term) + QLatin1Char('"');
        // Counts only the reports that name this term, and there must be exactly one: none means
        // the text was missed, two that it was read twice. Reports of other terms do not fail the
        // case.
        EXPECT_EQ(found.filter(named).size(), 1) << c.what << ": " << found.join(QLatin1Char('\n')).toStdString();
    }
    // A window title and a box's text are read too.
    QWidget titled;
    // No child widgets here, so the single report can only come from the title.
    titled.setWindowTitle(QStringLiteral("Mapped Drive Display"));
    titled.show();
    EXPECT_EQ(WordingCheck::offences(&titled, QStringLiteral("titled")).size(), 1);
    // Marks the end of the history so far, so that only the box raised below is read. The check
    // moves the mark on to the new end, as the last line of the test shows, and a second call
    // would not report the same box again.
    qsizetype seen = DialogService::instance().history().size();
    TestEnv::answer(QStringLiteral("Windows File Protection"), QStringLiteral("OK"));
    DialogService::instance().msgBox(QStringLiteral("Windows File Protection is on."), Vb::vbOKOnly, QStringLiteral("Kavrix 4"));
    const QStringList boxes = WordingCheck::boxes(QStringLiteral("box"), seen);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().contains(QStringLiteral("Windows File Protection is on."))) << boxes.first().toStdString();
    EXPECT_EQ(seen, DialogService::instance().history().size());
}

// The found files with file owners and archive members: the owner column shows its Linux heading
// and keeps its column format; a member's folder reads as a path into its archive, while the
// commands read the cell in the record's form.
TEST_F(FoundFilesPaneTest, OwnerHeadingAndArchiveFoldersShowTheirLinuxWording) {
    // Switched on before the search, so that the results are built with the owner column.
    sessionOptions().showNTOwnership(true);
    dir.file("searched/plain.txt", "plain");
    // One member in a folder and one at the top, because the two give differently formed folder
    // cells.
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("searched/pack.zip"), {{"docs/in.txt", "inside"}, {"top.txt", "top"}}));
    ASSERT_TRUE(search(2, [](const SelectOpsControls& c) {
        // These choices make the search look into archives; without them in.txt and top.txt would
        // have no rows.
        c.optZipSearch[1]->click();
        for (size_t i = 0; i < 3; ++i) c.chkCompressed[i]->setChecked(true);
    }));
    GridView* grid = win->Grid(1);
    const QStringList headers = headersOf(*grid);
    // Looked up under the key "NT Owner": the grid's own headings keep that text, and only the
    // model hands out "File Owner" for display. The width of 1300 shows that the column format
    // still finds its column by the key.
    const int owner = headers.indexOf(QStringLiteral("NT Owner"));
    const int folder = headers.indexOf(QStringLiteral("Folder Path"));
    ASSERT_GE(owner, 0) << headers.join(QLatin1Char('|')).toStdString();
    ASSERT_GE(folder, 0);
    EXPECT_EQ(grid->model()->headerData(owner, Qt::Horizontal).toString(), QStringLiteral("File Owner"));
    EXPECT_EQ(grid->ColWidth(owner), 1300);
    auto rowOf = [&](const QString& name) {
        // Starts at 1 because row 0 holds the headings. A missing name gives -1, which the check
        // for a row above 0 catches before the row is used.
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 1) == name) return r;
        return -1;
    };
    // The model has no heading row, so grid row 1 is model row 0.
    auto shown = [&](int row, int col) { return grid->model()->data(grid->model()->index(row - 1, col)).toString(); };
    const QString archive = dir.path("searched/pack.zip");
    const struct {
        const char* name;
        QString cell;
        QString shown;
    } rows[] = {
        {"in.txt", archive + QStringLiteral("\\  [docs]"), archive + QStringLiteral("/docs/")},
        {"top.txt", archive + QStringLiteral("\\"), archive + QLatin1Char('/')},
        {"plain.txt", dir.path("searched/"), dir.path("searched/")},
    };
    for (const auto& r : rows) {
        const int row = rowOf(QString::fromLatin1(r.name));
        ASSERT_GT(row, 0) << r.name;
        EXPECT_EQ(grid->TextMatrix(row, folder).toStdString(), r.cell.toStdString());
        EXPECT_EQ(shown(row, folder).toStdString(), r.shown.toStdString());
    }
    // Compared with what the system reports for the file, as the account that runs the tests
    // differs from machine to machine.
    EXPECT_EQ(shown(rowOf(QStringLiteral("plain.txt")), owner), cCommon::GetNTFileOwner(dir.path("searched/plain.txt")));
    EXPECT_TRUE(WordingCheck::offences(win.get(), QStringLiteral("results")).isEmpty());
    // The folder view of the same rows.
    win->menuProcess(QStringLiteral("View Files by Folder"));
    QApplication::processEvents();
    QStringList seen;
    // The folder view is looked for among the other visible top-level windows; the main window was
    // checked before.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != win.get() && w->isVisible()) seen << WordingCheck::offences(w, w->windowTitle());
    EXPECT_TRUE(seen.isEmpty()) << seen.join(QLatin1Char('\n')).toStdString();
}

// The criteria panel's owner tabs: the file-owner tab under its Linux caption opens its page, and
// the NetWare page says this system has no client and takes no names.
TEST_F(FoundFilesPaneTest, OwnerTabsShowWhatThisSystemOffers) {
    // Set before the panel is opened, so that its tabs are made with the owner search switched on.
    sessionOptions().showNTOwnership(true);
    win->allowNoMenuClick(false);
    win->menuProcess(QStringLiteral("File Finder"));
    auto* panel = dynamic_cast<cSelectOps*>(win->cSelectOps.get());
    ASSERT_TRUE(panel);
    const SelectOpsControls& c = panel->controls();
    QTabBar* strip = c.tabCriteria;
    QStringList tabs;
    for (int t = 0; t < strip->count(); ++t) tabs << strip->tabText(t);
    EXPECT_FALSE(tabs.contains(QStringLiteral("Search NTFS")));
    // Clicks the tab as a user would, at the middle of its place in the strip. ASSERT_GE leaves
    // only this lambda when the caption is missing, so the checks after the call still run and
    // fail in their turn.
    auto click = [&](const QString& caption) {
        const int t = tabs.indexOf(caption);
        ASSERT_GE(t, 0) << caption.toStdString() << " in " << tabs.join(QLatin1Char('|')).toStdString();
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(t).center());
        QApplication::processEvents();
    };
    click(QStringLiteral("Search Owner"));
    EXPECT_TRUE(c.picPage[9]->isVisible());
    EXPECT_EQ(c.lblPageHeading[9]->text(), QStringLiteral("File owner - find files by the account that owns them"));
    for (const auto& box : c.txtNtfsOwner) EXPECT_TRUE(box->isEnabled());

    click(QStringLiteral("Search Novell"));
    EXPECT_TRUE(c.picPage[3]->isVisible());
    // Found by its object name, so the wording can change without breaking the lookup; a missing
    // label gives null and stops the test.
    auto* note = c.picNetware->findChild<QLabel*>(QStringLiteral("lblNoNetWareClient"));
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("This system has no NetWare client"))) << note->text().toStdString();
    // The boxes stay on the page but take no input, in contrast to those of the owner page, which
    // are all enabled.
    for (const auto& box : c.txtNetwareOwner) EXPECT_FALSE(box->isEnabled());
    EXPECT_TRUE(WordingCheck::offences(win.get(), QStringLiteral("criteria")).isEmpty());
}

// The shared-libraries command under its Linux caption, clicked in the menu, opens its display,
// whose heading shows the Linux wording and keeps its key.
TEST_F(SysInfoTest, SharedLibrariesUnderTheirLinuxCaption) {
    // A linker cache with one library, planted before the command runs, so that the result does
    // not depend on the libraries of the machine.
    root.file("etc/ld.so.cache", SysInfoFixture::cacheImage({"/usr/lib/libz.so.1"}));
    QAction* item = nullptr;
    // Searched by the wording on screen, which also proves that the menu shows it.
    for (QAction* a : win->findChildren<QAction*>())
        if (a->text() == QLatin1String("Identify Shared Libraries")) item = a;
    ASSERT_TRUE(item);
    item->trigger();
    // The display is waited for, not expected at once, when trigger() returns.
    ASSERT_TRUE(waitFor([&] { return win->cRegisteredSharedDlls != nullptr; }));
    EXPECT_EQ(win->LabelCtl(1)->text(), QStringLiteral("Shared Libraries (Linker Cache)"));
    // The heading cell still holds the key; the line below reads the same heading through the
    // model, where it is turned into the Linux wording.
    EXPECT_EQ(grid().TextMatrix(0, 0), QStringLiteral("Registered Shared DLLs"));
    EXPECT_EQ(grid().model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Shared Libraries"));
    EXPECT_TRUE(WordingCheck::offences(win.get(), QStringLiteral("shared libraries")).isEmpty());
}
