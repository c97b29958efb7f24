// Copyright Orvo Studio authors.
#include "Backend/VideoCaptureDevice.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

#include "Backend/VideoCaptureDeviceListModel.h"
#include "Model/ModelTestSupport.h"
#include "base/test/scoped_log_capture.h"

namespace Orvo {
namespace {

using PixelFormat = VideoCaptureFormat::PixelFormat;

streamcore::VideoCaptureFormat Offered(int width, int height, float rate,
    media::VideoPixelFormat pixelFormat = media::PIXEL_FORMAT_NV12)
{
    return streamcore::VideoCaptureFormat(gfx::Size(width, height), rate, pixelFormat);
}

streamcore::VideoCaptureDeviceInfo Camera(
    const std::string& id, std::vector<streamcore::VideoCaptureFormat> formats)
{
    streamcore::VideoCaptureDeviceInfo info(
        streamcore::VideoCaptureDeviceDescriptor("Camera " + id, id));
    info.supported_formats = std::move(formats);
    return info;
}

class VideoCaptureDeviceTest : public testing::Test
{
protected:
    int m_argc = 1;
    char m_arg0[8] = "tests";
    char* m_argv[2] = { m_arg0, nullptr };
    QCoreApplication m_application { m_argc, m_argv };
};

TEST_F(VideoCaptureDeviceTest, ThePresentCameraDefaultsToTheFormatNearest1080p60)
{
    VideoCaptureDevice device(Camera("a",
        { Offered(1280, 720, 30), Offered(1920, 1080, 30), Offered(1920, 1080, 60),
            Offered(3840, 2160, 30) }));
    EXPECT_FALSE(device.isMissing());
    ASSERT_TRUE(device.hasFormat());
    EXPECT_TRUE(device.format().isDefault());
    EXPECT_EQ(device.format().frameSize(), QSize(1920, 1080));
    EXPECT_EQ(device.format().frameRate(), 60.0);
    EXPECT_FALSE(device.hasUserSpecifiedSettings());
}

TEST_F(VideoCaptureDeviceTest, AChosenFormatMatchesByFrameSizeThenTheFirstRateOfThatSize)
{
    VideoCaptureDevice device(Camera("a",
        { Offered(1280, 720, 30), Offered(1920, 1080, 25), Offered(1920, 1080, 50),
            Offered(640, 480, 29.97f, media::PIXEL_FORMAT_MJPEG) }));
    base::test::ScopedLogCapture log;

    device.setFormat(VideoCaptureFormat(QSize(640, 480), 29.97, PixelFormat::Unknown));
    EXPECT_EQ(device.format().pixelFormat(), PixelFormat::MJPEG);
    EXPECT_TRUE(device.hasUserSpecifiedFormat());

    device.setFormat(VideoCaptureFormat(QSize(1920, 1080), 30, PixelFormat::NV12));
    EXPECT_EQ(device.format().frameRate(), 25.0);
    EXPECT_TRUE(log.Contains("Exact format not found for "));

    QSignalSpy hasFormat(&device, &VideoCaptureDevice::hasFormatChanged);
    QSignalSpy format(&device, &VideoCaptureDevice::formatChanged);
    device.setFormat(VideoCaptureFormat(QSize(800, 600), 30, PixelFormat::NV12));
    EXPECT_FALSE(device.hasFormat());
    EXPECT_EQ(hasFormat.count(), 1);
    EXPECT_EQ(format.count(), 0);
    EXPECT_TRUE(log.Contains("No match for format "));
}

TEST_F(VideoCaptureDeviceTest, AMissingCameraTakesAnyFormatAndRevalidatesItWhenItReturns)
{
    VideoCaptureDevice device(test::ParseDict(R"({"deviceId": "a", "displayName": "Cam",
        "format": {"frameRate": 30, "frameSize": {"width": 1024, "height": 768}}})"));
    EXPECT_TRUE(device.isMissing());
    EXPECT_EQ(device.displayName(), "Cam (Missing)");
    EXPECT_EQ(device.format().frameSize(), QSize(1024, 768));
    EXPECT_TRUE(device.hasUserSpecifiedFormat());

    // The camera comes back without that size: the default replaces it.
    device.setDeviceInfo(Camera("a", { Offered(1280, 720, 30) }));
    EXPECT_EQ(device.displayName(), "Camera a");
    EXPECT_EQ(device.format().frameSize(), QSize(1280, 720));
    EXPECT_TRUE(device.format().isDefault());

    // Gone and back with the same formats: a user's choice stays.
    device.setFormat(VideoCaptureFormat(QSize(1280, 720), 30, PixelFormat::NV12));
    device.resetDeviceInfo();
    EXPECT_TRUE(device.isMissing());
    device.setDeviceInfo(Camera("a", { Offered(1280, 720, 30) }));
    EXPECT_TRUE(device.hasUserSpecifiedFormat());
}

TEST_F(VideoCaptureDeviceTest, ALegacyFormatEqualToTheDefaultIsHealedAndNoLongerStored)
{
    VideoCaptureDevice device(test::ParseDict(
        R"({"deviceId": "a", "frameRate": 30, "frameSize": {"width": 1920, "height": 1080}})"));
    base::Value::Dict beforeCamera;
    device.storeTo(beforeCamera);
    EXPECT_EQ(beforeCamera.FindIntByDottedPath("frameSize.width"), 1920);
    EXPECT_FALSE(beforeCamera.Find("format"));

    device.setDeviceInfo(Camera("a", { Offered(1280, 720, 30), Offered(1920, 1080, 30) }));
    EXPECT_TRUE(device.format().isDefault());
    base::Value::Dict afterCamera;
    device.storeTo(afterCamera);
    EXPECT_EQ(afterCamera, test::ParseDict(R"({"displayName": "Camera a", "deviceId": "a",
        "directShowDeviceId": "", "forceDirectShow": false})"));
}

TEST_F(VideoCaptureDeviceTest, StoredSettingsOutOfRangeFallBackToTheirDefaults)
{
    struct Case
    {
        const char* json;
        int overridePixelFormat;
        VideoCaptureDevice::ColorSpace space;
    };
    const Case cases[] = {
        { R"({"overridePixelFormat": 37, "colorSpace": 6})", 0,
            VideoCaptureDevice::ColorSpace::Default },
        { R"({"overridePixelFormat": -1, "colorSpace": "2"})", 0,
            VideoCaptureDevice::ColorSpace::Default },
        { R"({"overridePixelFormat": 13, "colorSpace": 3})", 13,
            VideoCaptureDevice::ColorSpace::Rec601 },
    };
    for (const Case& c : cases) {
        VideoCaptureDevice device(test::ParseDict(c.json));
        EXPECT_EQ(device.overridePixelFormatId(), c.overridePixelFormat) << c.json;
        EXPECT_EQ(device.colorSpace(), c.space) << c.json;
    }
}

TEST_F(VideoCaptureDeviceTest, ColourSettingsMapToTheCapturesColourSpace)
{
    using P = gfx::ColorSpace::PrimaryID;
    using T = gfx::ColorSpace::TransferID;
    using M = gfx::ColorSpace::MatrixID;
    using R = gfx::ColorSpace::RangeID;
    using Space = VideoCaptureDevice::ColorSpace;
    using Range = VideoCaptureDevice::ColorRange;
    struct Case
    {
        Space space;
        Range range;
        std::optional<gfx::ColorSpace> expected;
    };
    const Case cases[] = {
        { Space::Default, Range::Default, std::nullopt },
        { Space::Rec601, Range::Full,
            gfx::ColorSpace(P::kSMPTE170M, T::kSMPTE170M, M::kSMPTE170M, R::kFull) },
        { Space::Default, Range::Limited,
            gfx::ColorSpace(P::kBT709, T::kSRGB, M::kRGB, R::kLimited) },
        { Space::Rec2100HLG, Range::Default,
            gfx::ColorSpace(P::kBT2020, T::kHLG, M::kRGB, R::kFull) },
    };
    for (const Case& c : cases) {
        VideoCaptureDevice device("a", "A");
        device.setColorSpace(c.space);
        device.setColorRange(c.range);
        EXPECT_EQ(device.colorSpaceAsGfxColorSpace(), c.expected) << static_cast<int>(c.space);
    }
}

TEST_F(VideoCaptureDeviceTest, PixelFormatListsFollowTheOfferedFormats)
{
    VideoCaptureDevice device(Camera("a",
        { Offered(1920, 1080, 30), Offered(1920, 1080, 30),
            Offered(1920, 1080, 30, media::PIXEL_FORMAT_MJPEG),
            Offered(640, 480, 30, media::PIXEL_FORMAT_YUY2) }));
    EXPECT_EQ(device.availablePixelFormatIds(), QList<int>({ 0, 6, 13, 9 }));
    EXPECT_EQ(
        device.availablePixelFormatNames(), QStringList({ "Default", "NV12", "MJPEG", "YUY2" }));
    EXPECT_EQ(device.selectedFormatPixelFormatIds(), QList<int>({ 6, 13 }));
    EXPECT_EQ(VideoCaptureDevice::allPixelFormatNames().first(), "ABGR");
    EXPECT_EQ(VideoCaptureDevice::allPixelFormatNames().last(), "YV12");
    EXPECT_EQ(VideoCaptureDevice::allPixelFormatIds().size(), 36);
}

TEST_F(VideoCaptureDeviceTest, TheListKeepsRowsOfCamerasThatComeAndGo)
{
    QObject session;
    auto* list = new VideoCaptureDeviceListModel(&session);
    QSignalSpy count(list, &VideoCaptureDeviceListModel::countChanged);
    QSignalSpy rowChanged(list, &QAbstractItemModel::dataChanged);
    EXPECT_FALSE(list->isValid());

    list->updateDevicesImpl({ Camera("a", { Offered(640, 480, 30) }), Camera("b", {}) });
    EXPECT_TRUE(list->isValid());
    EXPECT_EQ(list->rowCount(), 2);
    EXPECT_EQ(count.count(), 1);

    list->updateDevicesImpl({ Camera("b", {}) });
    EXPECT_TRUE(list->items()[0]->isMissing());
    ASSERT_EQ(rowChanged.count(), 1);
    EXPECT_EQ(rowChanged.at(0).at(0).toModelIndex().row(), 0);
    list->updateDevicesImpl({ Camera("b", {}) });
    EXPECT_EQ(rowChanged.count(), 1);

    // Back in another order: same rows, the camera present again.
    list->updateDevicesImpl({ Camera("b", {}), Camera("a", { Offered(640, 480, 30) }) });
    EXPECT_FALSE(list->items()[0]->isMissing());
    EXPECT_EQ(list->items()[0]->deviceId(), "a");
    EXPECT_EQ(count.count(), 1);

    // A lookup of an unknown id appends one missing row, once.
    const auto found = list->findOrCreateDevice(streamcore::VideoCaptureDeviceDescriptor("X", "x"));
    ASSERT_TRUE(found && !found->isNull());
    EXPECT_TRUE((*found)->isMissing());
    EXPECT_EQ(list->findOrCreateDevice(streamcore::VideoCaptureDeviceDescriptor("X", "x")), found);
    EXPECT_EQ(list->rowCount(), 3);
    EXPECT_FALSE(list->findOrCreateDevice(streamcore::VideoCaptureDeviceDescriptor("", "")));
}

TEST_F(VideoCaptureDeviceTest, TheListStoresOnlyCamerasWithSettingsAndRestoresMissingOnes)
{
    QObject session;
    auto* list = new VideoCaptureDeviceListModel(&session);
    list->updateDevicesImpl({ Camera("a", { Offered(640, 480, 30) }), Camera("b", {}) });
    QSignalSpy settings(list, &VideoCaptureDeviceListModel::settingsChanged);
    list->items()[1]->setColorRange(VideoCaptureDevice::ColorRange::Full);
    EXPECT_EQ(settings.count(), 1);

    base::Value::Dict stored;
    list->storeTo(stored);
    const base::Value::List* devices = stored.FindList("devices");
    ASSERT_TRUE(devices);
    ASSERT_EQ(devices->size(), 1u);
    EXPECT_EQ(*(*devices)[0].GetDict().FindString("deviceId"), "b");

    // Another session: b's settings go back to defaults, an absent camera
    // becomes a missing row with its stored name.
    list->restoreFrom(test::ParseDict(
        R"({"devices": [{"deviceId": "c", "displayName": "Old cam", "colorSpace": 2}, 7]})"));
    EXPECT_EQ(list->items()[1]->colorRange(), VideoCaptureDevice::ColorRange::Default);
    ASSERT_EQ(list->rowCount(), 3);
    EXPECT_EQ(list->items()[2]->displayName(), "Old cam (Missing)");
    EXPECT_EQ(list->items()[2]->colorSpace(), VideoCaptureDevice::ColorSpace::Rec709);

    base::Value::Dict none;
    QObject otherSession;
    VideoCaptureDeviceListModel empty(&otherSession);
    empty.storeTo(none);
    EXPECT_TRUE(none.empty());
}

} // namespace
} // namespace Orvo
