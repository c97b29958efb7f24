// Copyright Orvo Studio authors.
#include "Backend/VideoCaptureSettingsTransaction.h"

#include <QtCore/QCoreApplication>
#include <gtest/gtest.h>

namespace Orvo {
namespace {

class VideoCaptureSettingsTransactionTest : public testing::Test
{
protected:
    static std::unique_ptr<VideoCaptureDevice> Camera(const std::string& id)
    {
        streamcore::VideoCaptureDeviceInfo info(
            streamcore::VideoCaptureDeviceDescriptor("Cam", id));
        info.supported_formats = {
            streamcore::VideoCaptureFormat(gfx::Size(1280, 720), 30, media::PIXEL_FORMAT_NV12),
            streamcore::VideoCaptureFormat(gfx::Size(1920, 1080), 30, media::PIXEL_FORMAT_NV12),
        };
        return std::make_unique<VideoCaptureDevice>(info);
    }

    int m_argc = 1;
    char m_arg0[8] = "tests";
    char* m_argv[2] = { m_arg0, nullptr };
    QCoreApplication m_application { m_argc, m_argv };
    VideoCaptureSettingsTransaction m_transaction;
};

TEST_F(VideoCaptureSettingsTransactionTest, DirtyFollowsTheCamerasAgainstTheirFirstSnapshot)
{
    auto camera = Camera("a");
    m_transaction.track(camera.get());
    camera->setColorSpace(VideoCaptureDevice::ColorSpace::Rec709);
    EXPECT_TRUE(m_transaction.dirty());
    m_transaction.track(camera.get()); // keeps the first snapshot
    camera->setColorSpace(VideoCaptureDevice::ColorSpace::Default);
    EXPECT_FALSE(m_transaction.dirty());

    // A threshold moved and back to a value not bit-for-bit equal stays dirty.
    camera->frameEffects()->background()->setThreshold(0.3);
    camera->frameEffects()->background()->setThreshold(0.1 + 0.2 - 0.3);
    EXPECT_TRUE(m_transaction.dirty());
}

TEST_F(VideoCaptureSettingsTransactionTest, RevertPutsEveryCameraBackIncludingItsDefaultFormat)
{
    auto camera = Camera("a");
    ASSERT_TRUE(camera->format().isDefault());
    m_transaction.track(camera.get());
    camera->setFormat(
        VideoCaptureFormat(QSize(1280, 720), 30, VideoCaptureFormat::PixelFormat::NV12));
    camera->setOverridePixelFormatId(13);
    ASSERT_TRUE(m_transaction.dirty());

    m_transaction.revertAll();
    EXPECT_FALSE(m_transaction.dirty());
    EXPECT_TRUE(camera->format().isDefault());
    EXPECT_EQ(camera->format().frameSize(), QSize(1920, 1080));
    EXPECT_EQ(camera->overridePixelFormatId(), 0);

    // Emptied: later changes no longer count.
    camera->setColorRange(VideoCaptureDevice::ColorRange::Full);
    EXPECT_FALSE(m_transaction.dirty());
}

TEST_F(VideoCaptureSettingsTransactionTest, ACameraThatIsGoneCountsNoMore)
{
    auto camera = Camera("a");
    m_transaction.track(camera.get());
    camera->setColorRange(VideoCaptureDevice::ColorRange::Limited);
    ASSERT_TRUE(m_transaction.dirty());
    camera.reset();
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_transaction.dirty());
    m_transaction.revertAll();
}

} // namespace
} // namespace Orvo
