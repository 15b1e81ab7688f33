/*
 * Lets the user pick a drive and type a file name, then has the main form search for it. The drive
 * list holds entries of root, three blanks and description; fastFindRoot cuts the root back out of
 * such an entry. Search and cancel both send killFastFind to the main form before this form
 * closes, while the help button leaves it open.
 */
#include "ui/tools/frmTools.h"
#include "core/cDriveRoutines.h"
#include "platform/widgets/HelpWindow.h"
#include "platform/Toolbox.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include "ui/controls/Twips.h"
#include <QPointer>

namespace frmToolsFastFindParts {

// The entry's root and its description are parted by three blanks.
const QString kSeparator = QStringLiteral("   ");

void dress(AutoLabel* l, qreal points, Qt::Alignment align) {
    QFont f = l->font();
    f.setPointSizeF(points);
    l->setFont(f);
    l->setAlignment(align | Qt::AlignTop);
    l->setFrameStyle(QFrame::NoFrame);
}

void killFastFind() {
    if (FormHost* main = FormHost::main()) main->handBackByName(QStringLiteral("killFastFind"));
}

}

QString frmTools::fastFindRoot(const QString& driveEntry) {
    // The last separator: a mount point may hold three blanks itself, a description never does.
    const qsizetype cut = driveEntry.lastIndexOf(frmToolsFastFindParts::kSeparator);
    // An entry without the separator is returned whole; "/mnt/a   b   Data" is cut at the last
    // three blanks and gives "/mnt/a   b".
    return cut < 0 ? driveEntry : driveEntry.left(cut);
}

void frmTools::designFastFindForm() {
    using frmToolsFastFindParts::dress;
    QpicBanner->hide();
    pic(0)->hide();
    setWindowTitle(QStringLiteral("Find a File"));

    AutoLabel* nameLabel = Label(0);
    dress(nameLabel, 12, Qt::AlignRight);
    nameLabel->Caption(QStringLiteral("File Name: "));
    moveTw(nameLabel, 200, 1705, 1700, 400);
    nameLabel->show();

    QLineEdit* name = TextCtl(0);
    QFont nf = name->font();
    nf.setPointSizeF(12);
    nf.setBold(true);
    name->setFont(nf);
    name->setAlignment(Qt::AlignLeft);
    name->setMaxLength(255);
    name->setFrame(true);
    name->setText(QlblSelected->text());
    // Taken from the label's pixel geometry, so the label must be placed before the box; the
    // example and the find button hang on the box in turn.
    name->setGeometry(nameLabel->x() + nameLabel->width(), nameLabel->y(), twipsToPixels(2175), name->height());
    name->show();

    QCombo1->setGeometry(name->x(), twipsToPixels(1000), twipsToPixels(3300), QCombo1->sizeHint().height());
    QCombo1->show();

    AutoLabel* driveLabel = Label.load(1);
    dress(driveLabel, 12, Qt::AlignRight);
    driveLabel->Caption(QStringLiteral("Drive: "));
    // Same left and width as the file name label, on the combo's row, so both labels end at 1900
    // twips.
    driveLabel->setGeometry(twipsToPixels(200), QCombo1->y(), twipsToPixels(1700), twipsToPixels(400));
    driveLabel->show();

    AutoLabel* example = Label.load(2);
    dress(example, 8, Qt::AlignRight);
    example->Caption(QStringLiteral("Example: myfile.txt"));
    example->setGeometry(name->x(), name->y() + name->height() + twipsToPixels(75), twipsToPixels(1700), twipsToPixels(200));
    example->show();

    QPushButton* find = CommandCtl(0);
    find->setText(QStringLiteral("Find the File"));
    find->move(name->x(), name->y() + name->height() + twipsToPixels(500));
    find->show();
    QPushButton* cancel = CommandCtl.load(1);
    cancel->setText(QStringLiteral("Cancel"));
    cancel->move(find->x() + find->width() + twipsToPixels(200), find->y());
    cancel->show();
    QPushButton* about = CommandCtl.load(2);
    about->setText(QStringLiteral("About Find a File"));
    about->setGeometry(twipsToPixels(4300), twipsToPixels(500), twipsToPixels(1700), about->height());
    about->show();
    setTabOrder(name, find);
    setTabOrder(find, cancel);
    setTabOrder(cancel, about);

    QlblProgramStatus->Caption(QString());
    FillDriveList();
}

void frmTools::FillDriveList() {
    cDriveRoutines drives;
    const QStringList roots = cDriveRoutines::drivesIn(drives.getAllDrives());
    for (const QString& root : roots) {
        const QString description = drives.GetDriveDescription(root);
        if (description.isEmpty()) continue;  // the empty pieces, and roots with no drive mounted
        QCombo1->addItem(root + frmToolsFastFindParts::kSeparator + description);
    }
    if (QCombo1->count() == 0) return;
    // The first entry is the fallback when no root equals "/". The loop compares through
    // fastFindRoot because an item's text carries the description too.
    QCombo1->setCurrentIndex(0);
    // The root folder plays the part of the system drive.
    for (int i = 0; i < QCombo1->count(); ++i)
        if (fastFindRoot(QCombo1->itemText(i)) == QLatin1String("/")) {
            QCombo1->setCurrentIndex(i);
            break;
        }
}

void frmTools::fastFindClick(int index) {
    if (index == 0) {
        const QString fileName = stamTrim(TextCtl(0)->text());
        QlblProgramStatus->Caption(QStringLiteral("Searching for ") + fileName);
        // Cancel and help are off while the search runs.
        CommandCtl(1)->setEnabled(false);
        CommandCtl(2)->setEnabled(false);
        // The search may destroy this form before it returns, so the guarded pointer is taken
        // first, and the form is closed afterwards only if it still exists.
        QPointer<frmTools> self(this);
        // The whole entry goes over, description included, not only the root.
        if (FormHost* main = FormHost::main()) main->fastFindFile(QCombo1->currentText(), fileName);
        frmToolsFastFindParts::killFastFind();
        if (self) selfClose();
    } else if (index == 1) {
        frmToolsFastFindParts::killFastFind();
        selfClose();
    } else if (index == 2) {
        // The form stays open; the returned handle is kept in m_hwndHelp and the button is enabled
        // for another use.
        m_hwndHelp = HelpWindow::HtmlHelp(Forms::byName(QStringLiteral("frmMain")), HelpWindow::programHelpFile(),
                                          HelpWindow::HH_HELP_CONTEXT, 1012);
        CommandCtl(2)->setEnabled(true);
    }
}
