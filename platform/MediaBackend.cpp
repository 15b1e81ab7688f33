/*
 * Picks the media backend at run time: KAVRIX4_MEDIA set to exactly "silent" gives the silent one,
 * anything else Qt's.
 */
#include "platform/MediaBackend.h"
#include "platform/QtMediaBackend.h"
#include "platform/SilentMediaBackend.h"

MediaBackend::~MediaBackend() = default;

std::unique_ptr<MediaBackend> MediaBackend::make(QWidget* videoParent) {
    if (qEnvironmentVariable("KAVRIX4_MEDIA") == QLatin1String("silent")) return std::make_unique<SilentMediaBackend>(videoParent);
    return std::make_unique<QtMediaBackend>(videoParent);
}
