#include "panes/options/cOptions.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/VbConvert.h"
#include "core/cCommon.h"
#include "core/cSessionOptions.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/ControlTag.h"
#include "ui/host/FormHost.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>

namespace cOptionsFrameDetail {
constexpr int kTabsLeft = 200;
constexpr int kTabsTop = 200;
constexpr int kPageWidth = 10200;
constexpr int kPageMinHeight = 8200;
const char* const kTabCaptions[] = {"Exclusions", "Display", "Default Tools", "General", "Updates"};
const char* const kBottomButtons[] = {"Apply", "Apply for Session Only", "Close"};

// Enter that no control of a page takes presses the panel's default command, as in a dialog.
class EnterPressesDefault : public QObject {
public:
    explicit EnterPressesDefault(QPushButton* button) : QObject(button), m_button(button) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !m_button->isEnabled() || !m_button->isVisible()) return false;
        m_button->click();
        return true;
    }

private:
    QPushButton* m_button;
};

// A dialog takes the default look from its default button while another command button has the
// focus (that one answers Enter then); the main window does not, so the panel does it for Apply.
void lendDefaultLook(QPushButton* apply) {
    QObject::connect(qApp, &QApplication::focusChanged, apply, [apply](QWidget*, QWidget* now) {
        // A menu takes the focus without the focused button giving up its look.
        if (now && now->window()->windowType() == Qt::Popup) return;
        const auto* focused = qobject_cast<QPushButton*>(now);
        apply->setDefault(!focused || focused == apply || !focused->isDefault());
    });
}
}  // namespace cOptionsFrameDetail
using namespace cOptionsFrameDetail;

void cOptions::widgetsLoad(const QString& whoCalled, bool) {
    Proc p(trace(QStringLiteral("widgetsLoad:")) + whoCalled);
    FormHost* h = host();
    if (!h) return;
    p.step(1, [&] {
        ControlTag::setTag(h->QmenuPic, QString());
        m_workArea = h->QWinChild;
        if (m_workArea && h->Qmatte) m_workArea->setParent(h->Qmatte);
    });
    p.step(2, [&] { buildFrame(); });
    p.step(3, [&] { readOtherValues(); });
    p.step(4, [&] { buildExclusions(); });
    p.step(5, [&] { buildDisplay(); });
    p.step(6, [&] { buildDefaultTools(); });
    p.step(7, [&] { buildGeneral(); });
    p.step(8, [&] { buildUpdates(); });
    m_loaded = true;
    syncBoxes();
    showSamples();
}

// The tab strip, one container per tab, and the three buttons of the bottom band.
void cOptions::buildFrame() {
    FormHost* h = host();
    m_tabs = h->tabxx.load(1);
    m_tabs->setParent(m_workArea);
    for (const char* c : kTabCaptions) m_tabs->addTab(QString::fromLatin1(c));
    m_tabs->show();
    const cSessionOptions* o = ProcessContext::sessionOptions();
    const QColor back = o ? VbColor::toColor(o->backgroundRGB()) : QColor(Qt::white);
    for (int t = Exclusions; t <= Updates; ++t) {
        PictureBox* c = h->pic.load(t);
        c->setAutoSize(false);
        c->setParent(m_workArea);
        c->setBorderStyle(1);
        c->setBackColor(back);
        c->setVisible(t == Exclusions);
        m_containers.at(static_cast<size_t>(t)) = c;
    }
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = h->CommandCtl.load(ApplyButton + i);
        b->setParent(h->QWinBottom);
        b->setText(QString::fromLatin1(kBottomButtons[i]));
        b->show();
        m_buttons.at(static_cast<size_t>(ApplyButton + i)) = b;
    }
    // Apply is the panel's default command, drawn as one and pressed by Enter on its pages. Outside
    // a dialog an auto-default button stops being the default once it loses the focus; a plain
    // default one stays it (and still answers Enter when it has the focus).
    QPushButton* apply = m_buttons.at(ApplyButton);
    apply->setAutoDefault(false);
    apply->setDefault(true);
    lendDefaultLook(apply);
    auto* enter = new EnterPressesDefault(apply);
    for (int t = Exclusions; t <= Updates; ++t) container(static_cast<Tab>(t))->installEventFilter(enter);
}

// The values the main window does not copy in: the session's own, and the switches kept only
// in the settings store.
void cOptions::readOtherValues() {
    if (const cSessionOptions* o = ProcessContext::sessionOptions()) {
        for (int i = 1; i <= kSwitches; ++i) {
            const SwitchDef& d = switchDef(static_cast<Switch>(i));
            if (d.get) m_switches.at(static_cast<size_t>(i)) = d.get(*o);
        }
        m_barBackground = o->barBackground();
        m_parchmentImage = o->parchmentImage();
        m_red = o->backGroundColorRed();
        m_green = o->backGroundColorGreen();
        m_blue = o->backGroundColorBlue();
        m_standardText = o->standardTextColor();
        m_specialText = o->specialTextColor();
        m_defaultFolderPath = o->defaultFolderPath();
    }
    cCommon* common = ProcessContext::common();
    if (!common) return;
    for (int i = 1; i <= kSwitches; ++i) {
        const SwitchDef& d = switchDef(static_cast<Switch>(i));
        if (d.get) continue;
        const QString text = common->RegDB_GetValue(QString::fromLatin1(d.name), QString::fromLatin1(d.defaultText)).trimmed();
        bool on = false;
        try {
            on = VbConvert::CBool(text);
        } catch (...) {
            on = false;  // an unreadable switch shows as off
        }
        m_switches.at(static_cast<size_t>(i)) = on;
    }
}

void cOptions::widgetsSet() {
    if (AppState::exitFlag || !m_loaded) return;
    Proc p(trace(QStringLiteral("widgetsSet")));
    FormHost* h = host();
    if (!h) return;
    p.step(1, [&] {
        ControlTag::setTag(h->QmenuPic, QString());
        // The band holds the three buttons (top 100, 400 high); a result pane closed before leaves
        // it at its designed 375, which would put their lower half under the status line.
        PictureBox* bottom = h->QWinBottom;
        moveTw(bottom, leftTw(bottom), topTw(bottom), widthTw(bottom), 600);
        ControlTag::setTag(bottom, QStringLiteral("SeeMe"));
        h->sizeMiddle(trace(QStringLiteral("widgetsSet")));
    });
    p.step(2, [&] {
        // The pages take the work area, with the tabs' margin on every side.
        const int pageHeight = std::max(kPageMinHeight, h->middleHeight() - kTabsTop - 375 - 200);
        const int pageWidth = std::max(kPageWidth, h->middleWidth() - 2 * kTabsLeft);
        moveTw(m_tabs, kTabsLeft, kTabsTop, pageWidth, 375);
        for (int t = Exclusions; t <= Updates; ++t)
            moveTw(m_containers.at(static_cast<size_t>(t)), kTabsLeft, kTabsTop + 375, pageWidth, pageHeight);
        int left = 300;
        for (int i = ApplyButton; i <= CloseButton; ++i) {
            QPushButton* b = m_buttons.at(static_cast<size_t>(i));
            const int width = i == ApplySessionButton ? 3000 : 2200;
            moveTw(b, left, 100, width, 400);
            left += width + 200;
        }
    });
    p.step(3, [&] {
        layoutExclusions();
        layoutDisplay();
        layoutDefaultTools();
        layoutGeneral();
        layoutUpdates();
    });
    p.step(4, [&] {
        if (m_workArea) {
            m_workArea->show();
            m_workArea->raise();
        }
    });
    ScreenPointer::set(ScreenPointer::Shape::Default);
    h->allowNoMenuClick(false);
}

AutoLabel* cOptions::addLabel(Label role, Tab tab, const QString& caption) {
    AutoLabel* l = host()->LabelCtl.load(role + 1);
    m_labels.at(role) = l;
    l->setParent(container(tab));
    l->setBorderStyle(0);
    l->setTransparentBack(true);
    l->Caption(caption);
    if (const cSessionOptions* o = ProcessContext::sessionOptions()) VbColor::setForeColor(l, VbColor::toColor(o->standardTextColor()));
    l->show();
    return l;
}

QCheckBox* cOptions::addSwitch(Switch s) {
    const SwitchDef& d = switchDef(s);
    QCheckBox* b = host()->CheckCtl.load(s);
    m_boxes.at(static_cast<size_t>(s)) = b;
    b->setParent(container(d.tab));
    b->setText(QString::fromLatin1(d.caption));
    b->show();
    return b;
}

QPushButton* cOptions::addButton(Button which, Tab tab, const QString& caption) {
    QPushButton* b = host()->CommandCtl.load(which);
    m_buttons.at(static_cast<size_t>(which)) = b;
    b->setParent(container(tab));
    b->setText(caption);
    b->show();
    return b;
}
