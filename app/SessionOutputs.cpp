// Copyright Orvo Studio authors.
// The canvases as video sources of the outputs, the virtual camera's choice
// of canvas and the reactions to the canvas preferences.
//
// The portrait canvas has no rendered output yet (no frame sink); the
// clipping restart, the enhanced-broadcast configuration and the streaming
// scale have nothing to act on yet, so those slots do nothing.

#include "Model/UserPrefs.h"
#include "Render/OSRRender.h"
#include "Session.h"

namespace Orvo {

namespace {

// The portrait canvas has a fixed size.
constexpr QSize kPortraitCanvasPixels { 1080, 1920 };

} // namespace

VideoSourceSettings Session::GetSettingsForVideoSource(OutputVideoTrack::VideoSource source) const
{
    VideoSourceSettings settings;
    const UserPrefs* prefs = m_userPrefs.get();
    settings.frameRate = prefs ? prefs->horizontalSceneFrameRate() : 0;
    if (source == OutputVideoTrack::VideoSource::VERTICAL) {
        settings.size = kPortraitCanvasPixels;
        settings.frameSourceId = kPortraitCanvasSource;
    } else {
        settings.size = prefs ? prefs->horizontalSceneSize() : QSize();
        settings.frameSourceId = kMainCanvasSource;
        if (m_offscreenRenderer)
            settings.frameSink = m_offscreenRenderer->frameSink();
    }
    return settings;
}

void Session::setVerticalVirtualCamera(bool vertical)
{
    if (m_verticalVirtualCamera == vertical)
        return;
    m_verticalVirtualCamera = vertical;
    emit verticalVirtualCameraChanged();
    requestSaveSession();
}

void Session::reconfigureClipping() { }

void Session::reconfigureTwitchEnhancedBroadcastConfig() { }

void Session::applyStreamingScaleFactor() { }

} // namespace Orvo
