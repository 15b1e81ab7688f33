#pragma once
#include <QPointer>
#include <array>
#include "ui/host/cFunctionObject.h"

class AnimatedPicture;
class AutoLabel;
class ImageBox;
class PictureBox;

// The start-up panel: what the work area shows while the file-type tables load. It holds only
// references to clones of the main window's arrays (logo, blank overlay, two animations, four
// labels, two finger markers); the main window unloads them when the panel is cleared. The
// release fades the logo in over the overlay.
class cSplash : public cFunctionObject {
public:
    cSplash();
    ~cSplash() override;

    void widgetsLoad(const QString& whoCalled, bool useNovell = false) override;
    void widgetsSet() override;
    void clearClass() override;
    // Loads the file-type tables: registered type names first, then the descriptions.
    void getAssociations();
    // One blend step: the source's picture drawn over the cleared destination at `level` / 255.
    static void ShowTransparency(PictureBox* cSrc, PictureBox* cDest, quint8 nLevel);

    bool loaded() const { return m_loaded; }
    bool shown() const { return m_shown; }
    // How many blend steps ran (the fade makes 128).
    int blendCount() const { return m_blendCount; }

private:
    QPointer<PictureBox> m_workArea;
    QPointer<PictureBox> m_logo;
    QPointer<PictureBox> m_overlay;
    QPointer<AutoLabel> m_waitLabel;
    QPointer<AutoLabel> m_textLabel;
    QPointer<AnimatedPicture> m_keys;
    QPointer<AnimatedPicture> m_dog;
    QPointer<AutoLabel> m_caption1;
    QPointer<AutoLabel> m_caption2;
    std::array<QPointer<ImageBox>, 2> m_markers;
    bool m_shown = false;
    bool m_loaded = false;
    int m_blendCount = 0;
};
