// Copyright Orvo Studio authors.
#pragma once

// Takes still images of the rendered program output of a canvas: a client of
// the capturable frame sink that attaches, as a CPU client of exactly the
// requested size, only while requests are outstanding, takes the next frame
// delivered for the front request and hands it to a worker job that encodes
// it and, for file requests, writes it (ScreenshotEncoding).
//
// Guarantees: requests are served in submission order, at most 4 are
// accepted at a time, and every accepted request completes exactly once:
// with the job's result, or with SaveFailed "Timed out waiting for a frame
// of the program output." when no frame of its size and source arrives
// within kFrameTimeout (the renderer stopped, the canvas is off or the
// size is never rendered), so requests never pile up unserved. Failed file
// requests are reported through error(); in-memory requests through their
// callback.
//
// Threading: everything on the main thread but OnFrameReady(), which the
// sink calls on the render thread with its own lock held; it takes only
// m_lock and posts the work. The main thread never calls the sink while
// holding m_lock.
// Ownership: held by value by the session. Holds references to the sinks of
// its requests; jobs hold the frame and callbacks, never the grabber.
// Replies after destruction are dropped.

#include <deque>
#include <optional>
#include <string>

#include <QtCore/QObject>
#include <QtCore/QSize>
#include <QtCore/QString>

#include "Render/ScreenshotEncoding.h"
#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "base/memory/weak_ptr.h"
#include "base/synchronization/lock.h"
#include "base/time/time.h"
#include "base/timer/timer.h"
#include "streamcore/capturable_frame_sink.h"
#include "streamcore/frame_source_id.h"

namespace Orvo {

class ScreenshotGrabber : public QObject, public streamcore::CapturableFrameSink::Client
{
    Q_OBJECT

public:
    enum class Status {
        NoFrameSink = 1,
        UnsupportedFrameFormat = 2,
        NoOutputPath = 3,
        OutputPathNotFound = 4,
        SaveFailed = 5,
        TooManyRequests = 6,
    };
    Q_ENUM(Status)

    enum class ImageCodec { Jpeg = 0, Png = 1 };

    struct EncodedImage
    {
        sk_sp<SkData> data;
        QSize size;
        ImageCodec codec = ImageCodec::Png;
    };
    using EncodedImageCallback
        = base::OnceCallback<void(base::expected<EncodedImage, std::string>)>;

    // How long a request waits for its frame before it fails.
    static constexpr base::TimeDelta kFrameTimeout = base::Seconds(5);
    static constexpr int kMaxRequestsInFlight = 4;

    ScreenshotGrabber();
    ~ScreenshotGrabber() override;

    // The process-wide listener of written screenshot files (the App object
    // installs it); null clears it. Main thread.
    static void SetSavedObserver(base::RepeatingCallback<void(const QString&)> observer);

    void setFrameSinkParams(scoped_refptr<streamcore::CapturableFrameSink> sink,
                            streamcore::FrameSourceID id);

    // Writes the next frame of the current sink and source at `size` into the
    // folder `path` in `format` ("png", "jpg", "jpeg" or "bmp", any case).
    void captureNextFrame(const QString& path, QSize size, const QString& format, int compression);
    // Hands the next frame at `size` back encoded; `callback` runs once on
    // this sequence.
    void captureNextFrameToEncodedImage(QSize size, ImageCodec codec, EncodedImageCallback callback);

    // streamcore::CapturableFrameSink::Client:
    void OnFrameReady(scoped_refptr<streamcore::TrackedVideoFrame> frame) override;

    int inFlightCountForTesting() const { return m_inFlightCount; }
    bool isAttachedForTesting() const { return m_activeTarget.has_value(); }

signals:
    void error(Orvo::ScreenshotGrabber::Status status, const QString& message);
    void ioProcessCompleted(Orvo::ScreenshotResult result);

private slots:
    void onIOProcessCompleted(Orvo::ScreenshotResult result);

private:
    struct CaptureTarget
    {
        scoped_refptr<streamcore::CapturableFrameSink> frameSink;
        streamcore::FrameSourceID frameSourceId;
        QSize size;
    };
    struct CaptureRequest
    {
        CaptureTarget target;
        std::optional<ScreenshotFileRequest> params;
        std::optional<std::pair<QSize, ImageCodec>> encodedParams;
        EncodedImageCallback encodedImageCallback;
        base::OnceCallback<void(ScreenshotResult)> completionCallback;
        base::OnceCallback<void(QString)> savedCallback;
        // Identifies the request for its time-out.
        uint64_t serial = 0;
    };

    static bool IsSameCaptureTarget(const CaptureTarget& a, const CaptureTarget& b);
    bool refuse(Status status, const char* message);
    void submit(CaptureRequest request);
    void MaybeArmNextCaptureRequest();
    void DetachActiveCaptureClient();
    void onFrameTimeout(uint64_t serial);
    base::OnceCallback<void(ScreenshotResult)> makeCompletionCallback();

    int m_inFlightCount = 0;
    std::deque<CaptureRequest> m_requests;  // Guarded by m_lock.
    bool m_requestArmed = false;                      // Guarded by m_lock.
    base::Lock m_lock;
    scoped_refptr<streamcore::CapturableFrameSink> m_frameSink;
    streamcore::FrameSourceID m_frameSourceId;
    std::optional<CaptureTarget> m_activeTarget;
    uint64_t m_nextSerial = 1;
    base::OneShotTimer m_frameTimeout;
    base::WeakPtrFactory<ScreenshotGrabber> m_weakFactory { this };
};

} // namespace Orvo

Q_DECLARE_METATYPE(Orvo::ScreenshotResult)
