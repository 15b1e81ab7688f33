/*
 * Keeps shortcut groups as pages of a toolbox, in the order they were added, and leaves hidden
 * ones out of it. A change of a group's visibility or panel goes through placeGroup, which takes
 * the old page out and inserts the current one at its place. m_placing marks the page changes made
 * by this code, so that they raise no GroupClick. fitPanels sizes the panels, and runs again when
 * the bar or a scroll view changes size.
 */
#include "ui/controls/ShortcutBar.h"
#include "core/AppError.h"
#include "ui/controls/ShortcutGroup.h"
#include "ui/controls/VbColor.h"
#include <QAbstractButton>
#include <QEvent>
#include <QLayout>
#include <QImage>
#include <QScrollArea>
#include <algorithm>

namespace ShortcutBarDetail {
constexpr int kElementNotFound = 35601;
constexpr int kKeyNotUnique = 35602;

// The header pictures come from the 16-pixel icon strip, which names its icons in its "Keys" text.
QHash<QString, QPixmap> loadHeaderPictures() {
    QHash<QString, QPixmap> out;
    const QImage strip(QStringLiteral(":/custom/ICONS16.png"));
    const QStringList keys = strip.text(QStringLiteral("Keys")).split(QLatin1Char('\n'));
    if (strip.isNull()) return out;
    // Icons are squares as wide as the strip is high, and key i names the one at x = i * size. A
    // strip 16 high and 160 wide holds ten, so an eleventh key, which would need 176, ends the
    // loop.
    const int size = strip.height();
    for (int i = 0; i < keys.size() && (i + 1) * size <= strip.width(); ++i)
        if (keys[i].startsWith(QLatin1String("ICO"))) out.insert(keys[i], QPixmap::fromImage(strip.copy(i * size, 0, size, size)));
    return out;
}

QString css(qint32 colour) { return VbColor::toColor(colour).name(); }
}
using namespace ShortcutBarDetail;

ShortcutBar::ShortcutBar(QWidget* parent)
    : QToolBox(parent), m_backColor(static_cast<qint32>(0x8000000Fu)), m_foreColor(VbColor::kWindowText),
      m_foreColor2(VbColor::kWindowText) {
    m_headerPictures = loadHeaderPictures();
    connect(this, &QToolBox::currentChanged, this, &ShortcutBar::userChangedPage);
    restyle();
}

ShortcutBar::~ShortcutBar() = default;

ShortcutGroup* ShortcutBar::Add(const QString& key, const QString& header, const QString& pictureKey) {
    // Keys that differ only in case clash, so "Mail" keeps out "MAIL". The check comes before
    // anything is created, so a refused key leaves the bar unchanged.
    if (hasGroup(key)) throw AppError(kKeyNotUnique, QStringLiteral("Key is not unique in collection"), objectName());
    auto* g = new ShortcutGroup(this, key, header, pictureKey);
    m_groups.push_back(g);
    placeGroup(g);
    return g;
}

bool ShortcutBar::hasGroup(const QString& key) const {
    for (const ShortcutGroup* g : m_groups)
        if (g->Key().compare(key, Qt::CaseInsensitive) == 0) return true;
    return false;
}

ShortcutGroup* ShortcutBar::Group(const QString& key) const {
    for (ShortcutGroup* g : m_groups)
        if (g->Key().compare(key, Qt::CaseInsensitive) == 0) return g;
    throw AppError(kElementNotFound, QStringLiteral("Element not found"), objectName());
}

ShortcutGroup* ShortcutBar::openGroup() const {
    QWidget* page = currentWidget();
    // Without this return a null page would match a shown group that has neither panel nor
    // placeholder.
    if (!page) return nullptr;
    for (ShortcutGroup* g : m_groups)
        if (g->m_visible && (g->m_panel == page || g->m_placeholder == page)) return g;
    return nullptr;
}

// A group without a panel still needs a page for its header to show, so it gets an empty widget,
// made once and reused.
QWidget* ShortcutBar::pageOf(ShortcutGroup* group) {
    if (group->m_panel) return group->m_panel;
    if (!group->m_placeholder) group->m_placeholder = new QWidget(this);
    return group->m_placeholder;
}

void ShortcutBar::takeOut(ShortcutGroup* group) {
    QWidget* page = group->m_panel ? group->m_panel.data() : group->m_placeholder.data();
    if (!page) return;
    const int at = indexOf(page);
    if (at < 0) return;
    // Looked up before the removal, because scrollAreaOf climbs the page's parents and removeItem
    // takes the page out of its area.
    QScrollArea* area = scrollAreaOf(page);
    m_placing = true;
    removeItem(at);
    page->hide();
    // The toolbox frees the page's scroll area only later (after the work that yields now), and
    // leaves it shown where it was, over the header above it.
    if (area) area->hide();
    m_placing = false;
}

// A shown group sits after every shown group added before it.
void ShortcutBar::placeGroup(ShortcutGroup* group) {
    takeOut(group);
    if (!group->m_visible) return;
    // Counts the shown groups ahead of this one: with A shown, B hidden and C shown, B comes back
    // at 1, between them.
    int at = 0;
    for (ShortcutGroup* g : m_groups) {
        if (g == group) break;
        if (g->m_visible) ++at;
    }
    m_placing = true;
    QWidget* page = pageOf(group);
    insertItem(at, page, QIcon(headerPicture(group->PictureKey())), group->Header());
    // A full panel scrolls up and down; the bar sizes its panels itself (the scroll area's own
    // resizing of a panel taller than its view can swing without end while the bar is laid out).
    if (QScrollArea* area = scrollAreaOf(page)) {
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setWidgetResizable(false);
        // The view narrows and widens as its scroll bar comes and goes; the panel follows.
        area->viewport()->installEventFilter(this);
    }
    page->show();
    m_placing = false;
    fitPanels();
}

QScrollArea* ShortcutBar::scrollAreaOf(QWidget* page) const {
    for (QWidget* w = page ? page->parentWidget() : nullptr; w && w != this; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) return area;
    return nullptr;
}

void ShortcutBar::fitPanels() {
    for (ShortcutGroup* g : m_groups) {
        QWidget* panel = g->m_panel.data();
        if (!panel) continue;
        const QScrollArea* area = scrollAreaOf(panel);
        // Only a visible view has a size to go by; a panel in a hidden one gets the bar's inner
        // width and its own minimum height. With a view 300 high, a panel needing 420 becomes 420
        // and scrolls, while one needing 200 becomes 300.
        const int w = area && area->isVisible() ? area->viewport()->width() : panelWidth();
        const int h = std::max(area && area->isVisible() ? area->viewport()->height() : 0, panel->minimumSizeHint().height());
        if (panel->size() != QSize(w, h)) panel->resize(w, h);
    }
}

int ShortcutBar::heightShowingOpenPanel() const {
    QWidget* page = currentWidget();
    if (!page) return 0;
    // The headers are the toolbox's own buttons, one a shown group, all of one height.
    int header = 0;
    // Direct children only, or buttons inside the panels would count as headers.
    for (const QAbstractButton* b : findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) header = std::max(header, b->sizeHint().height());
    const QScrollArea* area = scrollAreaOf(page);
    const int spacing = layout() ? std::max(layout()->spacing(), 0) : 0;
    // With a frame of 1, three pages, headers of 24, a spacing of 6, a panel needing 200 and no
    // frame on its area: 2 + 3 * 30 + 200 = 292.
    return 2 * frameWidth() + count() * (header + spacing) + page->minimumSizeHint().height() + (area ? 2 * area->frameWidth() : 0);
}

void ShortcutBar::resizeEvent(QResizeEvent* e) {
    QToolBox::resizeEvent(e);
    fitPanels();
}

bool ShortcutBar::eventFilter(QObject* watched, QEvent* e) {
    // Resizing a panel can bring or remove a scroll bar, which resizes the view and lands here
    // again; m_fitting stops that nested call from fitting once more.
    if (e->type() == QEvent::Resize && !m_fitting) {
        m_fitting = true;
        fitPanels();
        m_fitting = false;
    }
    return QToolBox::eventFilter(watched, e);
}

void ShortcutBar::showEvent(QShowEvent* e) {
    QToolBox::showEvent(e);
    fitPanels();
}

void ShortcutBar::open(ShortcutGroup* group) {
    if (!group->m_visible) return;
    // currentChanged arrives while the flag is set, so opening a group from code raises no
    // GroupClick.
    m_placing = true;
    setCurrentWidget(pageOf(group));
    m_placing = false;
}

void ShortcutBar::userChangedPage(int index) {
    // Comes before the m_placing test, so a page opened from code is fitted too.
    fitPanels();
    if (m_placing || index < 0) return;
    if (ShortcutGroup* g = openGroup()) Q_EMIT GroupClick(g);
}

QPixmap ShortcutBar::headerPicture(const QString& key) const { return m_headerPictures.value(key); }

void ShortcutBar::BackColor(int colour) {
    m_backColor = colour;
    restyle();
}
void ShortcutBar::ForeColor(int colour) {
    m_foreColor = colour;
    restyle();
}
void ShortcutBar::ForeColor2(int colour) {
    m_foreColor2 = colour;
    restyle();
}

void ShortcutBar::Redraw(bool on) {
    m_redraw = on;
    setUpdatesEnabled(on);
    if (!on) return;
    fitPanels();
    update();
}

void ShortcutBar::restyle() {
    VbColor::setBackColor(this, VbColor::toColor(m_backColor));
    setStyleSheet(QStringLiteral("QToolBox::tab { background: %1; color: %2; } QToolBox::tab:selected { color: %3; font-weight: bold; }")
                      .arg(css(m_backColor), css(m_foreColor), css(m_foreColor2)));
}
