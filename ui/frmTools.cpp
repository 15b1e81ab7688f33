/*
 * Provides one dialog that serves many purposes, told apart by a kind text. DesignForm lays out
 * the caution and about kinds, sets the cursors and shows the form unless its opener does that.
 * Closing looks up the form's tag in a table and calls the matching member of the owner by name.
 * DesignForm does not store its argument, so the tag has to be set separately for the closing to
 * find its kind. The flag m_closing makes that protocol run once, whichever way the form is
 * closed.
 */
#include "ui/frmTools.h"
#include "core/AppError.h"
#include "ui/CloneSettings.h"
#include "ui/PowerButton.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "ui/Twips.h"
#include "core/StringTable.h"
#include "core/cResource.h"
#include "core/cSessionOptions.h"
#include "ui/Parchment.h"
#include "core/cCommon.h"
#include "platform/DialogService.h"
#include "ui/ControlTag.h"
#include "ui/Forms.h"
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QPushButton>
#include <QTimer>
#include "core/ProcessContext.h"

namespace frmToolsParts {

// Positions and sizes in this window are given in twips, 1440 to the inch, and converted only when
// a widget is placed.
void placeTwips(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

// A template as the window's design leaves it: no tag yet, placed in twips.
template <typename T>
T* designed(T* w, int left, int top, int width, int height) {
    ControlTag::setTag(w, QString());
    placeTwips(w, left, top, width, height);
    return w;
}

// The owner members the closing calls, by kind; first match wins. An empty member calls none.
struct KillMember {
    const char* kind;
    // Called through Qt's meta-object system, so the owner must declare it as a slot or as
    // invokable, without arguments. A renamed method still compiles and fails only when the dialog
    // closes.
    const char* member;
};
// The kind is compared letter by letter with the form's tag, so the spelling here has to stay the
// same as the one openers use. Kinds with an empty member are listed so that closing them does not
// end in the message for an unknown kind.
constexpr KillMember kKillMembers[] = {
    {"Progress", "killProgress"},
    {"MP3 Player", "killMP3"},
    {"Save Image: Format and Option Selection", "killImageFormat"},
    {"HexSearch", "killHexSearch"},
    {"Icon Viewer", "killIconViewer"},
    {"Rename File", "killRenameFile"},
    {"Quickly Find a File", "killFastFind"},
    {"Folder Statistics", "killFolderStats"},
    {"CautionMsg", ""},
    {"MapStatus", ""},
    {"SelectINI", ""},
    {"Export", ""},
    {"ExportSave", ""},
    {"MapDepth", "killMapDepth"},
    {"SaveCriteria", "killSaveCriteria"},
    {"Set Base for Content", "killSetHexBase"},
    {"WhichGrid", "killWhichGrid"},
    {"WastedSpace", "killWastedSpace"},
    {"SynchFunctions", "killSyncFunctions"},
    {"Analysis", "killAnalysis"},
    {"About Saved Seaches", "killAbout"},
    {"About", "killAbout"},
};

// Kinds whose opener shows the dialog itself, modally or modeless.
bool openerShows(const QString& kind) {
    // A kind in this list is not shown by DesignForm; leaving one out would show it there before
    // its opener does.
    for (const char* k : {"About Saved Seaches", "SelectINI", "CautionMsg", "Rename File", "Export", "Quickly Find a File"})
        if (kind == QLatin1String(k)) return true;
    return false;
}

// A late-bound call of a member without arguments; 438 when the object has no such member.
void callByName(QObject* target, const char* member) {
    // invokeMethod returns false when no such member can be called. The direct connection runs the
    // member at once, so the owner has finished its work before the closing goes on.
    if (!QMetaObject::invokeMethod(target, member, Qt::DirectConnection))
        throw AppError(438, QStringLiteral("Object doesn't support this property or method"),
                       QString::fromLatin1(member));
}

}

// Builds the parts common to all kinds; what is particular to one kind is added by DesignForm.
// Form_Load comes last because it raises the status label, which must exist by then.
frmTools::frmTools() : QDialog(nullptr) {
    setObjectName(QStringLiteral("frmTools"));
    setWindowTitle(QStringLiteral("Tools Form"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The form deletes itself after it is closed, so code that runs across a close has to hold it
    // in a QPointer, as ShowModal does.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    setFont(f);
    Forms::Tag(this, QString());
    buildTemplates();

    QgoldTop = new QWidget(this);
    QgoldTop->setObjectName(QStringLiteral("QgoldTop"));
    QgoldBottom = new QWidget(this);
    QgoldBottom->setObjectName(QStringLiteral("QgoldBottom"));
    QlblProgramStatus = new AutoLabel(QgoldBottom);
    QlblProgramStatus->setObjectName(QStringLiteral("QlblProgramStatus"));
    QFont bold = f;
    bold.setBold(true);
    QlblProgramStatus->setFont(bold);
    QlblProgramStatus->setFrameStyle(QFrame::Box | QFrame::Plain);
    QlblProgramStatus->move(twipsToPixels(240), twipsToPixels(120));
    QlblProgramStatus->AutoSize(true);
    QlblProgramStatus->Caption(QStringLiteral("Status Information"));
    // Connected after the first caption is set, so that caption is neither padded nor traced.
    connect(QlblProgramStatus, &AutoLabel::captionChanged, this, &frmTools::QlblProgramStatus_Change);
    QpicBanner = new QWidget(this);
    QpicBanner->setObjectName(QStringLiteral("QpicBanner"));
    QFileIcon = new QLabel(QpicBanner);
    QFileIcon->setObjectName(QStringLiteral("QFileIcon"));
    QFileIcon->setScaledContents(true);
    frmToolsParts::placeTwips(QFileIcon, 60, 0, 375, 375);
    QlblSelected = new QLabel(QpicBanner);
    QlblSelected->setObjectName(QStringLiteral("QlblSelected"));
    QFont selected(QStringLiteral("Tahoma"));
    selected.setPointSizeF(9.75);
    selected.setBold(true);
    QlblSelected->setFont(selected);
    frmToolsParts::placeTwips(QlblSelected, 480, 60, 8100, 255);
    QTimer1 = new QTimer(this);
    QTimer1->setObjectName(QStringLiteral("QTimer1"));
    connect(QTimer1, &QTimer::timeout, this, &frmTools::QTimer1_Timer);

    // The element type is spelled out because the list mixes several widget types and a timer,
    // from which no common type can be deduced.
    for (QObject* fixed : std::initializer_list<QObject*>{QgoldTop, QgoldBottom, QlblProgramStatus, QpicBanner, QFileIcon,
                                                         QlblSelected, QTimer1})
        Controls.addFixed(fixed);

    // The owner is the window active when the dialog is created; openers may replace it.
    m_myDaddy = QApplication::activeWindow();
    Form_Load();
}

// Element 0 of each array as the design has it; a loaded element takes its template's current
// settings through the array, and the hook connects its events.
void frmTools::buildTemplates() {
    CommandCtl.onLoad([this](PowerButton* b, int index) {
        // The lambda holds its own copy of index, so each button reports its own number to
        // CommandCtl_Click.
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
}

// closeEvent also calls unload, so a form that was closed passes through it twice; this call
// covers a form destroyed without being closed.
frmTools::~frmTools() { Forms::unload(this); }

void frmTools::Form_Load() {
    // winId creates the native window if there is none yet, so the handle is available before the
    // form is first shown.
    m_meOrignalHwnd = static_cast<qint32>(winId());
    Forms::load(this);
    QlblProgramStatus->raise();
}

QString frmTools::Tag() const { return Forms::Tag(this); }

void frmTools::Tag(const QString& kind) { Forms::Tag(this, kind); }

// A null owner only clears the pointer and keeps the earlier handle. An owner without the
// meOrignalHwnd property raises error 438, with the pointer already replaced by then.
void frmTools::myDaddy(QWidget* owner) {
    m_myDaddy = owner;
    if (!owner) return;
    const QVariant hwnd = owner->property("meOrignalHwnd");
    if (!hwnd.isValid())
        throw AppError::of(438, QStringLiteral("meOrignalHwnd"));
    m_meCalledbyHwnd = hwnd.toInt();
}

void frmTools::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // While the program is exiting the bars are no longer laid out.
    if (AppState::exitFlag) return;
    // The top bar is 405 twips high, the banner follows directly below it with 435, and the bottom
    // bar takes the last 450. At 96 dots per inch, 15 twips to the pixel, that makes 27, 29 and 30
    // pixels.
    QgoldTop->setGeometry(0, 0, width(), twipsToPixels(405));
    QgoldBottom->setGeometry(0, height() - twipsToPixels(450), width(), twipsToPixels(450));
    QpicBanner->setGeometry(0, twipsToPixels(405), width(), twipsToPixels(435));
    QlblProgramStatus->move(twipsToPixels(240), QlblProgramStatus->y());
    QlblProgramStatus->raise();
}

void frmTools::QlblProgramStatus_Change() {
    // Setting the padded caption below raises this same event again. Without the flag each pass
    // would add four more spaces and call itself without end.
    if (m_statusChanging) return;
    const QString caption = QlblProgramStatus->Caption();
    if (caption.trimmed().isEmpty()) {
        QlblProgramStatus->hide();
        return;
    }
    m_statusChanging = true;
    // "Ready" becomes two spaces, Ready, two spaces, which keeps the text off the label's frame.
    QlblProgramStatus->Caption(QStringLiteral("  ") + caption + QStringLiteral("  "));
    QlblProgramStatus->show();
    // repaint draws at once, so the status shows even if the caller goes on working without
    // returning to the event loop.
    QlblProgramStatus->repaint();
    traceLine(QStringLiteral("Status Update: ") + QlblProgramStatus->Caption());
    m_statusChanging = false;
}

// Each step runs only if the one before it succeeded, so a form whose layout failed is not shown
// from here. Kinds other than the two named below get only the cursors and, where due, the
// showing.
void frmTools::DesignForm(const QString& kind) {
    Proc p(QStringLiteral("frmToolsDesignForm"));
    p.keys(kind);
    if (!p.step(1, [&] {
            if (kind == QLatin1String("CautionMsg")) designCautionForm();
            else if (kind == QLatin1String("About")) designAboutForm();
        }))
        return;
    if (!p.step(2, [&] {
            const auto hand = [](QWidget* w) { w->setCursor(Qt::PointingHandCursor); };
            // The search covers nested children and runs after the layout, so elements loaded by
            // it are included. Among the labels only those tagged FINGER get the hand.
            const QList<QWidget*> children = findChildren<QWidget*>();
            for (QWidget* w : children) {
                const QString name = w->objectName();
                if (name == QLatin1String("CommandCtl") || name == QLatin1String("pic") || name == QLatin1String("Check1") ||
                    (name == QLatin1String("Label") && w->property("Tag").toString() == QLatin1String("FINGER")))
                    hand(w);
            }
        }))
        return;
    p.step(3, [&] {
        if (!frmToolsParts::openerShows(kind)) Show(Forms::byName(QStringLiteral("frmMain")));
    });
}

// The about box: the session's parchment in the middle, the product, maker and version centred on
// it and the copyright notice along its foot.
void frmTools::designAboutForm() {
    // Without session options the choice is 0. The text is white on choices 3 and 4 and black on
    // the others.
    const int choice = ProcessContext::sessionOptions() ? ProcessContext::sessionOptions()->parchmentImage() : 0;
    const QColor ink = choice == 3 || choice == 4 ? QColor(255, 255, 255) : QColor(0, 0, 0);
    QLabel* panel = pic(0);
    const QString bitmap = Parchment::name(choice);
    // Without a bitmap the panel keeps its current size. The size has to be settled before the
    // next lines, which centre the panel by it.
    if (!bitmap.isEmpty() && ProcessContext::res()) {
        const QPixmap picture = ProcessContext::res()->resourceBMP(bitmap);
        panel->setPixmap(picture);
        panel->resize(picture.size());
    }
    panel->move(static_cast<int>((width() - panel->width()) / 2.0), static_cast<int>((height() - panel->height()) / 2.0));
    panel->show();

    auto dress = [&](AutoLabel* l, double points) {
        QFont f = l->font();
        f.setBold(true);
        f.setPointSizeF(points);
        l->setFont(f);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, ink);
        l->setPalette(pal);
        l->setFrameStyle(QFrame::NoFrame);
        // Changing the parent hides a widget, so each label needs its own show afterwards. From
        // here on its position counts from the panel's corner, not the window's.
        l->setParent(panel);
    };
    const int innerW = pixelsToTwips(panel->width()), innerH = pixelsToTwips(panel->height());

    AutoLabel* notice = Label(0);
    dress(notice, 8);
    notice->AutoSize(true);
    notice->Caption(StringTable::text(105));
    // Placed after the caption is set, because the label sizes itself to its text and the centring
    // uses that width. With 6000 twips inside and a notice of 4000, the left edge is at 1000.
    placeTwipsAt(notice, (innerW - pixelsToTwips(notice->width())) / 2, innerH - 300);
    notice->show();

    QlblProgramStatus->Caption(QStringLiteral("About Kavrix 4"));

    AutoLabel* product = Label.load(1);
    dress(product, 12);
    product->setAlignment(Qt::AlignCenter);
    product->AutoSize(true);
    product->Caption(QStringLiteral("K A V R I X   4\nBRELLUM SYSTEMS\n\nVersion: %1.%2.%3")
                         .arg(AppState::versionMajor)
                         .arg(AppState::versionMinor)
                         .arg(AppState::versionRevision));
    placeTwipsAt(product, (innerW - pixelsToTwips(product->width())) / 2, (innerH - pixelsToTwips(product->height())) / 2);
    product->show();

    QpicBanner->hide();
    if (QWidget* main = Forms::byName(QStringLiteral("frmMain"))) setWindowIcon(main->windowIcon());
}

// Moves without resizing, so a label that has sized itself to its text keeps that size.
void frmTools::placeTwipsAt(QWidget* w, int left, int top) { w->move(twipsToPixels(left), twipsToPixels(top)); }

// Lays out the caution message: heading, body, check box and close button. The text of the body is
// not set here.
void frmTools::designCautionForm() {
    QpicBanner->hide();
    pic(0)->hide();
    setWindowTitle(QStringLiteral("Information Tip"));
    Label.load(1);
    // Label 2 is not shown here. Its caption names the setting that Form_QueryUnload writes as
    // False when the check box is ticked.
    Label.load(2);

    AutoLabel* heading = Label(0);
    heading->Caption(QStringLiteral("Information... "));
    QFont hf = heading->font();
    hf.setPointSizeF(16);
    heading->setFont(hf);
    heading->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    frmToolsParts::placeTwips(heading, 500, 805, 1700, 400);
    QPalette red = heading->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    heading->setPalette(red);
    heading->setFrameStyle(QFrame::NoFrame);
    heading->show();

    AutoLabel* body = Label(1);
    QFont bf = body->font();
    bf.setPointSizeF(10);
    body->setFont(bf);
    // The heading starts at 805 twips and is 400 high, so with a gap of 100 the body starts at
    // 1305. These numbers must follow any change to the heading.
    body->move(heading->x(), twipsToPixels(805 + 400 + 100));
    body->setFrameStyle(QFrame::NoFrame);
    body->AutoSize(true);
    body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    body->WordWrap(true);
    body->show();

    QPushButton* close = CommandCtl(0);
    close->setText(QStringLiteral("Close Information Message"));
    // The button is placed from the lower edge of the form, above the 450 twips of the bottom bar.
    // It comes before the check box, whose position is reckoned from it.
    close->setGeometry(heading->x(), height() - twipsToPixels(1000), twipsToPixels(2700), close->height());
    close->show();
    setTabOrder(close, Check1(0));

    QCheckBox* box = Check1(0);
    box->setGeometry(close->x(), close->y() - twipsToPixels(620), twipsToPixels(3400), box->height());
    box->setText(QStringLiteral("Don't show this information again"));
    box->show();
}

void frmTools::CommandCtl_Click(int index) {
    const QString traceText = QStringLiteral("frmToolsCommandCtl_Click") + QString::number(index);
    Proc p(traceText);
    p.step(1, [&] {
        // Disabled before anything else, so a second click cannot arrive during the 100
        // milliseconds until the form closes.
        CommandCtl(index)->setEnabled(false);
        const QString kind = Tag();
        if (kind == QLatin1String("CautionMsg")) {
            if (index == 0)
                selfClose();
            else
                notProgrammed(QStringLiteral("not programmed"), traceText);
            return;
        }
        notProgrammed(QStringLiteral("Not Programmed"), traceText);
    });
}

void frmTools::notProgrammed(const QString& prefix, const QString& traceText) {
    DialogService::instance().msgBox(prefix + traceText, Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
}

// Closes by way of the timer, so the click handler and its Proc have ended before the closing
// begins. The tag tells QTimer1_Timer what the timer was started for.
void frmTools::selfClose() {
    QTimer1->setProperty("Tag", QStringLiteral("DIE"));
    QTimer1->setInterval(100);
    QTimer1->start();
}

void frmTools::QTimer1_Timer() {
    // The timer repeats unless stopped, and would fire again while the message box below is open.
    QTimer1->stop();
    const QString tag = QTimer1->property("Tag").toString();
    if (tag == QLatin1String("DIE")) {
        close();
        return;
    }
    DialogService::instance().msgBox(QStringLiteral("Timer: ") + tag + QStringLiteral("Not programmed"));
}

void frmTools::Show(QWidget* owner) {
    // Passing the window flags keeps the dialog a window of its own; setParent without them would
    // turn it into a child drawn inside the owner. It also hides the form, so show has to follow.
    if (owner && owner != parentWidget()) setParent(owner, windowFlags());
    show();
}

// Runs the form modally and returns the answer. When the dialog service shows nothing, the answer
// is carried out here as the user would have done it: for a caution form, "OK+DontShow" ticks the
// box, clicks the button and runs the timer's close at once.
QString frmTools::ShowModal(QWidget* owner, const QString& text) {
    if (owner && owner != parentWidget()) setParent(owner, windowFlags());
    setModal(true);
    // The form can be deleted on close while execWindow runs, so members may be used afterwards
    // only if this pointer is still set.
    QPointer<frmTools> self(this);
    DialogService& dialogs = DialogService::instance();
    const QString answer = dialogs.execWindow(this, text);
    if (!dialogs.showsNothing() || !self) return answer;
    // The box has to be ticked before the click, because the closing reads it to decide whether to
    // write the setting.
    if (answer.endsWith(QLatin1String("+DontShow"))) Check1(0)->setChecked(true);
    if (answer == QLatin1String("OK") || answer == QLatin1String("OK+DontShow")) {
        CommandCtl_Click(0);
        if (self && QTimer1->isActive()) QTimer1_Timer();  // the self-close, without waiting for it
    }
    // Closes the kinds whose button does not. If the form is already closed, m_closing keeps the
    // protocol from running again.
    if (self) close();
    return answer;
}

void frmTools::reject() {
    // Escape and the close box both go through the closing protocol.
    if (!m_closing) {
        close();
        return;
    }
    // QDialog's own closeEvent calls reject on a visible dialog. The flag is set by then, so the
    // dialog ends here instead of calling close once more.
    QDialog::reject();
}

void frmTools::closeEvent(QCloseEvent* event) {
    if (!m_closing) {
        // Set before the protocol runs, because the owner's member called in it may close this
        // form again.
        m_closing = true;
        Form_QueryUnload();
    }
    QDialog::closeEvent(event);
    // Accepted whatever the base class decided, so closing cannot be refused.
    event->accept();
    Forms::unload(this);
}

// Tells the owner that the form is going. The steps are joined by &&, so one that fails skips
// those after it.
void frmTools::Form_QueryUnload() {
    Proc p(QStringLiteral("frmToolsForm_QueryUnload"),
           ErrorPreset{true, false, false, true, true});
    const QString kind = Tag();
    p.keys(kind);
    // Puts the form far off the screen first, so it is out of sight while the owner's member
    // works.
    const bool done = p.step(1, [&] { Forms::Move(this, -20000, Forms::Top(this)); }) &&
                      p.step(3, [&] {
                          if (kind.isEmpty()) return;
                          for (const frmToolsParts::KillMember& k : frmToolsParts::kKillMembers) {
                              if (kind != QLatin1String(k.kind)) continue;
                              if (kind == QLatin1String("CautionMsg") && Check1(0)->isChecked() && ProcessContext::common())
                                  ProcessContext::common()->RegDB_SetValue(Label(2)->Caption(), QStringLiteral("False"));
                              // An empty member name or a missing owner means there is nothing to
                              // call, and the closing goes on.
                              if (*k.member && m_myDaddy) frmToolsParts::callByName(m_myDaddy, k.member);
                              return;
                          }
                          DialogService::instance().msgBox(QStringLiteral("not programmed") + kind);
                      }) &&
                      p.step(4, [&] {
                          // The owner comes to the front only after its member has run, and is
                          // then forgotten so that nothing later reaches it through this form.
                          if (m_myDaddy) m_myDaddy->raise();
                          m_myDaddy = nullptr;
                      });
    Q_UNUSED(done);
    // Runs whether or not the steps succeeded, so the form takes no more input.
    setEnabled(false);
}
