// Copyright Orvo Studio authors.
// Screenshots of the program output: into the preferences' folder, into a
// given folder, and encoded in memory.

#include <QtCore/QDebug>
#include <QtCore/QMetaEnum>

#include "Model/UserPrefs.h"
#include "Render/OSRRender.h"
#include "Session.h"
#include "base/check.h"

namespace Orvo {

namespace {

constexpr char kFrameSinkNotSet[] = "Screenshot capture is unavailable: frame sink is not set.";

} // namespace

void Session::takeScreenshot(bool mainCanvas)
{
    const OutputVideoTrack::VideoSource canvas = mainCanvas || !m_verticalCanvasEnabled
        ? OutputVideoTrack::VideoSource::HORIZONTAL
        : OutputVideoTrack::VideoSource::VERTICAL;
    const VideoSourceSettings settings = GetSettingsForVideoSource(canvas);
    // The session makes the sink with its offscreen renderer.
    CHECK(settings.frameSink) << "settings.frameSink";
    m_screenshotGrabber.setFrameSinkParams(settings.frameSink, settings.frameSourceId);
    const UserPrefs* prefs = userPrefs();
    const char* format = QMetaEnum::fromType<UserPrefs::ScreenshotFormat>().valueToKey(
        static_cast<int>(prefs->screenshotFormat()));
    m_screenshotGrabber.captureNextFrame(prefs->screenshotOutputDir(), settings.size,
        QString::fromLatin1(format ? format : "(null)"), prefs->screenshotCompression());
}

void Session::takeScreenshotToPath(const QString& outputDir)
{
    const UserPrefs* prefs = userPrefs();
    const QSize size(prefs->horizontalSceneWidth(), prefs->horizontalSceneHeight());
    scoped_refptr<streamcore::CapturableFrameSink> sink
        = m_offscreenRenderer ? m_offscreenRenderer->frameSink() : nullptr;
    if (!sink) {
        qWarning("%s", kFrameSinkNotSet);
        emit screenshotError(QStringLiteral("Screenshot capture is unavailable: no frame sink."));
        return;
    }
    m_screenshotGrabber.setFrameSinkParams(sink, kMainCanvasSource);
    m_screenshotGrabber.captureNextFrame(outputDir, size, QStringLiteral("PNG"), 0);
}

void Session::TakeScreenshotAsync(QSize size, ScreenshotGrabber::ImageCodec codec,
    OutputVideoTrack::VideoSource source, ScreenshotGrabber::EncodedImageCallback callback)
{
    if (source == OutputVideoTrack::VideoSource::VERTICAL && !m_verticalCanvasEnabled) {
        std::move(callback).Run(base::unexpected(std::string(
            "Vertical canvas is not enabled. Enable Multi Canvas mode in Orvo Studio before "
            "taking a vertical screenshot.")));
        return;
    }
    const VideoSourceSettings settings = GetSettingsForVideoSource(source);
    if (!settings.frameSink) {
        qWarning("%s", kFrameSinkNotSet);
        std::move(callback).Run(base::unexpected(std::string("Screenshot capture is unavailable.")));
        return;
    }
    const QSize captureSize = size.width() > 0 && size.height() > 0 ? size : settings.size;
    m_screenshotGrabber.setFrameSinkParams(settings.frameSink, settings.frameSourceId);
    m_screenshotGrabber.captureNextFrameToEncodedImage(captureSize, codec, std::move(callback));
}

} // namespace Orvo
