#include "support/GenericCommandsFixture.h"
#include "core/EntryText.h"
#include "files/formats/CFontPreview.h"
#include "support/SfntBuilder.h"
#include "support/WaitFor.h"
#include "support/LayoutCheck.h"
#include "support/widgets/Trigger.h"
#include "ui/Forms.h"
#include "ui/controls/Twips.h"
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QPalette>
#include <QFontDatabase>

namespace GenericCommandsLayoutTestParts {

GenericShellWindow* designedAs(const QString& mode, const std::function<void(GenericShellWindow&)>& before = {}) {
    auto* w = new GenericShellWindow;
    w->Tag(mode);
    w->Caption(mode);
    w->noShowMe(true);
    if (before) before(*w);
    w->DesignForm(mode);
    return w;
}

QStringList column(const GridView* g, int col) {
    QStringList cells;
    for (int r = 1; r < g->Rows(); ++r) cells << g->TextMatrix(r, col);
    return cells;
}

// DejaVu Sans under a family name of the same length that no system has.
QByteArray renamedDejaVu(const QString& family, const QString& file = QStringLiteral("DejaVuSans.ttf")) {
    QFile f(QStringLiteral("/usr/share/fonts/truetype/dejavu/") + file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = f.readAll();
    bytes.replace("DejaVu Sans", family.toLatin1());
    bytes.replace(SfntBuilder::utf16be(QStringLiteral("DejaVu Sans")), SfntBuilder::utf16be(family));
    return bytes;
}

int inkCount(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0 && qGray(image.pixel(x, y)) < 128) ++n;
    return n;
}

bool anyInk(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0 && qGray(image.pixel(x, y)) < 128) return true;
    return false;
}

}  // namespace GenericCommandsLayoutTestParts
using namespace GenericCommandsLayoutTestParts;

// A special folder of three files and a sub-folder: the tree starts at the trimmed folder, the
// grid lists the files (ninth column hidden), the banner counts them; a delete of the selected
// row relists the folder with the row marked.
TEST(GenericCommandsLayout, SpecialFolderFilesCountAndDelete) {
    GenericCommandsEnv env;
    const QString folder = env.dir.folder("special");
    env.dir.file("special/a.txt", QByteArray(1000, 'a'));
    env.dir.file("special/b.txt", QByteArray(2000, 'b'));
    env.dir.file("special/c.txt", QByteArray(500, 'c'));
    env.dir.file("special/sub/d.txt", "d");
    QPointer<GenericShellWindow> w = designedAs(QStringLiteral("Files in Selected Special Folder"),
                                                [&](GenericShellWindow& g) { g.QlblProgramStatus->Caption(QStringLiteral("  ") + folder + QStringLiteral(" ")); });
    GridView* g = w->Grid(0);
    EXPECT_EQ(w->ex(0)->rootFolder(), folder);
    EXPECT_EQ(column(g, 1), (QStringList{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(g->Cols(), 9);
    EXPECT_TRUE(g->ColHidden(8));
    EXPECT_EQ(w->QlblSelected->Caption(), QStringLiteral("File Count: 3 Size: 3,500 Bytes"));
    EXPECT_EQ(w->frmCurrentFile, folder + QStringLiteral("/a.txt"));

    g->Row(2);
    g->selectRow(1);
    w->genericMenuClick(QStringLiteral("Delete Selected File(s)"));
    EXPECT_EQ(env.entries(), QStringList{folder + QStringLiteral("/b.txt|Files in Selected Special Folder|")});
    EXPECT_EQ(column(g, 1), (QStringList{"a.txt", "Deleted: b.txt", "c.txt"}));
    EXPECT_EQ(QFileInfo(folder + QStringLiteral("/b.txt")).size(), 2000);

    // A sub-folder picked in the tree lists its own files.
    ASSERT_TRUE(w->ex(0)->selectFolder(folder + QStringLiteral("/sub")));
    EXPECT_EQ(column(g, 1), QStringList{QStringLiteral("d.txt")});
    EXPECT_EQ(w->QlblSelected->Caption(), QStringLiteral("File Count: 1 Size: 1 Bytes"));
    EXPECT_EQ(w->frmCurrentFile, folder + QStringLiteral("/sub/d.txt"));
    g->selectRow(0);
    w->genericMenuClick(QStringLiteral("Delete Selected File(s)"));
    EXPECT_EQ(column(g, 1), QStringList{QStringLiteral("Deleted: d.txt")});
    // Picked again, the pending file is current by its own name.
    ASSERT_TRUE(w->ex(0)->selectFolder(folder));
    ASSERT_TRUE(w->ex(0)->selectFolder(folder + QStringLiteral("/sub")));
    EXPECT_EQ(column(g, 1), QStringList{QStringLiteral("Deleted: d.txt")});
    EXPECT_EQ(w->frmCurrentFile, folder + QStringLiteral("/sub/d.txt"));
    delete w.data();

    // An empty folder: nothing counted, the folder itself current.
    const QString empty = env.dir.folder("empty");
    w = designedAs(QStringLiteral("Files in Selected Special Folder"), [&](GenericShellWindow& g2) { g2.QlblProgramStatus->Caption(empty); });
    EXPECT_EQ(w->QlblSelected->Caption(), QStringLiteral("File Count: 0 Size: 0 Bytes"));
    EXPECT_EQ(w->frmCurrentFile, empty);
    delete w.data();
}

// The banner counts the listed files with thousands separators; a folder without files shows 0 and 0.
TEST(GenericCommandsLayout, SpecialFolderBannerCounts) {
    GenericCommandsEnv env;
    const QString many = env.dir.folder("many");
    for (int i = 0; i < 1234; ++i) env.dir.file(QStringLiteral("many/f%1.txt").arg(i, 4, 10, QLatin1Char('0')), "x");
    const QString none = env.dir.folder("none");
    env.dir.folder("none/sub");
    for (const auto& [folder, banner] : {std::pair{many, "File Count: 1,234 Size: 1,234 Bytes"}, std::pair{none, "File Count: 0 Size: 0 Bytes"}}) {
        QPointer<GenericShellWindow> w = designedAs(QStringLiteral("Files in Selected Special Folder"),
                                                    [&](GenericShellWindow& g) { g.QlblProgramStatus->Caption(folder); });
        EXPECT_EQ(w->QlblSelected->Caption(), QString::fromLatin1(banner));
        delete w.data();
    }
}

// The split bar of the special folder view dragged by the mouse: the ghost follows, the release
// gives the tree the width up to it and the file grid the rest, and the file grid takes the keys.
TEST(GenericCommandsLayout, SpecialFolderSplitBarDraggedByTheMouse) {
    GenericCommandsEnv env;
    const QString folder = env.dir.folder("split");
    env.dir.file("split/a.txt", "a");
    QPointer<GenericShellWindow> w = designedAs(QStringLiteral("Files in Selected Special Folder"),
                                                [&](GenericShellWindow& g) { g.QlblProgramStatus->Caption(folder); });
    w->resize(900, 600);
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QPushButton* bar = w->QSplitBar;
    ASSERT_EQ(twipsOf(bar).left(), 2500);
    const QPoint at(bar->width() / 2, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, at);
    EXPECT_FALSE(w->QDragLine->isHidden());
    // The ghost stands where the mouse is: the bar's left plus the mouse's place on the bar.
    const QPoint to = at + QPoint(twipsToPixels(1500), 0);
    QTest::mouseMove(bar, to);
    const int ghost = twipsOf(w->QDragLine).left();
    EXPECT_EQ(ghost, 2500 + pixelsToTwips(to.x()));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
    EXPECT_TRUE(w->QDragLine->isHidden());
    EXPECT_EQ(twipsOf(bar).left(), ghost);
    EXPECT_EQ(twipsOf(w->ex(0)).width(), ghost);
    EXPECT_EQ(twipsOf(w->Grid(0)).left(), ghost + 90);
    EXPECT_EQ(QApplication::focusWidget(), w->Grid(0));
    delete w.data();
}

// A font the system lacks: its ten name rows, seven samples drawn with it (registered only while
// the layout is built); a file that is no font: the rows with empty values and no samples.
TEST(GenericCommandsLayout, FontDisplayOfAFontAndANonFont) {
    GenericCommandsEnv env;
    const QString family = QStringLiteral("KavrixGen28");  // as long as "DejaVu Sans"
    const QByteArray bytes = renamedDejaVu(family);
    if (bytes.isEmpty()) GTEST_SKIP() << "DejaVu Sans is not installed";
    const QString font = env.dir.file("fonts/gen.ttf", bytes);
    const QString text = env.dir.file("fonts/not a font.ttf", "plain text");
    struct Case {
        QString file;
        QString face;
        bool samples;
    };
    for (const Case& c : {Case{font, family, true}, Case{text, QString(), false}}) {
        QPointer<GenericShellWindow> w = designedAs(QStringLiteral("Font Display"), [&](GenericShellWindow& g) {
            const QFileInfo fi(c.file);
            g.assignedPath = fi.path();
            g.assignedFile = fi.fileName();
        });
        GridView* g = w->Grid(0);
        EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("Category"));
        EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("Font Information"));
        EXPECT_EQ(column(g, 0), (QStringList{"FaceName: ", "Family Name: ", "Sub-family Name: ", "Full Name: ", "Unique Identifier: ",
                                             "Postscript Name: ", "Copyright: ", "Trademark: ", "Version: ", "Installed: "}));
        EXPECT_EQ(g->TextMatrix(1, 1), c.face);
        EXPECT_EQ(g->TextMatrix(2, 1), c.face);
        EXPECT_EQ(g->TextMatrix(10, 1), QStringLiteral("False"));
        // Both columns are fixed ones: the values stand on the fixed cells' colour, as the labels do.
        // The session colours make that colour the grid's background, so it is told apart here.
        EXPECT_EQ(g->FixedCols(), 2);
        g->resize(g->width(), 400);  // the window laid out unshown gave it no height
        QPalette fixedApart = g->palette();
        const QColor fixedColour(0x12, 0x34, 0x56);
        fixedApart.setColor(QPalette::Button, fixedColour);
        g->setPalette(fixedApart);
        QCoreApplication::processEvents();
        const QImage shot = g->viewport()->grab().toImage();
        for (int col : {0, 1}) {
            const QRect cell = g->visualRect(g->model()->index(9, col));
            const int x = std::min(cell.right(), shot.width() - 1) - 3;
            EXPECT_EQ(QColor(shot.pixel(x, cell.center().y())), fixedColour) << col;
        }
        if (c.samples) {
            const QString sample = QStringLiteral(
                "1234567890 Aa Bb Cc Dd Ee Ff Gg Hh Ii Jj Kk Ll Mm Nn Oo Pp Qq Rr Ss Tt Uu Vv Ww Xx Yy Zz "
                "!@#$%^&*()~?<>+|\\=[]{}`,./:;'");
            QStringList lines;
            for (const int size : {8, 10, 12, 14, 18, 24, 36}) lines << sample + QStringLiteral(" ( %1 )").arg(size);
            EXPECT_EQ(w->fontSamples, lines);
        } else {
            EXPECT_TRUE(w->fontSamples.isEmpty());
        }
        EXPECT_EQ(anyInk(w->pic(0)->canvas()), c.samples);
        EXPECT_FALSE(CFontPreview::drawsAs(family));
        delete w.data();
    }
}

// A bold font's samples are drawn bold: the same letters, as the regular face's, take more ink.
TEST(GenericCommandsLayout, FontDisplayDrawsABoldFontBold) {
    GenericCommandsEnv env;
    // One family of two faces; its regular face is installed, so a bold font drawn without its
    // flag would come out regular.
    const QByteArray regular = renamedDejaVu(QStringLiteral("KavrixGen28"));
    const QByteArray bold = renamedDejaVu(QStringLiteral("KavrixGen28"), QStringLiteral("DejaVuSans-Bold.ttf"));
    if (regular.isEmpty() || bold.isEmpty()) GTEST_SKIP() << "DejaVu Sans is not installed";
    const int installed = QFontDatabase::addApplicationFontFromData(regular);
    ASSERT_NE(installed, -1);
    int ink[2] = {0, 0};
    int i = 0;
    for (const QString& file : {env.dir.file("fonts/regular.ttf", regular), env.dir.file("fonts/bold.ttf", bold)}) {
        QPointer<GenericShellWindow> w = designedAs(QStringLiteral("Font Display"), [&](GenericShellWindow& g) {
            const QFileInfo fi(file);
            g.assignedPath = fi.path();
            g.assignedFile = fi.fileName();
        });
        EXPECT_EQ(w->fontSamples.size(), 7);
        ink[i++] = inkCount(w->pic(0)->canvas());
        delete w.data();
    }
    QFontDatabase::removeApplicationFont(installed);
    EXPECT_GT(ink[0], 0);
    EXPECT_GT(ink[1], ink[0] + ink[0] / 10);
}

// The picker as it shows with the left-bar setting off: its lists (two folders give two "YES"
// keys, escapes decoded, a trailing "/" dropped; empty lists none), the left bar 2360 wide with
// its explanation, the two options (the first chosen, its tree shown with its folders ticked)
// and its close button, all still there after a resize; a click on "From Duplicates" brings up
// the other tree, and "Set Marked Folders and Close Form" closes the picker.
TEST(GenericCommandsLayout, PickFoldersShownWithTheLeftBarOff) {
    GenericCommandsEnv env(false);
    const QString a = env.dir.folder("a");
    const QString b = env.dir.folder("b|c");
    struct Case {
        QString all, duplicates;
        QStringList allKeys, duplicateKeys;
    };
    const Case cases[] = {
        {a + QStringLiteral("|") + env.dir.path() + QStringLiteral("/b%7Cc/|"), QString(), {a, b}, {}},
        {QString(), QString(), {}, {}},
        {QString(), a + QStringLiteral("|"), {}, {a}},
    };
    for (const Case& c : cases) {
        env.options.ExcludeFoldersAll(c.all);
        env.options.ExcludeFoldersDuplicates(c.duplicates);
        // Made as the options panel makes it, and shown by its layout's end.
        QPointer<frmGeneric> w = genericCommandsPicker();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        QStringList allKeys;
        for (const QString& k : w->folderMarksAll.keys()) {
            allKeys << k;
            EXPECT_EQ(w->folderMarksAll.value(k), QStringLiteral("YES"));
        }
        QStringList dupKeys;
        for (const QString& k : w->folderMarksDuplicates.keys()) dupKeys << k;
        EXPECT_EQ(genericCommandsText(allKeys), genericCommandsText(c.allKeys));
        EXPECT_EQ(genericCommandsText(dupKeys), genericCommandsText(c.duplicateKeys));
        EXPECT_EQ(genericCommandsText(w->ex(0)->checkedFolders()), genericCommandsText(c.allKeys));
        for (const QSize size : {QSize(), w->size() + QSize(120, 80)}) {
            if (size.isValid()) w->resize(size);
            QApplication::processEvents();
            EXPECT_TRUE(w->QShortcutBar->isVisible());
            EXPECT_EQ(twipsOf(w->QShortcutBar).width(), 2360);
            EXPECT_TRUE(w->Label(0)->isVisible());
            EXPECT_EQ(w->Label(0)->Caption(), QStringLiteral("Select Search Type Option to Show Existing Settings"));
            EXPECT_TRUE(w->Opt(0)->isVisible());
            EXPECT_EQ(w->Opt(0)->text(), QStringLiteral("All Searches"));
            EXPECT_TRUE(w->Opt(0)->isChecked());
            EXPECT_TRUE(w->Opt(1)->isVisible());
            EXPECT_EQ(w->Opt(1)->text(), QStringLiteral("From Duplicates"));
            EXPECT_LT(w->Opt(0)->y(), w->Opt(1)->y());
            // In the Select Folders panel's box: the explanation at 50, 50 across the box less 100,
            // "All Searches" 90 below it, "From Duplicates" 100 below that.
            PictureBox* box = w->pic(175);
            EXPECT_TRUE(box->isVisible());
            for (QWidget* c : {static_cast<QWidget*>(w->Label(0)), static_cast<QWidget*>(w->Opt(0)), static_cast<QWidget*>(w->Opt(1))})
                EXPECT_EQ(c->parentWidget(), box);
            const QRect label = twipsOf(w->Label(0));
            const QRect all = twipsOf(w->Opt(0));
            const QRect dup = twipsOf(w->Opt(1));
            EXPECT_EQ(label.topLeft(), QPoint(50, 50));
            EXPECT_NEAR(label.width(), pixelsToTwips(box->innerSize().width()) - 100, 15);
            EXPECT_NEAR(all.top() - (label.top() + label.height()), 90, 15);
            EXPECT_NEAR(dup.top() - (all.top() + all.height()), 100, 15);
            EXPECT_NEAR(all.left(), 100, 15);
            EXPECT_NEAR(dup.left(), 100, 15);
            // Our fonts wrap longer: the box still holds both options whole, it lies over no
            // button, and the panel still holds its close button whole below its notes.
            EXPECT_TRUE(box->contentsRect().contains(w->Opt(1)->geometry()));
            QWidget* panel = box->parentWidget();
            for (QObject* o : panel->children())
                if (auto* c = qobject_cast<QWidget*>(o); c && c->isVisible())
                    EXPECT_LE(c->geometry().bottom(), panel->height() - 1) << c->objectName().toStdString();
            for (const QString& offence : LayoutCheck::offences(w, QStringLiteral("picker")))
                EXPECT_FALSE(offence.contains(QLatin1String("QBarButton")) || offence.contains(QLatin1String("pic(175)")) ||
                             offence.contains(QLatin1String("Label(175)")) || offence.contains(QLatin1String("Opt(")))
                    << offence.toStdString();
            EXPECT_TRUE(w->ex(0)->isVisible());
            EXPECT_FALSE(w->ex(1)->isVisible());
        }
        QTest::mouseClick(w->Opt(1), Qt::LeftButton, {}, QPoint(6, w->Opt(1)->height() / 2));
        EXPECT_TRUE(w->ex(1)->isVisible());
        EXPECT_FALSE(w->ex(0)->isVisible());
        EXPECT_EQ(genericCommandsText(w->ex(1)->checkedFolders()), genericCommandsText(c.duplicateKeys));
        ASSERT_TRUE(press(*w, QStringLiteral("Set Marked Folders and Close Form")));
        EXPECT_TRUE(waitFor([&] { return w.isNull(); }));
    }
}

// The picker's ticks go to the list of the chosen option, one entry for the folder ticked (not
// the sub-folders the tree repaints); the close writes each touched list back with its escapes,
// "/var/cache/" and "/var/cache" being one folder, leaves an untouched empty list alone and tells
// the main window once.
TEST(GenericListsPicker, TicksOptionsAndTheStore) {
    GenericCommandsEnv env;
    const QString cache = env.dir.folder("var/cache");
    env.dir.folder("var/cache/apt");
    const QString odd = env.dir.folder("var/a|b");
    struct Case {
        const char* what;
        QString all, duplicates;
        std::function<void(frmGeneric&)> act;
        QString allAfter, duplicatesAfter;
    };
    const Case cases[] = {
        {"tick under All Searches", QString(), QString(),
         [&](frmGeneric& w) { w.EX_OnNodeCheck(0, odd, true); w.EX_OnNodeCheck(0, odd + "/sub", true); },
         EntryText::escape(odd) + "|", QString()},
        {"a trailing slash is the same folder; unticked it goes", cache + "/|", QString(),
         [&](frmGeneric& w) { w.EX_OnNodeCheck(0, cache, false); }, QString(), QString()},
        {"From Duplicates: only that list changes", cache + "|", QString(),
         [&](frmGeneric& w) { w.Opt(1)->setChecked(true); w.EX_OnNodeCheck(1, cache, true); }, cache + "|", cache + "|"},
        {"blank keys and all NO", QString(" |"), QString(),
         [&](frmGeneric& w) { w.EX_OnNodeCheck(0, cache, true); w.EX_OnNodeCheck(0, cache, false); }, QString(), QString()},
    };
    for (const Case& c : cases) {
        env.options.ExcludeFoldersAll(c.all);
        env.options.ExcludeFoldersDuplicates(c.duplicates);
        env.main.calls.clear();
        QPointer<frmGeneric> w = new frmGeneric;
        w->Tag(QStringLiteral("PickFolders"));
        w->Caption(QStringLiteral("PickFolders"));
        w->noShowMe(true);
        w->DesignForm(QStringLiteral("PickFolders"));
        c.act(*w);
        w->Unload();
        EXPECT_EQ(env.options.ExcludeFoldersAll().toStdString(), c.allAfter.toStdString()) << c.what;
        EXPECT_EQ(env.options.ExcludeFoldersDuplicates().toStdString(), c.duplicatesAfter.toStdString()) << c.what;
        EXPECT_EQ(env.main.calls, QStringList{QStringLiteral("exclusionsSet:1")}) << c.what;
        EXPECT_TRUE(waitFor([&] { return w.isNull(); }));
    }
}

// Option 0 shows its tree with its existing folders ticked; a folder that is gone is passed over
// without a message and keeps its entry.
TEST(GenericListsPicker, OptionsShowTheirTreeTicked) {
    GenericCommandsEnv env;
    const QString a = env.dir.folder("a");
    const QString gone = env.dir.path("gone");
    env.options.ExcludeFoldersAll(a + "|" + gone + "|");
    env.options.ExcludeFoldersDuplicates(QString());
    const QString home = env.dir.folder("home");
    env.options.defaultFolderPath(home);
    QPointer<frmGeneric> w = new frmGeneric;
    w->Tag(QStringLiteral("PickFolders"));
    w->Caption(QStringLiteral("PickFolders"));
    w->noShowMe(true);
    w->DesignForm(QStringLiteral("PickFolders"));
    EXPECT_EQ(w->ex(0)->checkedFolders(), QStringList{a});
    EXPECT_EQ(w->folderMarksAll.value(gone), QStringLiteral("YES"));
    EXPECT_EQ(w->ex(0)->selectedFolder(), home);  // the default folder is picked last
    w->Opt(1)->setChecked(true);
    EXPECT_EQ(w->ex(1)->selectedFolder(), home);
    EXPECT_TRUE(w->ex(1)->isVisibleTo(w->pic(0)));
    EXPECT_FALSE(w->ex(0)->isVisibleTo(w->pic(0)));
    EXPECT_TRUE(w->ex(1)->checkedFolders().isEmpty());
    // A pick only records the folder.
    w->EX_OnAfterNodeSelect(0, a);
    EXPECT_EQ(w->selectedNodePath, a);
    delete w.data();
}
