/*
 * Reads the service's mode before changing it, so destruction can restore it.
 */
#include "DialogModeGuard.h"

DialogModeGuard::DialogModeGuard(DialogService::Mode mode) : m_previous(DialogService::instance().mode()) {
    DialogService::instance().setMode(mode);
}

DialogModeGuard::~DialogModeGuard() { DialogService::instance().setMode(m_previous); }
