#include "panes/options/cOptions.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cCommon.h"
#include "platform/DialogService.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/ControlTag.h"
#include "ui/host/FormHost.h"
#include "ui/controls/ImageList.h"
#include "ui/host/PaneServices.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/Twips.h"
#include <algorithm>

namespace cOptionsToolsDetail {
constexpr int kSlots = 10;
// The palette lies in its frame two columns wide: elements 0 to 18, then 19 on.
constexpr int kColumnLength = 19;

// The command a palette button stands for: its command caption where the bar gave it one.
QString commandOf(const QWidget* b) {
    const QVariant v = b->property("CommandCaption");
    if (v.isValid()) return v.toString();
    const auto* p = qobject_cast<const PowerButton*>(b);
    return p ? p->Caption() : QString();
}

void setIconSide(PowerButton* b, int side) {
    b->setProperty("IconSide", side);
    b->PictureHAlignment(side == 0 ? PowerButton::Near : PowerButton::Far);
}

QPixmap picture24(FormHost* h, const QString& key) {
    if (!h || !h->QiconImages24 || key.isEmpty()) return QPixmap();
    try {
        return h->QiconImages24->picture(key);
    } catch (...) {
        return QPixmap();
    }
}
}  // namespace cOptionsToolsDetail
using namespace cOptionsToolsDetail;

// The palette of every command that can be a default tool, marked by whether it is one, and the
// ordered list of the current Default Tools on buttons of their own.
void cOptions::buildDefaultTools() {
    FormHost* h = host();
    PictureBox* page = container(DefaultTools);
    addLabel(ToolsHeading, DefaultTools, QStringLiteral("Current Default Tools"))->setBold(true);
    addLabel(ToolsOrder, DefaultTools, QStringLiteral("Click on a Link Button to move it up one position in the order."))->WordWrap(true);
    addLabel(ToolsHow, DefaultTools,
             QStringLiteral("Link Buttons with the icon on the left are the current Default Tools.\r\n"
                            "Click on them to add or remove them from the set of Default Tools."))
        ->WordWrap(true);
    m_paletteFrame = h->pic.load(6);
    m_paletteFrame->setAutoSize(false);
    m_paletteFrame->setParent(page);
    m_paletteFrame->setBorderStyle(0);
    m_paletteFrame->show();

    m_firstListButton = h->QToolButton.count();
    QStringList current;
    for (int k = 0; k < kSlots; ++k)
        if (PaneServices* s = services(); s && !s->defaultTool(k).isEmpty()) current << s->defaultTool(k);
    for (int i = 0; i < m_firstListButton; ++i) {
        PowerButton* b = h->QToolButton.at(i);
        if (!b) continue;
        m_palette.emplace_back(b, b->parentWidget());
        b->setParent(m_paletteFrame);
        const bool selected = current.contains(commandOf(b));
        setIconSide(b, selected ? 0 : 1);
        b->setToolTip(selected ? QStringLiteral(" Selected ") : QStringLiteral(" Not Selected "));
    }
    // The columns are as wide as the longest caption needs on one line: a wrapped one would need
    // more than the row's height.
    m_paletteWidth = 2700;
    for (int i = 0; i < m_firstListButton; ++i)
        if (PowerButton* b = h->QToolButton.at(i)) {
            moveTw(b, 0, 0, 2700, 350);
            m_paletteWidth = std::max(m_paletteWidth, pixelsToTwips(b->oneLineWidth()));
        }
    for (int i = 0; i < m_firstListButton; ++i) {
        PowerButton* b = h->QToolButton.at(i);
        if (!b) continue;
        const int left = i < kColumnLength ? 100 : 100 + m_paletteWidth + 600;
        const int top = 380 + 370 * (i < kColumnLength ? i : i - kColumnLength);
        moveTw(b, left, top, m_paletteWidth, 350);
        b->show();
    }
    for (int i = 0; i < kListButtons; ++i) {
        PowerButton* b = h->QToolButton.load(m_firstListButton + i);
        b->setParent(page);
        ControlTag::setTag(b, QString());
        b->hide();
    }
    orderIcons(trace(QStringLiteral("widgetsLoad")));
}

void cOptions::layoutDefaultTools() {
    moveTw(m_labels.at(ToolsHeading), 200, 200, 2700, 300);
    moveTw(m_labels.at(ToolsOrder), 200, 520, 2700, 500);
    moveTw(m_labels.at(ToolsHow), 3300, 100, 6600, 480);
    moveTw(m_paletteFrame, 3300, 600, 2 * m_paletteWidth + 900, 380 + 370 * kColumnLength + 100);
}

// Each filled slot's list button: caption, "DEF" tag, picture, place; free slots' buttons hide.
void cOptions::orderIcons(const QString& whoCalled) {
    Proc p(trace(QStringLiteral("orderIcons")) + whoCalled);
    FormHost* h = host();
    PaneServices* s = services();
    if (!h || !s || !m_paletteFrame) return;
    // A wrapped caption makes its button taller and moves the ones after it down.
    int top = 1100;
    // Where the buttons stood before is no longer theirs.
    for (int k = 0; k < kSlots; ++k)
        if (PowerButton* b = h->QToolButton.at(m_firstListButton + k)) b->hide();
    for (int k = 0; k < kSlots; ++k) {
        PowerButton* b = h->QToolButton.at(m_firstListButton + k);
        if (!b) continue;
        const QString tool = s->defaultTool(k);
        if (tool.isEmpty()) {
            ControlTag::setTag(b, QString());
            top += 400;
            continue;
        }
        b->Caption(tool);
        ControlTag::setTag(b, QStringLiteral("DEF") + QString::number(k) + ControlTag::tag(b).mid(4));
        b->Picture(picture24(h, s->defaultToolIcon(k)));
        b->setParent(container(DefaultTools));
        setIconSide(b, 0);
        moveTw(b, 200, top, 2700, 375);
        top += std::max(400, heightTw(b) + 25);
    }
    for (int k = 0; k < kSlots; ++k)
        if (PowerButton* b = h->QToolButton.at(m_firstListButton + k)) b->setVisible(!s->defaultTool(k).isEmpty());
}

void cOptions::swapButtons() {
    Proc p(trace(QStringLiteral("swapButtons")));
    FormHost* h = host();
    PaneServices* s = services();
    if (!h || !s) return;
    for (int k = 0; k < kSlots; ++k) {
        PowerButton* b = h->QToolButton.at(m_firstListButton + k);
        const QString tool = s->defaultTool(k);
        if (!b || tool.isEmpty()) continue;
        b->Caption(tool);
        ControlTag::setTag(b, QStringLiteral("DEF") + QString::number(k) + ControlTag::tag(b).mid(4));
        b->Picture(picture24(h, s->defaultToolIcon(k)));
    }
}

// The palette goes back where it came from, hidden; the list buttons go.
void cOptions::releasePalette() {
    for (auto& [button, parent] : m_palette) {
        if (!button) continue;
        button->hide();
        button->setParent(parent);
    }
    m_palette.clear();
    FormHost* h = host();
    if (!h || m_firstListButton <= 0) return;
    for (int i = 0; i < kListButtons; ++i)
        if (h->QToolButton.exists(m_firstListButton + i)) h->QToolButton.unload(m_firstListButton + i);
    m_firstListButton = 0;
}

// A changed list is written back, slot by slot, and the user told when it takes effect.
void cOptions::saveDefaultTools() {
    if (!m_menuChanged) return;
    PaneServices* s = services();
    cCommon* common = ProcessContext::common();
    if (!s || !common) return;
    for (int k = 0; k < kSlots; ++k) common->RegDB_SetValue(QStringLiteral("DefaultTools") + QString::number(k), s->defaultTool(k));
    for (int k = 0; k < kSlots; ++k)
        common->RegDB_SetValue(QStringLiteral("DefaultToolsIcon") + QString::number(k), s->defaultToolIcon(k));
    DialogService::instance().msgBox(QStringLiteral("Changes to the Default Menu will not take effect until after you restart the program"),
                                     Vb::vbInformation, QString::fromLatin1(AppState::appTitle));
    m_menuChanged = false;
}
