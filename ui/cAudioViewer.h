#pragma once
#include <QPointer>
#include <QString>
#include "ui/PaneTool.h"

class ImageBox;
#include "ui/frmTools.h"

// Plays one audio file in a tools dialog of kind "MP3 Player": "NEW" opens a dialog (none while
// a dialog captioned "MP3 Player" is open), any other request plays in the dialog held. The
// caption tells the file's type. The viewer holds only its last dialog; releasing it (clearClass)
// closes that dialog, destroying it without clearClass leaves the dialog playing.
class cAudioViewer : public PaneTool {
public:
    cAudioViewer();
    ~cAudioViewer() override;

    void classOwnedByForm(QWidget* owner) override { m_owner = owner; }
    void fileName(const QString& name) override { m_fileName = name; }
    void pathName(const QString& folder) override { m_pathName = folder; }
    void pic(ImageBox* icon) override { m_pic = icon; }
    void titleModifier(const QString& text) override { m_titleModifier = text; }
    void ownedBy(const QString& name) { m_ownedBy = name; }
    bool windowOpen() const override { return !m_dialog.isNull(); }

    void playAudio(const QString& request) override;
    void clearClass() override;

    frmTools* dialog() const { return m_dialog.data(); }
    // The caption of a file name's extension: "MP3 Player", "WAV Player", "Midi Player", else "Audio Player".
    static QString playerCaption(const QString& fileName);

private:
    QPointer<frmTools> m_dialog;
    QPointer<QWidget> m_owner;
    QPointer<ImageBox> m_pic;
    QString m_fileName;
    QString m_pathName;
    QString m_titleModifier;
    QString m_ownedBy;
};
