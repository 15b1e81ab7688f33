/*
 * Drives the two faces of frmTools that deal with saved searches, the picker tagged SelectINI and
 * the saver tagged SaveCriteria, against a temporary workspace with real files in its Searches
 * folder. PickerHost takes the place of the main window and records what a dialog hands over, so a
 * test compares its list with the files on disk and the boxes shown. The workspace and the host
 * must exist before a dialog is made, and the answer to a box must be queued before the press that
 * raises it. The picker is built, designed and then shown, in that order.
 */
#include "support/QuietFormHost.h"
#include "core/AppState.h"
#include "core/cStackTrace.h"
#include "core/StringTable.h"
#include "platform/DialogService.h"
#include "support/TestEnv.h"
#include "support/WaitFor.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include "ui/tools/frmTools.h"
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QAbstractButton>
#include <QTest>
#include <gtest/gtest.h>
#include "support/BoxTexts.h"

namespace SavedSearchPickerTestParts {
// The main window as the picker and the saver see it: records what they hand over.
class PickerHost : public QuietFormHost {
public:
    // Registering itself as the main window is what brings the dialogs' calls to the overrides
    // below.
    PickerHost() { setMain(this); }
    // One entry for each call, in call order, as the member's name, a colon and its argument.
    // Tests clear it between steps so that an empty list means nothing was handed over.
    QStringList got;
    void setINIFile(const QString& path) override { got << QStringLiteral("setINIFile:") + path; }
    void passVariable(const QString& text) override { got << QStringLiteral("passVariable:") + text; }
};

// Creates an empty file. A failed ASSERT leaves only this function, so the calling test carries on
// and fails later at its own checks.
void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// Returns the entries in the order shown, so comparisons cover the sorting as well as the
// contents.
QStringList listed(frmTools& d) {
    QStringList out;
    for (int i = 0; i < d.List1(0)->count(); ++i) out << d.List1(0)->item(i)->text();
    return out;
}

// The guarded pointer turns null if the dialog is destroyed after its own closing, so the delete d
// in the tests is harmless either way. Option 0, the most recent search, is clicked here, so each
// picker starts with that choice made.
QPointer<frmTools> openPicker() {
    QPointer<frmTools> d = new frmTools;
    d->Tag(QStringLiteral("SelectINI"));
    d->buildSelectINI();
    d->DesignForm(QStringLiteral("SelectINI"));
    d->Opt(0)->click();
    d->show();
    return d;
}

// The picker's button or option a user reads by this caption (blanks around it aside), shown.
QAbstractButton* shownButton(frmTools& d, const QString& caption) {
    // The first visible match wins. A button that exists but is hidden counts as absent, and the
    // null result is what the tests use to check that Delete is not offered yet.
    for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
        if (b->text().trimmed() == caption && b->isVisible()) return b;
    return nullptr;
}

// A real mouse click rather than a call of click(), so the button must be shown and enabled as for
// a user. The point lies near the left edge because a radio button reacts only on its indicator
// and text, and the middle of a wide one can miss both.
void press(frmTools& d, const QString& caption) {
    QAbstractButton* b = shownButton(d, caption);
    ASSERT_TRUE(b) << caption.toStdString();
    ASSERT_TRUE(b->isEnabled()) << caption.toStdString();
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
}
}
using namespace SavedSearchPickerTestParts;

TEST(SavedSearchPicker, ListsOnlySavedSearchesAndHandsTheChoiceOver) {
    TestEnv::Workspace ws;
    PickerHost host;
    const QString folder = ws.path() + QStringLiteral("/Searches/");
    // Three of these names qualify. Left out are notes.txt, report.ini.bak, which only contains
    // the extension, and .ini, which has no name before it; the folder old.ini made next is left
    // out for not being a file.
    for (const char* name : {"Weekly.ini", "lastSaved.ini", "notes.txt", "report.ini.bak", ".ini", "alpha.ini"}) touch(folder + name);
    QDir().mkpath(folder + QStringLiteral("old.ini"));
    DialogService::instance().clearHistory();

    QPointer<frmTools> d = openPicker();
    // Sorted without regard to case: by character code the capital W of Weekly would come first.
    // The extension is not shown.
    EXPECT_EQ(listed(*d), (QStringList{"alpha", "lastSaved", "Weekly"}));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Select Previously Saved Search Parameters"));
    EXPECT_EQ(d->Label(0)->Caption(), QStringLiteral("You may use the most recently used Saved Search Parameter File or you can "
                                                     "choose a named Search Parameters File\r\n\r\n"));
    EXPECT_TRUE(d->List1(0)->isHidden());
    EXPECT_FALSE(shownButton(*d, QStringLiteral("Delete")));
    for (const char* caption : {"Use Most Recent Search Criteria", "Choose Named Parameter File", "Select", "Cancel",
                                "About Saved Criteria"})
        EXPECT_TRUE(shownButton(*d, QString::fromLatin1(caption))) << caption;
    // The explanation button's words come first, ten blanks after them.
    if (QAbstractButton* about = shownButton(*d, QStringLiteral("About Saved Criteria")))
        EXPECT_EQ(about->text(), QStringLiteral("About Saved Criteria") + QString(10, QLatin1Char(' ')));

    // Most recent: lastSaved; Cancel hands nothing over; a named entry: its own file. Each
    // choice closes its picker.
    press(*d, QStringLiteral("Select"));
    delete d;
    d = openPicker();
    press(*d, QStringLiteral("Choose Named Parameter File"));
    EXPECT_FALSE(d->List1(0)->isHidden());
    EXPECT_TRUE(shownButton(*d, QStringLiteral("Delete")));
    press(*d, QStringLiteral("Cancel"));
    delete d;
    d = openPicker();
    press(*d, QStringLiteral("Choose Named Parameter File"));
    // Rows count from 0: alpha, lastSaved, Weekly, so row 2 is Weekly.
    d->List1(0)->setCurrentRow(2);
    press(*d, QStringLiteral("Select"));
    // Two entries from three pickers, since Cancel adds none. The full path with its extension is
    // handed over, not the shown name.
    EXPECT_EQ(host.got, (QStringList{"setINIFile:" + folder + "lastSaved.ini", "setINIFile:" + folder + "Weekly.ini"}));
    delete d;

    // Deleting removes the selected file only; the last one empties the list and says so.
    d = openPicker();
    press(*d, QStringLiteral("Choose Named Parameter File"));
    // Queued ahead of three deletes, though only the last one, which empties the list, uses it.
    TestEnv::answer(QStringLiteral("No Saved Searches Can Be Found."), QStringLiteral("OK"));
    d->List1(0)->setCurrentRow(2);
    press(*d, QStringLiteral("Delete"));
    EXPECT_FALSE(QFileInfo::exists(folder + "Weekly.ini"));
    EXPECT_TRUE(QFileInfo::exists(folder + "report.ini.bak"));
    EXPECT_EQ(listed(*d), (QStringList{"alpha", "lastSaved"}));
    // No row is chosen between the presses: after each delete the picker has an entry selected
    // again, so two presses remove the two that are left.
    press(*d, QStringLiteral("Delete"));
    press(*d, QStringLiteral("Delete"));
    EXPECT_EQ(listed(*d), QStringList());
    // The last delete leaves its button shown but disabled.
    ASSERT_TRUE(shownButton(*d, QStringLiteral("Delete")));
    EXPECT_FALSE(shownButton(*d, QStringLiteral("Delete"))->isEnabled());
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("No Saved Searches Can Be Found.")});
    EXPECT_TRUE(QFileInfo::exists(folder + "notes.txt"));
    EXPECT_TRUE(QFileInfo(folder + "old.ini").isDir());

    // Nothing chosen: the picker says so and stays.
    DialogService::instance().clearHistory();
    // The list is empty by now, so Select has no entry to hand over.
    TestEnv::answer(QStringLiteral("No Saved Search parameter Selected."), QStringLiteral("OK"));
    host.got.clear();
    press(*d, QStringLiteral("Select"));
    EXPECT_EQ(host.got, QStringList());
    EXPECT_TRUE(shownButton(*d, QStringLiteral("Select"))->isEnabled());
    delete d;
}

// Each case gets a new dialog and a cleared record. The saver only hands the name over and writes
// nothing itself, which the checks on the folder at the end confirm.
TEST(SavedSearchPicker, TheSaverChecksTheNameAndNeverTouchesAnExistingFile) {
    TestEnv::Workspace ws;
    PickerHost host;
    const QString folder = ws.path() + QStringLiteral("/Searches/");
    {
        // The enclosing block closes the file, so its contents are on disk before any dialog looks
        // for it.
        QFile f(folder + QStringLiteral("Weekly.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[TypeSearch]\r\nType=2\r\n");
    }
    // Weekly appears twice because its file exists: Cancel must stop the handover and OK must let
    // it through.
    const struct {
        const char* typed;
        const char* question;  // the box expected, answered as given
        const char* answer;
        bool handedOver;
    } cases[] = {
        {"   ", "Save Name Cannot Be Blank", "OK", false},
        {"Weekly", "Warning! The name entered is already being used.", "Cancel", false},
        {"Weekly", "Warning! The name entered is already being used.", "OK", true},
        {"a/b", "The name used: [ a/b ] is not a valid file name.", "OK", false},
        {"..", "The name used: [ .. ] is not a valid file name.", "OK", false},
        {"  myfind  ", nullptr, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QPointer<frmTools> d = new frmTools;
        d->Tag(QStringLiteral("SaveCriteria"));
        if (!d->CommandCtl.exists(1)) d->CommandCtl.load(1);
        d->TextCtl(0)->setText(QString::fromLatin1(c.typed));
        DialogService::instance().clearHistory();
        host.got.clear();
        if (c.question) TestEnv::answer(QString::fromLatin1(c.question), QString::fromLatin1(c.answer));
        // The handler is called directly, so the dialog need not be designed or shown.
        d->CommandCtl_Click(0);
        const QStringList boxes = boxTexts();
        // Has to be an ASSERT, because first() on an empty list is not allowed.
        ASSERT_EQ(boxes.size(), c.question ? 1 : 0);
        if (c.question) EXPECT_TRUE(boxes.first().startsWith(QString::fromLatin1(c.question)));
        // The text arrives exactly as typed: "  myfind  " keeps its blanks, and trimming is not
        // done on this side.
        EXPECT_EQ(host.got, c.handedOver ? QStringList{QStringLiteral("passVariable:") + QString::fromLatin1(c.typed)} : QStringList());
        // The button is disabled once the name has gone over and stays usable after a refusal, so
        // the user can try again.
        EXPECT_EQ(d->CommandCtl(0)->isEnabled(), !c.handedOver);
        // Cancel to the question keeps the dialog with the name selected, ready to be typed over.
        if (c.answer && QByteArray(c.answer) == "Cancel") EXPECT_EQ(d->TextCtl(0)->selectedText(), QString::fromLatin1(c.typed));
        delete d;
    }

    // The question comes before the blank test: with a file named ".ini" a blank name is asked
    // about first, and Cancel keeps the dialog with the blanks selected.
    touch(folder + QStringLiteral(".ini"));
    {
        QPointer<frmTools> d = new frmTools;
        d->Tag(QStringLiteral("SaveCriteria"));
        d->TextCtl(0)->setText(QStringLiteral("   "));
        DialogService::instance().clearHistory();
        host.got.clear();
        // The blanks are dropped for the lookup: "   " becomes an empty name, and with the
        // extension that is .ini, the file just made.
        TestEnv::answer(QStringLiteral("Warning! The name entered is already being used."), QStringLiteral("Cancel"));
        d->CommandCtl_Click(0);
        EXPECT_EQ(boxTexts().size(), 1);
        // With the one queued answer used up, the box shown was the question and not the message
        // about a blank name.
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
        EXPECT_EQ(d->TextCtl(0)->selectedText(), QStringLiteral("   "));
        EXPECT_TRUE(d->CommandCtl(0)->isEnabled());
        EXPECT_TRUE(host.got.isEmpty());
        delete d;
    }
    QFile kept(folder + QStringLiteral("Weekly.ini"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // Still the bytes written at the start, although one case answered OK to the warning about the
    // name in use.
    EXPECT_EQ(kept.readAll(), QByteArray("[TypeSearch]\r\nType=2\r\n"));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("myfind.ini")));
    EXPECT_FALSE(QFileInfo::exists(ws.path() + QStringLiteral("/a")));
}

// A delete that fails goes to the program's error box: a saved search removed behind the
// picker's back is "File not found"; Ignore goes on and the list shows what is left.
TEST(SavedSearchPicker, AFailedDeleteTakesTheErrorBox) {
    TestEnv::Workspace ws;
    PickerHost host;
    const QString folder = ws.path() + QStringLiteral("/Searches/");
    for (const char* name : {"alpha.ini", "beta.ini"}) touch(folder + name);
    QPointer<frmTools> d = openPicker();
    press(*d, QStringLiteral("Choose Named Parameter File"));
    ASSERT_EQ(listed(*d), (QStringList{"alpha", "beta"}));
    // Removed only after the list was filled, so the picker still shows an entry whose file is
    // gone.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("alpha.ini")));
    DialogService::instance().clearHistory();
    TestEnv::answer(QStringLiteral("File not found"), QStringLiteral("Ignore"));
    // No row was chosen, yet the delete goes for alpha, so the picker starts with its first entry
    // selected.
    press(*d, QStringLiteral("Delete"));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    const QStringList boxes = DialogService::instance().history();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().contains(QStringLiteral("Abort|Retry|Ignore"))) << boxes.first().toStdString();
    EXPECT_TRUE(boxes.first().contains(folder + QStringLiteral("alpha.ini"))) << boxes.first().toStdString();
    EXPECT_EQ(ws.trace().errorNumber(), 53);
    // Ignore lets the handler go on to read the folder again, which drops alpha. One entry is
    // left, so Delete stays enabled, unlike after the last delete in the first test.
    EXPECT_EQ(listed(*d), QStringList{"beta"});
    EXPECT_TRUE(shownButton(*d, QStringLiteral("Delete"))->isEnabled());
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("beta.ini")));
    delete d;
}
