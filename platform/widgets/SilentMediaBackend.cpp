/*
 * Logs requests to one process-wide list and loads no media. With a parent it still makes a plain
 * widget under the object name the Qt player uses, so a lookup by name finds either.
 */
#include "platform/widgets/SilentMediaBackend.h"

SilentMediaBackend::SilentMediaBackend(QWidget* videoParent) {
    if (videoParent) {
        m_surface = new QWidget(videoParent);
        m_surface->setObjectName(QStringLiteral("videoSurface"));
    }
}

SilentMediaBackend::~SilentMediaBackend() {
    // A player destroyed while playing logs its stop too.
    if (m_playing) stop();
}

QStringList& SilentMediaBackend::journal() {
    static QStringList lines;
    return lines;
}

void SilentMediaBackend::source(const QString& fullPath) {
    m_source = fullPath;
    journal() << QStringLiteral("source\t") + fullPath;
}

void SilentMediaBackend::play() {
    m_playing = true;
    journal() << QStringLiteral("play");
}

void SilentMediaBackend::stop() {
    m_playing = false;
    journal() << QStringLiteral("stop");
}
