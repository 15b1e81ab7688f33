#pragma once
#include "platform/DialogBackend.h"
#include <QList>
#include <QPointer>

class QDialog;
class QWidget;

// The dialog service's widget back-end: shows each box as a real modal dialog over the active
// window and reads the user's answer. A box is kept above that window but is not its child: the
// window may be released while the box is up, and the box outlives it. Installed in the service at start by a program with
// widgets; knows the boxes it has open, so that a session end can close them.
class InteractiveDialogs : public DialogBackend {
public:
    std::optional<QString> answer(const DialogRequest& request) override;
    // Only a widget application can show a box.
    bool showsWindows() const override;
    // Closes every box still open, the innermost first; each returns as closed (nullopt), so its
    // caller takes the box's safe answer.
    void closeAll() override;

private:
    std::optional<QString> shown(const DialogRequest& request);
    // Runs one dialog modally while it is known as open, above `over` (and, once that window is
    // gone, above the window that owned it) when given; its QDialog result.
    int run(QDialog& dialog, QWidget* over = nullptr);

    QList<QPointer<QDialog>> m_open;
    int m_closings = 0;  // how many times closeAll ran: a box open across one was closed by it
};
