/*
 * Turns the ticks of a folder tree into a list of rows, sizes them, and saves, loads or backs up
 * that choice. The ticks are the source: ShowSetContents rebuilds the grid from them, and sizing,
 * saving and the backup read the rows back from the grid through selectionRows. Walks over folders
 * let messages run, so a tick or a close can arrive in the middle of a method; WorkGuard and
 * m_sizingRun let the interrupted work notice it. Buttons go through CommandCtl_Click, which turns
 * the clicked one off before acting. The main window is told once when this window ends.
 */
#include "ui/windows/frmBackup.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/WorkGuard.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cCommon.h"
#include "core/cResource.h"
#include "core/cSessionOptions.h"
#include "core/cUtil.h"
#include "platform/DialogService.h"
#include "platform/FileSystemScope.h"
#include "platform/widgets/EscapeCloses.h"
#include "platform/widgets/FolderTreeView.h"
#include "platform/MountTable.h"
#include "platform/PathText.h"
#include "platform/Toolbox.h"
#include "ui/controls/AutoLabel.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/StatusBands.h"
#include "ui/controls/Twips.h"
#include "ui/windows/frmBackupSets.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <sys/stat.h>

namespace frmBackupParts {
constexpr int kLeftWidth = 3615;

QLabel* makeLabel(QWidget* parent, const char* name, const char* text, bool bold, int left, int top, int width = -1) {
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    // The font is set before adjustSize, since a bold text needs more room than a plain one.
    QFont f = l->font();
    f.setBold(bold);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: #000080"));
    l->adjustSize();
    moveTw(l, left, top, width, -1);
    return l;
}
}
using namespace frmBackupParts;

// The function object is made on the first call and shared by all windows. It is returned by
// reference, so that assigning to the result installs the dialog's maker; startZippedBackup tests
// whether one is there.
frmBackup::MoveCopyMaker& frmBackup::moveCopyMaker() {
    static MoveCopyMaker maker;
    return maker;
}

frmBackup::frmBackup(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmBackup"));
    setWindowTitle(QStringLiteral("Backup Sets"));
    // Closing also deletes the window. Methods that let messages run therefore hold a WorkGuard
    // and ask closing() before they go on.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twipsToPixels(12810), twipsToPixels(7170));
    m_bands = StatusBands::make(this);
    QgoldTop = m_bands.top;
    QgoldBottom = m_bands.bottom;
    QlblProgramStatus = m_bands.status;

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Picture1 is a plain widget without a handler of its own; its double click is picked up in
    // eventFilter.
    Picture1->installEventFilter(this);
    Label4 = makeLabel(Picture1, "Label4", "Use this Tool to Create a Zip File Backup of your important files.", true, 240, 120, 3135);
    Label4->setWordWrap(true);
    Label4->setStyleSheet(QStringLiteral("color: #000080; background: white"));
    Label4->setFixedHeight(twipsToPixels(600));
    Label1 = makeLabel(Picture1, "Label1", "Existing Backup Sets", false, 240, 780, 2715);
    Label1->setAlignment(Qt::AlignCenter);
    Combo1 = new QComboBox(Picture1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    moveTw(Combo1, 240, 1080, 2715, -1);
    struct ButtonPlace {
        const char* caption;
        int top;
    };
    // The position in this array is the index CommandCtl_Click switches on, not the order on the
    // panel. From top to bottom the panel shows 3, 0, 4, 1, 2. Reordering the entries would give
    // the captions other actions.
    const ButtonPlace buttons[] = {{"Save Selection as Backup Set", 2580},
                                   {"Process Current Selection", 4020},
                                   {"Close", 4680},
                                   {"Load Selected Saved Backup Set", 1560},
                                   {"Clear Selected Items", 3180}};
    for (int i = 0; i < 5; ++i) {
        auto* b = new PowerButton(Picture1);
        b->setObjectName(QStringLiteral("CommandCtl"));
        b->setProperty("Index", i);
        b->Caption(QString::fromLatin1(buttons[i].caption));
        moveTw(b, 240, buttons[i].top, 2835, 375);
        // Only Close works from the start. Button 3 is turned on when saved sets are found, and 0,
        // 1 and 4 when something is ticked.
        b->setEnabled(i == 2);
        connect(b, &QPushButton::clicked, this, [this, i] { CommandCtl_Click(i); });
        CommandCtl << b;
    }

    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setStyleSheet(QStringLiteral("QWidget#Picture2 { background: #C0FFFF }"));
    Picture2->setAttribute(Qt::WA_StyledBackground);
    Label2 = makeLabel(Picture2, "Label2", "Select Files and Folders for Backup Set", true, 0, 120, 4095);
    Label2->setAlignment(Qt::AlignCenter);
    FV = new FolderTreeView(Picture2);
    FV->setObjectName(QStringLiteral("FV"));
    FV->setShowFiles(true);
    moveTw(FV, 240, 420, 8235, 3855);
    // One listing per tick, however many loaded rows below the ticked one follow it.
    connect(FV, &FolderTreeView::nodeTicked, this, [this] { FV_NodeCheck(); });
    Label3 = makeLabel(Picture2, "Label3", "Selected Files and Folders for Backup Set", true, 3720, 480);
    grid = new GridView(Picture2);
    grid->setObjectName(QStringLiteral("grid"));
    moveTw(grid, 4200, 780, 3780, 2835);
    // The list and its caption lie over the tree's right part while there is a choice to list.
    laidOver(grid, {FV});
    laidOver(Label3, {FV});
    showSelection(false);
    EscapeCloses::install(this);
    Forms::load(this);
    // Comes last, because it uses the buttons, the combo box, the grid and the bands made above.
    Form_Load();
}

frmBackup::~frmBackup() { Forms::unload(this); }

void frmBackup::Form_Load() {
    Proc p(QStringLiteral("frmBackupForm_Load"));
    p.step(1, [&] {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    });
    const cSessionOptions* options = ProcessContext::sessionOptions();
    p.step(2, [&] {
        if (!options) return;
        CommandCtl[0]->BackColor(options->backgroundRGB());
        CommandCtl[0]->LightColor(0xFFFFFF);
        CommandCtl[0]->FrameColor(options->specialTextColor());
    });
    p.step(3, [&] { m_bands.cover(); });
    // The returns in here leave this step's lambda alone, not Form_Load: without the shared
    // objects, or with "NoClouds" set to true in any case of letters, the grid merely gets no
    // background image and the later steps still run.
    p.step(4, [&] {
        if (ProcessContext::util()) ProcessContext::util()->setGridFonts(*grid);
        cCommon* common = ProcessContext::common();
        cResource* res = ProcessContext::res();
        if (!common || !res) return;
        const QString noClouds = common->RegDB_GetValue(QStringLiteral("NoClouds"), QStringLiteral("False")).trimmed();
        if (noClouds.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return;
        QPalette pal = grid->palette();
        pal.setBrush(QPalette::Base, QBrush(res->resourceBMP(QStringLiteral("gridimage"))));
        grid->setPalette(pal);
    });
    // The sets folder is created, with missing parents, before step 7 lists it. An existing folder
    // is left as it is.
    p.step(5, [&] { QDir().mkpath(BackupSet::folder()); });
    status(QStringLiteral("Ready for Processing"));
    p.step(7, [&] { loadExistingSets(); });
}

void frmBackup::status(const QString& text) { QlblProgramStatus->Caption(text); }

// The combo box, its caption and the load button depend on the same test. With saved sets the
// first one is chosen; with none all text is cleared, the two widgets are hidden and the button is
// off.
void frmBackup::loadExistingSets() {
    Proc p(QStringLiteral("frmBackuploadExistingSets"));
    p.step(1, [&] {
        Combo1->clear();
        Combo1->addItems(BackupSet::savedSets());
        const bool any = Combo1->count() > 0;
        Combo1->setCurrentIndex(any ? 0 : -1);
        if (!any) Combo1->setEditText(QString());
        CommandCtl[3]->setEnabled(any);
        Label1->setVisible(any);
        Combo1->setVisible(any);
    });
}

void frmBackup::savedSet(const QString& name) {
    Combo1->addItem(name);
    Combo1->setCurrentIndex(Combo1->count() - 1);
}

// Row 0 is the heading, so reading starts at 1 and a grid with the heading alone gives an empty
// list. The result is a copy, which stays the same when the grid is filled again.
QList<BackupSet::Row> frmBackup::selectionRows() const {
    QList<BackupSet::Row> rows;
    for (int r = 1; r < grid->Rows(); ++r) rows << BackupSet::Row{grid->TextMatrix(r, 0), grid->TextMatrix(r, 1)};
    return rows;
}

namespace frmBackupKinds {
// Folders of kind 2 are those of real file systems; a folder on a pseudo file system (proc,
// sysfs and the like) is of another kind and is passed over, as are its contents.
bool listedKind(const QString& path, const FileSystemScope& scope) {
    struct stat st {};
    // Only a folder can be turned down. A file passes, and so does a path stat fails on, for
    // instance one that has just been removed; getSizes skips that one later. stat follows
    // symbolic links, so a link to a folder is judged by the folder it leads to.
    return ::stat(PathText::encode(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || scope.holds(st);
}
}

// Rebuilds the list from the tree's ticks. The grid is complete before getSizes starts, because
// that step lets messages run and another tick may come back into this method.
void frmBackup::ShowSetContents() {
    Proc p(QStringLiteral("frmBackupShowSetContents"));
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    p.step(1, [&] {
        grid->Redraw(0);
        grid->Clear();
        grid->Rows(0);
        grid->Cols(2);
        grid->AddItem(QStringLiteral("Item\tFiles and Folders Included"));
        grid->FixedRows(1);
        showSelection(false);
        const QStringList ticked = FV->checkedFolders();
        // Save, Process and Clear follow the ticks themselves, before folders on pseudo file
        // systems are dropped. Clear thus stays usable when the ticks lead to no row at all.
        for (int i : {0, 1, 4}) CommandCtl[i]->setEnabled(!ticked.isEmpty());
        QStringList drives;
        for (const MountTable::Drive& d : MountTable::drives()) drives << d.mountPoint;
        QStringList listed;
        const QHash<quint64, QString> types = MountTable::fileSystemTypes();
        const FileSystemScope scope = FileSystemScope().skipPseudo(types);
        for (const QString& path : ticked)
            if (frmBackupKinds::listedKind(path, scope)) listed << path;
        for (const BackupSet::Row& row : BackupSet::selection(listed, drives)) grid->AddCells({row.type, row.path});
        // The heading counts as a row, so more than one means that there is a choice to show.
        // Otherwise the list stays hidden, as set above, and the tree is uncovered.
        if (grid->Rows() > 1) {
            grid->AutoSize(0, 1);
            showSelection(true);
        }
        grid->Redraw(1);
    });
    p.step(2, [&] { getSizes(); });
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

// After a tick by hand the choice need no longer match the named set, so the name is cleared. A
// backup started then gets the default name.
void frmBackup::FV_NodeCheck() {
    ShowSetContents();
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
}

// Adds up the rows and writes progress and total to the status line. It can be entered again from
// its own DoEvents calls, when a tick arrives during a walk.
void frmBackup::getSizes() {
    WorkGuard work(this);
    Proc p(QStringLiteral("frmBackupgetSizes"));
    status(QStringLiteral("Calculating Total Size of Selected Items... Please Wait"));
    qint64 total = 0;
    // A tick during a walk lists the choice anew and sizes it itself: this sizing then ends.
    const quint64 run = ++m_sizingRun;
    // Say run 5 is walking a folder when a tick starts run 6. Run 6 finishes inside a DoEvents
    // call of run 5; back in run 5 the counter is 6, so it returns and leaves the newer total on
    // the status line.
    const auto outdated = [this, run, &work] { return m_sizingRun != run || work.closing(); };
    // The rows are read before the walks, which let messages run.
    for (const BackupSet::Row& row : selectionRows()) {
        // A row whose path no longer exists adds nothing and does not end the sizing.
        if (!stamFileExists(row.path)) continue;
        status(BackupSet::runningSizeText(total, row.path));
        qint64 size = 0;
        p.step(3, [&] { size = BackupSet::rowSize(row, [] { DoEvents(); }, outdated); });
        // A walk cut short gives no total; a window closed during it has no status line to write.
        if (size < 0 || outdated()) return;
        total += size;
    }
    status(BackupSet::sizeText(total));
}

// Makes the file list for one backup. fillKeysArray reads m_backupFiles while startZippedBackup
// runs, so the list is filled before that call and cleared only after it.
void frmBackup::buildBackupList() {
    WorkGuard work(this);
    Proc p(QStringLiteral("frmBackupbuildBackupList"));
    // The rows are read before the walks, which let messages run, so the list cannot change under them.
    const QList<BackupSet::Row> rows = selectionRows();
    p.step(2, [&] { m_backupFiles = BackupSet::fileList(rows, [] { DoEvents(); }); });
    // A window closed during the walks starts no backup.
    if (!m_backupFiles.isEmpty() && !work.closing()) p.step(3, [&] { startZippedBackup(); });
    m_backupFiles.clear();
}

void frmBackup::startZippedBackup() {
    QString name = Combo1->currentText();
    // Blanks become underscores: "My Set" gives "My_Set". With no name in the combo box the backup
    // is called "Backup_".
    name = name.isEmpty() ? QStringLiteral("Backup_") : name.replace(QLatin1Char(' '), QLatin1Char('_'));
    const MoveCopyMaker& maker = moveCopyMaker();
    if (!maker) {
        DialogService::instance().msgBox(QStringLiteral("Not Programmed frmMoveCopy"), Vb::vbOKOnly);
    } else {
        maker(*this, name);
    }
    // CommandCtl_Click turned this button off before the work began; it comes back on with or
    // without a maker.
    CommandCtl[1]->setEnabled(true);
}

// Fills a grid that belongs to the caller, and does nothing for null. Outside a backup
// m_backupFiles is empty and the grid gets the heading alone. Numbers start at 1. The heading is
// added before FixedRows, which needs a row to fix.
void frmBackup::fillKeysArray(GridView* target) {
    if (!target) return;
    target->Redraw(0);
    target->Clear();
    target->Rows(0);
    target->Cols(2);
    target->AddItem(QStringLiteral("#\tFiles included in Backup Set"));
    target->FixedRows(1);
    target->FixedCols(1);
    for (int i = 0; i < m_backupFiles.size(); ++i) target->AddCells({Format::thousands(i + 1), m_backupFiles[i]});
    target->Redraw(1);
}

void frmBackup::clearCheckedItems() {
    Proc p(QStringLiteral("frmBackupclearCheckedItems"));
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    // The tree is hidden while its ticks go and shown again before the list is rebuilt.
    FV->hide();
    p.step(1, [&] {
        FV->uncheckAll();
        Combo1->setCurrentIndex(-1);
        Combo1->setEditText(QString());
    });
    FV->show();
    // With nothing ticked this hides the list and turns buttons 0, 1 and 4 off, which is why
    // CommandCtl_Click does not turn button 4 on again.
    ShowSetContents();
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

// Replaces the ticks by those of the named set. The tree stays hidden while paths are opened and
// ticked one by one, and the list is rebuilt once at the end instead of after each path.
void frmBackup::loadSet() {
    WorkGuard work(this);
    Proc p(QStringLiteral("frmBackupLoadSet"));
    const QString name = Combo1->currentText().trimmed();
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    FV->hide();
    // Every tick goes before the set is read: a set that cannot be read leaves nothing ticked.
    p.step(1, [&] { FV->uncheckAll(); });
    QStringList paths;
    QList<qsizetype> unsplit;
    const QString file = BackupSet::fileName(name);
    // The code 53 is thrown so that the step reports it and returns false. The loop is then
    // skipped, and the list is rebuilt from a tree without ticks.
    const bool opened = p.step(3, [&] {
        if (BackupSet::load(name, paths, &unsplit) == 53) throw AppError::of(53, file);
    });
    // Line by line: a line without "|" is reported where it stands; Ignore goes on with the next.
    // The boxes and the tree's reading let messages run: a window closed meanwhile stops here.
    for (qsizetype i = 0; opened && !p.left() && !work.closing() && i <= paths.size(); ++i) {
        // A position in unsplit counts the paths that precede the bad line. With two paths and a
        // bad line after both, the position is 2, so the loop has to reach i == 2 to report it.
        for (qsizetype at : unsplit)
            if (at == i && !p.left() && !work.closing()) p.step(3, [&] { throw AppError::of(9, file); });
        // Must stand between the report and the next access: at i == paths.size() there is no path
        // left to read.
        if (i == paths.size() || p.left() || work.closing()) break;
        // Closing slashes are cut off, so "/home/a//" becomes "/home/a". The length test keeps "/"
        // itself from becoming empty.
        QString bare = paths[i];
        while (bare.size() > 1 && bare.endsWith(QLatin1Char('/'))) bare.chop(1);
        // A path that is gone since the set was saved is dropped without a word.
        if (!stamFileExists(bare)) continue;
        // The tree opens down to the path and ticks the item it then holds as current.
        if (FV->selectFolder(bare)) FV->setChecked(FV->selectedFolder(), true);
    }
    if (work.closing()) return;
    FV->show();
    ShowSetContents();
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void frmBackup::Picture1_DblClick() {
    FV->uncheckAll();
    // One row is kept, the heading. selectionRows then returns nothing.
    grid->Rows(1);
    showSelection(false);
}

void frmBackup::showSelection(bool on) {
    for (QWidget* w : {static_cast<QWidget*>(grid), static_cast<QWidget*>(Label3)}) {
        w->setVisible(on);
        if (on) w->raise();
    }
}

// The clicked button goes off first, so that a second click during the work cannot start the same
// action. Each case answers for turning it on again: 0 and 3 do it here, 1 leaves it to
// startZippedBackup, 4 to the ticks, and 2 ends the window.
void frmBackup::CommandCtl_Click(int index) {
    Proc p(QStringLiteral("frmBackupCommandCtl_Click"));
    if (index < 0 || index >= CommandCtl.size()) return;
    CommandCtl[index]->setEnabled(false);
    switch (index) {
    case 0:
        p.step(1, [&] {
            frmBackupSets dialog(this);
            dialog.passSet(BackupSet::text(selectionRows()));
            // The callback captures this window, which is the dialog's owner. The dialog lives on
            // the stack of this step, so both are gone when ShowModal has returned.
            dialog.savedSet = [this](const QString& name) { savedSet(name); };
            dialog.ShowModal();
        });
        CommandCtl[0]->setEnabled(true);
        return;
    case 1:
        p.step(2, [&] { buildBackupList(); });
        DoEvents();
        return;
    case 2: {
        FormHost* main = FormHost::main();
        // Set before the main window is told, so that a closeEvent coming out of that call does
        // not tell it a second time. If there is no main window, or it returns false, the window
        // closes itself.
        m_mainTold = true;
        if (!main || !main->handBackByName(QStringLiteral("terminateBackup"))) close();
        return;
    }
    case 3:
        loadSet();
        CommandCtl[3]->setEnabled(true);
        return;
    case 4:
        clearCheckedItems();
        return;
    }
}

bool frmBackup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Picture1 && event->type() == QEvent::MouseButtonDblClick) Picture1_DblClick();
    // The double click is acted on but not consumed; the event goes on to Picture1.
    return QWidget::eventFilter(watched, event);
}

void frmBackup::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int top = twipsToPixels(405);
    const int bottom = twipsToPixels(450);
    m_bands.layOut();
    const int h = height() - top - bottom;
    const int left = twipsToPixels(kLeftWidth);
    // In a window too small for the left panel or for the bands, both panels keep their last
    // geometry instead of getting a negative size.
    if (width() > left && h > 0) {
        Picture1->setGeometry(0, top, left, h);
        Picture2->setGeometry(left, top, width() - left, h);
    }
    const int iw = pixelsToTwips(Picture2->width());
    const int ih = pixelsToTwips(Picture2->height());
    if (ih > 400 && iw > 135) moveTw(FV, 45, 360, iw - 135, ih - 400);
    // The list starts at 4200 and ends 400 twips before the panel's right edge: a panel 8600 wide
    // gives a list 4000 wide. At 4600 or less the old width stays, since the result would be zero
    // or negative.
    if (iw > 4600) moveTw(grid, 4200, 780, iw - 4600, 2835);
}

void frmBackup::closeEvent(QCloseEvent* event) {
    m_backupFiles.clear();
    QWidget::closeEvent(event);
    // The main window keeps its work area empty and takes no command while this window is open:
    // however the window ends (Escape, the title bar's close), it is told as the Close button
    // tells it, and returns to its home screen.
    if (m_mainTold || AppState::exitFlag) return;
    // Marked before the call, because the main window may close this window again while it is
    // being told.
    m_mainTold = true;
    if (FormHost* main = FormHost::main()) main->handBackByName(QStringLiteral("terminateBackup"));
}
