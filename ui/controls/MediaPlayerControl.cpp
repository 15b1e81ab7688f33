/*
 * Plays files through one backend, made when the first non-empty name arrives and reused for later
 * ones. Settings given before that wait in members and are handed over when the backend is made.
 * Visibility joins two flags, the last setVisible request and the display switch, and the widget
 * shows only when both are on.
 */
#include "ui/controls/MediaPlayerControl.h"
#include "core/Proc.h"
#include "platform/widgets/MediaBackend.h"

MediaPlayerControl::MediaPlayerControl(QWidget* parent) : QWidget(parent) {}

MediaPlayerControl::~MediaPlayerControl() { Stop(); }

void MediaPlayerControl::DisplaySize(int size) {
    m_displaySize = size;
    if (m_backend) m_backend->keepAspect(size == 4);
}

void MediaPlayerControl::ShowDisplay(bool on) {
    m_showDisplay = on;
    // Calling the base method leaves m_visible as last requested, so turning the display on again
    // brings back a control that was asked to show.
    if (!on) QWidget::setVisible(false);
    else if (m_visible) QWidget::setVisible(true);
}

void MediaPlayerControl::setVisible(bool visible) {
    m_visible = visible;
    QWidget::setVisible(visible && m_showDisplay);
}

void MediaPlayerControl::FileName(const QString& fileName) {
    Stop();
    m_fileName = fileName;
    // An empty name stops playback and is remembered, but makes no backend and loads nothing.
    if (fileName.isEmpty()) return;
    if (!m_backend) {
        // Later files skip this block, so the display switch as it stands at the first file
        // decides the argument.
        m_backend = MediaBackend::make(m_showDisplay ? this : nullptr);
        connect(m_backend.get(), &MediaBackend::failed, this, &MediaPlayerControl::onFailed);
        m_backend->keepAspect(m_displaySize == 4);
        if (QWidget* surface = m_backend->videoWidget()) {
            surface->setGeometry(rect());
            surface->show();
        }
    }
    m_backend->source(fileName);
    if (m_autoStart) m_backend->play();
}

void MediaPlayerControl::Stop() {
    if (m_backend && m_backend->playing()) m_backend->stop();
}

bool MediaPlayerControl::playing() const { return m_backend && m_backend->playing(); }

void MediaPlayerControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_backend && m_backend->videoWidget()) m_backend->videoWidget()->setGeometry(rect());
}

// An unplayable file (a MIDI file without a synthesiser, a damaged one) stays silent.
void MediaPlayerControl::onFailed(int number, const QString& text) {
    traceLine(QStringLiteral("MEDIA PLAYER:") + m_fileName + QStringLiteral("|Err=") + text + QStringLiteral("|Err Number =") +
              QString::number(number));
}
