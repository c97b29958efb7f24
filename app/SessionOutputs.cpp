// Copyright Orvo Studio authors.
// The canvases as video sources of the outputs, the virtual camera's choice
// of canvas and the reactions to the canvas preferences.
//
// The video source settings carry size, frame rate, the offscreen
// renderer's frame sink and the canvas's frame source; the clipping restart,
// the enhanced-broadcast configuration and the streaming scale have nothing
// to act on yet, so those slots do nothing.

#include "Model/UserPrefs.h"
#include "Render/OSRRender.h"
#include "Render/VirtualCamera.h"
#include "base/check.h"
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
    // Both canvases are rendered by the one offscreen renderer into its sink.
    if (m_offscreenRenderer)
        settings.frameSink = m_offscreenRenderer->frameSink();
    if (source == OutputVideoTrack::VideoSource::VERTICAL) {
        settings.size = kPortraitCanvasPixels;
        settings.frameSourceId = kPortraitCanvasSource;
    } else {
        settings.size = prefs ? prefs->horizontalSceneSize() : QSize();
        settings.frameSourceId = kMainCanvasSource;
    }
    return settings;
}

void Session::setVerticalVirtualCamera(bool vertical)
{
    if (m_verticalVirtualCamera == vertical)
        return;
    m_verticalVirtualCamera = vertical;
    updateVirtualCameraConfig();
    emit verticalVirtualCameraChanged();
    requestSaveSession();
}

void Session::updateVirtualCameraConfig()
{
    if (!m_virtualCamera)
        return;
    const bool portrait = m_verticalCanvasEnabled && m_verticalVirtualCamera;
    const VideoSourceSettings canvas = GetSettingsForVideoSource(portrait
            ? OutputVideoTrack::VideoSource::VERTICAL
            : OutputVideoTrack::VideoSource::HORIZONTAL);
    CHECK(canvas.frameSink);
    m_virtualCamera->setFrameSinkParams(canvas.frameSink, canvas.frameSourceId);
    m_virtualCamera->setFrameSize(canvas.size);
    m_virtualCamera->setFrameRate(canvas.frameRate);
}

void Session::reconfigureClipping() { }

void Session::reconfigureTwitchEnhancedBroadcastConfig() { }

void Session::applyStreamingScaleFactor() { }

} // namespace Orvo
