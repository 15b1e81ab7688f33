/*
 * Asks for a new name for one file and passes the old and new paths to the main window, which does
 * the renaming. designRenameForm copies the current name from QlblSelected into a label and the
 * edit box, so that text must be set beforehand. renameClick checks the typed name, joins it to
 * the assigned folder and closes the dialog.
 */
#include "ui/tools/frmTools.h"
#include "core/AppState.h"
#include "platform/DialogService.h"
#include "ui/host/FormHost.h"
#include "ui/controls/Twips.h"

namespace frmToolsRenameParts {

// A name that would leave the folder (a separator, "." or "..") or cannot be a name (NUL).
bool leavesTheFolder(const QString& name) {
    // The dots are compared with the whole name: ".." is refused, while "..a" and ".profile" pass.
    // A slash is refused anywhere, as in "a/b".
    return name.contains(QLatin1Char('/')) || name.contains(QChar(u'\0')) || name == QLatin1String(".") ||
           name == QLatin1String("..");
}

void dress(AutoLabel* l, bool bold, Qt::Alignment align) {
    QFont f = l->font();
    f.setPointSizeF(12);
    f.setBold(bold);
    l->setFont(f);
    l->setAlignment(align | Qt::AlignTop);
    l->setFrameStyle(QFrame::NoFrame);
}

}

void frmTools::designRenameForm() {
    using frmToolsRenameParts::dress;
    setWindowTitle(QStringLiteral("Rename File"));
    QpicBanner->hide();
    pic(0)->hide();
    for (int i = 1; i <= 3; ++i) Label.load(i);
    CommandCtl.load(1);

    AutoLabel* current = Label(0);
    dress(current, false, Qt::AlignRight);
    current->Caption(QStringLiteral("Current name: "));
    moveTw(current, 0, 705, 1700, 400);
    current->show();
    AutoLabel* desired = Label(1);
    dress(desired, false, Qt::AlignRight);
    desired->Caption(QStringLiteral("Desired name: "));
    // One label height and a gap of 300 below the first row: 705 + 400 + 300 = 1405. The edit box
    // starts 30 higher, at 1375.
    moveTw(desired, 0, 705 + 400 + 300, 1700, 400);
    desired->show();
    AutoLabel* name = Label(2);
    dress(name, true, Qt::AlignLeft);
    name->Caption(QlblSelected->text());
    moveTw(name, 1700 + 90, 705, 5000, 400);  // one line, as high as the label beside it: the designed 3700 twips lay over the name box and the buttons
    name->show();

    QLineEdit* edit = TextCtl(0);
    QFont ef = edit->font();
    ef.setPointSizeF(12);
    ef.setBold(true);
    edit->setFont(ef);
    edit->setAlignment(Qt::AlignLeft);
    edit->setMaxLength(255);
    edit->setFrame(true);
    edit->setText(QlblSelected->text());
    moveTw(edit, 1700 + 90, 705 + 400 + 300 - 30, 4000, 375);
    edit->show();

    QPushButton* rename = CommandCtl(0);
    rename->setText(QStringLiteral("Rename File"));
    // Both buttons are placed in pixels from their neighbour's final geometry, so the edit box has
    // to be moved before this one, and this one before Cancel.
    rename->move(edit->x(), edit->y() + edit->height() + twipsToPixels(150));
    rename->show();
    QPushButton* cancel = CommandCtl(1);
    cancel->setText(QStringLiteral("Cancel"));
    cancel->move(rename->x() + rename->width() + twipsToPixels(200), rename->y());
    cancel->show();
    setTabOrder(edit, rename);
    setTabOrder(rename, cancel);
    edit->setFocus();
}

void frmTools::renameClick(int index) {
    if (index == 0) {
        // Blanks around the name are dropped: " a.txt " becomes "a.txt".
        const QString wanted = TextCtl(0)->text().trimmed();
        if (frmToolsRenameParts::leavesTheFolder(wanted)) {
            // Such a name would move the file elsewhere, not rename it.
            DialogService::instance().msgBox(QStringLiteral("The name used: [ ") + wanted +
                                                 QStringLiteral(" ] is not a valid file name.  Please avoid the use of "
                                                                "non-alphabetic characters or numbers and try again."),
                                             Vb::vbExclamation | Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
        } else if (FormHost* main = FormHost::main()) {
            QString folder = assignedPath;
            // Adds the slash only where it is missing, so "/a" becomes "/a/" and the root "/" does
            // not turn into "//".
            if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
            // The number comes from the edit box's Tag property; toInt gives 0 when that is absent
            // or not a number.
            main->renameFile(folder + assignedFile, folder + wanted, TextCtl(0)->property("Tag").toString().toInt(), true);
        }
    }
    // Cancel, a rename and a refused name after its message all end here.
    selfClose();
}
