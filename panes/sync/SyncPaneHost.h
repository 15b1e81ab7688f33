#pragma once
#include "ui/tools/frmTools.h"
#include "search/sync/SyncHost.h"
#include <QPointer>

class FormHost;

// The synchronisation pane's side of the study and the run: progress on the tools dialog in use
// (the study's progress dialog, then the options dialog of a run), the main window's status
// line, boxes through the dialog service and passes of the message loop. A dialog the user
// closed is left alone from then on; closing the options dialog during a run (Cancel or its
// close box) asks the run to stop after the current file. Lives as long as its pane.
class SyncPaneHost : public SyncHost {
public:
    explicit SyncPaneHost(FormHost* main) : m_main(main) {}

    // The dialog the bars and the label are on; null for none.
    void dialog(frmTools* d) { m_dialog = d; }
    frmTools* dialog() const { return m_dialog.data(); }
    // A run is under way: a close of its dialog is a stop request.
    void running(bool on) { m_running = on; }

    void progressRange(int bar, qint64 minimum, qint64 maximum) override;
    void progressValue(int bar, qint64 value) override;
    void progressVisible(int bar, bool visible) override;
    void progressLabel(const QString& text, int fontSize) override;
    void statusText(const QString& text) override;
    void mousePointer(Pointer pointer) override;
    int messageBox(const QString& text, int style) override;
    void yield() override;
    bool stopRequested() const override;
    // The options dialog goes out of sight at once and unloads once the click that started the
    // run has returned.
    void runEnded() override;
    // The progress dialog closes and the main window's work area is enabled again.
    void studyEnding() override;

private:
    frmTools* live() const;

    FormHost* m_main = nullptr;
    QPointer<frmTools> m_dialog;
    bool m_running = false;
};
