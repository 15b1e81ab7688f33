/*
 * Plays a file through one QMediaPlayer, with the picture in a QVideoWidget when a parent is
 * given. The player's errors and length changes are passed on as the base class's signals, so a
 * caller of play learns of a failure only through failed.
 */
#include "platform/widgets/QtMediaBackend.h"
#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoWidget>

QtMediaBackend::QtMediaBackend(QWidget* videoParent) {
    m_player = new QMediaPlayer(this);
    // The pipeline needs an output even where no device answers: the file then loads and
    // measures, and playing reports its failure instead of sound.
    m_output = new QAudioOutput(this);
    m_player->setAudioOutput(m_output);
    if (videoParent) {
        // The parent owns the surface and may delete it before this player goes, so m_video is a
        // guarded pointer, tested before use.
        m_video = new QVideoWidget(videoParent);
        m_video->setObjectName(QStringLiteral("videoSurface"));
        m_player->setVideoOutput(m_video);
    }
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString& text) {
        // Qt's error codes are positive, so they are negated: ResourceError, 1, is reported as -1.
        if (error != QMediaPlayer::NoError) Q_EMIT failed(-static_cast<int>(error), text);
    });
    connect(m_player, &QMediaPlayer::durationChanged, this, &MediaBackend::durationChanged);
}

QtMediaBackend::~QtMediaBackend() {
    m_player->stop();
    // The surface can outlive the player, so it is detached first.
    if (m_video) m_player->setVideoOutput(static_cast<QObject*>(nullptr));
}

void QtMediaBackend::source(const QString& fullPath) {
    m_source = fullPath;
    // An empty path unloads the current file.
    m_player->setSource(fullPath.isEmpty() ? QUrl() : QUrl::fromLocalFile(fullPath));
}

void QtMediaBackend::play() { m_player->play(); }

void QtMediaBackend::stop() { m_player->stop(); }

bool QtMediaBackend::playing() const { return m_player->playbackState() == QMediaPlayer::PlayingState; }

qint64 QtMediaBackend::duration() const { return m_player->duration(); }

QWidget* QtMediaBackend::videoWidget() const { return m_video.data(); }

void QtMediaBackend::keepAspect(bool on) {
    if (m_video) m_video->setAspectRatioMode(on ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
}
