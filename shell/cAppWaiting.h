#pragma once
#include <QColor>
#include <QPointer>
#include "ui/host/cFunctionObject.h"

class AnimatedPicture;
class AutoLabel;
class ImageBox;
class PictureBox;

// The idle panel (home screen): a parchment centred in the work area with the sniffing-dog
// animation, the caption "Kavrix is awaiting your command.", a drive picture and a notice line.
// Building it empties the zip work area, puts the left-side menu into its default state and
// offers the Program Functions items. It holds references only; the clones belong to the main
// window, which unloads them when the panel is cleared.
class cAppWaiting : public cFunctionObject {
public:
    cAppWaiting();
    ~cAppWaiting() override;

    void widgetsLoad(const QString& whoCalled, bool useNovell = false) override;
    void widgetsSet() override;
    void clearClass() override;

    // The parchment bitmap and label colour for the session's choice; no picture outside 0 to 5.
    static QString parchmentName(int parchmentImage);
    static QColor labelColor(int parchmentImage);
    // The line along the parchment's bottom edge.
    static QString productNotice();

    bool loaded() const { return m_loaded; }

private:
    QPointer<PictureBox> m_workArea;
    QPointer<PictureBox> m_background;
    QPointer<ImageBox> m_drive;
    QPointer<AutoLabel> m_caption;
    QPointer<AnimatedPicture> m_animation;
    QPointer<AutoLabel> m_notice;
    bool m_loaded = false;
};
