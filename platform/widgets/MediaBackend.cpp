/*
 * Chooses the player from the environment at each call: only the exact value "silent" gives the
 * recording one, any other or none gives Qt Multimedia.
 */
#include "platform/widgets/MediaBackend.h"
#include "platform/widgets/QtMediaBackend.h"
#include "platform/widgets/SilentMediaBackend.h"

MediaBackend::~MediaBackend() = default;

std::unique_ptr<MediaBackend> MediaBackend::make(QWidget* videoParent) {
    if (qEnvironmentVariable("KAVRIX4_MEDIA") == QLatin1String("silent")) return std::make_unique<SilentMediaBackend>(videoParent);
    return std::make_unique<QtMediaBackend>(videoParent);
}
