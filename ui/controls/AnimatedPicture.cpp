#include "ui/controls/AnimatedPicture.h"
#include <QFile>

AnimatedPicture::AnimatedPicture(QWidget* parent) : QLabel(parent) {}

AnimatedPicture::~AnimatedPicture() { endAnimation(); }

bool AnimatedPicture::loadFile(const QString& path) {
    endAnimation();
    setMovie(nullptr);
    m_movie.reset();
    m_buffer.reset();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    m_data = f.readAll();
    m_buffer = std::make_unique<QBuffer>(&m_data);
    m_buffer->open(QIODevice::ReadOnly);
    auto movie = std::make_unique<QMovie>(m_buffer.get(), QByteArray());
    if (!movie->isValid()) {
        m_buffer.reset();
        return false;
    }
    m_movie = std::move(movie);
    // Decoded once: a running animation then only shows its frames again.
    m_movie->setCacheMode(QMovie::CacheAll);
    // An animation that has played its rounds rests on its first frame, as one never started does.
    QMovie* shown = m_movie.get();
    connect(shown, &QMovie::finished, this, [shown] { shown->jumpToFrame(0); });
    m_movie->jumpToFrame(0);
    resize(m_movie->currentPixmap().size());
    setMovie(m_movie.get());
    return true;
}

void AnimatedPicture::startAnimation() {
    if (m_movie) m_movie->start();
}

void AnimatedPicture::endAnimation() {
    if (m_movie) m_movie->stop();
}

bool AnimatedPicture::isRunning() const { return m_movie && m_movie->state() == QMovie::Running; }
