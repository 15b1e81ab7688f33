#include "ui/viewers/cAudioViewer.h"
#include "core/Proc.h"
#include "core/cCommon.h"
#include "platform/Toolbox.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/MediaPlayerControl.h"
#include <QLabel>

cAudioViewer::cAudioViewer() : ViewerBase(QStringLiteral("cAudioViewer"), AtEnd::Drop) {}

cAudioViewer::~cAudioViewer() = default;

QString cAudioViewer::playerCaption(const QString& fileName) {
    const QString ext = cCommon::setExtension(fileName).toLower();
    if (ext == QLatin1String(".mp3")) return QStringLiteral("MP3 Player");
    if (ext == QLatin1String(".wav")) return QStringLiteral("WAV Player");
    if (ext == QLatin1String(".mid")) return QStringLiteral("Midi Player");
    return QStringLiteral("Audio Player");
}

void cAudioViewer::playAudio(const QString& request) {
    Proc p(className() + QStringLiteral("playAudio|") + m_pathName + m_fileName);
    const QString kind = QStringLiteral("MP3 Player");
    auto setPlayer = [&](frmTools& d, const QString& full) {
        MediaPlayerControl* player = d.QMediaPlayer;
        player->AutoStart(true);
        player->DisplaySize(4);
        player->EnableFullScreenControls(true);
        player->show();
        player->ShowDisplay(false);
        player->fileName(full);
    };
    auto setLabels = [&](frmTools& d) {
        d.QlblSelected->setText(m_fileName);
        d.QlblProgramStatus->Caption(m_pathName);
        d.assignedPath = m_pathName;
        d.assignedFile = m_fileName;
    };
    if (request == QLatin1String("NEW")) {
        bool declined = false;
        const Place at = placementB(kind, declined);
        if (declined) return;
        if (!p.step(1, [&] {
                auto* d = new frmTools;
                holdWindow(d);
                d->Tag(kind);
                placeWindow(d, at, QRect(2500, 2000, 7000, 2260), 7000, 2260);
                d->setWindowTitle(kind);
                setLabels(*d);
                if (ImageBox* icon = pic()) d->QFileIcon->setPixmap(icon->picture());
                setPlayer(*d, m_pathName + m_fileName);
                d->DesignForm(kind);
            }))
            return;
    } else {
        // Nothing held (before any "NEW", or after a refused one): nothing to replay in.
        frmTools* d = dialog();
        if (!d) return;
        if (!p.step(2, [&] {
                d->Tag(kind);
                setLabels(*d);
                setPlayer(*d, stamAddBackslash(m_pathName) + m_fileName);
            }))
            return;
    }
    p.step(3, [&] {
        frmTools* d = dialog();
        if (!d) return;
        d->setWindowTitle(playerCaption(m_fileName));
        d->Show(classOwnedByForm());
    });
}

void cAudioViewer::clearClass() {
    classOwnedByForm(nullptr);
    // A dialog already closing runs its closing once: closing it again does nothing more.
    if (QWidget* d = heldWindow()) {
        releaseWindow();
        d->close();
    }
    pic(nullptr);
}
