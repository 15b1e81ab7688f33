#pragma once
#include <QPointer>
#include "ui/viewers/RowViewer.h"

#include "ui/viewers/frmMediaPlayer.h"

// Plays the file of the caller's current row in a media-player window, when exactly one row is
// selected; a held window plays the new file where it is. Releasing or destroying the viewer
// closes its window.
class cVideoViewer : public RowViewer {
public:
    cVideoViewer();
    ~cVideoViewer() override;

    void processVideoItemClick() override;
    void clearClass() override;

    frmMediaPlayer* window() const { return qobject_cast<frmMediaPlayer*>(heldWindow()); }
};
