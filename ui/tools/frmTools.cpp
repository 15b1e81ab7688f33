#include "ui/tools/frmTools.h"
#include "platform/widgets/FixedFrame.h"
#include "platform/widgets/OwnedWindow.h"
#include "ui/StatusBands.h"
#include "core/AppError.h"
#include "ui/controls/CloneSettings.h"
#include "ui/Banner.h"
#include "ui/SessionButton.h"
#include "ui/controls/PowerButton.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/cResource.h"
#include "core/cCommon.h"
#include "core/cUtil.h"
#include "core/cSessionOptions.h"
#include <QFileInfo>
#include "ui/controls/ProgressBand.h"
#include "ui/controls/Twips.h"
#include "platform/DialogService.h"
#include "ui/controls/ControlTag.h"
#include "ui/Forms.h"
#include "ui/controls/VbColor.h"
#include "ui/host/FormHost.h"
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTimer>
#include "core/ProcessContext.h"
#include "core/cOpSys.h"
#include "core/DoEvents.h"
#include "files/ExportObject.h"
#include "platform/widgets/HelpWindow.h"
#include "ui/controls/CTranslucentForm.h"
#include "ui/tools/ExportFieldGrid.h"

namespace frmToolsParts {

// A template as the window's design leaves it: no tag yet, placed in twips.
template <typename T>
T* designed(T* w, int left, int top, int width, int height) {
    ControlTag::setTag(w, QString());
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
    return w;
}

// Kinds whose opener shows the dialog itself, modally or modeless.
bool openerShows(const QString& kind) {
    for (const char* k : {"About Saved Seaches", "SelectINI", "CautionMsg", "Rename File", "Export", "Quickly Find a File"})
        if (kind == QLatin1String(k)) return true;
    return false;
}

}

frmTools::frmTools() : ClosingDialog(nullptr) {
    setObjectName(QStringLiteral("frmTools"));
    setWindowTitle(QStringLiteral("Tools Form"));
    // A fixed tool-window border with a close button alone (the size is fixed as it is shown).
    FixedFrame::closeButtonOnly(this);
    setAttribute(Qt::WA_DeleteOnClose);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    setFont(f);
    Forms::Tag(this, QString());
    buildTemplates();

    // The status line keeps its own font: the window's changes with the dialog kind.
    m_bands = StatusBands::on(new QWidget(this), new QWidget(this), &f);
    QgoldTop = m_bands.top;
    QgoldBottom = m_bands.bottom;
    QlblProgramStatus = m_bands.status;
    QpicBanner = new QWidget(this);
    QpicBanner->setObjectName(QStringLiteral("QpicBanner"));
    QFileIcon = Banner::icon<QLabel>(QpicBanner);
    QlblSelected = Banner::name<QLabel>(QpicBanner);
    QTimer1 = new QTimer(this);
    QTimer1->setObjectName(QStringLiteral("QTimer1"));
    connect(QTimer1, &QTimer::timeout, this, &frmTools::QTimer1_Timer);

    QCombo1 = new QComboBox(this);
    QCombo1->setObjectName(QStringLiteral("QCombo1"));
    QCombo1->setEditable(true);
    QCombo1->hide();
    QMediaPlayer = new MediaPlayerControl(this);
    QMediaPlayer->setObjectName(QStringLiteral("QMediaPlayer"));

    for (QObject* fixed : std::initializer_list<QObject*>{QgoldTop, QgoldBottom, QlblProgramStatus, QpicBanner, QFileIcon,
                                                         QlblSelected, QTimer1, QCombo1, QMediaPlayer})
        Controls.addFixed(fixed);

    // Above its owner (openers may replace it).
    OwnedWindow::follow(this, [this] { return m_owner.owner(); });
    Form_Load();
}

// Element 0 of each array as the design has it; a loaded element takes its template's current
// settings through the array, and the hook connects its events.
void frmTools::buildTemplates() {
    CommandCtl.onLoad([this](PowerButton* b, int index) {
        connect(b, &QPushButton::clicked, this, [this, index] { CommandCtl_Click(index); });
    });
    AutoLabel* label = Label.setTemplate(new AutoLabel(this));
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->Caption(QStringLiteral("Label1"));
    frmToolsParts::designed(label, 8100, 2520, 1215, 255);
    frmToolsParts::designed(CommandCtl.setTemplate(new PowerButton(this)), 6420, 4560, 1215, 375);
    QCheckBox* check = Check1.setTemplate(new QCheckBox(this));
    check->setText(QStringLiteral("Check1"));
    frmToolsParts::designed(check, 12900, 5400, 1035, 255);
    frmToolsParts::designed(pic.setTemplate(new QLabel(this)), 8640, 5100, 1260, 1020);
    Opt.onLoad([this](QRadioButton* o, int index) {
        connect(o, &QRadioButton::clicked, this, [this, index] { Opt_Click(index); });
    });
    QRadioButton* option = Opt.setTemplate(new QRadioButton(this));
    option->setText(QStringLiteral("Option1"));
    frmToolsParts::designed(option, 11640, 5940, 1095, 255);
    TextCtl.onLoad([this](QLineEdit* t, int) { t->installEventFilter(this); });
    QLineEdit* text = TextCtl.setTemplate(new QLineEdit(this));
    text->installEventFilter(this);
    text->setText(QStringLiteral("Text1"));
    frmToolsParts::designed(text, 2160, 1440, 1155, 285);
    frmToolsParts::designed(ProgressBar.setTemplate(new QProgressBar(this)), 3180, 4560, 1755, 315);
    Grid.onLoad([this](GridView* g, int index) {
        connect(g, &GridView::BeforeEdit, this, [this, index](int row, int col, bool* cancel) { Grid_BeforeEdit(index, row, col, cancel); });
        connect(g, &GridView::AfterEdit, this, [this, index](int row, int col) { Grid_AfterEdit(index, row, col); });
        connect(g, &GridView::AfterUserResize, this, [this, index](int row, int col) { Grid_AfterUserResize(index, row, col); });
    });
    frmToolsParts::designed(Grid.setTemplate(new GridView(this)), 480, 2280, 2535, 1455)->hide();
    frmToolsParts::designed(List1.setTemplate(new QListWidget(this)), 7740, 6480, 555, 450);
    ImageBox* bar = QbarImage.setTemplate(ImageBox::bandPicture(this));
    frmToolsParts::designed(bar, 3420, 3900, 2190, 405);
}

frmTools::~frmTools() { Forms::unload(this); }

void frmTools::exportObject(std::shared_ptr<ExportObject> exporter) { m_export = std::move(exporter); }

void frmTools::Form_Load() {
    m_owner.noteHandle(this);
    Forms::load(this);
    Proc p(QStringLiteral("frmToolsForm_Load"));
    // Out of view: the player is shown only by a viewer that plays through it.
    if (!p.step(2, [&] {
            moveTw(QMediaPlayer, -15000, -15000);
            QMediaPlayer->hide();
        }))
        return;
    if (!p.step(3, [&] { Banner::dress(QpicBanner, QlblSelected); })) return;
    if (!p.step(4, [&] { SessionButton::dress(CommandCtl(0), SessionButton::Caption::Special); })) return;
    if (!p.step(5, [&] { loadBarImages(); })) return;
    if (!p.step(6, [&] { QlblProgramStatus->raise(); })) return;
    if (!p.step(7, [&] {
            if (const cSessionOptions* options = ProcessContext::sessionOptions())
                VbColor::setBackColor(Grid(0), VbColor::toColor(options->backgroundRGB()));
            if (ProcessContext::util()) ProcessContext::util()->setGridFonts(*Grid(0));
        }))
        return;
    p.step(8, [&] {
        // The frame picture, held out of sight for the kinds that draw with it.
        QLabel* holder = pic.load(99);
        holder->hide();
        cResource* res = ProcessContext::res();
        if (!res) return;
        res->resourceMakeFile(QStringLiteral("picFrame"));
        if (!QFileInfo::exists(cResource::resourceFilePath())) return;
        const QPixmap frame(cResource::resourceFilePath());
        holder->setPixmap(frame);
        holder->resize(frame.size());
        DoEvents();
        res->resourceKillFile();
    });
    p.step(9, [&] {
        // The flat look the older systems lacked; the fixed system flags say XP, so it stays.
        const cOpSys* os = ProcessContext::opSys();
        if (os && !os->IsWinXP() && !os->isVista()) Grid(0)->setFrameShadow(QFrame::Plain);
    });
    p.step(10, [&] {
        cCommon* common = ProcessContext::common();
        cResource* res = ProcessContext::res();
        if (!common || !res) return;
        // The clouds behind the grid, unless the user turned them off.
        const QString noClouds = common->RegDB_GetValue(QStringLiteral("NoClouds"), QStringLiteral("False")).trimmed();
        bool number = false;
        const int asNumber = noClouds.toInt(&number);
        if (noClouds.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || (number && asNumber != 0)) return;
        QPalette pal = Grid(0)->palette();
        pal.setBrush(QPalette::Base, QBrush(res->resourceBMP(QStringLiteral("gridimage"))));
        Grid(0)->setPalette(pal);
    });
}

// Both bands carry the main window's bar picture, stretched over their width by the resize.
void frmTools::loadBarImages() { m_bands.cover(QbarImage); }

QString frmTools::Tag() const { return Forms::Tag(this); }

void frmTools::Tag(const QString& kind) { Forms::Tag(this, kind); }

void frmTools::myDaddy(QWidget* owner) { m_owner.setOwner(owner); }

// The user neither resizes nor maximises the dialog: the size its opener gave it (or the one
// its controls need) is fixed as it is shown, so a window manager sees equal least and largest
// sizes. The program may still size it (Forms::Move).
void frmTools::showEvent(QShowEvent* event) {
    if (minimumSize() != maximumSize()) setFixedSize(size());
    ClosingDialog::showEvent(event);
}

void frmTools::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (AppState::exitFlag) return;
    m_bands.layOut();
    QpicBanner->setGeometry(0, twipsToPixels(405), width(), twipsToPixels(435));
    paintBand();
}

// The progress bar template takes the session's colours and its band picture.
void frmTools::paintBand() {
    const cSessionOptions* options = ProcessContext::sessionOptions();
    cResource* res = ProcessContext::res();
    if (!options || !res) return;
    Proc p(QStringLiteral("frmToolsForm_Resize"));
    p.step(3, [&] { res->resourceMakeFile(QStringLiteral("band") + QString::number(options->barBackground())); });
    p.step(4, [&] {
        const QString file = cResource::resourceFilePath();
        ProgressBand::dress(ProgressBar(0), QFileInfo::exists(file) ? QPixmap(file) : QPixmap());
    });
    p.step(5, [&] { res->resourceKillFile(); });
}

// A text box selects its whole text whenever it takes the focus, so typing replaces it.
bool frmTools::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched); box && box->objectName() == QLatin1String("TextCtl"))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void frmTools::DesignForm(const QString& kind) {
    Proc p(QStringLiteral("frmToolsDesignForm"));
    p.keys(kind);
    // A window not yet shown gets its resize only when shown, which would undo what the kind
    // places over the resize handler's layout: the opener's sizing takes effect now.
    if (testAttribute(Qt::WA_PendingResizeEvent)) {
        setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent resized(size(), size());
        QCoreApplication::sendEvent(this, &resized);
    }
    if (!p.step(1, [&] {
            // First match wins, in this order.
            if (kind == QLatin1String("Save Image: Format and Option Selection")) designImageFormat();
            else if (kind == QLatin1String("Folder Statistics")) designFolderStatsForm();
            else if (kind == QLatin1String("Export") || kind == QLatin1String("ExportSave")) designExport();
            else if (kind == QLatin1String("Quickly Find a File")) designFastFindForm();
            else if (kind == QLatin1String("Rename File")) designRenameForm();
            else if (kind == QLatin1String("About Saved Seaches")) designAboutSavedSearchesForm();
            else if (kind == QLatin1String("About")) designAboutForm();
            else if (kind == QLatin1String("MP3 Player")) designMP3Form();
            else if (kind == QLatin1String("CautionMsg")) designCautionForm();
            else if (kind == QLatin1String("Analysis")) designAnalysisForm();
            else if (kind == QLatin1String("MapDepth")) designMapDepthForm();
            else if (kind == QLatin1String("WastedSpace")) designWastedSpaceForm();
            else if (kind == QLatin1String("WhichGrid")) designWhichGridForm();
            else if (kind == QLatin1String("HexSearch")) designHexSearchForm();
            else if (kind == QLatin1String("SynchFunctions")) designSyncForm();
            else if (kind == QLatin1String("MapStatus")) designMapStatusForm();
            else if (kind == QLatin1String("Progress")) designProgressForm();
            else if (kind == QLatin1String("SelectINI")) designSelectINIForm();
            else if (kind == QLatin1String("SaveCriteria")) designSaveCriteriaForm();
        }))
        return;
    // Closed while its design yielded: it is not shown.
    if (m_closing) return;
    if (!p.step(2, [&] {
            const auto hand = [](QWidget* w) { w->setCursor(Qt::PointingHandCursor); };
            const QList<QWidget*> children = findChildren<QWidget*>();
            for (QWidget* w : children) {
                const QString name = w->objectName();
                if (name == QLatin1String("CommandCtl") || name == QLatin1String("pic") || name == QLatin1String("Check1") ||
                    name == QLatin1String("Opt") || name == QLatin1String("QCombo1") ||
                    (name == QLatin1String("Label") && w->property("Tag").toString() == QLatin1String("FINGER")))
                    hand(w);
            }
        }))
        return;
    p.step(3, [&] {
        if (!frmToolsParts::openerShows(kind)) Show(Forms::byName(QStringLiteral("frmMain")));
    });
}

QPixmap frmTools::mainListPicture(int size, const QString& key) {
    FormHost* main = FormHost::main();
    const ImageList* list = !main ? nullptr : size == 24 ? main->QiconImages24 : main->QiconImages16;
    if (!list) return QPixmap();
    try {
        return list->picture(key);
    } catch (const AppError&) {
        return QPixmap();  // a button without its picture still works
    }
}

AutoLabel* frmTools::showQuestion(const QString& text, int width, bool bold) {
    AutoLabel* ask = Label(0);
    moveTw(ask, 500, 1000, width, 255);
    QFont f = ask->font();
    f.setPointSizeF(12);
    if (bold) f.setBold(true);
    ask->setFont(f);
    ask->WordWrap(true);
    ask->AutoSize(true);
    ask->Caption(text);
    ask->show();
    return ask;
}

void frmTools::CommandCtl_Click(int index) {
    const QString traceText = QStringLiteral("frmToolsCommandCtl_Click") + QString::number(index);
    QPointer<frmTools> self(this);
    ++m_busy;
    {
        Proc p(traceText);
        p.step(1, [&] {
            CommandCtl(index)->setEnabled(false);
            const QString kind = Tag();
            if (kind == QLatin1String("Save Image: Format and Option Selection")) return imageFormatClick(index);
            if (kind == QLatin1String("CautionMsg")) {
                if (index == 0)
                    selfClose();
                else
                    notProgrammed(QStringLiteral("not programmed"), traceText);
                return;
            }
            if (kind == QLatin1String("Folder Statistics")) {
                close();  // at once, without the timer (once this click has returned)
                return;
            }
            if (kind == QLatin1String("Set Base for Content")) return contentBaseClick();
            if (kind == QLatin1String("ExportSave")) return doExportSave(QStringLiteral("CSV"));
            if (kind == QLatin1String("Export")) return exportClick(index);
            if (kind == QLatin1String("Rename File")) return renameClick(index);
            if (kind == QLatin1String("Quickly Find a File")) return fastFindClick(index);
            if (kind == QLatin1String("SynchFunctions")) return syncClick(index);
            if (kind == QLatin1String("WastedSpace")) return wastedSpaceClick(index);
            if (kind == QLatin1String("HexSearch")) return hexSearchClick(index);
            if (kind == QLatin1String("WhichGrid")) return whichGridClick();
            if (kind == QLatin1String("SelectINI") && index == 2) {
                showAboutSavedSearches();
                CommandCtl(2)->setEnabled(true);
                return;
            }
            if (kind == QLatin1String("SelectINI")) return selectIniClick(index);
            if (kind == QLatin1String("SaveCriteria")) return saveCriteriaClick(index);
            if (kind == QLatin1String("Analysis")) return selfClose();
            if (kind == QLatin1String("MapDepth")) return mapDepthClick();
            notProgrammed(QStringLiteral("Not Programmed"), traceText);
        });
    }
    if (!self) return;
    --m_busy;
    // A close asked while the command ran (the close box during an export or a synchronisation,
    // or the command itself) happens now that nothing of the dialog is in use any more.
    if (m_busy == 0 && m_closeRequested) {
        m_closeRequested = false;
        close();
    }
}

void frmTools::doCommand() { CommandCtl_Click(0); }

void frmTools::Opt_Click(int index) {
    Proc p(QStringLiteral("frmToolsOpt_Click"));
    p.step(1, [&] {
        const QString caption = Opt.at(index) ? Opt.at(index)->text() : QString();
        traceLine(QStringLiteral("Opt_Click") + caption);
        const QString kind = Tag();
        if (kind == QLatin1String("Save Image: Format and Option Selection")) return imageOptionClick(index);
        if (kind == QLatin1String("SelectINI")) return selectIniOptionClick(index);
        for (const char* k : {"Export", "WhichGrid", "Analysis", "MapDepth", "WastedSpace", "ExportSave"})
            if (kind == QLatin1String(k)) return;
        if (kind == QLatin1String("SynchFunctions")) return syncOptionClick(index);
        notProgrammed(QStringLiteral("Not Programmed"), QStringLiteral("Opt_Click") + caption);
    });
}

// The saved-search picker: the list and its Delete button come with the named files.
void frmTools::selectIniOptionClick(int index) {
    if (index == 0) {
        List1(0)->hide();
        CommandCtl(3)->hide();
    } else if (index == 1) {
        QListWidget* list = List1(0);
        list->show();
        if (list->count() > 0) {
            list->setCurrentRow(0);
            CommandCtl(3)->show();
        } else {
            CommandCtl(3)->hide();
        }
    }
}

void frmTools::openHelp(int context, int button) {
    m_hwndHelp = HelpWindow::HtmlHelp(Forms::byName(QStringLiteral("frmMain")), HelpWindow::programHelpFile(),
                                      HelpWindow::HH_HELP_CONTEXT, context);
    CommandCtl(button)->setEnabled(true);
}

void frmTools::killExport() { m_exportChild = nullptr; }

void frmTools::killHexSearch() { m_hexSearchChild = nullptr; }

void frmTools::killMP3() { clearObj(m_audioViewer, QStringLiteral("frmToolskillMP3")); }

void frmTools::killSpecialGrid() { DoEvents(); }

void frmTools::killXML() { DoEvents(); }

void frmTools::killTextReader() {
    if (FormHost* main = FormHost::main()) main->handBackByName(QStringLiteral("killTextReader"));
}

void frmTools::notProgrammed(const QString& prefix, const QString& traceText) {
    DialogService::instance().msgBox(prefix + traceText, Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
}

void frmTools::Show(QWidget* owner) {
    if (owner && owner != parentWidget()) setParent(owner, windowFlags());
    show();
}

QString frmTools::ShowModal(QWidget* owner, const QString& text) {
    if (owner && owner != parentWidget()) setParent(owner, windowFlags());
    setModal(true);
    QPointer<frmTools> self(this);
    DialogService& dialogs = DialogService::instance();
    const QString answer = dialogs.execWindow(this, text);
    if (!dialogs.showsNothing() || !self) return answer;
    if (answer.endsWith(QLatin1String("+DontShow"))) Check1(0)->setChecked(true);
    if (answer == QLatin1String("OK") || answer == QLatin1String("OK+DontShow")) {
        CommandCtl_Click(0);
        if (self && QTimer1->isActive()) QTimer1_Timer();  // the self-close, without waiting for it
    }
    if (self) close();
    return answer;
}

