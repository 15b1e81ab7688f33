#pragma once
#include <QString>
#include "ui/viewers/ViewerBase.h"
#include "ui/tools/frmTools.h"

// Plays one audio file in a tools dialog of kind "MP3 Player": "NEW" opens a dialog (none while a
// dialog captioned "MP3 Player" is open), any other request plays in the dialog held. The caption
// tells the file's type. The viewer holds only its last dialog; releasing it (clearClass) closes
// that dialog, destroying it without clearClass leaves the dialog playing.
class cAudioViewer : public ViewerBase {
public:
    cAudioViewer();
    ~cAudioViewer() override;

    void fileName(const QString& name) override { m_fileName = name; }
    void pathName(const QString& folder) override { m_pathName = folder; }

    void playAudio(const QString& request) override;
    void clearClass() override;

    frmTools* dialog() const { return qobject_cast<frmTools*>(heldWindow()); }
    // The caption of a file name's extension: "MP3 Player", "WAV Player", "Midi Player", else "Audio Player".
    static QString playerCaption(const QString& fileName);

private:
    QString m_fileName;
    QString m_pathName;
};
