// Copyright Orvo Studio authors.
#include "Backend/CameraSceneObject.h"

#include "Backend/CaptureTestSupport.h"
#include "base/test/scoped_log_capture.h"

namespace Orvo {
namespace {

// Camera layers of the "Video device" kind with the fake camera ("test123",
// 1920x1080 at 60 fps) or with no camera at all.
class CameraSceneObjectTest : public test::CaptureLayerTest
{
protected:
    CameraSceneObject* RestoreLayer(std::string_view json)
    {
        return CreateLayer<CameraSceneObject>(QStringLiteral("Video device"), json);
    }
};

TEST_F(CameraSceneObjectTest, AStoredLayerOnTheFakeCameraGoesLiveAtTheCamerasSize)
{
    SetUpSession(/*fakeCamera=*/true);
    base::test::ScopedLogCapture log;
    log.SetMinLogLevel(-2);
    CameraSceneObject* layer = RestoreLayer(R"({"version": 1, "deviceId": "test123",
        "displayName": "fake_device_0", "backgroundEffectEnabled": false})");
    CaptureDeviceController* controller = layer->captureController();
    RunUntil([&] { return layer->implicitWidth() > 0 && controller->latestFrame(); });

    EXPECT_FALSE(layer->restoring());
    EXPECT_EQ(controller->status(), CaptureDeviceController::Status::Live);
    EXPECT_EQ(layer->implicitWidth(), 1920);
    EXPECT_EQ(layer->implicitHeight(), 1080);
    EXPECT_TRUE(log.Contains("status is now: Live"));
    EXPECT_EQ(controller->latestFrame()->info.coded_size, gfx::Size(1920, 1080));
    EXPECT_EQ(layer->defaultBaseName(), "fake_device_0");

    base::Value::Dict stored;
    layer->storeTo(stored, /*withId=*/false);
    EXPECT_EQ(stored.FindInt("version"), 1);
    EXPECT_EQ(*stored.FindString("deviceId"), "test123");
    EXPECT_EQ(*stored.FindString("displayName"), "fake_device_0");
    EXPECT_EQ(stored.FindBool("backgroundEffectEnabled"), false);
}

TEST_F(CameraSceneObjectTest, ColourSpaceAndRangeChangedInOneTurnRestartTheCaptureOnce)
{
    SetUpSession(/*fakeCamera=*/true);
    CameraSceneObject* layer = RestoreLayer(R"({"version": 1, "deviceId": "test123"})");
    CaptureDeviceController* controller = layer->captureController();
    RunUntil([&] { return controller->status() == CaptureDeviceController::Status::Live; });

    std::vector<CaptureDeviceController::Status> statuses;
    QObject::connect(controller, &CaptureDeviceController::statusChanged,
        [&] { statuses.push_back(controller->status()); });
    VideoCaptureDevice* camera = controller->deviceModel();
    ASSERT_TRUE(camera);
    camera->setColorSpace(VideoCaptureDevice::ColorSpace::Rec709);
    camera->setColorRange(VideoCaptureDevice::ColorRange::Full);
    RunUntil([&] { return statuses.size() >= 2; });
    // Let a second, unwanted restart show itself if there were one.
    RunFor(base::Milliseconds(300));
    EXPECT_EQ(statuses,
        (std::vector {
            CaptureDeviceController::Status::Busy, CaptureDeviceController::Status::Live }));
    // The camera's own settings are stored with the session's camera list.
    base::Value::Dict cameras;
    m_list->storeTo(cameras);
    EXPECT_EQ(cameras.FindList("devices")->size(), 1u);
}

TEST_F(CameraSceneObjectTest, ALayerWhoseCameraIsGoneSaysSoAndKeepsItsKeys)
{
    SetUpSession(/*fakeCamera=*/false);
    base::test::ScopedLogCapture log;
    CameraSceneObject* layer = RestoreLayer(R"({"version": 1, "deviceId": "test123",
        "displayName": "fake_device_0", "backgroundEffectEnabled": true})");
    RunUntil([&] { return !layer->restoring(); });

    EXPECT_TRUE(log.Contains("Failed to restore device descriptor: MissingDevice"));
    EXPECT_EQ(layer->lastError().description,
        "The device is no longer detected by the system. Was it unplugged?");
    EXPECT_EQ(layer->lastError().category, streamcore::Error::Category::kMissingResource);
    EXPECT_EQ(layer->captureController()->status(), CaptureDeviceController::Status::Invalid);
    base::Value::Dict stored;
    layer->storeTo(stored, /*withId=*/false);
    EXPECT_EQ(*stored.FindString("deviceId"), "test123");
    EXPECT_EQ(*stored.FindString("displayName"), "fake_device_0");
    EXPECT_EQ(stored.FindBool("backgroundEffectEnabled"), true);
}

TEST_F(CameraSceneObjectTest, AnUnversionedLayerIsRescaledOnceAtItsFirstLive)
{
    SetUpSession(/*fakeCamera=*/true);
    CameraSceneObject* layer
        = RestoreLayer(R"({"deviceId": "test123", "implicitWidth": 1920, "implicitHeight": 1080})");
    CaptureDeviceController* controller = layer->captureController();
    RunUntil([&] { return controller->status() == CaptureDeviceController::Status::Live; });
    EXPECT_DOUBLE_EQ(layer->scaleX(), 640.0 / 1920.0);
    EXPECT_DOUBLE_EQ(layer->scaleY(), 360.0 / 1080.0);
    EXPECT_EQ(layer->implicitSizeChangePolicy(), Item::ImplicitSizeChangePolicy::ScaleToFit);

    controller->restartDevice();
    RunUntil([&] { return controller->status() == CaptureDeviceController::Status::Live; });
    EXPECT_DOUBLE_EQ(layer->scaleX(), 640.0 / 1920.0);
}

} // namespace
} // namespace Orvo
