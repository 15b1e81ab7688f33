#pragma once
#include "search/sync/SyncHost.h"
#include <QStringList>
#include <functional>

// A host without a window, for tests and the bench: boxes go to the dialog service (scripted in
// tests), passes of the message loop to DoEvents, and what the engine showed is kept to read.
class PlainSyncHost : public SyncHost {
public:
    void progressRange(int bar, qint64 minimum, qint64 maximum) override;
    void progressValue(int bar, qint64 value) override;
    void progressVisible(int bar, bool visible) override;
    void progressLabel(const QString& text, int fontSize) override;
    void statusText(const QString& text) override;
    void mousePointer(Pointer pointer) override { pointer_ = pointer; }
    int messageBox(const QString& text, int style) override;
    void yield() override;
    bool stopRequested() const override { return stop; }
    void runEnded() override { ++runEnds; }

    struct Bar {
        qint64 minimum = 0, maximum = 0, value = 0;
        qint64 lowest = 0, highest = 0;  // of the values set since the range
        bool visible = false;
        bool valueSet = false;
    };
    Bar bars[3];
    QStringList labels;
    QStringList statusTexts;
    QStringList boxes;
    Pointer pointer_ = Pointer::Default;
    int yields = 0;
    int runEnds = 0;
    bool stop = false;
    // Called on every yield (tests change files or ask for a stop there).
    std::function<void()> onYield;
    // Passes to DoEvents (off in the bench).
    bool pumpMessages = true;
};
