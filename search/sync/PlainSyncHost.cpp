/*
 * Records what the engine reports so that it can be read afterwards, and passes on only message
 * boxes and message-loop passes.
 */
#include "search/sync/PlainSyncHost.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "platform/DialogService.h"

void PlainSyncHost::progressRange(int bar, qint64 minimum, qint64 maximum) {
    if (bar < 0 || bar > 2) return;
    bars[bar].minimum = minimum;
    bars[bar].maximum = maximum;
    // Restarts the lowest and highest tracking; the old extremes stay readable until the next
    // value.
    bars[bar].valueSet = false;
}

void PlainSyncHost::progressValue(int bar, qint64 value) {
    if (bar < 0 || bar > 2) return;
    Bar& b = bars[bar];
    b.value = value;
    // The first value after a range sets both extremes: 5, 3, 9 leave lowest 3 and highest 9.
    if (!b.valueSet || value < b.lowest) b.lowest = value;
    if (!b.valueSet || value > b.highest) b.highest = value;
    b.valueSet = true;
}

void PlainSyncHost::progressVisible(int bar, bool visible) {
    if (bar >= 0 && bar <= 2) bars[bar].visible = visible;
}

void PlainSyncHost::progressLabel(const QString& text, int) { labels.append(text); }

void PlainSyncHost::statusText(const QString& text) { statusTexts.append(text); }

int PlainSyncHost::messageBox(const QString& text, int style) {
    boxes.append(text);
    return DialogService::instance().msgBox(text, style, QString::fromLatin1(AppState::appTitle));
}

void PlainSyncHost::yield() {
    ++yields;
    // Runs before the message pass, so a stop set here is already visible when yield returns.
    if (onYield) onYield();
    if (pumpMessages) DoEvents();
}
