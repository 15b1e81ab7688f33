#pragma once
#include <QPointer>
#include "platform/widgets/MediaBackend.h"

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;

// Qt Multimedia's player: sound through the default output (none made without an audio
// device), video in a QVideoWidget child of the given parent. Stops when it goes.
class QtMediaBackend : public MediaBackend {
    Q_OBJECT
public:
    explicit QtMediaBackend(QWidget* videoParent);
    ~QtMediaBackend() override;

    void source(const QString& fullPath) override;
    QString source() const override { return m_source; }
    void play() override;
    void stop() override;
    bool playing() const override;
    qint64 duration() const override;
    QWidget* videoWidget() const override;
    void keepAspect(bool on) override;

private:
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_output = nullptr;
    QPointer<QVideoWidget> m_video;
    QString m_source;
};
