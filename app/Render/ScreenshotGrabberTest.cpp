// Copyright Orvo Studio authors.
#include "Render/ScreenshotGrabber.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/test/task_environment.h"
#include "media/base/video_frame.h"
#include "streamcore/frame_tracker.h"

namespace Orvo {
namespace {

const streamcore::FrameSourceID kMain = streamcore::FrameSourceID::FromTokenForTesting(base::Token(1, 0));

class ScreenshotGrabberTest : public testing::Test
{
protected:
    // Delivers one 32x16 ARGB frame of `source` to every matching client.
    void deliver(streamcore::FrameSourceID source = kMain, gfx::Size size = { 32, 16 })
    {
        auto frame = media::VideoFrame::CreateFrame(
            media::PIXEL_FORMAT_ARGB, size, gfx::Rect(size), size, {});
        m_sink->NotifyFrameReady(streamcore::TrackedVideoFrame::FromVideoFrame(frame,
                                     base::MakeRefCounted<streamcore::FrameTracker>(), {}),
            source, streamcore::CapturableFrameSink::MemoryPreference::kCPU);
    }
    void capture() { m_grabber.captureNextFrame(m_dir.path(), { 32, 16 }, QStringLiteral("png"), 0); }
    int files() const { return int(QDir(m_dir.path()).entryList(QDir::Files).size()); }

    base::test::TaskEnvironment m_taskEnvironment { base::test::TaskEnvironment::TimeSource::MOCK_TIME };
    QTemporaryDir m_dir;
    scoped_refptr<streamcore::CapturableFrameSink> m_sink = streamcore::CapturableFrameSink::Create();
    ScreenshotGrabber m_grabber;
};

TEST_F(ScreenshotGrabberTest, WithoutAFrameSinkRequestsAreRefusedAtOnce)
{
    QSignalSpy errors(&m_grabber, &ScreenshotGrabber::error);
    capture();
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).value<ScreenshotGrabber::Status>(), ScreenshotGrabber::Status::NoFrameSink);
    std::string message;
    m_grabber.captureNextFrameToEncodedImage({ 32, 16 }, ScreenshotGrabber::ImageCodec::Png,
        base::BindOnce([](std::string* message,
                           base::expected<ScreenshotGrabber::EncodedImage, std::string> result) {
            *message = result.error();
        }, &message));
    m_taskEnvironment.RunUntilIdle();
    EXPECT_EQ(message, "A frame sink must be set to perform a capture.");
    EXPECT_EQ(errors.count(), 1);
}

TEST_F(ScreenshotGrabberTest, TheNextFrameIsWrittenAndTheSinkLetGoAfterwards)
{
    m_grabber.setFrameSinkParams(m_sink, kMain);
    capture();
    EXPECT_EQ(m_sink->CaptureClientCount(kMain), 1u);
    deliver();
    m_taskEnvironment.RunUntilIdle();
    QCoreApplication::processEvents();
    EXPECT_EQ(files(), 1);
    EXPECT_EQ(m_grabber.inFlightCountForTesting(), 0);
    EXPECT_EQ(m_sink->CaptureClientCount(kMain), 0u);
}

TEST_F(ScreenshotGrabberTest, AtMostFourRequestsAreInFlight)
{
    m_grabber.setFrameSinkParams(m_sink, kMain);
    QSignalSpy errors(&m_grabber, &ScreenshotGrabber::error);
    for (int i = 0; i < 5; ++i)
        capture();
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).value<ScreenshotGrabber::Status>(),
        ScreenshotGrabber::Status::TooManyRequests);
    // One frame serves one request; the next waits for the next frame.
    for (int i = 0; i < 4; ++i) {
        deliver();
        m_taskEnvironment.RunUntilIdle();
        QCoreApplication::processEvents();
        EXPECT_EQ(files(), i + 1);
    }
    EXPECT_EQ(errors.count(), 1);
}

TEST_F(ScreenshotGrabberTest, ARequestThatGetsNoFrameFailsAfterTheTimeOut)
{
    m_grabber.setFrameSinkParams(m_sink, kMain);
    QSignalSpy errors(&m_grabber, &ScreenshotGrabber::error);
    capture();
    // A frame of another size or source is not the one asked for.
    deliver(kMain, { 64, 32 });
    m_taskEnvironment.FastForwardBy(ScreenshotGrabber::kFrameTimeout);
    QCoreApplication::processEvents();
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).value<ScreenshotGrabber::Status>(), ScreenshotGrabber::Status::SaveFailed);
    EXPECT_EQ(errors.at(0).at(1).toString(), "Timed out waiting for a frame of the program output.");
    EXPECT_EQ(m_grabber.inFlightCountForTesting(), 0);
    EXPECT_FALSE(m_grabber.isAttachedForTesting());
    EXPECT_EQ(files(), 0);
}

TEST_F(ScreenshotGrabberTest, InMemoryRequestsGetTheEncodedImage)
{
    m_grabber.setFrameSinkParams(m_sink, kMain);
    std::optional<base::expected<ScreenshotGrabber::EncodedImage, std::string>> result;
    m_grabber.captureNextFrameToEncodedImage({ 32, 16 }, ScreenshotGrabber::ImageCodec::Jpeg,
        base::BindOnce([](decltype(result)* out,
                           base::expected<ScreenshotGrabber::EncodedImage, std::string> r) {
            *out = std::move(r);
        }, &result));
    deliver();
    m_taskEnvironment.RunUntilIdle();
    ASSERT_TRUE(result && result->has_value());
    EXPECT_EQ((*result)->size, QSize(32, 16));
    EXPECT_EQ((*result)->codec, ScreenshotGrabber::ImageCodec::Jpeg);
    EXPECT_GT((*result)->data->size(), 0u);
}

} // namespace
} // namespace Orvo
