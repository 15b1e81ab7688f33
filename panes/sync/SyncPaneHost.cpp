/*
 * Passes progress, messages and stop queries between a synchronisation and the windows that show
 * them. The dialog is looked up again through live() on each progress call, so a null result turns
 * the call into a no-op, as does an unknown bar number. m_running decides whether a missing or
 * closing dialog counts as a stop request, so it must be set before a run; runEnded() drops it.
 */
#include "panes/sync/SyncPaneHost.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "platform/DialogService.h"
#include "ui/host/FormHost.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/tools/frmTools.h"
#include <algorithm>
#include <limits>

namespace SyncPaneHostDetail {
// QProgressBar counts in int: 3,000,000,000 becomes 2,147,483,647 here instead of wrapping to a
// negative number.
int barValue(qint64 v) {
    return static_cast<int>(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}
using SyncPaneHostDetail::barValue;

frmTools* SyncPaneHost::live() const { return frmTools::live(m_dialog); }

void SyncPaneHost::progressRange(int bar, qint64 minimum, qint64 maximum) {
    frmTools* d = live();
    if (!d || !d->ProgressBar.exists(bar)) return;
    QProgressBar* b = d->ProgressBar(bar);
    b->setRange(barValue(minimum), barValue(std::max(minimum, maximum)));
}

void SyncPaneHost::progressValue(int bar, qint64 value) {
    frmTools* d = live();
    if (!d || !d->ProgressBar.exists(bar)) return;
    QProgressBar* b = d->ProgressBar(bar);
    // QProgressBar ignores a value outside its range, so an overshoot is pulled to the nearest
    // end: 120 on a bar of 0 to 100 shows 100.
    b->setValue(std::clamp(barValue(value), b->minimum(), b->maximum()));
}

void SyncPaneHost::progressVisible(int bar, bool visible) {
    frmTools* d = live();
    if (d && d->ProgressBar.exists(bar)) d->ProgressBar(bar)->setVisible(visible);
}

void SyncPaneHost::progressLabel(const QString& text, int fontSize) {
    frmTools* d = live();
    if (!d) return;
    AutoLabel* label = d->Label(0);
    QFont f = label->font();
    if (fontSize > 0) f.setPointSizeF(fontSize);
    label->setFont(f);
    label->Caption(text);
    label->repaint();
}

void SyncPaneHost::statusText(const QString& text) {
    if (m_main) m_main->status(text);
}

void SyncPaneHost::mousePointer(Pointer pointer) {
    ScreenPointer::set(pointer == Pointer::Hourglass ? ScreenPointer::Shape::Hourglass : ScreenPointer::Shape::Default);
}

int SyncPaneHost::messageBox(const QString& text, int style) {
    return DialogService::instance().msgBox(text, style, QString::fromLatin1(AppState::appTitle));
}

void SyncPaneHost::yield() { DoEvents(); }

bool SyncPaneHost::stopRequested() const {
    // Outside a run the answer is false whatever the dialog does; during one, exitFlag alone is
    // enough to stop.
    if (!m_running || AppState::exitFlag) return m_running && AppState::exitFlag;
    // Cancel and the close box end in a close that waits for the run's click to return.
    return !live() || m_dialog->closeRequested();
}

void SyncPaneHost::runEnded() {
    m_running = false;
    if (frmTools* d = live()) {
        d->hide();
        d->close();
    }
}

void SyncPaneHost::studyEnding() {
    // m_dialog is emptied before the close, so progress calls arriving while the dialog closes
    // find none.
    QPointer<frmTools> open = m_dialog;
    m_dialog = nullptr;
    if (frmTools* d = frmTools::live(open)) d->close();
    if (m_main && m_main->Qmatte) m_main->Qmatte->setEnabled(true);
}
