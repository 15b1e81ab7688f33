/*
 * Shows the revision history in a read-only text box with a Close button, using controls lent by
 * the host and set through their Qt properties. widgetsLoad borrows and fills the controls, then
 * widgetsSet places them and may run again whenever the layout changes. The Close button leads
 * through useCommandControl to clearClass, which gives the controls back, and then to the host,
 * which drops the panel. Two flags keep the order: no layout before loading, and none after
 * clearing.
 */
#include "net/cRevisionList.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "net/RevisionListHost.h"
#include <QFile>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QVariant>

namespace cRevisionListDetail {
// Twips as the main window's layout counts them.
constexpr int kTwipsPerPixel = 15;
// Whole-number division drops the remainder. The values used here divide evenly: 300 gives 20
// pixels, 375 gives 25, 1500 gives 100 and 150 gives 10.
int px(int twips) { return twips / kTwipsPerPixel; }
}
using namespace cRevisionListDetail;

cRevisionList::cRevisionList(RevisionListHost* host) : cObject(QStringLiteral("cRevisionList")), m_host(host) {}

cRevisionList::~cRevisionList() = default;

QString cRevisionList::revisions() {
    QFile f(QStringLiteral(":/text/revisions.txt"));
    // A resource that does not open gives an empty history, not an error.
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

QString cRevisionList::historyText() const {
    const QString history = revisions();
    if (!m_newRevisions) return history;
    const QString version = QStringLiteral("%1.%2.%3").arg(AppState::versionMajor).arg(AppState::versionMinor).arg(AppState::versionRevision);
    return QStringLiteral("What is New in Version ") + version + QStringLiteral("\n\n") + history;
}

void cRevisionList::widgetsLoad(const QString& whoCalled) {
    Proc p(className() + QStringLiteral("widgetsLoad") + whoCalled);
    if (!m_host) return;
    p.step(1, [&] { m_host->allowNoMenuClick(true); });
    p.step(2, [&] {
        // Both are held in QPointers, which turn null if the main window deletes the widgets
        // first.
        m_text = m_host->loadText();
        m_close = m_host->loadCommand();
    });
    p.step(3, [&] {
        if (!m_text || !m_close) return;
        m_text->setProperty("readOnly", true);
        m_text->setProperty("acceptRichText", false);
        // The text is built here once, so newRevisions must be set before widgetsLoad to get the
        // heading.
        m_text->setProperty("plainText", historyText());
        m_close->setProperty("text", QStringLiteral("Close"));
    });
    // Set even if a step above failed; widgetsSet tests the two controls again before it uses
    // them.
    m_loaded = true;
}

void cRevisionList::widgetsSet() {
    if (AppState::exitFlag || !m_loaded || m_cleared || !m_host) return;
    Proc p(className() + QStringLiteral("widgetsSet"));
    p.step(1, [&] { m_host->sizeMiddle(className() + QStringLiteral("widgetsSet")); });
    p.step(2, [&] {
        QObject* area = m_host->surface();
        if (!area || !m_text || !m_close) return;
        const QSize size = area->property("size").toSize();
        const int w = size.width();
        const int h = size.height();
        const int margin = px(300);
        const int buttonHeight = px(375);
        m_close->setProperty("geometry", QRect(margin, margin, px(1500), buttonHeight));
        // The box fills what the button and margins leave. On an 800 by 600 surface it starts at y
        // = 20 + 25 + 10 = 55 and is 760 wide and 600 - 75 = 525 high, ending 20 above the bottom.
        // A very small surface gives 0, not a negative size.
        m_text->setProperty("geometry", QRect(margin, margin + buttonHeight + px(150), qMax(0, w - 2 * margin),
                                              qMax(0, h - (2 * margin + buttonHeight + px(150)))));
        m_close->setProperty("visible", true);
        m_text->setProperty("visible", true);
        area->setProperty("visible", true);
    });
    p.step(3, [&] { m_host->status(QStringLiteral("Revision History Display Ready for Use")); });
    m_host->allowNoMenuClick(false);
}

void cRevisionList::useCommandControl(int index) {
    // The command buttons share one array, so an index other than the panel's own is ignored.
    if (!m_host || index != m_host->commandIndex()) return;
    Proc p(className() + QStringLiteral("useCommandControl"));
    // Close: the panel clears itself, then the main window drops it.
    RevisionListHost* host = m_host;
    p.step(1, [&] { clearClass(); });
    p.step(2, [&] { host->terminateRevisionList(); });
}

void cRevisionList::clearClass() {
    if (m_cleared) return;
    // Set before the work starts, so a repeated or nested call returns at once and the controls
    // are handed back a single time.
    m_cleared = true;
    Proc p(className() + QStringLiteral("clearClass"), ErrorPreset::quiet());
    // Forgotten before the host unloads them, so the panel holds no pointer to a control that is
    // going away.
    m_text = nullptr;
    m_close = nullptr;
    if (m_host) p.step(1, [&] { m_host->clearControls(className() + QStringLiteral("clearClass")); });
}
