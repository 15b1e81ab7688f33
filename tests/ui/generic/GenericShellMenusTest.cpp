#include "support/GenericShellFixture.h"
#include "platform/DialogService.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/ShortcutGroup.h"
#include "ui/controls/Twips.h"
#include <QMenu>

namespace GenericShellMenusTestParts {

const char* const kPanelKeys[] = {"GENFUNCTIONS", "GENOPERATIONS", "GENMANAGEMENT", "GENNAVIGATION", "GENIMAGETOOLS",
                                  "GENFILETOOLS", "GENLISTFUNCTIONS", "GENSELFOLDERS", "DELETETOOL", "GENFOLDERDELETE"};

QString shownMenus(const frmGeneric& w) {
    QStringList out;
    for (int i = 0; i < w.QGenericMenu.size(); ++i)
        if (w.QGenericMenu[i]->menuAction()->isVisible()) out << QString::number(i);
    return out.join(QLatin1Char(','));
}

QString shownPanels(const frmGeneric& w) {
    QStringList out;
    for (const char* key : kPanelKeys)
        if (w.QShortcutBar->Group(QString::fromLatin1(key))->Visible()) out << QString::fromLatin1(key);
    return out.join(QLatin1Char(','));
}

QString openPanel(const frmGeneric& w) {
    for (const char* key : kPanelKeys)
        if (w.QShortcutBar->Group(QString::fromLatin1(key))->Visible() && w.QShortcutBar->Group(QString::fromLatin1(key))->isOpen())
            return QString::fromLatin1(key);
    return QString();
}

QImage pictureOf(const QAction* a) { return a->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_RGB32); }

}  // namespace GenericShellMenusTestParts
using namespace GenericShellMenusTestParts;

TEST(GenericShellMenus, MenuPlanByModeSettingAndMassDelete) {
    struct Case {
        const char* mode;
        bool setting;
        bool massDelete;
        const char* caption;  // window caption, when it matters
        const char* menus;
        const char* panels;
        const char* open;
        bool bar;
        const char* button;  // CommandCtl(0)'s caption afterwards
        const char* status;  // the status line afterwards
    };
    const char* kStart = "Status Information";  // as designed: no change yet
    const Case cases[] = {
        {"PickFolders", false, false, "", "", "GENSELFOLDERS", "GENSELFOLDERS", true, "OK", kStart},
        {"Duplicate File Analysis and Suggestions", true, false, "", "0,1,9", "GENFUNCTIONS,GENOPERATIONS", "GENOPERATIONS",
         true, "", kStart},
        {"Duplicate File Analysis and Suggestions", false, false, "", "0,1,9", "", "", false, "", kStart},
        {"Files in Selected Special Folder", false, true, "", "0,1,5,6,9", "GENFUNCTIONS,GENFILETOOLS,GENLISTFUNCTIONS",
         "GENFILETOOLS", true, "", kStart},
        {"Files Within Selected Folder", false, true, "", "0,5,6,8,9",
         "GENFUNCTIONS,GENFILETOOLS,GENLISTFUNCTIONS,GENFOLDERDELETE", "GENFOLDERDELETE", true, "Delete Files",
         "  Selected Files  "},
        {"Listing of Files", true, false, "", "0,5,6,9", "GENFUNCTIONS,GENFILETOOLS,GENLISTFUNCTIONS", "GENFILETOOLS", true, "",
         "  Selected Files  "},
        {"Special Grid of Exported Files", true, true, "", "0,5,6,9", "GENFUNCTIONS,GENFILETOOLS,GENLISTFUNCTIONS",
         "GENFILETOOLS", true, "Delete Files", "  Selected Files  "},
        {"Compare", false, true, "", "0,5,6,9", "GENFUNCTIONS,GENFILETOOLS,GENLISTFUNCTIONS", "GENFILETOOLS", true,
         "Delete Files", kStart},
        {"Files that would be deleted on Selected Drive", true, false, "", "0,5,6,9",
         "GENFUNCTIONS,GENFILETOOLS,GENLISTFUNCTIONS", "GENFILETOOLS", true, "", "  List of Files on Selected Drive  "},
        {"Combined List of Duplicate Sets", false, true, "", "0,5,6,7,9",
         "GENFUNCTIONS,GENFILETOOLS,GENLISTFUNCTIONS,DELETETOOL", "DELETETOOL", true, "Delete Files",
         "  List of Files on Selected Drive  "},
        {"Folder View of Selected Files", true, true, "Folder View of Duplicate Files By Folder", "0,5,6,9",
         "GENFUNCTIONS,GENFILETOOLS,GENLISTFUNCTIONS,DELETETOOL", "DELETETOOL", true, "Delete Files", kStart},
        {"Folder View of Selected Files", true, false, "Folder View of Selected Files", "0,5,6,9",
         "GENFUNCTIONS,GENFILETOOLS,GENLISTFUNCTIONS", "GENFILETOOLS", true, "", kStart},
        {"Folder View of Selected Files", false, true, "", "0,5,6,9", "", "", false, "Delete Files", kStart},
        {"Outline View of XML File", true, false, "", "0,1,3,9", "GENFUNCTIONS,GENOPERATIONS,GENNAVIGATION", "GENNAVIGATION",
         true, "", kStart},
        {"Image Display", true, false, "", "0,3,4,9", "GENNAVIGATION,GENIMAGETOOLS", "GENNAVIGATION", true, "", kStart},
        {"Zip File Viewer", true, false, "", "0,1,3,5,9", "GENFUNCTIONS,GENOPERATIONS,GENNAVIGATION,GENFILETOOLS",
         "GENNAVIGATION", true, "", kStart},
        {"Cabinet File Viewer", true, false, "", "0,1,3,9", "GENFUNCTIONS,GENOPERATIONS,GENNAVIGATION", "GENNAVIGATION", true,
         "", kStart},
        {"Hex Dump", true, false, "", "0,1,3,9", "GENFUNCTIONS,GENOPERATIONS,GENNAVIGATION", "GENNAVIGATION", true, "", kStart},
        {"hex dump", true, true, "", "0,1,9", "GENFUNCTIONS,GENOPERATIONS", "GENOPERATIONS", true, "", kStart},
        {"", true, false, "", "0,1,9", "GENFUNCTIONS,GENOPERATIONS", "GENOPERATIONS", true, "", kStart},
        {"Text Display", false, false, "", "0,1,9", "", "", false, "", kStart},
    };
    for (const Case& c : cases) {
        GenericShellEnv env(c.setting);
        frmGeneric w;
        w.Tag(QString::fromLatin1(c.mode));
        if (*c.caption) w.Caption(QString::fromLatin1(c.caption));
        w.AllowMassDelete(c.massDelete);
        w.SetFormMenu();
        const std::string what = std::string(c.mode) + (c.setting ? " on" : " off");
        EXPECT_EQ(shownMenus(w), QString::fromLatin1(c.menus)) << what;
        EXPECT_EQ(shownPanels(w), QString::fromLatin1(c.panels)) << what;
        EXPECT_EQ(openPanel(w), QString::fromLatin1(c.open)) << what;
        EXPECT_EQ(w.barVisible(), c.bar) << what;
        EXPECT_EQ(w.CommandCtl(0)->Caption(), QString::fromLatin1(c.button)) << what;
        EXPECT_EQ(w.QlblProgramStatus->Caption(), QString::fromLatin1(c.status)) << what;
        EXPECT_EQ(w.QShortcutBar->Style(), 14) << what;
        EXPECT_FALSE(w.noScaleCenter) << what;
    }
}

TEST(GenericShellMenus, FurtherEffectsOfTheDeleteListsOutlinesAndAnalysis) {
    GenericShellEnv env;
    {
        frmGeneric w;
        w.Tag(QStringLiteral("Combined List of Duplicate Sets"));
        w.SetFormMenu();
        EXPECT_TRUE(w.QGenericMenuH[0]->isVisible());
        EXPECT_FALSE(w.QGenericMenuH[1]->isVisible());
        EXPECT_TRUE(w.Label(176)->Caption().startsWith(QStringLiteral("Select the Files that you wish to Delete\r\n\r\n")));
        EXPECT_EQ(twipsOf(w.Label(176)).topLeft(), QPoint(100, 600));
        EXPECT_TRUE(w.Label(175)->isHidden());
        EXPECT_EQ(w.QBarButton(w.deleteToolButton)->Caption(), QStringLiteral("Delete All Files"));
        const QRect note = twipsOf(w.Label(176));
        EXPECT_EQ(twipsOf(w.QBarButton(13)).top(), note.top() + note.height() + 130);
    }
    {
        frmGeneric w;
        w.Tag(QStringLiteral("Folder View of Selected Files"));
        w.Caption(QStringLiteral("Folder View of Duplicate Files By Folder"));
        w.SetFormMenu();
        EXPECT_TRUE(w.QGenericMenuH[1]->isVisible());
        EXPECT_FALSE(w.QGenericMenuH[0]->isVisible());
        EXPECT_FALSE(w.QGenericMenu[7]->menuAction()->isVisible());
    }
    {
        // An outline without previous or next item: no Navigation, Operations open.
        frmGeneric w;
        w.Tag(QStringLiteral("Outline View of INI File"));
        w.TextCtl(0)->setProperty("Tag", QStringLiteral("NO_NAVIGATION"));
        w.SetFormMenu();
        EXPECT_EQ(shownMenus(w), QStringLiteral("0,1,9"));
        EXPECT_EQ(openPanel(w), QStringLiteral("GENOPERATIONS"));
    }
    {
        // Each run of the analysis adds one more Print Analysis button at the same place.
        frmGeneric w;
        w.Tag(QStringLiteral("Duplicate File Analysis and Suggestions"));
        w.SetFormMenu();
        w.SetFormMenu();
        QList<PowerButton*> print;
        for (int i : w.QBarButton.indices())
            if (w.QBarButton(i)->Caption() == QLatin1String("Print Analysis")) print << w.QBarButton(i);
        ASSERT_EQ(print.size(), 2);
        for (PowerButton* b : print) {
            EXPECT_EQ(b->parentWidget(), w.QOutlookContainer(1));
            EXPECT_EQ(twipsOf(b), QRect(100, 600, 2360, 400));
        }
        EXPECT_TRUE(w.QGenericMenuB[8]->isVisible());
        EXPECT_FALSE(w.QGenericMenuB[0]->isVisible());
    }
    {
        // While the program ends the step changes nothing.
        frmGeneric w;
        w.Tag(QStringLiteral("Listing of Files"));
        AppState::exitFlag = true;
        w.SetFormMenu();
        AppState::exitFlag = false;
        EXPECT_EQ(shownMenus(w), QString());
        EXPECT_EQ(w.QShortcutBar->Style(), 0);
    }
}

TEST(GenericShellMenus, TipsOfTheTwoDeleteLists) {
    GenericShellEnv env;
    frmGeneric::noCombinedListTip = true;
    frmGeneric combined;
    combined.Tag(QStringLiteral("Combined List of Duplicate Sets"));
    combined.SetFormMenu();
    EXPECT_TRUE(env.cautions.shown.isEmpty());
    EXPECT_FALSE(frmGeneric::noCombinedListTip);
    combined.SetFormMenu();
    EXPECT_EQ(env.cautions.shown, QStringList{QStringLiteral("BrellumMsg013")});

    env.cautions.shown.clear();
    frmGeneric older;
    older.Tag(QStringLiteral("Older Files that will be Deleted"));
    frmGeneric::noCombinedListTip = true;  // not this list's flag
    older.SetFormMenu();
    older.SetFormMenu();
    EXPECT_EQ(env.cautions.shown, (QStringList{QStringLiteral("BrellumMsg008"), QStringLiteral("BrellumMsg008")}));
    EXPECT_TRUE(frmGeneric::noCombinedListTip);
}

TEST(GenericShellMenus, LeftBarPanelsButtonsAndLabels) {
    for (bool leftMenu : {true, false}) {
        GenericShellEnv env(leftMenu);
        frmGeneric w;
        const int W = leftMenu ? 2160 : 2125;
        auto at = [&](int i) { return twipsOf(w.QBarButton(i)); };
        auto in = [&](int i) { return w.QBarButton(i)->parentWidget(); };
        for (int i = 0; i <= 13; ++i) EXPECT_EQ(at(i).width(), W) << i;
        EXPECT_EQ(at(0), QRect(100, 600, W, 400));
        EXPECT_EQ(at(1).top(), 1000);
        EXPECT_EQ(at(10).top(), 600);
        EXPECT_EQ(at(11).top(), 1000);
        EXPECT_EQ(at(12).top(), 1600);
        EXPECT_EQ(twipsOf(w.Label(177)).top(), 2300);
        EXPECT_EQ(twipsOf(w.pic(175)), QRect(100, 1600, W, 1300));
        const QRect folders = twipsOf(w.Label(175));
        EXPECT_EQ(folders.topLeft(), QPoint(100, 3020));
        EXPECT_EQ(folders.width(), W - 100);
        EXPECT_EQ(at(9).top(), folders.top() + folders.height() + 370);
        const QRect marks = twipsOf(w.Label(176));
        EXPECT_EQ(marks.top(), 600);
        EXPECT_EQ(at(13).top(), marks.top() + marks.height() + 130);
        for (int i : {4, 5, 6}) EXPECT_EQ(in(i), w.QOutlookContainer(4)) << i;
        EXPECT_EQ(w.QOutlookContainer(2)->findChildren<PowerButton*>().size(), 0);
        for (int i = 14; i <= 22; ++i) EXPECT_EQ(in(i), w.QOutlookContainer(0)) << i;
        EXPECT_EQ(w.QBarButton(5)->Caption(), QStringLiteral("Resize Image to Actual Size"));
        EXPECT_EQ(w.resizeButton, 5);
        EXPECT_EQ(w.deleteToolButton, 13);
        EXPECT_TRUE(w.fitImageToWindow);
        EXPECT_TRUE(w.QBarButton(7)->Picture().toImage() ==
                    env.host.QiconImages24->image(env.host.QiconImages24->ItemIndex(QStringLiteral("information")) + 1).toImage());
        for (const char* key : kPanelKeys) EXPECT_FALSE(w.QShortcutBar->Group(QString::fromLatin1(key))->Visible()) << key;
        EXPECT_FALSE(w.barVisible());
    }
}

TEST(GenericShellMenus, EachMenuItemShowsThePictureOfItsKey) {
    GenericShellEnv env;
    frmGeneric w;
    const ImageList& list = *env.host.QiconImages16;
    auto picture = [&](const char* key) {
        return list.image(list.ItemIndex(QString::fromLatin1(key)) + 1).toImage().convertToFormat(QImage::Format_RGB32);
    };
    int pictured = 0;
    for (const QList<QAction*>* items : {&w.QGenericMenuA, &w.QGenericMenuB, &w.QGenericMenuC, &w.QGenericMenuD,
                                         &w.QGenericMenuE, &w.QGenericMenuF, &w.QGenericMenuG, &w.QGenericMenuH,
                                         &w.QGenericMenuI, &w.QGenericMenuJ})
        for (const QAction* a : *items) pictured += a->icon().isNull() ? 0 : 1;
    EXPECT_EQ(pictured, 62);
    EXPECT_TRUE(w.QGenericMenuE[2]->icon().isNull());  // "Save Image to Disk"
    EXPECT_TRUE(w.QGenericMenuF[0]->icon().isNull());  // "Delete Selected File"
    // The print items share one picture; a few others by their own keys.
    for (const QAction* a : {w.QGenericMenuB[0], w.QGenericMenuB[1], w.QGenericMenuB[3], w.QGenericMenuB[4],
                             w.QGenericMenuB[7], w.QGenericMenuB[8], w.QGenericMenuC[5], w.QGenericMenuE[0]})
        EXPECT_EQ(pictureOf(a), picture("printers2")) << a->text().toStdString();
    EXPECT_EQ(pictureOf(w.QGenericMenuA[2]), picture("redx"));
    EXPECT_EQ(pictureOf(w.QGenericMenuF[7]), picture("midi sequence"));
    EXPECT_EQ(pictureOf(w.QGenericMenuC[1]), picture("moving van"));
    EXPECT_EQ(pictureOf(w.QGenericMenuJ[0]), picture("bluehelp"));
    EXPECT_NE(pictureOf(w.QGenericMenuJ[0]), picture("redx"));
    // The menu defaults came last.
    EXPECT_GT(w.QGenericOfficeMenu->settingCount(), 0);
}
