// Copyright Orvo Studio authors.
#include "Render/ScreenshotGrabber.h"

#include <utility>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/no_destructor.h"
#include "base/task/bind_post_task.h"
#include "base/task/thread_pool.h"
#include "streamcore/frame_tracker.h"

namespace Orvo {

namespace {

constexpr char kNoFrameSink[] = "A frame sink must be set to perform a capture.";
constexpr char kTooManyRequests[] = "Too many screenshot requests are currently in flight.";
constexpr char kTimedOut[] = "Timed out waiting for a frame of the program output.";

base::RepeatingCallback<void(const QString&)>& SavedObserver()
{
    static base::NoDestructor<base::RepeatingCallback<void(const QString&)>> observer;
    return *observer;
}

gfx::Size ToGfxSize(QSize size)
{
    return gfx::Size(std::max(0, size.width()), std::max(0, size.height()));
}

} // namespace

ScreenshotGrabber::ScreenshotGrabber()
{
    qRegisterMetaType<ScreenshotResult>();
    connect(this, &ScreenshotGrabber::ioProcessCompleted, this,
        &ScreenshotGrabber::onIOProcessCompleted, Qt::QueuedConnection);
}

ScreenshotGrabber::~ScreenshotGrabber()
{
    m_weakFactory.InvalidateWeakPtrs();
    m_frameTimeout.Stop();
    DetachActiveCaptureClient();
}

// static
void ScreenshotGrabber::SetSavedObserver(base::RepeatingCallback<void(const QString&)> observer)
{
    SavedObserver() = std::move(observer);
}

void ScreenshotGrabber::setFrameSinkParams(
    scoped_refptr<streamcore::CapturableFrameSink> sink, streamcore::FrameSourceID id)
{
    if (m_frameSink == sink && m_frameSourceId == id)
        return;
    m_frameSink = std::move(sink);
    m_frameSourceId = id;
}

bool ScreenshotGrabber::IsSameCaptureTarget(const CaptureTarget& a, const CaptureTarget& b)
{
    return a.frameSink == b.frameSink && a.frameSourceId == b.frameSourceId && a.size == b.size;
}

bool ScreenshotGrabber::refuse(Status status, const char* message)
{
    LOG(WARNING) << message;
    emit error(status, QString::fromUtf8(message));
    return true;
}

base::OnceCallback<void(ScreenshotResult)> ScreenshotGrabber::makeCompletionCallback()
{
    return base::BindPostTaskToCurrentDefault(base::BindOnce(
        [](base::WeakPtr<ScreenshotGrabber> grabber, ScreenshotResult result) {
            if (grabber)
                emit grabber->ioProcessCompleted(std::move(result));
        },
        m_weakFactory.GetWeakPtr()));
}

void ScreenshotGrabber::captureNextFrame(
    const QString& path, QSize size, const QString& format, int compression)
{
    if (!m_frameSink) {
        refuse(Status::NoFrameSink, kNoFrameSink);
        return;
    }
    if (m_inFlightCount >= kMaxRequestsInFlight) {
        refuse(Status::TooManyRequests, kTooManyRequests);
        return;
    }
    ++m_inFlightCount;
    CaptureRequest request;
    request.target = { m_frameSink, m_frameSourceId, size };
    request.params = ScreenshotFileRequest { path, format, size, compression };
    request.completionCallback = makeCompletionCallback();
    request.savedCallback = base::BindPostTaskToCurrentDefault(base::BindOnce(
        [](base::WeakPtr<ScreenshotGrabber> grabber, QString path) {
            if (grabber && SavedObserver())
                SavedObserver().Run(path);
        },
        m_weakFactory.GetWeakPtr()));
    submit(std::move(request));
}

void ScreenshotGrabber::captureNextFrameToEncodedImage(
    QSize size, ImageCodec codec, EncodedImageCallback callback)
{
    CHECK(callback) << "captureNextFrameToEncodedImage needs a callback";
    EncodedImageCallback reply = base::BindPostTaskToCurrentDefault(std::move(callback));
    if (!m_frameSink) {
        LOG(WARNING) << "A frame sink and callback must be set to perform a capture";
        std::move(reply).Run(base::unexpected(std::string(kNoFrameSink)));
        return;
    }
    if (m_inFlightCount >= kMaxRequestsInFlight) {
        LOG(WARNING) << kTooManyRequests;
        std::move(reply).Run(base::unexpected(std::string(kTooManyRequests)));
        return;
    }
    ++m_inFlightCount;
    CaptureRequest request;
    request.target = { m_frameSink, m_frameSourceId, size };
    request.encodedParams = std::make_pair(size, codec);
    request.encodedImageCallback = std::move(reply);
    request.completionCallback = makeCompletionCallback();
    submit(std::move(request));
}

void ScreenshotGrabber::submit(CaptureRequest request)
{
    request.serial = m_nextSerial++;
    {
        base::AutoLock hold(m_lock);
        m_requests.push_back(std::move(request));
    }
    MaybeArmNextCaptureRequest();
}

void ScreenshotGrabber::MaybeArmNextCaptureRequest()
{
    CaptureTarget target;
    {
        base::AutoLock hold(m_lock);
        if (m_requestArmed || m_requests.empty())
            return;
        target = m_requests.front().target;
    }
    if (m_activeTarget && IsSameCaptureTarget(*m_activeTarget, target)) {
        uint64_t serial = 0;
        {
            base::AutoLock hold(m_lock);
            if (m_requests.empty())
                return;
            m_requestArmed = true;
            serial = m_requests.front().serial;
        }
        m_frameTimeout.Start(FROM_HERE, kFrameTimeout,
            base::BindOnce(&ScreenshotGrabber::onFrameTimeout, base::Unretained(this), serial));
        return;
    }
    DetachActiveCaptureClient();
    m_activeTarget = target;
    uint64_t serial = 0;
    {
        base::AutoLock hold(m_lock);
        if (m_requests.empty() || m_requestArmed)
            return;
        m_requestArmed = true;
        serial = m_requests.front().serial;
    }
    m_frameTimeout.Start(FROM_HERE, kFrameTimeout,
        base::BindOnce(&ScreenshotGrabber::onFrameTimeout, base::Unretained(this), serial));
    m_activeTarget->frameSink->AttachCaptureClient(this, target.frameSourceId,
        streamcore::CapturableFrameSink::MemoryPreference::kCPU, ToGfxSize(target.size),
        std::nullopt, false);
}

void ScreenshotGrabber::DetachActiveCaptureClient()
{
    if (!m_activeTarget)
        return;
    m_activeTarget->frameSink->DetachCaptureClient(this);
    m_activeTarget.reset();
}

void ScreenshotGrabber::OnFrameReady(scoped_refptr<streamcore::TrackedVideoFrame> frame)
{
    CaptureRequest request;
    {
        base::AutoLock hold(m_lock);
        if (m_requests.empty() || !m_requestArmed)
            return;
        request = std::move(m_requests.front());
        m_requests.pop_front();
        m_requestArmed = false;
    }
    if (request.params) {
        base::ThreadPool::PostTask(FROM_HERE, { base::MayBlock() },
            base::BindOnce(&WriteScreenshotFile, std::move(frame), std::move(*request.params),
                std::move(request.completionCallback), std::move(request.savedCallback)));
        return;
    }
    const auto [size, codec] = *request.encodedParams;
    auto encoded = base::BindOnce(
        [](ImageCodec codec, EncodedImageCallback reply,
            base::expected<EncodedBuffer, std::string> result) {
            if (!result.has_value()) {
                std::move(reply).Run(base::unexpected(result.error()));
                return;
            }
            std::move(reply).Run(EncodedImage { result->data, result->size, codec });
        },
        codec, std::move(request.encodedImageCallback));
    base::ThreadPool::PostTask(FROM_HERE,
        base::BindOnce(&EncodeScreenshot, std::move(frame), size, static_cast<CaptureFileCodec>(codec),
            std::move(encoded), std::move(request.completionCallback)));
}

void ScreenshotGrabber::onFrameTimeout(uint64_t serial)
{
    CaptureRequest request;
    {
        base::AutoLock hold(m_lock);
        if (m_requests.empty() || !m_requestArmed || m_requests.front().serial != serial)
            return;
        request = std::move(m_requests.front());
        m_requests.pop_front();
        m_requestArmed = false;
    }
    if (request.encodedImageCallback)
        std::move(request.encodedImageCallback).Run(base::unexpected(std::string(kTimedOut)));
    std::move(request.completionCallback)
        .Run(base::unexpected(
            ScreenshotFailure { ScreenshotError::SaveFailed, QString::fromUtf8(kTimedOut) }));
}

void ScreenshotGrabber::onIOProcessCompleted(ScreenshotResult result)
{
    --m_inFlightCount;
    if (!result.has_value()) {
        LOG(WARNING) << result.error().message.toStdString();
        emit error(static_cast<Status>(result.error().status), result.error().message);
    }
    if (m_inFlightCount > 0)
        MaybeArmNextCaptureRequest();
    else
        DetachActiveCaptureClient();
}

} // namespace Orvo
