#pragma once
#include "platform/DialogBackend.h"
#include <QList>
#include <QPointer>

class QDialog;

// The dialog service's widget back-end: shows each box as a real modal dialog over the active
// window and reads the user's answer. Installed in the service at start by a program with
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
    // Runs one dialog modally while it is known as open; its QDialog result.
    int run(QDialog& dialog);

    QList<QPointer<QDialog>> m_open;
    int m_closings = 0;  // how many times closeAll ran: a box open across one was closed by it
};
