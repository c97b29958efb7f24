// Copyright Orvo Studio authors.
#include "Render/ScreenshotGrabber.h"

#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

namespace Orvo {

ScreenshotGrabber::ScreenshotGrabber(QObject* parent)
    : QObject(parent)
{
}

ScreenshotGrabber::~ScreenshotGrabber() = default;

void ScreenshotGrabber::setFrameSinkParams(streamcore::FrameSourceID frameSourceId)
{
    m_frameSourceId = frameSourceId;
}

void ScreenshotGrabber::captureNextFrame(
    const QString& outputDir, const QSize&, const QString& format, int)
{
    if (outputDir.isEmpty()) {
        emit error(Status::InvalidArgument, QStringLiteral("No screenshot output path provided."));
        return;
    }
    if (!QFileInfo(outputDir).isDir()) {
        emit error(Status::InvalidArgument,
            QStringLiteral("The provided screenshot output path does not exist."));
        return;
    }
    static const QStringList kFormats { QStringLiteral("png"), QStringLiteral("jpg"),
        QStringLiteral("jpeg"), QStringLiteral("bmp") };
    if (!kFormats.contains(format.trimmed().toLower())) {
        emit error(Status::InvalidArgument,
            QStringLiteral("Unsupported screenshot format \"%1\".").arg(format));
        return;
    }
    // No capturable frame sink exists yet to take the frame from.
    emit error(
        Status::NoFrameSink, QStringLiteral("A frame sink must be set to perform a capture."));
}

} // namespace Orvo
