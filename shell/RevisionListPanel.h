#pragma once
#include "net/RevisionListHost.h"
#include "ui/host/cFunctionObject.h"
#include <memory>

class QWidget;
class cRevisionList;

// The revision history as the main window holds it: a function object of the class name
// "cRevisionList" that passes the protocol on to the updates subsystem's panel and lends that
// panel the main window's controls. Owns the panel.
class RevisionListPanel : public cFunctionObject, public RevisionListHost {
public:
    RevisionListPanel();
    ~RevisionListPanel() override;

    cRevisionList& panel() { return *m_panel; }

    void newRevisions(bool on) override;
    void widgetsLoad(const QString& whoCalled, bool useNovell = false) override;
    void widgetsSet() override;
    void useCommandControl(int index) override;
    void clearClass() override;

    // ---- what the panel is lent ----
    QObject* surface() override;
    QObject* loadText() override;
    QObject* loadCommand() override;
    int commandIndex() const override { return 1; }
    void status(const QString& text) override;
    void sizeMiddle(const QString& callerTrace) override;
    void allowNoMenuClick(bool on) override;
    void clearControls(const QString& callerTrace) override;
    void terminateRevisionList() override;

private:
    // The work-area surface (QWinChild, placed on Qmatte).
    QWidget* workSurface();
    std::unique_ptr<cRevisionList> m_panel;
};
