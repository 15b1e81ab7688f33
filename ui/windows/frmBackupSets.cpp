/*
 * Asks for a name and saves the set text handed over by the owner under it, next to a list of the
 * sets that exist. The owner calls passSet and assigns savedSet before ShowModal. Save and Cancel
 * both go through CommandCtl_Click, which ends the dialog with accept after a successful save and
 * with reject otherwise. ShowModal can also take the name from the dialog service's answer instead
 * of from the user.
 */
#include "ui/windows/frmBackupSets.h"
#include "core/AppError.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cSessionOptions.h"
#include "files/BackupSet.h"
#include "platform/DialogService.h"
#include "platform/widgets/FixedFrame.h"
#include "ui/controls/AutoLabel.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/Twips.h"
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>

frmBackupSets::frmBackupSets(QWidget* owner) : ClosingDialog(owner) {
    setObjectName(QStringLiteral("frmBackupSets"));
    setWindowTitle(QStringLiteral("Save Backup Set"));
    FixedFrame::closeButtonOnly(this);
    setFixedSize(twipsToPixels(6735), twipsToPixels(3435));
    // Its line on the bottom band is a fixed caption, higher than a tool window's status.
    m_bands = StatusBands::make(this, {.topTwips = 60, .status = false});
    QgoldTop = m_bands.top;
    QgoldBottom = m_bands.bottom;
    QlblProgramStatus = m_bands.status;
    QlblProgramStatus->Caption(QStringLiteral(" Existing Saved Backup Sets "));
    m_bands.layOut();
    Label2 = new QLabel(QStringLiteral("Enter Backup Set Name"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setStyleSheet(QStringLiteral("color: #000080"));
    moveTw(Label2, 240, 540, 2900, 255);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(150);
    Text1->setStyleSheet(QStringLiteral("background: #FFFFC0"));
    moveTw(Text1, 240, 840, 2900, 315);
    grid = new GridView(this);
    grid->setObjectName(QStringLiteral("grid"));
    moveTw(grid, 3360, 540, 3135, 2340);
    const char* captions[] = {"Save", "Cancel"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new PowerButton(this);
        b->setObjectName(QStringLiteral("CommandCtl"));
        b->setProperty("Index", i);
        b->Caption(QString::fromLatin1(captions[i]));
        // The buttons stand 1500 twips apart, with Save at 240 and Cancel at 1740. Their index is
        // what CommandCtl_Click receives.
        moveTw(b, 240 + i * 1500, 1440, 1380, 375);
        connect(b, &QPushButton::clicked, this, [this, i] { CommandCtl_Click(i); });
        CommandCtl << b;
    }
    // Save is off while the name is empty or consists of blanks. ShowModal relies on this state
    // too when it fills in a name by itself.
    CommandCtl[0]->setEnabled(false);
    connect(Text1, &QLineEdit::textChanged, this, [this] { CommandCtl[0]->setEnabled(!Text1->text().trimmed().isEmpty()); });
    Forms::load(this);
    // Needs the grid and both buttons, so it follows their creation.
    Form_Load();
}

frmBackupSets::~frmBackupSets() { Forms::unload(this); }

void frmBackupSets::Form_Load() {
    Proc p(QStringLiteral("frmBackupSetsForm_Load"));
    p.step(1, [&] {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    });
    p.step(2, [&] {
        if (const cSessionOptions* options = ProcessContext::sessionOptions()) {
            CommandCtl[0]->BackColor(options->backgroundRGB());
            CommandCtl[0]->LightColor(0xFFFFFF);
            CommandCtl[0]->FrameColor(options->specialTextColor());
        }
    });
    p.step(3, [&] {
        m_bands.cover();
    });
    p.step(4, [&] { loadExistingSets(); });
}

// The heading has to be in the grid before FixedRows can fix it. The list is for looking up names;
// nothing here copies a chosen row into the name field.
void frmBackupSets::loadExistingSets() {
    grid->Clear();
    grid->Cols(1);
    grid->Rows(0);
    grid->AddItem(QStringLiteral("Existing Backup Sets"));
    grid->FixedRows(1);
    // The dialog enumerates "*.BUP" alone; the Backup Sets window takes every file.
    for (const QString& name : BackupSet::savedSets(true)) grid->AddItem(name);
    // The heading is wider in our fonts than the column's default width.
    grid->AutoSize(0, 0);
}

// Runs the dialog and returns when it has ended. What follows the wait applies only where
// showsNothing() is true: the returned answer then takes the place of the user's input.
void frmBackupSets::ShowModal() {
    setModal(true);
    QPointer<frmBackupSets> self(this);
    DialogService& dialogs = DialogService::instance();
    const QString answer = dialogs.execWindow(this, windowTitle());
    // The dialog may have been destroyed during the wait. self is tested first, because past that
    // point members are used.
    if (!self || !dialogs.showsNothing()) return;
    if (answer != QLatin1String("close") && answer != QLatin1String("Cancel")) {
        // An answer "Weekly" goes into Text1, whose textChanged turns Save on, and the click saves
        // under that name. An answer of blanks leaves Save off, so nothing is written.
        Text1->setText(answer);
        if (CommandCtl[0]->isEnabled()) CommandCtl_Click(0);
    }
    // Closes a dialog that no save has ended, as after the answers "close" and "Cancel".
    if (self && isVisible()) close();
}

void frmBackupSets::CommandCtl_Click(int index) {
    // A failed save ends nothing but this dialog: Abort and Ignore both close it, Retry writes again.
    Proc p(QStringLiteral("frmBackupSetsCommandCtl_Click"), ErrorPreset::leaveOnAbortIgnore());
    p.keys(QString::number(index));
    if (index != 0) {
        reject();
        return;
    }
    const QString name = Text1->text().trimmed();
    // Any text is taken; one that is no file name in the sets folder ("/", ".", "..") is refused
    // by the write, which reports it as every failed save.
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    const bool saved = p.step(4, [&] {
        // save returns 0 for success. Any other code is thrown inside the step, so that the step
        // reports it with the set's file name and, if the error stands, leaves saved false.
        if (const int err = BackupSet::save(name, m_setText)) throw AppError::forFile(err, BackupSet::fileName(name), p.name());
    });
    ScreenPointer::set(ScreenPointer::Shape::Default);
    if (!saved) {
        reject();
        return;
    }
    // The owner gets the trimmed name, the one the set was written under, and only after a
    // successful save. The callback may be unset, so it is tested first.
    if (savedSet) savedSet(name);
    accept();
}
