/*
 * Turns a mode and an alpha value into the opacity of one bound window. Binding a window makes it
 * opaque and resets the alpha to 255, so an opacity has to be set after the binding. The window is
 * held by a QPointer, so once destroyed it reads as null and the helpers do nothing.
 */
#include "ui/controls/CTranslucentForm.h"
#include <QGuiApplication>

CTranslucentForm::CTranslucentForm() : cObject(QStringLiteral("cTranslucentForm")) {
    m_supported = QGuiApplication::platformName() != QLatin1String("wayland");
}

CTranslucentForm::~CTranslucentForm() { removeLayering(m_window); }

bool CTranslucentForm::removeLayering(QWidget* window) {
    if (!window) return false;
    window->setWindowOpacity(1.0);
    return true;
}

bool CTranslucentForm::addLayering(QWidget* window) {
    if (!window) return false;
    m_alpha = 255;
    window->setWindowOpacity(1.0);
    return true;
}

bool CTranslucentForm::applyMode(QWidget* window) {
    if (!window || m_mode == ModeOff) return false;
    if (m_mode == ModeColorKey) {
        // No colour key in Qt: the window stays as opaque as a keyed window outside its key colour.
        window->setWindowOpacity(1.0);
        return false;
    }
    // Maps 0 to 255 onto Qt's 0.0 to 1.0: 128 gives about 0.502. The double divisor keeps the
    // division from truncating to 0.
    window->setWindowOpacity(m_alpha / 255.0);
    return true;
}

void CTranslucentForm::hwnd(QWidget* window) {
    if (!m_supported) return;
    // The old window is made opaque before the pointer moves on, since afterwards nothing here
    // could reach it.
    removeLayering(m_window);
    m_window = window;
    addLayering(m_window);
}

void CTranslucentForm::Alpha(quint8 opacity) {
    if (!m_supported) return;
    switch (m_mode) {
    case ModeOff:
    case ModeColorKey:
        // Alpha and mode are stored first because applyMode reads both; they are kept even without
        // a window.
        m_alpha = opacity;
        m_mode = ModeAlpha;
        applyMode(m_window);
        break;
    case ModeAlpha:
        // As the system call would, a missing window keeps the opacity held.
        if (!m_window) return;
        m_window->setWindowOpacity(opacity / 255.0);
        m_alpha = opacity;
        break;
    default:
        break;
    }
}

void CTranslucentForm::ColorKey(quint32 colour) {
    if (!m_supported) return;
    switch (m_mode) {
    case ModeOff:
    case ModeAlpha:
        m_colorKey = colour;
        m_mode = ModeColorKey;
        applyMode(m_window);
        break;
    case ModeColorKey:
        if (m_window) m_colorKey = colour;
        break;
    default:
        break;
    }
}

void CTranslucentForm::Mode(qint32 mode) {
    if (mode == ModeOff) {
        m_mode = mode;
        removeLayering(m_window);
    } else if (mode == ModeColorKey || mode == ModeAlpha) {
        m_mode = mode;
        applyMode(m_window);
    }
}
