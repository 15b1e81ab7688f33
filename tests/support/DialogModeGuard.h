#pragma once
#include "platform/DialogService.h"

// Switches the dialog service to another mode for one scope (real windows for a test that
// drives them, say) and back to the mode it had, whatever way the scope is left.
class DialogModeGuard {
public:
    explicit DialogModeGuard(DialogService::Mode mode = DialogService::Mode::Interactive);
    ~DialogModeGuard();
    DialogModeGuard(const DialogModeGuard&) = delete;  // restores once
    DialogModeGuard& operator=(const DialogModeGuard&) = delete;

private:
    DialogService::Mode m_previous;
};
