#pragma once
#include <QDialog>

class QEvent;

// A modal window whose closing steps (its close event: tell the owner, release what it holds)
// run however it ends. QDialog ends on Escape, and when a session end rejects every open box, by
// hiding itself without a close event; a window that tells its owner as it closes would then
// leave the owner waiting for good. Here a rejection closes the window as its title bar's close
// does, and a window that refuses its close event stays open either way.
class ClosingDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
    void reject() override;

protected:
    bool event(QEvent* event) override;

private:
    bool m_inCloseEvent = false;
};
