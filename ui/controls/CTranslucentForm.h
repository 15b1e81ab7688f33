#pragma once
#include <QPointer>
#include <QWidget>
#include "core/cObject.h"

// Makes one top-level window translucent: the whole window at one opacity (alpha mode) or one
// colour shown through (colour-key mode). The effect moves with the window bound, can be
// switched off, and leaves the window opaque when the object goes. Qt offers whole-window
// opacity only, so colour-key mode keeps its settings and shows the window opaque.
class CTranslucentForm : public cObject {
public:
    enum Modes { ModeOff = 0, ModeColorKey = 1, ModeAlpha = 2 };
    static constexpr quint32 kButtonFace = 0x8000000Fu;

    CTranslucentForm();
    ~CTranslucentForm() override;

    quint8 Alpha() const { return m_alpha; }
    void Alpha(quint8 opacity);
    quint32 ColorKey() const { return m_colorKey; }
    void ColorKey(quint32 colour);
    // The window carrying the effect; binding one releases the one held before.
    QWidget* hwnd() const { return m_window.data(); }
    void hwnd(QWidget* window);
    qint32 Mode() const { return m_mode; }
    void Mode(qint32 mode);
    // False where the windowing system gives windows no opacity (Wayland clients cannot set it).
    bool Supported() const { return m_supported; }

private:
    bool removeLayering(QWidget* window);
    bool addLayering(QWidget* window);
    bool applyMode(QWidget* window);

    QPointer<QWidget> m_window;
    quint8 m_alpha = 255;
    quint32 m_colorKey = kButtonFace;
    qint32 m_mode = ModeAlpha;
    bool m_supported = false;
};
