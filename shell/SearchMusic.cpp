#include "shell/SearchMusic.h"
#include "core/Proc.h"
#include "platform/widgets/MediaBackend.h"
#include <QCoreApplication>
#include <QPointer>
#include <memory>

namespace SearchMusicDetail {
// Owned by the application object, so it goes with the process at the latest.
QPointer<MediaBackend>& player() {
    static QPointer<MediaBackend> held;
    return held;
}
}
using namespace SearchMusicDetail;

void SearchMusic::play(const QString& fullPath) {
    close();
    MediaBackend* tune = MediaBackend::make(nullptr).release();
    tune->setParent(QCoreApplication::instance());
    // The result of the play is not looked at: a tune that cannot be played is only traced.
    QObject::connect(tune, &MediaBackend::failed, tune, [](int number, const QString& text) {
        traceLine(QStringLiteral("SearchMusicplay failed: ") + QString::number(number) + QLatin1Char(' ') + text);
    });
    player() = tune;
    tune->source(fullPath);
    tune->play();
}

void SearchMusic::close() {
    QPointer<MediaBackend> tune = player();
    player() = nullptr;
    if (!tune) return;
    tune->stop();
    delete tune.data();
}

bool SearchMusic::open() { return !player().isNull(); }
