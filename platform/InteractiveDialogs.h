#pragma once
#include "platform/DialogBackend.h"
#include <QList>
#include <QPointer>

class QDialog;

// Shows each box as a real modal dialog over the active window and reads the user's answer.
// Knows the boxes it has open, so that a session end can close them.
class InteractiveDialogs : public DialogBackend {
public:
    std::optional<QString> answer(const DialogRequest& request) override;
    bool showsWindows() const override { return true; }
    // Closes every box still open, the innermost first; each returns as closed (nullopt), so its
    // caller takes the box's safe answer.
    void closeAll();

private:
    std::optional<QString> shown(const DialogRequest& request);
    // Runs one dialog modally while it is known as open; its QDialog result.
    int run(QDialog& dialog);

    QList<QPointer<QDialog>> m_open;
    int m_closings = 0;  // how many times closeAll ran: a box open across one was closed by it
};
