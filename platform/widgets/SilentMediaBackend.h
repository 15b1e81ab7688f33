#pragma once
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include "platform/widgets/MediaBackend.h"

// A player that plays nothing: it records each source, play and stop in a journal the whole
// process shares ("source\t<path>", "play", "stop"), so tests see what a window asked for.
class SilentMediaBackend : public MediaBackend {
    Q_OBJECT
public:
    explicit SilentMediaBackend(QWidget* videoParent);
    ~SilentMediaBackend() override;

    static QStringList& journal();

    void source(const QString& fullPath) override;
    QString source() const override { return m_source; }
    void play() override;
    void stop() override;
    bool playing() const override { return m_playing; }
    qint64 duration() const override { return 0; }
    QWidget* videoWidget() const override { return m_surface.data(); }
    void keepAspect(bool) override {}

private:
    QString m_source;
    bool m_playing = false;
    QPointer<QWidget> m_surface;
};
