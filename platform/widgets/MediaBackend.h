#pragma once
#include <QObject>
#include <QString>
#include <memory>

class QWidget;

// One player of sound or video: a file by its full path, play and stop, the picture (for video)
// in a widget of its own. Made by make(): the Qt Multimedia player, or with KAVRIX4_MEDIA=silent
// (set by the tests) the silent one, which only records what it was asked. Failures are negative
// numbers, reported through `failed` and traced, never raised: an unplayable file stays silent.
class MediaBackend : public QObject {
    Q_OBJECT
public:
    ~MediaBackend() override;

    // `videoParent` receives the video surface when given; audio-only players pass none.
    static std::unique_ptr<MediaBackend> make(QWidget* videoParent);

    virtual void source(const QString& fullPath) = 0;
    virtual QString source() const = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool playing() const = 0;
    // Length in milliseconds once known; 0 before.
    virtual qint64 duration() const = 0;
    // The video surface; null for audio-only players.
    virtual QWidget* videoWidget() const = 0;
    // The picture fits its surface with its aspect kept (or fills it).
    virtual void keepAspect(bool on) = 0;

Q_SIGNALS:
    void failed(int number, const QString& text);
    void durationChanged(qint64 milliseconds);

protected:
    MediaBackend() = default;
};
