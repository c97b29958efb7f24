// Copyright Orvo Studio authors.
#pragma once

// Grabs the next rendered frame of one frame source of the program output
// and writes it as a picture file, or hands it over encoded in memory.
//
// Guarantees: every failed file capture is reported through error(), never
// silently dropped.
//
// The grabber keeps its frame sink attachment (the frame source only: there
// is no capturable frame sink yet) and reports the failures it can tell
// without frames: no output path, a missing output folder, an unsupported
// format, no frame sink. It captures no frames yet, so a request with
// everything in place is reported as "A frame sink must be set to perform a
// capture." as well.
//
// Threading: main thread only.
// Ownership: held by value by the session.

#include <QtCore/QObject>
#include <QtCore/QSize>
#include <QtCore/QString>

#include "streamcore/frame_source_id.h"

namespace Orvo {

class ScreenshotGrabber : public QObject
{
    Q_OBJECT

public:
    enum class Status {
        Ok = 0,
        InvalidArgument,
        NoFrameSink,
        TooManyRequests,
        CaptureFailed,
    };
    Q_ENUM(Status)

    explicit ScreenshotGrabber(QObject* parent = nullptr);
    ~ScreenshotGrabber() override;

    // Attaches the grabber to a frame source of the program output,
    // replacing an earlier attachment.
    void setFrameSinkParams(streamcore::FrameSourceID frameSourceId);
    streamcore::FrameSourceID frameSourceId() const { return m_frameSourceId; }

    // Writes the next frame of the attached source at `size` into
    // `outputDir` ("png", "jpg", "jpeg" or "bmp", any case, trimmed).
    void captureNextFrame(
        const QString& outputDir, const QSize& size, const QString& format, int quality);

signals:
    void error(Orvo::ScreenshotGrabber::Status status, const QString& message);

private:
    streamcore::FrameSourceID m_frameSourceId;
};

} // namespace Orvo
