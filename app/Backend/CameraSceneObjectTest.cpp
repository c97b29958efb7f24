// Copyright Orvo Studio authors.
#include "Backend/CameraSceneObject.h"

#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>
#include <gtest/gtest.h>

#include "Backend/BackendServiceOwner.h"
#include "Backend/System.h"
#include "Backend/VideoCaptureDeviceListModel.h"
#include "Core/ScopedObjectPtr.h"
#include "Core/UndoSystem.h"
#include "Model/ModelTestSupport.h"
#include "Model/Plugin.h"
#include "Model/SceneObjectSource.h"
#include "PluginManager.h"
#include "base/command_line.h"
#include "base/run_loop.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/task_environment.h"
#include "streamcore/capture/capture_device_service.h"

namespace Orvo {
namespace {

constexpr char kFakeCameraSwitch[] = "use-fake-device-for-media-stream";

// Camera layers of the built-in "Video device" kind over the real camera
// service on its own thread, with the fake camera ("test123", 1920x1080 at
// 60 fps) when `fakeCamera` is set and no camera at all otherwise. Real
// time, unlike the layer fixture of the other kinds: the fake camera paces
// its frames on the capture thread.
class CameraSceneObjectTest : public testing::Test
{
protected:
    CameraSceneObjectTest()
    {
        UndoSystem::setCurrent(&m_undoSystem);
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        m_plugins.loadPlugins();
        m_services.plugins = m_plugins.pluginModel();
    }

    ~CameraSceneObjectTest() override
    {
        m_services.plugins = nullptr;
        m_undoSystem.clear();
        UndoSystem::setCurrent(nullptr);
    }

    void SetUpSession(bool fakeCamera)
    {
        if (fakeCamera)
            base::CommandLine::ForCurrentProcess()->AppendSwitch(kFakeCameraSwitch);
        else
            base::CommandLine::ForCurrentProcess()->RemoveSwitch(kFakeCameraSwitch);
        BackendServiceOwner::Register(&m_session);
        m_list = new VideoCaptureDeviceListModel(&m_session);
        streamcore::InitializeCaptureDeviceService(base::BindRepeating([] { return false; }));
        m_list->registerDeviceProvider(System::Create());
    }

    void TearDown() override
    {
        m_layers.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (streamcore::IsCaptureDeviceServiceRunning())
            streamcore::ShutdownCaptureDeviceService();
        delete m_list;
        BackendServiceOwner::Register(nullptr);
        base::CommandLine::ForCurrentProcess()->RemoveSwitch(kFakeCameraSwitch);
    }

    CameraSceneObject* RestoreLayer(std::string_view json)
    {
        Plugin* plugin = m_plugins.getPluginByName(QStringLiteral("OrvoStudio"));
        SceneObjectSource* kind
            = plugin ? plugin->findSceneObjectSourceByName(QStringLiteral("Video device")) : nullptr;
        EXPECT_TRUE(kind);
        auto* layer = qobject_cast<CameraSceneObject*>(kind ? kind->createSceneObject() : nullptr);
        EXPECT_TRUE(layer);
        if (!layer)
            return nullptr;
        m_layers.emplace_back(layer);
        layer->restoreFrom(test::RecordingRestoreContext::Create(), test::ParseDict(json));
        return layer;
    }

    // Runs tasks until `done` holds; a hang is caught by the test's time-out.
    template <typename Predicate>
    void RunUntil(Predicate done)
    {
        while (!done()) {
            base::RunLoop loop;
            base::SequencedTaskRunner::GetCurrentDefault()->PostDelayedTask(
                FROM_HERE, loop.QuitClosure(), base::Milliseconds(10));
            loop.Run();
        }
    }

    int m_argc = 1;
    char m_arg0[8] = "tests";
    char* m_argv[2] = { m_arg0, nullptr };
    QGuiApplication m_application { m_argc, m_argv };
    base::test::TaskEnvironment m_taskEnvironment;
    test::FakeSessionServices m_services;
    UndoSystem m_undoSystem;
    QObject m_session;
    VideoCaptureDeviceListModel* m_list = nullptr;
    QQmlEngine m_engine;
    PluginManager m_plugins { &m_engine };
    std::vector<scoped_object_ptr<CameraSceneObject>> m_layers;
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
    RunUntil([&, start = base::TimeTicks::Now()] {
        return base::TimeTicks::Now() - start > base::Milliseconds(300);
    });
    EXPECT_EQ(statuses, (std::vector { CaptureDeviceController::Status::Busy,
                            CaptureDeviceController::Status::Live }));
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
    CameraSceneObject* layer = RestoreLayer(
        R"({"deviceId": "test123", "implicitWidth": 1920, "implicitHeight": 1080})");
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
