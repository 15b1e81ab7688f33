#include "support/widgets/Trigger.h"
#include "support/QuietFormHost.h"
#include "platform/DialogService.h"
#include "platform/MountTable.h"
#include "core/ProcessContext.h"
#include "support/ProcessContextOverride.h"
#include "support/TestSettings.h"
#include "core/cResource.h"
#include "core/cSessionOptions.h"
#include <QFileInfo>
#include <QResizeEvent>
#include "support/TestEnv.h"
#include "support/LayoutCheck.h"
#include "support/ToolsDialogDriver.h"
#include "support/WaitFor.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include "ui/controls/PowerButton.h"
#include "ui/tools/ToolsDialogWait.h"
#include "ui/controls/Twips.h"
#include "ui/tools/frmTools.h"
#include <gtest/gtest.h>
#include <QPointer>

namespace frmToolsChoiceTestParts {

// The main window's side as the choice kinds see it: records the choices handed over.
class Host : public QuietFormHost {
public:
    Host() { setMain(this); }
    QStringList got;
    void setDepth(int depth) override { got << QStringLiteral("setDepth:%1").arg(depth); }
    void setActiveGrid(int grid) override { got << QStringLiteral("setActiveGrid:%1").arg(grid); }
    bool renameFile(const QString& oldName, const QString& newName, qint32 entry, bool ask) override {
        got << QStringLiteral("renameFile:%1|%2|%3|%4").arg(oldName, newName).arg(entry).arg(ask);
        return true;
    }
    void passBaseHexPoint(qint32 offset) override { got << QStringLiteral("passBaseHexPoint:%1").arg(offset); }
    void hexFormValues(const QString& hexValues, const QString& textValues) override {
        got << QStringLiteral("hexFormValues:") + hexValues + QLatin1Char('|') + textValues;
    }
    void fastFindFile(const QString& drive, const QString& fileName) override {
        got << QStringLiteral("fastFindFile:") + drive + QLatin1Char('|') + fileName;
    }
    // The synchronisation runs here, inside the dialog's click, and may close the dialog.
    std::function<void()> duringCopy;
    void setCopyOps(int option) override {
        got << QStringLiteral("setCopyOps:%1").arg(option);
        if (duringCopy) duringCopy();
    }

    bool handBackByName(const QString& member) override {
        got << QStringLiteral("handBack:") + member;
        return true;
    }
};

// The opener: holds its dialog until the kill member of the kind empties the reference.
class Opener : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint32 meOrignalHwnd READ meOrignalHwnd)
public:
    qint32 meOrignalHwnd() const { return 31; }
    frmTools* dialog = nullptr;
    QStringList killed;
    Q_INVOKABLE void killMapDepth() { release(QStringLiteral("killMapDepth")); }
    Q_INVOKABLE void killWhichGrid() { release(QStringLiteral("killWhichGrid")); }
    Q_INVOKABLE void killSyncFunctions() { release(QStringLiteral("killSyncFunctions")); }
    Q_INVOKABLE void killFolderStats() { release(QStringLiteral("killFolderStats")); }
    Q_INVOKABLE void killRenameFile() { release(QStringLiteral("killRenameFile")); }
    Q_INVOKABLE void killSetHexBase() { release(QStringLiteral("killSetHexBase")); }
    Q_INVOKABLE void killFastFind() { release(QStringLiteral("killFastFind")); }
    Q_INVOKABLE void killHexSearch() { release(QStringLiteral("killHexSearch")); }
    Q_INVOKABLE void killProgress() { release(QStringLiteral("killProgress")); }
    Q_INVOKABLE void killAnalysis() { release(QStringLiteral("killAnalysis")); }
    Q_INVOKABLE void killWastedSpace() { release(QStringLiteral("killWastedSpace")); }

private:
    void release(const QString& member) {
        killed << member;
        if (dialog) dialog->close();  // the dialog is closing already: nothing more happens
        dialog = nullptr;
    }
};

}

using ChoiceHost = frmToolsChoiceTestParts::Host;
using ChoiceOpener = frmToolsChoiceTestParts::Opener;

// Each choice kind opened as its opener does, answered by a user, handed to the main window;
// the opener's wait ends through its kill member and the work area is enabled again.
TEST(ToolsDialogChoices, MapDepthAndWhichGridHandTheirChoiceOver) {
    TestEnv::Workspace ws;
    struct Case {
        const char* kind;
        int pick;  // option clicked first; -1 keeps the one the dialog opens with
        const char* expected;
    };
    const Case cases[] = {
        {"MapDepth", -1, "setDepth:3"},         {"MapDepth", 5, "setDepth:99"},        {"MapDepth", 1, "setDepth:2"},
        {"WhichGrid", -1, "setActiveGrid:1"}, {"WhichGrid", 0, "setActiveGrid:0"},
    };
    for (const Case& c : cases) {
        const QString kind = QString::fromLatin1(c.kind);
        SCOPED_TRACE((kind + QString::number(c.pick)).toStdString());
        ChoiceHost host;
        ChoiceOpener opener;
        QWidget workArea;
        opener.dialog = new frmTools;
        frmTools& d = *opener.dialog;
        d.Tag(kind);
        d.myDaddy(&opener);
        if (kind == QLatin1String("MapDepth"))
            d.buildMapDepthChoices();
        else
            d.buildWhichGridChoices(QStringLiteral("Select Grid to Print"), QStringLiteral("Left Side (Folders)"),
                                    QStringLiteral("Right Side (Files)"));
        QStringList shown;
        ToolsDialogDriver driver([&](frmTools& t) {
            for (int i = 0; i <= t.Opt.UBound(); ++i)
                if (t.Opt(i)->isVisible()) shown << t.Opt(i)->text() + (t.Opt(i)->isChecked() ? QStringLiteral("*") : QString());
            if (c.pick >= 0) t.Opt(c.pick)->click();
            t.CommandCtl(0)->click();
        });
        d.DesignForm(kind);
        workArea.setEnabled(false);
        const auto ended = ToolsDialogWait::wait(opener.dialog, [&] { return opener.dialog == nullptr; }, {&workArea}, kind);
        EXPECT_EQ(ended, ToolsDialogWait::Ended::Released);
        EXPECT_EQ(host.got, QStringList{QString::fromLatin1(c.expected)});
        EXPECT_EQ(opener.killed, QStringList{QStringLiteral("kill") + kind});
        EXPECT_TRUE(workArea.isEnabled());
        if (kind == QLatin1String("MapDepth")) {
            EXPECT_EQ(driver.captions, QStringList{QStringLiteral("Select Desired Depth for the Display")});
            EXPECT_EQ(shown, (QStringList{"2 Levels", "3 Levels*", "4 Levels", "5 Levels", "Show All Levels"}));
            EXPECT_EQ(driver.placed.value(0), QRect(2750, 1900, 6500, 5200));
        } else {
            EXPECT_EQ(driver.captions, QStringList{QStringLiteral("Select Grid to Print")});
            EXPECT_EQ(shown, (QStringList{"Left Side (Folders)", "Right Side (Files)*"}));
        }
        EXPECT_TRUE(waitFor([] { return Forms::count() == 0; }));
    }
}

// The texts of each kind's frame.
TEST(ToolsDialogChoices, StatusAndLayout) {
    TestEnv::Workspace ws;
    QPointer<frmTools> d = new frmTools;
    d->Tag(QStringLiteral("WhichGrid"));
    d->buildWhichGridChoices(QStringLiteral("Select Active Grid"), QStringLiteral("Left Side"), QStringLiteral("Right Side"));
    d->DesignForm(QStringLiteral("WhichGrid"));
    EXPECT_EQ(d->QlblProgramStatus->Caption(), QStringLiteral("  Grid Selection Required  "));
    EXPECT_TRUE(d->QpicBanner->isHidden());
    EXPECT_TRUE(d->pic(0)->isHidden());
    EXPECT_EQ(d->Label(0)->Caption(),
              QStringLiteral("In order to process this operation, you need to verify which grid display is to be used for the "
                             "desired function.\r\n\r\nPlease select either the Left Side or the Right Side and press Continue."));
    EXPECT_NEAR(pixelsToTwips(d->Opt(1)->y() - d->Opt(0)->y()), 500, 15);  // a pixel of rounding
    EXPECT_EQ(d->CommandCtl(0)->text(), QStringLiteral("Continue"));
    EXPECT_EQ(Forms::Left(d), 2000);
    d->close();

    d = new frmTools;
    d->Tag(QStringLiteral("MapDepth"));
    d->buildMapDepthChoices();
    d->DesignForm(QStringLiteral("MapDepth"));
    EXPECT_EQ(d->QlblProgramStatus->Caption(), QStringLiteral("  Set Folder Structure Depth  "));
    EXPECT_TRUE(d->Opt(0)->isHidden());
    EXPECT_EQ(d->Opt(0)->text(), QStringLiteral("1 Level"));
    EXPECT_NEAR(pixelsToTwips(d->CommandCtl(0)->y() - d->Opt(5)->y()), 800, 15);
    d->close();
    EXPECT_TRUE(waitFor([] { return Forms::count() == 0; }));
}

// The operations offered follow the selection and the identical-files flag; "Continue" waits for
// an option; the operation closing the dialog inside the click leaves a dialog that goes once.
namespace frmToolsChoiceTestParts {
// The synchronisation tools in the order of their operation numbers.
const QStringList kSyncChoices = {"Copy Missing Files from Left Side to Right Side",
                                  "Copy Missing Files from Right Side to Left Side",
                                  "Copy Missing Files from both sides",
                                  "Replace Right Side Files when Left Side is Newer [*]",
                                  "Replace Left Side Files when Right Side is Newer [*]",
                                  "Synchronize Both Sides Depending Upon Which Side is Newer [*]",
                                  "Copy Selected Files from Left Side to Right Side",
                                  "Copy Selected Files from Right Side to Left Side",
                                  "Delete Selected Files from Left Side",
                                  "Delete Selected Files from Right Side"};
}

TEST(ToolsDialogChoices, SynchFunctionsOffersByStateAndSurvivesClosingInItsClick) {
    TestEnv::Workspace ws;
    struct Offer {
        bool several, identical;
        int options;
    };
    // Each dialog has its owner, as the pane gives it: a dialog still going away from before must
    // not be taken for one.
    ChoiceOpener owner;
    for (const Offer& o : {Offer{false, false, 6}, Offer{false, true, 6}, Offer{true, false, 8}, Offer{true, true, 10}}) {
        QPointer<frmTools> d = new frmTools;
        d->myDaddy(&owner);
        d->Tag(QStringLiteral("SynchFunctions"));
        d->buildSyncChoices(o.several, o.identical);
        QStringList shown;
        for (int i = 0; i < d->Opt.count(); ++i) shown << d->Opt(i)->text();
        EXPECT_EQ(shown, frmToolsChoiceTestParts::kSyncChoices.mid(0, o.options)) << o.several << o.identical;
        d->close();
    }

    ChoiceHost host;
    ChoiceOpener opener;
    opener.dialog = new frmTools;
    QPointer<frmTools> d = opener.dialog;
    d->Tag(QStringLiteral("SynchFunctions"));
    d->myDaddy(&opener);
    d->buildSyncChoices(true, true);
    d->DesignForm(QStringLiteral("SynchFunctions"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Synchronization Options"));
    EXPECT_EQ(d->QlblProgramStatus->Caption(), QStringLiteral("  Choose Synchronization Tool  "));
    EXPECT_FALSE(d->CommandCtl(0)->isEnabled());
    EXPECT_TRUE(d->pic(0)->isHidden());
    EXPECT_TRUE(d->ProgressBar(0)->isHidden());

    // Help, twice: the dialog stays and so does its button.
    for (int i = 0; i < 2; ++i) {
        d->CommandCtl(2)->click();
        EXPECT_TRUE(d->CommandCtl(2)->isEnabled());
    }

    // Each option enables "Continue" and points its arrow at itself.
    const char* arrows[] = {"arrowright", "arrowleft", "arrowsboth", "arrowright", "arrowleft",
                            "arrowsboth", "arrowright", "arrowleft", "arrowleft", "arrowright"};
    for (int i = 9; i >= 0; --i) {
        d->Opt(i)->click();
        EXPECT_EQ(d->pic(0)->property("arrow").toString(), QString::fromLatin1(arrows[i])) << i;
        EXPECT_EQ(d->pic(0)->y(), d->Opt(i)->y() - 6) << i;
    }
    EXPECT_TRUE(d->CommandCtl(0)->isEnabled());
    EXPECT_TRUE(trigger(*d, QStringLiteral("Delete Selected Files from Left Side")));

    // The operation unloads the dialog from inside the click, as the synchronisation does at its end.
    host.duringCopy = [&] {
        EXPECT_FALSE(d->CommandCtl(0)->isEnabled());
        d->close();
        d->close();
    };
    EXPECT_TRUE(trigger(*d, QStringLiteral("Continue")));
    EXPECT_FALSE(d.isNull());  // gone only once the click has returned
    EXPECT_EQ(host.got, QStringList{QStringLiteral("setCopyOps:8")});
    EXPECT_EQ(opener.killed, QStringList{QStringLiteral("killSyncFunctions")});
    EXPECT_TRUE(waitFor([&] { return d.isNull(); }));
    EXPECT_TRUE(waitFor([] { return Forms::count() == 0; }));

    // "Cancel" hands nothing over.
    host.got.clear();
    d = new frmTools;
    d->myDaddy(&owner);
    d->Tag(QStringLiteral("SynchFunctions"));
    d->buildSyncChoices(false, false);
    d->DesignForm(QStringLiteral("SynchFunctions"));
    d->CommandCtl(1)->click();
    EXPECT_TRUE(waitFor([&] { return d.isNull(); }));
    EXPECT_TRUE(host.got.isEmpty());
}

// The statistics box shows 64-bit totals and goes on the first click, without the timer.
TEST(ToolsDialogChoices, FolderStatisticsClosesOnTheFirstClick) {
    TestEnv::Workspace ws;
    ChoiceOpener opener;
    QPointer<frmTools> d = new frmTools;
    d->Tag(QStringLiteral("Folder Statistics"));
    d->myDaddy(&opener);
    d->buildFolderStats(1234, 5000000000LL, 7);
    d->DesignForm(QStringLiteral("Folder Statistics"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Folder Statistics"));
    EXPECT_EQ(d->Label(0)->Caption(),
              QStringLiteral("Files Found: 1,234\r\nTotal Size: 5,000,000,000 Bytes\r\nSub-Folders: 7"));
    EXPECT_EQ(d->QlblProgramStatus->Caption(), QStringLiteral("  Statistics Compiled  "));
    EXPECT_TRUE(d->isVisible());
    d->CommandCtl(0)->click();
    EXPECT_FALSE(d->isVisible());  // closed within the click
    EXPECT_FALSE(d->QTimer1->isActive());
    EXPECT_EQ(opener.killed, QStringList{QStringLiteral("killFolderStats")});
    EXPECT_TRUE(waitFor([&] { return d.isNull(); }));
}

// The starting position: numbers in the user's format pass the number at the start of the text,
// rounded halves to even; anything else is refused with the button usable again.
TEST(ToolsDialogChoices, ContentBaseTakesOnlyNumbers) {
    TestEnv::Workspace ws;
    struct Case {
        const char* text;
        const char* handed;  // null: refused
    };
    const Case cases[] = {{"12", "passBaseHexPoint:12"}, {"1,000", "passBaseHexPoint:1"}, {" 7 ", "passBaseHexPoint:7"},
                          {"2.5", "passBaseHexPoint:2"},  {"3.5", "passBaseHexPoint:4"},  {"abc", nullptr},
                          {"", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ChoiceHost host;
        ChoiceOpener opener;
        QPointer<frmTools> d = new frmTools;
        d->Tag(QStringLiteral("Set Base for Content"));
        d->myDaddy(&opener);
        d->buildContentBase(QStringLiteral("0"));
        d->DesignForm(QStringLiteral("Set Base for Content"));
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Set Base for Content"));
        d->TextCtl(0)->setText(QString::fromLatin1(c.text));
        if (!c.handed) TestEnv::answer(QStringLiteral("Value must be numeric!"), QStringLiteral("OK"));
        d->CommandCtl(0)->click();
        if (c.handed) {
            EXPECT_EQ(host.got, QStringList{QString::fromLatin1(c.handed)});
            EXPECT_TRUE(waitFor([&] { return d.isNull(); }));
            EXPECT_EQ(opener.killed, QStringList{QStringLiteral("killSetHexBase")});
        } else {
            EXPECT_TRUE(host.got.isEmpty());
            EXPECT_TRUE(d->CommandCtl(0)->isEnabled());
            EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
            d->close();
            EXPECT_TRUE(waitFor([&] { return d.isNull(); }));
        }
    }
}

// The new name, trimmed, goes to the main window; a name that would leave the folder is refused
// and nothing is renamed. Every way out tells the owner.
TEST(ToolsDialogChoices, RenameFileHandsOverOrRefusesTheName) {
    TestEnv::Workspace ws;
    struct Case {
        const char* typed;
        int button;
        const char* handed;  // null: nothing handed over
        bool refused;
    };
    const Case cases[] = {
        {"  new name.txt ", 0, "renameFile:/data/a b/old.txt|/data/a b/new name.txt|42|1", false},
        {"old.txt", 0, "renameFile:/data/a b/old.txt|/data/a b/old.txt|42|1", false},
        {"sub/x.txt", 0, nullptr, true},
        {"..", 0, nullptr, true},
        {".", 0, nullptr, true},
        {"new.txt", 1, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ChoiceHost host;
        ChoiceOpener opener;
        QPointer<frmTools> d = new frmTools;
        d->Tag(QStringLiteral("Rename File"));
        d->myDaddy(&opener);
        d->QlblSelected->setText(QStringLiteral("old.txt"));
        d->assignedPath = QStringLiteral("/data/a b");
        d->assignedFile = QStringLiteral("old.txt");
        d->TextCtl(0)->setProperty("Tag", QStringLiteral("42"));
        d->DesignForm(QStringLiteral("Rename File"));
        EXPECT_FALSE(d->isVisible());  // its opener shows it, modally
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Rename File"));
        EXPECT_EQ(d->Label(2)->Caption(), QStringLiteral("old.txt"));
        EXPECT_EQ(d->TextCtl(0)->text(), QStringLiteral("old.txt"));
        EXPECT_EQ(d->TextCtl(0)->maxLength(), 255);
        EXPECT_EQ(d->CommandCtl(1)->text(), QStringLiteral("Cancel"));
        d->TextCtl(0)->setText(QString::fromLatin1(c.typed));
        if (c.refused)
            TestEnv::answer(QStringLiteral("The name used: [ ") + QString::fromLatin1(c.typed) +
                                QStringLiteral(" ] is not a valid file name.  Please avoid the use of non-alphabetic "
                                               "characters or numbers and try again."),
                            QStringLiteral("OK"));
        d->CommandCtl(c.button)->click();
        EXPECT_EQ(host.got, c.handed ? QStringList{QString::fromLatin1(c.handed)} : QStringList{});
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
        EXPECT_TRUE(waitFor([&] { return d.isNull(); }));
        EXPECT_EQ(opener.killed, QStringList{QStringLiteral("killRenameFile")});
    }
}

namespace frmToolsChoiceTestParts {

struct FixedMounts {
    explicit FixedMounts(const QByteArray& table) {
        MountTable::setSource([table] { return table; }, [](quint32 major, quint32 minor) { return major == 8 && minor == 17; });
    }
    ~FixedMounts() { MountTable::setSource(nullptr); }
};

QStringList entries(const QComboBox* box) {
    QStringList all;
    for (int i = 0; i < box->count(); ++i) all << box->itemText(i);
    return all;
}

}

// The drive list: mount point, three blanks, description; pseudo file systems left out; the root
// folder chosen where there is one, else the first drive; no drives, no entries.
TEST(ToolsDialogChoices, QuickFindListsDrivesWithTheRootChosen) {
    TestEnv::Workspace ws;
    using frmToolsChoiceTestParts::entries;
    struct Case {
        QByteArray table;
        QStringList expected;
        int chosen;
    };
    const Case cases[] = {
        {"32 27 8:17 / /media/me/My\\040Stick rw - vfat /dev/sdb1 rw\n"
         "21 27 0:20 / /proc rw - proc proc rw\n"
         "27 1 8:2 / / rw - ext4 /dev/sda2 rw\n",
         {"/media/me/My Stick   Removable drive", "/   Hard drive; can not be removed"},
         1},
        {"29 27 0:30 / /tmp rw - tmpfs tmpfs rw\n34 27 0:51 / /mnt/share rw - nfs server:/x rw\n",
         {"/tmp   RAM disk", "/mnt/share   Remote (network) drive"},
         0},
        {"21 27 0:20 / /proc rw - proc proc rw\n", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        frmToolsChoiceTestParts::FixedMounts mounts(c.table);
        QPointer<frmTools> d = new frmTools;
        d->Tag(QStringLiteral("Quickly Find a File"));
        d->DesignForm(QStringLiteral("Quickly Find a File"));
        EXPECT_FALSE(d->isVisible());  // its opener shows it, modally
        EXPECT_EQ(entries(d->QCombo1), c.expected);
        EXPECT_EQ(d->QCombo1->currentIndex(), c.chosen);
        d->close();
    }
    EXPECT_TRUE(waitFor([] { return Forms::count() == 0; }));
}

// Find the File hands the whole drive entry and the trimmed name over, tells the main window
// to forget the dialog, and closes; the owner is told again by the closing. A mount point with
// blanks comes back whole from the entry.
TEST(ToolsDialogChoices, QuickFindHandsTheDriveOverWhole) {
    TestEnv::Workspace ws;
    frmToolsChoiceTestParts::FixedMounts mounts("27 1 8:2 / / rw - ext4 /dev/sda2 rw\n"
                                               "32 27 8:17 / /media/me/My\\040\\040\\040Stick rw - vfat /dev/sdb1 rw\n");
    ChoiceHost host;
    ChoiceOpener opener;
    opener.dialog = new frmTools;
    QPointer<frmTools> d = opener.dialog;
    d->Tag(QStringLiteral("Quickly Find a File"));
    d->QlblSelected->setText(QStringLiteral("  notes.txt "));
    d->DesignForm(QStringLiteral("Quickly Find a File"));
    d->myDaddy(&opener);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Find a File"));
    EXPECT_TRUE(d->QlblProgramStatus->isHidden());
    EXPECT_TRUE(d->QpicBanner->isHidden());
    EXPECT_EQ(d->TextCtl(0)->maxLength(), 255);
    const QStringList texts{d->Label(0)->Caption(), d->Label(1)->Caption(), d->Label(2)->Caption(), d->CommandCtl(0)->text(),
                            d->CommandCtl(1)->text(), d->CommandCtl(2)->text()};
    EXPECT_EQ(texts, (QStringList{"File Name: ", "Drive: ", "Example: myfile.txt", "Find the File", "Cancel", "About Find a File"}));
    EXPECT_NEAR(pixelsToTwips(d->CommandCtl(1)->x() - d->CommandCtl(0)->x()), 1215 + 200, 15);  // a pixel of rounding

    d->CommandCtl(2)->click();  // help leaves the dialog and its button usable
    EXPECT_TRUE(d->CommandCtl(2)->isEnabled());
    EXPECT_TRUE(d);

    d->QCombo1->setCurrentIndex(1);
    const QString stick = QStringLiteral("/media/me/My   Stick");
    EXPECT_EQ(frmTools::fastFindRoot(d->QCombo1->currentText()), stick);
    d->CommandCtl(0)->click();
    EXPECT_EQ(d->QlblProgramStatus->Caption(), QStringLiteral("  Searching for notes.txt  "));
    EXPECT_FALSE(d->CommandCtl(1)->isEnabled());
    EXPECT_FALSE(d->CommandCtl(2)->isEnabled());
    EXPECT_EQ(host.got, (QStringList{QStringLiteral("fastFindFile:") + stick + QStringLiteral("   Removable drive|notes.txt"),
                                     QStringLiteral("handBack:killFastFind")}));
    EXPECT_TRUE(waitFor([&] { return d.isNull(); }));
    EXPECT_EQ(opener.killed, QStringList{QStringLiteral("killFastFind")});

    const std::pair<const char*, const char*> roots[] = {
        {"/   Hard drive; can not be removed", "/"},
        {"/mnt/a b   Removable drive", "/mnt/a b"},
        {"/typed/by hand", "/typed/by hand"},
    };
    for (const auto& [entry, root] : roots) EXPECT_EQ(frmTools::fastFindRoot(QString::fromUtf8(entry)), QString::fromUtf8(root));
}

// Cancel tells the main window and closes, nothing searched.
TEST(ToolsDialogChoices, QuickFindCancel) {
    TestEnv::Workspace ws;
    ChoiceHost host;
    QPointer<frmTools> d = new frmTools;
    d->Tag(QStringLiteral("Quickly Find a File"));
    d->DesignForm(QStringLiteral("Quickly Find a File"));
    d->CommandCtl(1)->click();
    EXPECT_EQ(host.got, QStringList{QStringLiteral("handBack:killFastFind")});
    EXPECT_TRUE(waitFor([&] { return d.isNull(); }));
}

// The buttons' pictures come from the main window's icon lists by key, as the picture the button
// draws; without the lists the buttons go without.
TEST(ToolsDialogChoices, ButtonPicturesFromTheMainIconLists) {
    TestEnv::Workspace ws;
    const auto imageOf = [](const PowerButton* b) { return b->Picture().toImage(); };
    for (bool withLists : {true, false}) {
        SCOPED_TRACE(withLists);
        ChoiceHost host;
        ImageList small, large;
        large.IconSizeX(24);
        large.IconSizeY(24);
        ASSERT_TRUE(small.AddFromFile(QStringLiteral(":/custom/ICONS16.png")));
        ASSERT_TRUE(large.AddFromFile(QStringLiteral(":/custom/ICONS24.png")));
        if (withLists) {
            host.QiconImages16 = &small;
            host.QiconImages24 = &large;
        }
        QPointer<frmTools> caution = new frmTools;
        caution->Tag(QStringLiteral("CautionMsg"));
        caution->DesignForm(QStringLiteral("CautionMsg"));
        QPointer<frmTools> sync = new frmTools;
        sync->Tag(QStringLiteral("SynchFunctions"));
        sync->buildSyncChoices(false, false);
        sync->DesignForm(QStringLiteral("SynchFunctions"));
        if (withLists) {
            EXPECT_EQ(imageOf(caution->CommandCtl(0)), small.picture(QStringLiteral("redx")).toImage());
            EXPECT_EQ(imageOf(sync->CommandCtl(2)), large.picture(QStringLiteral("bluehelp")).toImage());
        } else {
            EXPECT_TRUE(caution->CommandCtl(0)->Picture().isNull());
            EXPECT_TRUE(sync->CommandCtl(2)->Picture().isNull());
        }
        caution->close();
        sync->close();
        EXPECT_TRUE(waitFor([] { return Forms::count() == 0; }));
    }
}

// Loading dresses the banner in the session's colours and holds the frame picture out of sight;
// resizing gives the progress bars the band; the work file is gone afterwards.
TEST(ToolsDialogChoices, LoadDressesBannerAndHoldsTheFramePicture) {
    TestEnv::Workspace ws;
    TestSettings settings;
    cResource res;
    cSessionOptions options;
    const ScopedPublish<cResource> publishedRes(&res);
    const ScopedPublish<cSessionOptions> publishedOptions(&options);
    const qint32 back = options.backgroundRGB();
    ChoiceHost host;
    QPixmap gold(40, 6);
    gold.fill(Qt::yellow);
    ImageBox* mainBar = host.QbarImage.setTemplate(new ImageBox);
    mainBar->setPicture(gold);
    QPointer<frmTools> d = new frmTools;
    // Both bands carry the main window's bar picture.
    EXPECT_EQ(d->QbarImage(0)->parentWidget(), d->QgoldTop);
    EXPECT_EQ(d->QbarImage(1)->parentWidget(), d->QgoldBottom);
    EXPECT_EQ(d->QbarImage(1)->picture().toImage(), gold.toImage());
    EXPECT_EQ(d->QpicBanner->palette().color(QPalette::Window), QColor(back & 0xFF, (back >> 8) & 0xFF, (back >> 16) & 0xFF));
    EXPECT_EQ(d->pic.UBound(), 99);
    EXPECT_TRUE(d->pic(99)->isHidden());
    EXPECT_FALSE(d->pic(99)->pixmap().isNull());
    EXPECT_FALSE(QFileInfo::exists(cResource::resourceFilePath()));
    // The clouds behind the grid by default, the default written.
    EXPECT_EQ(d->Grid(0)->palette().brush(QPalette::Base).texture().toImage(), res.resourceBMP(QStringLiteral("gridimage")).toImage());
    EXPECT_EQ(settings.common.RegDB_GetValue(QStringLiteral("NoClouds"), QStringLiteral("x")), QStringLiteral("False"));

    // Resizing puts the band picture on the progress bar template, the work file gone again.
    options.barBackground(3);
    QResizeEvent resized(QSize(d->width() + 20, d->height()), d->size());
    QCoreApplication::sendEvent(d.data(), &resized);
    EXPECT_FALSE(d->ProgressBar(0)->property("Picture").value<QPixmap>().isNull());
    EXPECT_FALSE(QFileInfo::exists(cResource::resourceFilePath()));
    EXPECT_EQ(d->QbarImage(0)->width(), d->width());
    EXPECT_EQ(d->QbarImage(1)->geometry(), QRect(0, 0, d->width(), d->QgoldBottom->height()));
    d->close();
    delete mainBar;
    EXPECT_TRUE(waitFor([] { return Forms::count() == 0; }));
}

// The saved-search picker's About button: the note opens modally, owned by the picker, centred
// on the main window with its text; closing it forgets it and the button works again.
TEST(ToolsDialogChoices, AboutSavedSearchesFromThePicker) {
    TestEnv::Workspace ws;
    ChoiceHost host;
    QPointer<frmTools> picker = new frmTools;
    picker->Tag(QStringLiteral("SelectINI"));
    picker->CommandCtl.load(2);
    QStringList seen;
    ToolsDialogDriver driver([&](frmTools& t) {
        seen << t.Tag() << t.Label(0)->Caption() << t.QlblProgramStatus->Caption();
        EXPECT_EQ(t.myDaddy(), picker.data());
        EXPECT_EQ(picker->aboutChild(), &t);
        EXPECT_TRUE(t.isModal());
        t.close();
    });
    picker->CommandCtl(2)->click();
    EXPECT_EQ(seen, (QStringList{"About Saved Seaches",
                                 "You can save Search Parameters and re-use them at anytime.  They can also be used to run the "
                                 "program form the Command Prompt.  See Advanced Settings under Set Program Option on the Main Form.",
                                 "Status Information"}));
    EXPECT_EQ(driver.captions, QStringList{QStringLiteral("About Saved Searches")});
    EXPECT_EQ(driver.placed.value(0), QRect(2500, 1000, 7000, 7000));
    EXPECT_EQ(picker->QlblProgramStatus->Caption(), QStringLiteral("  About Saved Searches Displayed  "));
    EXPECT_EQ(picker->aboutChild(), nullptr);
    EXPECT_TRUE(picker->CommandCtl(2)->isEnabled());
    picker->close();
    EXPECT_TRUE(waitFor([] { return Forms::count() == 0; }));
}

// The hex-dump search values: trimmed, empty ones too, only through "Continue"; every way out
// tells the asking window.
TEST(ToolsDialogChoices, HexSearchHandsOverTrimmedValues) {
    TestEnv::Workspace ws;
    struct Case {
        const char* hex;
        const char* text;
        int button;  // -1: the close box
        const char* handed;
    };
    const Case cases[] = {
        {" 0A FF ", "  hello ", 0, "hexFormValues:0A FF|hello"},
        {"", "", 0, "hexFormValues:|"},
        {"12", "x", 1, nullptr},
        {"12", "x", -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ChoiceHost host;
        ChoiceOpener opener;
        opener.dialog = new frmTools;
        QPointer<frmTools> d = opener.dialog;
        d->Tag(QStringLiteral("HexSearch"));
        d->myDaddy(&opener);
        d->buildHexSearch();
        d->DesignForm(QStringLiteral("HexSearch"));
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Enter hex Dump Search values"));
        EXPECT_EQ(d->QlblProgramStatus->Caption(), QStringLiteral("  Search Request Form  "));
        EXPECT_EQ(d->TextCtl(0)->maxLength(), 16);
        EXPECT_EQ(d->TextCtl(1)->maxLength(), 20);
        EXPECT_EQ(Forms::Width(d), 6500);
        // Each prompt above its box, all whole and inside the window.
        EXPECT_EQ(LayoutCheck::offences(d, QStringLiteral("HexSearch")).join(QLatin1Char('\n')).toStdString(), "");
        d->TextCtl(0)->setText(QString::fromLatin1(c.hex));
        d->TextCtl(1)->setText(QString::fromLatin1(c.text));
        if (c.button < 0)
            d->close();
        else
            d->CommandCtl(c.button)->click();
        EXPECT_TRUE(waitFor([&] { return d.isNull(); }));
        EXPECT_EQ(host.got, c.handed ? QStringList{QString::fromLatin1(c.handed)} : QStringList{});
        EXPECT_EQ(opener.killed, QStringList{QStringLiteral("killHexSearch")});
    }
}

// The study's progress dialog: three bars with their captions and the band, the phase texts; the
// user's close tells the study, which from then on finds no dialog to report to.
TEST(ToolsDialogChoices, ProgressDialogUntilTheUserClosesIt) {
    TestEnv::Workspace ws;
    TestSettings settings;
    cResource res;
    cSessionOptions options;
    const ScopedPublish<cResource> publishedRes(&res);
    const ScopedPublish<cSessionOptions> publishedOptions(&options);
    ChoiceHost host;
    ChoiceOpener opener;
    opener.dialog = new frmTools;
    QPointer<frmTools> progress = opener.dialog;
    progress->Tag(QStringLiteral("Progress"));
    progress->myDaddy(&opener);
    progress->buildProgress();
    progress->DesignForm(QStringLiteral("Progress"));
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->windowTitle(), QStringLiteral("Synchronization Progress"));
    EXPECT_EQ(progress->QlblProgramStatus->Caption(), QStringLiteral("  Processing Synchronization Study  "));
    QStringList bars;
    for (int i = 0; i < 3; ++i) {
        QProgressBar* bar = progress->ProgressBar(i);
        bars << bar->format();
        EXPECT_TRUE(bar->isVisible());
        EXPECT_FALSE(bar->property("Picture").value<QPixmap>().isNull());
    }
    EXPECT_EQ(bars, (QStringList{"Creating Sets", "Pairing Found Files", "Identifying Differences"}));
    EXPECT_EQ(progress->Label(0)->Caption(), QStringLiteral("Spliting Found Files into Synchronization Sets...\r\n\r\nPlease Wait!"));
    EXPECT_EQ(progress->Label(0)->font().pointSizeF(), 12);
    // The bars one under the other and the text under them, each whole and inside the window.
    EXPECT_EQ(QSize(Forms::Width(progress), Forms::Height(progress)), QSize(6500, 6000));
    EXPECT_EQ(LayoutCheck::offences(progress, QStringLiteral("Progress")).join(QLatin1Char('\n')).toStdString(), "");
    progress->progressPhase(3);
    EXPECT_EQ(progress->Label(0)->Caption(), QStringLiteral("Identifying Differences...\r\n\r\nPlease Wait!"));
    EXPECT_EQ(progress->Label(0)->font().pointSizeF(), 10);
    EXPECT_EQ(LayoutCheck::offences(progress, QStringLiteral("Progress")).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_FALSE(QFileInfo::exists(cResource::resourceFilePath()));

    EXPECT_EQ(frmTools::live(progress), progress.data());
    progress->close();  // the close box, while the study runs
    EXPECT_EQ(opener.killed, QStringList{QStringLiteral("killProgress")});
    EXPECT_EQ(frmTools::live(progress), nullptr);  // at once, before the dialog is destroyed
    EXPECT_TRUE(waitFor([&] { return progress.isNull(); }));
}

// The folder map's status dialog tells nobody when the user closes it: the map's reports find no
// dialog afterwards and nothing closed is shown again.
TEST(ToolsDialogChoices, MapStatusReportsStopWhenClosed) {
    TestEnv::Workspace ws;
    ChoiceHost host;
    ChoiceOpener opener;
    QPointer<frmTools> status = new frmTools;
    status->Tag(QStringLiteral("MapStatus"));
    status->myDaddy(&opener);
    status->buildMapStatus();
    status->DesignForm(QStringLiteral("MapStatus"));
    EXPECT_EQ(status->windowTitle(), QStringLiteral("Folder Structure Analysis Progress"));
    EXPECT_EQ(Forms::Width(status), 9500);
    const auto report = [&](qint32 position) {
        if (frmTools* s = frmTools::live(status)) s->mapProgress(position);
    };
    if (frmTools* s = frmTools::live(status)) s->mapCount(1000);
    QProgressBar* bar = status->ProgressBar(0);
    EXPECT_EQ(bar->maximum(), 1000);
    EXPECT_FALSE(bar->isTextVisible());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(LayoutCheck::offences(status, QStringLiteral("MapStatus")).join(QLatin1Char('\n')).toStdString(), "");
    report(300);
    EXPECT_EQ(bar->value(), 300);
    status->close();
    EXPECT_TRUE(opener.killed.isEmpty());
    report(400);
    EXPECT_EQ(bar->value(), 300);
    EXPECT_FALSE(status->isVisible());
    EXPECT_TRUE(waitFor([&] { return status.isNull(); }));
    report(500);
}

// The clean-up result: counts in the user's format, help as often as wanted, and either way out
// ends the opener's wait; the synchronisation analysis likewise.
TEST(ToolsDialogChoices, WastedSpaceAndAnalysisEndTheWait) {
    TestEnv::Workspace ws;
    struct Case {
        const char* kind;
        bool closeBox;
    };
    for (const Case& c : {Case{"WastedSpace", false}, Case{"WastedSpace", true}, Case{"Analysis", false}, Case{"Analysis", true}}) {
        const QString kind = QString::fromLatin1(c.kind);
        SCOPED_TRACE((kind + QString::number(c.closeBox)).toStdString());
        ChoiceHost host;
        ChoiceOpener opener;
        QWidget workArea;
        opener.dialog = new frmTools;
        frmTools& d = *opener.dialog;
        d.Tag(kind);
        d.myDaddy(&opener);
        if (kind == QLatin1String("WastedSpace")) {
            d.buildWastedSpace(0, 0, 0);
            EXPECT_EQ(d.Label(0)->Caption(), QStringLiteral("Wasted Space Operation Completed\r\nFiles Moved to Pending List: 0\r\n"
                                                            "Files Deleted from Internet Cache: 0\r\nBytes Deleted from Internet Cache: 0"));
            EXPECT_EQ(d.CommandCtl(1)->text(), QStringLiteral("       What is the Pending Deletes List?"));
        } else {
            d.buildAnalysis();
            for (int i = 0; i < 9; ++i) d.Label(i)->Caption(QStringLiteral("line %1").arg(i + 1));
            EXPECT_EQ(d.CommandCtl(0)->text(), QStringLiteral("Close Analysis"));
        }
        d.DesignForm(kind);
        EXPECT_EQ(d.QlblProgramStatus->Caption(),
                  kind == QLatin1String("Analysis") ? QStringLiteral("  Synchronization Analysis  ") : QStringLiteral("  Operation Completed  "));
        EXPECT_TRUE(d.QpicBanner->isHidden());
        QStringList layout;
        ToolsDialogDriver driver([&](frmTools& t) {
            layout = LayoutCheck::offences(&t, kind);
            if (t.Tag() == QLatin1String("WastedSpace"))
                for (int i = 0; i < 2; ++i) {
                    t.CommandCtl(1)->click();
                    EXPECT_TRUE(t.CommandCtl(1)->isEnabled());
                }
            if (c.closeBox)
                t.close();
            else
                t.CommandCtl(0)->click();
        });
        workArea.setEnabled(false);
        const auto ended = ToolsDialogWait::wait(opener.dialog, [&] { return opener.dialog == nullptr; }, {&workArea}, kind);
        EXPECT_EQ(ended, ToolsDialogWait::Ended::Released);
        EXPECT_EQ(layout.join(QLatin1Char('\n')).toStdString(), "");  // every line and button whole, inside the window
        ASSERT_EQ(driver.placed.size(), 1);
        EXPECT_EQ(driver.placed[0].size(), kind == QLatin1String("Analysis") ? QSize(9000, 6500) : QSize(6500, 5200));
        EXPECT_EQ(opener.killed, QStringList{QStringLiteral("kill") + kind});
        EXPECT_TRUE(workArea.isEnabled());
        EXPECT_TRUE(waitFor([] { return Forms::count() == 0; }));
    }
}

#include "frmToolsChoiceTest.moc"
