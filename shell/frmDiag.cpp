/*
 * Turns a number from 1 to 16 into a small fixed-size window with a heading, a Continue button and
 * the control that number selects. The constructor does the building: it takes size and place from
 * a table, widens the window if the heading needs it, runs a switch that asks the component
 * factory for a name before making the control, and registers the window with Forms last. The
 * button and the title bar both end in closeEvent, which takes the window off Forms. showModal
 * turns an unattended answer into one of those two ways out.
 */
#include "shell/frmDiag.h"
#include "core/AppError.h"
#include "core/Proc.h"
#include "ui/controls/Twips.h"
#include "platform/DialogService.h"
#include "platform/widgets/FixedFrame.h"
#include "ui/controls/AnimatedPicture.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/ComponentFactory.h"
#include "ui/Forms.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ImageList.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/ShortcutBar.h"
#include <QCloseEvent>
#include <QListView>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolBox>
#include <QTreeView>

namespace frmDiagParts {
// Window size and design position in twips.
struct WindowDesign {
    // The table rows fill these by position, so their order here must match the rows. At 1440
    // twips to the inch, 3630 x 3060 is about 2.5 x 2.1 inches.
    int width, height, left, top;
};
// Row n - 1 belongs to window n. A missing row would still compile and give its window a size of
// zero. The fourth row is taller because its bar ends at 1440 + 2430 = 3870 twips, below the 3060
// of the others.
constexpr WindowDesign kDesign[frmDiag::kCount] = {
    {3630, 3060, 4200, 5160}, {3630, 3060, 6585, 4800}, {3630, 3060, 6420, 5115}, {5205, 4320, 9675, 1425},
    {3630, 3060, 7080, 4935}, {3630, 3060, 4200, 5160}, {3630, 3060, 4200, 5160}, {3630, 3060, 4200, 5160},
    {3630, 3060, 4200, 5160}, {3630, 3060, 6930, 4470}, {3630, 3060, 6120, 4935}, {3630, 3060, 6060, 4815},
    {3630, 3060, 6270, 4800}, {4590, 3060, 6120, 4050}, {4590, 3060, 9285, 4995}, {4590, 3060, 6615, 4785},
};

// Takes a double because sizes such as 8.25 would lose their fraction in the integer setPointSize.
QFont tahoma(double points) {
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(points);
    return f;
}
}
using namespace frmDiagParts;

frmDiag::frmDiag(int number) : ClosingDialog(nullptr), m_number(number) {
    // Must come before the table is read: 0 would index row -1 and 17 would index row 16, one past
    // the end.
    if (number < 1 || number > kCount) throw AppError::of(5);
    const WindowDesign& d = kDesign[number - 1];
    setObjectName(QStringLiteral("frmDiag") + QString::number(number));
    setWindowTitle(QStringLiteral("Diagnostic Form ") + QString::number(number));
    FixedFrame::closeButtonOnly(this);
    setFixedSize(twipsToPixels(d.width), twipsToPixels(d.height));
    move(twipsToPixels(d.left), twipsToPixels(d.top));

    LabelCtl = new AutoLabel(this);
    LabelCtl->setObjectName(QStringLiteral("LabelCtl"));
    LabelCtl->setProperty("Index", 0);
    LabelCtl->setTransparentBack(true);
    QFont sans(QStringLiteral("MS Sans Serif"));
    sans.setPointSize(18);
    LabelCtl->setFont(sans);
    moveTw(LabelCtl, 120, 120, 5355, 555);
    LabelCtl->setCaption(QStringLiteral("Diagnostic Form #") + QString::number(number));
    // Our fonts are wider than the forms were drawn for: the window widens until the number it
    // shows fits, and the label is placed again inside it.
    const int numberRight = LabelCtl->x() + LabelCtl->sizeHint().width() + twipsToPixels(120);
    // The right edge the heading needs includes a margin of 120 twips, equal to the one on its
    // left. Only the width grows; the height stays as the table gave it.
    if (numberRight > width()) {
        setFixedSize(numberRight, height());
        moveTw(LabelCtl, 120, 120, 5355, 555);
    }

    Command1 = new QPushButton(QStringLiteral("Continue"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    if (number == 4) moveTw(Command1, 1140, 2160, 1395, 315);
    else moveTw(Command1, 540, 2460, 1395, 315);
    connect(Command1, &QPushButton::clicked, this, &frmDiag::Command1_Click);

    // An error thrown in here leaves the constructor before Forms::load, so a window whose control
    // could not be made is never registered. The destructor body does not run in that case either.
    buildTestControl();
    Forms::load(this);
}

// Covers a window destroyed without a close event. One that was closed first has already made this
// call in closeEvent.
frmDiag::~frmDiag() { Forms::unload(this); }

// The list holds guarded pointers and owns nothing; the controls belong to the window as their Qt
// parent. The name set here is the one testControls reports.
void frmDiag::addControl(QObject* control, const QString& name) {
    control->setObjectName(name);
    m_controls.append(control);
}

// Each window's test control, made through the component factory under its control name.
void frmDiag::buildTestControl() {
    // Returns its argument so that it can wrap the control inside the addControl call. It takes a
    // QWidget, so the plain QObjects of windows 13 and 15 cannot pass through it.
    auto indexed = [](QWidget* w) {
        w->setProperty("Index", 0);
        return w;
    };
    // In each case the factory is asked before the control is created, so a refused component
    // stops the window at that point.
    switch (m_number) {
    case 1:
    case 8:
    case 10: {
        ComponentFactory::require(QStringLiteral("ListCtl"));
        auto* list = new QListWidget(this);
        addControl(indexed(list), QStringLiteral("ListCtl"));
        moveTw(list, 600, 840, 1095, 840);
        // An explicit hide outlasts the showing of the parent, so the control is loaded but stays
        // out of sight. The progress bar and the tab bar, which are not hidden, appear with their
        // windows.
        list->hide();
        break;
    }
    case 2: {
        ComponentFactory::require(QStringLiteral("ex"));
        auto* tree = new QTreeView(this);
        addControl(indexed(tree), QStringLiteral("ex"));
        moveTw(tree, 420, 780, 1815, 1335);
        tree->hide();
        break;
    }
    case 3: {
        ComponentFactory::require(QStringLiteral("QToolButton"));
        auto* button = new PowerButton(this);
        addControl(indexed(button), QStringLiteral("QToolButton"));
        moveTw(button, 480, 1020, 1740, 375);
        button->hide();
        break;
    }
    case 4: {
        ComponentFactory::require(QStringLiteral("QShortcutBar"));
        auto* bar = new ShortcutBar(this);
        addControl(bar, QStringLiteral("QShortcutBar"));
        bar->setFont(tahoma(8.25));
        bar->setProperty("HeaderFont", tahoma(12));
        moveTw(bar, 120, 1440, 1515, 2430);
        bar->hide();
        break;
    }
    case 5: {
        ComponentFactory::require(QStringLiteral("ProgressBarXP1"));
        auto* progress = new QProgressBar(this);
        addControl(progress, QStringLiteral("ProgressBarXP1"));
        progress->setFont(tahoma(8.25));
        moveTw(progress, 540, 960, 1755, 315);
        break;
    }
    case 6: {
        ComponentFactory::require(QStringLiteral("SmartTab1"));
        auto* tabs = new QTabBar(this);
        addControl(tabs, QStringLiteral("SmartTab1"));
        tabs->setFont(tahoma(8.25));
        for (int i = 0; i < 3; ++i) tabs->addTab(QStringLiteral("Tab ") + QString::number(i));
        moveTw(tabs, 480, 840, 1995, 495);
        break;
    }
    case 7: {
        // frmMain::buildFixedControls requires this same name for its own list, so window 7
        // repeats that step on its own.
        ComponentFactory::require(QStringLiteral("QiconImages24"));
        auto* images = new ImageList(this);
        addControl(images, QStringLiteral("QiconImages24"));
        images->IconSizeX(24);
        images->IconSizeY(24);
        images->ColourDepth(32);
        break;
    }
    case 9: {
        ComponentFactory::require(QStringLiteral("Grid"));
        auto* grid = new GridView(this);
        addControl(indexed(grid), QStringLiteral("Grid"));
        moveTw(grid, 480, 780, 1620, 1095);
        grid->hide();
        break;
    }
    case 11: {
        ComponentFactory::require(QStringLiteral("RTF"));
        auto* text = new QTextEdit(this);
        addControl(indexed(text), QStringLiteral("RTF"));
        moveTw(text, 720, 840, 975, 975);
        text->hide();
        break;
    }
    case 12: {
        ComponentFactory::require(QStringLiteral("thumbview"));
        auto* thumbs = new QListView(this);
        thumbs->setViewMode(QListView::IconMode);
        addControl(indexed(thumbs), QStringLiteral("thumbview"));
        moveTw(thumbs, 660, 840, 1455, 1215);
        thumbs->hide();
        break;
    }
    case 13: {
        // Two components are tried in turn, so an error on the second means the first was
        // accepted. The plain objects only carry the names, and testControls lists both in this
        // order.
        ComponentFactory::require(QStringLiteral("QdUnZip"));
        addControl(new QObject(this), QStringLiteral("QdUnZip"));
        ComponentFactory::require(QStringLiteral("QdZip"));
        addControl(new QObject(this), QStringLiteral("QdZip"));
        break;
    }
    case 14: {
        ComponentFactory::require(QStringLiteral("QOutlookContainer"));
        auto* container = new QWidget(this);
        addControl(indexed(container), QStringLiteral("QOutlookContainer"));
        container->setFont(tahoma(9.75));
        moveTw(container, 1200, 840, 1995, 1140);
        container->hide();
        break;
    }
    case 15: {
        ComponentFactory::require(QStringLiteral("OfficeMenu1"));
        auto* menu = new QObject(this);
        menu->setProperty("Font", tahoma(8.25));
        addControl(menu, QStringLiteral("OfficeMenu1"));
        break;
    }
    case 16: {
        ComponentFactory::require(QStringLiteral("AniGIF"));
        auto* animation = new AnimatedPicture(this);
        addControl(indexed(animation), QStringLiteral("AniGIF"));
        moveTw(animation, 1020, 840, 855, 855);
        animation->hide();
        auto* note = new AutoLabel(this);
        // The note is named directly instead of through addControl, which keeps it out of
        // testControls: window 16 reports only "AniGIF".
        note->setObjectName(QStringLiteral("Label1"));
        note->setWordWrapOn(true);
        // The top at 1560 and the button at 2460 leave 900 twips for the wrapped text, more than
        // the 675 given here.
        moveTw(note, 120, 1560, 3975, 675);
        note->setCaption(QStringLiteral("Note: If you got this far, the problem is more obscure then these diagnostics can "
                                        "detect.  Please report this to Brellum Systems."));
        // The note wraps onto as many lines as our font needs, in the room above Continue.
        note->fit();
        break;
    }
    default: break;
    }
}

QStringList frmDiag::testControls() const {
    QStringList names;
    // A control deleted since it was added reads as null and is left out.
    for (const QPointer<QObject>& c : m_controls)
        if (c) names.append(c->objectName());
    return names;
}

void frmDiag::showModal() {
    const QString answer = DialogService::instance().execWindow(this, LabelCtl->caption());
    // With a real user, the window has already been closed by a click or the title bar, and the
    // answer is not used.
    if (!DialogService::instance().showsNothing()) return;
    // Unattended: the answer stands for the user's action on the window.
    if (answer == QLatin1String("Continue")) Command1_Click();
    else close();
}

// The trace line is written only on this path; a title-bar close goes straight to closeEvent.
// Window 3 records "frmDiag3 = UNLOADED".
void frmDiag::Command1_Click() {
    traceLine(objectName() + QStringLiteral(" = UNLOADED"));
    close();
}

// The window leaves Forms before the base handler runs, because QDialog::closeEvent rejects a
// visible dialog and so ends its modal loop.
void frmDiag::closeEvent(QCloseEvent* e) {
    Forms::unload(this);
    m_unloaded = true;
    QDialog::closeEvent(e);
}
