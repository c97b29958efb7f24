// Copyright Orvo Studio authors.
#include "Backend/CaptureTestSupport.h"

#include "Backend/BackendServiceOwner.h"
#include "Backend/System.h"
#include "Model/Plugin.h"
#include "Model/SceneObjectSource.h"
#include "base/command_line.h"
#include "streamcore/capture/capture_device_service.h"

namespace Orvo::test {

namespace {

constexpr char kFakeCameraSwitch[] = "use-fake-device-for-media-stream";

} // namespace

CaptureLayerTest::CaptureLayerTest()
{
    UndoSystem::setCurrent(&m_undoSystem);
    m_engine.addImportPath(QStringLiteral("qrc:/"));
    m_plugins.loadPlugins();
    m_services.plugins = m_plugins.pluginModel();
}

CaptureLayerTest::~CaptureLayerTest()
{
    m_services.plugins = nullptr;
    m_undoSystem.clear();
    UndoSystem::setCurrent(nullptr);
}

void CaptureLayerTest::SetUpSession(bool fakeCamera)
{
    if (fakeCamera)
        base::CommandLine::ForCurrentProcess()->AppendSwitch(kFakeCameraSwitch);
    else
        base::CommandLine::ForCurrentProcess()->RemoveSwitch(kFakeCameraSwitch);
    BackendServiceOwner::Register(&m_session);
    m_list = new VideoCaptureDeviceListModel(&m_session);
    streamcore::InitializeCaptureDeviceService(base::BindRepeating([] { return false; }));
    System* system = System::Create();
    m_list->registerDeviceProvider(system);
    // As the session does once its start-up settles.
    system->refreshVCDInfo();
}

void CaptureLayerTest::TearDown()
{
    m_layers.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (streamcore::IsCaptureDeviceServiceRunning())
        streamcore::ShutdownCaptureDeviceService();
    // The services' children (system service, camera list) go with it.
    qDeleteAll(m_session.children());
    m_list = nullptr;
    BackendServiceOwner::Register(nullptr);
    base::CommandLine::ForCurrentProcess()->RemoveSwitch(kFakeCameraSwitch);
    base::RunLoop().RunUntilIdle();
}

void CaptureLayerTest::RunFor(base::TimeDelta delay)
{
    const base::TimeTicks end = base::TimeTicks::Now() + delay;
    RunUntil([end] { return base::TimeTicks::Now() >= end; });
}

SceneObject* CaptureLayerTest::CreateLayerImpl(const QString& kindName, std::string_view json)
{
    Plugin* plugin = m_plugins.getPluginByName(QStringLiteral("OrvoStudio"));
    SceneObjectSource* kind = plugin ? plugin->findSceneObjectSourceByName(kindName) : nullptr;
    EXPECT_TRUE(kind) << kindName.toStdString();
    SceneObject* layer = kind ? kind->createSceneObject() : nullptr;
    EXPECT_TRUE(layer);
    if (!layer)
        return nullptr;
    m_layers.emplace_back(layer);
    if (!json.empty())
        layer->restoreFrom(RecordingRestoreContext::Create(), ParseDict(json));
    return layer;
}

} // namespace Orvo::test
