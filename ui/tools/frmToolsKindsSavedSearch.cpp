/*
 * Serves two dialogs that work on the ".ini" files in the Searches folder: one selects or deletes
 * a saved search, the other takes the name for a new one. Lists show names without the ending, and
 * savedPath turns a name back into its file. buildSelectINI lays out the first dialog,
 * designSelectINIForm then fills its list through getSavedSearches, and selectIniClick gives the
 * chosen path to the main window. saveCriteriaClick checks a typed name and passes the text on; it
 * writes no file itself.
 */
#include "core/AppState.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "ui/controls/VbColor.h"
#include "core/cCommon.h"
#include "core/cSessionOptions.h"
#include "platform/DialogService.h"
#include "ui/host/FormHost.h"
#include "ui/controls/Twips.h"
#include "ui/tools/frmTools.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace frmToolsSavedSearchParts {
QString savedTitle() { return QString::fromLatin1(AppState::appTitle); }
QString searchesFolder() { return AppState::sub(QStringLiteral("Searches")); }
// "tax" becomes "tax.ini" in the Searches folder. The name goes in unchecked, so typed text has to
// be tested for separators before the path is used.
QString savedPath(const QString& name) { return searchesFolder() + QLatin1Char('/') + name + QStringLiteral(".ini"); }
}
using namespace frmToolsSavedSearchParts;

QStringList frmTools::savedSearchNames() {
    // Only regular files ending in ".ini" with a name before it, so every entry names its own file.
    QStringList names;
    const QFileInfoList entries = QDir(searchesFolder()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& e : entries) {
        // The System filter also lets in entries such as sockets and broken links; this drops
        // them.
        if (!e.isFile()) continue;
        const QString name = e.fileName();
        // The case matters: "A.INI" is left out, because savedPath would look for "A.ini". A file
        // called just ".ini" has four characters and no name.
        if (!name.endsWith(QLatin1String(".ini")) || name.size() <= 4) continue;
        names << name.chopped(4);
    }
    // Ignores case first and compares exactly only on a tie, so "Tax" and "tax" have a fixed order
    // whatever order the folder returns them in.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

// Refills the list from the disk and tells whether it has entries. An empty folder also brings up
// a message, so callers need none of their own.
bool frmTools::getSavedSearches() {
    QListWidget* list = List1(0);
    list->clear();
    list->addItems(savedSearchNames());
    if (list->count() > 0) {
        // Gives the list a current item, which Select and Delete rely on.
        list->setCurrentRow(0);
        return true;
    }
    DialogService::instance().msgBox(QStringLiteral("No Saved Searches Can Be Found."), Vb::vbOKOnly | Vb::vbInformation, savedTitle());
    return false;
}

void frmTools::buildSelectINI() {
    setWindowTitle(StringTable::text(531));
    AutoLabel* note = Label(0);
    QFont f = note->font();
    f.setPointSizeF(12);
    note->setFont(f);
    note->WordWrap(true);
    note->AutoSize(true);
    moveTw(note, 500, 1000, 6000, 255);
    note->Caption(StringTable::text(530) + QStringLiteral("\r\n\r\n"));
    note->show();
    // Measured once the caption is in, since the note grows with its text and both options are
    // placed below it.
    const int below = topTw(note) + heightTw(note);
    QRadioButton* recent = Opt(0);
    recent->setText(StringTable::text(532));
    moveTw(recent, 1000, below + 100, 3000, heightTw(recent));
    recent->show();
    QRadioButton* named = Opt.exists(1) ? Opt(1) : Opt.load(1);
    named->setText(StringTable::text(533));
    moveTw(named, 1000, below + 600, 3000, heightTw(named));
    named->show();
    QListWidget* list = List1(0);
    moveTw(list, 4000, 2000, 1500, 2000);
    if (cSessionOptions* o = ProcessContext::sessionOptions()) {
        QPalette pal = list->palette();
        pal.setColor(QPalette::Base, VbColor::toColor(o->backgroundRGB()));
        pal.setColor(QPalette::Text, VbColor::toColor(o->standardTextColor()));
        list->setPalette(pal);
    }
    const int buttonsTop = topTw(named) + 1100;
    // A width or height of -1 keeps the button's own size, and a null icon means no picture.
    // Delete stands at 5575, which is 75 to the right of the list, and 200 below the list's top.
    const struct {
        int index;
        const char* caption;
        int left, top, width, height;
        int iconSize;
        const char* icon;
    } buttons[] = {{0, "Select", 3000, buttonsTop, -1, -1, 16, "greencheck"},
                   {1, "Cancel", 4500, buttonsTop, -1, -1, 16, "redx"},
                   {2, "About Saved Criteria          ", 3900, 460, 2400, 500, 24, "bluehelp"},
                   {3, "Delete", 4000 + 1500 + 75, 2000 + 200, 700, -1, 0, nullptr}};
    for (const auto& b : buttons) {
        PowerButton* button = CommandCtl.exists(b.index) ? CommandCtl(b.index) : CommandCtl.load(b.index);
        button->Caption(QString::fromLatin1(b.caption));
        // The picture first: the caption is fitted to the room the picture leaves it.
        button->Picture(b.icon ? mainListPicture(b.iconSize, QString::fromLatin1(b.icon)) : QPixmap());
        button->PictureHAlignment(PowerButton::Near);
        moveTw(button, b.left, b.top, b.width < 0 ? widthTw(button) : b.width, b.height < 0 ? heightTw(button) : b.height);
        // Delete starts hidden; the other three are shown.
        button->setVisible(b.index != 3);
    }
    QlblProgramStatus->Caption(QStringLiteral("Waiting for Selection..."));
}

void frmTools::designSelectINIForm() {
    if (QpicBanner) QpicBanner->hide();
    // The result is not needed: with no saved searches the dialog still opens, as its first option
    // works without a list entry.
    getSavedSearches();
}

void frmTools::designSaveCriteriaForm() {
    if (pic.exists(0)) pic(0)->hide();
    if (QpicBanner) QpicBanner->hide();
    QlblProgramStatus->Caption(QStringLiteral("Save Search Criteria"));
}

void frmTools::selectIniClick(int index) {
    FormHost* main = FormHost::main();
    switch (index) {
    case 0:
        // The first option takes "lastSaved.ini" whatever the list shows. Otherwise the current
        // list entry decides.
        if (Opt(0)->isChecked()) {
            if (main) main->setINIFile(savedPath(QStringLiteral("lastSaved")));
            return selfClose();
        }
        if (QListWidgetItem* item = List1(0)->currentItem()) {
            if (main) main->setINIFile(savedPath(item->text()));
            return selfClose();
        }
        DialogService::instance().msgBox(QStringLiteral("No Saved Search parameter Selected."), Vb::vbOKOnly | Vb::vbInformation,
                                         savedTitle());
        // The click has disabled the button, and the dialog stays open here, so it must be enabled
        // again.
        CommandCtl(0)->setEnabled(true);
        return;
    case 1: return selfClose();
    case 3: {
        QListWidgetItem* item = List1(0)->currentItem();
        if (item) {
            QFile file(savedPath(item->text()));
            // A failed removal is reported only if the file is still there; one that had already
            // vanished counts as deleted.
            if (!file.remove() && file.exists())
                DialogService::instance().msgBox(file.fileName() + QStringLiteral(": ") + file.errorString(),
                                                 Vb::vbOKOnly | Vb::vbExclamation, savedTitle());
        }
        // With nothing left to delete the button stays where it is, disabled by the click.
        if (getSavedSearches()) {
            CommandCtl(2)->setEnabled(true);
            CommandCtl(3)->setEnabled(true);
        }
        return;
    }
    default: return;
    }
}

void frmTools::saveCriteriaClick(int index) {
    if (index == 1) {
        close();
        return;
    }
    if (index != 0) return;
    DialogService& dialogs = DialogService::instance();
    QLineEdit* box = TextCtl(0);
    const QString typed = box->text();
    const QString name = typed.trimmed();
    // Built before the name is tested, but the disk is not asked about it until plainName holds:
    // both later tests check that first.
    const QString path = savedPath(name);
    // The click leaves the button disabled, so each return that keeps the dialog open after a
    // click on it has to call this.
    const auto again = [&] { CommandCtl(0)->setEnabled(true); };
    // A name is one file in the folder: no separators and no NUL, nothing outside it.
    const bool plainName = !name.contains(QLatin1Char('/')) && !name.contains(QChar(0)) && name != QLatin1String(".") &&
                           name != QLatin1String("..");
    if (plainName && QFileInfo::exists(path)) {
        // Cancel is the default button, so pressing Enter alone does not agree to replace a saved
        // search.
        const int answer = dialogs.msgBox(
            QStringLiteral("Warning! The name entered is already being used.  Select OK to proceed or Cancel to assign a different name."),
            Vb::vbOKCancel | Vb::vbExclamation | Vb::vbDefaultButton2, savedTitle());
        if (answer != Vb::vbOK) {
            again();
            // With the whole text selected, typing replaces the refused name.
            box->setFocus();
            box->selectAll();
            return;
        }
    }
    // The name is trimmed, so an entry of blanks alone counts as empty too.
    if (name.isEmpty()) {
        dialogs.msgBox(StringTable::text(521), Vb::vbOKOnly | Vb::vbExclamation, savedTitle());
        return again();
    }
    // The test never touches an existing file: an existing saved search is replaced only by the save.
    if (!plainName || (!QFileInfo(path).isFile() && !cCommon::isFileNameValid(path))) {
        // A name such as "a/b" gets here on plainName alone, without the validity test being run
        // on its path.
        dialogs.msgBox(QStringLiteral("The name used: [ ") + name +
                           QStringLiteral(" ] is not a valid file name.  Please avoid the use of non-alphabetic characters or numbers and try again."),
                       Vb::vbOKOnly | Vb::vbInformation, savedTitle());
        return again();
    }
    // Without a main window the dialog closes and the name goes nowhere.
    if (FormHost* main = FormHost::main()) main->passVariable(typed);
    selfClose();
}
