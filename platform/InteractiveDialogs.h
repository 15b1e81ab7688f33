#pragma once
#include "platform/DialogBackend.h"

// Shows each box as a real modal dialog over the active window and reads the user's answer.
class InteractiveDialogs : public DialogBackend {
public:
    std::optional<QString> answer(const DialogRequest& request) override;
    bool showsWindows() const override { return true; }
};
