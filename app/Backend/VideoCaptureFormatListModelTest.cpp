// Copyright Orvo Studio authors.
#include "Backend/VideoCaptureFormatListModel.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

#include "base/test/scoped_log_capture.h"

namespace Orvo {
namespace {

class VideoCaptureFormatListModelTest : public testing::Test
{
protected:
    VideoCaptureFormatListModelTest()
    {
        streamcore::VideoCaptureDeviceInfo info(
            streamcore::VideoCaptureDeviceDescriptor("Cam", "a"));
        auto offered = [](int w, int h, float rate, media::VideoPixelFormat pixel) {
            return streamcore::VideoCaptureFormat(gfx::Size(w, h), rate, pixel);
        };
        info.supported_formats = { offered(1280, 720, 30, media::PIXEL_FORMAT_NV12),
            offered(1920, 1080, 30, media::PIXEL_FORMAT_NV12),
            offered(1920, 1080, 60, media::PIXEL_FORMAT_NV12),
            offered(1920, 1080, 60, media::PIXEL_FORMAT_MJPEG) };
        m_device = std::make_unique<VideoCaptureDevice>(info);
        m_model.setDevice(m_device.get());
    }

    int m_argc = 1;
    char m_arg0[8] = "tests";
    char* m_argv[2] = { m_arg0, nullptr };
    QCoreApplication m_application { m_argc, m_argv };
    std::unique_ptr<VideoCaptureDevice> m_device;
    VideoCaptureFormatListModel m_model;
};

TEST_F(VideoCaptureFormatListModelTest, OffersSizesLargestFirstWithTheirRatesFastestFirst)
{
    EXPECT_EQ(m_model.frameSizes(), (QList<QSize> { QSize(1920, 1080), QSize(1280, 720) }));
    EXPECT_EQ(m_model.frameSize(), QSize(1920, 1080));
    EXPECT_EQ(m_model.frameRates(), (QList<double> { 60, 30 }));
    EXPECT_TRUE(m_model.isDefaultFormat());
    const QVariantList tree = m_model.formatTree();
    ASSERT_EQ(tree.size(), 2);
    EXPECT_EQ(tree[0].toMap()[QStringLiteral("frameSize")].toSize(), QSize(1920, 1080));
    EXPECT_EQ(
        tree[0].toMap()[QStringLiteral("frameRates")].toList(), (QVariantList { 60.0, 30.0 }));
    EXPECT_EQ(tree[1].toMap()[QStringLiteral("frameRates")].toList(), (QVariantList { 30.0 }));
}

TEST_F(VideoCaptureFormatListModelTest, ChoosingARateTheSizeLacksTakesItsFastestRate)
{
    QSignalSpy format(&m_model, &VideoCaptureFormatListModel::formatChanged);
    m_model.selectFormat(QSize(1280, 720), 60);
    EXPECT_EQ(m_model.frameRate(), 30.0);
    EXPECT_FALSE(m_model.isDefaultFormat());
    EXPECT_EQ(format.count(), 1);
    m_model.selectFormat(QSize(1280, 720), 30);
    EXPECT_EQ(format.count(), 1);

    // Written back as QML does, the device holds it and the model follows.
    m_device->setFormat(m_model.format());
    EXPECT_EQ(m_device->format().frameSize(), QSize(1280, 720));
    EXPECT_EQ(m_model.frameRates(), (QList<double> { 30 }));

    m_model.selectDefaultFormat();
    EXPECT_TRUE(m_model.isDefaultFormat());
    EXPECT_EQ(m_model.frameSize(), QSize(1920, 1080));
}

TEST_F(VideoCaptureFormatListModelTest, ASizeNoFormatOffersHasNoRate)
{
    base::test::ScopedLogCapture log;
    m_model.setFrameSize(QSize(640, 480));
    EXPECT_TRUE(log.Contains("No valid frame rates found for size 640x480."));
    EXPECT_EQ(m_model.frameRate(), 0.0);
    EXPECT_TRUE(m_model.frameRates().isEmpty());
}

} // namespace
} // namespace Orvo
