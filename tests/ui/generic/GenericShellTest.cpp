#include "support/GenericShellFixture.h"
#include "core/ProcessContext.h"
#include "core/cResource.h"
#include "core/cStackTrace.h"
#include "files/ExportObject.h"
#include "platform/DialogService.h"
#include "support/WaitFor.h"
#include "ui/controls/CallByName.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/Twips.h"
#include <QApplication>
#include <QMenu>

namespace GenericShellTestParts {

// Waits until a window has gone (its close ran and it was destroyed).
template <typename T>
bool gone(const QPointer<T>& w) {
    // The pointer is captured by reference, so each poll sees the moment it turns null.
    return waitFor([&] { return w.isNull(); });
}

// Sets only what the close looks at, the owner and the Tag, and leaves DesignForm out. The owner
// may be null. The window frees itself after Unload, so the caller must not delete it.
QPointer<GenericShellWindow> windowOwnedBy(QWidget* owner, const QString& mode) {
    auto* w = new GenericShellWindow;
    w->myDaddy(owner);
    w->Tag(mode);
    return w;
}

class GenericShellRun : public frmGeneric::MoveCopyRun {
public:
    void processCancelled(bool on) override { cancelled = on; }
    void processWaiting(bool on) override { waiting = on; }
    bool cancelled = false;
    // Starts as true so that the test can see the close switch it off. The cancelled flag starts
    // as false for the same reason.
    bool waiting = true;
};

// Counts its releases in an integer outside the object, because the object may be gone by the time
// the test reads the count. That integer has to outlive it.
class GenericShellExport : public ExportObject {
public:
    explicit GenericShellExport(int* clears) : ExportObject(QStringLiteral("cExport")), m_clears(clears) {}
    void clearClass() override { ++*m_clears; }
    void typeOfExport(const QString&) override {}
    void fieldGrid(FieldGrid&) override {}
    void selectedCols(const FieldGrid&) override {}
    void createExport(const QString&) override {}

private:
    int* m_clears;
};

}  // namespace GenericShellTestParts
using namespace GenericShellTestParts;

TEST(GenericShell, LoadFollowsTheLeftMenuSettingAndTheCloseRestoresIt) {
    // Runs with the setting on and off, since the menu's width and the value to be restored depend
    // on what the window found when it was made.
    for (bool leftMenu : {true, false}) {
        GenericShellEnv env(leftMenu);
        QPointer<frmGeneric> w = new frmGeneric;
        EXPECT_EQ(w->leftMenuWidth(), leftMenu ? 2360 : 0);
        EXPECT_TRUE(w->menuClickBusy());
        EXPECT_EQ(w->lastBarButton, -1);
        EXPECT_EQ(w->btnCounter(), 23);
        EXPECT_EQ(w->fixedButtonCount, 23);
        EXPECT_EQ(w->meOrignalHwnd(), static_cast<qint64>(w->winId()));
        for (QMenu* m : w->QGenericMenu) EXPECT_FALSE(m->menuAction()->isVisible());
        // Only the first entry of the F and B menus is visible at the start, and the top menus
        // themselves are all hidden until a mode sets them.
        for (int i = 0; i < w->QGenericMenuF.size(); ++i) EXPECT_EQ(w->QGenericMenuF[i]->isVisible(), i == 0) << i;
        for (int i = 0; i < w->QGenericMenuB.size(); ++i) EXPECT_EQ(w->QGenericMenuB[i]->isVisible(), i == 0) << i;
        ASSERT_TRUE(w->pic.exists(99));
        EXPECT_EQ(w->QloadingLabel->parentWidget(), w->pic(99));
        EXPECT_EQ(twipsOf(w->QloadingLabel).topLeft(), QPoint(1000, 850));
        // The left menu switched in between never outlives the window.
        env.options.ShowExplorerMenu(!leftMenu);
        w->Unload();
        // The close puts back the value found at creation: with true at the start, the switch to
        // false in between is undone.
        EXPECT_EQ(env.options.ShowExplorerMenu(), leftMenu);
        EXPECT_TRUE(gone(w));
    }
}

// The clouds stand behind the list unless the settings value "NoClouds" reads True; with no value
// the default "False" is written.
TEST(GenericShell, TheListHasItsCloudsUnlessNoCloudsIsTrue) {
    GenericShellEnv env;
    cResource res;
    const ScopedPublish<cResource> publishRes(&res);
    const QImage clouds = res.resourceBMP(QStringLiteral("gridimage")).toImage();
    // Without an image the comparison below would hold for two empty images and prove nothing.
    ASSERT_FALSE(clouds.isNull());
    // The order matters, as the settings live through all three passes. The empty entry must come
    // first, while no value is stored yet, because that pass writes "False".
    for (const char* value : {"", "False", "True"}) {
        SCOPED_TRACE(value);
        if (*value) env.settings.common.RegDB_SetValue(QStringLiteral("NoClouds"), QString::fromLatin1(value));
        QPointer<frmGeneric> w = new frmGeneric;
        // The clouds are the texture of the list's base brush, and a brush without a texture gives
        // a null image.
        const QImage behind = w->Grid(0)->palette().brush(QPalette::Base).texture().toImage();
        if (qstrcmp(value, "True") == 0) EXPECT_TRUE(behind.isNull());
        else EXPECT_EQ(behind, clouds);
        EXPECT_EQ(env.settings.common.RegDB_GetValue(QStringLiteral("NoClouds"), QStringLiteral("x")),
                  *value ? QString::fromLatin1(value) : QStringLiteral("False"));
        w->Unload();
        EXPECT_TRUE(gone(w));
    }
}

TEST(GenericShell, AWindowMadeWhileTheProgramEndsUnloadsAtOnce) {
    GenericShellEnv env;
    // The flag is global and must be set before the window is made, since the constructor reads
    // it. It is reset further down so that later tests do not run in a program that is ending.
    AppState::exitFlag = true;
    QPointer<frmGeneric> w = new frmGeneric;
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(Forms::all().contains(w.data()));
    // Its creator goes on as always: the window still shows nothing.
    w->Tag(QStringLiteral("Text Display"));
    w->Caption(QStringLiteral("Text Display"));
    w->DesignForm(QStringLiteral("Text Display"));
    EXPECT_FALSE(w->isVisible());
    // Even a direct show() must not bring the window up, nor put it back among the loaded forms.
    w->show();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(Forms::all().contains(w.data()));
    AppState::exitFlag = false;
    EXPECT_TRUE(gone(w));
}

TEST(GenericShell, StatusLineTakesTwoBlanksEachSideOnceAndHidesBlankText) {
    GenericShellEnv env;
    frmGeneric w;
    w.QlblProgramStatus->Caption(QStringLiteral("Selected Files"));
    EXPECT_EQ(w.QlblProgramStatus->Caption(), QStringLiteral("  Selected Files  "));
    EXPECT_FALSE(w.QlblProgramStatus->isHidden());
    // A text of blanks alone counts as empty, so the label hides instead of showing an empty
    // strip.
    w.QlblProgramStatus->Caption(QStringLiteral("   "));
    EXPECT_TRUE(w.QlblProgramStatus->isHidden());
    // The trace holds the padded text, so three blanks follow the colon: one from the message and
    // two from the padding.
    EXPECT_TRUE(ProcessContext::trace()->trace().contains(QStringLiteral("Status Update:   Selected Files  ")));
}

// Closes one window per mode and checks the exact list of owner members called, so that a second
// or a wrong call fails too. Modes without a member call nothing, and unknown modes raise a box
// instead.
TEST(GenericShell, ClosingCallsTheOwnersMemberOfItsMode) {
    struct Case {
        const char* mode;
        const char* member;  // "" none; "box" the not-programmed box
    };
    const Case cases[] = {
        {"Outline View of XML File", "killXML"},
        {"Outline View of INI File", "killINI"},
        {"Folder View of Selected Files", "killFileTree"},
        {"Special Grid of Exported Files", "killSpecialGrid"},
        {"Compare", "killCompare"},
        {"Hex Dump", "killHexDump"},
        {"Files in Selected Special Folder", ""},
        {"Cabinet File Viewer", "killCabViewer"},
        {"Zip File Viewer", "killZipViewer"},
        {"Icon Viewer", "killIconViewer"},
        {"Font Display", "killFontDisplay"},
        {"File Information", "KillFileInfo"},
        {"Shortcut Information", "KillFileInfo"},
        {"Image Display", "killImageViewer"},
        {"Duplicate File Analysis and Suggestions", ""},
        {"Current Search Criteria", "killTextReader"},
        {"Text Display", "killTextReader"},
        {"Older Files that will be Deleted", "killDeleteFilesList"},
        {"Combined List of Duplicate Sets", "killDeleteFilesList"},
        {"Files Within Selected Folder", "killDeleteFilesInFolder"},
        {"Listing of Files", "killMiscFileList"},
        {"Files that would be deleted on Selected Drive", "killListViewFilesList"},
        {"PickFolders", ""},
        {"", ""},
        {"hex dump", "box"},
        {"Rename File", "box"},
    };
    GenericShellEnv env;
    for (const Case& c : cases) {
        // A fresh owner in each pass lets the recorded calls and the raise count start from
        // nothing.
        GenericShellOwner owner;
        QPointer<GenericShellWindow> w = windowOwnedBy(&owner, QString::fromLatin1(c.mode));
        const bool box = qstrcmp(c.member, "box") == 0;
        // The answer must be in place before Unload, because the box opens during the close.
        if (box) TestEnv::answer(QStringLiteral("not programmed") + QString::fromLatin1(c.mode), QStringLiteral("OK"));
        // The history keeps growing over the cases, so only the difference across this one close
        // is compared.
        const qsizetype before = DialogService::instance().history().size();
        w->Unload();
        EXPECT_EQ(owner.called, *c.member && !box ? QStringList{QString::fromLatin1(c.member)} : QStringList()) << c.mode;
        EXPECT_EQ(DialogService::instance().history().size() - before, box ? 1 : 0) << c.mode;
        // Only the folder picker stores its exclusions on closing. The guard is there because the
        // window may already have been destroyed.
        if (w) EXPECT_EQ(w->ran.contains(QStringLiteral("processExclusions")), qstrcmp(c.mode, "PickFolders") == 0) << c.mode;
        // The owner is brought forward exactly once in every mode, also where none of its members
        // is called.
        EXPECT_EQ(owner.raised, 1) << c.mode;
        EXPECT_TRUE(gone(w)) << c.mode;
    }
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
}

TEST(GenericShell, PickerStoresItsFoldersWithoutAnOwner) {
    GenericShellEnv env;
    QPointer<GenericShellWindow> w = windowOwnedBy(nullptr, QStringLiteral("PickFolders"));
    // A mark that has to be gone after the close, which shows that the dictionaries are emptied
    // with no owner set.
    w->folderMarksAll.set(QStringLiteral("/data"), QStringLiteral("YES"));
    w->Unload();
    // Destruction comes later than Unload, so the window can still be read here. The checks that
    // follow depend on it.
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ran, QStringList{QStringLiteral("processExclusions")});
    EXPECT_EQ(w->folderMarksAll.count(), 0);
    EXPECT_TRUE(gone(w));
}

TEST(GenericShell, AnOwnerLackingTheMemberGetsTheBoxAndIgnoreSkipsTheRest) {
    GenericShellEnv env;
    QWidget owner;  // a window with a handle but none of the kill members
    owner.setObjectName(QStringLiteral("frmPlain"));
    owner.setProperty("meOrignalHwnd", 5);
    QPointer<GenericShellWindow> w = windowOwnedBy(&owner, QStringLiteral("Hex Dump"));
    w->folderMarksAll.set(QStringLiteral("/x"), QStringLiteral("YES"));
    // The missing member raises an error box during the close, and "Ignore" abandons the remaining
    // steps without stopping the window from going.
    TestEnv::answer(QStringLiteral("doesn't support"), QStringLiteral("Ignore"));
    w->Unload();
    ASSERT_TRUE(w);
    // Steps 8 to 10 skipped: the dictionaries and the owner are still held.
    EXPECT_EQ(w->folderMarksAll.count(), 1);
    EXPECT_EQ(w->myDaddy(), &owner);
    // The window has left the loaded forms even though steps were skipped, so a failing owner
    // cannot keep it open.
    EXPECT_FALSE(Forms::all().contains(w.data()));
    EXPECT_TRUE(gone(w));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
}

TEST(GenericShell, TheMainWindowIsNotBroughtForward) {
    GenericShellEnv env;
    GenericShellOwner main(QStringLiteral("frmMain"));
    QPointer<GenericShellWindow> w = windowOwnedBy(&main, QStringLiteral("Text Display"));
    w->Unload();
    // The main window still gets its member called. Only bringing it to the front is left out.
    EXPECT_EQ(main.called, QStringList{QStringLiteral("killTextReader")});
    EXPECT_EQ(main.raised, 0);
    EXPECT_TRUE(gone(w));
}

TEST(GenericShell, ClosingStopsTheMoveCopyRunAndUndoesAForcedLeftMenu) {
    GenericShellEnv env(false);
    auto run = std::make_shared<GenericShellRun>();
    // Puts the run into the slot that all windows share. The test keeps its own reference, so the
    // flags can be read after the close has emptied the slot.
    frmGeneric::moveCopyRun() = run;
    QPointer<frmGeneric> w = new frmGeneric;
    // "Hide/Show Left Side Menu" switched the setting on in this window.
    env.options.ShowExplorerMenu(true);
    // Marks the setting as changed by this window. The close then takes it back to off, the value
    // it had when the window was made.
    w->explorerMenuForced(true);
    w->Unload();
    EXPECT_TRUE(run->cancelled);
    EXPECT_FALSE(run->waiting);
    EXPECT_EQ(frmGeneric::moveCopyRun(), nullptr);
    EXPECT_FALSE(env.options.ShowExplorerMenu());
    EXPECT_TRUE(gone(w));
}

TEST(GenericShell, CloseReleasesWhatItOwnsAndKeepsTheRest) {
    GenericShellEnv env;
    int text = 0, audio = 0, sets = 0, ownExport = 0, otherExport = 0;
    auto other = std::make_shared<GenericShellExport>(&otherExport);
    QPointer<frmGeneric> w = new frmGeneric;
    w->childObject("textViewer", std::make_shared<GenericShellChild>(&text));
    w->childObject("audioViewer", std::make_shared<GenericShellChild>(&audio));
    w->treeViewClass(std::make_shared<GenericShellChild>(&sets));
    // Shares its counter with the tree view class, so the expected value of 2 means one release
    // from each.
    w->passedDuplicates(std::make_shared<GenericShellChild>(&sets));
    w->exportObject(std::make_shared<GenericShellExport>(&ownExport));
    // An unknown reference name is an error and is not silently ignored.
    EXPECT_THROW(w->childObject("noSuchReference", nullptr), AppError);
    w->Unload();
    EXPECT_EQ(text, 1);
    EXPECT_EQ(sets, 2);
    EXPECT_EQ(ownExport, 1);
    EXPECT_EQ(otherExport, 0);  // made by someone else: not this window's to release
    // The audio viewer was handed over in the same way as the text viewer, yet the close does not
    // release it.
    EXPECT_EQ(audio, 0);
    const QString trace = ProcessContext::trace()->trace();
    // The trace names the close as the caller of the release, and NOPARENT stands there because
    // this window was given no owner.
    EXPECT_TRUE(trace.contains(QStringLiteral("frmGeneric><clearAllObjects Called By: frmGeneric><Form_QueryUnloadParent: NOPARENT.cTextViewer")));
    EXPECT_TRUE(trace.contains(QStringLiteral("Parent: NOPARENTcExport")));
    EXPECT_TRUE(gone(w));
}

TEST(GenericShell, KillMembersReleaseOrDropTheirReference) {
    GenericShellEnv env;
    frmGeneric w;
    int info = 0, hex = 0;
    // Lives on the stack and serves for both dialog references. The kill members may therefore
    // only forget it: deleting it would end in a crash.
    QWidget dialog;
    w.childObject("fileInfoReport", std::make_shared<GenericShellChild>(&info));
    w.childObject("hexDumpViewer", std::make_shared<GenericShellChild>(&hex));
    w.childWindow("moveCopyDialog", &dialog);
    w.childWindow("unzipTargetDialog", &dialog);
    // The members are called by name, the way a closing child reaches its owner. Some release the
    // object first and others just drop the reference, which the two counters tell apart.
    callByName(&w, "KillFileInfo");
    callByName(&w, "killHexDump");
    EXPECT_EQ(callByName(&w, "killMoveCopy", true), QVariant());
    callByName(&w, "killUnzipTarget");
    callByName(&w, "killSetHexBase");
    EXPECT_EQ(info, 1);
    EXPECT_EQ(hex, 0);  // dropped, not released
    EXPECT_EQ(w.childObject("fileInfoReport"), nullptr);
    EXPECT_EQ(w.childObject("hexDumpViewer"), nullptr);
    EXPECT_EQ(w.childWindow("moveCopyDialog"), nullptr);
    EXPECT_EQ(w.childWindow("unzipTargetDialog"), nullptr);
    // Of the five calls, only this one is passed on to the host.
    EXPECT_EQ(env.host.handBacks, QStringList{QStringLiteral("killSetHexBase")});
    EXPECT_TRUE(ProcessContext::trace()->trace().contains(QStringLiteral("frmGenericKillFileInfo .cFileInfoForm")));
    // The two list members only the main window offers.
    for (const char* absent : {"killListViewFilesList", "killDeleteFilesList"}) {
        // A call to an absent member has to throw. If it returns normally, the line after it
        // reports the failure, which the catch alone would miss.
        try {
            callByName(&w, absent);
            ADD_FAILURE() << absent;
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), 438);
        }
    }
}

TEST(GenericShell, AnOutlineChildCallsBackWhileItsOwnerCloses) {
    GenericShellEnv env;
    GenericShellOwner owner;
    QPointer<GenericShellWindow> parent = windowOwnedBy(&owner, QStringLiteral("Listing of Files"));
    // The parent is the child's owner, and the reference set on the next line lets the parent
    // close the child. Unloading the parent therefore closes the child, which calls killXML back
    // on a parent still in the middle of its own close.
    QPointer<GenericShellWindow> child = windowOwnedBy(parent, QStringLiteral("Outline View of XML File"));
    parent->childWindow("xmlWindow", child);
    parent->Unload();
    EXPECT_EQ(parent->childWindow("xmlWindow"), nullptr);
    EXPECT_TRUE(ProcessContext::trace()->trace().contains(QStringLiteral("frmGeneric>Listing of Files<killXML")));
    // The nested call does not disturb the parent's own close: its owner still gets the member for
    // the parent's mode, exactly once.
    EXPECT_EQ(owner.called, QStringList{QStringLiteral("killMiscFileList")});
    EXPECT_TRUE(gone(child));
    EXPECT_TRUE(gone(parent));
}

TEST(GenericShell, AChildOutlivingItsOwnerCallsNothing) {
    GenericShellEnv env;
    // Made with new so that it can be destroyed while the child is still loaded.
    auto* owner = new GenericShellOwner;
    QPointer<GenericShellWindow> w = windowOwnedBy(owner, QStringLiteral("Hex Dump"));
    delete owner;
    // The window notices that its owner is gone and returns null instead of a dangling pointer, so
    // the close has nothing to call and shows no box.
    EXPECT_EQ(w->myDaddy(), nullptr);
    w->Unload();
    EXPECT_TRUE(gone(w));
    EXPECT_TRUE(DialogService::instance().history().isEmpty());
}
