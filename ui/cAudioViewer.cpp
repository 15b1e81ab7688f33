/*
 * Plays the file named by the stored folder and file name in a player dialog that is either
 * created or reused. Folder, file name, owner and icon have to be set before playAudio, which
 * reads them at the moment of the call. Both kinds of request meet in a last step that titles and
 * shows the dialog. The dialog is held through a guarded pointer, so one destroyed elsewhere reads
 * as null here.
 */
#include "ui/cAudioViewer.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cCommon.h"
#include "core/cFormUtil.h"
#include "core/cUtil.h"
#include "platform/Toolbox.h"
#include "ui/AutoLabel.h"
#include "ui/Forms.h"
#include "ui/ImageBox.h"
#include "ui/MediaPlayerControl.h"
#include "ui/frmTools.h"
#include <QLabel>

cAudioViewer::cAudioViewer() : PaneTool(QStringLiteral("cAudioViewer")) {}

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
    auto setPlayer = [&](const QString& full) {
        MediaPlayerControl* player = m_dialog->QMediaPlayer;
        // The options go in before the file name, so auto start is already on when the player
        // receives the file.
        player->AutoStart(true);
        player->DisplaySize(4);
        player->EnableFullScreenControls(true);
        player->show();
        player->ShowDisplay(false);
        player->fileName(full);
    };
    auto setLabels = [&] {
        m_dialog->QlblSelected->setText(m_fileName);
        m_dialog->QlblProgramStatus->Caption(m_pathName);
        m_dialog->assignedPath = m_pathName;
        m_dialog->assignedFile = m_fileName;
    };
    if (request == QLatin1String("NEW")) {
        // A top of -1 stands for "no generic window loaded" and selects the fixed place; otherwise
        // the dialog is offset by 500 each way, so left 800 and top 1000 give 1300 and 1500.
        qint32 top = -1, left = 0;
        const cUtil* util = ProcessContext::util();
        if (util && util->is_A_GenericLoaded()) {
            const cFormUtil* forms = ProcessContext::formUtil();
            if (forms && forms->isSpecificGenericLoaded(kind)) return;
            top = util->largestPositionOfGeneric(left);
        }
        if (!p.step(1, [&] {
                m_dialog = new frmTools;
                m_dialog->Tag(kind);
                if (top == -1) Forms::Move(m_dialog, 2500, 2000, 7000, 2260);
                else Forms::Move(m_dialog, left + 500, top + 500, 7000, 2260);
                m_dialog->setWindowTitle(kind);
                setLabels();
                if (m_pic) m_dialog->QFileIcon->setPixmap(m_pic->picture());
                setPlayer(m_pathName + m_fileName);
                m_dialog->DesignForm(kind);
            }))
            return;
    } else {
        // Nothing held (before any "NEW", or after a refused one): nothing to replay in.
        if (!m_dialog) return;
        if (!p.step(2, [&] {
                m_dialog->Tag(kind);
                setLabels();
                setPlayer(stamAddBackslash(m_pathName) + m_fileName);
            }))
            return;
    }
    p.step(3, [&] {
        if (!m_dialog) return;
        // Only the title follows the extension, "song.wav" giving "WAV Player"; the tag stays "MP3
        // Player" for every type.
        m_dialog->setWindowTitle(playerCaption(m_fileName));
        m_dialog->Show(m_owner);
    });
}

void cAudioViewer::clearClass() {
    m_owner = nullptr;
    if (m_dialog) {
        // A dialog already closing runs its closing once: closing it again does nothing more.
        QPointer<frmTools> held = m_dialog;
        // The member is emptied before the close, so windowOpen already answers false while the
        // dialog is closing.
        m_dialog = nullptr;
        held->close();
    }
    m_pic = nullptr;
}
