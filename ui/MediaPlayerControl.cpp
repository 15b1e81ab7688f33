#include "ui/MediaPlayerControl.h"
#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

MediaPlayerControl::MediaPlayerControl(QWidget* parent) : QWidget(parent) {}

MediaPlayerControl::~MediaPlayerControl() { Stop(); }

void MediaPlayerControl::FileName(const QString& fileName) {
    Stop();
    m_fileName = fileName;
    if (fileName.isEmpty() || !m_autoStart) return;
    // No device, no sound: the player is not even made, so a machine without audio stays quiet.
    if (QMediaDevices::audioOutputs().isEmpty()) return;
    if (!m_player) {
        m_player = new QMediaPlayer(this);
        m_output = new QAudioOutput(this);
        m_player->setAudioOutput(m_output);
    }
    m_player->setSource(QUrl::fromLocalFile(fileName));
    m_player->play();
}

void MediaPlayerControl::Stop() {
    if (m_player) m_player->stop();
}

bool MediaPlayerControl::playing() const { return m_player && m_player->playbackState() == QMediaPlayer::PlayingState; }
