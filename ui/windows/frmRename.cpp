#include "ui/windows/frmRename.h"
#include "platform/widgets/OwnedWindow.h"
#include "core/AppState.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/cCommon.h"
#include "files/BulkRename.h"
#include "files/SelectedFilesList.h"
#include "files/cZappedFiles.h"
#include "platform/DialogService.h"
#include "platform/Toolbox.h"
#include "ui/controls/AutoLabel.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/controls/Twips.h"
#include "ui/cColWidth.h"
#include "ui/SessionButton.h"
#include "ui/controls/GridClouds.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/VbColor.h"
#include "core/ProcessContext.h"
#include "core/cSessionOptions.h"
#include "core/cUtil.h"
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>

namespace frmRenameParts {
const char* const kRenameCaptions[] = {"Rename All Files with a Designated File Extension", "Rename All Files with a Designated File Name Prefix",
                                 "Rename All Files with a Designated File Name Suffix",
                                 "Rename All Files Names with an Accending File Number Suffix",
                                 "Rename All Files Names with a Designated File Name"};
struct RenameRuleTexts {
    const char* example;
    const char* prompt;
    const char* sample;
};
const RenameRuleTexts kRenameRules[] = {
    {"File1.DOC becomes File1.BAK, File2.DOC becomes File2.BAK if BAK is Designated as the Desired Extension", "Enter Desired File Extension", "BAK"},
    {"File1.doc becomes XXXFile1.doc, File2.doc becomes XXXFile2.doc if XXX is Designated as the Desired Prefix", "Enter Desired File Name Prefix", "XXX"},
    {"File1.doc becomes File1XXX.doc, File2.doc becomes File2XXX.doc if XXX is Designated as the Desired Suffix", "Enter Desired File Name Suffix", "XXX"},
    {"Filea.doc becomes Filea0001.doc, Fileb.doc becomes Fileb0002.doc Depending Upon How Many Digits are Used",
     "Enter Desired File Name Numeric Example (Note: Leading Zeros Added if Necessary)", "0001"},
    {"File1.doc becomes NAMEX.doc, File1.bak becomes NAMEX.bak Depending Upon Designated File Name", "Enter Desired File Name", "NAMEX"}};
const char* const kRenameHeaders = "File Name\tNew File Name\tFolder Path\tSize\tFile Type\tModified\tAccessed\tCreated\tAttributes\tNot Shown";
const QString kRenameToBeDetermined = QStringLiteral("To Be Determined");
const QColor kRenameYellow(255, 255, 0);
const QColor kRenameLightBlue(192, 255, 255);
constexpr int kRenamePanelTwips = 4000;

QString renameFolderWithSlash(const QString& folder) { return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'); }
}
using namespace frmRenameParts;

frmRename::frmRename() : ClosingDialog(QApplication::activeWindow()) {
    setObjectName(QStringLiteral("frmRename"));
    setWindowTitle(QStringLiteral("Bulk File Renaming Tool"));
    myDaddy(QApplication::activeWindow());
    OwnedWindow::follow(this, [this] { return m_owner.owner(); });
    // Its status line goes without a border, higher on its band than a tool window's.
    m_bands = StatusBands::make(this, {.topTwips = 60, .framed = false});
    QgoldTop = m_bands.top;
    QgoldBottom = m_bands.bottom;
    QlblProgramStatus = m_bands.status;
    Label1 = new AutoLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->WordWrap(true);
    Label1->Caption(QStringLiteral("Select an Option Below to See Examples"));
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    int top = 60;
    for (int i = 0; i < 5; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(kRenameCaptions[i]), Picture1);
        b->setObjectName(QStringLiteral("Option1_%1").arg(i));
        b->setGeometry(twipsToPixels(120), twipsToPixels(top), twipsToPixels(kRenamePanelTwips - 240), twipsToPixels(400));
        top += 480;
        connect(b, &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
        Option1 << b;
    }
    Label2 = new AutoLabel(Picture1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->WordWrap(true);
    Label2->Caption(QStringLiteral("Rename Criteria"));
    Label2->setGeometry(twipsToPixels(120), twipsToPixels(top), twipsToPixels(kRenamePanelTwips - 240), twipsToPixels(600));
    Label2->hide();
    Text1 = new QLineEdit(Picture1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsToPixels(120), twipsToPixels(top + 660), twipsToPixels(kRenamePanelTwips - 240), twipsToPixels(330));
    Text1->hide();
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString& t) {
        const int rule = chosenRule();
        buildNewNames(rule < 0 ? 0 : rule, t);
    });
    lblConflicts = new AutoLabel(Picture1);
    lblConflicts->setObjectName(QStringLiteral("lblConflicts"));
    lblConflicts->WordWrap(true);
    lblConflicts->setBold(true);
    lblConflicts->setStyleSheet(QStringLiteral("color: #8b0000"));
    lblConflicts->setGeometry(twipsToPixels(120), twipsToPixels(top + 1100), twipsToPixels(kRenamePanelTwips - 240), twipsToPixels(2600));
    lblConflicts->hide();
    cmdRename = new PowerButton(Picture1);
    cmdRename->setText(QStringLiteral("Process Rename"));
    cmdRename->setObjectName(QStringLiteral("cmdRename"));
    cmdRename->setEnabled(false);
    connect(cmdRename, &QPushButton::clicked, this, [this] { cmdRename_Click(); });
    Grid = new GridView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setProperty("Tag", QStringLiteral("Rename Multiple Files"));
    connect(Grid, &GridView::AfterUserResize, this, [this](int row, int col) { cColWidth::afterUserResize(*Grid, row, col, objectName()); });
    Label3 = new AutoLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->Caption(QStringLiteral("Note: If you want to remove any files from this list, highlight them and press the Delete Key on your Keyboard."));
    // The window sees every key before its controls.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    installEventFilter(this);
    // A window made while the program is ending goes at once.
    if (AppState::exitFlag) {
        close();
        return;
    }
    dressFromSession();
}

// The load's dressing: the session's colours on the button and the grid, the shared grid
// fonts, the clouds picture unless turned off, the main window's bar picture on both bands.
void frmRename::dressFromSession() {
    Proc p(QStringLiteral("frmRenameForm_Load"), ErrorPreset::quiet());
    p.step(1, [&] { SessionButton::dress(cmdRename, SessionButton::Caption::Special); });
    p.step(2, [&] { m_bands.cover(); });
    p.step(3, [&] {
        if (const cSessionOptions* options = ProcessContext::sessionOptions()) {
            VbColor::setBackColor(Grid, VbColor::toColor(options->backgroundRGB()));
            VbColor::setForeColor(Grid, VbColor::toColor(options->standardTextColor()));
        }
        Grid->setFrameShape(QFrame::Box);
        if (cUtil* util = ProcessContext::util()) util->setGridFonts(*Grid);
    });
    p.step(4, [&] { GridClouds::apply(*Grid); });
}

frmRename::~frmRename() = default;

void frmRename::myDaddy(QWidget* owner) { m_owner.setOwner(owner, OwnerLink::Read::Lenient); }

void frmRename::DesignForm() {
    Proc p(QStringLiteral("frmRenameDesignForm"));
    p.step(1, [&] { fillRenameGrid(); });
    m_noResize = false;
    layout();
}

int frmRename::panelWidth() const {
    int need = 0;
    for (const QRadioButton* b : Option1) need = std::max(need, b->sizeHint().width());
    return std::max(twipsToPixels(kRenamePanelTwips), need + twipsToPixels(240));
}

void frmRename::showModal() {
    setModal(true);
    QPointer<frmRename> self(this);
    DialogService& dialogs = DialogService::instance();
    dialogs.execWindow(this, QStringLiteral("Bulk File Renaming Tool"));
    if (self && dialogs.showsNothing()) close();
}

void frmRename::fillRenameGrid() {
    Grid->Clear();
    Grid->Cols(10);
    Grid->Rows(0);
    Grid->show();
    Grid->AddItem(QString::fromLatin1(kRenameHeaders));
    Grid->FixedRows(1);
    Grid->Redraw(0);
    const QChar tab = QLatin1Char('\t');
    FormHost* main = FormHost::main();
    if (const SelectedFilesList* list = main ? main->selectedFilesList() : nullptr) {
        for (qint32 i = 0; i < list->count(); ++i) {
            const SelectedFilesList::Record& r = list->record(i);
            // A full path is the folder cell followed by a name: the folder always ends in "/".
            Grid->AddItem(cZappedFiles::displayName(r.name) + tab + kRenameToBeDetermined + tab + renameFolderWithSlash(cZappedFiles::displayName(r.folder)) +
                          tab + Format::thousands(r.size) + tab + r.fileType + tab + Format::generalDate(r.modified) + tab +
                          Format::generalDate(r.accessed) + tab + Format::generalDate(r.created) + tab + cCommon::GetAttributes(r.attributes) +
                          tab + QString::number(r.rowPointer));
        }
    }
    Grid->ColHidden(9, true);
    cColWidth layout;
    layout.regClass(QStringLiteral("cColWidth"), objectName());
    layout.SetColWidths(*Grid);
    Grid->Redraw(2);
    cmdRename->setText(QStringLiteral("Process Rename"));
    cmdRename->show();
    QlblProgramStatus->Caption(QStringLiteral("Ready for Operations"));
}

int frmRename::chosenRule() const {
    int rule = -1;
    for (int i = 0; i < Option1.size(); ++i)
        if (Option1[i]->isChecked()) rule = i;
    return rule;
}

void frmRename::Option1_Click(int index) {
    if (index < 0 || index >= Option1.size()) return;
    Option1[index]->setChecked(true);
    const RenameRuleTexts& t = kRenameRules[index];
    Label1->Caption(QString::fromLatin1(t.example));
    Label2->Caption(QString::fromLatin1(t.prompt));
    Label2->show();
    Text1->show();
    {
        // The text's own change would build the names once more.
        const QSignalBlocker quiet(Text1);
        Text1->setText(QString::fromLatin1(t.sample));
    }
    buildNewNames(index, Text1->text());
    cmdRename->setEnabled(true);
}

void frmRename::buildNewNames(int rule, const QString& text) {
    QList<BulkRename::Row> rows;
    for (int r = 1; r < Grid->Rows(); ++r) rows << BulkRename::Row{Grid->TextMatrix(r, 0), Grid->TextMatrix(r, 2)};
    const QStringList names = BulkRename::newNames(rule, text, rows);
    Grid->Redraw(0);
    for (int r = 1; r < Grid->Rows(); ++r) Grid->TextMatrix(r, 1, names.value(r - 1));
    nameConflicts();
    Grid->Redraw(2);
}

void frmRename::nameConflicts() {
    QList<BulkRename::Row> rows;
    QStringList names;
    for (int r = 1; r < Grid->Rows(); ++r) {
        rows << BulkRename::Row{Grid->TextMatrix(r, 0), Grid->TextMatrix(r, 2)};
        names << Grid->TextMatrix(r, 1);
    }
    lblConflicts->show();
    QString report;
    const QList<BulkRename::Mark> marks = BulkRename::conflicts(rows, names, report);
    for (int i = 0; i < marks.size(); ++i)
        paintRow(i + 1, marks[i] == BulkRename::Mark::Yellow ? kRenameYellow : marks[i] == BulkRename::Mark::LightBlue ? kRenameLightBlue : QColor(Qt::white));
    lblConflicts->Caption(report);
}

void frmRename::paintRow(int row, const QColor& colour) {
    for (int c = 0; c < Grid->Cols(); ++c) Grid->CellBackColor(row, c, colour);
}

void frmRename::keyDown(int qtKey) {
    if (qtKey == Qt::Key_Delete && Grid->SelectedRows() > 0) {
        QList<int> rows;
        for (int i = 0; i < Grid->SelectedRows(); ++i)
            if (Grid->SelectedRow(i) >= 1) rows << Grid->SelectedRow(i);
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        for (int i = static_cast<int>(rows.size()) - 1; i >= 0; --i) Grid->RemoveItem(rows[i]);
    }
    const int rule = chosenRule();
    if (rule >= 0) buildNewNames(rule, Text1->text());
}

void frmRename::cmdRename_Click() {
    cmdRename->setEnabled(false);
    const QString title = QString::fromLatin1(AppState::appTitle);
    FormHost* main = FormHost::main();
    for (int r = 1; r < Grid->Rows(); ++r) {
        const BulkRename::Row row{Grid->TextMatrix(r, 0), Grid->TextMatrix(r, 2)};
        const QString newName = Grid->TextMatrix(r, 1);
        const QString target = row.folder + newName;
        // A name that would leave the folder or cannot be given is refused like an existing one.
        if (!BulkRename::validName(newName) || stamFileExists(target)) {
            DialogService::instance().msgBox(BulkRename::cannotRenameText(row, newName), Vb::vbInformation, title);
            continue;
        }
        if (main) main->renameFile(row.folder + row.name, target, Grid->TextMatrix(r, 9).toInt(), false);
    }
    const int operation = main ? static_cast<int>(main->currentOperation()) : 0;
    DialogService::instance().msgBox(BulkRename::completedText(operation, m_dupOptions), Vb::vbInformation, title);
    close();
}

bool frmRename::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // Each key once, however many of the watched widgets pass it on.
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == focusWidget() || (watched == this && !focusWidget())) keyDown(key->key());
    }
    return QDialog::eventFilter(watched, event);
}

void frmRename::layout() {
    if (m_closing || m_noResize || AppState::exitFlag) return;
    const int w = width();
    const int h = height();
    const int bar = twipsToPixels(480);
    // The designed panel width, or wider where our fonts need it for the rule captions.
    const int panel = panelWidth();
    for (QWidget* c : Picture1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c != cmdRename) c->resize(panel - twipsToPixels(240), c->height());
    m_bands.layOut(480, 480);
    Label1->setGeometry(0, bar, panel, twipsToPixels(900));
    Picture1->setGeometry(0, bar + twipsToPixels(900), panel, qMax(0, h - 2 * bar - twipsToPixels(900)));
    // The note wraps, and takes the lines it needs from the grid.
    Label3->WordWrap(true);
    const int note = qMax(twipsToPixels(400), Label3->heightForWidth(qMax(0, w - panel)));
    const int grid = qMax(0, h - 2 * bar - note);
    Grid->setGeometry(panel, bar, qMax(0, w - panel), grid);
    Label3->show();
    Label3->setGeometry(panel, bar + grid, qMax(0, w - panel), note);
    cmdRename->setGeometry(twipsToPixels(200), qMax(0, Picture1->height() - twipsToPixels(800)), twipsToPixels(2500), twipsToPixels(400));
}

void frmRename::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layout();
}

void frmRename::closeEvent(QCloseEvent* event) {
    // The owner is told once, however many ways the window is closed.
    if (m_closing) {
        event->accept();
        return;
    }
    m_closing = true;
    if (!isMinimized() && !isMaximized()) move(twipsToPixels(-20000), y());
    QWidget* owner = m_owner.owner();
    traceLine(QStringLiteral("frmRenameForm_QueryUnload Parent:") +
              (owner ? owner->objectName() + QLatin1Char('+') + owner->property("Tag").toString() : QStringLiteral("NOPARENT")));
    m_owner.release();
    if (owner) {
        bool changed = false;
        QMetaObject::invokeMethod(owner, "KillBulkRename", Q_ARG(bool, changed));
        if (owner->objectName() != QLatin1String("frmMain")) {
            owner->raise();
            owner->activateWindow();
        }
    }
    event->accept();
    QDialog::closeEvent(event);
    deleteLater();
}
